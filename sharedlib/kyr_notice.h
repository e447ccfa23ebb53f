#pragma once
// An information notice of the library's message dialog with its "never again" box: the texts, given in UTF-8, are
// held in the library's CP1252 for as long as the record that points at them.

#include <string>
#include <string_view>

#include "core/encoding/utf.h"
#include "sharedlib/kyrql60.h"

namespace quillon::sharedlib {

class KyrNotice {
public:
    KyrNotice(std::string_view title, std::string_view description, std::string_view action)
        : title_(encoding::Utf8ToCp1252(title)),
          description_(encoding::Utf8ToCp1252(description)),
          action_(encoding::Utf8ToCp1252(action)) {}

    // No details button; icon and caption are the information kind's.
    KyrMsgInfoIn Record() const {
        KyrMsgInfoIn info{};
        info.Kind = kKyrInformation;
        info.TitleText = title_.c_str();
        info.DescriptionText = description_.c_str();
        info.ActionText = action_.c_str();
        info.NeverPromptText = kNeverPrompt;
        info.ContinueText = "&Continuer";
        info.CancelText = "&Annuler";
        return info;
    }

private:
    static constexpr char kNeverPrompt[] = "Ne plus afficher ce message";
    std::string title_;
    std::string description_;
    std::string action_;
};

}  // namespace quillon::sharedlib
