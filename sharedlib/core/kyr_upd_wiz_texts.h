#pragma once
// The update wizard's texts: the four page texts of the translation file, with built-in French texts for what
// the file does not give, the filling of the pages' dynamic tags, and the links the wizard lets the shell open.
// Texts are UTF-8 here; the translation file's bytes are in the ANSI code page (CP1252).

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "sharedlib/core/kyr_update_ini.h"

namespace quillon::sharedlib {

inline constexpr int kUpdWizPageCount = 4;
using UpdWizRawTexts = std::array<std::optional<std::string>, kUpdWizPageCount>;

// The "value" attributes of Translation/UpdWiz/Message1 to Message4, as the file's bytes. Nothing for a page
// whose element or attribute is missing, and nothing at all when the text is not a readable XML document.
UpdWizRawTexts ReadUpdWizTexts(std::string_view xmlBytes);
// The same from a file; nothing when it cannot be opened.
UpdWizRawTexts ReadUpdWizTextsFromFile(const std::string& path);

// The page texts in UTF-8: each found text converted from CP1252, the built-in text for the others.
std::array<std::string, kUpdWizPageCount> UpdWizPageTexts(const UpdWizRawTexts& raw);
// The built-in text of `page`, which has the dynamic tags the wizard fills.
std::string UpdWizFallbackText(int page);

// Replaces each "<dynamic>" (any letter case, "<dynamic/>" too) by tagText(n), n counting the tags from 0.
std::string ExpandDynamicTags(std::string_view markup, const std::function<std::string(int)>& tagText);

// Only web pages and mail addresses are handed to the shell: a link of a downloaded or edited page text could
// otherwise start any program or document.
bool IsShellSafeAddress(std::string_view address);

// What the wizard shows and decides, apart from its window.
class UpdWizModel {
public:
    UpdWizModel(std::string hostProductName,
                std::string productVersion,
                std::string fileVersion,
                std::string infoLinkText);

    const std::string& HostProductName() const { return hostProductName_; }
    const std::string& InstalledVersionText() const { return installedVersionText_; }
    std::string HeadText() const;
    std::string BottomText() const;

    // The values of the fetched version file.
    void SetOnline(UpdateIniValues values) { online_ = std::move(values); }
    const UpdateIniValues& Online() const { return online_; }

    // `pageText` with its dynamic tags filled for `page`. On the result page, filling the third tag compares
    // the versions and sets UpdateAvailable and VerdictGiven.
    std::string PageMarkup(int page, std::string_view pageText);
    bool UpdateAvailable() const { return updateAvailable_; }
    // The flag as an earlier wizard left it: it holds until a comparison sets it.
    void SetUpdateAvailable(bool available) { updateAvailable_ = available; }
    bool VerdictGiven() const { return verdictGiven_; }

private:
    std::string TagText(int page, int tag);
    std::string VersionSentence() const;
    std::string Verdict();

    std::string hostProductName_;
    std::string installedVersionText_;
    std::string fileVersion_;
    std::string infoLinkText_;
    UpdateIniValues online_;
    bool updateAvailable_ = false;
    bool verdictGiven_ = false;
};

}  // namespace quillon::sharedlib
