// The debugging commands with Wine's own cmd.exe: the line-by-line run, the interpreter's step-by-step mode and its
// notice, the selection test, breakpoints acting in real runs, and the variable inspector.

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/encoding/utf.h"
#include "platform/registry.h"
#include "tests/wine/run/console_keys.h"
#include "tests/wine/run/run_fixture.h"

namespace quillon::run {
namespace {

using namespace run_test;

// The tests start debugging commands through runs_ and judge them by the files that the executed
// batches write in the test folder, or by the state of the editor, settings and windows. A run
// sits in a scope with a Watchdog, plus ConsoleKeys where the batch waits for a key, and the
// evidence is read after that scope ends. Actions for a modal dialog are scheduled with
// DoDuringWait before the command that opens it, since that command does not return until the
// dialog is closed.
constexpr char kListingMissingError[] =
    "Impossible de trouver le fichier temporaire contenant les variables. Quillon ne peut pas continuer.";

// Adds a trace to the shared run fixture: batches append words to one file, so the order of its
// lines is the order of execution, and a skipped line leaves no word.
class DebugRunTest : public RunTest {
protected:
    // The evidence of a breakpoint or a command: a line appended to "trace.txt" in the test folder.
    std::string TraceLine(const std::string& word) const {
        // No space stands before ">>", because echo would write it into the file. TraceLine("un")
        // gives echo un>> "...\trace.txt". A word ending in a separate digit, such as "deux 2",
        // would not work: cmd.exe reads that digit as the handle to redirect.
        return "echo " + word + ">> \"" + platform::NarrowAnsi(folder_.wstring()) + "\\trace.txt\"";
    }
    // Expected traces carry no final line break, although echo ends each word with one.
    std::string Trace() const { return ReadEvidence(Evidence("trace.txt")); }

