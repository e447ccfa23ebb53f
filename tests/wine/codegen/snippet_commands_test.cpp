// The "&Commandes" snippets in a real editor: every action on a small document (text, caret, one undo step, the
// modified state reported), the three insertion modes at the document's edges, and the shutdown warning.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codegen/core/snippets.h"
#include "codegen/snippet_commands.h"
#include "core/text/lines.h"
#include "tests/wine/support/fake_host.h"

namespace quillon::codegen {
namespace {

using Lines = std::vector<std::string>;

// A place in the editor, with line and column both counted from 1. The comparison is there for
// EXPECT_EQ.
struct Caret {
    int line;
    int column;
    bool operator==(const Caret&) const = default;
};

// gtest finds this function through the namespace of Caret and then reports a failed comparison as
// "2:3" instead of raw bytes, so it has to stay beside the type.
void PrintTo(const Caret& caret, std::ostream* out) {
    *out << caret.line << ":" << caret.column;
}

class SnippetsTest : public ::testing::Test {
protected:
    ~SnippetsTest() override { host.Destroy(); }

    void SetUp() override {
        ASSERT_TRUE(host.Attach(commands));
        // Records what the title would follow, then lets the host hear it as before.
        auto& statusChange = host.editor.Events().statusChange;
        // The capture copies the old handler before the new one is assigned, so forward calls the
        // host's handler and not this one again. Leaving out that call would cut the host off from
        // the editor's changes.
        statusChange = [this, forward = statusChange](unsigned changes) {
            // changes is a set of flags, so the modified state may be reported together with
            // others and has to be masked out.
            if ((changes & editor::kModifiedChanged) != 0)
                modifiedReported = true;
            forward(changes);
        };
    }

    // A fresh, unmodified document with the caret placed.
    void Load(const Lines& lines, Caret caret) {
        host.editor.LoadText(text::JoinLines(lines));
        host.editor.SetCaret(caret.line, caret.column);
        // Cleared last, since loading the text or moving the caret may itself report a change that
        // is not the snippet's.
        modifiedReported = false;
    }

    // Fails when no command handles the action. The assertion leaves this helper only, so the
    // calling test still runs its own checks.
    void Execute(std::string_view action) { ASSERT_TRUE(host.actions.Execute(host.actions.CommandIdOf(action))); }

    Lines Text() const {
        Lines lines;
        const document::Document& document = host.editor.Document();
        for (std::size_t line = 0; line < document.LineCount(); ++line)
            lines.push_back(document.Line(line));
        return lines;
    }
    Caret CaretNow() const { return {host.editor.CaretLine(), host.editor.CaretColumn()}; }

