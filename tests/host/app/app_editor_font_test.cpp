/*
 * Checks how a stored font name and size, either of which may be absent, become a font the editor
 * can use. A table of stored values goes through EditorFontFrom, and name and size are compared
 * separately because each is corrected on its own.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "app/core/editor_font.h"

namespace quillon::app {
namespace {

// Sizes are held between 6 and 72, and 10 is used when none is stored. An empty name or one over
// 31 units gives "Courier New" but keeps the stored size, as the row with 11 points shows.
TEST(EditorFontFrom, ClampsTheSizeAndFallsBackToTheDefaultFaceForNamesAFontCannotTake) {
    const std::string longest(31, 'A');
    // "é" is one UTF-16 unit in two UTF-8 bytes, the emoji two units: the limit counts units, not bytes or
    // characters.
    std::string accented;
    for (int i = 0; i < 31; ++i)
        accented += "é";
    // In UTF-8 this is 33 bytes and 30 characters, yet 31 units, so it fits. One more letter makes
    // 31 characters but 32 units, which a count of characters would wrongly let through.
    const std::string emojis = std::string(29, 'B') + "\xF0\x9F\x98\x80";  // 29 + 2 units
    const struct {
        const char* label;
        std::optional<std::string> name;
        std::optional<std::int32_t> points;
        EditorFont expected;
    } cases[] = {
        {"nothing stored", std::nullopt, std::nullopt, {"Courier New", 10}},
        {"stored values within bounds", "Lucida Console", 12, {"Lucida Console", 12}},
        {"smallest size", "Consolas", 6, {"Consolas", 6}},
        {"largest size", "Consolas", 72, {"Consolas", 72}},
        {"too small", "Consolas", 5, {"Consolas", 6}},
        {"zero", "Consolas", 0, {"Consolas", 6}},
        {"negative", "Consolas", -12, {"Consolas", 6}},
        {"too large", "Consolas", 73, {"Consolas", 72}},
        {"huge", "Consolas", 2147483647, {"Consolas", 72}},
        {"empty name", "", 11, {"Courier New", 11}},
        {"31 units fit", longest, 10, {longest, 10}},
        {"32 units do not", longest + "A", 10, {"Courier New", 10}},
        {"31 accented letters fit", accented, 10, {accented, 10}},
        {"31 units with a surrogate pair fit", emojis, 10, {emojis, 10}},
        {"a surrogate pair past 31 units does not", emojis + "C", 10, {"Courier New", 10}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.label);
        const EditorFont font = EditorFontFrom(testCase.name, testCase.points);
        EXPECT_EQ(font.name, testCase.expected.name);
        EXPECT_EQ(font.points, testCase.expected.points);
    }
}

}  // namespace
}  // namespace quillon::app
