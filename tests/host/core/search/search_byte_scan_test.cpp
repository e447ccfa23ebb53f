/*
 * Compares ScanForward and ScanBackward, which look for either of two bytes, with plain loops that
 * test one byte at a time. Random texts, byte pairs and positions go to both, and the first
 * disagreement stops the test with the inputs needed to repeat it.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/search/byte_scan.h"

namespace quillon::search {
namespace {

// The search starts at from itself; a from at or past the end gives kNoByte.
std::size_t NaiveForward(const std::string& text, std::size_t from, unsigned char a, unsigned char b) {
    for (std::size_t i = from; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == a || c == b)
            return i;
    }
    return kNoByte;
}

std::size_t NaiveBackward(const std::string& text, std::size_t end, unsigned char a, unsigned char b) {
    // The end is exclusive and clamped to the text. Decrementing inside the condition tests end -
    // 1 first and index 0 last, without an unsigned index going below zero.
    for (std::size_t i = std::min(end, text.size()); i-- > 0;) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == a || c == b)
            return i;
    }
    return kNoByte;
}

// Sparse hits at every alignment, with bytes next to the sought ones (0x01 above a zero byte fools the usual
// word trick into flagging the wrong byte).
TEST(ByteScan, AgreesWithAByteByByteScan) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> length(0, 90);
    std::uniform_int_distribution<int> filler(0, 3);
    std::uniform_int_distribution<int> hit(0, 24);
    const unsigned char sought[] = {0x00, 0xE9, 0xC9, 'e'};
    for (int round = 0; round < 4000; ++round) {
        std::string text;
        for (int n = length(random); n > 0; --n) {
            // About one byte in 25 is a sought one. The others are each one above a sought value,
            // such as 0xEA beside 0xE9. The literal is split because "f" would otherwise be read
            // as part of the escape \xCA.
            text += hit(random) == 0 ? static_cast<char>(sought[filler(random)])
                                     : static_cast<char>(
                                           "\x01\xEA\xCA"
                                           "f"[filler(random)]);
        }
        const unsigned char a = sought[filler(random)];
        // Every third round seeks the same byte twice, as a search for a single value would.
        const unsigned char b = round % 3 == 0 ? a : sought[filler(random)];
        // Reaches one past the size, so out-of-range positions are tried too.
        const std::size_t at = std::uniform_int_distribution<std::size_t>(0, text.size() + 1)(random);
        ASSERT_EQ(ScanForward(text, at, a, b), NaiveForward(text, at, a, b))
            << "forward from " << at << " in " << text.size() << " bytes, a " << int{a} << " b " << int{b};
        ASSERT_EQ(ScanBackward(text, at, a, b), NaiveBackward(text, at, a, b))
            << "backward to " << at << " in " << text.size() << " bytes, a " << int{a} << " b " << int{b};
    }
}

}  // namespace
}  // namespace quillon::search
