// The Find and Replace dialogs over a real editor, driven through the system dialogs' own controls: their texts and
// boxes are set, their buttons clicked, and the editor's text and selection read back.

#include <windows.h>

#include <commdlg.h>
#include <dlgs.h>
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "documents/find_replace.h"
#include "editor/batch_editor.h"
#include "tests/wine/support/top_level_window.h"
#include "uikit/modeless_dialogs.h"
#include "uikit/window.h"

namespace quillon::documents {
namespace {

// A plain top-level window that passes the dialogs' notification on, as the main window does.
class Owner : public uikit::Window {
public:
    // The class is registered first because the window created next names it. Messages sent during
    // creation already reach OnMessage; findReplace_ has its null initialiser by then, so they
    // fall through.
    Owner() {
        RegisterWindowClass(L"QuillonTestFindReplaceOwner");
        Create(wine_test::VisibleTopLevel(L"QuillonTestFindReplaceOwner", L"Quillon"));
    }
    // The pointer is borrowed, not owned. Null turns the forwarding off again.
    void Route(FindReplace* findReplace) { findReplace_ = findReplace; }

protected:
    // Returning false leaves a message to the window's normal handling. That happens both without
    // a route and when FindReplace does not recognise the message.
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        if (findReplace_ == nullptr || !findReplace_->HandleMessage(message, wParam, lParam))
            return false;
        // The sender of a handled message gets 0 back.
        result = 0;
        return true;
    }

private:
    FindReplace* findReplace_ = nullptr;
};

// The members are filled in this order in the tests' braces: {true, false, true} is down, no whole
// word, match case. Empty braces mean a downward search in any case.
struct Boxes {
    bool down = true;
    bool wholeWord = false;
    bool matchCase = false;
};

document::Selection Selected(int line, int fromColumn, int toColumn) {
    return {{static_cast<std::size_t>(line - 1), static_cast<std::size_t>(fromColumn - 1)},
            {static_cast<std::size_t>(line - 1), static_cast<std::size_t>(toColumn - 1)},
            false};
}

// An empty selection, so comparing with it checks the position and also that nothing is selected.
document::Selection CaretAt(int line, int column) {
    return Selected(line, column, column);
}

// The LPARAM carries the address of the caller's set. That works because EnumThreadWindows makes
// its callbacks before it returns, while the set is still alive.
BOOL CALLBACK AddIfVisible(HWND window, LPARAM windows) {
    if (::IsWindowVisible(window))
        reinterpret_cast<std::set<HWND>*>(windows)->insert(window);
    // FALSE would end the enumeration at this window.
    return TRUE;
}

// The message is built by hand and never queued, so a test can hand it straight to the dialog
// translation and look at the answer.
MSG KeyDown(HWND window, WPARAM key) {
    MSG message{};
    message.hwnd = window;
    message.message = WM_KEYDOWN;
    message.wParam = key;
    return message;
}

// Sets up an owner window, a real editor inside it and the FindReplace object that joins the two.
// Every test starts with no dialog open and nothing searched yet.
class FindReplaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed assertion here keeps the test body from running, so the tests can rely on both
        // windows.
        ASSERT_NE(owner_.Handle(), nullptr);
        ASSERT_TRUE(editor_.Create(owner_.Handle(), {0, 0, 600, 400}));
        // Built after the editor's window exists. The route comes last because it needs the
        // address of the object inside the optional.
        findReplace_.emplace(owner_.Handle(), editor_);
        owner_.Route(&*findReplace_);
    }
    // findReplace_ is declared last and so destroyed first, while the owner's window still exists.
    // Without this the owner could pass a late message to a dead object.
    void TearDown() override { owner_.Route(nullptr); }

    // Must not be called once a test has reset findReplace_.
    FindReplace& Dialogs() { return *findReplace_; }

    // The handle is asked for after showing and is null if no dialog came up, so callers assert on
    // it before using it.
    HWND OpenFind() {
        Dialogs().ShowFind();
        return Dialogs().FindDialogWindow();
    }
    HWND OpenReplace() {
        Dialogs().ShowReplace();
        return Dialogs().ReplaceDialogWindow();
    }

    // Runs the messages waiting in the queue through the loop the program uses.
    void Pump() {
        // Drains the queue and returns as soon as it is empty; it does not wait for messages still
        // to come.
        MSG message{};
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            // A message taken here is finished with. Dispatching it as well would handle the same
            // key twice.
            if (uikit::TranslateModelessDialogMessage(message))
                continue;
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }

    static void SetBoxes(HWND dialog, const Boxes& boxes) {
        // The system's Replace dialog has no direction buttons, so `down` is ignored there. In the
        // Find dialog rad1 is up and rad2 is down.
        if (::GetDlgItem(dialog, rad1) != nullptr)
            ::CheckRadioButton(dialog, rad1, rad2, boxes.down ? rad2 : rad1);
        ::CheckDlgButton(dialog, chx1, boxes.wholeWord ? BST_CHECKED : BST_UNCHECKED);
        ::CheckDlgButton(dialog, chx2, boxes.matchCase ? BST_CHECKED : BST_UNCHECKED);
    }
    // A missing button reads as unchecked, so `down` comes back false for a Replace dialog and
    // means nothing there.
    static Boxes BoxesOf(HWND dialog) {
        return {::IsDlgButtonChecked(dialog, rad2) == BST_CHECKED, ::IsDlgButtonChecked(dialog, chx1) == BST_CHECKED,
                ::IsDlgButtonChecked(dialog, chx2) == BST_CHECKED};
    }
    static std::wstring TextOf(HWND dialog, int id) {
        // Longer texts would be cut to 299 characters and the terminator; the tests' texts are far
        // shorter.
        wchar_t text[300] = {};
        ::GetDlgItemTextW(dialog, id, text, 300);
        return text;
    }
    // SendMessage returns after the click has been handled, so a test can check the editor on its
    // next line. A failed assertion leaves this helper but not the calling test.
    static void Click(HWND dialog, int id) {
        const HWND button = ::GetDlgItem(dialog, id);
        ASSERT_NE(button, nullptr) << "button " << id;
        // The system dialogs grey their search buttons while the search text is empty. This makes
        // such a click fail visibly.
        ASSERT_TRUE(::IsWindowEnabled(button)) << "button " << id;
        ::SendMessageW(button, BM_CLICK, 0, 0);
    }
    // Fills the dialog and presses one of its buttons, as the user would.
    static void Press(HWND dialog,
                      int button,
                      const wchar_t* findWhat,
                      const Boxes& boxes,
                      const wchar_t* replaceWith = nullptr) {
        ::SetDlgItemTextW(dialog, edt1, findWhat);
        // Null leaves the replacement text as it is; the Find dialog has no such field.
        if (replaceWith != nullptr)
            ::SetDlgItemTextW(dialog, edt2, replaceWith);
        SetBoxes(dialog, boxes);
        // Comes last, because the dialog reads its fields and boxes when the button is pressed.
        Click(dialog, button);
    }

    // The visible windows of this thread: a message box would show up here.
    static std::set<HWND> VisibleWindows() {
        // Tests compare one set taken before an action with one taken after it, so a window that
        // was already open does not count as a new one.
        std::set<HWND> windows;
        ::EnumThreadWindows(::GetCurrentThreadId(), AddIfVisible, reinterpret_cast<LPARAM>(&windows));
        return windows;
    }

    // The order matters: members are destroyed from the last to the first, so FindReplace goes
    // before the editor it refers to, and the editor before its parent window.
    Owner owner_;
    editor::BatchEditor editor_;
    // Optional because it can be built only after the editor's window, and so that a test can
    // destroy it early with a dialog still open.
    std::optional<FindReplace> findReplace_;
};

