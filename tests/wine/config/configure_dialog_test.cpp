// The configuration dialog driven as a user would: each box and what it stores (at the click or only on OK), the
// shell entries written and removed in the registry and each refused one told apart, the print header across OK and
// Annuler, and the font given to the editor.

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/config_commands.h"
#include "platform/registry.h"
#include "platform/wide.h"
#include "printing/print_commands.h"
#include "tests/wine/support/dialog_steps.h"
#include "tests/wine/support/fake_host.h"

namespace quillon::config {
namespace {

using C = TConfigure;
using platform::RegistryKey;
using wine_test::DialogSteps;

// Stands in for the key that holds the classes, so that installing shell entries leaves the user's
// real file types alone. It lies below the key the fixture deletes before and after each test.
constexpr const char* kClasses = "Software\\QuillonConfigTests\\Classes";
// The answer of the fixture's font callback. Its face differs from Courier New, which the editor
// starts with, so a change of font can be told from none.
const SampleFont kChosenFont{L"Lucida Console", 14};

// The ids of these boxes follow one another in the order of the enumerators: the one with value 2
// has the id kFirstInstantId + 2. Reordering the enumerators therefore moves the ids as well.
constexpr WORD InstantId(InstantBox box) {
    return static_cast<WORD>(C::kFirstInstantId + static_cast<int>(box));
}

// BM_GETCHECK also has a third answer, BST_INDETERMINATE, which counts as not checked here.
bool Checked(HWND dialog, int id) {
    return ::SendMessageW(::GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool Enabled(HWND dialog, int id) {
    return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE;
}

// What a click on a check box does: its state flips, then the dialog hears of it.
void Click(HWND dialog, int id) {
    // Sending WM_COMMAND by hand does not flip the box, as a real click would, so an automatic box
    // is flipped here first and the handler finds the new state. A box of another type is left
    // alone, because there the flip is up to whoever handles the command.
    const HWND box = ::GetDlgItem(dialog, id);
    // The button type is a number in the low style bits and not a flag, hence the mask and the
    // comparison for equality.
    if ((::GetWindowLongW(box, GWL_STYLE) & BS_TYPEMASK) == BS_AUTOCHECKBOX)
        ::SendMessageW(box, BM_SETCHECK, Checked(dialog, id) ? BST_UNCHECKED : BST_CHECKED, 0);
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(box));
}

// Sends the command alone, for buttons that have no check state. SendMessageW returns after the
// dialog has handled it, so the caller can look at the result on its next line.
void Press(HWND dialog, int id) {
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

// Reads the face from the font the sample control draws with, and so checks what the user sees and
// not what the dialog holds in a variable.
std::wstring SampleFace(HWND dialog) {
    // WM_GETFONT hands over the control's own font, which stays in use there and must not be
    // deleted.
    const auto font = reinterpret_cast<HFONT>(::SendMessageW(::GetDlgItem(dialog, C::kSampleId), WM_GETFONT, 0, 0));
    // Zeroed, so that a control without a font of its own yields an empty name and a plain
    // mismatch in the expectation.
    LOGFONTW logFont{};
    ::GetObjectW(font, sizeof(logFont), &logFont);
    return logFont.lfFaceName;
}

// Runs the real dialog through ConfigCommands against a fake host and a registry branch of its
// own. The callbacks given to the commands record what they receive, and the tests compare these
// records with the registry, the editor and the print engine.
class ConfigureDialogTest : public ::testing::Test {
protected:
    // Clears what a run that broke off before its destructor may have left. The body runs after
    // the members below have been built.
    ConfigureDialogTest() { RegistryKey::Delete(HKEY_CURRENT_USER, "Software\\QuillonConfigTests"); }
    ~ConfigureDialogTest() override {
        // Done while commands and print still exist. The members go in reverse order, commands
        // first and host last, so left to them the host would outlive what was attached to it.
        host.Destroy();
        RegistryKey::Delete(HKEY_CURRENT_USER, "Software\\QuillonConfigTests");
    }

    // Attached here and not in the constructor, where ASSERT_TRUE cannot be used because it
    // returns from the function. A failure here also keeps the test body from running.
    void SetUp() override { ASSERT_TRUE(host.Attach(commands)); }

    // One showing of the dialog: the steps run on it, then OK or Annuler closes it.
    void Show(std::vector<DialogSteps::Step> steps, int closeWith) {
        // The closing press is the last step, so an empty list still opens the dialog and closes
        // it again. Without this step nothing here would end the showing.
        steps.push_back([closeWith](HWND dialog) { Press(dialog, closeWith); });
        // Counted before the move, which takes the steps out of the vector.
        const std::size_t stepCount = steps.size();
        // The driver has to exist before SoftConfig is called, since the steps run during that
        // call.
        DialogSteps driver(std::move(steps));
        commands.SoftConfig();
        // A step that did not run would take its expectations with it and the test would pass
        // unnoticed.
        EXPECT_EQ(driver.StepsRun(), stepCount);
    }

    // Goes through Create, so asking for the settings also works right after the key has been
    // deleted.
    RegistryKey Settings() { return RegistryKey::Create(HKEY_CURRENT_USER, host.store.Location().settingsKeyPath); }
    // Keeps three states apart: no value at all (nullopt), a stored 0 (false) and another number
    // (true). The tests need the first to tell "not written" from "written as off".
    std::optional<bool> StoredFlag(const char* name) {
        const std::optional<std::int32_t> value = Settings().TryReadInteger(name);
        if (!value)
            return std::nullopt;
        return *value != 0;
    }
    // Takes the path below kClasses, for example "BatFile\\Shell\\QLEdit" for the whole entry, or
    // the same with "\\command" for its command key.
    bool EntryExists(const char* below) {
        return RegistryKey::Exists(HKEY_CURRENT_USER, std::string(kClasses) + "\\" + below);
    }

    // The order of the members matters: print and commands are built with host, and the callbacks
    // in commands use print and the records, so host comes first and commands last.
    wine_test::FakeHost host;
    printing::PrintCommands print{host};
    // Counts the calls of the font callback, which answers at once where a real font dialog would
    // wait for a user.
    int fontDialogs = 0;
    // What the other features were given: the session's sorting and minimising, the fonts.
    std::optional<std::pair<bool, bool>> sessionChoices;
    // Gets one element per call, so a font passed on twice would show as well.
    std::vector<SampleFont> fontsGiven;
    // In order: applying the print settings, the classes key, choosing a font, the session's two
    // choices and the font passed on. The lambdas hold this, so the fixture must live as long as
    // commands does.
    ConfigCommands commands{host, ConfigOptions{[this] { print.ApplySettings(); }, kClasses,
                                                [this](HWND, const SampleFont&) -> std::optional<SampleFont> {
                                                    ++fontDialogs;
                                                    return kChosenFont;
                                                },
                                                [this](bool sortLabels, bool minimize) {
                                                    sessionChoices = {sortLabels, minimize};
                                                },
                                                [this](const SampleFont& font) { fontsGiven.push_back(font); }}};
};

// Each of the ten boxes goes through two rounds, one closed with OK and one with Annuler. The
// value is read once while the dialog is open and once after it has closed, which tells a write at
// the click from a write on OK.
TEST_F(ConfigureDialogTest, EachBoxStoresItsValueAtTheClickOrOnlyOnOk) {
    struct BoxCase {
        const char* label;
        int id;
        const char* value;
        bool before;       // the stored value the box shows first
        bool atEachClick;  // stored at the click, so Annuler keeps it too
    };
    const BoxCase cases[] = {
        {"Trier les labels par nom", C::kSortLabelsId, "SortLabels", false, false},
        {"Réduire à l'exécution", C::kMinimizeId, "Minimize", false, false},
        {"pause automatique", InstantId(InstantBox::AutoPause), "AutoPause", true, true},
        {"écho", InstantId(InstantBox::AutoNoEcho), "AutoNoEcho", true, true},
        {"copies de sauvegarde", InstantId(InstantBox::PreserveOldVersions), "preserveOldVer", false, true},
        {"mise en forme syntaxique", InstantId(InstantBox::KeepSyntax), "printKeepSyntax", true, true},
        {"numéros des lignes", InstantId(InstantBox::LineNumbers), "printPrintLineNumbers", true, true},
        {"couleurs", InstantId(InstantBox::UseColors), "printUseColors", true, true},
        {"retour à la ligne", InstantId(InstantBox::Wrap), "printWrapText", true, true},
        {"en-tête", InstantId(InstantBox::Header), "printPrintHeader", true, true},
    };
    for (const BoxCase& testCase : cases) {
        for (const int closeWith : {IDOK, IDCANCEL}) {
            SCOPED_TRACE(std::string(testCase.label) + (closeWith == IDOK ? " then OK" : " then Annuler"));
            // With the key gone, the boxes stored at the click show their defaults again in each
            // round, whatever the round before wrote. The two others do not follow the registry
            // here and are put back at the end of the round.
            RegistryKey::Delete(HKEY_CURRENT_USER, host.store.Location().settingsKeyPath);
            std::optional<bool> duringShow;
            Show({[&](HWND dialog) {
                     EXPECT_EQ(Checked(dialog, testCase.id), testCase.before);
                     Click(dialog, testCase.id);
                     // Read inside the step, before the closing press, so a value found here can
                     // come from the click and not from OK.
                     duringShow = StoredFlag(testCase.value);
                 }},
                 closeWith);
            if (testCase.atEachClick) {
                // Take AutoPause: it starts ticked, the click stores 0, and false is expected both
                // now and after closing, with OK as with Annuler.
                EXPECT_EQ(duringShow, !testCase.before) << "written at the click";
                EXPECT_EQ(StoredFlag(testCase.value), !testCase.before);
            } else {
                EXPECT_EQ(duringShow, std::nullopt);
                // Take SortLabels: it starts unticked, so OK must store true, while after Annuler
                // there must be no value at all, not even a stored 0.
                const std::optional<bool> expected =
                    closeWith == IDOK ? std::optional<bool>(!testCase.before) : std::nullopt;
                EXPECT_EQ(StoredFlag(testCase.value), expected);
            }
            // The box keeps its state between showings: put it back for the next case.
            if (!testCase.atEachClick) {
                // The state is compared first because a blind click would tick a box that is
                // already right. Closing with Annuler keeps this extra showing from storing the
                // value.
                Show({[&](HWND dialog) {
                         if (Checked(dialog, testCase.id) != testCase.before)
                             Click(dialog, testCase.id);
                     }},
                     IDCANCEL);
            }
        }
    }
}

TEST_F(ConfigureDialogTest, ShowingCreatesTheMissingValuesWithTheirDefaults) {
    // No click and no OK, so the values found below come from the showing itself.
    Show({}, IDCANCEL);
    RegistryKey key = Settings();
    // SortLabels and Minimize are not in this list: they are stored on OK and stay absent until
    // then.
    const std::pair<const char*, int> expected[] = {
        {"DisPAPMsgShow", 0},    {"AutoPause", 1},       {"AutoNoEcho", 1},
        {"printPrintHeader", 1}, {"printKeepSyntax", 1}, {"printPrintLineNumbers", 1},
        {"printUseColors", 1},   {"printWrapText", 1},   {"preserveOldVer", 0},
    };
    for (const auto& [name, value] : expected)
        EXPECT_EQ(key.TryReadInteger(name), value) << name;
}

TEST_F(ConfigureDialogTest, MinimiseTickedThenCancelledStaysTickedInTheDialogButIsNotStored) {
    Show({[](HWND dialog) { Click(dialog, C::kMinimizeId); }}, IDCANCEL);
    // The pair is sorting first, minimising second. It arrives although the dialog was closed with
    // Annuler.
    EXPECT_EQ(sessionChoices, std::make_pair(false, true)) << "the runs of this session minimise all the same";
    Show({[](HWND dialog) { EXPECT_TRUE(Checked(dialog, C::kMinimizeId)) << "the box keeps its state"; }}, IDCANCEL);
    EXPECT_EQ(StoredFlag("Minimize"), std::nullopt) << "the next start reads the registry again";
    // No box is touched here: OK stores the tick left over from the cancelled showing.
    Show({}, IDOK);
    EXPECT_EQ(StoredFlag("Minimize"), true);

    // Emptied so that the pair seen next must come from the following showing. Both parts are then
    // true, since Minimise is still ticked from before.
    sessionChoices.reset();
    Show({[](HWND dialog) { Click(dialog, C::kSortLabelsId); }}, IDCANCEL);
    EXPECT_EQ(sessionChoices, std::make_pair(true, true));
}

TEST_F(ConfigureDialogTest, TheStoredSortingAndMinimisingTickTheirBoxesAtStart) {
    Settings().WriteInteger("SortLabels", 1);
    Settings().WriteInteger("Minimize", 1);
    // The values were written after SetUp, so they are loaded by hand. Showing the dialog alone
    // would not pick them up, because these two boxes keep the state they have in memory.
    commands.LoadSettings();
    Show({[](HWND dialog) {
             EXPECT_TRUE(Checked(dialog, C::kSortLabelsId));
             EXPECT_TRUE(Checked(dialog, C::kMinimizeId));
         }},
         IDCANCEL);
}

TEST_F(ConfigureDialogTest, OneInstalledBatchEntryTicksTheSwitchAndOkInstallsTheOtherTwo) {
    // The command names some other program on purpose: the entry counts as installed because its
    // key is there, whatever it would start.
    RegistryKey::Create(HKEY_CURRENT_USER, std::string(kClasses) + "\\BatFile\\Shell\\QLEdit\\command")
        .WriteString("", "\"x.exe\" \"%1\"");
    Show({[](HWND dialog) {
             for (const int id : {C::kShellId, C::kEditEntryId, C::kStepEntryId, C::kCompileEntryId})
                 EXPECT_TRUE(Checked(dialog, id)) << id;
             for (const int id : {C::kEditEntryId, C::kStepEntryId, C::kCompileEntryId})
                 EXPECT_TRUE(Enabled(dialog, id)) << id;
             // The folder entry has its own box and does not follow the switch for the batch
             // files.
             EXPECT_FALSE(Checked(dialog, C::kFolderEntryId));
         }},
         IDOK);
    // The first entry was there before; the other two exist because OK installs each ticked entry,
    // including those the user did not tick himself.
    for (const char* entry :
         {"BatFile\\Shell\\QLEdit\\command", "BatFile\\Shell\\QLSbyS\\command", "BatFile\\Shell\\QLComp\\command"})
        EXPECT_TRUE(EntryExists(entry)) << entry;
    EXPECT_FALSE(EntryExists("Directory\\Shell\\Norvane"));
    RegistryKey compile = RegistryKey::Create(HKEY_CURRENT_USER, std::string(kClasses) + "\\BatFile\\Shell\\QLComp");
    // The ampersand marks the r as the access key in Explorer's menu.
    EXPECT_EQ(compile.ReadString(""), "Compile&r");
    // Asked for at run time, since the test program can lie in any folder. The quotes around it
    // and around %1 keep paths with spaces in one piece when Explorer puts the file name in.
    const std::string program = platform::Narrow(platform::ModulePath().wstring());
    EXPECT_EQ(RegistryKey::Create(HKEY_CURRENT_USER, std::string(kClasses) + "\\BatFile\\Shell\\QLComp\\command")
                  .ReadString(""),
              "\"" + program + "\" -c \"%1\"");
    // A refused entry would have raised a message, so an empty list means that each write went
    // through.
    EXPECT_TRUE(host.prompts.Asked().empty());

    // The switch off unticks and disables the three; OK removes their keys, the folder entry goes in.
    Show({[](HWND dialog) {
             // All three entries are installed now, so the switch starts ticked and this click
             // turns it off.
             Click(dialog, C::kShellId);
             for (const int id : {C::kEditEntryId, C::kStepEntryId, C::kCompileEntryId}) {
                 EXPECT_FALSE(Checked(dialog, id)) << id;
                 EXPECT_FALSE(Enabled(dialog, id)) << id;
             }
             Click(dialog, C::kFolderEntryId);
         }},
         IDOK);
    // Looks for the entry's own key and not for its command key, so an entry left behind without a
    // command fails too.
    for (const char* entry : {"BatFile\\Shell\\QLEdit", "BatFile\\Shell\\QLSbyS", "BatFile\\Shell\\QLComp"})
        EXPECT_FALSE(EntryExists(entry)) << entry;
    EXPECT_TRUE(EntryExists("Directory\\Shell\\Norvane\\command"));
}

TEST_F(ConfigureDialogTest, CancellingLeavesTheShellEntriesAsTheyAre) {
    Show({[](HWND dialog) {
             Click(dialog, C::kShellId);
             Click(dialog, C::kFolderEntryId);
         }},
         IDCANCEL);
    // Even the classes key itself must not appear. The shell entries differ here from the
    // settings, whose defaults are written by a mere showing.
    EXPECT_FALSE(RegistryKey::Exists(HKEY_CURRENT_USER, kClasses));
}

TEST_F(ConfigureDialogTest, EachRefusedEntryIsToldAndTheOtherSettingsOfTheOkAreStillSaved) {
    // A volatile key takes no lasting subkeys: the three batch-file entries cannot be written below it.
    RegistryKey::Create(HKEY_CURRENT_USER, std::string(kClasses) + "\\BatFile");
    // Closing this handle does not remove the key: a volatile key stays until its hive is
    // unloaded, so it is still in the way when OK tries to write. BatFile is created beforehand,
    // which leaves just Shell for the volatile call to make.
    HKEY shell = nullptr;
    const std::wstring shellPath = platform::Widen(std::string(kClasses) + "\\BatFile\\Shell");
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, shellPath.c_str(), 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS,
                                nullptr, &shell, nullptr),
              ERROR_SUCCESS);
    ::RegCloseKey(shell);
    // One answer for each of the three messages, queued beforehand because they are asked for
    // while OK is being handled.
    host.prompts.AnswerMessage(ui::MessageAnswer::Ok);
    host.prompts.AnswerMessage(ui::MessageAnswer::Ok);
    host.prompts.AnswerMessage(ui::MessageAnswer::Ok);

    // No entry is installed yet, so the click on the switch turns it on and ticks the three batch
    // entries with it.
    Show({[](HWND dialog) {
             Click(dialog, C::kShellId);
             Click(dialog, C::kFolderEntryId);
             Click(dialog, C::kSortLabelsId);
         }},
         IDOK);
    const std::vector<ui::AskedQuestion>& asked = host.prompts.Asked();
    // Must be an ASSERT, because the lines below index the first three questions.
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].messageKind, ui::MessageKind::Warning);
    // The messages come in the order edit, step, compile and quote the menu text without its
    // ampersand: "Compiler" for the entry stored as "Compile&r".
    EXPECT_NE(asked[0].text.find("\"Editer avec Quillon\""), std::string::npos) << asked[0].text;
    EXPECT_NE(asked[1].text.find("\"Test Pas à Pas\""), std::string::npos) << asked[1].text;
    EXPECT_NE(asked[2].text.find("\"Compiler\""), std::string::npos) << asked[2].text;
    // This key lies below Directory, outside the volatile one, so it must be written although
    // three entries before it were refused.
    EXPECT_TRUE(EntryExists("Directory\\Shell\\Norvane\\command"));
    EXPECT_EQ(StoredFlag("SortLabels"), true);
    // The font is stored on OK even though nobody changed it.
    EXPECT_EQ(Settings().ReadString("FontName"), "Courier New");
}

