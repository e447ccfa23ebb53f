#pragma once
// TwndVars: the environment variable inspector. An always-on-top tool window, created once and hidden, that lists
// the variables of a listing written by the command interpreter ("set >file") and shows the value of the selected
// one. It is modeless: its keys reach it through uikit::TranslateModelessDialogMessage in the thread's message loop.
// Closing it hides it, forgets the listing and deletes the listing file.

#include <windows.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/unique_handle.h"
#include "run/core/variables_listing.h"
#include "uikit/controls.h"
#include "uikit/dialog.h"

namespace quillon::run {

class TwndVars : public uikit::Dialog {
public:
    static constexpr int kClientWidth = 375;
    static constexpr int kClientHeight = 228;
    enum ControlId : int {
        kTitleId = 1000,  // bold "Variables d'environnement détectées :"
        kListBoxId,       // ListBox: the names
        kValueLabelId,    // "Valeur associée :"
        kEditId,          // Edit: the selected value
        kOkId = IDOK,     // "&OK", Button2
    };

    // Created hidden, once at start.
    bool Create(HWND owner);
    // Shows the window with the listing in `listingFile`: read whole, parsed at the first "=", names listed in file
    // order. When the window is already shown it is only brought to the front: the list is not refreshed. A file
    // that cannot be read throws platform::SystemError and leaves the window hidden.
    void ShowListing(const std::filesystem::path& listingFile);
    bool IsShown() const;

protected:
    uikit::DialogLayout Layout() const override;
    bool OnInit() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    void OnOK() override;
    void OnCancel() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    void SetFonts();
    uikit::ListBox List() const { return uikit::ListBox(Item(kListBoxId)); }
    void FillList();
    void ListBoxClick();
    void CloseListing();

    std::filesystem::path listingFile_;
    std::vector<EnvironmentVariable> variables_;  // one entry per line of the listing, bytes as written
    platform::FontHandle font_;
    platform::FontHandle boldFont_;
};

}  // namespace quillon::run
