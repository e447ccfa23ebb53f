// The command line parser against its rules written out plainly: switches anywhere (the splash switch first only),
// every other argument appended to the file name with one space and the result trimmed.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/core/command_line.h"
#include "fuzz/fuzz_check.h"

namespace {

using namespace quillon::app;

// Folds ASCII letters only, by the 0x20 between the cases ('A' 0x41 becomes 'a' 0x61); other units
// pass unchanged.
std::u16string Lower(std::u16string text) {
    for (char16_t& c : text) {
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c + 0x20);
    }
    return text;
}

// Blank means every unit up to the space, control characters included. In a text of blanks alone
// `first` reaches the end and `last` the beginning, so the comparison fails and the result is
// empty.
std::u16string Trimmed(const std::u16string& text) {
    const auto isBlank = [](char16_t c) { return c <= u' '; };
    const auto first = std::find_if_not(text.begin(), text.end(), isBlank);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), isBlank).base();
    return first < last ? std::u16string(first, last) : std::u16string();
}

// "/x" matches no switch in the expected rules below, so it exercises the case of an unknown
// switch, which is ignored.
constexpr std::array<std::u16string_view, 8> kSwitches = {
    u"/nosplashscreen", u"/debug", u"-debug", u"/c", u"-c", u"/s", u"-s", u"/x"};

// An argument: a switch in any case, or any UTF-16 units (spaces, controls and slashes included).
std::u16string Argument(FuzzedDataProvider& input) {
    if (input.ConsumeBool()) {
        std::u16string argument(kSwitches[input.ConsumeIntegralInRange<std::size_t>(0, kSwitches.size() - 1)]);
        for (char16_t& c : argument) {
            if (c >= u'a' && c <= u'z' && input.ConsumeBool())
                c = static_cast<char16_t>(c - 0x20);
        }
        return argument;
    }
    std::u16string argument;
    const auto length = input.ConsumeIntegralInRange<std::size_t>(0, 12);
    for (std::size_t i = 0; i < length; ++i) {
        const auto unit = input.ConsumeIntegral<std::uint16_t>();
        // Mostly bytes, so that blanks, '/' and '-' come often.
        argument += static_cast<char16_t>(input.ConsumeBool() ? unit & 0x7F : unit);
    }
    return argument;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    std::vector<std::u16string> arguments;
    // An argument begun with the last bytes can still be completed, as the provider hands out
    // zeros or the lower bound once its data has run out. The limit of 16 keeps each run short.
    while (input.remaining_bytes() > 0 && arguments.size() < 16)
        arguments.push_back(Argument(input));

    CommandLineOptions expected;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::u16string lower = Lower(arguments[i]);
        // Further back, this switch falls through all the branches: it begins with a slash, so it
        // is not taken for part of the file name either.
        if (lower == u"/nosplashscreen" && i == 0) {
            expected.noSplashScreen = true;
        } else if (lower == u"/debug" || lower == u"-debug") {
            expected.debugMode = true;
            // Repeats count: "/debug -DEBUG" sets the mode once and the count to 2.
            ++expected.debugTraceCount;
        } else if (lower == u"/c" || lower == u"-c") {
            expected.compileOnStart = true;
        } else if (lower == u"/s" || lower == u"-s") {
            // The emptiness test comes first because lower[0] is read after it; an empty argument
            // goes on to the file name, where it adds nothing.
            expected.lineByLineOnStart = true;
        } else if (lower.empty() || (lower[0] != u'/' && lower[0] != u'-')) {
            // The original argument is appended, not the folded one, so the case of the name is
            // kept. Trimming after each step matters: "a " and then "b" give "a b", where trimming
            // only at the end would leave two spaces.
            expected.fileName = Trimmed(expected.fileName + u" " + arguments[i]);
        }
    }

    const CommandLineOptions parsed = ParseCommandLine(arguments);
    FUZZ_CHECK(parsed.noSplashScreen == expected.noSplashScreen);
    FUZZ_CHECK(parsed.debugMode == expected.debugMode);
    FUZZ_CHECK(parsed.debugTraceCount == expected.debugTraceCount);
    FUZZ_CHECK(parsed.compileOnStart == expected.compileOnStart);
    FUZZ_CHECK(parsed.lineByLineOnStart == expected.lineByLineOnStart);
    FUZZ_CHECK(parsed.fileName == expected.fileName);
    return 0;
}
