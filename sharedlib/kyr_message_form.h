#pragma once
// TKYRMessage, the library's message dialog: icon, bold title, scrolling rich-text description, an action line,
// an optional "never again" check box and up to three buttons with the caller's captions. Laid out in pixels in
// "MS Sans Serif" 8 points, client area 409 x 237.

#include <windows.h>

#include <optional>
#include <string>

#include "platform/unique_handle.h"
#include "sharedlib/kyr_scroll_box.h"
#include "sharedlib/kyrql60.h"
#include "uikit/dialog.h"

namespace quillon::sharedlib {

// The caller's record, its texts copied and made wide.
struct KyrMessageRequest {
    std::uint8_t kind = kKyrInformation;
    std::wstring title;
    std::string description;  // CP1252 markup, line feeds already breaks
    std::wstring action;
    std::optional<std::wstring> neverPrompt;
    std::optional<std::wstring> continueCaption;
    std::optional<std::wstring> cancelCaption;
    std::optional<std::wstring> detailsCaption;
    KyrDetailsProc detailsCallback = nullptr;
    HICON customIcon = nullptr;
    std::wstring caption;  // of the window, for every kind

    static KyrMessageRequest FromRecord(const KyrMsgInfoIn& info, const std::wstring& applicationTitle);
};

// Shows TKYRMessage over `owner` and returns what the user chose, as the library's record gives it back.
KyrMsgInfoOut AskKyrMessage(HWND owner, KyrMessageRequest request, std::wstring supportAddress);

class TKYRMessage : public uikit::Dialog {
public:
    TKYRMessage(KyrMessageRequest request, std::wstring supportAddress);

    // 1 continue, 2 cancel; 0 when the dialog could not be shown.
    int ShowFor(HWND owner);
    bool NeverPromptChecked() const { return neverPromptChecked_; }

protected:
    uikit::DialogLayout Layout() const override;
    bool OnInit() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    void SetUpControls();
    void ApplyKind();
    void ApplyTexts();
    void CloseGapWithoutCheckBox();
    void Finish(int modalResult);
    bool IsShown(int id) const;

    void DetailsClick();
    void DescriptionLinkClick(int linkNumber, const std::wstring& linkText);

    KyrMessageRequest request_;
    std::wstring supportAddress_;
    std::string caption_;  // UTF-8, for the layout
    platform::FontHandle font_;
    platform::FontHandle boldFont_;
    KyrScrollBox ScrollBox;
    HICON iconShown_ = nullptr;
    bool neverPromptChecked_ = false;
    bool initFailed_ = false;
};

}  // namespace quillon::sharedlib
