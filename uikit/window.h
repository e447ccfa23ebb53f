#pragma once
// Base of every window of the program: the object pointer is stored at WM_NCCREATE and each message goes to a
// virtual handler. Handlers return true when they handled the message; everything else reaches DefWindowProc.

#include <windows.h>

#include <cstddef>
#include <string>

namespace quillon::uikit {

// The module that holds this copy of the kit: the program, or the shared library that links its own copy. Its
// classes are registered and its windows and dialogs created under it, so that a library's classes never take the
// program's names and go with the library's code.
HINSTANCE KitInstance();

struct WindowCreation {
    const wchar_t* className = nullptr;  // registered with Window::RegisterWindowClass
    std::wstring title;
    DWORD style = WS_OVERLAPPEDWINDOW;
    DWORD exStyle = 0;
    int x = CW_USEDEFAULT;
    int y = CW_USEDEFAULT;
    int width = CW_USEDEFAULT;
    int height = CW_USEDEFAULT;
    HWND parent = nullptr;
    HMENU menu = nullptr;  // a menu bar, or a child window's id; the window owns it from then on
};

// A visible child control of `parent` identified by `id`; an empty `bounds` size gives the control's default size.
WindowCreation ChildWindowCreation(const wchar_t* className, HWND parent, int id, const RECT& bounds, SIZE defaultSize);

// The whole text of a window or a control.
std::wstring WindowText(HWND window);

class Window;

// How a window of a Window class finds its object at WM_NCCREATE: lpCreateParams points to this block. Window::Create
// passes it, and a control of a dialog template carries it as its creation data, whose first WORD is the number of
// bytes that follow.
struct WindowObjectData {
    WORD size;
    std::byte object[sizeof(Window*)];

    static WindowObjectData Of(Window* window);
    // Null when the block holds no object.
    Window* Object() const;
};
static_assert(sizeof(WindowObjectData) == sizeof(WORD) + sizeof(Window*), "laid out as template creation data");

class Window {
public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    // Destroys the window if it still exists.
    virtual ~Window();

    // Registers a class whose windows are Window objects; a class that already exists is kept.
    static bool RegisterWindowClass(const wchar_t* className,
                                    UINT classStyle = CS_HREDRAW | CS_VREDRAW,
                                    HBRUSH background = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1),
                                    HICON icon = nullptr);

    // False when the system refuses the window or OnCreate refuses it.
    bool Create(const WindowCreation& creation);
    void Destroy();

    HWND Handle() const { return hwnd_; }

protected:
    // Sees every message first.
    virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // Return false to refuse the creation.
    virtual bool OnCreate() { return true; }
    virtual bool OnCommand(int id, int notifyCode, HWND control);
    virtual bool OnNotify(const NMHDR& header, LRESULT& result);
    virtual bool OnSize(int width, int height);
    // Return true to keep the window open; the default destroys it.
    virtual bool OnClose() { return false; }
    virtual void OnDestroy() {}

private:
    static LRESULT CALLBACK WindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);

    HWND hwnd_ = nullptr;
};

}  // namespace quillon::uikit
