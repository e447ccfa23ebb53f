/*
 * Asks for one line of text in a modal dialog described by a table of four rows. InputBox creates
 * the dialog object, runs it and reads the answer from it afterwards; the answer is kept in text_,
 * so reading it does not depend on the edit control still existing. When the dialog starts, a
 * prompt too tall for its row is given more height, and the controls below it and the window
 * follow.
 */
#include "uikit/input_box.h"

#include <array>
#include <string>

#include "platform/wide.h"
#include "uikit/controls.h"
#include "uikit/dialog.h"
#include "uikit/layout.h"

namespace quillon::uikit {
namespace {

constexpr int kPromptId = 100;
constexpr int kEditId = 101;

constexpr int kClientWidth = 270;
constexpr int kClientHeight = 89;

class InputDialog : public Dialog {
public:
    // The prompt, the edit box and the right-hand button share one right edge: 11 + 249 = 185 + 75
    // = 260, in a client area 270 wide.
    InputDialog(std::string_view caption, std::string_view prompt, std::string_view text)
        : caption_(caption), prompt_(prompt), text_(platform::Widen(text)) {
        // clang-format off
        rows_ = {{
            {kPromptId, kStatic, prompt_, SS_LEFT | SS_NOPREFIX | SS_EDITCONTROL, 0, 11, 11, 249, 12},
            {kEditId, kEdit, "", ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP, WS_EX_CLIENTEDGE, 11, 27, 249, 18},
            {IDOK, kButton, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 0, 104, 57, 75, 21},
            {IDCANCEL, kButton, "Annuler", BS_PUSHBUTTON | WS_TABSTOP, 0, 185, 57, 75, 21},
        }};
        // clang-format on
    }

    const std::wstring& Text() const { return text_; }

protected:
    // The table's place for the prompt holds one line: a longer prompt wraps and OnInit makes room for it.
    DialogLayout Layout() const override {
        return {caption_,
                WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                0,
                kClientWidth,
                kClientHeight,
                rows_,
                WindowPlacement::kCentreOnOwner};
    }

    bool OnInit() override {
        GrowForLongPrompt();
        const EditBox edit(Item(kEditId));
        // text_ still holds the preset here; selected as a whole, it is replaced by the first
        // character typed.
        edit.SetText(text_);
        edit.SelectAll();
        edit.Focus();
        // False because the focus has just been placed by hand, as in an answer to WM_INITDIALOG;
        // true would ask for the default focus.
        return false;
    }

    void OnOK() override {
        // Read before the dialog ends. A cancelled dialog leaves the preset in text_, which
        // InputBox then ignores.
        text_ = EditBox(Item(kEditId)).Text();
        End(IDOK);
    }

private:
    // A prompt wider than the box wraps, and everything below it moves down by the extra lines.
    void GrowForLongPrompt() {
        const HWND prompt = Item(kPromptId);
        RECT area{};
        ::GetWindowRect(prompt, &area);
        const int width = area.right - area.left;
        const int shown = area.bottom - area.top;
        const int needed = MeasureWrappedText(prompt, platform::Widen(prompt_), width).cy;
        if (needed <= shown)
            return;
        // With 12 shown and 39 needed, extra is 27 and the client height becomes 89 + 27 = 116.
        const int extra = needed - shown;
        ::SetWindowPos(prompt, nullptr, 0, 0, width, needed, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        // A control added below the prompt must join this list, or the grown prompt will cover it.
        // GetWindowRect answers in screen coordinates while a child is moved in its parent's
        // client coordinates, hence the mapping.
        for (const int id : {kEditId, IDOK, IDCANCEL}) {
            RECT rect{};
            ::GetWindowRect(Item(id), &rect);
            ::MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&rect), 2);
            ::SetWindowPos(Item(id), nullptr, rect.left, rect.top + extra, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        ResizeAndCentre(Handle(), ::GetWindow(Handle(), GW_OWNER), kClientWidth, kClientHeight + extra);
    }

    std::string caption_;
    std::string prompt_;
    std::wstring text_;
    std::array<DialogRow, 4> rows_{};
};

}  // namespace

std::optional<std::string> InputBox(HWND owner,
                                    std::string_view caption,
                                    std::string_view prompt,
                                    std::string_view initialText) {
    InputDialog dialog(caption, prompt, initialText);
    // A confirmed empty box gives an empty string, which callers can tell from nullopt.
    if (dialog.ShowModal(owner) != IDOK)
        return std::nullopt;
    return platform::Narrow(dialog.Text());
}

}  // namespace quillon::uikit
