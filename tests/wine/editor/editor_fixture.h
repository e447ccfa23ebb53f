#pragma once
// A batch editor in a parent window, driven through messages as a user's keys and mouse would drive it.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "editor/batch_editor.h"
#include "tests/wine/support/top_level_window.h"
#include "uikit/window.h"

namespace quillon::editor::testing {

// Holds modifier keys in this thread's keyboard state (what GetKeyState reads) for one scope.
class HeldKeys {
public:
    HeldKeys(bool ctrl, bool shift, bool alt = false) {
        ::GetKeyboardState(saved_);
        BYTE state[256];
        ::GetKeyboardState(state);
        state[VK_CONTROL] = ctrl ? 0x80 : 0;
        state[VK_SHIFT] = shift ? 0x80 : 0;
        state[VK_MENU] = alt ? 0x80 : 0;
        ::SetKeyboardState(state);
    }
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;
    ~HeldKeys() { ::SetKeyboardState(saved_); }

private:
    BYTE saved_[256];
};

class Parent : public uikit::Window {
public:
    Parent() {
        RegisterWindowClass(L"QuillonTestEditorParent");
        Create(wine_test::VisibleTopLevel(L"QuillonTestEditorParent", L"Editeur"));
    }
};

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(parent_.Handle(), nullptr);
        ASSERT_TRUE(editor_.Create(parent_.Handle(), {0, 0, 600, 400}));
        ::SetFocus(editor_.Handle());
    }

    HWND Hwnd() const { return editor_.Handle(); }

    void Type(const std::wstring& text) {
        for (const wchar_t unit : text)
            ::SendMessageW(Hwnd(), WM_CHAR, unit, 1);
    }

    void Key(UINT virtualKey, bool ctrl = false, bool shift = false, bool alt = false) {
        HeldKeys held(ctrl, shift, alt);
        ::SendMessageW(Hwnd(), alt ? WM_SYSKEYDOWN : WM_KEYDOWN, virtualKey, 1);
    }

    // Paints the whole client into a bitmap through WM_PRINTCLIENT and counts the pixels of `color` in `area`.
    int PaintedPixelsOf(const RECT& area, COLORREF color);
    // The client rectangle of cells [fromColumn, toColumn) of a line (1-based), as the caret places them.
    RECT CellsOf(int line, int fromColumn, int toColumn);

    Parent parent_;
    BatchEditor editor_;
};

}  // namespace quillon::editor::testing
