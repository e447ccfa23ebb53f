// External components with real libraries built for the tests: which ones are listed, using one (its text typed
// into the editor as one undo step), its information, a component that faults, and the add/remove dialog with its
// refusals, its kept file and its deletions.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "components/add_delete_components.h"
#include "components/component_commands.h"
#include "components/components_list.h"
#include "platform/files.h"
#include "platform/wide.h"
#include "tests/wine/support/dialog_steps.h"
#include "tests/wine/support/fake_host.h"
#include "tests/wine/support/temporary_folder.h"

namespace quillon::components {
namespace {

namespace fs = std::filesystem;
using ui::AskedQuestion;
using ui::MessageAnswer;
using ui::PromptKind;

fs::path TestLibrary(const std::string& variant) {
    return fs::path(COMPONENT_LIBRARIES) / (variant + ".dll");
}

class ComponentsTest : public ::testing::Test {
protected:
    // This body runs before the members are destroyed, so the host is torn down while the commands
    // attached to it, the fault list and the folder still exist.
    ~ComponentsTest() override { host.Destroy(); }

    // Attaching happens here because a fatal assertion cannot be used in a constructor.
    void SetUp() override { ASSERT_TRUE(host.Attach(commands)); }

    fs::path Components() const { return folder.Path() / "Components"; }

    // Installs a test library under its own name, or under `as`.
    void Install(const std::string& variant, const std::string& as = {}) {
        InstallFile(TestLibrary(variant), (as.empty() ? variant : as) + ".dll");
    }
    void InstallFile(const fs::path& library, const std::string& fileName) {
        fs::create_directories(Components());
        fs::copy_file(library, Components() / fileName, fs::copy_options::overwrite_existing);
    }

    void Execute(std::string_view action) { host.actions.Execute(host.actions.CommandIdOf(action)); }

    // Opens the list through its action, as the menu would. The reference is good only while the
    // list is open, so after a use the tests ask commands.OpenList() instead of touching it again.
    TComponentsList& OpenList() {
        Execute("ComponantsShowMainWin");
        TComponentsList* list = commands.OpenList();
        EXPECT_NE(list, nullptr);
        return *list;
    }

    // The position in Components() is taken as the list box row, so both must keep the same order.
    // A missing file records a failure and gives -1, which LB_SETCURSEL takes as a request to
    // clear the selection.
    int RowOf(const TComponentsList& list, const std::string& fileName) {
        for (std::size_t row = 0; row < list.Components().size(); ++row) {
            if (list.Components()[row].fileName == fileName)
                return static_cast<int>(row);
        }
        ADD_FAILURE() << fileName << " not listed";
        return -1;
    }

    // LB_SETCURSEL sends no notification to the parent, so the command is sent by hand with the
    // notification code and control handle a real click or double click would carry. The call
    // returns after the list has handled it, and by then a use has already closed the list.
    void Choose(TComponentsList& list, const std::string& fileName, int commandId, int notifyCode = BN_CLICKED) {
        const HWND listBox = list.Item(TComponentsList::kListId);
        ::SendMessageW(listBox, LB_SETCURSEL, static_cast<WPARAM>(RowOf(list, fileName)), 0);
        ::SendMessageW(list.Handle(), WM_COMMAND, MAKEWPARAM(commandId, notifyCode),
                       reinterpret_cast<LPARAM>(list.Item(commandId)));
    }

    // Keeps the order in which messages were shown and leaves out other prompts, such as the
    // open-file dialog, so tests can count messages alone.
    std::vector<AskedQuestion> Messages() const {
        std::vector<AskedQuestion> messages;
        for (const AskedQuestion& question : host.prompts.Asked()) {
            if (question.prompt == PromptKind::Message)
                messages.push_back(question);
        }
        return messages;
    }

