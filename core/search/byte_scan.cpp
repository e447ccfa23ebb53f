/*
 * Searches text for either of two byte values in both directions, testing eight bytes per step and
 * going byte by byte only through a word that holds a hit or through the few bytes left over.
 */
#include "core/search/byte_scan.h"

#include <cstdint>
#include <cstring>

namespace quillon::search {
namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

std::uint64_t Load(const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// Non-zero when one of the eight bytes of word equals the byte repeated in pattern.
bool HasByte(std::uint64_t word, std::uint64_t pattern) {
    // Equal bytes become 0x00 in x. Subtracting one turns 0x00 into 0xFF and sets its high bit,
    // while ~x rules out bytes such as 0x80 that had it already. A borrow can also flag a 0x01
    // just above a match, so the result tells that there is a hit but not where.
    const std::uint64_t x = word ^ pattern;
    return ((x - kOnes) & ~x & kHighBits) != 0;
}

bool Either(char c, unsigned char a, unsigned char b) {
    const auto byte = static_cast<unsigned char>(c);
    return byte == a || byte == b;
}

}  // namespace

std::size_t ScanForward(std::string_view text, std::size_t from, unsigned char a, unsigned char b) {
    const char* data = text.data();
    const std::size_t size = text.size();
    // With a single value to find memchr is enough; from < size keeps the length passed to it from
    // wrapping.
    if (a == b && from < size) {
        const void* found = std::memchr(data + from, a, size - from);
        return found ? static_cast<std::size_t>(static_cast<const char*>(found) - data) : kNoByte;
    }
    const std::uint64_t repeatedA = kOnes * a;
    const std::uint64_t repeatedB = kOnes * b;
    std::size_t i = from;
    for (; i + 8 <= size; i += 8) {
        const std::uint64_t word = Load(data + i);
        if (HasByte(word, repeatedA) || HasByte(word, repeatedB))
            break;
    }
    for (; i < size; ++i) {
        if (Either(data[i], a, b))
            return i;
    }
    return kNoByte;
}

std::size_t ScanBackward(std::string_view text, std::size_t end, unsigned char a, unsigned char b) {
    const char* data = text.data();
    const std::uint64_t repeatedA = kOnes * a;
    const std::uint64_t repeatedB = kOnes * b;
    // i is one past the next byte to examine, so the byte at end is not tested, and an end beyond
    // the text is clamped.
    std::size_t i = end < text.size() ? end : text.size();
    while (i > 0) {
        if (i >= 8) {
            const std::uint64_t word = Load(data + i - 8);
            if (!HasByte(word, repeatedA) && !HasByte(word, repeatedB)) {
                i -= 8;
                continue;
            }
        }
        // The flagged word, or the last few bytes, one at a time from the top.
        const std::size_t stop = i >= 8 ? i - 8 : 0;
        for (; i > stop; --i) {
            if (Either(data[i - 1], a, b))
                return i - 1;
        }
    }
    return kNoByte;
}

}  // namespace quillon::search