TEST_F(ConfigureDialogTest, TheHeaderGoesOnlyOnOkAndComesBackWithItsTextsWhenTickedAgain) {
    print.ApplySettings();
    // A copy and not a reference, since the engine's header changes during the test.
    const printing::PrintHeader original = print.Engine().Header();
    // With an empty header at the start, the later comparisons would hold without proving
    // anything.
    ASSERT_FALSE(original.Empty());

    // The click stores the value at once, but the settings are not applied to the print engine on
    // Annuler. The registry and the engine therefore disagree until the next OK.
    Show({[](HWND dialog) { Click(dialog, InstantId(InstantBox::Header)); }}, IDCANCEL);
    EXPECT_EQ(print.Engine().Header().Texts(), original.Texts()) << "Annuler keeps the header in this run";
    EXPECT_EQ(StoredFlag("printPrintHeader"), false) << "but the next start prints none";

    // The box opens unticked from the registry, so OK without a click is enough to bring the
    // engine into line.
    Show({}, IDOK);
    EXPECT_TRUE(print.Engine().Header().Empty());
    Show({[](HWND dialog) {
             EXPECT_FALSE(Checked(dialog, InstantId(InstantBox::Header)));
             Click(dialog, InstantId(InstantBox::Header));
         }},
         IDOK);
    // Compared with the copy taken at the start: switching the header off and on again must not
    // lose its texts.
    EXPECT_EQ(print.Engine().Header().Texts(), original.Texts());
}