TEST_F(FindReplaceTest, F3BeforeAnySearchOpensTheFindDialogAndBothStartDownOnly) {
    editor_.LoadText("goto fin\r\n:fin");
    Dialogs().FindNext();
    const HWND find = Dialogs().FindDialogWindow();
    ASSERT_NE(find, nullptr);
    EXPECT_TRUE(::IsWindowVisible(find));
    // The dialog is a separate top-level window owned by the main one, not a child inside it.
    EXPECT_EQ(::GetWindow(find, GW_OWNER), owner_.Handle());
    EXPECT_EQ(Dialogs().ReplaceDialogWindow(), nullptr);
    EXPECT_EQ(editor_.Selection(), CaretAt(1, 1)) << "F3 with nothing to repeat searches nothing";
    const Boxes findBoxes = BoxesOf(find);
    EXPECT_TRUE(findBoxes.down);
    EXPECT_FALSE(findBoxes.wholeWord);
    EXPECT_FALSE(findBoxes.matchCase);
    // The caret selects nothing, so there is no text to preset.
    EXPECT_EQ(TextOf(find, edt1), L"");

    const HWND replace = OpenReplace();
    ASSERT_NE(replace, nullptr);
    // Read directly and not through BoxesOf, since this dialog has no direction to report.
    EXPECT_EQ(::IsDlgButtonChecked(replace, chx1), BST_UNCHECKED);
    EXPECT_EQ(::IsDlgButtonChecked(replace, chx2), BST_UNCHECKED);
}

