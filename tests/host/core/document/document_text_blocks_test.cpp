// The text buffer cut into tiny blocks, so that block boundaries fall everywhere: it must behave exactly as one
// whose text fits in a single block.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/document/document.h"
#include "core/document/text_buffer.h"

namespace quillon::document {
namespace {

// Everything a caller can observe of a buffer, read line by line.
struct Observed {
    std::string bytes;
    std::vector<std::size_t> starts;
    std::vector<std::size_t> crLfStarts;
    std::vector<std::string> lines;
    std::vector<LineMarks> marks;
    std::vector<LexerState> knownLexerStates;
    friend bool operator==(const Observed&, const Observed&) = default;
};

Observed Observe(const TextBuffer& buffer) {
    Observed observed;
    observed.bytes = buffer.Bytes(0, buffer.Size());
    for (std::size_t line = 0; line < buffer.LineCount(); ++line) {
        observed.starts.push_back(buffer.LineStart(line));
        observed.crLfStarts.push_back(buffer.CrLfLineStart(line));
        observed.lines.push_back(buffer.LineText(line));
        observed.marks.push_back(buffer.Marks(line));
    }
    for (std::size_t line = 0; line < buffer.LexerStatesValidBefore(); ++line)
        observed.knownLexerStates.push_back(buffer.LineLexerState(line));
    return observed;
}

// Where the lines start, walking the text.
std::vector<std::size_t> ReferenceStarts(const std::string& text) {
    std::vector<std::size_t> starts{0};
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
            starts.push_back(i + 1);
    }
    return starts;
}

std::string RandomText(std::mt19937& random, std::size_t length) {
    static const char alphabet[] = {'a', 'b', 'c', ' ', '\r', '\n', '\r', '\n', 'x', 'y'};
    std::string text(length, ' ');
    for (char& c : text)
        c = alphabet[random() % sizeof alphabet];
    return text;
}

// Random edits, small and large (a large one crosses many blocks and makes the edited block split or merge), on
// buffers with blocks of a few bytes and on one whose text stays in one block; marks and lexer states set on the
// way must follow the same lines in both.
TEST(TextBufferBlocks, TinyBlocksBehaveAsOneBlock) {
    for (const std::size_t blockBytes : {4u, 9u, 32u}) {
        SCOPED_TRACE("blocks of " + std::to_string(blockBytes) + " bytes");
        std::mt19937 random(static_cast<unsigned>(blockBytes) * 7919u);
        TextBuffer blocks(blockBytes);
        TextBuffer single;
        const std::string loaded = RandomText(random, 300);
        const auto fill = [&loaded](std::span<char> out) { loaded.copy(out.data(), out.size()); };
        EXPECT_EQ(blocks.Load(loaded.size(), fill), single.Load(loaded.size(), fill));
        std::string reference(single.View());
        for (int round = 0; round < 400; ++round) {
            const std::size_t offset = random() % (reference.size() + 1);
            const bool large = random() % 10 == 0;
            const std::size_t room = reference.size() - offset;
            const std::size_t removed = random() % 3 == 0 ? random() % (room + 1) % (large ? 400 : 12) : 0;
            const std::string inserted = RandomText(random, random() % (large ? 150 : 6));
            const TextChange change = blocks.Replace(offset, removed, inserted);
            ASSERT_EQ(change, single.Replace(offset, removed, inserted)) << "round " << round;
            reference.replace(offset, removed, inserted);

            const std::size_t line = random() % single.LineCount();
            const auto marks = static_cast<LineMarks>(random());
            blocks.SetMarks(line, marks);
            single.SetMarks(line, marks);
            const std::size_t known = single.LexerStatesValidBefore();
            if (known < single.LineCount()) {
                blocks.SetLineLexerState(known, static_cast<LexerState>(round));
                single.SetLineLexerState(known, static_cast<LexerState>(round));
            }

            const Observed observed = Observe(blocks);
            ASSERT_EQ(observed.bytes, reference) << "round " << round;
            ASSERT_EQ(observed.starts, ReferenceStarts(reference)) << "round " << round;
            ASSERT_TRUE(observed == Observe(single)) << "round " << round;
            for (std::size_t at = 0; at <= reference.size(); at += 1 + random() % 7) {
                ASSERT_EQ(blocks.LineOf(at), single.LineOf(at)) << "round " << round << " offset " << at;
                ASSERT_EQ(blocks.LineOfCrLfOffset(at), single.LineOfCrLfOffset(at)) << "round " << round;
            }
            if (round % 5 == 0) {
                for (std::size_t i = 0; i < blocks.LineCount(); ++i)
                    ASSERT_EQ(blocks.LineView(i), observed.lines[i]) << "round " << round << " line " << i;
            }
            if (round % 13 == 0) {
                ASSERT_EQ(blocks.View(), reference) << "round " << round;
            }
        }
        std::string saved;
        blocks.AppendLines("\r\n", saved);
        std::string expected;
        single.AppendLines("\r\n", expected);
        EXPECT_EQ(saved, expected);
    }
}

// Edits at the edges of blocks of whole lines, each on a fresh buffer with blocks of 8 bytes.
TEST(TextBufferBlocks, EditsAtBlockEdges) {
    struct Case {
        const char* label;
        const char* text;
        std::size_t offset;
        std::size_t removed;
        const char* inserted;
    };
    const Case cases[] = {
        // "abcdefgh\r" ends the first block with a lone CR: the LF typed after it joins it into one break.
        {"an LF joins the CR that ends a block", "abcdefgh\rijklmnop\rqr", 9, 0, "\n"},
        {"a CR LF split at a block's end", "abcdefgh\r\nijklmnopq\r\nrs", 9, 0, "x"},
        {"the LF after a block's final CR removed", "abcdefg\r\nijklmnop\r\nqr", 8, 1, ""},
        {"a deletion across three blocks", "aaaaaaaa\nbbbbbbbb\ncccccccc\ndddddddd", 4, 24, "-"},
        {"everything deleted", "aaaaaaaa\nbbbbbbbb\ncccccccc", 0, 26, ""},
        {"a break typed into a line longer than a block", "0123456789abcdefghij\nk", 10, 0, "\r\n"},
        {"lines pasted into the last, empty line", "aaaaaaaa\nbbbbbbbb\n", 18, 0, "1\n22\n333\n4444\n55555\n"},
    };
    for (const Case& c : cases) {
        TextBuffer buffer(8);
        const std::string_view text = c.text;
        buffer.Replace(0, 0, text);
        for (std::size_t line = 0; line < buffer.LineCount(); ++line)
            buffer.SetMarks(line, static_cast<LineMarks>(line + 1));
        TextBuffer single;
        single.Replace(0, 0, text);
        for (std::size_t line = 0; line < single.LineCount(); ++line)
            single.SetMarks(line, static_cast<LineMarks>(line + 1));
        std::string reference(text);
        reference.replace(c.offset, c.removed, c.inserted);
        EXPECT_EQ(buffer.Replace(c.offset, c.removed, c.inserted), single.Replace(c.offset, c.removed, c.inserted))
            << c.label;
        const Observed observed = Observe(buffer);
        EXPECT_EQ(observed.bytes, reference) << c.label;
        EXPECT_EQ(observed.starts, ReferenceStarts(reference)) << c.label;
        EXPECT_TRUE(observed == Observe(single)) << c.label;
        for (std::size_t line = 0; line < buffer.LineCount(); ++line)
            EXPECT_EQ(buffer.LineView(line), observed.lines[line]) << c.label << ", line " << line;
        EXPECT_EQ(buffer.View(), reference) << c.label;
    }
}

// After a view has gathered the text in one piece, edits anywhere take room again, and the next view sees them.
TEST(TextBufferBlocks, EditsAfterAViewAndViewsAfterEdits) {
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "ligne " + std::to_string(i) + "\r\n";
    TextBuffer buffer(64);
    buffer.Load(text.size(), [&text](std::span<char> out) { text.copy(out.data(), out.size()); });
    text.resize(text.size() - 2);
    EXPECT_EQ(buffer.View(), text);
    const std::size_t offsets[] = {0, text.size() / 2, text.size(), 7, text.size() - 3};
    for (const std::size_t offset : offsets) {
        buffer.Replace(offset, 0, "[insertion]\r\n");
        text.insert(offset, "[insertion]\r\n");
        EXPECT_EQ(buffer.View(), text) << "after inserting at " << offset;
        EXPECT_EQ(buffer.LineCount(), ReferenceStarts(text).size());
    }
    const std::size_t middle = buffer.LineCount() / 2;
    EXPECT_EQ(buffer.LineView(middle), buffer.LineText(middle));
}

// Undo and redo replay edits that crossed, split and merged blocks: each step must give back the text and marks
// that a document without block boundaries shows.
TEST(DocumentBlocks, UndoAndRedoAcrossTinyBlocks) {
    std::mt19937 random(11);
    Document blocks(8);
    Document single;
    std::string loaded;
    for (int i = 0; i < 30; ++i)
        loaded += "echo ligne " + std::to_string(i) + "\r\n";
    blocks.Load(loaded);
    single.Load(loaded);
    for (std::size_t line = 0; line < single.LineCount(); line += 4) {
        blocks.SetMarks(line, kBreakpointMark);
        single.SetMarks(line, kBreakpointMark);
    }
    const auto same = [&](const std::string& label) {
        ASSERT_EQ(blocks.WholeText(), single.WholeText()) << label;
        ASSERT_EQ(blocks.View(), single.View()) << label;
        for (std::size_t line = 0; line < single.LineCount(); ++line)
            ASSERT_EQ(blocks.Marks(line), single.Marks(line)) << label << ", line " << line;
    };
    int steps = 0;
    for (int i = 0; i < 150; ++i) {
        const std::size_t line = random() % single.LineCount();
        const TextPosition from{line, random() % 8};
        const TextPosition to{std::min(line + random() % 6, single.LineCount()), random() % 8};
        const std::string text = RandomText(random, random() % (i % 10 == 0 ? 120 : 5));
        blocks.ReplaceText(from, to, text, Selection::Caret(from));
        single.ReplaceText(from, to, text, Selection::Caret(from));
        ++steps;
        same("edit " + std::to_string(i));
    }
    for (int i = 0; i < steps; ++i) {
        ASSERT_EQ(blocks.Undo().has_value(), single.Undo().has_value());
        same("undo " + std::to_string(i));
    }
    EXPECT_EQ(blocks.WholeText(), loaded);
    for (int i = 0; i < steps; ++i) {
        ASSERT_EQ(blocks.Redo().has_value(), single.Redo().has_value());
        same("redo " + std::to_string(i));
    }
}

}  // namespace
}  // namespace quillon::document
