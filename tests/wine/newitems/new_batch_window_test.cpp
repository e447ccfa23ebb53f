// The new batch wizard through its controls: its texts and groups, the NT group that follows the compatibility and
// its check box, the accented title typed as console bytes, and the skeleton written as a new untitled document.

#include <gtest/gtest.h>

#include "platform/files.h"
#include "tests/wine/newitems/new_items_fixture.h"

namespace quillon::wizards::test {
namespace {

using W = TfrmNewBatch;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class NewBatchTest : public NewItemsFixture {};

// The text of an editable combo box is what its edit field shows, whether it was picked from the
// list or typed.
std::wstring ComboText(HWND dialog, int id) {
    return TextOf(ControlOf(dialog, id));
}

TEST_F(NewBatchTest, TextsDefaultsAndGroups) {
    // One step for the one dialog expected. Each step has to close its dialog in the end, here
    // with IDCANCEL, so that the command can return.
    Run("WizardNewBatch", {[](HWND dialog) {
            EXPECT_EQ(TextOf(dialog), L"Assistant nouveau batch");
            EXPECT_EQ(TextOf(ControlOf(dialog, W::kHeaderId)), L"Assistant créateur de nouveau batch");
            const std::pair<int, const wchar_t*> captions[] = {
                {W::kEchoOffId, L"Désactiver l'écho local"},
                {W::kClearScreenId, L"Effacer l'écran"},
                {W::kAllVersionsId, L"Toutes versions"},
                {W::kWindowsNtId, L"Windows NT"},
                {W::kWindows9xId, L"Win 98, 95, Me"},
                {W::kNtOptionsId, L"Utiliser les options de personnalisation NT"},
                {W::kCreateId, L"&Créer"},
                {W::kCancelId, L"&Annuler"},
            };
            for (const auto& [id, caption] : captions)
                EXPECT_EQ(TextOf(ControlOf(dialog, id)), caption) << id;
            // The controls are children of their group box and not of the dialog, so the parent's
            // text tells which group holds them.
            EXPECT_EQ(TextOf(::GetParent(ControlOf(dialog, W::kEchoOffId))), L"Préférences générales");
            EXPECT_EQ(TextOf(::GetParent(ControlOf(dialog, W::kTitleId))), L"Windows NT");
            for (const int id : {W::kEchoOffId, W::kClearScreenId, W::kAllVersionsId, W::kNtOptionsId})
                EXPECT_TRUE(Checked(dialog, id)) << id;
            // The character before the dash is the hexadecimal digit that goes into the `color`
            // line.
            EXPECT_EQ(ComboText(dialog, W::kBackgroundId), L"0 - Noir");
            EXPECT_EQ(ComboText(dialog, W::kForegroundId), L"F - Blanc");
            // One entry for each digit from 0 to F.
            EXPECT_EQ(::SendMessageW(ControlOf(dialog, W::kForegroundId), CB_GETCOUNT, 0, 0), 16);
            ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        }});
    // The action's caption carries an & for its menu mnemonic, which the dialog's title does not
    // have.
    EXPECT_EQ(host.actions.Get("WizardNewBatch").caption, "Assistant nouveau b&atch");
}

TEST_F(NewBatchTest, NtGroupFollowsTheCompatibilityAndItsCheckBox) {
    Run("WizardNewBatch", {[](HWND dialog) {
            // Without NT among the chosen systems, the check box itself is disabled along with the
            // fields it governs.
            Click(dialog, W::kWindows9xId);
            EXPECT_FALSE(Enabled(dialog, W::kNtOptionsId));
            EXPECT_FALSE(Enabled(dialog, W::kTitleId));
            Click(dialog, W::kAllVersionsId);
            // The box starts ticked, so this click unticks it; the fields are then disabled
            // although NT is covered again.
            Click(dialog, W::kNtOptionsId);
            EXPECT_FALSE(Checked(dialog, W::kNtOptionsId));
            EXPECT_FALSE(Enabled(dialog, W::kTitleId));
            EXPECT_FALSE(Enabled(dialog, W::kBackgroundId));
            // Choosing NT alone enables the fields whatever the box says, while the box keeps its
            // unticked state.
            Click(dialog, W::kWindowsNtId);
            EXPECT_TRUE(Enabled(dialog, W::kTitleId));
            EXPECT_TRUE(Enabled(dialog, W::kForegroundId));
            // This title is typed only to show that it stays out of the skeleton.
            SetText(dialog, W::kTitleId, L"Sans effet");
            Click(dialog, W::kCreateId);
        }});
    // The fields are enabled again, but the box is still unticked: no title and no colour line.
    EXPECT_EQ(DocumentText(),
              "@echo off\r\ncls\r\n\r\nif not \"%os%\" ==\"Windows_NT\" goto OSerr\r\n\r\nREM - Entrez votre code "
              "ici\r\n\r\nGoto bEnd\r\n:OSerr\r\necho Ce batch ne fonctionne que sous Windows NT.\r\n:bEnd");
}

TEST_F(NewBatchTest, CreatesANewUntitledDocumentWithTheAccentedTitleAsConsoleBytes) {
    // A file is opened first, so that the end of the test can show that the wizard left it alone
    // on disk.
    const std::filesystem::path open = programFolder.Path() / L"ouvert.bat";
    platform::WriteFileBytes(open, "echo garde\r\n");
    ASSERT_TRUE(host.LoadDocument(open));

    Run("WizardNewBatch", {[](HWND dialog) {
            // The line break splits the remarks, and each part gets a REM of its own in the
            // result.
            SetText(dialog, W::kRemarksId, L"Sauvegarde\r\ndu disque");
            const HWND title = ControlOf(dialog, W::kTitleId);
            // The title is typed one character at a time because the conversion happens on typing.
            // An é (U+00E9) becomes the console byte 0x82, which the Windows code page displays as
            // U+201A.
            for (const wchar_t typed : std::wstring(L"Sauvegarde générale"))
                ::SendMessageW(title, WM_CHAR, typed, 0);
            ::SendMessageW(ControlOf(dialog, W::kBackgroundId), CB_SETCURSEL, 1, 0);
            // Only the leading digit counts: background entry 1 and this E give `color 1E`.
            SetText(dialog, W::kForegroundId, L"E - ce que l'on tape");
            Click(dialog, W::kCreateId);
        }});
    // Only the title holds console bytes (0x82 for é); the wizard's own REM line keeps the Windows
    // bytes 0xE9 and 0xE0.
    EXPECT_EQ(DocumentText(),
              "@echo off\r\ncls\r\n\r\nREM --------------------------------------------------------\r\nREM "
              "Sauvegarde\r\nREM du disque\r\nREM --------------------------------------------------------\r\n\r\n\r\n"
              "if not \"%os%\"==\"Windows_NT\" goto NextStep\r\nREM --- Section sp\xE9"
              "cifique \xE0 Windows NT ---\r\ntitle Sauvegarde g\x82n\x82rale\r\ncolor 1E\r\n:NextStep\r\n\r\nREM ---- "
              "Entrez votre code ici ----");
    // The skeleton does not take over the name of ouvert.bat, so a later save cannot silently go
    // to that file.
    EXPECT_TRUE(host.file.IsUntitled());
    EXPECT_FALSE(host.editor.IsModified());
    EXPECT_EQ(platform::ReadFileBytes(open), "echo garde\r\n");

    // The fields stay as they were left; the colour lists start again on black and white.
    Run("WizardNewBatch", {[](HWND dialog) {
            EXPECT_EQ(TextOf(ControlOf(dialog, W::kRemarksId)), L"Sauvegarde\r\ndu disque");
            // The title comes back as it was displayed, with U+201A where é was typed; it is not
            // turned back into accents.
            EXPECT_EQ(TextOf(ControlOf(dialog, W::kTitleId)), L"Sauvegarde g\u201An\u201Arale");
            EXPECT_EQ(ComboText(dialog, W::kBackgroundId), L"0 - Noir");
            EXPECT_EQ(ComboText(dialog, W::kForegroundId), L"F - Blanc");
            ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        }});
}

}  // namespace
}  // namespace quillon::wizards::test
