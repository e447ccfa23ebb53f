#pragma once
// One table per dialog: the window's caption, style and client size, and one row per control with its class,
// caption, styles and its rectangle in the client area. The kit builds the dialog's template from it and, when the
// dialog receives WM_INITDIALOG, puts every control at its rectangle and sizes and places the window.
//
// Places are in the designed 96-dpi pixels on purpose: the windows keep the exact geometry they were drawn with,
// whatever the dialog font's base units. Texts are UTF-8.

#include <windows.h>

#include <span>
#include <string_view>

#include "uikit/dialog_template.h"

namespace quillon::uikit {

// A control's window class: one of the system's predefined classes by its atom, or a class registered by name,
// our own controls among them. `registerClass`, when given, registers that class before a dialog uses it.
struct ControlClass {
    WORD atom = 0;
    const wchar_t* name = nullptr;
    bool (*registerClass)() = nullptr;
};

inline constexpr ControlClass kButton{0x0080};
inline constexpr ControlClass kEdit{0x0081};
inline constexpr ControlClass kStatic{0x0082};
inline constexpr ControlClass kListBox{0x0083};
inline constexpr ControlClass kScrollBar{0x0084};
inline constexpr ControlClass kComboBox{0x0085};

// The id of labels and frames nothing refers to, as 16-bit templates spell -1.
inline constexpr int kUnnamedControl = 0xFFFF;

struct DialogRow {
    int id;
    ControlClass controlClass;
    std::string_view caption;
    DWORD style;  // WS_CHILD | WS_VISIBLE are always added
    DWORD exStyle;
    int x;
    int y;
    int width;
    int height;
};

enum class WindowPlacement {
    // Centred over the work area of the window's monitor.
    kCentreOnWorkArea,
    // Centred over the owner when it is shown, otherwise as kCentreOnWorkArea.
    kCentreOnOwner,
    // Only the client size is set; the dialog's OnInit places the window.
    kSizeOnly,
    // Nothing is placed: the dialog measures its texts and lays itself out in OnInit.
    kMeasured,
};

struct DialogLayout {
    std::string_view caption;
    DWORD style;  // DS_SHELLFONT is always added
    DWORD exStyle;
    int clientWidth;
    int clientHeight;
    std::span<const DialogRow> rows;
    WindowPlacement placement = WindowPlacement::kCentreOnWorkArea;
};

// A control of one of our own Window classes, with the object that receives its messages.
struct ControlObject {
    int id;
    Window* object;
};

// The template of `layout`. Its own sizes are only a close guess in dialog units: the exact pixels are set by
// ApplyDialogLayout before the dialog shows. Registers the classes of our own controls.
DialogTemplate BuildDialogTemplate(const DialogLayout& layout, std::span<const ControlObject> objects = {});

// Sizes and places the window as `layout.placement` says and moves every row's control to its rectangle, without
// repainting. For WM_INITDIALOG, while the dialog's children are still the rows' controls in order.
void ApplyDialogLayout(HWND dialog, const DialogLayout& layout);

}  // namespace quillon::uikit
