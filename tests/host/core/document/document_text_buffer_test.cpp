/*
 * Checks TextBuffer, which keeps text as bytes together with its line starts, the marks of its
 * lines and the lexer states at their starts. Buffers are filled either by Replace, which stores
 * every byte, or by Load, which drops one final break and reports the break style. Edits then go
 * through Replace, and the line index must match one built afresh by walking the resulting text.
 * Literal tables cover the delicate places, above all CR and LF meeting or parting, while seeded
 * random edits cover combinations of them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "core/document/text_buffer.h"
#include "core/text/lines.h"

namespace quillon::document {
namespace {

using ::testing::ElementsAreArray;

// A buffer holding exactly `raw` (no final break dropped, unlike loading a file).
TextBuffer FromRaw(std::string_view raw) {
    TextBuffer buffer;
    buffer.Replace(0, 0, raw);
    return buffer;
}

void LoadBytes(TextBuffer& buffer, std::string_view bytes) {
    buffer.Load(bytes.size(), [bytes](std::span<char> out) {
        // An empty view may hold a null pointer, which memcpy must not be given even for a length
        // of 0.
        if (!bytes.empty())
            std::memcpy(out.data(), bytes.data(), bytes.size());
    });
}

std::vector<std::size_t> Starts(const TextBuffer& buffer) {
    std::vector<std::size_t> starts;
    for (std::size_t line = 0; line < buffer.LineCount(); ++line)
        starts.push_back(buffer.LineStart(line));
    return starts;
}

std::vector<std::string> Lines(const TextBuffer& buffer) {
    std::vector<std::string> lines;
    for (std::size_t line = 0; line < buffer.LineCount(); ++line)
        lines.push_back(buffer.LineText(line));
    return lines;
}

// Every CR, LF or CR LF ends a line; a trailing boundary is followed by an empty line.
std::vector<std::size_t> ReferenceStarts(const std::string& text) {
    std::vector<std::size_t> starts{0};
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool lf = text[i] == '\n';
        // A CR followed by an LF is passed over because the LF ends the line for both. In "a\r\nb"
        // the CR at 1 adds nothing and the LF at 2 gives the start 3.
        const bool loneCr = text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n');
        if (lf || loneCr)
            starts.push_back(i + 1);
    }
    return starts;
}

// Where each line starts when every break counts two bytes, walking the text.
std::vector<std::size_t> ReferenceCrLfStarts(const std::string& text) {
    std::vector<std::size_t> starts{0};
    std::size_t offset = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || text[i] == '\r') {
            // Skipping the LF makes the pair count as one break. Every break then adds 2: in
            // "a\nb" the second line starts at 3 here, though its byte offset is 2.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            offset += 2;
            starts.push_back(offset);
        } else {
            ++offset;
        }
    }
    return starts;
}

// Both ways between lines and offsets counted with CR LF breaks, every offset of every line and its break.
void ExpectCrLfOffsets(const TextBuffer& buffer, const std::string& text, const std::string& context) {
    const std::vector<std::size_t> starts = ReferenceCrLfStarts(text);
    ASSERT_EQ(buffer.LineCount(), starts.size()) << context;
    for (std::size_t line = 0; line < starts.size(); ++line) {
        ASSERT_EQ(buffer.CrLfLineStart(line), starts[line]) << context << " line " << line;
        // A line's range runs up to the next start and so includes the two bytes of its break. The
        // last line has no next start; three offsets from its own are tried instead, which may lie
        // past the end of the text and must still give the last line.
        const std::size_t end = line + 1 < starts.size() ? starts[line + 1] : starts[line] + 3;
        for (std::size_t offset = starts[line]; offset < end; ++offset)
            ASSERT_EQ(buffer.LineOfCrLfOffset(offset), line) << context << " offset " << offset;
    }
}

TEST(TextBufferLoad, GivesTheLinesAndStyleOfSplitLines) {
    const std::string samples[] = {
        "",
        "\r\n",
        "echo\r\n",
        "a\r\nb",
        "a\nb\n",
        "a\rb\r",
        "a\r\n\r\n\r\nb\r\n",
        "a\n\rb",
        "a\rb\r\nc\nd",
        "set x=a \r\nset y=b\t\r\n",
        "x\r\r\n",
        "\n\n",
        std::string("a\0b\r\n", 5),
        "\xE9t\xE9\r\n\xE0 bient\xF4t",
    };
    for (const std::string& bytes : samples) {
        TextBuffer buffer;
        LoadBytes(buffer, bytes);
        // SplitLines works on the same bytes independently of the buffer and serves as the
        // reference for the lines.
        const text::SplitText expected = text::SplitLines(bytes);
        EXPECT_EQ(Lines(buffer), expected.lines) << "bytes: " << ::testing::PrintToString(bytes);
    }
}

TEST(TextBufferLoad, DropsOnlyTheFinalBreakFromTheStoredText) {
    // Just one break goes: "a\nb\n\n" is stored as "a\nb\n" and keeps its empty last line. The
    // style is judged with the dropped break included, so "a\nb\r\n" counts as mixed and gives CR
    // LF although only an LF is stored.
    const struct {
        const char* bytes;
        const char* stored;
        text::LineBreak style;
    } cases[] = {
        {"", "", text::LineBreak::CrLf},
        {"a\r\nb\r\n", "a\r\nb", text::LineBreak::CrLf},
        {"a\nb\n\n", "a\nb\n", text::LineBreak::Lf},
        {"a\rb", "a\rb", text::LineBreak::Cr},
        {"set x=a \r\n", "set x=a ", text::LineBreak::CrLf},
        {"a\rb\r\nc\n", "a\rb\r\nc", text::LineBreak::CrLf},
        {"a\rb\r\r", "a\rb\r", text::LineBreak::Cr},
        {"a\nb\r\n", "a\nb", text::LineBreak::CrLf},
    };
    for (const auto& c : cases) {
        TextBuffer buffer;
        const text::LineBreak style = [&] {
            const std::string_view bytes = c.bytes;
            return buffer.Load(bytes.size(), [bytes](std::span<char> out) {
                if (!bytes.empty())
                    std::memcpy(out.data(), bytes.data(), bytes.size());
            });
        }();
        EXPECT_EQ(buffer.View(), c.stored) << "bytes: " << ::testing::PrintToString(std::string(c.bytes));
        EXPECT_EQ(style, c.style) << "bytes: " << ::testing::PrintToString(std::string(c.bytes));
    }
}

TEST(TextBufferLoad, FailedFillLeavesTheTextAsItWas) {
    TextBuffer buffer = FromRaw("keep\r\nme");
    // The exception must pass through Load to the caller, and the old text and its index must both
    // survive: "me" still starts at 6, after four letters and a CR LF.
    EXPECT_THROW(buffer.Load(10, [](std::span<char>) { throw std::runtime_error("read failed"); }), std::runtime_error);
    EXPECT_EQ(buffer.View(), "keep\r\nme");
    EXPECT_THAT(Starts(buffer), ElementsAreArray({0u, 6u}));
}

TEST(TextBufferLineIndex, BreaksSplitAndJoinAtTheirBytes) {
    struct Case {
        const char* label;
        const char* text;
        std::size_t offset;
        std::size_t removed;
        const char* inserted;
        const char* expectedText;
        std::vector<std::size_t> expectedStarts;
    };
    // An edit can change a break that it does not touch. Putting "x" at offset 2 of "a\r\nb" parts
    // the pair into two breaks, so the starts go from {0, 3} to {0, 2, 4}; deleting that "x" joins
    // them again. The bytes on both sides of an edit therefore have to be looked at, not just
    // those inserted or removed.
    const Case cases[] = {
        {"insert between CR and its LF", "a\r\nb", 2, 0, "x", "a\rx\nb", {0, 2, 4}},
        {"insert a CR just before an LF", "a\nb", 1, 0, "\r", "a\r\nb", {0, 3}},
        {"insert an LF just after a CR", "a\rb", 2, 0, "\n", "a\r\nb", {0, 3}},
        {"insert a CR between CR and LF", "a\r\nb", 2, 0, "\r", "a\r\r\nb", {0, 2, 4}},
        {"insert an LF between CR and LF", "a\r\nb", 2, 0, "\n", "a\r\n\nb", {0, 3, 4}},
        {"delete the CR of a pair", "a\r\nb", 1, 1, "", "a\nb", {0, 2}},
        {"delete the LF of a pair", "a\r\nb", 2, 1, "", "a\rb", {0, 2}},
        {"delete between CR and LF joins them", "a\rx\nb", 2, 1, "", "a\r\nb", {0, 3}},
        {"append an LF to a final CR", "a\r", 2, 0, "\n", "a\r\n", {0, 3}},
        {"insert before a CR LF pair", "a\r\nb", 1, 0, "\n", "a\n\r\nb", {0, 2, 4}},
        {"replace a pair by a lone LF", "a\r\nb\r\nc", 1, 2, "\n", "a\nb\r\nc", {0, 2, 5}},
        {"delete a whole line", "a\r\nb\r\nc", 3, 3, "", "a\r\nc", {0, 3}},
        {"paste mixed breaks", "ab", 1, 0, "1\r2\n3\r\n4", "a1\r2\n3\r\n4b", {0, 3, 5, 8}},
        {"typing in a line moves later lines", "a\r\nb\r\nc", 4, 0, "xyz", "a\r\nbxyz\r\nc", {0, 3, 9}},
        {"break at the very start", "a", 0, 0, "\r\n", "\r\na", {0, 2}},
    };
    for (const Case& c : cases) {
        TextBuffer buffer = FromRaw(c.text);
        buffer.Replace(c.offset, c.removed, c.inserted);
        EXPECT_EQ(buffer.View(), c.expectedText) << c.label;
        EXPECT_EQ(Starts(buffer), c.expectedStarts) << c.label;
    }
}

TEST(TextBufferLineIndex, LineEndsBeforeEachKindOfBreak) {
    TextBuffer buffer = FromRaw("ab\r\ncd\ne\r\rf");
    EXPECT_THAT(Lines(buffer), ElementsAreArray({"ab", "cd", "e", "", "f"}));
    EXPECT_EQ(buffer.LineOf(3), 0u) << "offset between CR and LF belongs to the line they end";
    EXPECT_EQ(buffer.LineOf(4), 1u);
}

TEST(TextBufferLineIndex, RandomEditsMatchAFreshIndex) {
    std::mt19937 random(20240611);
    // Four of the seven entries are CR or LF, so breaks often meet, join and part.
    const char alphabet[] = {'a', 'b', ' ', '\r', '\n', '\r', '\n'};
    std::string reference;
    TextBuffer buffer;
    for (int round = 0; round < 2000; ++round) {
        const std::size_t offset = random() % (reference.size() + 1);
        // The first remainder keeps the removal within the text after the offset, the second
        // limits it to 11 bytes. About two rounds in three remove nothing.
        const std::size_t removed = random() % 3 == 0 ? random() % (reference.size() - offset + 1) % 12 : 0;
        std::string inserted(random() % 6, ' ');
        for (char& c : inserted)
            c = alphabet[random() % sizeof alphabet];
        // Edits far apart move the pending shift of the line index both ways.
        buffer.Replace(offset, removed, inserted);
        reference.replace(offset, removed, inserted);
        ASSERT_EQ(Starts(buffer), ReferenceStarts(reference))
            << "round " << round << " text " << ::testing::PrintToString(reference);
        ExpectCrLfOffsets(buffer, reference, "round " + std::to_string(round));
        // The whole text is viewed on rounds 0, 97, 194 and so on, which leaves long runs of edits
        // between two views.
        if (round % 97 == 0) {
            ASSERT_EQ(buffer.View(), reference) << "round " << round;
        }
    }
    for (std::size_t line = 0; line < buffer.LineCount(); ++line) {
        ASSERT_EQ(buffer.LineView(line), buffer.LineText(line)) << "line " << line;
    }
}

TEST(TextBufferLineIndex, CrLfOffsetsOfALoadedTextCountEveryBreakAsTwoBytes) {
    // The text has no final break, so Load stores it unchanged and it can serve as the reference.
    // The line "e" starts at byte 7 but at 8 when counted with CR LF breaks, because the lone LF
    // before it counts as two.
    const std::string mixed = "ab\r\ncd\ne\r\rf\n\r\ng";
    TextBuffer buffer;
    LoadBytes(buffer, mixed);
    ExpectCrLfOffsets(buffer, mixed, "loaded");
    // Breaks that change kind at the edges of an edit: an LF joins the CR before it, a removed CR leaves its LF.
    std::string text = mixed;
    // The edits build on one another, so each offset refers to the text left by the edit before
    // it. The first puts an LF at 9, right after the CR at 8; the second removes the CR at 2 and
    // leaves its LF at that place.
    const struct {
        std::size_t offset;
        std::size_t removed;
        const char* inserted;
    } edits[] = {{9, 0, "\n"}, {2, 1, ""}, {0, 0, "\r"}, {1, 0, "x\r"}, {4, 2, "\n\r"}};
    for (const auto& edit : edits) {
        buffer.Replace(edit.offset, edit.removed, edit.inserted);
        text.replace(edit.offset, edit.removed, edit.inserted);
        ExpectCrLfOffsets(buffer, text, ::testing::PrintToString(text));
    }
}

TEST(TextBufferLineData, MarksFollowTheirLine) {
    struct Case {
        const char* label;
        std::size_t offset;
        std::size_t removed;
        const char* inserted;
        std::vector<LineMarks> expected;  // marks of every line after the edit; the lines start as 1, 2, 4, 8
    };
    // The text is ten bytes long and its lines start at 0, 3, 6 and 9. When lines are joined, the
    // upper one keeps its mark and the other's is lost, so removing the break at 1 gives {1, 4,
    // 8}. Enter at the start of a line pushes its mark down with the text, while Enter after the
    // text leaves the mark where it is. With as many lines after the edit as before, marks stay in
    // place even if all the text is replaced.
    const Case cases[] = {
        {"typing in a line", 4, 0, "xx", {1, 2, 4, 8}},
        {"lines inserted above a line", 3, 0, "new\r\nnew\r\n", {1, 0, 0, 2, 4, 8}},
        {"enter at the start of a line", 3, 0, "\r\n", {1, 0, 2, 4, 8}},
        {"enter in the middle of a line", 4, 0, "\r\n", {1, 2, 0, 4, 8}},
        {"whole lines deleted", 3, 6, "", {1, 8}},
        {"lines joined", 1, 2, "", {1, 4, 8}},
        {"line replaced in place", 3, 1, "replaced", {1, 2, 4, 8}},
        {"same number of lines replaced", 0, 10, "w\r\nx\r\ny\r\nz", {1, 2, 4, 8}},
    };
    for (const Case& c : cases) {
        TextBuffer buffer = FromRaw("a\r\nb\r\nc\r\nd");
        // Each line gets a bit of its own, so the result shows which line a mark came from.
        for (std::size_t line = 0; line < 4; ++line)
            buffer.SetMarks(line, static_cast<LineMarks>(1u << line));
        buffer.Replace(c.offset, c.removed, c.inserted);
        std::vector<LineMarks> marks;
        for (std::size_t line = 0; line < buffer.LineCount(); ++line)
            marks.push_back(buffer.Marks(line));
        EXPECT_EQ(marks, c.expected) << c.label;
    }
}

TEST(TextBufferLineData, MarksFollowTheTextInCrOnlyText) {
    TextBuffer buffer = FromRaw("a\rb\rc");
    buffer.SetMarks(1, kBreakpointMark);
    buffer.Replace(2, 0, "\r");  // enter at the start of "b"
    EXPECT_THAT(Lines(buffer), ElementsAreArray({"a", "", "b", "c"}));
    EXPECT_EQ(buffer.Marks(2), kBreakpointMark);
    EXPECT_EQ(buffer.Marks(1), 0);
}

TEST(TextBufferLineData, AnEditForgetsTheLexerStatesOfLaterLines) {
    TextBuffer buffer = FromRaw("a\r\nb\r\nc\r\nd");
    for (std::size_t line = 1; line < 4; ++line)
        buffer.SetLineLexerState(line, 7);
    EXPECT_EQ(buffer.LexerStatesValidBefore(), 4u);

    buffer.Replace(4, 0, "x");  // on line 1
    EXPECT_EQ(buffer.LexerStatesValidBefore(), 2u);
    EXPECT_EQ(buffer.LineLexerState(1), 7) << "the state at a line's start does not depend on the line itself";

    buffer.SetLineLexerState(3, 5);  // not the first unknown line: stays unknown
    EXPECT_EQ(buffer.LexerStatesValidBefore(), 2u);

    buffer.SetLineLexerState(2, 7);
    buffer.SetLineLexerState(3, 7);
    buffer.Replace(3, 0, "new\r\n");  // a line inserted above line 1
    EXPECT_EQ(buffer.LexerStatesValidBefore(), 1u);
}

TEST(TextBufferLineData, LoadAndClearRemoveMarks) {
    TextBuffer buffer = FromRaw("a\r\nb");
    buffer.SetMarks(1, BookmarkMark(3));
    LoadBytes(buffer, "x\r\ny\r\n");
    EXPECT_EQ(buffer.Marks(1), 0);
    buffer.SetMarks(0, BookmarkMark(1));
    buffer.Clear();
    EXPECT_EQ(buffer.LineCount(), 1u);
    EXPECT_EQ(buffer.Marks(0), 0);
}

}  // namespace
}  // namespace quillon::document