    wine_test::TemporaryFolder folder{"components"};
    wine_test::FakeHost host;
    std::vector<errorreport::Report> faults;
    // Declared last because it is built from the host and the folder; its callback collects fault
    // reports in a vector for the tests to inspect.
    ComponentCommands commands{host, folder.Path(),
                               [this](const errorreport::Report& report) { faults.push_back(report); }};
};

TEST_F(ComponentsTest, OnlyLibrariesThatMeetTheContractAreListed) {
    for (const char* variant : {"valid", "protocol2", "nullname", "noauthor", "accented"})
        Install(variant);
    platform::WriteFileBytes(Components() / "broken.dll", "not a library");
    platform::WriteFileBytes(Components() / "notes.txt", "");
    // Seven files are in the folder and three are expected. protocol2 and nullname are real
    // libraries that get left out, broken.dll has the extension but not the content, and notes.txt
    // lacks even the extension. The checks on faults and messages below require that they are
    // skipped silently.
    TComponentsList& list = OpenList();
    std::vector<std::string> listed;
    for (const InstalledComponent& component : list.Components())
        listed.push_back(component.fileName + "=" + component.name);
    // Sorted so that the comparison does not depend on the order in which the folder is read.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{"accented.dll=Modèle accentué", "noauthor.dll=Composant de test",
                                                "valid.dll=Composant de test"}));
    EXPECT_EQ(::SendMessageW(list.Item(TComponentsList::kListId), LB_GETCOUNT, 0, 0), 3);
    EXPECT_TRUE(faults.empty());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ComponentsTest, TheFolderIsMadeWhenMissingAndItsFailureIsSaid) {
    TComponentsList& list = OpenList();
    EXPECT_TRUE(platform::FolderExists(Components()));
    EXPECT_TRUE(list.Components().empty());
    ::DestroyWindow(list.Handle());

    // Nothing was installed, so the folder is empty and fs::remove can delete it. A plain file
    // then takes its name, which makes creating the folder fail. The first list is destroyed
    // beforehand so that the next command opens a new one.
    fs::remove(Components());
    platform::WriteFileBytes(Components(), "a file where the folder should be");
    host.prompts.AnswerMessage(MessageAnswer::Ok);
    OpenList();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, "Impossible de créer le répertoire COMPONENTS.");
    EXPECT_EQ(Messages()[0].messageKind, ui::MessageKind::Error);
}

TEST_F(ComponentsTest, UsingAComponentTypesItsTextAtTheCaretAsOneUndoStepAndCloses) {
    Install("valid");
    Install("accented");
    // The sample that ships in the program folder.
    InstallFile(fs::path(QUILLON_PROGRAM_FOLDER) / "Components" / "ExemplePause.dll", "ExemplePause.dll");
    // The line counts include the untouched first line and, where the text ends with a line break,
    // the empty line after it: ExemplePause gives 1 + 3 + 1 = 5, while valid.dll has no final
    // break and gives 1 + 2 = 3. Accented text reaches the editor as Windows-1252, so é is the
    // byte E9. Both the double click and the button are covered.
    const struct {
        const char* file;
        int commandId;
        int notifyCode;
        const char* expected;
        std::size_t lines;
    } uses[] = {
        {"valid.dll", TComponentsList::kListId, LBN_DBLCLK, "rem X\r\necho Bonjour\r\necho Au revoir", 3},
        {"accented.dll", TComponentsList::kUseId, BN_CLICKED, "rem X\r\nrem \xe9t\xe9\r\n", 3},
        {"ExemplePause.dll", TComponentsList::kUseId, BN_CLICKED,
         "rem X\r\necho.\r\necho Appuyez sur une touche pour continuer...\r\npause > nul\r\n", 5},
    };
    for (const auto& use : uses) {
        host.editor.LoadText("rem X\r\nselected");
        // The second line selected: the component's text replaces it.
        host.editor.SetSelection({{1, 0}, {1, 8}});
        TComponentsList& list = OpenList();
        Choose(list, use.file, use.commandId, use.notifyCode);
        EXPECT_EQ(host.editor.Text(), use.expected) << use.file;
        EXPECT_EQ(host.editor.Document().LineCount(), use.lines) << "the text's line breaks make lines";
        EXPECT_TRUE(host.editor.IsModified());
        EXPECT_EQ(commands.OpenList(), nullptr) << "the list closes after a use";
        // A single undo has to take back the inserted lines and also restore the selected text
        // they replaced.
        host.editor.Undo();
        EXPECT_EQ(host.editor.Text(), "rem X\r\nselected") << "one undo step";
    }
}

