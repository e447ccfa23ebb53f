// The error finder's list under the editor and the batch information window, driven through a fake host.

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "analysis/analysis_commands.h"
#include "platform/files.h"
#include "platform/unique_handle.h"
#include "platform/wide.h"
#include "tests/wine/support/fake_host.h"
#include "tests/wine/support/temporary_folder.h"

namespace quillon::analysis {
namespace {

using wine_test::FakeHost;

// The name that findings, summaries and the information window give to a document without a file.
const std::wstring kUntitled = L"Fichier non enregistr\u00E9";

using quillon::wine_test::TemporaryFolder;

// Asks for the length first and sizes the buffer from it, so long findings are not cut. An index
// outside the list gives the marker text, which makes a failed comparison readable.
std::wstring ListItemText(HWND listBox, int item) {
    const auto length = ::SendMessageW(listBox, LB_GETTEXTLEN, item, 0);
    if (length < 0)
        return L"<no item>";
    // The extra character holds the terminating null that LB_GETTEXT writes; the resize below
    // drops it again, as it would otherwise count in comparisons.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    ::SendMessageW(listBox, LB_GETTEXT, item, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// GetWindowRect answers in screen coordinates. Mapping the rectangle as two points, its top left
// and bottom right corners, into the parent's client area makes the bounds of sibling windows
// directly comparable, wherever the host window stands on the screen.
RECT BoundsInParent(HWND child) {
    RECT bounds{};
    ::GetWindowRect(child, &bounds);
    ::MapWindowPoints(nullptr, ::GetParent(child), reinterpret_cast<POINT*>(&bounds), 2);
    return bounds;
}

// The size in the information window follows the user's regional settings, so the expected text
// reads the same setting: "1,00" on a French system, "1.00" on an English one.
std::wstring DecimalSeparator() {
    wchar_t separator[8] = {};
    ::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, static_cast<int>(std::size(separator)));
    return separator;
}

// Drives the error finder and the information window through a fake host. The member order
// matters: analysis is constructed from host, and folder, declared first, is destroyed last, so
// the files that a test loads outlive both.
class AnalysisWindowsTest : public ::testing::Test {
protected:
    // The window goes before the feature it passes messages to.
    ~AnalysisWindowsTest() override { host.Destroy(); }

    void SetUp() override {
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_BAR_CLASSES | ICC_COOL_CLASSES};
        ::InitCommonControlsEx(&controls);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can rely on
        // the host window being there.
        ASSERT_TRUE(host.Attach(analysis));
        ::ShowWindow(host.Handle(), SW_SHOWNOACTIVATE);
    }

    void SetText(const std::string& cp1252) {
        host.editor.LoadText(cp1252);
        // Loading and then clearing the mark makes the text count as an unmodified document, not
        // as the user's typing.
        host.editor.SetModified(false);
    }

    std::filesystem::path WriteFile(const std::string& name, const std::string& bytes) {
        const std::filesystem::path path = folder.Path() / name;
        platform::WriteFileBytes(path, bytes);
        return path;
    }

    HWND ListBox() const { return analysis.ErrorsListBox().ListBox(); }
    int ItemCount() const { return static_cast<int>(::SendMessageW(ListBox(), LB_GETCOUNT, 0, 0)); }

    // What a user's double click on `item` does: the item is selected, then the list box notifies its parent.
    void DoubleClickItem(int item) {
        ::SendMessageW(ListBox(), LB_SETCURSEL, static_cast<WPARAM>(item), 0);
        ::SendMessageW(analysis.ErrorsListBox().Handle(), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(ListBox()), LBN_DBLCLK),
                       reinterpret_cast<LPARAM>(ListBox()));
    }

    std::wstring StatusText() const { return host.hint; }

    TwndBatchInfos& Infos() { return analysis.BatchInfosWindow(); }
    std::wstring Info(int id) { return Infos().ItemText(id); }

    TemporaryFolder folder;
    FakeHost host;
    AnalysisCommands analysis{host};
};

