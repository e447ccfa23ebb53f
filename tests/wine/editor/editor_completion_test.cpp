/*
 * Exercises the editor's completion list: opening it by shortcut or after a trigger character,
 * narrowing it while typing, choosing an entry and closing it. Each test starts from the same
 * seven entries, and the expected lists are zero-based positions among them. Keys and mouse
 * messages go to the editor, which keeps the focus and steers the popup; the tests then read back
 * the text, the caret and the listed entries. Posted keys and the trigger's delay take effect only
 * while messages are pumped, so those tests use the two pump helpers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/encoding/utf.h"
#include "editor/completion_popup.h"
#include "editor_fixture.h"

namespace quillon::editor::testing {
namespace {

using completion::CompletionEntry;
using completion::CompletionList;
using Indexes = std::vector<std::size_t>;

// The literals are UTF-8 but the entries hold Windows-1252 text, so both are converted. The shown
// line has three parts split by tabs; the inserted text is separate, so "ECHO OFF" can be shown
// and "echo off" typed.
CompletionEntry Entry(const char* utf8ShownLine, const char* utf8InsertText) {
    return {encoding::Utf8ToCp1252(utf8ShownLine), encoding::Utf8ToCp1252(utf8InsertText)};
}

// The order is part of the tests: 0 to 4 begin with "e", and 0 to 2 of those with "ec". Moving an
// entry means changing the expected positions below.
CompletionList TestList() {
    return CompletionList({
        Entry("Commande Batch\tECHO OFF\tDésactive l'écho", "echo off"),
        Entry("Commande Batch\tECHO ON\tActive l'écho", "echo on"),
        Entry("Commande Batch\tECHO.\tAffiche une ligne vide", "echo."),
        Entry("Commande Windows NT\tENDLOCAL\tTermine les variables locales", "endlocal"),
        Entry("Commande MS-DOS\tERASE [OBJET(S)]\tEfface des fichiers", "erase [Objet(s)]"),
        Entry("Commande Batch\tGOTO\tVa au label indiqué", "goto"),
        Entry("Variable d'env.\t%TEMP%\tDossier temporaire", "%temp%"),
    });
}

// TranslateMessage posts the character belonging to a key press back to the queue, and this same
// loop then picks it up. So a posted key has had its full effect on return.
void PumpPendingMessages() {
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

// Dispatches messages (timers included) until `done` holds or `timeoutMs` has passed; waits without spinning.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    // The 64-bit tick count does not wrap in practice, so a plain comparison with the end time is
    // enough.
    const ULONGLONG end = ::GetTickCount64() + timeoutMs;
    for (;;) {
        // Runs before the condition is tested, so messages that arrived during the last wait still
        // count, even when the time is up.
        PumpPendingMessages();
        if (done())
            return true;
        // Read once for both the test and the remaining wait. Two readings could pass the end in
        // between, and the unsigned difference would become a huge timeout.
        const ULONGLONG now = ::GetTickCount64();
        if (now >= end)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
    }
}

class EditorCompletionTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // Tests that need other entries or settings call SetCompletion again, which takes the
        // place of this list.
        editor_.SetCompletion(TestList());
    }

    void PressCtrlSpace() { Key(VK_SPACE, true); }

    // As the system delivers it: the key posted, then translated by the message loop into a blank character too.
    void PressCtrlSpaceThroughTheMessageLoop() {
        // A named object, so Ctrl stays held until the function ends. The key has to be seen as
        // held when the message is handled, not when it is posted.
        HeldKeys ctrl(true, false);
        // The scan code of the space bar sits in bits 16 to 23 and the repeat count of 1 in the
        // low word, which gives 0x390001.
        const LPARAM spaceScanCode = 0x39 << 16 | 1;
        ::PostMessageW(Hwnd(), WM_KEYDOWN, VK_SPACE, spaceScanCode);
        PumpPendingMessages();
    }

    // Needs an existing completion window, as the pointer is not tested here.
    const CompletionPopup& Popup() const { return *editor_.CompletionWindow(); }
    // Without a window the result is empty, so comparing with a non-empty list also fails if
    // nothing opened.
    Indexes Listed() const { return editor_.CompletionWindow() ? Popup().ListedEntries() : Indexes{}; }
};

TEST_F(EditorCompletionTest, ShortCutOpensTheListFilteredByThePartlyTypedWordBelowTheCaret) {
    // What counts is the word just before the caret, in any case: "%T" in "cd %T", "EC" in the
    // third line. After a blank that word is empty, and all seven entries are listed.
    const struct {
        const char* typed;
        Indexes listed;
    } cases[] = {
        {"e", {0, 1, 2, 3, 4}},
        {"cd %T", {6}},
        {"goto fin & EC", {0, 1, 2}},
        {"echo ", {0, 1, 2, 3, 4, 5, 6}},
    };
    for (const auto& c : cases) {
        editor_.LoadText(c.typed);
        // Columns count from 1, so the end of the five characters of "cd %T" is column 6.
        editor_.SetCaret(1, static_cast<int>(std::string(c.typed).size()) + 1);
        // Taken before opening, so it is the place the popup has to line up with.
        const POINT caret = editor_.CaretXY();
        PressCtrlSpace();
        ASSERT_TRUE(editor_.IsCompletionOpen()) << c.typed;
        EXPECT_EQ(Listed(), c.listed) << "typed \"" << c.typed << "\"";
        EXPECT_EQ(editor_.Text(), c.typed) << "the shortcut types nothing";

        POINT caretOnScreen = caret;
        ::ClientToScreen(Hwnd(), &caretOnScreen);
        RECT popup{};
        ::GetWindowRect(Popup().Handle(), &popup);
        EXPECT_EQ(popup.left, caretOnScreen.x) << "typed \"" << c.typed << "\"";
        EXPECT_GT(popup.top, caretOnScreen.y) << "below the caret's line";
        EXPECT_EQ(::GetFocus(), Hwnd()) << "the editor keeps the focus";
        // Leaves the list closed, so the next case shows that the shortcut itself opened it.
        editor_.CloseCompletion();
    }
}

TEST_F(EditorCompletionTest, ShortCutThroughTheMessageLoopOpensWithoutTypingABlank) {
    Type(L"ec");
    PressCtrlSpaceThroughTheMessageLoop();
    EXPECT_TRUE(editor_.IsCompletionOpen());
    // The message loop also made a blank from the key press; it must be swallowed when the
    // shortcut has opened the list.
    EXPECT_EQ(editor_.Text(), "ec");
    // A further letter must still arrive: swallowing the blank may not cost the next character.
    Type(L"h");
    EXPECT_EQ(editor_.Text(), "ech");
    EXPECT_EQ(Listed(), (Indexes{0, 1, 2}));
}

TEST_F(EditorCompletionTest, TypingAndBackspaceRefilterTheOpenList) {
    Type(L"e");
    PressCtrlSpace();
    // The steps build on each other: the word goes from "e" to "ec", "echo", back to "e", then
    // "er" and finally nothing.
    const struct {
        const char* label;
        std::function<void()> action;
        Indexes listed;
    } steps[] = {
        {"typing c", [this] { Type(L"c"); }, {0, 1, 2}},
        {"typing ho", [this] { Type(L"ho"); }, {0, 1, 2}},
        {"backspace three times", [this] { Key(VK_BACK), Key(VK_BACK), Key(VK_BACK); }, {0, 1, 2, 3, 4}},
        {"typing r", [this] { Type(L"r"); }, {4}},
        {"backspace to the word's start", [this] { Key(VK_BACK), Key(VK_BACK); }, {0, 1, 2, 3, 4, 5, 6}},
    };
    for (const auto& step : steps) {
        step.action();
        ASSERT_TRUE(editor_.IsCompletionOpen()) << step.label;
        EXPECT_EQ(Listed(), step.listed) << step.label << ", text \"" << editor_.Text() << "\"";
    }
    // The word is empty at this point, so it becomes exactly "zz".
    Type(L"zz");
    EXPECT_FALSE(editor_.IsCompletionOpen()) << "nothing matches \"zz\"";
    EXPECT_EQ(editor_.Text(), "zz");
}

TEST_F(EditorCompletionTest, ChoosingReplacesTheTypedWordAsOneUndoStep) {
    const struct {
        const char* label;
        std::function<void()> choose;
    } ways[] = {
        {"Enter", [this] { Key(VK_RETURN); }},
        {"Tab", [this] { Key(VK_TAB); }},
        {"double click",
         [this] {
             // One and a half row heights down is the middle of the second row: with 16 pixel
             // rows, y is 24. That is the entry Down selects for the other two ways.
             const int secondRowY = Popup().RowHeight() + Popup().RowHeight() / 2;
             ::SendMessageW(Popup().Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(20, secondRowY));
         }},
    };
    for (const auto& way : ways) {
        editor_.LoadText("rem Fin\r\nsuite");
        editor_.SetCaret(1, 8);
        Key(VK_RETURN);
        Type(L"goto fin & Ec");
        PressCtrlSpace();
        ASSERT_TRUE(editor_.IsCompletionOpen()) << way.label;
        Key(VK_DOWN);
        EXPECT_EQ(editor_.CaretLine(), 2) << "Down moves within the list, not the caret";
        way.choose();
        EXPECT_FALSE(editor_.IsCompletionOpen()) << way.label;
        EXPECT_EQ(editor_.Text(), "rem Fin\r\ngoto fin & echo on\r\nsuite") << way.label;
        EXPECT_EQ(editor_.CaretLine(), 2) << way.label;
        // "goto fin & " has 11 characters and "echo on" 7, so the caret stands after 18, in column
        // 19.
        EXPECT_EQ(editor_.CaretColumn(), 19) << way.label;

        Key('Z', true);
        EXPECT_EQ(editor_.Text(), "rem Fin\r\ngoto fin & Ec\r\nsuite") << way.label << ": one undo";
        // Undo brings back the typed "Ec" and the caret behind it: 13 characters, column 14.
        EXPECT_EQ(editor_.CaretColumn(), 14) << way.label;
        Key('Z', true, true);
        EXPECT_EQ(editor_.Text(), "rem Fin\r\ngoto fin & echo on\r\nsuite") << way.label << ": redo";
    }
}

TEST_F(EditorCompletionTest, EndCharacterChoosesThenIsTypedAfterTheInsertedText) {
    // The first listed entry is taken in each case. Even the dot gives "echo off." and not the
    // entry "echo.", as the character is added after the choice.
    const struct {
        wchar_t typed;
        const char* expected;
    } cases[] = {
        {L' ', "if 1==1 echo off "},
        {L'(', "if 1==1 echo off("},
        {L'.', "if 1==1 echo off."},
        {L']', "if 1==1 echo off]"},
    };
    for (const auto& c : cases) {
        editor_.LoadText("if 1==1 ");
        editor_.SetCaret(1, 9);
        Type(L"ech");
        PressCtrlSpace();
        ASSERT_TRUE(editor_.IsCompletionOpen());
        Type(std::wstring(1, c.typed));
        EXPECT_FALSE(editor_.IsCompletionOpen());
        EXPECT_EQ(editor_.Text(), c.expected);
        // 8 characters before the word, 8 inserted and the end character make 17, so the caret is
        // in column 18.
        EXPECT_EQ(editor_.CaretColumn(), 18) << "after \"" << c.expected << "\"";
    }
}

TEST_F(EditorCompletionTest, EscapeClosesWithoutChange) {
    Type(L"ec");
    PressCtrlSpace();
    ASSERT_TRUE(editor_.IsCompletionOpen());
    Key(VK_ESCAPE);
    EXPECT_FALSE(editor_.IsCompletionOpen());
    EXPECT_EQ(editor_.Text(), "ec");
    EXPECT_EQ(editor_.CaretColumn(), 3);
    // Shows that Escape gave the key back: an open list would have used Enter to choose.
    Key(VK_RETURN);
    EXPECT_EQ(editor_.Text(), "ec\r\n") << "with the list closed Enter is the editor's again";
}

TEST_F(EditorCompletionTest, TriggerCharacterOpensTheListAfterTheDelay) {
    Type(L"echo.");
    EXPECT_FALSE(editor_.IsCompletionOpen()) << "not before the delay";
    // The 15 seconds are a limit for slow machines, not the delay; the wait ends as soon as the
    // list opens.
    ASSERT_TRUE(PumpUntil([this] { return editor_.IsCompletionOpen(); }, 15000)) << "never opened";
    EXPECT_EQ(Listed(), (Indexes{0, 1, 2, 3, 4, 5, 6})) << "the word after the dot is empty";
    // The dot is not part of the word, so "g" alone filters and leaves "goto".
    Type(L"g");
    EXPECT_EQ(Listed(), Indexes{5});
}

TEST_F(EditorCompletionTest, OtherTypingOrACaretMoveBeforeTheDelayCancelsTheTrigger) {
    completion::CompletionSettings quick;
    // A short delay keeps the test quick: the wait of 500 ms below is ten times as long, so a
    // trigger still pending would show.
    quick.triggerDelayMilliseconds = 50;
    editor_.SetCompletion(TestList(), quick);
    const struct {
        const char* label;
        std::function<void()> afterDot;
    } cases[] = {
        {"a letter", [this] { Type(L"x"); }},
        {"a caret move", [this] { Key(VK_LEFT); }},
    };
    for (const auto& c : cases) {
        editor_.LoadText("");
        Type(L".");
        c.afterDot();
        // The result is not used, because running out of time is the expected outcome; the check
        // follows.
        PumpUntil([this] { return editor_.IsCompletionOpen(); }, 500);
        EXPECT_FALSE(editor_.IsCompletionOpen()) << c.label;
    }
}

TEST_F(EditorCompletionTest, ListClosesWhenTheCaretOrTheViewMovesAway) {
    // With 200 more lines the text is far taller than the view, so the page-down case really
    // scrolls.
    std::string longText = "rem haut";
    for (int line = 0; line < 200; ++line)
        longText += "\r\nrem ligne";
    const struct {
        const char* label;
        std::function<void()> action;
    } cases[] = {
        {"caret moved out of the word", [this] { Key(VK_LEFT), Key(VK_LEFT), Key(VK_LEFT); }},
        {"caret moved past the word", [this] { Key(VK_RIGHT); }},
        {"focus lost", [this] { ::SetFocus(parent_.Handle()); }},
        {"scroll bar", [this] { ::SendMessageW(Hwnd(), WM_VSCROLL, SB_PAGEDOWN, 0); }},
        {"text reloaded", [this] { editor_.LoadText("ec"); }},
    };
    for (const auto& c : cases) {
        editor_.LoadText(longText);
        ::SetFocus(Hwnd());
        editor_.SetCaret(2, 1);
        Type(L"ec");
        PressCtrlSpace();
        ASSERT_TRUE(editor_.IsCompletionOpen()) << c.label;
        // Taken with the list open, so an entry inserted while closing would show as a difference.
        const std::string before = editor_.Text();
        c.action();
        EXPECT_FALSE(editor_.IsCompletionOpen()) << c.label;
        // Reloading changes the text itself, so the comparison does not apply to that case.
        if (std::string(c.label) != "text reloaded") {
            EXPECT_EQ(editor_.Text(), before) << c.label << ": nothing inserted";
        }
    }
}

TEST_F(EditorCompletionTest, ClickElsewherePutsTheCaretThereAndClosesTheList) {
    editor_.LoadText("rem un\r\nrem deux\r\nrem trois");
    editor_.SetCaret(3, 5);
    const POINT third = editor_.CaretXY();
    editor_.SetCaret(1, 7);
    Type(L" ec");
    PressCtrlSpace();
    ASSERT_TRUE(editor_.IsCompletionOpen());
    ::SendMessageW(Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(third.x + 1, third.y + 2));
    ::SendMessageW(Hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(third.x + 1, third.y + 2));
    EXPECT_FALSE(editor_.IsCompletionOpen());
    EXPECT_EQ(editor_.CaretLine(), 3);
    EXPECT_EQ(editor_.CaretColumn(), 5);
    EXPECT_EQ(editor_.Text(), "rem un ec\r\nrem deux\r\nrem trois");
}

TEST_F(EditorCompletionTest, WheelScrollsTheOpenListInsteadOfTheText) {
    completion::CompletionSettings threeRows;
    // Seven entries in three rows leave four to scroll, so a notch of three is not cut short by
    // the end of the list.
    threeRows.visibleRows = 3;
    editor_.SetCompletion(TestList(), threeRows);
    std::string text = "rem";
    for (int line = 0; line < 100; ++line)
        text += "\r\nrem";
    editor_.LoadText(text);
    editor_.SetCaret(1, 4);
    // Ends the word "rem", so the list opens on an empty word with all entries.
    Type(L" ");
    PressCtrlSpace();
    ASSERT_TRUE(editor_.IsCompletionOpen());
    ::SendMessageW(Hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    EXPECT_TRUE(editor_.IsCompletionOpen());
    EXPECT_EQ(editor_.TopLine(), 1) << "the text did not scroll";
    EXPECT_EQ(Popup().TopRow(), 3u) << "one notch scrolls three rows";
}

TEST_F(EditorCompletionTest, OwnerSettingsChooseTheShortCutAndEndCharacters) {
    completion::CompletionSettings settings;
    settings.openShortCut = ui::MakeShortCut(ui::vk::kF1 + 4);  // F5
    // Takes the place of the default end characters, among them the blank and the dot.
    settings.endCharacters = ";";
    settings.visibleRows = 3;
    editor_.SetCompletion(TestList(), settings);

    Type(L"ec");
    Key(VK_SPACE, true);
    EXPECT_FALSE(editor_.IsCompletionOpen()) << "Ctrl+Space is no longer the shortcut";
    Key(VK_F5);
    ASSERT_TRUE(editor_.IsCompletionOpen());
    RECT client{};
    ::GetClientRect(Popup().Handle(), &client);
    EXPECT_EQ(client.bottom, 3 * Popup().RowHeight()) << "three visible rows";
    Type(L" ");
    EXPECT_FALSE(editor_.IsCompletionOpen()) << "a blank ends the word but chooses nothing here";
    EXPECT_EQ(editor_.Text(), "ec ");
    // Removes the blank again, so the caret is back behind "ec" for the second opening.
    Key(VK_BACK);
    Key(VK_F5);
    ASSERT_TRUE(editor_.IsCompletionOpen());
    Type(L";");
    EXPECT_EQ(editor_.Text(), "echo off;");
}

TEST_F(EditorCompletionTest, WithoutEntriesNothingOpens) {
    editor_.SetCompletion(CompletionList{});
    Type(L"ec");
    // Goes through the message loop because the blank comes from translating the key press;
    // without a list nothing swallows it.
    PressCtrlSpaceThroughTheMessageLoop();
    EXPECT_FALSE(editor_.IsCompletionOpen());
    EXPECT_FALSE(editor_.OpenCompletion());
    EXPECT_EQ(editor_.Text(), "ec ") << "without a list Ctrl+Space types its blank";
}

TEST_F(EditorCompletionTest, DestroyingTheEditorTakesTheListWithIt) {
    HWND popup = nullptr;
    {
        // A second editor in its own block, so that its destructor runs at the closing brace with
        // the list still open.
        BatchEditor other;
        ASSERT_TRUE(other.Create(parent_.Handle(), {0, 0, 300, 200}));
        other.SetCompletion(TestList());
        ::SetFocus(other.Handle());
        ASSERT_TRUE(other.OpenCompletion());
        // The bare handle is copied, since the popup object cannot be asked once its editor is
        // gone.
        popup = other.CompletionWindow()->Handle();
        ASSERT_TRUE(::IsWindowVisible(popup));
    }
    EXPECT_FALSE(::IsWindow(popup));
}

}  // namespace
}  // namespace quillon::editor::testing