TEST_F(FindReplaceTest, EachDialogIsPresetWithTheTrimmedSelectionAndKeepsItsOwnText) {
    editor_.LoadText("echo\r\n  goto fin  \r\nset x=1");
    // The line is two blanks, eight characters and two blanks: twelve in all, so the exclusive end
    // is column 13.
    editor_.SetSelection(Selected(2, 1, 13));
    ASSERT_EQ(editor_.SelectedText(), "  goto fin  ");
    const HWND find = OpenFind();
    ASSERT_NE(find, nullptr);
    EXPECT_EQ(TextOf(find, edt1), L"goto fin");

    editor_.SetSelection(Selected(3, 1, 4));
    const HWND replace = OpenReplace();
    ASSERT_NE(replace, nullptr);
    EXPECT_EQ(TextOf(replace, edt1), L"set");
    EXPECT_EQ(TextOf(find, edt1), L"goto fin") << "the Replace dialog's preset is its own";

    // Nothing to take from the editor: the open dialog keeps its text; a new selection replaces it.
    editor_.SetSelection(CaretAt(1, 1));
    EXPECT_EQ(OpenFind(), find) << "shown again, not a second dialog";
    EXPECT_EQ(TextOf(find, edt1), L"goto fin");
    editor_.SetSelection(Selected(1, 1, 5));
    OpenFind();
    EXPECT_EQ(TextOf(find, edt1), L"echo");

    // Closed and opened again, a dialog shows what it held.
    SetBoxes(find, {false, true, false});
    // Cancel is enough to keep the boxes set just above, though no search was made with them.
    Click(find, IDCANCEL);
    EXPECT_EQ(Dialogs().FindDialogWindow(), nullptr);
    // Checked without pumping: the window is already destroyed when the click returns.
    EXPECT_FALSE(::IsWindow(find));
    editor_.SetSelection(CaretAt(1, 1));
    const HWND reopened = OpenFind();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(TextOf(reopened, edt1), L"echo");
    const Boxes boxes = BoxesOf(reopened);
    // These are the values set just before Cancel, not the defaults, which would be down and no
    // whole word.
    EXPECT_FALSE(boxes.down);
    EXPECT_TRUE(boxes.wholeWord);
    EXPECT_FALSE(boxes.matchCase);
}

