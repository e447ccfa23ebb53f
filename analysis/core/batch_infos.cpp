/*
 * Turns raw sizes, attributes and lengths into the texts and counts of the information window,
 * without state or system calls.
 */
#include "analysis/core/batch_infos.h"

namespace quillon::analysis {
namespace {

constexpr std::uint64_t kKilo = 1024;
constexpr std::uint64_t kMega = 1024 * 1024;

bool IsOneOf(std::uint32_t value, std::initializer_list<std::uint32_t> values) {
    for (const std::uint32_t candidate : values) {
        if (value == candidate)
            return true;
    }
    return false;
}

}  // namespace

std::string FormatFileSize(std::uint64_t bytes, std::string_view decimalSeparator) {
    // The unit is chosen on whole Ko, before any rounding: 1048575 bytes hold 1023 whole Ko, so
    // they stay in Ko although they round up to 1024.
    const bool inMega = bytes / kKilo >= 1024;
    const std::uint64_t unit = inMega ? kMega : kKilo;
    // Hundredths rounded half up, in integers so that 0.995 and the like cannot drift.
    const std::uint64_t hundredths = (bytes * 200 + unit) / (2 * unit);
    // For 1075 bytes the hundredths are (215000 + 1024) / 2048 = 105: the whole part is 1 and the
    // fraction 5, which needs the leading zero to read "1,05".
    const std::uint64_t fraction = hundredths % 100;
    std::string text = std::to_string(hundredths / 100);
    text += decimalSeparator;
    if (fraction < 10)
        text += '0';
    text += std::to_string(fraction);
    text += inMega ? " Mo" : " Ko";
    return text;
}

std::string AttributesText(std::uint32_t attributes) {
    std::string text = "Attributs : ";
    const std::size_t bare = text.size();
    if (IsOneOf(attributes, {1, 3, 33, 35}))
        text += " - Lecture seule";
    if (IsOneOf(attributes, {32, 33, 34, 35}))
        text += " - Archive";
    if (IsOneOf(attributes, {2, 3, 34, 35}))
        text += " - Caché";
    if (text.size() == bare)
        text += "[Aucun]";
    return text;
}

std::int64_t CharacterCount(std::int64_t textLengthWithLineBreaks, std::int64_t lineCount) {
    return textLengthWithLineBreaks - 2 * lineCount;
}

}  // namespace quillon::analysis
