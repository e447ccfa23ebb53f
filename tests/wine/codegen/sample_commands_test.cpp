// The "Exemples" commands in a real editor: the standard opening and closing lines, and the counted loop with its
// two questions, its random labels and its conversion error.

#include <windows.h>

#include <gtest/gtest.h>

#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "codegen/sample_commands.h"
#include "core/text/lines.h"
#include "tests/wine/support/fake_host.h"

namespace quillon::codegen {
namespace {

using Lines = std::vector<std::string>;

class SamplesTest : public ::testing::Test {
protected:
    // Destroys the window before commands, which as the later member would otherwise go first.
    ~SamplesTest() override { host.Destroy(); }

    void SetUp() override { ASSERT_TRUE(host.Attach(commands)); }

    // The caret goes to column 1 of the given line, counted from 1. Loading {""} stands for an
    // empty document.
    void Load(const Lines& lines, int caretLine = 1) {
        host.editor.LoadText(text::JoinLines(lines));
        host.editor.SetCaret(caretLine, 1);
    }

    void Execute(std::string_view action) { host.actions.Execute(host.actions.CommandIdOf(action)); }

    // Copies the document line by line, without trimming, so stray spaces or an extra blank line
    // show up in the comparisons.
    Lines Text() const {
        Lines lines;
        const document::Document& document = host.editor.Document();
        for (std::size_t line = 0; line < document.LineCount(); ++line)
            lines.push_back(document.Line(line));
        return lines;
    }