TEST_F(AnalysisWindowsTest, FindingsAreListedUnderTheEditorWithTheSummary) {
    SetText("@echo off\r\n:orphelin\r\ngoto fin\r\n");
    EXPECT_FALSE(analysis.ErrorsListBox().IsShown()) << "hidden until an analysis finds something";

    host.actions.Execute(host.actions.CommandIdOf("ToolFindErrors"));

    ASSERT_TRUE(analysis.ErrorsListBox().IsShown());
    ASSERT_EQ(ItemCount(), 2);
    EXPECT_EQ(ListItemText(ListBox(), 0),
              L"[Conseil] " + kUntitled + L"(2) : Le label 'orphelin' est d\u00E9clar\u00E9 mais jamais utilis\u00E9.");
    EXPECT_EQ(ListItemText(ListBox(), 1),
              L"[Erreur Fatale] " + kUntitled + L"(3) : Identificateur non d\u00E9clar\u00E9 : 'fin' .");
    EXPECT_EQ(::SendMessageW(ListBox(), LB_GETITEMHEIGHT, 0, 0), 18);
    // The "[Conseil]" entry is counted among the warnings, hence one error and one warning for the
    // two items.
    const std::wstring summary =
        L"1 erreur(s) et 1 avertissement(s) ont \u00E9t\u00E9(s) trouv\u00E9(s) dans " + kUntitled + L".";
    EXPECT_EQ(analysis.ErrorsListBox().Hint(), summary);
    EXPECT_EQ(StatusText(), L"Analyse termin\u00E9e : " + summary);

    // The list takes the bottom of the editor's area: 70 pixels under a 4-pixel splitter.
    const RECT panel = BoundsInParent(analysis.ErrorsListBox().Handle());
    const RECT editor = BoundsInParent(host.editor.Handle());
    EXPECT_EQ(panel.bottom - panel.top, 74);
    EXPECT_EQ(editor.bottom, panel.top);
    EXPECT_EQ(BoundsInParent(ListBox()).top, 4);
}

TEST_F(AnalysisWindowsTest, NoFindingKeepsTheListHiddenAndEmptyDocumentDoesNothing) {
    // The label is both declared and used, so there is nothing to list, yet the summary with its
    // two zeros still goes to the status text.
    SetText(":fin\r\ngoto fin\r\n");
    analysis.ToolFindErrorsExecute();
    EXPECT_FALSE(analysis.ErrorsListBox().IsShown());
    EXPECT_EQ(StatusText(),
              L"Analyse termin\u00E9e : 0 erreur(s) et 0 avertissement(s) ont \u00E9t\u00E9(s) "
              L"trouv\u00E9(s) dans " +
                  kUntitled + L".");

    // Leaves one finding on display, which the empty document below must not disturb. The text has
    // no line break, so an unterminated last line is analysed too.
    SetText("goto fin");
    analysis.ToolFindErrorsExecute();
    ASSERT_TRUE(analysis.ErrorsListBox().IsShown());
    const std::wstring statusBefore = StatusText();

    // An empty editor: nothing changes, the previous findings stay visible.
    host.editor.Clear();
    analysis.ToolFindErrorsExecute();
    EXPECT_TRUE(analysis.ErrorsListBox().IsShown());
    EXPECT_EQ(ItemCount(), 1);
    EXPECT_EQ(StatusText(), statusBefore);
}

