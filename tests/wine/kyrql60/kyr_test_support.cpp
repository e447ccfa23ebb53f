/*
 * Loads KyrQl60.dll at run time, finds its exports by name and gives the tests helpers that read
 * and drive real windows. Library() loads on its first call and hands out the same table
 * afterwards; Complete() has to be checked before a pointer from it is called. The window helpers
 * keep no state and ask Windows afresh each time. Key presses are posted, so they take effect only
 * once a message loop runs.
 */
#include "kyr_test_support.h"

#include <gtest/gtest.h>

#include <utility>

namespace quillon::sharedlib::testing {
namespace {

constexpr wchar_t kHostClass[] = L"KyrTestHost";

template <typename Function>
void Find(HMODULE module, const char* name, Function& function) {
    // The step through void* avoids compiler warnings about unrelated function types. A name that
    // is not found leaves null, which Complete() detects.
    function = reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

}  // namespace

bool KyrExports::Complete() const {
    return module != nullptr && KyrInitKyrMsgInfoIn != nullptr && KyrMessageDlg != nullptr &&
           ShowWaitMessage != nullptr && CloseWaitMessage != nullptr && ShowProgressWaitMessage != nullptr &&
           SetProgressWaitMessageProgress != nullptr && CloseProgressWaitMessage != nullptr &&
           GetFileInfos != nullptr && DispatchVersionInfos != nullptr && DownLoadNewVersion != nullptr;
}

const KyrExports& Library() {
    static const KyrExports exports = [] {
        KyrExports loaded;
        loaded.module = ::LoadLibraryW(QUILLON_PROGRAM_FOLDER L"/KyrQl60.dll");
        if (loaded.module == nullptr)
            return loaded;
        Find(loaded.module, "KyrInitKyrMsgInfoIn", loaded.KyrInitKyrMsgInfoIn);
        Find(loaded.module, "KyrMessageDlg", loaded.KyrMessageDlg);
        Find(loaded.module, "ShowWaitMessage", loaded.ShowWaitMessage);
        Find(loaded.module, "CloseWaitMessage", loaded.CloseWaitMessage);
        Find(loaded.module, "ShowProgressWaitMessage", loaded.ShowProgressWaitMessage);
        Find(loaded.module, "SetProgressWaitMessageProgress", loaded.SetProgressWaitMessageProgress);
        Find(loaded.module, "CloseProgressWaitMessage", loaded.CloseProgressWaitMessage);
        Find(loaded.module, "GetFileInfos", loaded.GetFileInfos);
        Find(loaded.module, "DispatchVersionInfos", loaded.DispatchVersionInfos);
        Find(loaded.module, "DownLoadNewVersion", loaded.DownLoadNewVersion);
        return loaded;
    }();
    return exports;
}

std::wstring TextOf(HWND window) {
    // One extra place holds the terminator: "Titre" gets a buffer of 6 and is then cut to the 5
    // characters copied.
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[128] = {};
    ::GetClassNameW(window, name, 128);
    return name;
}

RECT PlaceOf(HWND control) {
    RECT rect{};
    ::GetWindowRect(control, &rect);
    ::MapWindowPoints(nullptr, ::GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

HWND ChildOfClass(HWND parent, const wchar_t* className) {
    return ::FindWindowExW(parent, nullptr, className, nullptr);
}

bool IsShown(HWND window) {
    // Reads the window's own style bit; IsWindowVisible would also be false whenever a parent is
    // hidden.
    return (::GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

void PressKey(HWND target, UINT virtualKey) {
    // The scan code belongs in bits 16 to 23 and the repeat count of 1 in the low word; the key-up
    // adds bits 30 and 31, for a key that was down and is released.
    const LPARAM scan = static_cast<LPARAM>(::MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC)) << 16;
    ::PostMessageW(target, WM_KEYDOWN, virtualKey, scan | 1);
    ::PostMessageW(target, WM_KEYUP, virtualKey, scan | 1 | (1u << 30) | (1u << 31));
}

void PumpMessages() {
    MSG message{};
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

COLORREF PixelOf(HWND window, int x, int y) {
    const HDC dc = ::GetDC(window);
    const COLORREF colour = ::GetPixel(dc, x, y);
    ::ReleaseDC(window, dc);
    return colour;
}

// Columns come in ascending order, so front() and back() are the ends of a filled range.
std::vector<int> ColumnsOfColour(HWND window, int y, COLORREF colour) {
    RECT client{};
    ::GetClientRect(window, &client);
    const HDC dc = ::GetDC(window);
    std::vector<int> columns;
    for (int x = 0; x < client.right; ++x) {
        if (::GetPixel(dc, x, y) == colour)
            columns.push_back(x);
    }
    ::ReleaseDC(window, dc);
    return columns;
}

HostWindow::HostWindow(int clientWidth, int clientHeight) {
    RegisterWindowClass(kHostClass, 0, ::GetSysColorBrush(COLOR_BTNFACE));
    uikit::WindowCreation creation;
    creation.className = kHostClass;
    // A popup without a frame has a client area as large as the window, so the requested client
    // size can be passed on unchanged.
    creation.style = WS_POPUP | WS_VISIBLE;
    // Kept above ordinary windows, which could otherwise cover the pixels that are read back.
    creation.exStyle = WS_EX_TOPMOST;
    creation.x = 20;
    creation.y = 20;
    creation.width = clientWidth;
    creation.height = clientHeight;
    // ASSERT macros return from the function and cannot be used in a constructor, so the failure
    // is only recorded.
    if (!Create(creation))
        ADD_FAILURE() << "host window not created";
}

}  // namespace quillon::sharedlib::testing