TEST_F(ComponentsTest, AnEmptyTextInsertsNothingAndTheListStillCloses) {
    Install("emptyexecute");
    host.editor.LoadText("echo");
    TComponentsList& list = OpenList();
    Choose(list, "emptyexecute.dll", TComponentsList::kUseId);
    EXPECT_EQ(host.editor.Text(), "echo");
    // An empty text must not count as an edit, or the user would be asked to save an unchanged
    // document.
    EXPECT_FALSE(host.editor.IsModified());
    EXPECT_EQ(commands.OpenList(), nullptr);
}

TEST_F(ComponentsTest, UseWithoutASelectedRowDoesNothing) {
    Install("valid");
    // One component is listed but no row is selected. Both commands must therefore leave the list
    // open and do nothing, rather than fall back on the first row.
    TComponentsList& list = OpenList();
    ::SendMessageW(list.Handle(), WM_COMMAND, MAKEWPARAM(TComponentsList::kUseId, BN_CLICKED), 0);
    ::SendMessageW(list.Handle(), WM_COMMAND, MAKEWPARAM(TComponentsList::kInformationId, BN_CLICKED), 0);
    EXPECT_EQ(commands.OpenList(), &list);
    EXPECT_EQ(host.editor.Text(), "");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ComponentsTest, InformationNamesTheFileTheAuthorOrUnknownAndTheAboutText) {
    Install("valid");
    Install("noauthor");
    // Each information message uses up one queued answer, so two are queued before the dialogs are
    // triggered.
    host.prompts.AnswerMessage(MessageAnswer::Ok);
    host.prompts.AnswerMessage(MessageAnswer::Ok);
    TComponentsList& list = OpenList();
    Choose(list, "valid.dll", TComponentsList::kInformationId);
    Choose(list, "noauthor.dll", TComponentsList::kInformationId);
    ASSERT_EQ(Messages().size(), 2u);
    // The text is compared exactly, including the lone line feed that precedes the first carriage
    // return after the name.
    EXPECT_EQ(
        Messages()[0].text,
        "Composant de test\n\r\nNom de fichier: valid.dll\r\nAuteur: Atelier Quillon\r\n\r\nUn composant pour les "
        "tests.");
    EXPECT_EQ(Messages()[0].messageKind, ui::MessageKind::Information);
    EXPECT_NE(Messages()[1].text.find("\r\nAuteur: (inconnu)\r\n"), std::string::npos) << Messages()[1].text;
    EXPECT_EQ(commands.OpenList(), &list) << "information leaves the list open";
}

TEST_F(ComponentsTest, AComponentThatFaultsIsReportedAndTheProgramGoesOn) {
    const struct {
        const char* variant;
        DWORD code;
    } faultsMade[] = {{"crash", EXCEPTION_ACCESS_VIOLATION}, {"overflow", EXCEPTION_STACK_OVERFLOW}};
    for (const auto& made : faultsMade) {
        faults.clear();
        Install(made.variant);
        host.editor.LoadText("echo");
        TComponentsList& list = OpenList();
        Choose(list, std::string(made.variant) + ".dll", TComponentsList::kUseId);
        ASSERT_EQ(faults.size(), 1u) << made.variant;
        EXPECT_EQ(faults[0].code, static_cast<std::uint32_t>(made.code)) << made.variant;
        EXPECT_EQ(faults[0].kind, errorreport::ErrorKind::StructuredException);
        EXPECT_EQ(host.editor.Text(), "echo");
        EXPECT_EQ(commands.OpenList(), nullptr);
        // Windows refuses to delete a library that is still loaded, and this form of fs::remove
        // throws on failure, so the step also requires that the component was unloaded after its
        // fault. It leaves the folder empty for the next round.
        fs::remove(Components() / (std::string(made.variant) + ".dll"));
    }
    // Still alive and well: the next use works.
    Install("valid");
    TComponentsList& again = OpenList();
    Choose(again, "valid.dll", TComponentsList::kUseId);
    // The editor still holds "echo" from the last round with the caret at its start. The
    // component's text has no final line break, so the old text follows directly after "revoir".
    EXPECT_EQ(host.editor.Text(), "echo Bonjour\r\necho Au revoirecho");
}