TEST_F(FindReplaceTest, FindSearchesFromTheCaretWithTheDialogsDirectionAndBoxes) {
    const std::string text = "set fin=1\r\ngoto FIN\r\n:fin\r\necho final";
    const struct {
        const char* label;
        // A non-empty start stands for an earlier match: a search goes on from its far end
        // downwards, or from its near end upwards, and so does not find the same match again.
        document::Selection start;
        const wchar_t* findWhat;
        Boxes boxes;
        document::Selection expected;
    } cases[] = {
        {"down from the top", CaretAt(1, 1), L"fin", {}, Selected(1, 5, 8)},
        {"down from after a match finds the next", Selected(1, 5, 8), L"fin", {}, Selected(2, 6, 9)},
        {"down, match case", CaretAt(1, 1), L"FIN", {true, false, true}, Selected(2, 6, 9)},
        {"up from the end", CaretAt(4, 11), L"fin", {false, false, false}, Selected(4, 6, 9)},
        {"up, whole word skips final", CaretAt(4, 11), L"fin", {false, true, false}, Selected(3, 2, 5)},
        {"up from inside a selection starts before it",
         Selected(3, 2, 5),
         L"fin",
         {false, false, false},
         Selected(2, 6, 9)},
        {"no match in that case: nothing moves", CaretAt(1, 1), L"Fin", {true, false, true}, CaretAt(1, 1)},
        {"up from the top finds nothing", CaretAt(1, 1), L"fin", {false, false, false}, CaretAt(1, 1)},
    };
    const HWND find = OpenFind();
    ASSERT_NE(find, nullptr);
    for (const auto& c : cases) {
        // Reloading for each case also clears the modified state, so the last check below speaks
        // for this search alone.
        editor_.LoadText(text);
        editor_.SetSelection(c.start);
        Press(find, IDOK, c.findWhat, c.boxes);
        EXPECT_EQ(editor_.Selection(), c.expected) << c.label;
        EXPECT_EQ(editor_.Text(), text) << c.label;
        EXPECT_FALSE(editor_.IsModified()) << c.label;
    }
}

TEST_F(FindReplaceTest, AMatchOffScreenIsScrolledIntoView) {
    std::string text;
    for (int line = 1; line <= 300; ++line)
        text += line == 250 ? "goto fin\r\n" : "echo .\r\n";
    editor_.LoadText(text);
    const HWND find = OpenFind();
    ASSERT_NE(find, nullptr);
    // Without this starting point the test could pass with no scrolling at all.
    ASSERT_EQ(editor_.TopLine(), 1);
    Press(find, IDOK, L"goto", {});
    EXPECT_EQ(editor_.Selection(), Selected(250, 1, 5));
    EXPECT_LE(editor_.TopLine(), 250);
    // The last visible line is top plus count minus 1. With top 240 and 20 lines, 240 to 259 are
    // shown and 260 is greater than 250.
    EXPECT_GT(editor_.TopLine() + editor_.VisibleLineCount(), 250);
}

TEST_F(FindReplaceTest, SearchingUpFromTheTopShowsNothing) {
    editor_.LoadText("echo fin\r\ngoto fin");
    const HWND find = OpenFind();
    ASSERT_NE(find, nullptr);
    // Taken with the dialog already open, so the dialog is in both sets and only a new window
    // makes them differ.
    const std::set<HWND> before = VisibleWindows();
    Press(find, IDOK, L"fin", {false, false, false});
    Dialogs().FindNext();
    // Gives a window opened by a posted message the chance to appear before the comparison.
    Pump();
    EXPECT_EQ(VisibleWindows(), before) << "no message box";
    EXPECT_EQ(editor_.Selection(), CaretAt(1, 1));
    EXPECT_FALSE(editor_.IsModified());
    EXPECT_FALSE(editor_.CanUndo());
}

TEST_F(FindReplaceTest, F3RepeatsTheFindWithTheFindDialogsChoices) {
    editor_.LoadText("goto fin\r\n:FIN\r\n:fin");
    const HWND find = OpenFind();
    ASSERT_NE(find, nullptr);
    Press(find, IDOK, L"fin", {true, false, true});
    EXPECT_EQ(editor_.Selection(), Selected(1, 6, 9));
    Dialogs().FindNext();
    EXPECT_EQ(editor_.Selection(), Selected(3, 2, 5)) << "match case kept: :FIN skipped";
    Dialogs().FindNext();
    EXPECT_EQ(editor_.Selection(), Selected(3, 2, 5)) << "no wrapping to the top";

    // The dialog's boxes as they are now, even before its button is pressed again.
    SetBoxes(find, {false, false, false});
    Dialogs().FindNext();
    EXPECT_EQ(editor_.Selection(), Selected(2, 2, 5));
}

