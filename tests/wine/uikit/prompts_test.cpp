#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "tests/kit/scripted_prompts.h"
#include "dialog_probe.h"
#include "platform/wide.h"
#include "uikit/win32_prompts.h"

namespace quillon::uikit {
namespace {

using testing::ChildrenOfClass;
using testing::DialogProbe;
using testing::PressKey;
using testing::TextOf;

// Code that asks through the seam, as every feature does.
std::string AskForTitle(ui::Prompts& prompts) {
    // An answer other than Yes returns here, so the input box is not asked and a script needs no
    // answer for it.
    if (prompts.Message(ui::MessageKind::Confirmation, "Exporter ?", ui::MessageButtons::YesNo) !=
        ui::MessageAnswer::Yes) {
        return "refusé";
    }
    // Cancelling gives nullopt and becomes "annulé"; an empty title that was accepted stays an
    // empty string, since value_or replaces a missing value and not an empty one.
    return prompts.InputBox("Titre de la page", "Inscrivez le titre du document :", "sans titre").value_or("annulé");
}

TEST(Prompts, RealPromptsShowOurDialogs) {
    std::wstring messageCaption, inputCaption;
    // One step per dialog, in the order in which they appear: the message box, then the input box.
    // Each reads the caption before pressing Enter, because the key closes the dialog.
    DialogProbe probe({[&](HWND dialog) {
                           messageCaption = TextOf(dialog);
                           PressKey(::GetFocus(), VK_RETURN);
                       },
                       [&](HWND dialog) {
                           inputCaption = TextOf(dialog);
                           PressKey(::GetFocus(), VK_RETURN);
                       }});
    Win32Prompts prompts;
    // Getting the proposed title back proves two things: Enter chose Yes in the first box, or the
    // result would be "refusé", and the input box returned its initial text unchanged.
    EXPECT_EQ(AskForTitle(prompts), "sans titre");
    // AskForTitle passes no caption for the message, so this one is derived from
    // MessageKind::Confirmation.
    EXPECT_EQ(messageCaption, L"Confirmation");
    EXPECT_EQ(inputCaption, L"Titre de la page");
}

TEST(Prompts, ScriptedPromptsStandInForTheRealOnes) {
    ui::ScriptedPrompts prompts;
    // Answers are loaded before the questions are asked, since no user or probe is there to supply
    // them later.
    prompts.AnswerMessage(ui::MessageAnswer::Yes);
    prompts.AnswerInput(std::nullopt);
    EXPECT_EQ(AskForTitle(prompts), "annulé");
    // An ASSERT, because the next lines index both entries and would read past the end of a
    // shorter list.
    ASSERT_EQ(prompts.Asked().size(), 2u);
    EXPECT_EQ(prompts.Asked()[0].caption, "Confirmation");
    EXPECT_EQ(prompts.Asked()[1].text, "Inscrivez le titre du document :");
}

TEST(Prompts, FolderPickerStartsOnAnExistingFolderAndReturnsIt) {
    // The Windows folder exists on any system that runs the test, so nothing has to be created for
    // the picker to start on.
    wchar_t windowsFolder[MAX_PATH] = {};
    ::GetWindowsDirectoryW(windowsFolder, MAX_PATH);
    std::wstring title;
    // Joins the text of all the static labels with "|", so the test finds its prompt whichever
    // label holds it. OK is posted, not sent, so the dialog handles it after this step has
    // returned.
    DialogProbe probe({[&](HWND dialog) {
        for (const HWND label : ChildrenOfClass(dialog, L"Static"))
            title += TextOf(label) + L"|";
        ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    }});
    Win32Prompts prompts;
    const auto chosen = prompts.PickFolder("Parcourir le système à la recherche d'un dossier.", windowsFolder);
    EXPECT_NE(title.find(L"Parcourir le système à la recherche d'un dossier."), std::wstring::npos)
        << platform::Narrow(title);
    ASSERT_TRUE(chosen.has_value());
    // Compares the folders themselves rather than their spelling, so a difference in case or form
    // of the path does not matter.
    EXPECT_TRUE(std::filesystem::equivalent(*chosen, windowsFolder)) << chosen->string();
}

TEST(Prompts, FolderPickerCancelledGivesNothing) {
    DialogProbe probe({[](HWND dialog) { ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0); }});
    Win32Prompts prompts;
    // Cancel has to give nullopt even though a starting folder was passed: that path must not come
    // back as a choice.
    EXPECT_EQ(prompts.PickFolder("Dossier", "C:\\nulle\\part"), std::nullopt);
}

TEST(Prompts, SaveDialogAddsTheDefaultExtension) {
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    std::wstring caption;
    // The focus is expected in the file name field when the step runs, so the name is written
    // there, without an extension.
    DialogProbe probe({[&](HWND dialog) {
        caption = TextOf(dialog);
        ::SetWindowTextW(::GetFocus(), L"essai");
        ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    }});
    Win32Prompts prompts;
    // The filter alternates labels and patterns separated by "|", here two pairs. The name typed
    // has no extension, so "essai" with the default "bat" must come back as "essai.bat".
    const auto chosen = prompts.SaveFile({.caption = "Enregistrer un fichier",
                                          .filter = "Fichier Batch (*.bat)|*.bat|Tous les fichiers (*.*)|*.*",
                                          .defaultExtension = "bat",
                                          .initialFolder = temp,
                                          .overwritePrompt = true,
                                          .pathMustExist = true});
    EXPECT_EQ(caption, L"Enregistrer un fichier");
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->filename().wstring(), L"essai.bat");
    // GetTempPathW ends its result with a backslash; parent_path() removes it, so "C:\Temp\"
    // compares as "C:\Temp". Case is ignored because Windows paths do not depend on it.
    EXPECT_EQ(_wcsicmp(chosen->parent_path().c_str(), std::filesystem::path(temp).parent_path().c_str()), 0)
        << chosen->string();
}

}  // namespace
}  // namespace quillon::uikit