TEST_F(ComponentsTest, TheMenuCommandsAndTheirShortcut) {
    EXPECT_EQ(host.actions.Get("ComponantsShowMainWin").caption, "Gestionnaire de composants");
    EXPECT_EQ(host.actions.Get("ComponantsShowMainWin").shortCut, ui::MakeShortCut(VK_F2));
    // The ampersand marks the next letter as the menu's access key, so it belongs to the caption.
    EXPECT_EQ(host.actions.Get("ComponentsShowConfigWin").caption, "Ajouter/&supprimer des composants...");
}

// The add/remove dialog, driven from inside its modal loop.
class AddDeleteTest : public ComponentsTest {
protected:
    // Runs `steps` on the open dialog; returns the rows it showed at the end.
    std::vector<std::wstring> RunDialog(std::vector<wine_test::DialogSteps::Step> steps) {
        std::vector<std::wstring> rows;
        // This last step reads the rows while the dialog still exists and then cancels it, which
        // ends the modal loop. Capturing rows by reference works because Execute returns only
        // after that. LB_GETTEXT takes no buffer size, so a row must fit in 512 characters.
        steps.push_back([&rows](HWND dialog) {
            const HWND list = ::GetDlgItem(dialog, TAddDeleteComponents::kListId);
            for (int row = 0; row < static_cast<int>(::SendMessageW(list, LB_GETCOUNT, 0, 0)); ++row) {
                wchar_t text[512] = {};
                ::SendMessageW(list, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text));
                rows.push_back(text);
            }
            ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        });
        // Counted before the vector is moved into the driver.
        const std::size_t count = steps.size();
        // The driver must exist before the command runs, because Execute blocks in the dialog's
        // modal loop and nothing after it could act on the dialog.
        wine_test::DialogSteps driver(std::move(steps));
        Execute("ComponentsShowConfigWin");
        EXPECT_EQ(driver.StepsRun(), count);
        return rows;
    }

    static void Click(HWND dialog, int id) {
        ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
    }
    static void SelectRow(HWND dialog, int row) {
        ::SendMessageW(::GetDlgItem(dialog, TAddDeleteComponents::kListId), LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    }
};

TEST_F(AddDeleteTest, AddingCopiesTheLibraryAndSaysItIsInstalled) {
    // Answers are queued in advance because the dialog asks while its own loop is running: first
    // the file to add, then the acknowledgement.
    host.prompts.AnswerOpenFile(TestLibrary("valid"));
    host.prompts.AnswerMessage(MessageAnswer::Ok);
    const auto rows = RunDialog({[](HWND dialog) { Click(dialog, TAddDeleteComponents::kAddId); }});
    EXPECT_EQ(rows, (std::vector<std::wstring>{L"\"Composant de test\" (valid.dll)"}));
    EXPECT_EQ(platform::ReadFileBytes(Components() / "valid.dll"), platform::ReadFileBytes(TestLibrary("valid")));
    const AskedQuestion& open = host.prompts.Asked().at(0);
    EXPECT_EQ(open.prompt, PromptKind::OpenFile);
    EXPECT_EQ(open.text, "Plug-ins Quillon (*.dll)|*.dll|Tous les fichiers (*.*)|*.*");
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, "Composant Installé : Composant de test");
}