    // Replaces the whole text as an edit of the current document rather than by loading a file, so
    // an untitled document stays untitled.
    void SetText(const std::string& text) {
        Editor().SelectAll();
        Editor().SetSelText(text);
    }
};

TEST_F(DebugRunTest, DebugCommandsHaveTheirCaptionsAndShortcuts) {
    struct Expected {
        const char* name;
        const char* caption;
        ui::ShortCut shortCut;
    };
    // A missing shortcut is written as kNoShortCut, so a command that gained one by mistake would
    // fail too.
    const Expected table[] = {
        {"SoftStepByStep", "&Pas à pas", ui::MakeShortCut(VK_F7, ui::kCtrlFlag)},
        {"SoftLineToLine", "&Exécution ligne par ligne", ui::MakeShortCut(VK_F7)},
        {"SoftSetBkp", "Poser un &point d'arrêt", ui::kNoShortCut},
        {"SoftTestSel", "Tester la &sélection", ui::MakeShortCut(VK_F9, ui::kCtrlFlag | ui::kShiftFlag)},
        {"SoftTestLine", "Tester une &ligne ou un bloc...", ui::MakeShortCut(VK_F8)},
        {"SoftVarsTools", "&Inspecteur de variables", ui::MakeShortCut(VK_F10)},
    };
    for (const Expected& expected : table) {
        const ui::Action* action = host_.actions.Table().Find(expected.name);
        // Stops here when the name is unknown, as the checks below dereference the pointer.
        ASSERT_NE(action, nullptr) << expected.name;
        EXPECT_EQ(action->caption, expected.caption) << expected.name;
        EXPECT_EQ(action->shortCut, expected.shortCut) << expected.name;
        EXPECT_EQ(action->category, "Programme") << expected.name;
    }
}

TEST_F(DebugRunTest, LineByLineRunsEveryCommandAfterItsPromptAndDeletesItsWrapper) {
    // The remark and the empty line produce no evidence; they check that the lines around them
    // still run in order. EvidenceBatch then records the name and folder of the batch that really
    // ran.
    const std::filesystem::path document =
        WriteFile(folder_ / "doc" / "pas.bat", "@echo off\r\nrem rien\r\n" + TraceLine("un") + "\r\n\r\n" +
                                                   TraceLine("deux") + "\r\n" + EvidenceBatch());
    ASSERT_TRUE(host_.LoadDocument(document));
    {
        const Watchdog watchdog;
        // Line by line, the run waits at its prompts. The keys come from a timer of this thread,
        // so they arrive only while the command dispatches messages as it waits.
        const ConsoleKeys keys;
        runs_.SoftLineToLineExecute();
    }
    ExpectNoWatchdog();
    EXPECT_EQ(Trace(), "un\r\ndeux");
    // The recorded name is the wrapper's, not the document's: the run goes through a "~$" copy
    // placed beside the saved file.
    EXPECT_EQ(ReadEvidence(Evidence("name.txt")), "~$pas.bat");
    EXPECT_EQ(ReadEvidence(Evidence("where.txt")), platform::NarrowAnsi((folder_ / "doc").wstring()));
    EXPECT_FALSE(platform::FileExists(folder_ / "doc" / "~$pas.bat")) << "the wrapper was left behind";
}

TEST_F(DebugRunTest, UntitledLineByLineRunUsesLinetoBatInTheTemporaryFolder) {
    // No document is loaded, so there is no folder of its own for the wrapper to go in.
    SetText(EvidenceBatch());
    {
        const Watchdog watchdog;
        const ConsoleKeys keys;
        runs_.SoftLineToLineExecute();
    }
    ExpectNoWatchdog();
    EXPECT_EQ(ReadEvidence(Evidence("name.txt")), "lineto.bat");
    EXPECT_FALSE(platform::FileExists(std::filesystem::path(run::GetWinTempDir()) / L"lineto.bat"));
}

// The notice is KyrQl60's dialog in the program; here a stand-in records what it was given and answers.
struct NoticeCase {
    std::optional<bool> storedBefore;  // DisPAPMsgShow before the command; nothing when missing
    std::int32_t modalResult;
    std::uint8_t neverPromptChecked;
    bool noticeShown;
    bool runs;
    bool storedAfter;
};

// In the table, result 1 continues and 2 cancels. The tick is stored only together with 1: the
// third row ticks the box but cancels, so the setting stays false. In the last row the dialog is
// never called and its result plays no part.
TEST_F(DebugRunTest, StepByStepNoticeDecidesTheRunAndTheNeverShowAgainSetting) {
    const NoticeCase table[] = {
        {std::nullopt, 1, 0, true, true, false},  // Continuer
        {std::nullopt, 1, 1, true, true, true},   // Continuer with the box ticked
        {false, 2, 1, true, false, false},        // Annuler with the box ticked changes nothing
        {false, 2, 0, true, false, false},
        {true, 0, 0, false, true, true},  // already suppressed: runs without the notice
    };
    for (const NoticeCase& row : table) {
        SCOPED_TRACE(testing::Message() << "result " << row.modalResult << ", ticked " << int(row.neverPromptChecked));
        // Every row starts from an empty settings key, so nothing stored by the row before can
        // decide this one. The key goes first because deleting it later would also remove the
        // values written below. The old name.txt goes too, or a row that must not run would find
        // the evidence of an earlier run.
        platform::RegistryKey::Delete(HKEY_CURRENT_USER, wine_test::FakeHostSettingsLocation().settingsKeyPath);
        Settings().Write(run::kAutoPauseSetting, false);
        if (row.storedBefore)
            Settings().Write(run::kDisPAPMsgShowSetting, *row.storedBefore);
        ::DeleteFileW(Evidence("name.txt").c_str());

        int shown = 0;
        std::map<std::string, std::string> texts;
        runs_.SetKyrMessageDialog([&](HWND owner, const KyrMsgInfoIn& info) {
            ++shown;
            EXPECT_EQ(owner, host_.Handle());
            EXPECT_EQ(info.Kind, kKyrInformation);
            texts["title"] = info.TitleText;
            texts["action"] = info.ActionText;
            texts["never"] = info.NeverPromptText;
            texts["continue"] = info.ContinueText;
            texts["cancel"] = info.CancelText;
            texts["description"] = info.DescriptionText;
            // The parts of the notice that are left out arrive as null pointers, not as empty
            // texts.
            EXPECT_EQ(info.DetailsText, nullptr);
            EXPECT_EQ(info.DetailsCallback, nullptr);
            EXPECT_EQ(info.IconHandle, nullptr);
            EXPECT_EQ(info.CaptionText, nullptr);
            return KyrMsgInfoOut{row.modalResult, row.neverPromptChecked};
        });
        SetText(EvidenceBatch());
        {
            const Watchdog watchdog;
            runs_.SoftStepByStepExecute();
        }
        ExpectNoWatchdog();
        EXPECT_EQ(shown, row.noticeShown ? 1 : 0);
        // ReadEvidence answers "<absent>" for a file that does not exist, which here proves that
        // cancelling started no batch.
        EXPECT_EQ(ReadEvidence(Evidence("name.txt")), row.runs ? "tempp.bat" : "<absent>");
        EXPECT_EQ(Settings().Read(run::kDisPAPMsgShowSetting), row.storedAfter);
        if (row.noticeShown) {
            // The notice receives its texts in code page 1252, so the accented literals are
            // converted first. Plain ASCII texts have the same bytes in both encodings and are
            // compared directly.
            EXPECT_EQ(texts["title"],
                      encoding::Utf8ToCp1252("Veuillez lire attentivement les informations ci-dessous :"));
            EXPECT_EQ(texts["action"],
                      encoding::Utf8ToCp1252("Cliquez sur \"Continuer\" pour poursuivre le test pas à pas."));
            EXPECT_EQ(texts["never"], "Ne plus afficher ce message");
            EXPECT_EQ(texts["continue"], "&Continuer");
            EXPECT_EQ(texts["cancel"], "&Annuler");
            // Searching backwards from position 0 can match only at the very start, so this tests
            // the beginning of the description without fixing the rest.
            EXPECT_EQ(texts["description"].rfind(encoding::Utf8ToCp1252("<b>Votre fichier va être testé ligne par "
                                                                        "ligne.</b>"),
                                                 0),
                      0u);
        }
    }
    // Each run removes the copy it created.
    EXPECT_FALSE(platform::FileExists(std::filesystem::path(run::GetWinTempDir()) / L"tempp.bat"));
}

TEST_F(DebugRunTest, SelectionTestRunsTheSelectedLinesFromTheTemporaryFolder) {
    // The selected batch keeps a copy of its wrapper, which is gone after the run.
    const std::filesystem::path document =
        WriteFile(folder_ / "doc" / "sel.bat",
                  "rem avant\r\n" +
                      EvidenceBatch("type %0 > \"" + platform::NarrowAnsi(folder_.wstring()) + "\\wrapper.txt\"\r\n") +
                      "rem fin\r\n");
    ASSERT_TRUE(host_.LoadDocument(document));
    // The optional itself is tested: the value must be missing, not merely false, for the later
    // check to show that the run created it.
    ASSERT_FALSE(platform::RegistryKey::Create(HKEY_CURRENT_USER, wine_test::FakeHostSettingsLocation().settingsKeyPath)
                     .TryReadBool("AutoNoEcho"));
    // Everything but the first and the last line.
    Editor().SetSelection({{1, 0}, {Editor().Document().LineCount() - 1, 0}, false});
    {
        const Watchdog watchdog;
        runs_.SoftTestSelExecute();
    }
    ExpectNoWatchdog();
    // Both recorded parameters are empty: the selection ran without any.
    EXPECT_EQ(ReadEvidence(Evidence("result.txt")), "[] []");
    // The document is saved in "doc", yet the selected lines run in the temporary folder.
    EXPECT_EQ(ReadEvidence(Evidence("where.txt")), platform::NarrowAnsi(run::GetWinTempDir()));
    // Written as true at the first selection test; the wrapper then starts with "@echo off".
    EXPECT_TRUE(platform::RegistryKey::Create(HKEY_CURRENT_USER, wine_test::FakeHostSettingsLocation().settingsKeyPath)
                    .TryReadBool("AutoNoEcho")
                    .value_or(false));
    // The first "@echo off" is the one added through AutoNoEcho, the second is the opening line of
    // the selected batch itself.
    EXPECT_EQ(ReadEvidence(Evidence("wrapper.txt")).rfind("@echo off\r\n@echo off\r\necho [%1]", 0), 0u)
        << ReadEvidence(Evidence("wrapper.txt"));
    EXPECT_FALSE(platform::FileExists(folder_ / "doc" / "~$sel.bat")) << "the selection's wrapper was left behind";
}

TEST_F(DebugRunTest, RangeTestRunsTheChosenLinesWithItsOwnParametersAndKeepsItsSettings) {
    SetText("@echo off\r\n" + TraceLine("un") + "\r\n" + TraceLine("deux %1") + "\r\n" + TraceLine("trois") + "\r\n");
    // These are the parameters of ordinary runs. They differ from those typed in the dialog so
    // that the trace shows which set replaced %1.
    ApplyParameters(L"ignore");
    // The caret's line is what the dialog offers as the start of the range, here 3.
    Editor().SetCaret(3, 1);
    // CheckRadioButton changes the buttons without notifying the dialog, so the click notification
    // is sent separately. The limits are typed after the switch to a block.
    DoDuringWait(200, [] {
        const HWND dialog = ::GetActiveWindow();
        ::CheckRadioButton(dialog, run::TLinesTest::kLineRadio, run::TLinesTest::kBlockRadio,
                           run::TLinesTest::kBlockRadio);
        ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(run::TLinesTest::kBlockRadio, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(dialog, run::TLinesTest::kBlockRadio)));
        ::SetDlgItemTextW(dialog, run::TLinesTest::kEdit2, L"2");  // swapped with the start, 3
        ::SetDlgItemTextW(dialog, run::TLinesTest::kEdit3, L"propre");
        ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDOK)));
    });
    {
        const Watchdog watchdog;
        runs_.SoftTestLineExecute();
    }
    ExpectNoWatchdog();
    EXPECT_EQ(Trace(), "un\r\ndeux propre");
    EXPECT_EQ(runs_.LinesTestControls().parameters, "propre");
}

