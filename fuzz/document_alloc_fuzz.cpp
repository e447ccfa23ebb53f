// Edit scripts on the document where allocations fail on the fuzzer's command: an operation that fails must leave
// the document exactly as it was (text, line index, marks, known lexer states, undo state); one that succeeds must
// agree with the std::string model as in the plain document target.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "fuzz/document_script.h"
#include "tests/host_alloc/failing_allocator.h"

// The program's operator new is the one the allocation failure tests use.
#include "tests/host_alloc/failing_allocator.cpp"

namespace {

using namespace quillon::fuzz;
using quillon::testing::AllocationFailure;

struct Snapshot {
    std::vector<std::size_t> starts;
    std::vector<std::string> lines;
    std::vector<quillon::document::LineMarks> marks;
    std::vector<quillon::document::LexerState> knownLexerStates;
    LineBreak style = LineBreak::CrLf;
    bool canUndo = false;
    bool canRedo = false;
    bool modified = false;

    // Read without moving the document's gap, as a failure must not be hidden by the reading.
    static Snapshot Of(const Document& document) {
        Snapshot snapshot;
        for (std::size_t line = 0; line < document.LineCount(); ++line) {
            snapshot.starts.push_back(document.LineStart(line));
            snapshot.lines.push_back(document.Line(line));
            snapshot.marks.push_back(document.Marks(line));
        }
        for (std::size_t line = 0; line < document.LexerStatesValidBefore(); ++line)
            snapshot.knownLexerStates.push_back(document.LineLexerState(line));
        snapshot.style = document.LineBreakStyle();
        snapshot.canUndo = document.CanUndo();
        snapshot.canRedo = document.CanRedo();
        snapshot.modified = document.IsModified();
        return snapshot;
    }

    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    // Blocks of a few bytes: edits cross, split and merge them, and their reverts must still find room.
    Document document(16);
    DocumentModel model;
    Script script(input, model);
    document.SetChangeObserver([&script](const quillon::document::TextChange&) { script.notified() = true; });
    while (input.remaining_bytes() > 0) {
        const Operation operation = script.Next();
        // Mostly one of the first allocations, where a change is made of few.
        std::size_t failing = std::numeric_limits<std::size_t>::max();
        if (input.ConsumeBool())
            failing = input.ConsumeIntegralInRange<std::size_t>(0, input.ConsumeBool() ? 3 : 64);
        const Snapshot before = Snapshot::Of(document);
        script.notified() = false;
        bool failed = false;
        {
            AllocationFailure failure(failing);
            try {
                operation.onDocument(document);
            } catch (const std::bad_alloc&) {
                failed = true;
            }
        }
        if (failed) {
            FUZZ_CHECK(Snapshot::Of(document) == before);
            continue;
        }
        operation.onModel(model, document);
        ExpectSameText(document, model);
    }
    return 0;
}