TEST_F(AddDeleteTest, ANameAlreadyInstalledKeepsTheOldFileAndSaysSo) {
    // The noauthor library is installed under the name valid.dll, so the clash is on the file name
    // while the contents differ. Comparing bytes then shows which of the two files was kept.
    Install("noauthor", "valid");
    host.prompts.AnswerOpenFile(TestLibrary("valid"));
    host.prompts.AnswerMessage(MessageAnswer::Ok);
    RunDialog({[](HWND dialog) { Click(dialog, TAddDeleteComponents::kAddId); }});
    EXPECT_EQ(platform::ReadFileBytes(Components() / "valid.dll"), platform::ReadFileBytes(TestLibrary("noauthor")));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text,
              "Un composant portant ce nom de fichier est déjà installé : il a été conservé (Composant de test).");
}

TEST_F(AddDeleteTest, LibrariesThatAreNoComponentsAreRefusedAndCancellingSaysNothing) {
    for (const char* variant : {"protocol2", "nullname"}) {
        host.prompts.AnswerOpenFile(TestLibrary(variant));
        host.prompts.AnswerMessage(MessageAnswer::Ok);
    }
    // An empty path stands for a cancelled open dialog. It is used by the third click, after the
    // two refused libraries, so exactly two messages are expected.
    host.prompts.AnswerOpenFile(std::nullopt);
    const auto rows = RunDialog({[](HWND dialog) { Click(dialog, TAddDeleteComponents::kAddId); },
                                 [](HWND dialog) { Click(dialog, TAddDeleteComponents::kAddId); },
                                 [](HWND dialog) { Click(dialog, TAddDeleteComponents::kAddId); }});
    EXPECT_TRUE(rows.empty());
    ASSERT_EQ(Messages().size(), 2u) << "the cancelled open dialog adds no message";
    for (const AskedQuestion& message : Messages()) {
        EXPECT_EQ(message.text, "Impossible de charger le composant. Celui-ci ne doit pas être un plug-in Quillon.");
        EXPECT_EQ(message.messageKind, ui::MessageKind::Error);
    }
    EXPECT_FALSE(platform::FileExists(Components() / "protocol2.dll"));
    EXPECT_FALSE(platform::FileExists(Components() / "nullname.dll"));
}

TEST_F(AddDeleteTest, DeletingAsksFirstByButtonAndByDoubleClick) {
    Install("valid");
    Install("noauthor");
    host.prompts.AnswerMessage(MessageAnswer::No);
    host.prompts.AnswerMessage(MessageAnswer::Yes);
    host.prompts.AnswerMessage(MessageAnswer::Yes);
    // Row 0 is selected each time because the remaining entry moves up after a deletion. The first
    // question is answered No and keeps both rows, the button then removes one, and the double
    // click removes the other. The last click finds an empty list and must not ask, so three
    // questions use up the three answers.
    const auto rows = RunDialog({
        [](HWND dialog) {
            SelectRow(dialog, 0);
            Click(dialog, TAddDeleteComponents::kDeleteId);  // answered No
        },
        [](HWND dialog) {
            SelectRow(dialog, 0);
            Click(dialog, TAddDeleteComponents::kDeleteId);
        },
        [](HWND dialog) {
            SelectRow(dialog, 0);
            const HWND list = ::GetDlgItem(dialog, TAddDeleteComponents::kListId);
            ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(TAddDeleteComponents::kListId, LBN_DBLCLK),
                           reinterpret_cast<LPARAM>(list));
        },
        [](HWND dialog) { Click(dialog, TAddDeleteComponents::kDeleteId); },  // no row left: no question
    });
    EXPECT_TRUE(rows.empty());
    EXPECT_FALSE(platform::FileExists(Components() / "valid.dll"));
    EXPECT_FALSE(platform::FileExists(Components() / "noauthor.dll"));
    ASSERT_EQ(Messages().size(), 3u);
    EXPECT_EQ(
        Messages()[0].text,
        "Etes vous sûr de bien vouloir supprimer ce composant ? Celui-ci sera effacé de votre disque et ne pourra "
        "plus être utilisé !");
    EXPECT_EQ(Messages()[0].messageKind, ui::MessageKind::Warning);
    EXPECT_EQ(Messages()[0].buttons, ui::MessageButtons::YesNo);
    EXPECT_EQ(host.prompts.PendingAnswers(), 0u);
}

}  // namespace
}  // namespace quillon::components
