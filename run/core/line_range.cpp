/*
 * Reads the two bounds of a line range from text and writes the wrapper for that range.
 * ToLineRange converts both bounds with ToInteger and puts them in ascending order, which
 * LineRangeWrapperBytes relies on. The bounds are not checked against the document: numbers before
 * its first line or after its last one turn into a limited count of empty lines.
 */
#include "run/core/line_range.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "run/core/batch_lines.h"

namespace quillon::run {

namespace {

IntegerConversion ConversionError(std::string_view textUtf8) {
    return {std::nullopt, std::string("'").append(textUtf8).append("' n'est pas une valeur entière correcte")};
}

void AppendEmptyLines(std::string& out, std::int64_t count) {
    // A zero or negative count writes nothing, which the caller relies on when the range does not
    // reach outside the document.
    const auto kept = std::min<std::int64_t>(count, static_cast<std::int64_t>(kMaxEmptyLinesOutsideDocument));
    for (std::int64_t i = 0; i < kept; ++i)
        AppendEditorLine(out, {});
}

}  // namespace

IntegerConversion ToInteger(std::string_view textUtf8) {
    std::size_t at = 0;
    while (at < textUtf8.size() && (textUtf8[at] == ' ' || textUtf8[at] == '\t'))
        ++at;
    bool negative = false;
    if (at < textUtf8.size() && (textUtf8[at] == '+' || textUtf8[at] == '-')) {
        negative = textUtf8[at] == '-';
        ++at;
    }
    // Nothing is left after the blanks and the sign, so an empty text, blanks alone or a lone "-"
    // is an error.
    if (at == textUtf8.size())
        return ConversionError(textUtf8);
    // The negative side reaches one further, 2147483648 against 2147483647, and that magnitude
    // only fits the wider type.
    const std::int64_t limit =
        negative ? -static_cast<std::int64_t>(std::numeric_limits<int>::min()) : std::numeric_limits<int>::max();
    std::int64_t magnitude = 0;
    for (; at < textUtf8.size(); ++at) {
        const char c = textUtf8[at];
        // Blanks are only skipped in front, so "12 " with a trailing blank is an error too.
        if (c < '0' || c > '9')
            return ConversionError(textUtf8);
        magnitude = magnitude * 10 + (c - '0');
        // Tested after each digit, so the magnitude stays far below the 64-bit limit however long
        // the text is.
        if (magnitude > limit)
            return ConversionError(textUtf8);
    }
    return {static_cast<int>(negative ? -magnitude : magnitude), {}};
}

LineRangeConversion ToLineRange(std::string_view startTextUtf8, std::string_view endTextUtf8) {
    IntegerConversion start = ToInteger(startTextUtf8);
    if (!start.value)
        return {std::nullopt, std::move(start.error)};
    IntegerConversion end = ToInteger(endTextUtf8);
    if (!end.value)
        return {std::nullopt, std::move(end.error)};
    // Bounds of 9 and 4 give first 4, last 9 and swapped true; equal bounds are not swapped.
    if (*end.value < *start.value)
        return {LineRange{*end.value, *start.value, true}, {}};
    return {LineRange{*start.value, *end.value, false}, {}};
}

std::string LineRangeWrapperBytes(const std::vector<std::string>& lines, LineRange range, LocalEcho echo) {
    std::string wrapper;
    if (echo == LocalEcho::Disabled)
        AppendAddedLine(wrapper, "@echo off");
    AppendAddedLine(wrapper, "cls");

    // Wide arithmetic: the bounds may be any 32-bit numbers.
    const std::int64_t first = range.first;
    const std::int64_t last = range.last;
    const auto lineCount = static_cast<std::int64_t>(lines.size());
    const std::int64_t firstInside = std::max<std::int64_t>(first, 1);
    const std::int64_t lastInside = std::min(last, lineCount);

    // Numbers up to 0 come before the document: a range from -2 to 3 gives 0 + 2 + 1 = 3 empty
    // lines, and one from 2 to 3 gives -1, so none.
    AppendEmptyLines(wrapper, std::min(last, std::int64_t{0}) - first + 1);
    for (std::int64_t number = firstInside; number <= lastInside; ++number)
        AppendEditorLine(wrapper, lines[static_cast<std::size_t>(number - 1)]);
    AppendEmptyLines(wrapper, last - std::max(first, lineCount + 1) + 1);
    return wrapper;
}

}  // namespace quillon::run
