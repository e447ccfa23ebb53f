/*
 * Decides how the updater is launched and turns that decision into one command line.
 * UpdaterStartOf compares the two file names and picks program and arguments. CommandLineOf then
 * only joins them, relying on the leading space and the quotes already put in the arguments.
 */
#include "help/core/updater_command.h"

#include <algorithm>

namespace quillon::help {
namespace {

std::u16string_view FileNameOf(std::u16string_view path) {
    const std::size_t separator = path.find_last_of(u"\\/");
    return separator == std::u16string_view::npos ? path : path.substr(separator + 1);
}

char16_t Upper(char16_t c) {
    if (c >= u'a' && c <= u'z')
        return static_cast<char16_t>(c - u'a' + u'A');
    // Latin-1 letters, as a file name of the installation may hold them; the division and multiplication signs
    // are no letters.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return static_cast<char16_t>(c - 0x20);
    // Everything else compares as it is, ÿ (0xFF) included, since its capital lies outside
    // Latin-1.
    return c;
}

bool SameNameIgnoringCase(std::u16string_view a, std::u16string_view b) {
    return std::ranges::equal(a, b, [](char16_t x, char16_t y) { return Upper(x) == Upper(y); });
}

}  // namespace

UpdaterStart UpdaterStartOf(std::u16string_view associated, std::u16string_view updater) {
    if (associated.empty() || SameNameIgnoringCase(FileNameOf(associated), FileNameOf(updater)))
        return {std::u16string(updater), {}};
    // For C:\W\run.exe and C:\Q\Upstride.exe the command line becomes "C:\W\run.exe"
    // "C:\Q\Upstride.exe".
    return {std::u16string(associated), u" \"" + std::u16string(updater) + u"\""};
}

std::u16string CommandLineOf(const UpdaterStart& start) {
    return u"\"" + start.program + u"\"" + start.arguments;
}

}  // namespace quillon::help
