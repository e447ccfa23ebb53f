#pragma once
// A plain top-level window to put the controls under test in; it records what its children tell it.

#include <windows.h>

#include <vector>

#include "uikit/window.h"

namespace quillon::uikit::testing {

struct CommandSeen {
    int id;
    int notifyCode;
    HWND control;
};

class HostWindow : public Window {
public:
    // A visible window whose client area has exactly this size.
    HostWindow(int clientWidth, int clientHeight, const wchar_t* title = L"H\u00F4te") {
        RegisterWindowClass(L"QuillonDialogControlsHost", CS_HREDRAW | CS_VREDRAW,
                            reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
        RECT frame{0, 0, clientWidth, clientHeight};
        ::AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
        WindowCreation creation;
        creation.className = L"QuillonDialogControlsHost";
        creation.title = title;
        creation.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
        creation.x = 40;
        creation.y = 40;
        creation.width = frame.right - frame.left;
        creation.height = frame.bottom - frame.top;
        Create(creation);
    }

    const std::vector<CommandSeen>& Commands() const { return commands_; }
    const std::vector<UINT_PTR>& NotificationsFrom() const { return notifications_; }
    // WM_HSCROLL and WM_DRAWITEM received, in order.
    const std::vector<UINT>& ControlMessages() const { return controlMessages_; }
    // The brush the window hands out for its children's WM_CTLCOLORSTATIC.
    HBRUSH StaticBrush() const { return ::GetSysColorBrush(COLOR_INFOBK); }

protected:
    bool OnCommand(int id, int notifyCode, HWND control) override {
        commands_.push_back({id, notifyCode, control});
        return true;
    }
    bool OnNotify(const NMHDR& header, LRESULT& result) override {
        notifications_.push_back(header.idFrom);
        result = 7;
        return true;
    }
    bool OnMessage(UINT message, WPARAM, LPARAM, LRESULT& result) override {
        if (message == WM_HSCROLL || message == WM_DRAWITEM) {
            controlMessages_.push_back(message);
            result = TRUE;
            return true;
        }
        if (message != WM_CTLCOLORSTATIC)
            return false;
        result = reinterpret_cast<LRESULT>(StaticBrush());
        return true;
    }

private:
    std::vector<CommandSeen> commands_;
    std::vector<UINT_PTR> notifications_;
    std::vector<UINT> controlMessages_;
};

// Runs the messages waiting for this thread.
inline void PumpWaitingMessages() {
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

}  // namespace quillon::uikit::testing
