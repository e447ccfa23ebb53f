#include "app/core/command_line.h"

#include <algorithm>

namespace quillon::app {
namespace {

// Only ASCII letters matter: every switch is plain ASCII, so no other character could make an argument match.
std::u16string AsciiLower(std::u16string_view text) {
    std::u16string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + (u'a' - u'A')) : c; });
    return lower;
}

// Blanks are the space and every control character, as the trimming of the rebuilt name counts them.
bool IsBlank(char16_t c) {
    return c <= u' ';
}

// The name so far is already trimmed, so trimming the joined text only ever touches the new piece: linear overall.
void AppendTrimmed(std::u16string& name, std::u16string_view piece) {
    name += u' ';
    name += piece;
    name.erase(std::find_if_not(name.rbegin(), name.rend(), IsBlank).base(), name.end());
    name.erase(name.begin(), std::find_if_not(name.begin(), name.end(), IsBlank));
}

}  // namespace

CommandLineOptions ParseCommandLine(const std::vector<std::u16string>& arguments) {
    CommandLineOptions options;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::u16string& argument = arguments[index];
        const std::u16string lower = AsciiLower(argument);
        if (index == 0 && lower == u"/nosplashscreen") {
            options.noSplashScreen = true;
        } else if (lower == u"/debug" || lower == u"-debug") {
            options.debugMode = true;
            ++options.debugTraceCount;
        } else if (lower == u"/c" || lower == u"-c") {
            options.compileOnStart = true;
        } else if (lower == u"/s" || lower == u"-s") {
            options.lineByLineOnStart = true;
        } else if (!lower.empty() && (lower.front() == u'/' || lower.front() == u'-')) {
            // Unknown switches, and "/nosplashscreen" after the first position, are dropped.
        } else {
            AppendTrimmed(options.fileName, argument);
        }
    }
    return options;
}

}  // namespace quillon::app
