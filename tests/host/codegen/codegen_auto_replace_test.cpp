#include <gtest/gtest.h>

#include <string>

#include "codegen/core/auto_replace.h"

namespace quillon::codegen {
namespace {

constexpr char kTypedE = '\xE9';  // é in code page 1252
constexpr char kConsoleE = '\x82';

TEST(AutoReplacedKey, AccentedLettersBecomeConsoleBytesExceptOnRemarkLines) {
    const struct {
        const char* line;
        char typed;
        bool enabled;
        char expected;
    } cases[] = {
        {"", kTypedE, true, kConsoleE},
        {"echo d", kTypedE, true, kConsoleE},
        {"remarque", kTypedE, true, kConsoleE},  // starts with "rem" but is no remark
        {"  REM ", kTypedE, true, kTypedE},
        {"rem", kTypedE, true, kTypedE},
        {"@rem x", kTypedE, true, kTypedE},
        {"\t@REM", kTypedE, true, kTypedE},
        {":: x", kTypedE, true, kTypedE},
        {"  ::", kTypedE, true, kTypedE},
        {": label", kTypedE, true, kConsoleE},
        {"@:: x", kTypedE, true, kConsoleE},  // the blanked "@" leaves " :" in front
        {"echo ", kTypedE, false, kTypedE},
        {"echo ", '\xF4', true, '\xF4'},  // ô is not in the table
        {"echo ", '\xEB', true, '\xEB'},  // nor ë
        {"echo ", '\xC0', true, '\xB7'},  // À
        {"echo ", 'e', true, 'e'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AutoReplacedKey(c.line, c.typed, c.enabled), c.expected)
            << '"' << c.line << "\" enabled " << c.enabled << " typed 0x" << std::hex
            << static_cast<int>(static_cast<unsigned char>(c.typed));
    }
}

}  // namespace
}  // namespace quillon::codegen
