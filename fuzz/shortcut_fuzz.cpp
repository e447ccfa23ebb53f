// Shortcut texts: what a menu shows reads back as the same shortcut, and any text that reads as a shortcut shows as a
// text that reads back as it.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/ui/shortcut.h"
#include "fuzz/fuzz_check.h"

namespace {

using namespace quillon::ui;

// Names a French keyboard layout gives keys the built-in list leaves out (UTF-8).
std::string LayoutKeyName(std::uint8_t virtualKey) {
    switch (virtualKey) {
        case 0x6A:
            return "* (PAVNUM)";
        case 0x6B:
            return "+ (PAVNUM)";
        case 0x6D:
            return "- (PAVNUM)";
        case 0x6E:
            return "Suppr (PAVNUM)";
        case 0x6F:
            return "/ (PAVNUM)";
        case 0xBA:
            return "$";
        case 0xBB:
            return "=";
        case 0xBC:
            return ",";
        case 0xBE:
            return ";";
        case 0xBF:
            return ":";
        case 0xC0:
            return "ù";
        case 0xDB:
            return ")";
        case 0xDC:
            return "*";
        case 0xDD:
            return "ACCENT CIRCONFLEXE";
        case 0xDE:
            return "²";
        case 0xDF:
            return "!";
        case 0xE2:
            return "<";
        default:
            return {};
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const bool withLayout = input.ConsumeBool();
    const KeyNameFallback fallback = withLayout ? KeyNameFallback(LayoutKeyName) : KeyNameFallback();
    const auto shortCut = input.ConsumeIntegral<ShortCut>();
    const std::string text = input.ConsumeRemainingBytesAsString();

    const std::string shown = ShortCutToText(shortCut, fallback);
    if (!shown.empty()) {
        const ShortCut read = TextToShortCut(shown, fallback);
        FUZZ_CHECK(read != kNoShortCut);
        FUZZ_CHECK(ShortCutToText(read, fallback) == shown);
    }

    const ShortCut parsed = TextToShortCut(text, fallback);
    if (parsed != kNoShortCut) {
        const std::string again = ShortCutToText(parsed, fallback);
        FUZZ_CHECK(!again.empty());
        FUZZ_CHECK(TextToShortCut(again, fallback) == parsed);
    }
    return 0;
}
