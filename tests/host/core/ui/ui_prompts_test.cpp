/*
 * Covers the fixed texts of message boxes, the parsing of file dialog filters, and
 * ScriptedPrompts, which plays the user in tests. Answers are queued first; a question then takes
 * the next answer if its kind fits and throws if not, and it is logged in Asked either way.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/ui/file_filter.h"
#include "core/ui/message.h"
#include "tests/kit/scripted_prompts.h"

namespace quillon::ui {
namespace {

TEST(MessageTexts, CaptionsButtonsAndDismissal) {
    EXPECT_EQ(MessageCaption(MessageKind::Warning), "Avertissement");
    EXPECT_EQ(MessageCaption(MessageKind::Error), "Erreur");
    EXPECT_EQ(MessageCaption(MessageKind::Information), "Information");
    EXPECT_EQ(MessageCaption(MessageKind::Confirmation), "Confirmation");

    struct Case {
        MessageButtons buttons;
        std::string texts;
        bool dismissable;
    } const cases[] = {
        {MessageButtons::Ok, "OK", true},
        {MessageButtons::YesNo, "&Oui,&Non", false},
        {MessageButtons::YesNoCancel, "&Oui,&Non,&Annuler", true},
    };
    // Joining the button texts with commas lets one comparison check their wording, order and
    // number.
    for (const auto& c : cases) {
        std::string texts;
        for (const auto& button : MessageButtonsOf(c.buttons))
            texts += (texts.empty() ? "" : ",") + std::string(button.text);
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(CanDismiss(c.buttons), c.dismissable) << c.texts;
    }
    // YesNo cannot be dismissed, so only the other two sets are asked for a dismiss answer. The
    // single-button box has no Cancel and reports Ok.
    EXPECT_EQ(DismissAnswer(MessageButtons::Ok), MessageAnswer::Ok);
    EXPECT_EQ(DismissAnswer(MessageButtons::YesNoCancel), MessageAnswer::Cancel);
}

TEST(FileFilter, SplitsDescriptionPatternPairs) {
    const auto entries = ParseFileFilter(
        "Fichier Batch (*.bat)|*.bat|Page Web HTML (*.html;*.htm)|*.html;*.htm|Tous les fichiers (*.*)|*.*");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].description, "Fichier Batch (*.bat)");
    EXPECT_EQ(entries[0].patterns, "*.bat");
    EXPECT_EQ(entries[1].patterns, "*.html;*.htm");
    EXPECT_EQ(entries[2].description, "Tous les fichiers (*.*)");

    // An entry needs both halves of a pair. The bar after *.bak opens no second entry, and a
    // description followed by an empty pattern yields none.
    EXPECT_EQ(ParseFileFilter("Fichiers Backup (*.bak)|*.bak|").size(), 1u) << "trailing bar";
    EXPECT_TRUE(ParseFileFilter("").empty());
    EXPECT_TRUE(ParseFileFilter("description sans motif|").empty());
}

TEST(ScriptedPrompts, AnswersInOrderAndRecordsEveryQuestion) {
    ScriptedPrompts prompts;
    prompts.AnswerMessage(MessageAnswer::No);
    prompts.AnswerInput("titre");
    // An empty optional stands for a cancelled dialog, and the caller gets it back as the result.
    prompts.AnswerInput(std::nullopt);
    prompts.AnswerSaveFile(std::filesystem::path("C:/doc/page.htm"));
    prompts.AnswerFolder(std::nullopt);

    // The questions go through the Prompts interface, while queueing and the log are reached
    // through ScriptedPrompts itself.
    Prompts& seam = prompts;
    EXPECT_EQ(seam.Message(MessageKind::Confirmation, "Enregistrer ?", MessageButtons::YesNoCancel), MessageAnswer::No);
    EXPECT_EQ(seam.InputBox("Titre de la page", "Inscrivez le titre du document :", "proposé"), "titre");
    EXPECT_EQ(seam.InputBox("Paramètres", "Entrez le nom de variable :", ""), std::nullopt);
    EXPECT_EQ(seam.SaveFile({.caption = "Enregistrer un fichier", .filter = "Page Web HTML|*.htm"}),
              std::filesystem::path("C:/doc/page.htm"));
    EXPECT_EQ(seam.PickFolder("Dossier source", "C:/nulle/part"), std::nullopt);
    EXPECT_EQ(prompts.PendingAnswers(), 0u);

    const auto& asked = prompts.Asked();
    ASSERT_EQ(asked.size(), 5u);
    EXPECT_EQ(asked[0].prompt, PromptKind::Message);
    // A message takes its logged caption from its kind. A folder question logs its title as text
    // and its start folder as initial.
    EXPECT_EQ(asked[0].caption, "Confirmation");
    EXPECT_EQ(asked[0].text, "Enregistrer ?");
    EXPECT_EQ(asked[0].buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(asked[1].caption, "Titre de la page");
    EXPECT_EQ(asked[1].text, "Inscrivez le titre du document :");
    EXPECT_EQ(asked[1].initial, "proposé");
    EXPECT_EQ(asked[3].prompt, PromptKind::SaveFile);
    EXPECT_EQ(asked[3].caption, "Enregistrer un fichier");
    EXPECT_EQ(asked[4].prompt, PromptKind::PickFolder);
    EXPECT_EQ(asked[4].text, "Dossier source");
    EXPECT_EQ(asked[4].initial, "C:/nulle/part");
}

TEST(ScriptedPrompts, UnexpectedQuestionThrowsNamingItAndIsStillRecorded) {
    ScriptedPrompts prompts;
    try {
        prompts.Message(MessageKind::Error, "Impossible d'ouvrir", MessageButtons::Ok);
        // FAIL records the failure and returns from the test, so the catch below is reached only
        // by a thrown logic_error.
        FAIL() << "no answer was queued";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("Impossible d'ouvrir"), std::string::npos) << e.what();
    }
    prompts.AnswerOpenFile(std::filesystem::path("a.bat"));
    // The queued open-file answer does not fit a save question, so the call throws and takes
    // nothing off the queue. Both refused questions, this one and the error message above, are in
    // the log, hence 2.
    EXPECT_THROW(prompts.SaveFile({}), std::logic_error) << "a save dialog is not an open dialog";
    EXPECT_EQ(prompts.PendingAnswers(), 1u) << "a mismatched answer stays queued";
    EXPECT_EQ(prompts.Asked().size(), 2u);
}

}  // namespace
}  // namespace quillon::ui
