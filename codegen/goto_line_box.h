#pragma once
// The go-to-line field of the "C&hercher" menu. A menu cannot hold an edit field, so the item opens this small
// field where the item stood, as a menu's own edit box would: its caption and mnemonic on the left, the number on
// the right. Enter confirms, Escape or a click elsewhere closes it; the field keeps its text between openings.

#include <windows.h>

#include <functional>
#include <string>

#include "platform/unique_handle.h"
#include "uikit/window.h"

namespace quillon::codegen {

class GotoLineBox : public uikit::Window {
public:
    static constexpr wchar_t kClassName[] = L"QuillonGotoLineBox";
    static constexpr int kFieldId = 1;

    // Given the text typed, once the field has closed.
    std::function<void(const std::wstring& typed)> onAccept;

    // Hidden, owned by `owner`; the caption as the menu item shows it.
    bool Create(HWND owner, const std::wstring& caption);
    // Shown with its top-left corner at `screenTopLeft`, its text selected, the focus in the field.
    void Open(POINT screenTopLeft);
    // Hidden without confirming.
    void Close();
    bool IsOpen() const;

    // The text the field holds between openings.
    std::wstring Text() const { return text_; }
    void SetText(std::wstring text);
    HWND Field() const { return field_; }

    // Enter and Escape in the field, from the message loop. True when taken.
    bool PreTranslateMessage(const MSG& message);

protected:
    bool OnCreate() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void Confirm();

    HWND owner_ = nullptr;
    std::wstring caption_;
    HWND label_ = nullptr;
    HWND field_ = nullptr;
    platform::FontHandle font_;
    std::wstring text_;
    bool closing_ = false;
};

}  // namespace quillon::codegen
