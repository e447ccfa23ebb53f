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
    // The pieces before or after the first are searched whole: a backwards search clamps its start to the text.
    const std::size_t first = document.PieceOf(from);
    const std::size_t whole = options.backwards ? std::string_view::npos : 0;
    const std::size_t count = document.PieceCount();
    for (std::size_t step = 0; step < (options.backwards ? first + 1 : count - first); ++step) {
        const std::size_t piece = options.backwards ? first - step : first + step;
        if (const auto match = findIn(piece, step == 0 ? from - document.PieceStart(piece) : whole))
            return match;
    }
    return std::nullopt;
}

}  // namespace quillon::editing