TEST_F(DebugRunTest, BreakpointCodeRunsRightBeforeItsLineInTheCurrentFileTest) {
    SetText("@echo off\r\n" + TraceLine("avant") + "\r\n" + TraceLine("ligne") + "\r\n" + TraceLine("apres") + "\r\n");
    run::Breakpoint breakpoint;
    breakpoint.action = run::BreakpointAction::RunCode;
    breakpoint.code = TraceLine("arret");
    runs_.Breakpoints().Place(3, breakpoint);
    {
        const Watchdog watchdog;
        runs_.SoftTestCurrent();
    }
    ExpectNoWatchdog();
    EXPECT_EQ(Trace(), "avant\r\narret\r\nligne\r\napres");
}

TEST_F(DebugRunTest, BreakpointOnALabelStopsAJumpToIt) {
    SetText("@echo off\r\ngoto fin\r\n" + TraceLine("saute") + "\r\n:fin\r\n" + TraceLine("fin") + "\r\n");
    run::Breakpoint breakpoint;
    breakpoint.action = run::BreakpointAction::RunCode;
    breakpoint.code = TraceLine("arret");
    runs_.Breakpoints().Place(4, breakpoint);
    {
        const Watchdog watchdog;
        const ConsoleKeys keys;
        runs_.SoftLineToLineExecute();
    }
    ExpectNoWatchdog();
    EXPECT_EQ(Trace(), "arret\r\nfin");
}

