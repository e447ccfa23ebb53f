#pragma once
// Keyboard shortcuts as one 16-bit value (virtual key in the low byte, modifier flags above) and their French
// texts, as menus show them and as the shortcut settings store them.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace quillon::ui {

using ShortCut = std::uint16_t;

inline constexpr ShortCut kNoShortCut = 0;
inline constexpr ShortCut kShiftFlag = 0x2000;
inline constexpr ShortCut kCtrlFlag = 0x4000;
inline constexpr ShortCut kAltFlag = 0x8000;

// The virtual key codes the texts name themselves; the values are the system's, fixed for good.
namespace vk {
inline constexpr std::uint8_t kBack = 0x08;
inline constexpr std::uint8_t kTab = 0x09;
inline constexpr std::uint8_t kReturn = 0x0D;
inline constexpr std::uint8_t kEscape = 0x1B;
inline constexpr std::uint8_t kSpace = 0x20;
inline constexpr std::uint8_t kPageUp = 0x21;
inline constexpr std::uint8_t kPageDown = 0x22;
inline constexpr std::uint8_t kEnd = 0x23;
inline constexpr std::uint8_t kHome = 0x24;
inline constexpr std::uint8_t kLeft = 0x25;
inline constexpr std::uint8_t kUp = 0x26;
inline constexpr std::uint8_t kRight = 0x27;
inline constexpr std::uint8_t kDown = 0x28;
inline constexpr std::uint8_t kInsert = 0x2D;
inline constexpr std::uint8_t kDelete = 0x2E;
inline constexpr std::uint8_t kNumpad0 = 0x60;
inline constexpr std::uint8_t kF1 = 0x70;
inline constexpr std::uint8_t kF24 = 0x87;
}  // namespace vk

constexpr ShortCut MakeShortCut(std::uint8_t virtualKey, ShortCut modifiers = 0) {
    return static_cast<ShortCut>(virtualKey | modifiers);
}
constexpr std::uint8_t VirtualKeyOf(ShortCut shortCut) {
    return static_cast<std::uint8_t>(shortCut & 0xFF);
}

// Names a key the texts do not list (punctuation, keypad operators...), in UTF-8; empty when it has no name.
// The system's keyboard layout supplies these names.
using KeyNameFallback = std::function<std::string(std::uint8_t virtualKey)>;

// The name of one key, UTF-8; empty when neither the list nor the fallback names it.
std::string KeyName(std::uint8_t virtualKey, const KeyNameFallback& fallback = {});

// "Maj+", "Ctrl+", "Alt+" in that order, then the key name: «Maj+Ctrl+X». No shortcut, or a key without a name,
// gives the empty text.
std::string ShortCutToText(ShortCut shortCut, const KeyNameFallback& fallback = {});

// Strips the modifier prefixes ("Maj+", "Ctrl+" or "^", "Alt+") from the front in any case, then takes the first
// key code from 8 upwards whose name equals the rest, in any case. Nothing left, or no such key, gives no shortcut.
ShortCut TextToShortCut(std::string_view text, const KeyNameFallback& fallback = {});

}  // namespace quillon::ui
