/*
 * Checks which bytes a Document takes in and which it gives back: loading, clearing, saving and
 * exchanging the whole text. Loading splits the bytes into lines, drops one final break and picks
 * a break style; saving writes that style after every line, the last included, whatever breaks the
 * stored text holds. The tests also cover what surrounds the text, namely the undo history, the
 * modified flag, the marks and the change notification.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/document/document.h"
#include "tests/host/core/document/document_test_support.h"

namespace quillon::document {
namespace {

using ::testing::ElementsAre;

TEST(DocumentSave, KeepsLfOrCrOnlyWhenTheFileUsedItThroughout) {
    // A single break of another kind is enough to make the whole text save as CR LF: "a\nb\r\n"
    // has one of each and becomes "a\r\nb\r\n". The strings are std::string because one case holds
    // a zero byte, which would cut a C string short; its length of 6 is therefore given
    // explicitly.
    const struct {
        const char* label;
        std::string loaded;
        std::string saved;
    } cases[] = {
        {"crlf, no final break", "a\r\nb", "a\r\nb\r\n"},
        {"lf alone", "a\nb\n", "a\nb\n"},
        {"cr alone", "a\rb", "a\rb\r"},
        {"empty document is one empty line, saved as one break", "", "\r\n"},
        {"one break is one empty line", "\n", "\n"},
        {"empty last line kept", "a\r\n\r\n", "a\r\n\r\n"},
        {"mixed breaks save as crlf", "a\rb\r\nc\nd", "a\r\nb\r\nc\r\nd\r\n"},
        {"one stray cr before crlf lines", "rem x\r@echo off\r\npause\r\n", "rem x\r\n@echo off\r\npause\r\n"},
        {"lf file with a final crlf", "a\nb\r\n", "a\r\nb\r\n"},
        {"cr file with one lf", "a\nb\rc\r", "a\r\nb\r\nc\r\n"},
        {"trailing blanks kept", "set x=a \r\nset y= \t\r\n", "set x=a \r\nset y= \t\r\n"},
        {"bytes kept as they are", std::string("\xE9\x82\0\xFF\r\n", 6), std::string("\xE9\x82\0\xFF\r\n", 6)},
    };
    for (const auto& c : cases) {
        Document document;
        document.Load(c.loaded);
        EXPECT_EQ(document.SaveBytes(), c.saved) << c.label;
    }
}

TEST(DocumentSave, ANewDocumentSavesWithCrLf) {
    Document document;
    document.AppendLines({"@echo off", "pause"});
    EXPECT_EQ(document.SaveBytes(), "@echo off\r\npause\r\n");
}

TEST(DocumentSave, TypedLinesOfAnLfFileSaveWithLf) {
    Document document;
    document.Load("a\n");
    // A pasted CR LF is one boundary like any other; saving writes the document's own break.
    document.ReplaceSelection(Selection::Caret({0, 1}), "\r\nb");
    EXPECT_EQ(document.SaveBytes(), "a\nb\n");
}

TEST(DocumentLoad, NeitherLoadNorClearIsUndoableOrTouchesTheModifiedFlag) {
    // Both values are tried, since one alone could not tell leaving the flag as it is from setting
    // or clearing it.
    for (const bool modified : {false, true}) {
        Document document;
        // Typing gives the history a step, so that Load has something to discard. It also sets the
        // flag, which is why SetModified has to come after it.
        document.Type(Selection::Caret({0, 0}), "x");
        document.SetModified(modified);

        document.Load("rem loaded\r\n");
        EXPECT_FALSE(document.CanUndo()) << "after load, modified " << modified;
        EXPECT_FALSE(document.CanRedo()) << "after load, modified " << modified;
        EXPECT_EQ(document.IsModified(), modified);
        EXPECT_THAT(Lines(document), ElementsAre("rem loaded"));

        document.SetMarks(0, BookmarkMark(0));
        document.Type(Selection::Caret({0, 0}), "y");
        document.SetModified(modified);
        document.Clear();
        EXPECT_FALSE(document.CanUndo()) << "after clear, modified " << modified;
        EXPECT_EQ(document.IsModified(), modified);
        EXPECT_THAT(Lines(document), ElementsAre(""));
        EXPECT_EQ(document.Marks(0), 0);
        EXPECT_EQ(document.LineBreakStyle(), text::LineBreak::CrLf);
    }
}

TEST(DocumentLoad, LoadWithReadsStraightIntoTheBuffer) {
    Document document;
    const std::string file = "@echo off\nrem\n";
    // The callback gets a span of the announced size and fills it directly. Lines and break style
    // are worked out from the bytes it wrote, here with LF alone.
    document.LoadWith(file.size(), [&file](std::span<char> out) { file.copy(out.data(), out.size()); });
    EXPECT_THAT(Lines(document), ElementsAre("@echo off", "rem"));
    EXPECT_EQ(document.LineBreakStyle(), text::LineBreak::Lf);
}

TEST(DocumentLoad, ReportsTheWholeDocumentAsChanged) {
    Document document;
    document.Load("a\r\nb\r\nc");
    std::vector<TextChange> changes;
    document.SetChangeObserver([&changes](const TextChange& change) { changes.push_back(change); });
    document.Load("x\r\ny");
    document.Clear();
    // Load replaces three lines by two. Clear replaces those two by one, because an empty document
    // still counts one line.
    EXPECT_THAT(changes, ElementsAre(TextChange{0, 3, 2}, TextChange{0, 2, 1}));
}

TEST(DocumentWholeText, RoundTripsThroughReplaceWholeText) {
    Document document;
    document.Load("rem \xE9t\xE9\r\n\r\n");
    const std::string whole = document.WholeText();
    EXPECT_EQ(whole, "rem \xE9t\xE9\r\n\r\n");
    // WholeText ends the last line with a break too, and ReplaceWholeText drops one final break.
    // If it did not, each round trip would add an empty line.
    document.ReplaceWholeText(whole);
    EXPECT_THAT(Lines(document), ElementsAre("rem \xE9t\xE9", ""));
    EXPECT_EQ(document.WholeText(text::LineBreak::Lf), "rem \xE9t\xE9\n\n");
}

}  // namespace
}  // namespace quillon::document
