/*
 * Ties each drawing resource to a C++ scope, the constructor acquiring it and the destructor
 * giving it back. Scopes end in reverse order of declaration, so a selection declared after its
 * device context is undone while that context is still alive.
 */
#pragma once
// Scoped device contexts and selections: released on every path.

#include <windows.h>

namespace quillon::uikit {

class WindowDC {
public:
    explicit WindowDC(HWND hwnd) : hwnd_(hwnd), dc_(::GetDC(hwnd)) {}
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    ~WindowDC() {
        if (dc_ != nullptr)
            ::ReleaseDC(hwnd_, dc_);
    }
    HDC get() const { return dc_; }

private:
    HWND hwnd_;
    HDC dc_;
};

// The device context of one WM_PAINT: EndPaint runs on every path, validating the painted region.
class PaintScope {
public:
    explicit PaintScope(HWND hwnd) : hwnd_(hwnd), dc_(::BeginPaint(hwnd, &paint_)) {}
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    ~PaintScope() { ::EndPaint(hwnd_, &paint_); }
    HDC get() const { return dc_; }
    const RECT& Area() const { return paint_.rcPaint; }

private:
    HWND hwnd_;
    // Must stay declared before dc_: members are initialised in this order, and the braces would
    // otherwise wipe what BeginPaint had filled in.
    PAINTSTRUCT paint_{};
    HDC dc_;
};

// Puts the former object back at the end, so the new one must outlive the scope. A null or
// HGDI_ERROR answer means the selection failed and there is nothing to restore.
class ScopedSelectObject {
public:
    ScopedSelectObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(::SelectObject(dc, object)) {}
    ScopedSelectObject(const ScopedSelectObject&) = delete;
    ScopedSelectObject& operator=(const ScopedSelectObject&) = delete;
    ~ScopedSelectObject() {
        if (previous_ != nullptr && previous_ != HGDI_ERROR)
            ::SelectObject(dc_, previous_);
    }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

}  // namespace quillon::uikit
