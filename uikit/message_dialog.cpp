/*
 * Shows a modal message box whose size is worked out from its text and captions. The constructor
 * turns the message into rows without positions; once the window exists, OnInit sets the icon,
 * measures and places the controls, centres the window and gives the first button the focus. A
 * button or Escape arrives in OnCommand, which records the answer and ends the dialog. ShowMessage
 * then reads that answer from the object, not from the dialog's result code.
 */
#include "uikit/message_dialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/wide.h"
#include "uikit/dialog.h"
#include "uikit/layout.h"

namespace quillon::uikit {
namespace {

using ui::MessageAnswer;
using ui::MessageButtons;
using ui::MessageKind;

// These ids must stay clear of the system's button ids, such as IDOK and IDCANCEL, which the
// buttons use.
constexpr WORD kIconId = 100;
constexpr WORD kTextId = 101;

// Dialog units, as the system's own boxes are laid out.
constexpr int kMargin = 7;
constexpr int kIconGap = 7;
constexpr int kButtonGap = 4;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
// Added once to the caption's width, so a centred caption has 4 units on each side.
constexpr int kButtonPadding = 8;
constexpr int kMaxTextWidth = 278;

// The system's own ids let Escape, which the dialog manager reports as IDCANCEL, match a Cancel
// button directly.
int ButtonId(MessageAnswer answer) {
    switch (answer) {
        case MessageAnswer::Ok:
            return IDOK;
        case MessageAnswer::Yes:
            return IDYES;
        case MessageAnswer::No:
            return IDNO;
        case MessageAnswer::Cancel:
            return IDCANCEL;
    }
    return IDOK;
}

const wchar_t* SystemIcon(MessageKind kind) {
    switch (kind) {
        case MessageKind::Warning:
            return IDI_WARNING;
        case MessageKind::Error:
            return IDI_ERROR;
        case MessageKind::Information:
            return IDI_INFORMATION;
        case MessageKind::Confirmation:
            return IDI_QUESTION;
    }
    return IDI_INFORMATION;
}

// MessageBeep takes the same MB_ICON values as MessageBox and plays the sound the user has
// assigned to each.
UINT SystemSound(MessageKind kind) {
    switch (kind) {
        case MessageKind::Warning:
            return MB_ICONWARNING;
        case MessageKind::Error:
            return MB_ICONERROR;
        case MessageKind::Information:
            return MB_ICONINFORMATION;
        case MessageKind::Confirmation:
            return MB_ICONQUESTION;
    }
    return MB_OK;
}

class MessageDialog : public Dialog {
public:
    // The icon and text rows come first, then a button for each choice in the order given. The
    // first is the default button and opens a group, so the arrow keys move among the buttons. The
    // captions are also kept in wide form, because the layout measures them later.
    MessageDialog(MessageKind kind, std::string_view text, MessageButtons buttons)
        : kind_(kind), text_(text), buttons_(buttons), choices_(ui::MessageButtonsOf(buttons)) {
        rows_.push_back({kIconId, kStatic, "", SS_ICON, 0, 0, 0, 0, 0});
        rows_.push_back({kTextId, kStatic, text_, SS_LEFT | SS_NOPREFIX | SS_EDITCONTROL, 0, 0, 0, 0, 0});
        for (std::size_t i = 0; i < choices_.size(); ++i) {
            const DWORD style = WS_TABSTOP | (i == 0 ? BS_DEFPUSHBUTTON | WS_GROUP : BS_PUSHBUTTON);
            rows_.push_back({ButtonId(choices_[i].answer), kButton, choices_[i].text, style, 0, 0, 0, 0, 0});
            buttonTexts_.push_back(platform::Widen(choices_[i].text));
        }
    }

    MessageAnswer Answer() const { return answer_; }

protected:
    // Measured: its size follows its text and its buttons' captions, in the dialog's font, so the rows only name
    // the controls and OnInit lays them out.
    DialogLayout Layout() const override {
        return {ui::MessageCaption(kind_),
                WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFOREGROUND,
                0,
                0,
                0,
                rows_,
                WindowPlacement::kMeasured};
    }

