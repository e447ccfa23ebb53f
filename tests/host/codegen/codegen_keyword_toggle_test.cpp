/*
 * Covers the keyword buttons of the editor: adding or removing a keyword on a line, showing a
 * button as pressed, and listing the labels a jump can go to. ToggleKeyword works on the stripped
 * line and demands a whole keyword, while PressedToggles accepts the keyword anywhere, so the two
 * can disagree about the same line. Caret columns start at 1.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "codegen/core/keyword_toggle.h"

namespace quillon::codegen {
namespace {

using Kind = KeywordToggleResult::Kind;

// One call of ToggleKeyword with its full result; only rows that expect the label chooser set the
// last field.
struct ToggleCase {
    const char* label;
    KeywordToggle which;
    std::string line;
    int caretColumn;
    Kind kind;
    std::string lineAfter;
    int caretAfter;
    bool opensChooser = false;
};

// A keyword counts as carried if it starts the stripped line, in either case, and is followed by a
// space or nothing. Inserting puts the text before the untouched line and moves the caret right by
// its length: "REM " takes column 4 to 8. Removing moves it left by that same length, whatever was
// stripped: "  echo   Salut  " loses nine characters in front, but the caret goes from 12 to 7. It
// stops at column 1. A jump on a blank line puts the caret at 7 from any column.
TEST(KeywordToggle, RemovesACarriedKeywordOrTypesItAtColumnOne) {
    const ToggleCase cases[] = {
        {"indented line gets the remark in front", KeywordToggle::kRem, "   dir *.*", 4, Kind::kInsert,
         "REM    dir *.*", 8},
        {"remark removed with the indentation", KeywordToggle::kRem, "REM    dir *.*", 8, Kind::kRemove, "dir *.*", 4},
        {"a word that only begins with the keyword", KeywordToggle::kRem, "remark", 1, Kind::kInsert, "REM remark", 5},
        {"keyword followed by a tab is not carried", KeywordToggle::kRem, "rem\tcopy", 2, Kind::kInsert,
         "REM rem\tcopy", 6},
        {"keyword alone, caret kept at column one", KeywordToggle::kRem, "rem", 4, Kind::kRemove, "", 1},
        {"keyword between blanks and control characters", KeywordToggle::kRem, " \t Rem \x1a", 3, Kind::kRemove, "", 1},
        {"upper-case echo removed", KeywordToggle::kEcho, "ECHO Bonjour", 6, Kind::kRemove, "Bonjour", 1},
        {"echo with a dot inserts", KeywordToggle::kEcho, "echo.", 6, Kind::kInsert, "echo echo.", 11},
        {"blanks after the keyword stripped", KeywordToggle::kEcho, "  echo   Salut  ", 12, Kind::kRemove, "Salut", 7},
        {"clear screen in front of a command", KeywordToggle::kCls, "dir", 4, Kind::kInsert, "cls dir", 8},
        {"caret beyond the end of the text", KeywordToggle::kCls, "dir", 20, Kind::kInsert, "cls dir", 24},
        {"rest keeps its own case and accents", KeywordToggle::kVar, "SET \xC9t\xE9=1", 5, Kind::kRemove, "\xC9t\xE9=1",
         1},
        {"setlocal is not set", KeywordToggle::kVar, "setlocal", 1, Kind::kInsert, "set setlocal", 5},
        {"accented capital is no ascii letter", KeywordToggle::kVar, "S\xC9T x", 1, Kind::kInsert, "set S\xC9T x", 5},
        {"jump on a word: no chooser", KeywordToggle::kGoto, "FIN", 2, Kind::kInsert, "goto FIN", 7},
        {"jump removed", KeywordToggle::kGoto, "goto FIN", 9, Kind::kRemove, "FIN", 4},
        {"jump on an empty line opens the chooser", KeywordToggle::kGoto, "", 1, Kind::kInsert, "goto ", 7, true},
        {"jump on a blank line: caret one beyond the typed text", KeywordToggle::kGoto, "  \t ", 10, Kind::kInsert,
         "goto   \t ", 7, true},
        {"other toggles on an empty line just type", KeywordToggle::kEcho, "", 1, Kind::kInsert, "echo ", 6},
    };
    for (const ToggleCase& c : cases) {
        SCOPED_TRACE(c.label);
        const KeywordToggleResult result = ToggleKeyword(c.which, c.line, c.caretColumn);
        EXPECT_EQ(result.kind, c.kind);
        EXPECT_EQ(result.line, c.lineAfter);
        EXPECT_EQ(result.caretColumn, c.caretAfter);
        EXPECT_EQ(result.opensLabelChooser, c.opensChooser);
        // Only an insertion reports typed text, taken from the keyword's own table row; a removal
        // reports an empty one.
        const std::string_view typed = c.kind == Kind::kInsert ? KeywordToggleRowOf(c.which).insertedText : "";
        EXPECT_EQ(result.typedText, typed);
    }
}

// The indentation is lost, since removing strips the line, but the caret returns to 5 because both
// moves have the same length.
TEST(KeywordToggle, PressingTwiceGivesBackTheStrippedLine) {
    for (int index = 0; index < kKeywordToggleCount; ++index) {
        // Relies on the enumerators running from 0 to kKeywordToggleCount - 1 without gaps.
        const auto which = static_cast<KeywordToggle>(index);
        SCOPED_TRACE(std::string(KeywordToggleRowOf(which).action));
        const KeywordToggleResult inserted = ToggleKeyword(which, "  copy a b", 5);
        ASSERT_EQ(inserted.kind, Kind::kInsert);
        const KeywordToggleResult removed = ToggleKeyword(which, inserted.line, inserted.caretColumn);
        EXPECT_EQ(removed.kind, Kind::kRemove);
        EXPECT_EQ(removed.line, "copy a b");
        EXPECT_EQ(removed.caretColumn, 5);
    }
}

// The array follows the order of the KeywordToggle values, so a new or moved value changes every
// row.
struct PressedCase {
    const char* line;
    std::array<bool, kKeywordToggleCount> pressed;  // rem, echo, cls, set, goto
};

// A plain search that ignores case: "reset" and "SETLOCAL" both press the set button, although
// toggling set on "setlocal" inserts the keyword instead of removing one.
TEST(KeywordToggle, ButtonsShowPressedWhenTheLineContainsTheirKeywordAnywhere) {
    const PressedCase cases[] = {
        {"", {false, false, false, false, false}},
        {"rem reset all", {true, false, false, true, false}},
        {"reset", {false, false, false, true, false}},
        {"ECHO Rem", {true, true, false, false, false}},
        {"@Echo off & CLS & GoTo :FIN", {false, true, true, false, true}},
        {"SETLOCAL", {false, false, false, true, false}},
        {"dir *.*", {false, false, false, false, false}},
    };
    for (const PressedCase& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(PressedToggles(c.line), c.pressed);
    }
}

// Takes the lines of a whole document, because duplicates are dropped across all of them.
struct LabelsCase {
    const char* label;
    std::vector<std::string> lines;
    std::vector<std::string> labels;
};

// A label line starts with a colon once stripped; exactly one colon is taken off and the rest is
// kept, so "::note" gives ":note". An empty rest gives no entry. For duplicates the first one
// stays, and "fin" and "FIN" count as two labels.
TEST(KeywordToggle, ChooserListsTheLabelsInDocumentOrderWithoutDuplicates) {
    const LabelsCase cases[] = {
        {"duplicate dropped, remark line keeps one colon",
         {":DEBUT", "  :FIN", ":DEBUT", "::note"},
         {"DEBUT", "FIN", ":note"}},
        {"rest of the stripped line kept as it is", {"\t:FIN rem \t", "goto :FIN", "echo :x"}, {"FIN rem"}},
        {"lone colons give nothing", {":", "  :  ", ""}, {}},
        {"comparison keeps case", {":fin", ":FIN", ":fin"}, {"fin", "FIN"}},
        {"empty document", {}, {}},
    };
    for (const LabelsCase& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(LabelsForChooser(c.lines), c.labels);
    }
}

}  // namespace
}  // namespace quillon::codegen
