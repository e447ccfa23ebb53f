// The batch information window's size, attribute and character rules.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "analysis/core/batch_infos.h"

namespace quillon::analysis {
namespace {

// One row of the size table. The unit follows from the raw byte count and not from the rounded
// figure: 1048575 / 1024 is 1023.999, which rounds to 1024,00 but stays in Ko, while one byte more
// gives 1,00 Mo.
struct SizeCase {
    const char* label;
    std::uint64_t bytes;
    // Given per row because the separator comes from the caller: 1536 bytes are 1.50 Ko with a
    // point and would be 1,50 Ko with a comma.
    const char* separator;
    const char* expected;
};

// clang-format off
const SizeCase kSizeCases[] = {
    {"empty file",                           0,          ",", "0,00 Ko"},
    {"1023 bytes round up to one Ko",        1023,       ",", "1,00 Ko"},
    {"exactly one Ko",                       1024,       ",", "1,00 Ko"},
    {"half a Ko",                            512,        ",", "0,50 Ko"},
    {"five thousandths round half up",       1029,       ",", "1,00 Ko"},  // 1.00488...
    {"a hundredth and a bit",                1035,       ",", "1,01 Ko"},  // 1.0107...
    {"one byte short of a Mo stays in Ko",   1048575,    ",", "1024,00 Ko"},
    {"exactly one Mo",                       1048576,    ",", "1,00 Mo"},
    {"one and a half Mo",                    1572864,    ",", "1,50 Mo"},
    {"the user's decimal separator is used", 1536,       ".", "1.50 Ko"},
    {"several gigabytes stay in Mo",         5368709120, ",", "5120,00 Mo"},
};
// clang-format on

TEST(BatchInfosSize, FollowsTheKoMoRuleWithTwoDecimals) {
    for (const SizeCase& c : kSizeCases) {
        EXPECT_EQ(FormatFileSize(c.bytes, c.separator), c.expected) << c.label << " (" << c.bytes << " bytes)";
    }
}

// The attribute value is matched as a whole, not bit by bit. 35 is 32 + 2 + 1 and lists three
// words, yet 36, which is 32 + 4, shows [Aucun] although it contains the archive value 32.
struct AttributeCase {
    const char* label;
    std::uint32_t attributes;
    const char* expected;
};

// clang-format off
const AttributeCase kAttributeCases[] = {
    {"none",                        0,  "Attributs : [Aucun]"},
    {"normal file",                 128, "Attributs : [Aucun]"},
    {"read-only",                   1,  "Attributs :  - Lecture seule"},
    {"hidden",                      2,  "Attributs :  - Caché"},
    {"read-only and hidden",        3,  "Attributs :  - Lecture seule - Caché"},
    {"archive",                     32, "Attributs :  - Archive"},
    {"read-only archive",           33, "Attributs :  - Lecture seule - Archive"},
    {"hidden archive",              34, "Attributs :  - Archive - Caché"},
    {"read-only hidden archive",    35, "Attributs :  - Lecture seule - Archive - Caché"},
    {"system file gets no mention", 36, "Attributs : [Aucun]"},
    {"not indexed archive",         32 | 0x2000, "Attributs : [Aucun]"},
};
// clang-format on

TEST(BatchInfosAttributes, MentionOnlyTheExactValues) {
    for (const AttributeCase& c : kAttributeCases) {
        EXPECT_EQ(AttributesText(c.attributes), c.expected) << c.label << " (value " << c.attributes << ")";
    }
}

// The first argument is the total with two characters per line break, the last line's break
// included; the second is the number of lines.
TEST(BatchInfosCharacters, LineBreaksAreNotCounted) {
    // Lines of 1, 2 and 0 characters: 3 + 3 x 2 with their breaks.
    EXPECT_EQ(CharacterCount(9, 3), 3);
    // With no lines there is no break to subtract, so the count stays at zero.
    EXPECT_EQ(CharacterCount(0, 0), 0);
}

}  // namespace
}  // namespace quillon::analysis
