// The go-to-line field of the "C&hercher" menu: what the typed text does to the caret, the messages and the text
// the field keeps.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "codegen/goto_line_commands.h"
#include "platform/wide.h"
#include "tests/wine/support/fake_host.h"
#include "uikit/window.h"

namespace quillon::codegen {
namespace {

class GotoLineTest : public ::testing::Test {
protected:
    // Closes the window while commands still exists, since that member is destroyed before host.
    ~GotoLineTest() override { host.Destroy(); }

    void SetUp() override {
        ASSERT_TRUE(host.Attach(commands));
        host.editor.LoadText("un\r\ndeux\r\ntrois\r\nquatre\r\ncinq");
        host.editor.SetCaret(2, 3);
    }

    void Open() { host.actions.Execute(host.actions.CommandIdOf("FindGotoLine")); }
    // Hands the message straight to the host, as a message loop would before dispatching it. The
    // result tells whether the key was used up there.
    bool Key(HWND window, WPARAM key) {
        const MSG message{window, WM_KEYDOWN, key, 0, 0, {}};
        return host.PreTranslateMessage(message);
    }
    // Opens the field, types `text` and presses Enter, as the user does.
    void Enter(const std::wstring& text) {
        Open();
        // In a helper this leaves just the helper, and the calling test goes on with its own
        // checks.
        ASSERT_TRUE(commands.Box().IsOpen());
        ::SetWindowTextW(commands.Box().Field(), text.c_str());
        // Enter closes the field whether the text is accepted or refused, so both checks hold for
        // any text passed in.
        EXPECT_TRUE(Key(commands.Box().Field(), VK_RETURN));
        EXPECT_FALSE(commands.Box().IsOpen());
    }

    wine_test::FakeHost host;
    GotoLineCommands commands{host};
};

TEST_F(GotoLineTest, TheFieldOpensWithItsCaptionAndTheFocus) {
    Open();
    ASSERT_TRUE(commands.Box().IsOpen());
    EXPECT_EQ(::GetFocus(), commands.Box().Field());
    // GW_CHILD gives the first child of the box, which has to be the label and not the input
    // field.
    const HWND label = ::GetWindow(commands.Box().Handle(), GW_CHILD);
    EXPECT_EQ(uikit::WindowText(label), L"      Aller à la &ligne n°");
    EXPECT_EQ(host.actions.Get("FindGotoLine").hint, "Va à une ligne...");

    EXPECT_TRUE(Key(commands.Box().Field(), VK_ESCAPE));
    EXPECT_FALSE(commands.Box().IsOpen());
    EXPECT_EQ(host.editor.CaretLine(), 2);
    EXPECT_FALSE(Key(host.editor.Handle(), VK_RETURN)) << "the editor's keys pass once it is closed";
}

TEST_F(GotoLineTest, NumbersMoveTheCaretAndEverythingElseIsExplained) {
    const struct {
        const wchar_t* typed;
        int line;             // the caret's afterwards; its column stays 3
        const wchar_t* kept;  // the field's text afterwards
        const char* message;  // empty for none
        ui::MessageKind kind = ui::MessageKind::Error;
    } cases[] = {
        {L"4", 4, L"", ""},
        {L"99", 5, L"", ""},  // clamped to the last line
        {L"0", 1, L"", ""},
        {L"$3", 3, L"", ""},
        {L"12a", 2, L"",
         "Vous devez entrer le numéro de la ligne que vous souhaitez atteindre. \"12a\" ne convient pas."},
        {L"", 2, L"", "'' n'est pas une valeur entière correcte"},
        {L"4%", 2, L"", "'4%' n'est pas une valeur entière correcte"},
        {L"12345678901", 2, L"12345678901", "Le numéro de ligne ne peut contenir plus de 10 caractères !",
         ui::MessageKind::Warning},
    };
    for (const auto& c : cases) {
        host.editor.SetCaret(2, 3);
        // Clears what an earlier row may have left, so that kept shows the effect of this row
        // alone.
        commands.Box().SetText({});
        // The list of questions grows over the whole test, so the rows compare its length before
        // and after.
        const std::size_t askedBefore = host.prompts.Asked().size();
        // The message comes up while Enter is being handled, so its answer has to be waiting by
        // then. It is queued only where a message is expected, or it would be left over for a
        // later row.
        if (*c.message != '\0')
            host.prompts.AnswerMessage(ui::MessageAnswer::Ok);
        Enter(c.typed);
        EXPECT_EQ(host.editor.CaretLine(), c.line) << platform::Narrow(c.typed);
        // Column 3 exists on all the lines reached, if only just: on "un" it is the place after
        // the last letter.
        EXPECT_EQ(host.editor.CaretColumn(), 3) << platform::Narrow(c.typed);
        EXPECT_EQ(commands.Box().Text(), c.kept) << platform::Narrow(c.typed);
        if (*c.message == '\0') {
            EXPECT_EQ(host.prompts.Asked().size(), askedBefore) << platform::Narrow(c.typed);
            continue;
        }
        ASSERT_EQ(host.prompts.Asked().size(), askedBefore + 1) << platform::Narrow(c.typed);
        EXPECT_EQ(host.prompts.Asked().back().text, c.message);
        EXPECT_EQ(host.prompts.Asked().back().messageKind, c.kind) << platform::Narrow(c.typed);
    }
}

TEST_F(GotoLineTest, ARefusedTextLeavesThePreviousOneInTheField) {
    host.prompts.AnswerMessage(ui::MessageAnswer::Ok);
    Enter(L"12345678901");
    host.prompts.AnswerMessage(ui::MessageAnswer::Ok);
    // "deux" is refused as well, but unlike the text that was too long it does not replace what
    // the field keeps.
    Enter(L"deux");
    EXPECT_EQ(commands.Box().Text(), L"12345678901");
    Open();
    EXPECT_EQ(uikit::WindowText(commands.Box().Field()), L"12345678901") << "shown again at the next opening";
    // Closes the field again so that it is not open when the fixture destroys the window.
    Key(commands.Box().Field(), VK_ESCAPE);
}

}  // namespace
}  // namespace quillon::codegen
