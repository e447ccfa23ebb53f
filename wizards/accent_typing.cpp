/*
 * Subclasses an edit box and, while the enabled callback says so, swaps a typed accented character
 * for its console counterpart before the box sees WM_CHAR. The box or this object may go first,
 * and either one removes the subclass.
 */
#include "wizards/accent_typing.h"

#include <commctrl.h>

#include "core/encoding/accents.h"
#include "core/encoding/codepages.h"

namespace quillon::wizards {
namespace {

constexpr UINT_PTR kSubclassId = 0x5157;

}  // namespace

AccentTyping::~AccentTyping() {
    if (edit_ != nullptr && ::IsWindow(edit_))
        ::RemoveWindowSubclass(edit_, &SubclassProcedure, kSubclassId);
}

void AccentTyping::Attach(HWND edit, std::function<bool()> enabled) {
    edit_ = edit;
    enabled_ = std::move(enabled);
    ::SetWindowSubclass(edit, &SubclassProcedure, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

LRESULT CALLBACK
AccentTyping::SubclassProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    auto* self = reinterpret_cast<AccentTyping*>(data);
    if (message == WM_CHAR && self->enabled_ && self->enabled_()) {
        const unsigned char typed = encoding::UnicodeToCp1252(static_cast<char16_t>(wParam));
        const auto oem = encoding::AnsiAccentToOem(typed);
        // A character that changes on the round trip through code page 1252 is passed on as typed.
        if (oem && encoding::Cp1252ToUnicode(typed) == static_cast<char16_t>(wParam))
            wParam = encoding::Cp1252ToUnicode(*oem);
    } else if (message == WM_NCDESTROY) {
        ::RemoveWindowSubclass(hwnd, &SubclassProcedure, kSubclassId);
        // Keeps the destructor away from a handle that Windows may have given to another window.
        self->edit_ = nullptr;
    }
    return ::DefSubclassProc(hwnd, message, wParam, lParam);
}

}  // namespace quillon::wizards
