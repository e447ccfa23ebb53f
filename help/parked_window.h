#pragma once
// The main window set aside while another program has the user's attention: minimised and disabled from the
// construction, enabled and restored by Release or at the latest by the destructor, whatever happened meanwhile.

#include <windows.h>

namespace quillon::help {

class ParkedWindow {
public:
    explicit ParkedWindow(HWND window);
    ParkedWindow(const ParkedWindow&) = delete;
    ParkedWindow& operator=(const ParkedWindow&) = delete;
    ~ParkedWindow() { Release(); }

    void Release();

private:
    HWND window_;
};

}  // namespace quillon::help
