/*
 * Ties a C++ object to a system window and routes its messages. Create passes the object's address
 * in a small block; WindowProcedure stores it in the window's user data at WM_NCCREATE, then sends
 * messages through Dispatch to the virtual handlers, and breaks the link at WM_NCDESTROY. The
 * class must be registered before Create, and the object must stay at its address while its window
 * exists.
 */
#include "uikit/window.h"

#include "uikit/handler_errors.h"

#include <cstring>
#include <utility>

namespace quillon::uikit {

WindowObjectData WindowObjectData::Of(Window* window) {
    WindowObjectData data{};
    data.size = sizeof(data.object);
    // Copied as bytes because the pointer follows a WORD and so may sit at an unaligned address.
    std::memcpy(data.object, &window, sizeof(window));
    return data;
}

Window* WindowObjectData::Object() const {
    // The size is the only check made: a block of another length is taken to hold no object.
    if (size != sizeof(object))
        return nullptr;
    Window* window = nullptr;
    std::memcpy(&window, object, sizeof(window));
    return window;
}

// The address of this very function identifies the module. The reference count is left alone, so
// the caller has nothing to release; the program's module is the fallback.
HINSTANCE KitInstance() {
    HMODULE module = nullptr;
    ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCWSTR>(&KitInstance), &module);
    return module != nullptr ? module : ::GetModuleHandleW(nullptr);
}

bool Window::RegisterWindowClass(const wchar_t* className, UINT classStyle, HBRUSH background, HICON icon) {
    const HINSTANCE instance = KitInstance();
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    // When the class exists under this instance, the style, brush and icon passed here are
    // ignored.
    if (::GetClassInfoExW(instance, className, &windowClass))
        return true;
    windowClass.style = classStyle;
    windowClass.lpfnWndProc = &Window::WindowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = background;
    windowClass.hIcon = icon;
    windowClass.lpszClassName = className;
    return ::RegisterClassExW(&windowClass) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// The derived part is already gone here, so messages sent by this destruction reach the handlers
// of Window and not the overrides. A derived class that relies on its own OnDestroy must call
// Destroy in its own destructor.
Window::~Window() {
    Destroy();
}

bool Window::Create(const WindowCreation& creation) {
    // One object serves one window at a time; it can create another once WM_NCDESTROY has cleared
    // the handle.
    if (hwnd_ != nullptr)
        return false;
    // A local block is enough, as WM_NCCREATE arrives before CreateWindowExW returns.
    WindowObjectData data = WindowObjectData::Of(this);
    const HWND created = ::CreateWindowExW(creation.exStyle, creation.className, creation.title.c_str(), creation.style,
                                           creation.x, creation.y, creation.width, creation.height, creation.parent,
                                           creation.menu, KitInstance(), &data);
    // The handle is stored by WindowProcedure and not here, so handlers that run during creation
    // can already use it.
    return created != nullptr;
}

std::wstring WindowText(HWND window) {
    // One more character for the terminator, which GetWindowTextW counts in its limit. The
    // reported length can exceed the real one, hence the second resize to what was copied.
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

WindowCreation ChildWindowCreation(const wchar_t* className,
                                   HWND parent,
                                   int id,
                                   const RECT& bounds,
                                   SIZE defaultSize) {
    WindowCreation creation;
    creation.className = className;
    creation.style = WS_CHILD | WS_VISIBLE;
    creation.x = bounds.left;
    creation.y = bounds.top;
    // Edges 10 and 110 give a width of 100; equal or reversed edges give the default.
    creation.width = bounds.right > bounds.left ? bounds.right - bounds.left : defaultSize.cx;
    creation.height = bounds.bottom > bounds.top ? bounds.bottom - bounds.top : defaultSize.cy;
    creation.parent = parent;
    // For a WS_CHILD window the system reads the menu parameter as the control's id.
    creation.menu = reinterpret_cast<HMENU>(static_cast<INT_PTR>(id));
    return creation;
}

void Window::Destroy() {
    if (hwnd_ != nullptr)
        ::DestroyWindow(hwnd_);
}

LRESULT CALLBACK Window::WindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* data =
            static_cast<const WindowObjectData*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
        if (Window* window = data != nullptr ? data->Object() : nullptr) {
            // Set before the dispatch below, because Dispatch passes hwnd_ to DefWindowProcW for
            // this same message.
            window->hwnd_ = hwnd;
            ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
        }
    }
    auto* window = reinterpret_cast<Window*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // Messages before WM_NCCREATE (WM_GETMINMAXINFO) have no object yet, nor has a control of a dialog template
    // that was given none.
    if (window == nullptr)
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    LRESULT result = 0;
    // An exception must not travel through the system code that called this procedure. After one,
    // the reply stays 0.
    try {
        result = window->Dispatch(message, wParam, lParam);
    } catch (...) {
        ReportHandlerError(hwnd);
    }
    // The last message of a window. The link is cut after the handlers have run, so they still
    // have the handle, and the object must not be deleted inside them.
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        window->hwnd_ = nullptr;
    }
    return result;
}

LRESULT Window::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // True here ends the message: neither the handlers below nor DefWindowProcW see it.
    if (OnMessage(message, wParam, lParam, result))
        return result;
    switch (message) {
        case WM_CREATE:
            // -1 makes the system destroy the window and CreateWindowExW return null, so Create
            // reports false.
            return OnCreate() ? 0 : -1;
        case WM_COMMAND:
            if (OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)))
                return 0;
            break;
        case WM_NOTIFY:
            if (OnNotify(*reinterpret_cast<const NMHDR*>(lParam), result))
                return result;
            break;
        case WM_SIZE:
            if (OnSize(LOWORD(lParam), HIWORD(lParam)))
                return 0;
            break;
        case WM_CLOSE:
            // When OnClose returns false, DefWindowProcW destroys the window.
            if (OnClose())
                return 0;
            break;
        case WM_DESTROY:
            OnDestroy();
            return 0;
        default:
            break;
    }
    return ::DefWindowProcW(hwnd_, message, wParam, lParam);
}

bool Window::OnMessage(UINT, WPARAM, LPARAM, LRESULT&) {
    return false;
}

bool Window::OnCommand(int, int, HWND) {
    return false;
}

bool Window::OnNotify(const NMHDR&, LRESULT&) {
    return false;
}

bool Window::OnSize(int, int) {
    return false;
}

}  // namespace quillon::uikit
