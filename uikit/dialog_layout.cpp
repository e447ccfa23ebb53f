/*
 * Turns a dialog's table into a template and later into exact pixel positions. The work takes two
 * passes because a template is measured in dialog units, which depend on the font: the first pass
 * converts pixels by assumed base units, the second moves the real windows once they exist. Both
 * passes walk the same rows in the same order, and the second relies on that to match rows to
 * controls.
 */
#include "uikit/dialog_layout.h"

#include <string>
#include <vector>

#include "platform/wide.h"
#include "uikit/layout.h"

namespace quillon::uikit {
namespace {

// The base units of an 8-point dialog font at 96 dpi, for the template's first guess.
constexpr int kBaseUnitX = 6;
constexpr int kBaseUnitY = 13;

// Four horizontal units make one base unit, so 300 pixels become 300 * 4 / 6 = 200. MulDiv rounds
// to the nearest: 10 pixels give 7.
short ToDialogUnitsX(int pixels) {
    return static_cast<short>(::MulDiv(pixels, 4, kBaseUnitX));
}

// Eight vertical units make one base unit: 130 pixels become 130 * 8 / 13 = 80.
short ToDialogUnitsY(int pixels) {
    return static_cast<short>(::MulDiv(pixels, 8, kBaseUnitY));
}

// The first entry with the id wins; null means that no object was attached for the row.
Window* ObjectOf(std::span<const ControlObject> objects, int id) {
    for (const ControlObject& object : objects) {
        if (object.id == id)
            return object.object;
    }
    return nullptr;
}

void SetClientSize(HWND window, int width, int height) {
    // The frame is added around a client area at 0,0, so left and top can turn negative, and the
    // outer size is the difference of the edges. FALSE means no menu bar is counted.
    RECT frame{0, 0, width, height};
    ::AdjustWindowRectEx(&frame, static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                         static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_EXSTYLE)));
    ::SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

DialogTemplate BuildDialogTemplate(const DialogLayout& layout, std::span<const ControlObject> objects) {
    DialogTemplate dialogTemplate(platform::Widen(layout.caption), layout.style, layout.exStyle,
                                  ToDialogUnitsX(layout.clientWidth), ToDialogUnitsY(layout.clientHeight));
    for (const DialogRow& row : layout.rows) {
        // Runs for each row that names a function, so one class may be registered repeatedly, and
        // the function must cope with that.
        if (row.controlClass.registerClass != nullptr)
            row.controlClass.registerClass();
        const std::wstring caption = platform::Widen(row.caption);
        TemplateItem item;
        item.atom = row.controlClass.atom;
        if (row.controlClass.name != nullptr)
            item.className = row.controlClass.name;
        item.text = caption;
        item.id = static_cast<DWORD>(row.id);
        item.style = row.style;
        item.exStyle = row.exStyle;
        item.x = ToDialogUnitsX(row.x);
        item.y = ToDialogUnitsY(row.y);
        item.width = ToDialogUnitsX(row.width);
        item.height = ToDialogUnitsY(row.height);
        item.object = ObjectOf(objects, row.id);
        dialogTemplate.Add(item);
    }
    return dialogTemplate;
}

void ApplyDialogLayout(HWND dialog, const DialogLayout& layout) {
    // Returns before the loop too, so the controls stay where the template put them until OnInit
    // arranges them.
    if (layout.placement == WindowPlacement::kMeasured)
        return;
    switch (layout.placement) {
        case WindowPlacement::kCentreOnWorkArea:
            ResizeAndCentre(dialog, nullptr, layout.clientWidth, layout.clientHeight);
            break;
        case WindowPlacement::kCentreOnOwner:
            ResizeAndCentre(dialog, ::GetWindow(dialog, GW_OWNER), layout.clientWidth, layout.clientHeight);
            break;
        case WindowPlacement::kSizeOnly:
            SetClientSize(dialog, layout.clientWidth, layout.clientHeight);
            break;
        case WindowPlacement::kMeasured:
            break;
    }
    // The dialog manager made the children in the rows' order, and nothing else has made one yet: rows are matched
    // by position, so that several unnamed labels each find their own.
    HWND child = ::GetWindow(dialog, GW_CHILD);
    // With ids 0xFFFF, 10, 0xFFFF, a lookup by id alone would find the first label twice and never
    // move the second. When the next child does not carry the row's id, the lookup by id steps in.
    for (const DialogRow& row : layout.rows) {
        const HWND control = child != nullptr && ::GetDlgCtrlID(child) == row.id ? child : ::GetDlgItem(dialog, row.id);
        if (control != nullptr)
            ::MoveWindow(control, row.x, row.y, row.width, row.height, FALSE);
        // Matching goes on from the control just moved. After a row without a control it starts
        // from null, so the next row is looked up by id.
        child = control != nullptr ? ::GetWindow(control, GW_HWNDNEXT) : nullptr;
    }
}

}  // namespace quillon::uikit
