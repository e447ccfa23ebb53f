// The short name converter through its controls: a long name converted and copied, and the three messages (nothing
// typed, a path that names nothing, a path that has no other short form).

#include <gtest/gtest.h>

#include "editor/clipboard.h"
#include "platform/files.h"
#include "platform/wide.h"
#include "tests/wine/newitems/new_items_fixture.h"

namespace quillon::wizards::test {
namespace {

using W = TwndConvert;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class ShortNameTest : public NewItemsFixture {};

TEST_F(ShortNameTest, LayoutHeaderAndTexts) {
    Run("WizardConvert", {[](HWND dialog) {
            EXPECT_EQ(TextOf(dialog), L"Assistant convertisseur noms courts");
            EXPECT_EQ(TextOf(ControlOf(dialog, W::kHeaderId)), L"Assistant de conversion noms longs / noms courts");
            EXPECT_EQ(TextOf(ControlOf(dialog, W::kBrowseId)), L"&Parcourir");
            EXPECT_EQ(TextOf(ControlOf(dialog, W::kConvertId)), L"&Convertir");
            EXPECT_EQ(TextOf(ControlOf(dialog, W::kCopyId)), L"Copier dans le P&resse-Papier");
            EXPECT_EQ(TextOf(ControlOf(dialog, W::kCloseId)), L"&Fermer");
            // The fields sit in group boxes of their own.
            EXPECT_NE(::GetParent(ControlOf(dialog, W::kSourceId)), dialog);
            // A parent other than the dialog means that the field is nested in another control.
            EXPECT_NE(::GetParent(ControlOf(dialog, W::kResultId)), dialog);
            const LONG_PTR style = ::GetWindowLongPtrW(ControlOf(dialog, W::kResultId), GWL_STYLE);
            // The result field takes several lines and scrolls both ways, so a long path can be
            // read whole.
            EXPECT_TRUE((style & ES_MULTILINE) && (style & WS_HSCROLL) && (style & WS_VSCROLL));
            // The default button is the one that Enter presses, here the closing one.
            EXPECT_NE(::GetWindowLongPtrW(ControlOf(dialog, W::kCloseId), GWL_STYLE) & BS_DEFPUSHBUTTON, 0);
            Click(dialog, W::kCloseId);
        }});
    // The action's texts are checked apart from the dialog's, since its caption differs from the
    // title and has its own mnemonic.
    const auto& asked = host.actions.Get("WizardConvert");
    EXPECT_EQ(asked.caption, "Assistant de conversion noms &courts");
    EXPECT_EQ(asked.hint, "Transforme un nom de fichier long en nom de fichier court MS-DOS");
}

TEST_F(ShortNameTest, LongNameIsConvertedCopiedAndKeptForTheNextOpening) {
    // The name is longer than eight characters and has spaces, so it needs a separate short form.
    // The folder must exist, because the file system holds that form.
    const std::filesystem::path longFolder = programFolder.Path() / L"Dossier au nom vraiment long";
    std::filesystem::create_directories(longFolder);
    // Asked from the system and not written out, since the short form depends on the volume and on
    // the other names beside it.
    const std::wstring expected = platform::ShortPath(longFolder).wstring();
    // On a volume without short names both paths would be equal and the checks below would prove
    // nothing, so the test stops here.
    ASSERT_NE(expected, longFolder.wstring()) << "this volume keeps no short names";

    Run("WizardConvert", {[&](HWND dialog) {
            SetText(dialog, W::kSourceId, longFolder.wstring());
            Click(dialog, W::kConvertId);
            EXPECT_EQ(TextOf(ControlOf(dialog, W::kResultId)), expected);
            // Other text is put on the clipboard first, so that the check after the copy cannot
            // pass on something already there.
            editor::PutClipboardText(dialog, "autre chose");
            Click(dialog, W::kCopyId);
            EXPECT_EQ(editor::ClipboardText(dialog), platform::NarrowAnsi(expected));
            Click(dialog, W::kCloseId);
        }});
    EXPECT_TRUE(MessagesAsked().empty());
    // A second run of the command shows that both fields outlive the closing of the dialog.
    Run("WizardConvert", {[&](HWND dialog) {
            EXPECT_EQ(TextOf(ControlOf(dialog, W::kSourceId)), longFolder.wstring());
            EXPECT_EQ(TextOf(ControlOf(dialog, W::kResultId)), expected);
            ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        }});
}

TEST_F(ShortNameTest, MessagesForNothingTypedAMissingPathAndAPathWithoutShortForm) {
    // Never created, so the path names nothing.
    const std::filesystem::path missing = programFolder.Path() / L"N'existe pas du tout";
    // Five capital letters already fit the short form, so this last part has nothing to shorten.
    const std::filesystem::path alreadyShort = programFolder.Path() / L"COURT";
    std::filesystem::create_directories(alreadyShort);
    // The folders above may have long names, so the whole path is shortened first; converting the
    // result again must then change nothing.
    const std::wstring shortForm = platform::ShortPath(alreadyShort).wstring();
    // One answer for each of the three conversions below, as each of them ends in a message.
    for (int answer = 0; answer < 3; ++answer)
        host.prompts.AnswerMessage(ui::MessageAnswer::Ok);

    Run("WizardConvert", {[&](HWND dialog) {
            // Spaces alone count as nothing typed.
            SetText(dialog, W::kSourceId, L"   ");
            Click(dialog, W::kConvertId);
            SetText(dialog, W::kSourceId, missing.wstring());
            Click(dialog, W::kConvertId);
            // After both failures the result field is still empty.
            EXPECT_EQ(TextOf(ControlOf(dialog, W::kResultId)), L"");
            SetText(dialog, W::kSourceId, shortForm);
            Click(dialog, W::kConvertId);
            // A path without another short form is still given as the result, unlike the two
            // failures before it.
            EXPECT_EQ(TextOf(ControlOf(dialog, W::kResultId)), shortForm);
            Click(dialog, W::kCloseId);
        }});
    const std::vector<std::string> messages = MessagesAsked();
    // Fatal, because the three messages are read by index below.
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0],
              "Veuillez entrer le nom d'un dossier à convertir dans le zone de texte marquée \"Entrez ou "
              "sélectionnez le nom long à convertir :\".");
    EXPECT_EQ(messages[1],
              "La conversion n'a pu s'effectuer car \"" + platform::Narrow(missing.wstring()) + "\" est introuvable.");
    EXPECT_EQ(messages[2], "Le chemin \"" + platform::Narrow(shortForm) +
                               "\" n'a pas de forme courte différente : il est déjà court, ou son volume ne garde "
                               "pas de noms courts. Il est donné tel quel.");
    // Messages are the only prompts raised here, so the positions in Asked() match those in
    // `messages`.
    EXPECT_EQ(host.prompts.Asked()[0].messageKind, ui::MessageKind::Error);
    // The third message only informs, since the conversion did give a result.
    EXPECT_EQ(host.prompts.Asked()[2].messageKind, ui::MessageKind::Information);
}

}  // namespace
}  // namespace quillon::wizards::test
