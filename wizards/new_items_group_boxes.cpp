/*
 * Moves existing dialog controls into a frame without shifting them on the screen, and finds them
 * again afterwards, since GetDlgItem sees direct children only.
 */
#include "wizards/new_items_group_boxes.h"

namespace quillon::wizards {

bool MakeGroupBox(HWND dialog,
                  uikit::TKyrGroupBox& box,
                  int boxId,
                  const RECT& bounds,
                  const wchar_t* caption,
                  std::initializer_list<int> ids) {
    if (!box.Create(dialog, boxId, bounds, caption))
        return false;
    // Read before the loop, while the first control is still a child of the dialog; once moved,
    // its neighbours are those in the box.
    HWND previous = ids.size() == 0 ? nullptr : ::GetWindow(::GetDlgItem(dialog, *ids.begin()), GW_HWNDPREV);
    ::SetWindowPos(box.Handle(), previous != nullptr ? previous : HWND_TOP, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    HWND after = HWND_TOP;
    for (const int id : ids) {
        const HWND control = ::GetDlgItem(dialog, id);
        if (control == nullptr)
            continue;
        // SetParent does not convert coordinates: with the box's client corner at screen (110,
        // 220), a control at (126, 240) must be placed at (16, 20).
        RECT place{};
        ::GetWindowRect(control, &place);
        ::MapWindowPoints(HWND_DESKTOP, box.Handle(), reinterpret_cast<POINT*>(&place), 2);
        ::SetParent(control, box.Handle());
        ::SetWindowPos(control, after, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
        after = control;
    }
    return true;
}

HWND FindControl(HWND dialog, int id) {
    if (const HWND direct = ::GetDlgItem(dialog, id))
        return direct;
    // Looks one level down only; a box inside a box is not searched.
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if ((::GetWindowLongPtrW(child, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) == 0)
            continue;
        if (const HWND inner = ::GetDlgItem(child, id))
            return inner;
    }
    return nullptr;
}

}  // namespace quillon::wizards
