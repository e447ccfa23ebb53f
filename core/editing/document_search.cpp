#include "core/editing/document_search.h"

#include <algorithm>

namespace quillon::editing {

std::optional<search::Match> FindInDocument(document::Document& document,
                                            std::size_t from,
                                            std::string_view pattern,
                                            const search::SearchOptions& options) {
    if (pattern.find_first_of("\r\n") != std::string_view::npos)
        return search::Find(document.View(), from, pattern, options);
    from = std::min(from, document.Size());
    // The bytes just outside a piece are line breaks or the text's ends: to the whole-word test they are what the
    // piece's own edges look like, so each piece answers as the whole text would.
    const auto findIn = [&](std::size_t piece, std::size_t localFrom) -> std::optional<search::Match> {
        const std::size_t start = document.PieceStart(piece);
        const auto match = search::Find(document.Piece(piece), localFrom, pattern, options);
        if (!match)
            return std::nullopt;
        return search::Match{match->offset + start, match->length};
    };
    const std::size_t first = document.PieceOf(from);
    if (options.backwards) {
        for (std::size_t piece = first + 1; piece-- > 0;) {
            const std::size_t localFrom =
                piece == first ? from - document.PieceStart(piece) : document.Piece(piece).size();
            if (const auto match = findIn(piece, localFrom))
                return match;
        }
        return std::nullopt;
    }
    for (std::size_t piece = first; piece < document.PieceCount(); ++piece) {
        const std::size_t localFrom = piece == first ? from - document.PieceStart(piece) : 0;
        if (const auto match = findIn(piece, localFrom))
            return match;
    }
    return std::nullopt;
}

}  // namespace quillon::editing