TEST_F(FindReplaceTest, ReplaceGoesForwardFromTheCaretWithoutAsking) {
    editor_.LoadText("set x\r\nset y\r\nset z");
    editor_.SetSelection(CaretAt(1, 4));
    const HWND replace = OpenReplace();
    ASSERT_NE(replace, nullptr);
    const std::set<HWND> before = VisibleWindows();
    Press(replace, psh1, L"set", {true, true, false}, L"SET");
    EXPECT_EQ(editor_.Text(), "set x\r\nset y\r\nset z") << "the caret is no occurrence: the first click finds";
    EXPECT_EQ(editor_.Selection(), Selected(2, 1, 4));
    Click(replace, psh1);
    EXPECT_EQ(editor_.Text(), "set x\r\nSET y\r\nset z");
    EXPECT_EQ(editor_.Selection(), Selected(3, 1, 4));
    Dialogs().FindNext();
    EXPECT_EQ(editor_.Text(), "set x\r\nSET y\r\nSET z") << "F3 replaces again";
    Pump();
    EXPECT_EQ(VisibleWindows(), before) << "no confirmation asked";
    EXPECT_EQ(Dialogs().ReplaceDialogWindow(), replace) << "a single replacement leaves the dialog open";
}

TEST_F(FindReplaceTest, ReplaceAllClosesTheDialogAndF3RepeatsItFromTheCaretAsOneUndoStep) {
    const std::string text = "goto a\r\ngoto b\r\nGOTO c\r\ngotoX";
    editor_.LoadText(text);
    editor_.SetSelection(CaretAt(2, 1));
    const HWND replace = OpenReplace();
    ASSERT_NE(replace, nullptr);
    Press(replace, psh2, L"goto", {true, true, false}, L"call");
    EXPECT_EQ(editor_.Text(), "goto a\r\ncall b\r\ncall c\r\ngotoX") << "from the caret, whole words, any case";
    EXPECT_FALSE(::IsWindowVisible(replace)) << "the dialog goes at once";
    // The dialog is hidden at once, but its removal is checked only after the waiting messages
    // have run.
    Pump();
    EXPECT_EQ(Dialogs().ReplaceDialogWindow(), nullptr);
    EXPECT_FALSE(::IsWindow(replace));

    editor_.SetSelection(CaretAt(1, 1));
    Dialogs().FindNext();
    EXPECT_EQ(editor_.Text(), "call a\r\ncall b\r\ncall c\r\ngotoX") << "F3 replaces all again, from the caret";
    editor_.Undo();
    EXPECT_EQ(editor_.Text(), "goto a\r\ncall b\r\ncall c\r\ngotoX") << "the repeated replace-all is one step";
    editor_.Undo();
    EXPECT_EQ(editor_.Text(), text);

    // Opened again, the dialog shows the texts and boxes of that replace-all.
    const HWND reopened = OpenReplace();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(TextOf(reopened, edt1), L"goto");
    EXPECT_EQ(TextOf(reopened, edt2), L"call");
    EXPECT_TRUE(BoxesOf(reopened).wholeWord);
}

