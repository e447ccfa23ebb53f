// Edit scripts on the document against a std::string model: after every operation the text, the line index, the
// saving style and the undo state must agree, and the change notification must cover every line that changed.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/document_script.h"

namespace {

using namespace quillon::fuzz;
using quillon::document::TextChange;

std::vector<std::string> LinesOf(const DocumentModel& model) {
    std::vector<std::string> lines;
    for (std::size_t line = 0; line < model.LineCount(); ++line)
        lines.push_back(model.Line(line));
    return lines;
}

// Lines [firstLine, firstLine + linesRemoved) became [firstLine, firstLine + linesInserted); the others are the same.
void ExpectChangeCovers(const TextChange& change,
                        const std::vector<std::string>& before,
                        const std::vector<std::string>& after) {
    FUZZ_CHECK(change.firstLine + change.linesRemoved <= before.size());
    FUZZ_CHECK(before.size() - change.linesRemoved + change.linesInserted == after.size());
    for (std::size_t line = 0; line < change.firstLine; ++line)
        FUZZ_CHECK(before[line] == after[line]);
    const std::size_t tail = before.size() - change.firstLine - change.linesRemoved;
    for (std::size_t i = 1; i <= tail; ++i)
        FUZZ_CHECK(before[before.size() - i] == after[after.size() - i]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    // Blocks of a few bytes: the fuzzer's short texts still cross block boundaries.
    Document document(16);
    DocumentModel model;
    Script script(input, model);
    std::optional<TextChange> change;
    document.SetChangeObserver([&](const TextChange& reported) {
        FUZZ_CHECK(!change.has_value());  // one notification per operation
        change = reported;
        script.notified() = true;
    });
    while (input.remaining_bytes() > 0) {
        const Operation operation = script.Next();
        const std::vector<std::string> before = LinesOf(model);
        script.notified() = false;
        change.reset();
        operation.onDocument(document);
        operation.onModel(model, document);
        ExpectSameText(document, model);
        if (change)
            ExpectChangeCovers(*change, before, LinesOf(model));
    }
    return 0;
}