TEST_F(DebugRunTest, BreakpointsFollowTheirLinesAndBelongToTheDocument) {
    SetText("un\r\ndeux\r\ntrois\r\n");
    run::Breakpoint pause;
    pause.action = run::BreakpointAction::Pause;
    // Place and HasBreakpoint count lines from 1, while the line field of a listed breakpoint
    // counts from 0.
    runs_.Breakpoints().Place(2, pause);
    EXPECT_TRUE(Editor().HasBreakpoint(2));

    // A line inserted above moves the breakpoint with its line.
    Editor().SetCaret(1, 1);
    Editor().SetSelText("zero\r\n");
    std::vector<run::Breakpoint> breakpoints = runs_.Breakpoints().DocumentBreakpoints();
    ASSERT_EQ(breakpoints.size(), 1u);
    EXPECT_EQ(breakpoints[0].line, 2u);
    EXPECT_EQ(breakpoints[0].action, run::BreakpointAction::Pause);

    // Outside placing mode a click on the mark removes it; elsewhere it does nothing.
    runs_.OnGutterClick(1);
    EXPECT_EQ(runs_.Breakpoints().DocumentBreakpoints().size(), 1u);
    runs_.OnGutterClick(3);
    EXPECT_TRUE(runs_.Breakpoints().DocumentBreakpoints().empty());
    EXPECT_FALSE(Editor().HasBreakpoint(3));

    // A breakpoint is placed again so that the replacement of the document has something to clear.
    runs_.Breakpoints().Place(1, pause);
    host_.ReplaceDocument({}, host::CurrentFile());
    EXPECT_TRUE(runs_.Breakpoints().DocumentBreakpoints().empty()) << "a new document starts without breakpoints";
}

