/*
 * Decides from a probe whether a library is a component and puts together the texts shown about
 * it, with plain string work that keeps no state between calls.
 */
#include "components/core/components.h"

namespace quillon::components {
namespace {

constexpr std::size_t kRowNameLength = 255;

// The first `count` characters of a UTF-8 text.
std::string_view FirstCharacters(std::string_view text, std::size_t count) {
    // Counts lead bytes only, so a cut never splits a character: with count 2, "éab" (4 bytes) is
    // cut at the third lead byte, offset 3, giving "éa".
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const bool continuation = (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
        if (!continuation && characters++ == count)
            return text.substr(0, at);
    }
    return text;
}

}  // namespace

std::optional<std::string> ComponentName(const LibraryProbe& probe) {
    // An absent version compares unequal to 1, so a library without that export is refused by the
    // same test.
    if (probe.protocolVersion != kProtocolVersion || !probe.hasInitialize || !probe.hasExecute)
        return std::nullopt;
    return probe.name;
}

std::string RemovalRow(std::string_view name, std::string_view fileName) {
    std::string row = "\"";
    row += FirstCharacters(name, kRowNameLength);
    row += "\" (";
    row += fileName;
    row += ')';
    return row;
}

std::string InformationText(std::string_view name,
                            std::string_view fileName,
                            const std::optional<std::string>& author,
                            std::string_view about) {
    std::string text(name);
    text += "\n\r\nNom de fichier: ";
    text += fileName;
    text += "\r\nAuteur: ";
    // Only an absent author is replaced; an empty one is shown as it is.
    text += author ? *author : std::string(kUnknownAuthor);
    text += "\r\n\r\n";
    text += about;
    return text;
}

std::string AddedText(std::string_view name, bool copied) {
    if (copied)
        return std::string(kInstalled) + std::string(name);
    return "Un composant portant ce nom de fichier est déjà installé : il a été conservé (" + std::string(name) + ").";
}

}  // namespace quillon::components
