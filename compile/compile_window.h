#pragma once
// TfrmCpl, the compile window: a header naming the compiler (a link that explains it), what compiling does, a link
// to the commands the compiler gets wrong, the "Options" frame (start the result after compiling, with parameters)
// and "&Compiler". One press of "&Compiler" per opening: the window disables its controls, has the compile carried
// out, then closes. The check box and the parameters keep their values from one opening to the next.

#include <windows.h>

#include <functional>
#include <string>

#include "platform/process.h"
#include "platform/unique_handle.h"
#include "uikit/dialog.h"
#include "uikit/kyr_wizard.h"
#include "uikit/link_label.h"

namespace quillon::ui {
class Prompts;
}

namespace quillon::compile {

struct CompileOptions {
    bool runResult = false;   // "Lancer l'executable crée après compilation"
    std::wstring parameters;  // "Paramètres optionels :"
};

class TfrmCpl : public uikit::Dialog {
public:
    static constexpr int kClientWidth = 373;
    static constexpr int kClientHeight = 277;
    static constexpr int kHeaderHeight = 57;
    enum ControlId : int {
        kHeaderId = 100,
        kLabel4Id,      // "Bat2exec", the link of the header
        kIntroFirstId,  // the two bold lines
        kIntroSecondId,
        kImportantId,           // "Important : ..."
        kLabel7Id,              // the line ending with the link "Liste ici."
        kOptionsId,             // the "Options" frame
        kCheck1Id,              // start the result
        kLabel8Id,              // "Paramètres optionels :"
        kEdit1Id,               // the parameters
        kButton1Id = IDOK,      // "&Compiler"
        kBitBtn1Id = IDCANCEL,  // "&Annuler"
    };

    // Carries out one compile with the window's options. `filter` is for the messages taken during the wait;
    // `waitOver` is to be called as soon as the wait is over.
    using CompileHandler = std::function<void(const CompileOptions& options,
                                              const platform::MessageFilter& filter,
                                              const std::function<void()>& waitOver)>;

    TfrmCpl(ui::Prompts& prompts, CompileHandler onCompile);

    // Shows the window modally over `owner` and returns once it is closed.
    void Show(HWND owner);
    const CompileOptions& Options() const { return options_; }

protected:
    uikit::DialogLayout Layout() const override;
    bool OnInit() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    void OnOK() override;
    void OnCancel() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    void FormShow();
    void Check1Click();
    void Label4Click();
    void Label7Click();
    void Button1Click();
    void CloseThis();
    void EnableOptions(bool enabled) const;
    void ReadOptions();

    ui::Prompts& prompts_;
    CompileHandler onCompile_;
    CompileOptions options_;
    bool hourglass_ = false;  // the application's cursor while the compiler runs
    uikit::TKyrWizard header_;
    uikit::LinkLabel label4_;
    uikit::LinkLabel label7_;
    platform::FontHandle boldFont_;
};

}  // namespace quillon::compile