    wine_test::FakeHost host;
    SampleCommands commands{host};
};

TEST_F(SamplesTest, ActionsOfTheExemplesCategory) {
    const char* const rows[][2] = {{"SampleStartBatch", "&Début de Batch Standard"},
                                   {"SampleEndBatch", "&Fin de Batch Standard"},
                                   {"SampleFOR", "Boucle &For..."}};
    for (const auto& row : rows) {
        EXPECT_EQ(host.actions.Get(row[0]).caption, row[1]);
        EXPECT_EQ(host.actions.Get(row[0]).category, "Exemples");
    }
}

TEST_F(SamplesTest, StandardStartIsAddedOnceAtTheTop) {
    struct Row {
        Lines document;
        Lines expected;
    };
    // Only the first line decides. Spaces around "@echo off" do not matter but capitals do, so
    // "@ECHO OFF" gets a second opening above it, and so does a document that has the command
    // further down. In an empty document the new lines take the place of the blank one.
    const Row rows[] = {
        {{"  @echo off  ", "dir"}, {"  @echo off  ", "dir"}},
        {{"@ECHO OFF"}, {"@echo off", "cls", "@ECHO OFF"}},
        {{""}, {"@echo off", "cls"}},
        {{"dir", "@echo off"}, {"@echo off", "cls", "dir", "@echo off"}},
    };
    for (const Row& row : rows) {
        // The caret starts on the last line, because the opening must go to the top wherever the
        // caret is.
        Load(row.document, static_cast<int>(row.document.size()));
        Execute("SampleStartBatch");
        EXPECT_EQ(Text(), row.expected) << row.document[0];
        const bool changed = row.expected != row.document;
        EXPECT_EQ(host.editor.IsModified(), changed) << row.document[0];
        // A row that changes nothing has no undo step to take back.
        if (changed) {
            host.editor.Undo();
            EXPECT_EQ(Text(), row.document) << "one undo step";
        }
    }
    // The caret keeps its place in numbers, like every line-list insertion.
    Load({"a", "b"}, 2);
    Execute("SampleStartBatch");
    EXPECT_EQ(host.editor.CaretLine(), 2);
}

TEST_F(SamplesTest, StandardEndIsAppendedOnce) {
    // As with the opening, spaces around the command are ignored, so this document already has its
    // ending and stays unmodified.
    Load({"dir", "  echo on "});
    Execute("SampleEndBatch");
    EXPECT_EQ(Text(), (Lines{"dir", "  echo on "}));
    EXPECT_FALSE(host.editor.IsModified());

    Load({"dir"});
    Execute("SampleEndBatch");
    // The second run finds the line that the first one added and leaves the document alone.
    Execute("SampleEndBatch");
    EXPECT_EQ(Text(), (Lines{"dir", "echo on"}));
    EXPECT_TRUE(host.editor.IsModified());

    // The blank line of an empty document is replaced, not kept above the new one.
    Load({""});
    Execute("SampleEndBatch");
    EXPECT_EQ(Text(), Lines{"echo on"});
}

TEST_F(SamplesTest, CountedLoopAtTheCaretWithLabelsOfThreeDigitsAtMost) {
    Load({"avant", "apres"}, 2);
    // Answers are used up in the order they were queued: first the number of repetitions, then the
    // name of the variable.
    host.prompts.AnswerInput("3");
    host.prompts.AnswerInput("i");
    Execute("SampleFOR");

    ASSERT_EQ(host.prompts.Asked().size(), 2u);
    EXPECT_EQ(host.prompts.Asked()[0].caption, "Paramètres");
    EXPECT_EQ(host.prompts.Asked()[0].text, "Entrez le nombre de répétitions :");
    EXPECT_EQ(host.prompts.Asked()[1].caption, "Paramètres");
    EXPECT_EQ(host.prompts.Asked()[1].text, "Entrez le nom de variable :");
    EXPECT_EQ(host.prompts.Asked()[0].initial, "");
    EXPECT_EQ(host.prompts.Asked()[1].initial, "");

    const Lines text = Text();
    ASSERT_EQ(text.size(), 12u);
    EXPECT_EQ(text[0], "avant");
    EXPECT_EQ(text[11], "apres");
    // The match objects point into the strings of text, so text must stay unchanged for as long as
    // they are used.
    std::smatch loop;
    std::smatch end;
    // The number in a label is random, from 0 to 999 without leading zeros, so the label is
    // matched by its form. Group 1 leaves out the colon, giving the name that the matching goto
    // has to use: ":Bgf42" is reached by "goto Bgf42".
    ASSERT_TRUE(std::regex_match(text[5], loop, std::regex(":(Bgf(0|[1-9][0-9]{0,2}))"))) << text[5];
    ASSERT_TRUE(std::regex_match(text[10], end, std::regex(":(NT(0|[1-9][0-9]{0,2}))"))) << text[10];
    // On systems other than Windows NT the batch jumps over the loop, straight to the label that
    // ends the block.
    EXPECT_EQ(text[2], "if not \"%os%\"==\"Windows_NT\" goto " + end[1].str());
    EXPECT_EQ(text[9], "if %i% LSS 3 goto " + loop[1].str());
    // The text is split after each \xE9 because a hex escape takes in all the hex digits that
    // follow, and the "c" and "e" that come next are such digits.
    EXPECT_EQ(text[7],
              "REM Les commandes ci-dessous seront ex\xE9"
              "cut\xE9"
              "es 3 fois :");
    EXPECT_EQ(host.editor.CaretLine(), 2);

    host.editor.Undo();
    EXPECT_EQ(Text(), (Lines{"avant", "apres"})) << "one undo step";
}

TEST_F(SamplesTest, CountedLoopStopsOnACancelOrABadCount) {
    Load({"dir"});
    // An empty answer stands for Cancel. The first question is then the last, which the count of
    // one below confirms.
    host.prompts.AnswerInput(std::nullopt);
    Execute("SampleFOR");
    EXPECT_EQ(host.prompts.Asked().size(), 1u) << "no second question";

    host.prompts.AnswerInput("3");
    // Here the cancel comes at the second question, after a valid count.
    host.prompts.AnswerInput(std::nullopt);
    Execute("SampleFOR");

    host.prompts.AnswerInput("trois");
    host.prompts.AnswerInput("i");
    try {
        Execute("SampleFOR");
        // Unlike FAIL this does not leave the test, so the document is still checked below.
        ADD_FAILURE() << "a count that is no number goes to the error report";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "'trois' n'est pas une valeur entière correcte");
    }
    // Covers all three attempts: neither the two cancels nor the error may leave part of the loop
    // behind.
    EXPECT_EQ(Text(), Lines{"dir"});
    EXPECT_FALSE(host.editor.IsModified());
}

}  // namespace
}  // namespace quillon::codegen
