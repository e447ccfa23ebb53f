/*
 * Finds the keyboard layout's name for a virtual key by way of its scan code. Both shortcut
 * functions hand SystemKeyName to the core converters as a callback, so writing and parsing go by
 * the same names.
 */
#include "uikit/key_names.h"

#include <windows.h>

#include "platform/wide.h"

namespace quillon::uikit {
namespace {

// Keys whose scan code needs the extended flag to be told apart from their keypad twins.
bool IsExtendedKey(std::uint8_t virtualKey) {
    switch (virtualKey) {
        case VK_DIVIDE:
        case VK_NUMLOCK:
        case VK_SNAPSHOT:
        case VK_LWIN:
        case VK_RWIN:
        case VK_APPS:
        case VK_RCONTROL:
        case VK_RMENU:
            return true;
        default:
            return false;
    }
}

}  // namespace

std::string SystemKeyName(std::uint8_t virtualKey) {
    const UINT scanCode = ::MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
    if (scanCode == 0)
        return {};
    // GetKeyNameText takes the scan code from bit 16 upwards and the extended flag from bit 24:
    // the right Ctrl key, scan code 0x1D, becomes 0x011D0000.
    const LONG keyData = static_cast<LONG>((scanCode << 16) | (IsExtendedKey(virtualKey) ? (1u << 24) : 0u));
    wchar_t name[64] = {};
    const int length = ::GetKeyNameTextW(keyData, name, static_cast<int>(std::size(name)));
    // The length leaves out the closing zero; 0 means no name was found.
    return length > 0 ? platform::Narrow(std::wstring_view(name, static_cast<std::size_t>(length))) : std::string();
}

std::string ShortCutText(ui::ShortCut shortCut) {
    return ui::ShortCutToText(shortCut, &SystemKeyName);
}

ui::ShortCut ParseShortCutText(std::string_view text) {
    return ui::TextToShortCut(text, &SystemKeyName);
}

}  // namespace quillon::uikit
