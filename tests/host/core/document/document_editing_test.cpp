/*
 * Checks how a Document is edited, undone, redone and observed, through its public calls alone.
 * Typically a test loads or types a small text, makes a change and compares the lines with literal
 * ones; Undo must then bring back the earlier text, and a false CanUndo after it proves that the
 * change was a single step. Positions are pairs of line and column, both counted from 0, and a
 * column may lie past the line's end. Where a table lists changes, every case gets a fresh
 * Document, so no undo history, modified flag or observer carries over.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/document/document.h"
#include "tests/host/core/document/document_test_support.h"

namespace quillon::document {
namespace {

using ::testing::ElementsAre;

// Types `text` one keystroke at a time, as the editor control does, and returns the caret after it.
Selection TypeKeys(Document& document, Selection caret, std::string_view text) {
    // Each key goes in at the selection the previous Type returned, because a key typed anywhere
    // else would begin a new undo step. The view needs its explicit length of 1, since a single
    // char has no terminator.
    for (const char c : text)
        caret = document.Type(caret, std::string_view(&c, 1));
    return caret;
}

TEST(DocumentTyping, InVirtualSpacePadsAndOneUndoRemovesPaddingAndCharacter) {
    Document document;
    document.Load("set x=a\r\nnext");
    // "set x=a" ends at column 7, so a caret at column 10 makes Type add three blanks before the
    // "b", which lands in column 10 and leaves the caret at 11.
    const Selection before = Selection::Caret({0, 10});
    const Selection after = document.Type(before, "b");
    EXPECT_THAT(Lines(document), ElementsAre("set x=a   b", "next"));
    EXPECT_EQ(after.caret, (TextPosition{0, 11}));

    EXPECT_EQ(document.Undo(), before) << "the caret goes back into virtual space";
    EXPECT_THAT(Lines(document), ElementsAre("set x=a", "next"));
    // Nothing is left to undo, so the padding was not recorded as a step of its own.
    EXPECT_FALSE(document.CanUndo());

    EXPECT_EQ(document.Redo(), after);
    EXPECT_THAT(Lines(document), ElementsAre("set x=a   b", "next"));
}

TEST(DocumentTyping, OneUndoStepPerWord) {
    Document document;
    TypeKeys(document, Selection::Caret({0, 0}), "echo hello, world");
    // A new step begins with the first letter after a blank. The blank belongs to the word before
    // it and the comma stays with "hello", so 17 keystrokes make three steps: "echo ", "hello, "
    // and "world".
    const std::vector<std::string> afterEachUndo = {"echo hello, ", "echo ", ""};
    for (const std::string& expected : afterEachUndo) {
        ASSERT_TRUE(document.CanUndo());
        document.Undo();
        EXPECT_EQ(document.Line(0), expected);
    }
    EXPECT_FALSE(document.CanUndo());
}

TEST(DocumentTyping, AMovedCaretStartsANewStep) {
    Document document;
    Selection caret = TypeKeys(document, Selection::Caret({0, 0}), "ab");
    // Without this call the "c" would continue the word at the very place where "b" left the
    // caret, and one Undo would take away all of "abc".
    document.CloseTypingGroup();
    TypeKeys(document, caret, "c");
    document.Undo();
    EXPECT_EQ(document.Line(0), "ab") << "closing the group keeps the next keystroke apart";

    // Typing somewhere else than where the previous keystroke left the caret is a new step too.
    caret = TypeKeys(document, Selection::Caret({0, 2}), "x");
    // The text is now "yabx". Undo removes the "y" alone, which shows that it did not join the
    // step of the "x" typed just before it.
    TypeKeys(document, Selection::Caret({0, 0}), "y");
    document.Undo();
    EXPECT_EQ(document.Line(0), "abx");
}

TEST(DocumentTyping, OverASelectionUndoesInOneStep) {
    Document document;
    document.Load("echo hello world");
    // The selection covers columns 11 to 16, the word "world". The "t" replaces it and the four
    // keys after it join the same step, so a single Undo has to remove "there" and restore "world"
    // together.
    TypeKeys(document, {{0, 11}, {0, 16}, false}, "there");
    EXPECT_EQ(document.Line(0), "echo hello there");
    document.Undo();
    EXPECT_EQ(document.Line(0), "echo hello world");
    EXPECT_FALSE(document.CanUndo());
}

TEST(DocumentTyping, EnterSplitsTheLineAndTrailingBlanksStay) {
    Document document;
    Selection caret = TypeKeys(document, Selection::Caret({0, 0}), "set x=a ");
    // Enter is typed as a CR LF pair in one call. The blank before it must survive, since in a
    // batch file it is part of the value being set.
    caret = document.Type(caret, "\r\n");
    EXPECT_EQ(caret.caret, (TextPosition{1, 0}));
    TypeKeys(document, caret, "echo %x%");
    EXPECT_THAT(Lines(document), ElementsAre("set x=a ", "echo %x%"));
    EXPECT_EQ(document.SaveBytes(), "set x=a \r\necho %x%\r\n");
}

TEST(DocumentUndo, ANewChangeClearsRedo) {
    Document document;
    TypeKeys(document, Selection::Caret({0, 0}), "abc");
    document.Undo();
    EXPECT_TRUE(document.CanRedo());
    // The undone "abc" waits in the redo history. It was recorded against a text that this
    // insertion changes, so it has to be dropped; Redo then returns nullopt and changes nothing.
    document.InsertLines(0, {"rem"});
    EXPECT_FALSE(document.CanRedo());
    EXPECT_EQ(document.Redo(), std::nullopt);
}

TEST(DocumentUndo, UndoAndRedoWithoutALimit) {
    Document document;
    Selection caret = Selection::Caret({0, 0});
    for (int i = 0; i < 500; ++i) {
        // Two characters go in with each call, so 500 calls give 500 steps and a line of 1000
        // characters once everything is redone.
        caret = document.Type(caret, "x ");  // every "x" starts a word
    }
    int undone = 0;
    while (document.Undo())
        ++undone;
    EXPECT_EQ(undone, 500);
    EXPECT_EQ(document.Line(0), "");
    while (document.Redo()) {
    }
    EXPECT_EQ(document.LineLength(0), 1000u);
}

TEST(DocumentUndo, RandomEditsUndoToTheStartAndRedoToTheEnd) {
    // The fixed seed repeats the same edits on every run, so a failure can be reproduced.
    std::mt19937 random(7);
    const char alphabet[] = {'a', ' ', '\r', '\n'};
    Document document;
    document.Load("@echo off\r\nset a=1\r\n");
    const std::string original = document.WholeText();
    for (int i = 0; i < 300; ++i) {
        const auto position = [&] {
            // The line may equal LineCount, one past the last, and the column runs up to 11, often
            // beyond the line's end. Edits outside the text are thus part of the mix.
            const std::size_t line = random() % (document.LineCount() + 1);
            return TextPosition{line, random() % 12};
        };
        std::string text(random() % 4, ' ');
        for (char& c : text)
            c = alphabet[random() % sizeof alphabet];
        const TextPosition from = position();
        if (i % 3 == 0) {
            // An empty text is swapped for "x", so Type is never called here with nothing to
            // insert.
            document.Type(Selection::Caret(from), text.empty() ? "x" : text);
        } else {
            // The second position is drawn independently of the first, so the range may run
            // backwards or be empty as well as span several lines.
            document.ReplaceText(from, position(), text, Selection::Caret(from));
        }
    }
    const std::string edited = document.WholeText();
    while (document.Undo()) {
    }
    EXPECT_EQ(document.WholeText(), original);
    while (document.Redo()) {
    }
    EXPECT_EQ(document.WholeText(), edited);
}

TEST(DocumentModified, EveryKindOfChangeSetsTheFlag) {
    // The lambdas capture nothing, which lets them convert to the plain function pointer in the
    // table.
    const struct {
        const char* label;
        void (*change)(Document&);
    } cases[] = {
        {"typing",
         [](Document& d) {
             d.Type(Selection::Caret({0, 0}), "x");
         }},
        {"paste",
         [](Document& d) {
             d.ReplaceSelection(Selection::Caret({1, 0}), "rem ");
         }},
        {"cut",
         [](Document& d) {
             d.ReplaceSelection({{0, 0}, {0, 2}, false}, "");
         }},
        {"insert lines", [](Document& d) { d.InsertLines(1, {"echo."}); }},
        {"append lines", [](Document& d) { d.AppendLines({"pause"}); }},
        {"replace a line", [](Document& d) { d.ReplaceLine(0, "@echo on"); }},
        {"replace the whole text", [](Document& d) { d.ReplaceWholeText("cls\r\n"); }},
        {"undo",
         [](Document& d) {
             d.AppendLines({"x"});
             // Appending has already set the flag. It is cleared here so that only the Undo can
             // set it again.
             d.SetModified(false);
             d.Undo();
         }},
    };
    for (const auto& c : cases) {
        Document document;
        // Load leaves the modified flag as it is, so loading the sample does not set it ahead of
        // the change under test.
        document.Load("@echo off\r\nset a=1\r\n");
        c.change(document);
        EXPECT_TRUE(document.IsModified()) << c.label;
    }
}

TEST(DocumentLineList, EachOperationIsOneUndoStep) {
    const struct {
        const char* label;
        void (*change)(Document&);
        std::vector<std::string> expected;
    } cases[] = {
        {"insert above the caret line",
         [](Document& d) {
             d.InsertLines(1, {"del *.???", "del *.??"});
         },
         {"@echo off", "del *.???", "del *.??", "set a=1 "}},
        {"insert past the end appends",
         [](Document& d) { d.InsertLines(9, {"pause"}); },
         {"@echo off", "set a=1 ", "pause"}},
        {"append",
         [](Document& d) {
             d.AppendLines({"echo.", ""});
         },
         {"@echo off", "set a=1 ", "echo.", ""}},
        {"replace a line", [](Document& d) { d.ReplaceLine(1, "set a=1>nul"); }, {"@echo off", "set a=1>nul"}},
        {"a replaced line with a break becomes two",
         [](Document& d) { d.ReplaceLine(0, "a\r\nb"); },
         {"a", "b", "set a=1 "}},
        {"replace the whole text", [](Document& d) { d.ReplaceWholeText("x\r\ny\r\nz\r\n"); }, {"x", "y", "z"}},
    };
    for (const auto& c : cases) {
        Document document;
        document.Load("@echo off\r\nset a=1 \r\n");
        c.change(document);
        EXPECT_EQ(Lines(document), c.expected) << c.label;
        // Exactly one Undo is made. Getting the loaded lines back with nothing more to undo shows
        // that even a change of several lines was recorded once.
        document.Undo();
        EXPECT_THAT(Lines(document), ElementsAre("@echo off", "set a=1 ")) << c.label;
        EXPECT_FALSE(document.CanUndo()) << c.label;
    }
}

TEST(DocumentLineList, OnAnEmptyDocumentTheLinesBecomeTheWholeDocument) {
    Document inserted;
    // An empty document still has one empty line. Inserting replaces it, otherwise a third, empty
    // line would remain below the two.
    inserted.InsertLines(0, {"del *.???", "del *.??"});
    EXPECT_THAT(Lines(inserted), ElementsAre("del *.???", "del *.??"));
    Document appended;
    appended.AppendLines({"@echo off"});
    EXPECT_EQ(appended.SaveBytes(), "@echo off\r\n");
}

TEST(DocumentLineList, KeepsTheCallersSelectionForUndo) {
    Document document;
    document.Load("a\r\nb\r\n");
    const Selection caret = Selection::Caret({1, 1});
    document.InsertLines(1, {"new"}, caret);
    EXPECT_EQ(document.Undo(), caret);
}

TEST(DocumentReplaceRanges, ReplaceAllIsOneStepAndOneNotification) {
    Document document;
    document.Load("set a=1\r\nset b=2\r\necho %a%\r\n");
    std::vector<TextChange> changes;
    document.SetChangeObserver([&changes](const TextChange& change) { changes.push_back(change); });
    const std::string_view view = document.View();
    std::vector<RangeReplacement> matches;
    // All ranges refer to the text before the replacement, in ascending order. The two matches are
    // at offsets 0 and 9, and the second is not shifted although "SET /A" is three bytes longer
    // than "set".
    for (std::size_t at = view.find("set"); at != std::string_view::npos; at = view.find("set", at + 1)) {
        matches.push_back({at, 3, "SET /A"});
    }
    matches.push_back({view.find("%a%"), 3, "%a%\r\npause"});
    const Selection before = Selection::Caret({0, 0});
    document.ReplaceRanges(matches, before, before);
    EXPECT_THAT(Lines(document), ElementsAre("SET /A a=1", "SET /A b=2", "echo %a%", "pause"));
    EXPECT_THAT(changes, ElementsAre(TextChange{0, 3, 4}));

    EXPECT_EQ(document.Undo(), before);
    EXPECT_THAT(Lines(document), ElementsAre("set a=1", "set b=2", "echo %a%"));
    EXPECT_FALSE(document.CanUndo());
}

TEST(DocumentReplaceRanges, RejectsRangesOutOfOrderOrOutside) {
    Document document;
    document.Load("abcdef");
    // The first range covers offsets 0 to 3, so one starting at 2 overlaps it.
    const std::vector<RangeReplacement> overlapping = {{0, 3, "x"}, {2, 1, "y"}};
    EXPECT_THROW(document.ReplaceRanges(overlapping, {}, {}), std::invalid_argument);
    // Offset 5 plus 2 bytes reaches 7, past the end of a text of 6.
    const std::vector<RangeReplacement> outside = {{5, 2, "x"}};
    EXPECT_THROW(document.ReplaceRanges(outside, {}, {}), std::invalid_argument);
    // The rejected calls must leave no trace, neither in the text nor as an undo step.
    EXPECT_EQ(document.Line(0), "abcdef");
    EXPECT_FALSE(document.CanUndo());
}

TEST(DocumentPositions, OffsetsAndPositionsConvertBothWays) {
    Document document;
    document.Load("ab\r\ncde\nf");
    const struct {
        std::size_t offset;
        TextPosition position;
    } cases[] = {{0, {0, 0}}, {2, {0, 2}}, {4, {1, 0}}, {7, {1, 3}}, {8, {2, 0}}, {9, {2, 1}}};
    for (const auto& c : cases) {
        EXPECT_EQ(document.PositionOf(c.offset), c.position) << "offset " << c.offset;
        EXPECT_EQ(document.OffsetOf(c.position), c.offset) << "offset " << c.offset;
    }
    EXPECT_EQ(document.OffsetOf({0, 40}), 2u) << "virtual space maps to the line's end";
    EXPECT_EQ(document.OffsetOf({7, 0}), 9u) << "a line past the end maps to the end";
}

TEST(DocumentNotification, ReportsOnlyTheLinesThatChanged) {
    const struct {
        const char* label;
        void (*change)(Document&);
        TextChange expected;
    } cases[] = {
        {"typing in a line",
         [](Document& d) {
             d.Type(Selection::Caret({2, 1}), "x");
         },
         {2, 1, 1}},
        {"enter",
         [](Document& d) {
             d.Type(Selection::Caret({2, 1}), "\r\n");
         },
         {2, 1, 2}},
        {"lines inserted above",
         [](Document& d) {
             d.InsertLines(1, {"x", "y"});
         },
         {1, 0, 2}},
        {"two lines joined",
         [](Document& d) {
             // Only the break between "a" and "b" is removed, yet both lines count as replaced by
             // one: {0, 2, 1}. Inserting whole lines, by contrast, replaces none.
             d.ReplaceSelection({{0, 1}, {1, 0}, false}, "");
         },
         {0, 2, 1}},
        {"line replaced", [](Document& d) { d.ReplaceLine(3, "x"); }, {3, 1, 1}},
    };
    for (const auto& c : cases) {
        Document document;
        document.Load("a\r\nb\r\nc\r\nd\r\n");
        std::vector<TextChange> changes;
        // The observer is set after Load, because loading sends a notification of its own that
        // would end up in the list.
        document.SetChangeObserver([&changes](const TextChange& change) { changes.push_back(change); });
        c.change(document);
        EXPECT_THAT(changes, ElementsAre(c.expected)) << c.label;
    }
}

TEST(DocumentMarks, FindMarkedLineAfterLinesMove) {
    Document document;
    document.Load("a\r\nb\r\nc\r\n");
    // Marks are bits, so one line can hold a bookmark and a breakpoint together.
    document.SetMarks(1, BookmarkMark(2) | kBreakpointMark);
    document.InsertLines(0, {"rem"});
    EXPECT_EQ(document.FindMarkedLine(BookmarkMark(2)), 2u);
    EXPECT_EQ(document.FindMarkedLine(kBreakpointMark, 3), std::nullopt);
    document.Undo();
    EXPECT_EQ(document.FindMarkedLine(BookmarkMark(2)), 1u);
}

}  // namespace
}  // namespace quillon::document
