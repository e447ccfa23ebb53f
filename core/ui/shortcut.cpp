/*
 * Converts shortcuts between their 16-bit value and their French text. ShortCutToText puts
 * modifier prefixes before the name from KeyName; TextToShortCut strips the prefixes, then tries
 * KeyName on one code after another until a name matches. A key named only by the fallback
 * therefore reads back only if the same names are supplied again.
 */
#include "core/ui/shortcut.h"

#include <array>
#include <utility>

#include "core/encoding/utf.h"

namespace quillon::ui {
namespace {

struct NamedKey {
    std::uint8_t virtualKey;
    std::string_view name;
};

constexpr std::array<NamedKey, 15> kNamedKeys = {{
    {vk::kBack, "RetArr"},
    {vk::kTab, "Tab"},
    {vk::kEscape, "Echap"},
    {vk::kReturn, "Entrée"},
    {vk::kSpace, "Espace"},
    {vk::kPageUp, "PagePréc"},
    {vk::kPageDown, "PageSuiv"},
    {vk::kEnd, "Fin"},
    {vk::kHome, "Origine"},
    {vk::kLeft, "Gauche"},
    {vk::kUp, "Haut"},
    {vk::kRight, "Droite"},
    {vk::kDown, "Bas"},
    {vk::kInsert, "Ins"},
    {vk::kDelete, "Suppr"},
}};

constexpr std::uint8_t kFirstNamedCode = vk::kBack;

struct Prefix {
    std::string_view text;
    ShortCut flag;
};

// No prefix is the beginning of another, so their order does not affect matching.
constexpr std::array<Prefix, 4> kPrefixes = {{
    {"Maj+", kShiftFlag},
    {"Ctrl+", kCtrlFlag},
    {"^", kCtrlFlag},
    {"Alt+", kAltFlag},
}};

// Case folding for the names we compare: ASCII and the accented capitals of Latin-1 ("PAGEPRÉC").
std::u16string Folded(std::string_view utf8) {
    // Decoded first because "É" takes two bytes in UTF-8 but is one unit here, 0xC9, which 0x20
    // turns into "é", 0xE9.
    std::u16string text = encoding::Utf8ToUtf16(utf8);
    for (char16_t& c : text) {
        // 0xD7 is the multiplication sign, which lies among the capitals but has no lower case.
        if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
            c = static_cast<char16_t>(c + 0x20);
    }
    return text;
}

bool StartsWithFolded(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && Folded(text.substr(0, prefix.size())) == Folded(prefix);
}

}  // namespace

std::string KeyName(std::uint8_t virtualKey, const KeyNameFallback& fallback) {
    for (const NamedKey& key : kNamedKeys) {
        if (key.virtualKey == virtualKey)
            return std::string(key.name);
    }
    // The codes of these keys equal the ASCII characters.
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z')) {
        return std::string(1, static_cast<char>(virtualKey));
    }
    if (virtualKey >= vk::kNumpad0 && virtualKey <= vk::kNumpad0 + 9) {
        return std::string(1, static_cast<char>('0' + (virtualKey - vk::kNumpad0)));
    }
    if (virtualKey >= vk::kF1 && virtualKey <= vk::kF24)
        return "F" + std::to_string(virtualKey - vk::kF1 + 1);
    // Calling an empty std::function would throw, so it is tested first.
    return fallback ? fallback(virtualKey) : std::string();
}

std::string ShortCutToText(ShortCut shortCut, const KeyNameFallback& fallback) {
    if (shortCut == kNoShortCut)
        return {};
    const std::string name = KeyName(VirtualKeyOf(shortCut), fallback);
    if (name.empty())
        return {};
    std::string text;
    if (shortCut & kShiftFlag)
        text += "Maj+";
    if (shortCut & kCtrlFlag)
        text += "Ctrl+";
    if (shortCut & kAltFlag)
        text += "Alt+";
    return text + name;
}

ShortCut TextToShortCut(std::string_view text, const KeyNameFallback& fallback) {
    ShortCut modifiers = 0;
    // Repeats until a pass strips nothing, so prefixes may come in any order: "ctrl+MAJ+x" leaves
    // "x" with modifiers 0x6000.
    for (bool stripped = true; stripped && !text.empty();) {
        stripped = false;
        for (const Prefix& prefix : kPrefixes) {
            if (StartsWithFolded(text, prefix.text)) {
                modifiers |= prefix.flag;
                text.remove_prefix(prefix.text.size());
                stripped = true;
                break;
            }
        }
    }
    // Modifiers alone, as in "Ctrl+", also end here.
    if (text.empty())
        return kNoShortCut;
    const std::u16string wanted = Folded(text);
    // The counter is wider than a byte, as a std::uint8_t would wrap after 0xFF and never end the
    // loop. The lowest matching code wins, so without a fallback "5" means the main key 0x35, not
    // the keypad's 0x65.
    for (unsigned code = kFirstNamedCode; code <= 0xFF; ++code) {
        const std::string name = KeyName(static_cast<std::uint8_t>(code), fallback);
        if (!name.empty() && Folded(name) == wanted)
            return MakeShortCut(static_cast<std::uint8_t>(code), modifiers);
    }
    return kNoShortCut;
}

}  // namespace quillon::ui
