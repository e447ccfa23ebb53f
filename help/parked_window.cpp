#include "help/parked_window.h"

namespace quillon::help {

ParkedWindow::ParkedWindow(HWND window) : window_(window) {
    ::ShowWindow(window_, SW_MINIMIZE);
    ::EnableWindow(window_, FALSE);
}

void ParkedWindow::Release() {
    if (window_ == nullptr)
        return;
    // Enabled first: a restored window that cannot take the focus would leave the user with nothing active.
    ::EnableWindow(window_, TRUE);
    ::ShowWindow(window_, SW_RESTORE);
    ::SetForegroundWindow(window_);
    window_ = nullptr;
}

}  // namespace quillon::help