    wine_test::FakeHost host;
    SnippetCommands commands{host};
    bool modifiedReported = false;
};

TEST_F(SnippetsTest, EverySnippetOnASmallDocument) {
    const Lines before = {"un", "deux", "trois"};
    // Walks the same table the commands are built on, so a snippet added there is tested without a
    // change here. The expected text is worked out from its mode.
    for (const Snippet& snippet : Snippets()) {
        const std::string name(snippet.action);
        const ui::Action& action = host.actions.Get(name);
        EXPECT_EQ(action.caption, snippet.caption) << name;
        EXPECT_EQ(action.category, "Commandes") << name;

        // The middle of the middle line, so that inserting above, typing at the start and
        // appending each give a different text.
        Load(before, {2, 3});
        // The answer must be waiting before the command asks. The check after the loop shows that
        // the warnings did come up and used their answers.
        if (!snippet.warning.empty())
            host.prompts.AnswerMessage(ui::MessageAnswer::Ok);
        Execute(name);

        const Lines inserted = SnippetLines(snippet);
        Lines expected = before;
        Caret caret{2, 3};
        switch (snippet.mode) {
            case SnippetMode::kInsertAbove:
                expected.insert(expected.begin() + 1, inserted.begin(), inserted.end());
                break;
            case SnippetMode::kTypeAtLineStart:
                expected[1] = inserted.front() + expected[1];
                // The caret lands just behind the typed text, whatever its column was before:
                // after "goto ", five characters, that is column 6.
                caret.column = 1 + static_cast<int>(inserted.front().size());
                break;
            case SnippetMode::kAppendToLine:
                // Text added at the end of the line lies behind the caret, which therefore stays
                // where it is.
                expected[1] += inserted.front();
                break;
        }
        EXPECT_EQ(Text(), expected) << name;
        EXPECT_EQ(CaretNow(), caret) << name;
        EXPECT_TRUE(host.editor.IsModified()) << name;
        EXPECT_TRUE(modifiedReported) << name << ": the title follows the modified state at once";

        // After this single undo the history must be empty, so the insertion cannot consist of
        // several steps.
        host.editor.Undo();
        EXPECT_EQ(Text(), before) << name << ": one undo takes the whole insertion back";
        EXPECT_FALSE(host.editor.CanUndo()) << name;
    }
    EXPECT_EQ(host.prompts.PendingAnswers(), 0u);
}

TEST_F(SnippetsTest, ThreeModesOnAnEmptyDocumentAndAtTheFirstAndLastLines) {
    struct Row {
        const char* label;
        const char* action;
        Lines document;
        Caret caretBefore;
        Lines expected;
        Caret caretAfter;
    };
    const Lines ten = {"l1", "l2", "l3", "l4", "l5", "l6", "l7", "l8", "l9", "l10"};
    Lines pauseOnFive = ten;
    pauseOnFive.insert(pauseOnFive.begin() + 4, "pause");
    // In an empty document the inserted line replaces the blank one. A caret past the end of its
    // line, such as column 9 after the single letter "a", keeps its column. Typing ": " moves the
    // caret from column 4 to column 3, since it goes behind the new text and is not shifted along
    // with the old.
    const Row rows[] = {
        {"above, empty document", "CmdPause", {""}, {1, 1}, {"pause"}, {1, 1}},
        {"above, first line",
         "CmdSilentDelAll1",
         {"dir", "cls"},
         {1, 2},
         {"del *.???", "del *.??", "del *.?", "dir", "cls"},
         {1, 2}},
        {"above, last line", "CmdEcho", {"dir", "cls"}, {2, 4}, {"dir", "echo on", "cls"}, {2, 4}},
        {"above, line 5 of 10", "CmdPause", ten, {5, 2}, pauseOnFive, {5, 2}},
        {"above, caret past the end of its line", "CmdDosVer", {"a"}, {1, 9}, {"ver", "a"}, {1, 9}},
        {"typed, empty document", "CmdGoto", {""}, {1, 1}, {"goto "}, {1, 6}},
        {"typed, first line", "CmdGoto", {"FIN", "x"}, {1, 3}, {"goto FIN", "x"}, {1, 6}},
        {"typed, last line", "CmdInsMarque", {"x", "FIN"}, {2, 4}, {"x", ": FIN"}, {2, 3}},
        {"appended, empty document", "CmdSilent", {""}, {1, 1}, {"[commande]>nul"}, {1, 1}},
        {"appended, first line", "CmdSilent", {"dir", "x"}, {1, 2}, {"dir[commande]>nul", "x"}, {1, 2}},
        {"appended, last line", "CmdSilent", {"x", "dir"}, {2, 1}, {"x", "dir[commande]>nul"}, {2, 1}},
    };
    for (const Row& row : rows) {
        Load(row.document, row.caretBefore);
        Execute(row.action);
        EXPECT_EQ(Text(), row.expected) << row.label;
        EXPECT_EQ(CaretNow(), row.caretAfter) << row.label;
    }
}

TEST_F(SnippetsTest, SevenLinesOfTheNtConditionAsOneBlock) {
    Load({"avant", "apres"}, {2, 1});
    Execute("cmdIfNt");
    const Lines text = Text();
    // The two original lines plus seven inserted ones, which lie in text[1] to text[7].
    ASSERT_EQ(text.size(), 9u);
    EXPECT_EQ(text[1], "if \"%Variable%\"==\"Valeur\" (");
    EXPECT_EQ(text[7], ")");
    EXPECT_EQ(text[8], "apres");
}

TEST_F(SnippetsTest, TypedSnippetDropsTheSelectionAndIsItsOwnUndoStep) {
    // Column 4 is the end of "FIN", so the key sent next makes it "FINX".
    Load({"FIN"}, {1, 4});
    // Typed just before: the snippet must not join the keystroke's undo step.
    ::SendMessageW(host.editor.Handle(), WM_CHAR, 'X', 0);
    // Selects part of the word. Lines count from 0 here, unlike in SetCaret.
    host.editor.SetSelection({{0, 1}, {0, 3}, false});
    Execute("CmdGoto");
    EXPECT_EQ(Text(), Lines{"goto FINX"}) << "the selection is not replaced";
    EXPECT_FALSE(host.editor.HasSelection());
    EXPECT_EQ(CaretNow(), (Caret{1, 6}));
    // Joined to the keystroke's step, the undo would have removed the "X" too and left "FIN".
    host.editor.Undo();
    EXPECT_EQ(Text(), Lines{"FINX"}) << "undo removes just the typed snippet";
    host.editor.Redo();
    EXPECT_EQ(Text(), Lines{"goto FINX"});
}

TEST_F(SnippetsTest, ShutdownWarnsWithOneOkButtonThenInserts) {
    Load({"dir"}, {1, 1});
    // The warning waits for its answer within Execute, so the answer is queued first.
    host.prompts.AnswerMessage(ui::MessageAnswer::Ok);
    Execute("CmdShotDown");
    ASSERT_EQ(host.prompts.Asked().size(), 1u);
    const ui::AskedQuestion& asked = host.prompts.Asked()[0];
    EXPECT_EQ(asked.prompt, ui::PromptKind::Message);
    EXPECT_EQ(asked.messageKind, ui::MessageKind::Warning);
    // With OK as its one button the warning informs but offers no way to refuse, so the line is
    // inserted in any case.
    EXPECT_EQ(asked.buttons, ui::MessageButtons::Ok);
    EXPECT_EQ(asked.text, "Attention, cette fonction éteindra Windows sans préavis !");
    EXPECT_EQ(Text(), (Lines{"%windir%\\RUNDLL32.EXE User.exe,ExitWindows", "dir"}));
}

}  // namespace
}  // namespace quillon::codegen