    bool OnInit() override {
        ::SendDlgItemMessageW(Handle(), kIconId, STM_SETICON,
                              reinterpret_cast<WPARAM>(::LoadIconW(nullptr, SystemIcon(kind_))), 0);
        // Greying the menu's close command also disables the close box in the caption.
        if (!ui::CanDismiss(buttons_)) {
            ::EnableMenuItem(::GetSystemMenu(Handle(), FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
        }
        // OnInit is not const, so this picks the non-const overload, which places the controls,
        // and not the one that returns the rows.
        Layout();
        const int defaultId = ButtonId(choices_.front().answer);
        ::SendMessageW(Handle(), DM_SETDEFID, static_cast<WPARAM>(defaultId), 0);
        ::SetFocus(Item(defaultId));
        ::MessageBeep(SystemSound(kind_));
        // The focus is already on the default button; as with WM_INITDIALOG, false keeps the
        // dialog manager from moving it.
        return false;
    }

    bool OnCommand(int id, int, HWND) override {
        // This test must come first: otherwise Escape in a box that needs a real choice would fall
        // through to the dismiss answer at the end.
        if (id == IDCANCEL && !ui::CanDismiss(buttons_))
            return true;
        for (const auto& choice : choices_) {
            if (ButtonId(choice.answer) == id) {
                Choose(choice.answer);
                return true;
            }
        }
        // Escape in an OK box: IDCANCEL without a Cancel button.
        if (id == IDCANCEL) {
            Choose(ui::DismissAnswer(buttons_));
            return true;
        }
        return false;
    }

private:
    void Choose(MessageAnswer answer) {
        // Stored before the dialog ends, since ShowMessage reads it afterwards.
        answer_ = answer;
        End(ButtonId(answer));
    }

    // Works in pixels from the inside out: the text's size, then the common button width, then the
    // client area that holds both, and last the window around it. The controls are moved without
    // repainting.
    void Layout() {
        const HWND dialog = Handle();
        const auto dluX = [dialog](int units) { return DialogUnitsToPixelsX(dialog, units); };
        const auto dluY = [dialog](int units) { return DialogUnitsToPixelsY(dialog, units); };
        const int margin = dluX(kMargin);
        const int iconWidth = ::GetSystemMetrics(SM_CXICON);
        const int iconHeight = ::GetSystemMetrics(SM_CYICON);

        RECT work{};
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        const int textLeft = margin + iconWidth + dluX(kIconGap);
        // The text wraps at 278 dialog units or at three quarters of the work area's width,
        // whichever is less: 768 pixels of 1024.
        const int maxTextWidth = std::min(dluX(kMaxTextWidth), static_cast<int>(work.right - work.left) * 3 / 4);
        const SIZE text = MeasureWrappedText(Item(kTextId), platform::Widen(text_), maxTextWidth);
        // The taller of icon and text sets the height, and the text is centred in it: beside a
        // 32-pixel icon, a 16-pixel line starts 8 pixels lower.
        const int contentHeight = std::max<int>(iconHeight, text.cy);

        // Every button gets the width of the widest caption with its padding, but never less than
        // the standard width.
        int buttonWidth = dluX(kButtonWidth);
        for (const auto& caption : buttonTexts_) {
            buttonWidth = std::max(buttonWidth, MeasureCaptionWidth(dialog, caption) + dluX(kButtonPadding));
        }
        const int buttonHeight = dluY(kButtonHeight);
        const int count = static_cast<int>(choices_.size());
        // Three buttons of 75 pixels with gaps of 6 take 3 * 75 + 2 * 6 = 237. One gap fewer than
        // buttons is counted.
        const int buttonsWidth = count * buttonWidth + (count - 1) * dluX(kButtonGap);

        // Short text must not cut off the button row: with margins of 11, those 237 pixels need a
        // client width of at least 259.
        const int clientWidth = std::max<int>(textLeft + text.cx + margin, buttonsWidth + 2 * margin);
        const int buttonsTop = margin + contentHeight + dluY(kMargin);
        const int clientHeight = buttonsTop + buttonHeight + dluY(kMargin);

        ::MoveWindow(Item(kIconId), margin, margin, iconWidth, iconHeight, FALSE);
        ::MoveWindow(Item(kTextId), textLeft, margin + (contentHeight - text.cy) / 2, text.cx, text.cy, FALSE);
        int x = (clientWidth - buttonsWidth) / 2;
        for (const auto& choice : choices_) {
            ::MoveWindow(Item(ButtonId(choice.answer)), x, buttonsTop, buttonWidth, buttonHeight, FALSE);
            x += buttonWidth + dluX(kButtonGap);
        }
        ResizeAndCentre(dialog, ::GetWindow(dialog, GW_OWNER), clientWidth, clientHeight);
    }

    MessageKind kind_;
    std::string text_;
    MessageButtons buttons_;
    std::vector<ui::MessageButton> choices_;
    std::vector<std::wstring> buttonTexts_;
    std::vector<DialogRow> rows_;
    // Returned if the dialog ends without going through Choose.
    MessageAnswer answer_ = MessageAnswer::Cancel;
};

}  // namespace

MessageAnswer ShowMessage(HWND owner, MessageKind kind, std::string_view text, MessageButtons buttons) {
    MessageDialog dialog(kind, text, buttons);
    // A box that cannot be shown answers as its safest choice would: never Yes.
    if (dialog.ShowModal(owner) == -1)
        return buttons == MessageButtons::YesNo ? MessageAnswer::No : ui::DismissAnswer(buttons);
    return dialog.Answer();
}

}  // namespace quillon::uikit
