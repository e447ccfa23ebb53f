/*
 * Tests the conversion between key shortcuts and their French text in both directions.
 * ShortCutToText writes modifiers in a fixed order, while TextToShortCut also accepts other orders
 * and letter cases, so each direction has its own table and a third test closes the loop over the
 * named keys. An optional callback names keys that the built-in list lacks.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/ui/shortcut.h"

namespace quillon::ui {
namespace {

struct TextCase {
    const char* label;
    ShortCut shortCut;
    const char* text;
};

TEST(ShortCutText, FormatsModifiersInOrderThenTheFrenchKeyName) {
    // Modifiers come out as Maj, Ctrl, Alt. Without a named key the result is empty even when
    // modifiers are set, so no dangling prefix is shown. Function keys count from kF1, so kF1 + 8
    // is F9.
    const TextCase cases[] = {
        {"letter with Ctrl", MakeShortCut('F', kCtrlFlag), "Ctrl+F"},
        {"function key alone", MakeShortCut(vk::kF1 + 8), "F9"},
        {"Shift function key", MakeShortCut(vk::kF1 + 8, kShiftFlag), "Maj+F9"},
        {"Shift before Ctrl", MakeShortCut('X', kShiftFlag | kCtrlFlag), "Maj+Ctrl+X"},
        {"all three modifiers", MakeShortCut('Z', kShiftFlag | kCtrlFlag | kAltFlag), "Maj+Ctrl+Alt+Z"},
        {"Alt alone", MakeShortCut('A', kAltFlag), "Alt+A"},
        {"backspace", MakeShortCut(vk::kBack, kAltFlag), "Alt+RetArr"},
        {"tab", MakeShortCut(vk::kTab), "Tab"},
        {"escape", MakeShortCut(vk::kEscape), "Echap"},
        {"enter carries an accent", MakeShortCut(vk::kReturn, kCtrlFlag), "Ctrl+Entrée"},
        {"space", MakeShortCut(vk::kSpace, kCtrlFlag), "Ctrl+Espace"},
        {"page up", MakeShortCut(vk::kPageUp), "PagePréc"},
        {"page down", MakeShortCut(vk::kPageDown), "PageSuiv"},
        {"end", MakeShortCut(vk::kEnd), "Fin"},
        {"home", MakeShortCut(vk::kHome), "Origine"},
        {"arrows", MakeShortCut(vk::kLeft), "Gauche"},
        {"up", MakeShortCut(vk::kUp), "Haut"},
        {"right", MakeShortCut(vk::kRight), "Droite"},
        {"down", MakeShortCut(vk::kDown), "Bas"},
        {"insert", MakeShortCut(vk::kInsert), "Ins"},
        {"delete", MakeShortCut(vk::kDelete), "Suppr"},
        {"digit", MakeShortCut('7', kCtrlFlag), "Ctrl+7"},
        {"keypad digit shows as a digit", MakeShortCut(vk::kNumpad0 + 3), "3"},
        {"last function key", MakeShortCut(vk::kF24), "F24"},
        {"no shortcut", kNoShortCut, ""},
        {"modifiers without a key", kCtrlFlag, ""},
        {"key without a name", MakeShortCut(0xBA, kCtrlFlag), ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShortCutToText(c.shortCut), c.text) << c.label;
    }
}

TEST(ShortCutText, ParsesPrefixesInAnyCaseAndOrder) {
    // Text that names no key gives kNoShortCut, and prefixes already read are discarded. The key
    // name must follow the last prefix directly: the space in "Ctrl+ F" makes it unknown.
    const TextCase cases[] = {
        {"stored lower case", MakeShortCut('X', kShiftFlag | kCtrlFlag), "maj+ctrl+x"},
        {"caret means Ctrl", MakeShortCut('S', kCtrlFlag), "^S"},
        {"caret and Shift", MakeShortCut('S', kShiftFlag | kCtrlFlag), "Maj+^s"},
        {"prefixes in another order", MakeShortCut('Q', kShiftFlag | kCtrlFlag | kAltFlag), "ALT+ctrl+MAJ+q"},
        {"accented name in capitals", MakeShortCut(vk::kPageUp, kCtrlFlag), "CTRL+PAGEPRÉC"},
        {"accented name in lower case", MakeShortCut(vk::kReturn), "entrée"},
        {"function key in lower case", MakeShortCut(vk::kF1 + 11, kAltFlag), "alt+f12"},
        {"digit finds the main row before the keypad", MakeShortCut('3'), "3"},
        {"empty text", kNoShortCut, ""},
        {"prefixes only", kNoShortCut, "Ctrl+"},
        {"unknown key name", kNoShortCut, "Ctrl+Nothing"},
        {"spaces are not ignored", kNoShortCut, "Ctrl+ F"},
        {"English name is not ours", kNoShortCut, "Shift+F9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextToShortCut(c.text), c.shortCut) << c.label << ": \"" << c.text << "\"";
    }
}

TEST(ShortCutText, EveryNamedKeyWithEveryModifierSetRoundTrips) {
    const ShortCut modifierSets[] = {0,
                                     kShiftFlag,
                                     kCtrlFlag,
                                     kAltFlag,
                                     kShiftFlag | kCtrlFlag,
                                     kShiftFlag | kAltFlag,
                                     kCtrlFlag | kAltFlag,
                                     kShiftFlag | kCtrlFlag | kAltFlag};
    int named = 0;
    // The counter is wider than a byte because an 8-bit one would wrap from 255 to 0 and never
    // pass the end test.
    for (unsigned code = 8; code <= 0xFF; ++code) {
        const auto key = static_cast<std::uint8_t>(code);
        if (KeyName(key).empty())
            continue;
        // The keypad digits share their names with the main row, where parsing finds them first.
        const bool keypadDigit = key >= vk::kNumpad0 && key <= vk::kNumpad0 + 9;
        // Maps kNumpad0 + 3 to '3', the key that parsing returns for the shared name.
        const std::uint8_t expectedKey = keypadDigit ? static_cast<std::uint8_t>('0' + key - vk::kNumpad0) : key;
        ++named;
        for (const ShortCut modifiers : modifierSets) {
            const std::string text = ShortCutToText(MakeShortCut(key, modifiers));
            EXPECT_EQ(TextToShortCut(text), MakeShortCut(expectedKey, modifiers)) << "\"" << text << "\"";
        }
    }
    // The 15 are the keys with words for names, such as Tab and Suppr; the rest are main-row
    // digits, letters, keypad digits and function keys, 85 in all. Without this total, a key that
    // lost its name would be skipped above and go unnoticed.
    EXPECT_EQ(named, 15 + 10 + 26 + 10 + 24) << "named keys";
}

TEST(ShortCutText, FallbackNamesTheKeysOutsideTheList) {
    // An empty string means the fallback has no name for the key either, as for 0xBB below.
    const KeyNameFallback layout = [](std::uint8_t key) -> std::string {
        if (key == 0x6B)
            return "+ (pavé num.)";
        if (key == 0xBA)
            return "$";
        return {};
    };
    EXPECT_EQ(ShortCutToText(MakeShortCut(0xBA, kCtrlFlag), layout), "Ctrl+$");
    EXPECT_EQ(TextToShortCut("ctrl+$", layout), MakeShortCut(0xBA, kCtrlFlag));
    // This key's own name starts with a plus, so the parser must strip known prefixes rather than
    // split at each plus. Fallback names match regardless of case too, including É against é.
    EXPECT_EQ(TextToShortCut("Maj++ (PAVÉ NUM.)", layout), MakeShortCut(0x6B, kShiftFlag));
    EXPECT_EQ(ShortCutToText(MakeShortCut('A', kCtrlFlag), layout), "Ctrl+A") << "the list wins over the fallback";
    EXPECT_EQ(ShortCutToText(MakeShortCut(0xBB), layout), "") << "a key neither names";
}

}  // namespace
}  // namespace quillon::ui
