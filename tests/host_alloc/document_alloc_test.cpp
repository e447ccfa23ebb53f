/*
 * Makes memory run out at each allocation of an edit in turn, and checks that the document or text
 * buffer is then exactly what it was before. A case prepares a document, a State snapshot is
 * taken, and the operation is retried with the failure one allocation later until it gets through.
 * The snapshots and the set-up run while allocation works normally; the operation alone runs under
 * an AllocationFailure. The buffer tests use the same guard directly, the last of them to show
 * that reverting edits needs no new memory at all.
 */
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <vector>

#include "core/document/document.h"
#include "core/document/text_buffer.h"
#include "tests/host_alloc/failing_allocator.h"

namespace quillon::document {
namespace {

using testing::AllocationFailure;

// Everything a caller can observe of a document.
struct State {
    std::string bytes;
    std::vector<std::size_t> lineStarts;
    std::vector<std::string> lines;
    std::vector<LineMarks> marks;
    std::vector<LexerState> knownLexerStates;
    text::LineBreak style = text::LineBreak::CrLf;
    bool canUndo = false;
    bool canRedo = false;
    bool modified = false;

    // Copies everything out of the document, so that a snapshot stays as it was while later
    // attempts work on the same document.
    static State Of(Document& document) {
        State state;
        state.bytes = std::string(document.View());
        for (std::size_t line = 0; line < document.LineCount(); ++line) {
            state.lineStarts.push_back(document.LineStart(line));
            state.lines.push_back(document.Line(line));
            state.marks.push_back(document.Marks(line));
        }
        // Lexer states are read only below the limit the document reports as valid. The length of
        // the vector therefore records that limit too, and a failure that lowers it shows as a
        // difference.
        for (std::size_t line = 0; line < document.LexerStatesValidBefore(); ++line)
            state.knownLexerStates.push_back(document.LineLexerState(line));
        state.style = document.LineBreakStyle();
        state.canUndo = document.CanUndo();
        state.canRedo = document.CanRedo();
        state.modified = document.IsModified();
        return state;
    }
};

// Reports what differs, briefly: the texts are long.
bool ExpectSame(const State& actual, const State& expected, const std::string& label) {
    // The comparisons are made up front and reported one by one, so a broken document yields a
    // line for each field that differs and not just for the first.
    const struct {
        const char* name;
        bool same;
    } fields[] = {
        {"bytes", actual.bytes == expected.bytes},
        {"line starts", actual.lineStarts == expected.lineStarts},
        {"lines", actual.lines == expected.lines},
        {"marks", actual.marks == expected.marks},
        {"known lexer states", actual.knownLexerStates == expected.knownLexerStates},
        {"line break style", actual.style == expected.style},
        {"can undo", actual.canUndo == expected.canUndo},
        {"can redo", actual.canRedo == expected.canRedo},
        {"modified", actual.modified == expected.modified},
    };
    bool same = true;
    for (const auto& field : fields) {
        if (!field.same) {
            ADD_FAILURE() << label << ": " << field.name << " changed (" << actual.bytes.size() << " bytes in "
                          << actual.lines.size() << " lines, were " << expected.bytes.size() << " in "
                          << expected.lines.size() << ")";
            same = false;
        }
    }
    return same;
}

// `count` numbered lines joined by `lineBreak`, with no break after the last.
std::string NumberedLines(std::size_t count, const std::string& word, std::string_view lineBreak = "\r\n") {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        // The break goes before each line but the first: three lines of "rem" give "rem 0\r\nrem
        // 1\r\nrem 2".
        if (i > 0)
            text += lineBreak;
        text += word + " " + std::to_string(i);
    }
    return text;
}

// A loaded file with marks, known lexer states and an undo step, so that a failure that loses any of them shows.
void LoadMarkedFile(Document& document) {
    document.Load(NumberedLines(60, "echo ligne") + "\r\n");
    // Each marked line carries its own number as a tag besides the bookmark, so marks that slid to
    // another line differ from the snapshot even when their number is unchanged.
    for (std::size_t line = 0; line < document.LineCount(); line += 7)
        document.SetMarks(line, BookmarkMark(1) | (static_cast<LineMarks>(line) << kLineTagShift));
    // The states run 1, 2, 0, 1, 2, 0 along the lines, so a shift by one line shows as well.
    for (std::size_t line = 1; line < 40; ++line)
        document.SetLineLexerState(line, static_cast<LexerState>(line % 3));
    document.ReplaceText({2, 0}, {2, 4}, "rem", Selection::Caret({2, 0}));
    // Comes last, since the edits above would otherwise leave the document modified, and an
    // operation that set the flag before failing would go unnoticed.
    document.SetModified(false);
}

// One operation to be tried. `undoable` says whether a single Undo after its success must bring
// back the text that `setUp` left; it is false for loads, for undo and redo themselves, and for
// typing that joins an earlier step.
struct Case {
    const char* label;
    std::function<void(Document&)> setUp;
    std::function<void(Document&)> operation;
    bool undoable;
};

// Fails the operation at its first allocation, then its second, and so on until it succeeds; after every failure
// the document must be exactly as it was. Once it succeeds, undoing it must give the text back.
void ExpectStrongGuarantee(const Case& c) {
    Document document;
    c.setUp(document);
    const State before = State::Of(document);
    // The same document serves all the attempts. That works because a failed attempt must leave it
    // unchanged, so the next one starts from the same state.
    for (std::size_t failing = 0;; ++failing) {
        bool failed = false;
        {
            // The guard lives in a block of its own: the label and the snapshot below allocate, so
            // normal allocation has to be back before they are built.
            AllocationFailure failure(failing);
            try {
                c.operation(document);
            } catch (const std::bad_alloc&) {
                failed = true;
            }
        }
        if (!failed)
            break;
        const std::string label = std::string(c.label) + ", allocation " + std::to_string(failing) + " failed";
        if (!ExpectSame(State::Of(document), before, label))
            return;  // the document is broken: later attempts would only repeat the report
    }
    // Undo is checked on the bytes alone, marks and lexer states being left out of this
    // comparison.
    if (c.undoable) {
        ASSERT_TRUE(document.Undo().has_value()) << c.label;
        EXPECT_EQ(std::string(document.View()), before.bytes) << c.label << ", undone";
    }
}

// 300 lines make 7388 bytes, against 889 in the marked file, so putting them in makes the text
// several times larger. The string is built before any test runs, outside the reach of a failing
// allocation.
const std::string kManyLines = NumberedLines(300, "set variable_longue");

TEST(DocumentAllocationFailure, LeavesTheDocumentAsItWas) {
    // Some operations build their arguments as they run, such as the added "\n" or the vectors of
    // ranges. The first failures then strike before the document is reached, and the loop simply
    // goes on to the later allocations.
    const Case cases[] = {
        {"load a larger file", LoadMarkedFile, [](Document& d) { d.Load(kManyLines + "\n"); }, false},
        {"load into a new document", [](Document&) {}, [](Document& d) { d.Load(kManyLines); }, false},
        {"replace text by many lines", LoadMarkedFile,
         [](Document& d) {
             d.ReplaceText({5, 3}, {9, 2}, kManyLines, Selection::Caret({5, 3}));
         },
         true},
        {"paste over a selection", LoadMarkedFile,
         [](Document& d) {
             d.ReplaceSelection({{3, 2}, {12, 5}, false}, kManyLines);
         },
         true},
        {"paste in virtual space", LoadMarkedFile,
         [](Document& d) {
             d.ReplaceSelection(Selection::Caret({4, 80}), kManyLines);
         },
         true},
        {"type over a column selection", LoadMarkedFile,
         [](Document& d) {
             d.Type({{10, 2}, {30, 6}, true}, "x");
         },
         true},
        {"paste over a column selection", LoadMarkedFile,
         [](Document& d) {
             d.ReplaceSelection({{10, 2}, {30, 6}, true}, kManyLines);
         },
         true},
        {"typing extends the open step",
         [](Document& d) {
             LoadMarkedFile(d);
             // Sixteen characters from column 0 put the caret at column 16, exactly where the
             // operation goes on typing. Anywhere else it would not continue the same step.
             d.Type(Selection::Caret({1, 0}), "abcdefghijklmnop");
         },
         // Undoing would take the set-up's keystrokes too: they are one step.
         [](Document& d) {
             d.Type(Selection::Caret({1, 16}), "qrstuvwxyz");
         },
         false},
        {"replace all", LoadMarkedFile,
         [](Document& d) {
             // The offsets are collected before anything is replaced, so they refer to the text as
             // it stands, in ascending order.
             std::vector<RangeReplacement> ranges;
             for (std::size_t line = 0; line < d.LineCount(); line += 2)
                 ranges.push_back({d.LineStart(line), 4, "rem\r\nrem\r\nrem\r\nrem\r\nrem\r\nrem\r\nrem\r\n"});
             d.ReplaceRanges(ranges, Selection::Caret({0, 0}), Selection::Caret({0, 0}));
         },
         true},
        {"replace all joining marked lines", LoadMarkedFile,
         [](Document& d) {
             std::vector<RangeReplacement> ranges;
             for (std::size_t line = 1; line + 1 < d.LineCount(); line += 3)
                 ranges.push_back({d.LineStart(line) - 2, 6, " & rem\r\nrem\r\nrem\r\nrem\r\nrem\r\nrem\r\n"});
             d.ReplaceRanges(ranges, Selection::Caret({0, 0}), Selection::Caret({0, 0}));
         },
         true},
        {"paste a column block past the end", LoadMarkedFile,
         [](Document& d) {
             d.PasteColumnBlock({40, 3}, kManyLines, Selection::Caret({40, 3}));
         },
         true},
        {"insert lines", LoadMarkedFile,
         [](Document& d) { d.InsertLines(3, std::vector<std::string>(200, "echo insérée")); }, true},
        {"replace the whole text", LoadMarkedFile, [](Document& d) { d.ReplaceWholeText(kManyLines); }, true},
        {"undo a replace all",
         [](Document& d) {
             LoadMarkedFile(d);
             std::vector<RangeReplacement> ranges;
             for (std::size_t line = 0; line < d.LineCount(); line += 3)
                 ranges.push_back({d.LineStart(line), 10, "x\ny\nz\n"});
             d.ReplaceRanges(ranges, Selection::Caret({0, 0}), Selection::Caret({0, 0}));
         },
         [](Document& d) { d.Undo(); }, false},
        {"redo a paste",
         [](Document& d) {
             // The paste is done and undone here, so the operation starts with something to redo.
             // A failed redo must leave it available, which the "can redo" field checks.
             LoadMarkedFile(d);
             d.ReplaceSelection({{3, 2}, {12, 5}, false}, kManyLines);
             d.Undo();
         },
         [](Document& d) { d.Redo(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ExpectStrongGuarantee(c);
    }
}

// Loading reads the file straight into new memory: a failure, of the allocation or of the reading, keeps the text.
TEST(TextBufferAllocationFailure, LoadKeepsTheBufferAsItWas) {
    for (std::size_t failing = 0;; ++failing) {
        // A fresh buffer is made for each attempt, before the guard, so its own allocations are
        // not among those that fail.
        TextBuffer buffer;
        buffer.Replace(0, 0, NumberedLines(100, "rem"));
        buffer.SetMarks(50, kBreakpointMark);
        const std::string text(buffer.View());
        const std::size_t lineCount = buffer.LineCount();
        // The new text differs in the number of lines, the words and the line breaks, so a buffer
        // left partly loaded cannot pass for the old one.
        const std::string loaded = NumberedLines(500, "echo", "\n");
        bool failed = false;
        {
            AllocationFailure failure(failing);
            try {
                // Copying into the span allocates nothing, so the reading adds no failure of its
                // own.
                buffer.Load(loaded.size(), [&loaded](std::span<char> out) { loaded.copy(out.data(), out.size()); });
            } catch (const std::bad_alloc&) {
                failed = true;
            }
        }
        if (!failed) {
            EXPECT_EQ(buffer.LineCount(), 500u);
            break;
        }
        ASSERT_EQ(buffer.View(), text) << "allocation " << failing;
        ASSERT_EQ(buffer.LineCount(), lineCount) << "allocation " << failing;
        // The text has no final break, so its last line starts right after the last LF.
        ASSERT_EQ(buffer.LineStart(lineCount - 1), text.rfind('\n') + 1) << "allocation " << failing;
        ASSERT_EQ(buffer.Marks(50), kBreakpointMark) << "allocation " << failing;
    }
}

// Reverting edits restores texts the buffer held before, within the memory it holds: with blocks of a few bytes the
// edits cross, split and merge blocks, and every revert must still find its room without allocating.
TEST(TextBufferAllocationFailure, RevertsAcrossBlocksAllocateNothing) {
    // What it takes to revert one replacement: at `offset`, `inserted` gives way to `removed`,
    // then `backup` puts back the line data that Replace saved.
    struct Edit {
        std::size_t offset;
        std::string removed;
        std::string inserted;
        TextBuffer::LineDataBackup backup;
    };
    // With 4 bytes a block, even "echo 0\r\n", 8 bytes long, cannot fit in one block.
    for (const std::size_t blockBytes : {4u, 16u, 64u}) {
        TextBuffer buffer(blockBytes);
        const std::string text = NumberedLines(80, "echo", "\r\n");
        buffer.Replace(0, 0, text);
        for (std::size_t line = 0; line < buffer.LineCount(); line += 3)
            buffer.SetMarks(line, BookmarkMark(2));
        std::vector<LineMarks> marks;
        for (std::size_t line = 0; line < buffer.LineCount(); ++line)
            marks.push_back(buffer.Marks(line));
        std::vector<Edit> edits;
        // Seeding from the block size gives each size its own sequence, the same on every run, so
        // a failure can be repeated.
        unsigned seed = static_cast<unsigned>(blockBytes);
        // A linear congruential generator whose unsigned product simply wraps round. The low 8
        // bits, the least random ones, are dropped. `bound` must not be 0, which is why the calls
        // below add 1 to sizes that can be 0.
        const auto next = [&seed](std::size_t bound) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<std::size_t>(seed >> 8) % bound;
        };
        for (int round = 0; round < 60; ++round) {
            const std::size_t offset = next(buffer.Size() + 1);
            // The first remainder keeps the range inside the text; the second can only shorten it,
            // to at most 299 bytes every seventh round and 19 otherwise. An offset may fall
            // between a CR and its LF.
            const std::size_t removed = next(buffer.Size() - offset + 1) % (round % 7 == 0 ? 300 : 20);
            const std::string inserted =
                round % 5 == 0 ? NumberedLines(next(40) + 1, "rem") : std::string(next(4), 'x');
            // The removed bytes are copied before Replace discards them. The reference is used at
            // once, as the next emplace_back may move the elements.
            Edit& edit = edits.emplace_back(Edit{offset, buffer.Bytes(offset, removed), inserted, {}});
            buffer.Replace(offset, removed, inserted, &edit.backup);
        }
        {
            // With 0 the very next allocation fails, so the loop works from strings and backups
            // already held.
            AllocationFailure failure(0);
            // Last edit first: each offset is valid only in the text its own edit left. The line
            // data is restored after the text, once the lines it belongs to are back.
            for (auto edit = edits.rbegin(); edit != edits.rend(); ++edit) {
                buffer.Replace(edit->offset, edit->inserted.size(), edit->removed);
                buffer.RestoreLineData(edit->backup);
            }
            // An allocation that threw would already have ended the test; this catches one whose
            // failure was swallowed inside the buffer.
            EXPECT_FALSE(failure.Failed()) << "blocks of " << blockBytes;
        }
        EXPECT_EQ(buffer.View(), text) << "blocks of " << blockBytes;
        for (std::size_t line = 0; line < buffer.LineCount(); ++line)
            ASSERT_EQ(buffer.Marks(line), marks[line]) << "blocks of " << blockBytes << ", line " << line;
    }
}

}  // namespace
}  // namespace quillon::document
