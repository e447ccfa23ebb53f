/*
 * Maps accented bytes through small tables: typed letters by a linear search, whole texts through
 * a 256-entry map composed from the removal steps.
 */
#include "core/encoding/accents.h"

#include <algorithm>

namespace quillon::encoding {
namespace {

// Each step maps one byte, so running them in order over every byte value gives the composed map.
std::array<unsigned char, 256> ComposeRemovalSteps() {
    std::array<unsigned char, 256> map{};
    for (std::size_t b = 0; b < map.size(); ++b) {
        auto byte = static_cast<unsigned char>(b);
        // No break after a match: a later step must see what an earlier one produced, as
        // successive passes over the text would.
        for (const AccentRemovalStep& step : kAccentRemovalSteps) {
            if (byte == step.accented)
                byte = static_cast<unsigned char>(step.plain);
        }
        map[b] = byte;
    }
    return map;
}

}  // namespace

std::optional<unsigned char> AnsiAccentToOem(unsigned char typed) {
    const auto found = std::find_if(kAnsiAccentToOem.begin(), kAnsiAccentToOem.end(),
                                    [typed](const AccentReplacement& letter) { return letter.ansi == typed; });
    if (found == kAnsiAccentToOem.end())
        return std::nullopt;
    return found->oem;
}

unsigned char RemoveAccent(unsigned char byte) {
    // Built on the first call and reused; the language runs this initialisation once, even with
    // concurrent callers.
    static const std::array<unsigned char, 256> map = ComposeRemovalSteps();
    return map[byte];
}

std::string RemoveAccents(std::string_view text) {
    // One byte out for each byte in, so offsets into the text stay valid.
    std::string out(text.size(), '\0');
    std::transform(text.begin(), text.end(), out.begin(),
                   [](char c) { return static_cast<char>(RemoveAccent(static_cast<unsigned char>(c))); });
    return out;
}

}  // namespace quillon::encoding
