#pragma once
// What the KyrQl60 tests share: the library loaded the way a foreign program loads it, a driver that acts inside
// the message dialog's modal loop, and readers of real windows and pixels.

#include <windows.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "sharedlib/kyrql60.h"
#include "tests/wine/support/dialog_steps.h"
#include "uikit/window.h"

namespace quillon::sharedlib::testing {

// The exports, found by name with GetProcAddress.
struct KyrExports {
    HMODULE module = nullptr;
    decltype(&::KyrInitKyrMsgInfoIn) KyrInitKyrMsgInfoIn = nullptr;
    decltype(&::KyrMessageDlg) KyrMessageDlg = nullptr;
    decltype(&::ShowWaitMessage) ShowWaitMessage = nullptr;
    decltype(&::CloseWaitMessage) CloseWaitMessage = nullptr;
    decltype(&::ShowProgressWaitMessage) ShowProgressWaitMessage = nullptr;
    decltype(&::SetProgressWaitMessageProgress) SetProgressWaitMessageProgress = nullptr;
    decltype(&::CloseProgressWaitMessage) CloseProgressWaitMessage = nullptr;
    decltype(&::GetFileInfos) GetFileInfos = nullptr;
    decltype(&::DispatchVersionInfos) DispatchVersionInfos = nullptr;
    decltype(&::DownLoadNewVersion) DownLoadNewVersion = nullptr;

    bool Complete() const;
};

// Loaded once for the whole test program and never freed, as a program that imports it would.
const KyrExports& Library();

// Runs its steps one per tick, each on the open dialog of this thread, from inside the modal loop.
using ModalDriver = wine_test::DialogSteps;

std::wstring TextOf(HWND window);
std::wstring ClassOf(HWND window);
// The control's rectangle in its parent's client coordinates.
RECT PlaceOf(HWND control);
HWND ChildOfClass(HWND parent, const wchar_t* className);
bool IsShown(HWND window);

void PressKey(HWND target, UINT virtualKey);
// Runs every posted message of this thread.
void PumpMessages();

// Colour of a pixel of a window as it is on screen.
COLORREF PixelOf(HWND window, int x, int y);
// Every x of row `y` whose pixel has `colour`.
std::vector<int> ColumnsOfColour(HWND window, int y, COLORREF colour);

// A plain visible top-level window to hold controls under test.
class HostWindow : public uikit::Window {
public:
    HostWindow(int clientWidth, int clientHeight);
};

}  // namespace quillon::sharedlib::testing