TEST_F(DebugRunTest, PlacingModeAsksWhatTheBreakpointDoesAtTheClickedLine) {
    SetText("un\r\ndeux\r\n");
    runs_.SoftSetBkpExecute();
    EXPECT_TRUE(runs_.Breakpoints().Placing());
    std::wstring caption;
    // Scheduled before the click, because the sent button message opens the dialog and returns
    // only after it closes. OK is pressed without touching any choice.
    DoDuringWait(200, [&caption] {
        const HWND dialog = ::GetActiveWindow();
        wchar_t text[128] = {};
        ::GetWindowTextW(dialog, text, 128);
        caption = text;
        ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    // A real click in the gutter of the first line.
    ::SendMessageW(Editor().Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    ::SendMessageW(Editor().Handle(), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    EXPECT_EQ(caption, L"Poser un point d'arr\u00EAt");
    // One placement ends the mode, so a later click in the gutter does not ask again.
    EXPECT_FALSE(runs_.Breakpoints().Placing());
    const std::vector<run::Breakpoint> breakpoints = runs_.Breakpoints().DocumentBreakpoints();
    ASSERT_EQ(breakpoints.size(), 1u);
    EXPECT_EQ(breakpoints[0].line, 0u);
    // ShowLine is the action given when the dialog is accepted as it opens.
    EXPECT_EQ(breakpoints[0].action, run::BreakpointAction::ShowLine);
}

TEST_F(DebugRunTest, VariableInspectorListsTheEnvironmentOfTheRuns) {
    ::SetEnvironmentVariableW(L"QUILLON_EGAL", L"a=b=c");
    ::SetEnvironmentVariableW(L"QUILLON_SIMPLE", L"valeur");
    {
        const Watchdog watchdog;
        runs_.SoftVarsToolsExecute();
    }
    // The variables belong to this whole test process and are inherited by its children, so they
    // are removed right after the run. The inspector keeps the listing it has already read.
    ExpectNoWatchdog();
    ::SetEnvironmentVariableW(L"QUILLON_EGAL", nullptr);
    ::SetEnvironmentVariableW(L"QUILLON_SIMPLE", nullptr);
    ASSERT_TRUE(runs_.VarsWindow().IsShown());
    const HWND window = runs_.VarsWindow().Handle();
    const HWND list = ::FindWindowExW(window, nullptr, L"ListBox", nullptr);
    ASSERT_NE(list, nullptr);
    const HWND value = ::FindWindowExW(window, nullptr, L"Edit", nullptr);
    ASSERT_NE(value, nullptr);
    // Starting from -1 searches the list from its top, and the exact match avoids a longer name
    // with the same beginning.
    const auto index =
        ::SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"QUILLON_EGAL"));
    ASSERT_NE(index, LB_ERR);
    ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessageW(window, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(list), LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    // LB_SETCURSEL sends no notification, so LBN_SELCHANGE is sent by hand to make the window fill
    // its edit box with the value.
    wchar_t text[64] = {};
    ::GetWindowTextW(value, text, 64);
    // Only the first equals sign separates name from value: QUILLON_EGAL=a=b=c keeps "a=b=c"
    // whole.
    EXPECT_STREQ(text, L"a=b=c");
    EXPECT_TRUE(prompts_.Asked().empty());
    ::SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(runs_.VarsWindow().IsShown());
}

}  // namespace
}  // namespace quillon::run
