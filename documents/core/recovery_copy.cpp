/*
 * Writes and reads the recovery copy, and picks which abandoned one to offer. Writer and parser
 * share the first line, so changing it makes copies already on disk unreadable.
 */
#include "documents/core/recovery_copy.h"

namespace quillon::documents {
namespace {

constexpr std::string_view kFirstLine = "Quillon recovery copy 1\n";

}  // namespace

std::string RecoveryCopyText(const RecoveredDocument& document) {
    std::string text;
    text.reserve(kFirstLine.size() + document.path.size() + 1 + document.bytes.size());
    // The path must hold no '\n', since the parser ends it at the first one.
    text.append(kFirstLine).append(document.path).append(1, '\n').append(document.bytes);
    return text;
}

std::optional<RecoveredDocument> ParseRecoveryCopy(std::string_view text) {
    if (text.substr(0, kFirstLine.size()) != kFirstLine)
        return std::nullopt;
    text.remove_prefix(kFirstLine.size());
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos)
        return std::nullopt;
    // Later line breaks belong to the document, whose bytes may also be empty.
    return RecoveredDocument{std::string(text.substr(0, end)), std::string(text.substr(end + 1))};
}

std::optional<std::size_t> CopyToOffer(const std::vector<AbandonedCopy>& copies) {
    std::optional<std::size_t> newest;
    for (std::size_t index = 0; index < copies.size(); ++index) {
        // The strict comparison keeps the earlier entry when two times are equal.
        if (!newest || copies[index].writeTime > copies[*newest].writeTime)
            newest = index;
    }
    return newest;
}

std::string RecoveryQuestion(std::string_view displayName) {
    return "Quillon ne s'est pas fermé normalement alors que le document \"" + std::string(displayName) +
           "\" n'était pas enregistré. Voulez-vous récupérer le texte non enregistré ?";
}

}  // namespace quillon::documents
