#pragma once
// How the tests' plain parent windows are created: visible, at the screen's corner, of a usual size.

#include <windows.h>

#include <string>
#include <utility>

#include "uikit/window.h"

namespace quillon::wine_test {

inline uikit::WindowCreation VisibleTopLevel(const wchar_t* className, std::wstring title) {
    uikit::WindowCreation creation;
    creation.className = className;
    creation.title = std::move(title);
    creation.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    creation.x = 0;
    creation.y = 0;
    creation.width = 640;
    creation.height = 480;
    return creation;
}

}  // namespace quillon::wine_test