TEST_F(FindReplaceTest, ReplaceDialogsFindNextUsesTheFindDialogsDirectionAndBoxes) {
    const std::string text = "FIN fin\r\nFIN fin\r\nfin";
    // Runs once with the Find dialog open and once with it closed, as its choices must count in
    // both cases.
    for (const bool findDialogOpen : {true, false}) {
        const char* label = findDialogOpen ? "Find dialog open" : "Find dialog closed";
        editor_.LoadText(text);
        const HWND find = OpenFind();
        ASSERT_NE(find, nullptr);
        // Up and match case, set in the Find dialog without searching.
        ::SetDlgItemTextW(find, edt1, L"something else");
        SetBoxes(find, {false, false, true});
        if (!findDialogOpen)
            Click(find, IDCANCEL);

        editor_.SetSelection(CaretAt(3, 4));
        const HWND replace = OpenReplace();
        ASSERT_NE(replace, nullptr);
        // The boxes given here contradict the Find dialog's on purpose; the result shows which of
        // them were used.
        Press(replace, IDOK, L"FIN", {true, false, false}, L"x");
        EXPECT_EQ(editor_.Selection(), Selected(2, 1, 4)) << label << ": upwards, matching case";
        EXPECT_EQ(editor_.Text(), text) << label;
        if (findDialogOpen) {
            EXPECT_EQ(TextOf(find, edt1), L"FIN") << label << ": the text is copied into the Find dialog";
        }

        // The last request is now a find: F3 goes on upwards with the copied text.
        Dialogs().FindNext();
        // Going up from 2:1, the lower case "fin" at 1:5 is passed over for the "FIN" at 1:1.
        EXPECT_EQ(editor_.Selection(), Selected(1, 1, 4)) << label;
        Click(replace, IDCANCEL);
        // Both dialogs are closed so that the next round opens them afresh. The Find dialog may be
        // gone already.
        if (Dialogs().FindDialogWindow() != nullptr)
            Click(Dialogs().FindDialogWindow(), IDCANCEL);
    }
}

TEST_F(FindReplaceTest, OpenDialogsAreRegisteredSoThatTheLoopsOneCallGivesThemTheirKeys) {
    editor_.LoadText("goto fin\r\n:fin");
    const HWND find = OpenFind();
    const HWND replace = OpenReplace();
    ASSERT_NE(find, nullptr);
    ASSERT_NE(replace, nullptr);
    EXPECT_TRUE(uikit::IsModelessDialogRegistered(find));
    EXPECT_TRUE(uikit::IsModelessDialogRegistered(replace));

    const HWND edit = ::GetDlgItem(replace, edt1);
    ::SetFocus(edit);
    // The message names the edit field, not the dialog: keys go to the focused control, and the
    // dialog has to be found from it.
    MSG tab = KeyDown(edit, VK_TAB);
    EXPECT_TRUE(uikit::TranslateModelessDialogMessage(tab));
    EXPECT_NE(::GetFocus(), edit) << "Tab moved to the next control";
    MSG editorKey = KeyDown(editor_.Handle(), VK_TAB);
    EXPECT_FALSE(uikit::TranslateModelessDialogMessage(editorKey)) << "the editor's own keys are left alone";

    // Escape closes the Find dialog, Replace All the Replace dialog: both leave the list once gone.
    ::SetFocus(::GetDlgItem(find, edt1));
    // A dialog turns Escape into its Cancel command, so the Find dialog closes while this message
    // is translated.
    MSG escape = KeyDown(::GetDlgItem(find, edt1), VK_ESCAPE);
    EXPECT_TRUE(uikit::TranslateModelessDialogMessage(escape));
    Press(replace, psh2, L"fin", {}, L"FIN");
    // The Replace dialog needs the queue to run before it is gone, so the checks come after this.
    Pump();
    EXPECT_EQ(Dialogs().FindDialogWindow(), nullptr);
    EXPECT_EQ(Dialogs().ReplaceDialogWindow(), nullptr);
    EXPECT_FALSE(uikit::IsModelessDialogRegistered(find));
    EXPECT_FALSE(uikit::IsModelessDialogRegistered(replace));

    // Dialogs still open when their owner object goes are taken out as well.
    const HWND reopened = OpenFind();
    ASSERT_NE(reopened, nullptr);
    // Destroys FindReplace with its dialog still open. The handle is afterwards just a value to
    // look up in the list.
    findReplace_.reset();
    EXPECT_FALSE(uikit::IsModelessDialogRegistered(reopened));
}

}  // namespace
}  // namespace quillon::documents
