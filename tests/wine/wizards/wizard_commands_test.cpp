// The four assistants driven through their controls: the code each hands to the clipboard, the notice that follows,
// what pasting it into the editor gives, and the states kept from one opening to the next.

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/clipboard.h"
#include "tests/wine/support/dialog_steps.h"
#include "tests/wine/support/fake_host.h"
#include "wizards/border_dialog.h"
#include "wizards/choice_wizard.h"
#include "wizards/copy_assist.h"
#include "wizards/core/wizards_settings.h"
#include "wizards/text_wizard.h"
#include "wizards/wizard_commands.h"

namespace quillon::wizards {
namespace {

constexpr char kCopied[] =
    "Le code a été copié dans le presse-papier. Utilisez le menu \"Edition\" > \"Coller\" pour le coller à l'endroit "
    "désiré dans votre code.";
// Differs from kCopied only in having no spaces around ">". The messages are compared exactly, so
// both forms are needed.
constexpr char kChoiceCopied[] =
    "Le code a été copié dans le presse-papier. Utilisez le menu \"Edition\">\"Coller\" pour le coller à l'endroit "
    "désiré dans votre code.";
// Put on the clipboard beforehand, so that finding it again proves a wizard wrote nothing.
constexpr char kUntouched[] = "clipboard before";

void SetText(HWND dialog, int id, const wchar_t* text) {
    ::SetWindowTextW(::GetDlgItem(dialog, id), text);
}
// The click is sent, not posted, so the button's handler has finished when this returns and the
// next line can check its effect.
void Click(HWND dialog, int id) {
    ::SendMessageW(::GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}
bool Checked(HWND dialog, int id) {
    return ::SendMessageW(::GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}
// Reads up to 1023 characters; a longer text comes back cut.
std::wstring Text(HWND window) {
    wchar_t text[1024] = {};
    ::GetWindowTextW(window, text, 1024);
    return text;
}

// Connects the commands to a fake host whose prompts take their answers from those queued by the
// test and record what was asked. The notice dialog is replaced by a function that notes its texts
// and returns noticeAnswer, so the wizards' own dialogs are the windows a test has to work.
class WizardCommandsTest : public ::testing::Test {
protected:
    // The window is destroyed while `commands` still exists, since members go only after this body
    // has run.
    ~WizardCommandsTest() override { host.Destroy(); }

    void SetUp() override {
        ASSERT_TRUE(host.Attach(commands));
        // The keyboard wizard shows its notice only when this is set, so tests start with the
        // notice in play.
        commands.SetWindowsNT(true);
        // The four texts are joined with "|" so one comparison covers them all. noticeAnswer is
        // read when the notice appears, so a test can change it up to the moment it runs the
        // command.
        commands.SetKyrMessageDialog([this](HWND owner, const KyrMsgInfoIn& info) {
            noticeOwners.push_back(owner);
            noticeTexts.push_back(std::string(info.DescriptionText) + "|" + info.NeverPromptText + "|" +
                                  info.ContinueText + "|" + info.CancelText);
            return noticeAnswer;
        });
        editor::PutClipboardText(host.Handle(), kUntouched);
    }

    // Runs `action` (which opens a modal wizard) while `step` works the dialog that opens.
    void Drive(const std::function<void()>& action, std::function<void(HWND)> step) {
        // The driver has to be in place before the action, because the action does not return
        // until the modal dialog closes. The step must therefore end by closing the dialog.
        const wine_test::DialogSteps driver({std::move(step)});
        action();
        // Without this check, a dialog that never opened would leave the captured variables at
        // their initial values and make later failures hard to read.
        EXPECT_EQ(driver.StepsRun(), 1u) << "the wizard was never seen open";
    }

    std::string Clipboard() const { return editor::ClipboardText(host.Handle()).value_or("<none>"); }

    // What the user gets by pasting the clipboard into an empty document.
    std::string Pasted() {
        host.editor.Clear();
        host.editor.PasteFromClipboard();
        return host.editor.Text();
    }

    // Lists every recorded prompt in the order asked, file and folder prompts included.
    std::vector<std::string> MessagesShown() const {
        std::vector<std::string> texts;
        for (const auto& asked : host.prompts.Asked())
            texts.push_back(asked.text);
        return texts;
    }

    // Declared before `commands`, which is built from it and therefore has to be destroyed first.
    wine_test::FakeHost host;
    WizardCommands commands{host};
    // The first number is the button, 1 to continue and 2 to cancel; the second is 1 when the
    // "never again" box is ticked.
    KyrMsgInfoOut noticeAnswer{1, 0};
    std::vector<HWND> noticeOwners;
    std::vector<std::string> noticeTexts;
};

TEST_F(WizardCommandsTest, CopyWizardPutsTheXcopyLineOnTheClipboard) {
    host.prompts.AnswerMessage(ui::MessageAnswer::Ok);
    std::wstring caption;
    bool defaults = false;
    Drive([&] { commands.WizardCopyExecute(); },
          [&](HWND dialog) {
              caption = Text(dialog);
              // Read before anything is clicked, so these are the states a fresh dialog starts
              // with.
              defaults = !Checked(dialog, TCopyAssist::kXcopy32Id) && Checked(dialog, TCopyAssist::kFirstOptionId) &&
                         !Checked(dialog, TCopyAssist::kFirstOptionId + 1) &&
                         Checked(dialog, TCopyAssist::kFirstOptionId + 6);
              SetText(dialog, TCopyAssist::kSourceId, L"C:\\DATA");
              SetText(dialog, TCopyAssist::kTargetId, L"D:\\SAUVE");
              Click(dialog, TCopyAssist::kFirstOptionId + 1);  // a key to press first: /W
              Click(dialog, TCopyAssist::kCreateId);
          });
    EXPECT_EQ(caption, L"Assistant cr\u00E9ateur de copies (XCopy)");
    EXPECT_TRUE(defaults);
    // Only /W comes from the click; /S /E and /H come from options left at their defaults.
    EXPECT_EQ(Clipboard(), "xcopy C:\\DATA D:\\SAUVE /S /E /W /H");
    EXPECT_EQ(MessagesShown(), std::vector<std::string>{kCopied});
    EXPECT_EQ(Pasted(), "xcopy C:\\DATA D:\\SAUVE /S /E /W /H");

    // Every opening starts from the defaults again; cancelling leaves the clipboard alone.
    editor::PutClipboardText(host.Handle(), kUntouched);
    bool reset = false;
    Drive([&] { commands.WizardCopyExecute(); },
          [&](HWND dialog) {
              // The first opening filled in the source and ticked /W, so both being gone shows
              // that nothing was carried over.
              reset = Text(::GetDlgItem(dialog, TCopyAssist::kSourceId)).empty() &&
                      !Checked(dialog, TCopyAssist::kFirstOptionId + 1);
              Click(dialog, TCopyAssist::kCancelId);
          });
    EXPECT_TRUE(reset);
    EXPECT_EQ(Clipboard(), kUntouched);
}

TEST_F(WizardCommandsTest, CopyWizardBrowsingWritesTheChosenFolderAndCancellingKeepsTheField) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    host.prompts.AnswerFolder(folder);
    // Answers are used in the order queued: the first browse gets a folder and the second is
    // cancelled. The field is read after both, so it shows that the cancelled one left the first
    // result in place.
    host.prompts.AnswerFolder(std::nullopt);
    std::wstring target;
    Drive([&] { commands.WizardCopyExecute(); },
          [&](HWND dialog) {
              Click(dialog, TCopyAssist::kBrowseTargetId);
              Click(dialog, TCopyAssist::kBrowseTargetId);
              target = Text(::GetDlgItem(dialog, TCopyAssist::kTargetId));
              Click(dialog, TCopyAssist::kCancelId);
          });
    // The field receives the folder's short form, which depends on the machine, so the expected
    // value is asked of Windows instead of being written out.
    wchar_t shortForm[MAX_PATH] = {};
    ::GetShortPathNameW(folder.c_str(), shortForm, MAX_PATH);
    EXPECT_EQ(target, std::filesystem::path(shortForm).wstring());
    ASSERT_EQ(host.prompts.Asked().size(), 2u);
    EXPECT_EQ(host.prompts.Asked()[0].text, "Parcourir le système à la recherche d'un dossier.");
    // The target field is still empty at the first browse, so no starting folder is proposed.
    EXPECT_EQ(host.prompts.Asked()[0].initial, "");
}

// The pieces are worked with mouse messages, a press and a release at the same point inside the
// control. `index` counts from kFirstPieceId.
void ClickPiece(HWND dialog, int index) {
    const HWND piece = ::GetDlgItem(dialog, TBorder::kFirstPieceId + index);
    ::SendMessageW(piece, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    ::SendMessageW(piece, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
}

TEST_F(WizardCommandsTest, BorderCreatorTurnsTheDrawingIntoEchoLinesOfConsoleBytes) {
    host.prompts.AnswerMessage(ui::MessageAnswer::Ok);
    std::wstring shown;
    Drive([&] { commands.WizardBorderExecute(); },
          [&](HWND dialog) {
              // Pieces 0 to 2 are the top edge with its corners and 6 to 8 the bottom edge, here
              // in the double style a first opening starts with.
              for (const int piece : {0, 1, 2})
                  ClickPiece(dialog, piece);
              Click(dialog, TBorder::kReturnId);
              for (const int piece : {6, 7, 8})
                  ClickPiece(dialog, piece);
              shown = Text(::GetDlgItem(dialog, TBorder::kViewerId));
              Click(dialog, TBorder::kOkId);
          });
    // The console's box-drawing bytes, as the Windows font shows them.
    EXPECT_EQ(shown, L"\u00C9\u00CD\u00BB\r\n\u00C8\u00CD\u00BC");
    // Each drawn line gets its own "echo ", and no line break follows the last one because the
    // drawing does not end with one.
    const std::string code = "echo \xC9\xCD\xBB\r\necho \xC8\xCD\xBC";
    EXPECT_EQ(Clipboard(), code);
    EXPECT_EQ(Pasted(), code);
    EXPECT_EQ(MessagesShown(), std::vector<std::string>{kCopied});

    // The single style, a blank, a typed accent replaced, an empty line and a final break.
    host.prompts.AnswerMessage(ui::MessageAnswer::Ok);
    bool emptied = false;
    Drive([&] { commands.WizardBorderExecute(); },
          [&](HWND dialog) {
              // The previous drawing must not come back, unlike the style and the accent box
              // checked further down.
              emptied = Text(::GetDlgItem(dialog, TBorder::kViewerId)).empty();
              Click(dialog, TBorder::kSingleId);
              ClickPiece(dialog, 3);
              Click(dialog, TBorder::kSpaceId);
              ::SendMessageW(::GetDlgItem(dialog, TBorder::kViewerId), WM_CHAR, L'\u00E9', 0);
              Click(dialog, TBorder::kReturnId);
              Click(dialog, TBorder::kReturnId);
              ClickPiece(dialog, 8);
              Click(dialog, TBorder::kReturnId);
              Click(dialog, TBorder::kOkId);
          });
    EXPECT_TRUE(emptied);
    // Traced: piece 3 gives B3, then come the blank and the é, replaced by its console byte 82.
    // The second Return leaves an empty line, written "echo.". Piece 8 gives D9, and the final
    // Return opens a last line that stays a bare "echo ".
    EXPECT_EQ(Clipboard(), "echo \xB3 \x82\r\necho.\r\necho \xD9\r\necho ");
    EXPECT_EQ(Pasted(), "echo \xB3 \x82\r\necho.\r\necho \xD9\r\necho ");

    // The style and the accent box stay as left; unchecked, a typed letter stays itself. An empty drawing hands
    // nothing over.
    editor::PutClipboardText(host.Handle(), kUntouched);
    bool singleKept = false;
    std::wstring typed;
    Drive([&] { commands.WizardBorderExecute(); },
          [&](HWND dialog) {
              singleKept = Checked(dialog, TBorder::kSingleId) && !Checked(dialog, TBorder::kDoubleId);
              // The accent box starts ticked, so this click turns the replacement off before the
              // letter is typed.
              Click(dialog, TBorder::kReplaceId);
              ::SendMessageW(::GetDlgItem(dialog, TBorder::kViewerId), WM_CHAR, L'\u00E9', 0);
              typed = Text(::GetDlgItem(dialog, TBorder::kViewerId));
              // Clearing before OK makes the drawing empty, so OK must close the dialog without a
              // message or a change to the clipboard.
              Click(dialog, TBorder::kClearId);
              Click(dialog, TBorder::kOkId);
          });
    EXPECT_TRUE(singleKept);
    EXPECT_EQ(typed, L"\u00E9");
    EXPECT_EQ(Clipboard(), kUntouched);
    // The two messages come from the first two openings; the third added none.
    EXPECT_EQ(host.prompts.Asked().size(), 2u);
}

TEST_F(WizardCommandsTest, BorderCreatorDrawsInCourierNewUntilItIsGivenTheEditorsFont) {
    // Asks the viewer for the font it really uses and returns its face name, so the test does not
    // depend on what the dialog was told.
    const auto viewerFont = [](HWND dialog) {
        LOGFONTW font{};
        const auto handle =
            reinterpret_cast<HFONT>(::SendMessageW(::GetDlgItem(dialog, TBorder::kViewerId), WM_GETFONT, 0, 0));
        ::GetObjectW(handle, sizeof(font), &font);
        return std::wstring(font.lfFaceName);
    };
    std::wstring shown;
    Drive([&] { commands.WizardBorderExecute(); },
          [&](HWND dialog) {
              shown = viewerFont(dialog);
              Click(dialog, TBorder::kCancelId);
          });
    EXPECT_EQ(shown, L"Courier New");

    // The font is set between two openings and has to show in the next one. Only the face name is
    // compared, not the size.
    commands.SetBorderFont(L"Lucida Console", 14);
    Drive([&] { commands.WizardBorderExecute(); },
          [&](HWND dialog) {
              shown = viewerFont(dialog);
              Click(dialog, TBorder::kCancelId);
          });
    EXPECT_EQ(shown, L"Lucida Console");
}

TEST_F(WizardCommandsTest, KeyboardWizardChecksItsFieldsThenHandsTheChoiceCodeOver) {
    noticeAnswer = {1, 1};  // continue, with "never again" ticked
    // Three answers for three messages: incomplete fields, a default key that is not among the
    // keys, and the final confirmation.
    host.prompts.AnswerMessage(ui::MessageAnswer::Ok);
    host.prompts.AnswerMessage(ui::MessageAnswer::Ok);
    host.prompts.AnswerMessage(ui::MessageAnswer::Ok);
    bool timeoutFieldsOff = false;
    Drive([&] { commands.WizardKeyboardExecute(); },
          [&](HWND dialog) {
              // The default key and the delay can be edited only once the timeout box is ticked.
              timeoutFieldsOff = !::IsWindowEnabled(::GetDlgItem(dialog, TChoiceWiz::kDefaultKeyId)) &&
                                 !::IsWindowEnabled(::GetDlgItem(dialog, TChoiceWiz::kDelayId));
              // A refused OK leaves the dialog open, which is what lets one step go through two
              // refusals and then succeed.
              Click(dialog, TChoiceWiz::kOkId);  // no keys
              ::SendMessageW(::GetDlgItem(dialog, TChoiceWiz::kQuestionId), WM_CHAR, L'\u00E9', 0);
              ::SendMessageW(::GetDlgItem(dialog, TChoiceWiz::kQuestionId), WM_CHAR, L'?', 0);
              SetText(dialog, TChoiceWiz::kKeysId, L"ON");
              Click(dialog, TChoiceWiz::kTimeoutId);
              SetText(dialog, TChoiceWiz::kDefaultKeyId, L"n");
              SetText(dialog, TChoiceWiz::kDelayId, L"10");
              Click(dialog, TChoiceWiz::kOkId);  // "n" is not one of "ON"
              // The comparison respects case: "n" was refused for the keys "ON", while "N" is
              // accepted.
              SetText(dialog, TChoiceWiz::kDefaultKeyId, L"N");
              Click(dialog, TChoiceWiz::kOkId);
          });
    EXPECT_TRUE(timeoutFieldsOff);
    ASSERT_EQ(noticeTexts.size(), 1u);
    // The notice belongs to the main window, as it comes up before the wizard's own dialog exists.
    EXPECT_EQ(noticeOwners[0], host.Handle());
    const std::vector<std::string> messages = MessagesShown();
    // Asserted before the entries are indexed, so a missing message fails here and does not read
    // past the end.
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0], "Les paramètres généraux ne sont pas complets.");
    EXPECT_EQ(messages[1],
              "ATTENTION : Il semble qu'aucune des touches utilisées pour répondre à la question ne corresponde avec "
              "celle que vous avez spécifiée pour être choisie par défaut. La touche choisie par défaut doit-être "
              "incluse dans les touches de réponses possibles.");
    EXPECT_EQ(host.prompts.Asked()[0].messageKind, ui::MessageKind::Error);
    EXPECT_EQ(host.prompts.Asked()[1].messageKind, ui::MessageKind::Warning);
    EXPECT_EQ(host.prompts.Asked()[2].messageKind, ui::MessageKind::Information);
    EXPECT_EQ(messages[2], kChoiceCopied);
    // \x82 is é in the console's code page, the one the generated batch text is written for.
    const std::string pressed = "REM L'utilisateur a press\x82 la touche ";
    // Keys are numbered by their place in "ON", so O leads to MARQUE1 and N to MARQUE2. The tests
    // run from the highest number down, while the labelled blocks run upwards. The default key and
    // the delay become /T:N,10.
    const std::string code =
        "CHOICE /C:ON /T:N,10 \"\x82?\"\r\n"
        "If ERRORLEVEL==2 goto MARQUE2\r\nIf ERRORLEVEL==1 goto MARQUE1\r\n\r\n"
        ":MARQUE1\r\n" +
        pressed +
        "O\r\ngoto Fin\r\n\r\n"
        ":MARQUE2\r\n" +
        pressed +
        "N\r\ngoto Fin\r\n\r\n"
        "\r\n\r\n:Fin\r\nREM Fin du test";
    EXPECT_EQ(Clipboard(), code);
    EXPECT_EQ(Pasted(), code);
    // Continuing with the box ticked stores false, which keeps the notice from showing again.
    EXPECT_EQ(host.store.TryRead(kDispCwSetting), std::optional<bool>(false));

    // Turned off for good: the wizard opens at once, reset.
    bool reset = false;
    Drive([&] { commands.WizardKeyboardExecute(); },
          [&](HWND dialog) {
              reset =
                  Text(::GetDlgItem(dialog, TChoiceWiz::kKeysId)).empty() && !Checked(dialog, TChoiceWiz::kTimeoutId);
              Click(dialog, TChoiceWiz::kCancelId);
          });
    EXPECT_TRUE(reset);
    // Still the single notice of the first opening.
    EXPECT_EQ(noticeTexts.size(), 1u);
}

TEST_F(WizardCommandsTest, KeyboardWizardNoticeCancelledOpensNothingAndKeepsTheNotice) {
    noticeAnswer = {2, 1};  // cancelled with the box ticked
    // Called without Drive because no dialog may open. If one did, this call would wait in its
    // modal loop.
    commands.WizardKeyboardExecute();
    ASSERT_EQ(noticeTexts.size(), 1u);
    // Some literals are split after \xE9 because a following c, e or f would be read as one more
    // hexadecimal digit of the escape.
    EXPECT_EQ(noticeTexts[0],
              "<b>Vous travaillez sur un syst\xE8me NT, qui n'inclue pas par d\xE9"
              "faut la commande CHOICE "
              "n\xE9"
              "cessaire aux entr\xE9"
              "es clavier.</b> Le code g\xE9n\xE9r\xE9 par cet assistant ne sera donc "
              "pas op\xE9rationel sous Windows NT, 2000, et XP.<br><br>Ignorez cet avertissement si lors de "
              "l'installation de Quillon vous avez coch\xE9 la case permettant d'installer le programme "
              "CHOICE.COM|Ne plus afficher ce message|&Continuer|&Annuler");
    // Cancelling wins over the ticked box: the setting holds true, so the notice will be shown
    // next time.
    EXPECT_EQ(host.store.TryRead(kDispCwSetting), std::optional<bool>(true));

    // Not on Windows 9x: no notice, and the setting is not even read.
    commands.SetWindowsNT(false);
    // noticeAnswer still says cancel, so the wizard can only open here if the notice was skipped.
    Drive([&] { commands.WizardKeyboardExecute(); }, [&](HWND dialog) { Click(dialog, TChoiceWiz::kCancelId); });
    EXPECT_EQ(noticeTexts.size(), 1u);
}

TEST_F(WizardCommandsTest, TextWizardKeepsItsTextAndHandsOverItsEchoLines) {
    host.prompts.AnswerMessage(ui::MessageAnswer::Ok);
    // This wizard is not modal: the call returns with the window open, so the test works it
    // directly, without Drive.
    commands.WizardTextExecute();
    ASSERT_NE(commands.TextWindow(), nullptr);
    const HWND window = commands.TextWindow()->Handle();
    ASSERT_TRUE(::IsWindowVisible(window));
    EXPECT_EQ(::GetWindow(window, GW_OWNER), host.Handle());
    EXPECT_TRUE(::IsWindowEnabled(host.Handle())) << "the main window stays usable";
    // Enter makes a new line while the text has the focus; elsewhere it generates the code.
    const auto generateIsDefault = [window] {
        return (::GetWindowLongW(::GetDlgItem(window, TfrmText::kGenerateId), GWL_STYLE) & BS_DEFPUSHBUTTON) != 0;
    };
    ::SetForegroundWindow(window);
    ::SetFocus(::GetDlgItem(window, TfrmText::kMemoId));
    // The default-button style follows the focus, so it is checked once with the focus in the text
    // and once outside it.
    EXPECT_FALSE(generateIsDefault());
    ::SetFocus(::GetDlgItem(window, TfrmText::kOpenId));
    EXPECT_TRUE(generateIsDefault());
    // Covers an empty line, accents, characters special to batch files and a last line ending in
    // "echo ".
    SetText(window, TfrmText::kMemoId, L"Bonjour\r\n\r\n\u00E9t\u00E9 > 50% & plus\r\nfin echo ");
    Click(window, TfrmText::kToOemId);
    // The é becomes console byte 82, which a Windows font shows as the low quotation mark U+201A.
    EXPECT_EQ(Text(::GetDlgItem(window, TfrmText::kMemoId)), L"Bonjour\r\n\r\n\u201At\u201A > 50% & plus\r\nfin echo ");
    Click(window, TfrmText::kGenerateId);
    // Traced: the empty line becomes "echo.", ">" becomes "^>", "%" is doubled, "&" becomes "^&",
    // and the closing "echo " turns into "echo.". Unlike the border code, the last line also ends
    // with a line break.
    const std::string code = "echo Bonjour\r\necho.\r\necho \x82t\x82 ^> 50%% ^& plus\r\necho fin echo.\r\n";
    EXPECT_EQ(Clipboard(), code);
    EXPECT_EQ(Pasted(), code);
    EXPECT_EQ(MessagesShown(), std::vector<std::string>{kCopied});
    // Generating only hides the window. The same handle is shown again below, which is how the
    // text survives.
    EXPECT_FALSE(::IsWindowVisible(window));

    // Opened again: the same window, its text still there; back to Windows characters.
    commands.WizardTextExecute();
    EXPECT_EQ(commands.TextWindow()->Handle(), window);
    EXPECT_TRUE(::IsWindowVisible(window));
    Click(window, TfrmText::kToAnsiId);
    EXPECT_EQ(Text(::GetDlgItem(window, TfrmText::kMemoId)), L"Bonjour\r\n\r\n\u00E9t\u00E9 > 50% & plus\r\nfin echo ");

    // An empty text closes the window without a word and leaves the clipboard alone.
    editor::PutClipboardText(host.Handle(), kUntouched);
    SetText(window, TfrmText::kMemoId, L"");
    Click(window, TfrmText::kGenerateId);
    EXPECT_FALSE(::IsWindowVisible(window));
    EXPECT_EQ(Clipboard(), kUntouched);
    // The one message is from the first generation; the empty text added none.
    EXPECT_EQ(host.prompts.Asked().size(), 1u);
}

TEST_F(WizardCommandsTest, TextWizardLoadsAFileAsItsLines) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "quillon_wizard_text.txt";
    // Mixes a bare line feed with full breaks, and includes an empty line and a final break.
    platform::WriteFileBytes(file, "un\ndeux\r\n\r\ntrois\r\n");
    host.prompts.AnswerOpenFile(file);
    commands.WizardTextExecute();
    const HWND window = commands.TextWindow()->Handle();
    Click(window, TfrmText::kOpenId);
    // The click has already loaded the file by the time it returns, so the file can go before the
    // text is checked.
    std::filesystem::remove(file);
    // Every break comes out as CR LF and the empty line is kept, but the final break does not add
    // another line.
    EXPECT_EQ(Text(::GetDlgItem(window, TfrmText::kMemoId)), L"un\r\ndeux\r\n\r\ntrois");
    ASSERT_EQ(host.prompts.Asked().size(), 1u);
    EXPECT_EQ(host.prompts.Asked()[0].caption, "Ouvrir un fichier");
    EXPECT_EQ(host.prompts.Asked()[0].text, "Fichier texte (*.txt)|*.txt|Tous les fichiers (*.*)|*.*");
    Click(window, TfrmText::kCancelId);
    EXPECT_FALSE(::IsWindowVisible(window));
}

}  // namespace
}  // namespace quillon::wizards
