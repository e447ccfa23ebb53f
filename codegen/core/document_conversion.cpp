/*
 * Converts a copy of the text, then compares it with the original to find the runs that differ.
 */
#include "codegen/core/document_conversion.h"

#include <string>
#include <vector>

namespace quillon::codegen {

bool ConvertDocument(document::Document& document, ByteConversion convert, const document::Selection& current) {
    const std::string_view text = document.View();
    std::string converted(text.size(), '\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        converted[i] = static_cast<char>(convert(static_cast<unsigned char>(text[i])));

    std::vector<document::RangeReplacement> runs;
    for (std::size_t i = 0; i < text.size();) {
        if (converted[i] == text[i]) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < text.size() && converted[i] != text[i])
            ++i;
        // The run only views `converted`, which must stay alive and unchanged until ReplaceRanges
        // returns. If bytes 2 and 3 of "abcd" (counted from 0) change, the run is {2, 2}.
        runs.push_back({start, i - start, std::string_view(converted).substr(start, i - start)});
    }
    if (runs.empty())
        return false;
    document.ReplaceRanges(runs, current, current);
    return true;
}

}  // namespace quillon::codegen