TEST_F(AnalysisWindowsTest, DoubleClickGoesToTheFindingsLineBelowTheEndOfFileLine) {
    SetText("@echo off\r\ngoto :EOF\r\n:orphelin\r\ngoto fin\r\n");
    analysis.ToolFindErrorsExecute();
    ASSERT_TRUE(analysis.SyntaxeErrors().NtSyntaxFound);
    ASSERT_EQ(ItemCount(), 3);
    EXPECT_EQ(ListItemText(ListBox(), 0),
              L"[Avertissement] : Ce batch contient des commandes qui ne seront "
              L"correctement interpr\u00E9t\u00E9s que par Windows NT.");

    host.editor.SetCaret(1, 3);
    DoubleClickItem(0);
    EXPECT_EQ(host.editor.CaretLine(), 1) << "the end-of-file line has no line of its own";
    // Lines count from 1, so 0 means that no line is marked as an error.
    EXPECT_EQ(host.errorLine, 0);

    DoubleClickItem(1);  // the orphan label, on line 3
    EXPECT_EQ(host.editor.CaretLine(), 3);
    EXPECT_EQ(host.editor.CaretColumn(), 1);
    EXPECT_EQ(host.errorLine, 3);

    DoubleClickItem(2);  // the undeclared target, on line 4
    EXPECT_EQ(host.editor.CaretLine(), 4);
    EXPECT_EQ(host.errorLine, 4);

    // LB_SETCURSEL with -1 clears the selection, so the notification arrives with no current item;
    // the caret and the marked line have to stay where the previous double click left them.
    DoubleClickItem(-1);  // nothing selected
    EXPECT_EQ(host.editor.CaretLine(), 4);
    EXPECT_EQ(host.errorLine, 4);
}

TEST_F(AnalysisWindowsTest, LoadingOrStartingADocumentHidesTheList) {
    const std::filesystem::path path = WriteFile("autre.bat", "echo autre\r\n");
    // ASSERT_TRUE returns from the function it stands in, here the lambda, which therefore has to
    // return void. A failure is recorded, but the calling test goes on.
    const auto analyseWithFindings = [this] {
        SetText("goto fin\r\n");
        analysis.ToolFindErrorsExecute();
        ASSERT_TRUE(analysis.ErrorsListBox().IsShown());
    };

    analyseWithFindings();
    host.ReplaceDocument({}, {});
    EXPECT_FALSE(analysis.ErrorsListBox().IsShown()) << "after New";

    analyseWithFindings();
    ASSERT_TRUE(host.LoadDocument(path));
    EXPECT_FALSE(analysis.ErrorsListBox().IsShown()) << "after a load";
    // These bounds are in the client coordinates of the editor's parent, the same system as
    // GetClientRect uses for the host, so the two bottoms can be compared as they are.
    const RECT editor = BoundsInParent(host.editor.Handle());
    RECT client{};
    ::GetClientRect(host.Handle(), &client);
    EXPECT_EQ(editor.bottom, client.bottom) << "the editor takes the list's place again";
}