TEST_F(ConfigureDialogTest, PrintOptionsApplyOnOk) {
    // Brings the engine to the stored settings first. Both options are on by default, so one click
    // on each turns it off.
    print.ApplySettings();
    Show({[](HWND dialog) {
             Click(dialog, InstantId(InstantBox::LineNumbers));
             Click(dialog, InstantId(InstantBox::Wrap));
         }},
         IDOK);
    EXPECT_FALSE(print.Engine().Options().lineNumbers);
    EXPECT_FALSE(print.Engine().Options().wrap);
}

TEST_F(ConfigureDialogTest, TheChosenFontGoesToTheEditorOnOkOnly) {
    Show({[](HWND dialog) {
             EXPECT_EQ(SampleFace(dialog), L"Courier New");
             Press(dialog, C::kFontId);
             // The sample follows the choice at once, before OK or Annuler decides whether it is
             // kept.
             EXPECT_EQ(SampleFace(dialog), kChosenFont.name);
         }},
         IDCANCEL);
    EXPECT_EQ(fontDialogs, 1);
    EXPECT_EQ(host.editor.FontName(), L"Courier New");
    // Absent, not merely unchanged: the font is not among the defaults a showing writes.
    EXPECT_EQ(Settings().TryReadString("FontName"), std::nullopt);
    EXPECT_TRUE(fontsGiven.empty()) << "the border creator keeps its font";

    Show({[](HWND dialog) {
             // The font chosen in the cancelled showing is forgotten, so each showing starts from
             // the editor's font.
             EXPECT_EQ(SampleFace(dialog), L"Courier New") << "the sample shows the editor's font again";
             Press(dialog, C::kFontId);
         }},
         IDOK);
    // On OK the font goes three ways: to the editor, to the registry as a name and a size in
    // points, and to the callback for the other features.
    EXPECT_EQ(host.editor.FontName(), kChosenFont.name);
    EXPECT_EQ(host.editor.FontPoints(), kChosenFont.points);
    EXPECT_EQ(Settings().ReadString("FontName"), "Lucida Console");
    EXPECT_EQ(Settings().ReadInteger("FontSize"), 14);
    // Exactly one element: the cancelled showing added none and OK passes the font on once.
    EXPECT_EQ(fontsGiven, std::vector<SampleFont>{kChosenFont});
}

}  // namespace
}  // namespace quillon::config
