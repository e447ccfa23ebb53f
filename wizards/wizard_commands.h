#pragma once
// The assistants of the "&Assistants" menu and toolbar: the copy, border, keyboard input and text display wizards.
// Each collects the user's choices and hands the code it generates to the clipboard.

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "host/feature.h"
#include "sharedlib/kyrql60.h"
#include "wizards/border_dialog.h"

namespace quillon::host {
class FeatureHost;
}

namespace quillon::wizards {

class TfrmText;

class WizardCommands : public host::Feature {
public:
    // The notice before the keyboard input wizard goes through the shared library's message dialog.
    using KyrMessageDialog = std::function<KyrMsgInfoOut(HWND owner, const KyrMsgInfoIn& info)>;

    explicit WizardCommands(host::FeatureHost& host);
    ~WizardCommands() override;

    void DeclareActions(uikit::ActionList& actions) override;
    void OnFirstShow() override;

    // The program gives the library's; without one the wizard does not open, as it could not warn first.
    void SetKyrMessageDialog(KyrMessageDialog dialog) { kyrMessageDialog_ = std::move(dialog); }
    // The system family, found when the window is first shown; CHOICE is missing from the NT family.
    void SetWindowsNT(bool isWindowsNT) { isWindowsNT_ = isWindowsNT; }
    // The border creator draws in the editor's font once the configuration dialog has given it.
    void SetBorderFont(const std::wstring& name, int points) {
        border_.viewerFontName = name;
        border_.viewerFontPoints = points;
    }

    void WizardCopyExecute();
    void WizardBorderExecute();
    void WizardKeyboardExecute();
    void WizardTextExecute();

    // The text display window once it has been opened, null before.
    TfrmText* TextWindow() { return textWindow_.get(); }

private:
    // False when the user stops at the notice.
    bool PassChoiceNotice();
    void Deliver(HWND owner, const std::string& code, const char* notice);

    host::FeatureHost& host_;
    KyrMessageDialog kyrMessageDialog_;
    bool isWindowsNT_ = true;
    BorderChoices border_;
    bool choiceReplaceAccents_ = true;
    std::unique_ptr<TfrmText> textWindow_;
};

}  // namespace quillon::wizards
