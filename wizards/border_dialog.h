#pragma once
// TBorder: the border creator. A grid of nine frame pieces inserts console box-drawing bytes into a small text
// area (in the Windows font they show as Latin letters); "&Ok" turns every line into an echo line.

#include <windows.h>

#include <string>

#include "platform/unique_handle.h"
#include "uikit/dialog.h"
#include "uikit/kyr_wizard.h"
#include "wizards/accent_typing.h"
#include "wizards/code_delivery.h"

namespace quillon::wizards {

// What the dialog keeps from one opening to the next.
struct BorderChoices {
    bool singleStyle = false;  // bSimples; bDoubles otherwise
    bool replaceAccents = true;
    // The drawing's font: as designed until the configuration dialog gives the editor's.
    std::wstring viewerFontName = L"Courier New";
    int viewerFontPoints = 10;
};

class TBorder : public uikit::Dialog {
public:
    static constexpr int kClientWidth = 468;
    static constexpr int kClientHeight = 372;
    static constexpr WORD kHeaderId = 100;
    static constexpr WORD kFirstPieceId = 130;  // Image1 .. Image9 in grid order, top left first
    static constexpr WORD kDoubleId = 140;      // bDoubles
    static constexpr WORD kSingleId = 141;      // bSimples
    static constexpr WORD kViewerId = 142;
    static constexpr WORD kSpaceId = 143;   // Panel1
    static constexpr WORD kReturnId = 144;  // Panel2
    static constexpr WORD kClearId = 145;   // Panel3
    static constexpr WORD kReplaceId = 146;
    static constexpr WORD kOkId = IDOK;          // Button1
    static constexpr WORD kCancelId = IDCANCEL;  // Button2
    static constexpr int kPieceSize = 48;

    TBorder(BorderChoices choices, CodeDelivery deliver) : choices_(choices), deliver_(std::move(deliver)) {
        AttachControl(kHeaderId, header_);
    }

    const BorderChoices& Choices() const { return choices_; }

protected:
    uikit::DialogLayout Layout() const override;
    bool OnInit() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void Insert(const std::wstring& text);
    void KeepChoices();

    BorderChoices choices_;
    CodeDelivery deliver_;
    uikit::TKyrWizard header_;
    AccentTyping accents_;
    platform::FontHandle viewerFont_;
};

}  // namespace quillon::wizards