TEST_F(AnalysisWindowsTest, ProgramCarriesTheWarningAndErrorPictures) {
    // Loaded as a data file, the program serves as a store of resources and none of its code runs.
    const platform::ModuleHandle program(::LoadLibraryExW(QUILLON_PROGRAM_FOLDER L"/Quillon.exe", nullptr,
                                                          LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
    ASSERT_NE(program.get(), nullptr);
    for (const wchar_t* name : {L"WARNING", L"ERROR"}) {
        // A width and height of 0 without LR_DEFAULTSIZE keep the bitmap's stored size; any other
        // request would scale it and the 16 by 16 check would prove nothing.
        const platform::BitmapHandle picture(
            static_cast<HBITMAP>(::LoadImageW(program.get(), name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
        ASSERT_NE(picture.get(), nullptr) << "bitmap " << platform::Narrow(name);
        BITMAP facts{};
        ::GetObjectW(picture.get(), sizeof(facts), &facts);
        EXPECT_EQ(facts.bmWidth, 16) << platform::Narrow(name);
        EXPECT_EQ(facts.bmHeight, 16) << platform::Narrow(name);
    }
    // Declared after program and so destroyed before it: the module stays loaded for as long as
    // the panel exists.
    analysis::ErrorListPanel panel;
    ASSERT_TRUE(panel.Create(host.Handle(), 555, program.get()));
    EXPECT_TRUE(panel.HasPictures());
}

TEST_F(AnalysisWindowsTest, InformationWindowForAnUntitledDocument) {
    SetText("a\r\nbc\r\n\r\n");  // three lines of 1, 2 and 0 characters
    analysis.SoftGetInfosExecute();

    const HWND infos = Infos().Handle();
    ASSERT_TRUE(::IsWindowVisible(infos));
    // Without WS_CHILD but with an owner, it is a separate window that Windows keeps above the
    // host and destroys along with it.
    EXPECT_EQ(::GetWindowLongPtrW(infos, GWL_STYLE) & WS_CHILD, 0);
    EXPECT_EQ(::GetWindow(infos, GW_OWNER), host.Handle());
    EXPECT_NE(::GetWindowLongPtrW(infos, GWL_EXSTYLE) & WS_EX_TOPMOST, 0) << "always on top";
    EXPECT_NE(::GetWindowLongPtrW(infos, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0) << "tool-window frame";
    RECT client{};
    ::GetClientRect(infos, &client);
    // A client rectangle starts at 0, 0, so right and bottom are the width and the height.
    EXPECT_EQ(client.right, 399);
    EXPECT_EQ(client.bottom, 345);
    // A modal dialog would have disabled its owner.
    EXPECT_TRUE(::IsWindowEnabled(host.Handle())) << "not modal";

    EXPECT_EQ(Info(TwndBatchInfos::kLabel6), L"Informations sur \"" + kUntitled + L"\" :");
    EXPECT_EQ(Info(TwndBatchInfos::kEdit1), kUntitled);
    EXPECT_EQ(Info(TwndBatchInfos::kEdit2), L"");
    EXPECT_EQ(Info(TwndBatchInfos::kLabel1),
              L"Le document n'a pas encore \u00E9t\u00E9 enregistr\u00E9 : il n'a ni "
              L"date, ni taille, ni attributs.");
    // The break that ends the empty third line does not open a fourth one. Line breaks are not
    // counted as characters either: 1 + 2 + 0 = 3.
    EXPECT_EQ(Info(TwndBatchInfos::kLabel4), L"Lignes : 3");
    EXPECT_EQ(Info(TwndBatchInfos::kLabel5), L"Caract\u00E8res : 3");
    EXPECT_FALSE(Infos().IsItemVisible(TwndBatchInfos::kLabel8));
    EXPECT_FALSE(::IsWindowEnabled(Infos().Item(TwndBatchInfos::kButton1))) << "no folder to open";

    // Closing only hides it; it shows again with fresh facts.
    ::SendMessageW(infos, WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(::IsWindowVisible(infos));
    SetText("abc");
    analysis.SoftGetInfosExecute();
    EXPECT_EQ(Infos().Handle(), infos);
    EXPECT_EQ(Info(TwndBatchInfos::kLabel4), L"Lignes : 1");
}

TEST_F(AnalysisWindowsTest, InformationWindowForASavedFile) {
    // One byte short of a full kilobyte, which shows how the size is rounded.
    const std::filesystem::path path = WriteFile("essai.bat", std::string(1023, 'x'));
    ASSERT_TRUE(::SetFileAttributesW(path.c_str(), 34));  // hidden and archive
    ASSERT_TRUE(host.LoadDocument(path));
    analysis.SoftGetInfosExecute();

    EXPECT_EQ(Info(TwndBatchInfos::kLabel6), L"Informations sur \"essai.bat\" :");
    EXPECT_EQ(Info(TwndBatchInfos::kEdit1), path.wstring());
    // Computed and not spelled out, since the result depends on where the temporary folder lies.
    EXPECT_EQ(Info(TwndBatchInfos::kEdit2), platform::ShortPath(path).wstring());
    const std::wstring date = Info(TwndBatchInfos::kLabel1);
    // The file was written moments ago, so the date differs with each run; the test checks just
    // the fixed words around it.
    EXPECT_EQ(date.rfind(L"Date de modification : ", 0), 0u) << platform::Narrow(date);
    EXPECT_NE(date.find(L" \u00E0 "), std::wstring::npos) << platform::Narrow(date);
    // 1023 / 1024 = 0.999, which becomes 1.00 at two decimals.
    EXPECT_EQ(Info(TwndBatchInfos::kLabel2), L"Taille : 1" + DecimalSeparator() + L"00 Ko");
    EXPECT_EQ(Info(TwndBatchInfos::kLabel4), L"Lignes : 1");
    EXPECT_EQ(Info(TwndBatchInfos::kLabel5), L"Caract\u00E8res : 1023");
    EXPECT_EQ(Info(TwndBatchInfos::kLabel9), L"Attributs :  - Archive - Cach\u00E9");
    EXPECT_FALSE(Infos().IsItemVisible(TwndBatchInfos::kLabel8));
    EXPECT_TRUE(::IsWindowEnabled(Infos().Item(TwndBatchInfos::kButton1)));

    // Made read-only and hidden meanwhile: "Mettre à jour..." shows the lock and records the document read-only.
    ASSERT_TRUE(::SetFileAttributesW(path.c_str(), 3));
    ::SendMessageW(Infos().Handle(), WM_COMMAND, MAKEWPARAM(TwndBatchInfos::kButton2, BN_CLICKED),
                   reinterpret_cast<LPARAM>(Infos().Item(TwndBatchInfos::kButton2)));
    EXPECT_EQ(Info(TwndBatchInfos::kLabel2),
              L"Impossible d'afficher la taille car le fichier est v\u00E9rouill\u00E9.");
    // Wine keeps the archive bit on every file: it reads back 35 there, 3 on Windows.
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    // 35 is 3 plus the archive bit, 32. The value read back decides which attribute text is
    // expected next.
    ASSERT_TRUE(attributes == 3 || attributes == 35) << attributes;
    EXPECT_EQ(Info(TwndBatchInfos::kLabel9), attributes == 3 ? L"Attributs :  - Lecture seule - Cach\u00E9"
                                                             : L"Attributs :  - Lecture seule - Archive - Cach\u00E9");
    // The same label was hidden for the writable file above, so the update has to show it and not
    // merely fill it.
    EXPECT_TRUE(Infos().IsItemVisible(TwndBatchInfos::kLabel8));
    EXPECT_EQ(Info(TwndBatchInfos::kLabel8),
              L"Le fichier est en lecture seule. Les modifications ne pourront-\u00EAtre enregistr\u00E9es.");
    EXPECT_TRUE(host.File().ReadOnly());
}

TEST_F(AnalysisWindowsTest, InformationWindowForAVanishedFile) {
    const std::filesystem::path path = WriteFile("parti.bat", "echo un\r\necho deux\r\n");
    ASSERT_TRUE(host.LoadDocument(path));
    // Removed after loading: the text is still in the editor and can be counted, while the facts
    // that come from the disk cannot be had.
    std::filesystem::remove(path);
    analysis.SoftGetInfosExecute();

    EXPECT_EQ(Info(TwndBatchInfos::kLabel6), L"Informations sur \"parti.bat\" :");
    EXPECT_EQ(Info(TwndBatchInfos::kLabel1),
              L"Le fichier n'existe pas sur le disque : sa date, sa taille et ses "
              L"attributs sont inconnus.");
    // One message stands in for the date, the size and the attributes, so the labels of the latter
    // two are empty.
    EXPECT_EQ(Info(TwndBatchInfos::kLabel2), L"");
    EXPECT_EQ(Info(TwndBatchInfos::kLabel9), L"");
    EXPECT_EQ(Info(TwndBatchInfos::kLabel4), L"Lignes : 2");
    // "echo un" has 7 characters and "echo deux" 9, which makes 16 without the line breaks.
    EXPECT_EQ(Info(TwndBatchInfos::kLabel5), L"Caract\u00E8res : 16");
    EXPECT_TRUE(::IsWindowEnabled(Infos().Item(TwndBatchInfos::kButton1))) << "its folder is still there";
}

}  // namespace
}  // namespace quillon::analysis
