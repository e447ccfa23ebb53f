#include "uikit/input_box.h"

#include <algorithm>
#include <string>

#include "platform/wide.h"
#include "uikit/dialog.h"
#include "uikit/layout.h"

namespace quillon::uikit {
namespace {

constexpr WORD kPromptId = 100;
constexpr WORD kEditId = 101;

// Dialog units.
constexpr short kWidth = 180;
constexpr short kMargin = 7;
constexpr short kPromptHeight = 8;
constexpr short kEditHeight = 12;
constexpr short kButtonWidth = 50;
constexpr short kButtonHeight = 14;
constexpr short kButtonGap = 4;
constexpr short kInnerWidth = kWidth - 2 * kMargin;

class InputDialog : public Dialog {
public:
    InputDialog(std::wstring caption, std::wstring prompt, std::wstring text)
        : caption_(std::move(caption)), prompt_(std::move(prompt)), text_(std::move(text)) {}

    const std::wstring& Text() const { return text_; }

protected:
    DialogTemplate BuildTemplate() const override {
        constexpr short editTop = kMargin + kPromptHeight + 3;
        constexpr short buttonsTop = editTop + kEditHeight + 8;
        constexpr short height = buttonsTop + kButtonHeight + kMargin;
        constexpr short cancelLeft = kWidth - kMargin - kButtonWidth;
        constexpr short okLeft = cancelLeft - kButtonGap - kButtonWidth;
        DialogTemplate dialogTemplate(caption_, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, kWidth, height);
        dialogTemplate.Add({ControlClass::Static, prompt_, kPromptId, SS_LEFT | SS_NOPREFIX | SS_EDITCONTROL, kMargin,
                            kMargin, kInnerWidth, kPromptHeight});
        dialogTemplate.Add({ControlClass::Edit, L"", kEditId, ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP, kMargin, editTop,
                            kInnerWidth, kEditHeight, WS_EX_CLIENTEDGE});
        dialogTemplate.Add({ControlClass::Button, L"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, okLeft,
                            buttonsTop, kButtonWidth, kButtonHeight});
        dialogTemplate.Add({ControlClass::Button, L"Annuler", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, cancelLeft,
                            buttonsTop, kButtonWidth, kButtonHeight});
        return dialogTemplate;
    }

    bool OnInit() override {
        GrowForLongPrompt();
        const HWND edit = Item(kEditId);
        ::SetWindowTextW(edit, text_.c_str());
        ::SendMessageW(edit, EM_SETSEL, 0, -1);
        ::SetFocus(edit);
        ResizeAndCentreKeepingSize();
        return false;
    }

    void OnOK() override {
        text_ = ItemText(kEditId);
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
        const int needed = MeasureWrappedText(prompt, prompt_, width).cy;
        if (needed <= shown)
            return;
        const int extra = needed - shown;
        ::SetWindowPos(prompt, nullptr, 0, 0, width, needed, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        for (const int id : {static_cast<int>(kEditId), IDOK, IDCANCEL}) {
            RECT rect{};
            ::GetWindowRect(Item(id), &rect);
            ::MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&rect), 2);
            ::SetWindowPos(Item(id), nullptr, rect.left, rect.top + extra, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        RECT client{};
        ::GetClientRect(Handle(), &client);
        clientHeight_ = client.bottom + extra;
    }

    void ResizeAndCentreKeepingSize() {
        RECT client{};
        ::GetClientRect(Handle(), &client);
        ResizeAndCentre(Handle(), ::GetWindow(Handle(), GW_OWNER), client.right,
                        clientHeight_ > 0 ? clientHeight_ : client.bottom);
    }

    std::wstring caption_;
    std::wstring prompt_;
    std::wstring text_;
    int clientHeight_ = 0;
};

}  // namespace

std::optional<std::string> InputBox(HWND owner,
                                    std::string_view caption,
                                    std::string_view prompt,
                                    std::string_view initialText) {
    InputDialog dialog(platform::Widen(caption), platform::Widen(prompt), platform::Widen(initialText));
    if (dialog.ShowModal(owner) != IDOK)
        return std::nullopt;
    return platform::Narrow(dialog.Text());
}

}  // namespace quillon::uikit
