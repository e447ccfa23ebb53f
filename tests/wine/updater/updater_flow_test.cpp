/*
 * Runs the whole updater against a local HTTP server and temporary folders, with a script acting
 * as the user. Each test writes a settings file, lists script steps and calls Run(), which blocks
 * in RunUpdater while the script waits for a window state or a message box and then presses a
 * button. The steps copy what they saw into views owned by the test, which are checked once the
 * updater has ended. The main button's label identifies the state: Suivant, Annuler, Fermer or OK.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/encoding/utf.h"
#include "http_test_server.h"
#include "platform/files.h"
#include "platform/wide.h"
#include "tests/wine/support/temporary_folder.h"
#include "updater/updater_run.h"
#include "updater_script.h"

namespace quillon::wine_test {
namespace {

using updater::UpdaterWindow;

// Follows the message about a missing local manifest, so the test there adds it to the expected
// text.
constexpr wchar_t kAdvice[] =
    L"\r\n\r\nSi le problème persiste, contactez l'auteur du logiciel en lui transmettant le contenu de cette boîte "
    L"de dialogue.";
constexpr wchar_t kIntroductionStart[] = L"<b>Ce programme va rechercher une mise à jour de Quillon.</b><br><br>";
constexpr wchar_t kSearchText[] =
    L"<b>Upstride recherche maintenant une nouvelle version de Quillon sur Internet.</b><br><br>Cette opération "
    L"peut durer jusqu'à une minute selon l'état du réseau et la vitesse de votre connexion...";
constexpr wchar_t kNoUpdateText[] =
    L"<b>Aucune nouvelle version de Quillon n'est disponible sur internet.</b><br><br>Vous pourrez réessayer "
    L"ultérieurement en relançant ce programme en temps voulu.";
// Just the beginning of the error page; tests compare it with starts_with, as the rest depends on
// the failure.
constexpr wchar_t kErrorStart[] =
    L"<b>Echec lors de la connexion. Impossible d'accèder à Internet et de récupérer les informations de mise à "
    L"jour.</b><br><br>";
constexpr wchar_t kAbortQuestion[] =
    L"Attention ! Voulez-vous vraiment abandonner la procédure de mise à jour ?\r\nVous pourrez relancer cette "
    L"application en temps voulu pour continuer la mise à jour.";

// Manifests are Windows-1252 files.
const std::string kNewerManifest = encoding::Utf8ToCp1252(
    "[UpdateData]\r\nVersionID=13\r\nURL=https://exemple.fr/quillon-6.3.exe\r\n[UpdateInfos]\r\n"
    "VersionString=6.3\r\nUpdateDate=01/03/2027\r\nDescription=Nouveau débogueur\r\n");
// VersionID 12 equals the version that WriteServerSettings declares as installed, so this manifest
// offers nothing new, while 13 in the other one does.
const std::string kSameManifest = "[UpdateData]\r\nVersionID=12\r\nURL=https://exemple.fr/quillon-6.2.exe\r\n";

// The manifests with an unusual address carry version 13, so the updater does find an update and
// has to judge the address itself. "/large.ini" starts with the valid newer manifest and adds 70 *
// 1024 = 71680 semicolons, which leaves its size as the reason for refusing it. "/slow" has the
// same content as "/new.ini" but is held by the server.
std::map<std::string, HttpAnswer> Answers() {
    return {
        {"/new.ini", {"200 OK", "Content-Type: text/plain\r\n", kNewerManifest}},
        {"/same.ini", {"200 OK", "Content-Type: text/plain\r\n", kSameManifest}},
        {"/page.html",
         {"200 OK", "Content-Type: text/html\r\n",
          "<!DOCTYPE html>\r\n<html><head><title>Hébergeur</title></head><body>Site en travaux</body></html>\r\n"}},
        {"/moved", {"302 Found", "Location: /new.ini\r\n", ""}},
        {"/slow", {"200 OK", "Content-Type: text/plain\r\n", kNewerManifest, true}},
        {"/calc.ini", {"200 OK", "", "[UpdateData]\r\nVersionID=13\r\nURL=C:\\windows\\system32\\calc.exe\r\n"}},
        {"/file.ini", {"200 OK", "", "[UpdateData]\r\nVersionID=13\r\nURL=file:///C:/windows/system32/calc.exe\r\n"}},
        {"/large.ini", {"200 OK", "", kNewerManifest + std::string(70 * 1024, ';')}},
    };
}

// Owns everything that a run touches. GoogleTest builds a new fixture for each test, so the
// request list, the folders and the opened addresses start empty, but several Run() calls inside
// one test share them.
class UpdaterFlow : public ::testing::Test {
protected:
    UpdaterFlow() : server_(Answers()) {
        environment_.programFolder = programFolder_.Path();
        environment_.tempFolder = tempFolder_.Path();
        // Records the address instead of starting a browser, so a test can check exactly what
        // would have been opened.
        environment_.openAddress = [this](HWND, const std::wstring& address) { opened_.push_back(address); };
    }

    // Settings files are Windows-1252, as the system's profile functions read them.
    void WriteSettings(const std::string& update, const std::string& name = "update.ini") {
        // The extra lines land in the same [Update] section, after the common AppName. Text is
        // written in UTF-8 in the tests and converted here, which is why accented messages can be
        // passed as they are.
        platform::WriteFileBytes(programFolder_.Path() / name,
                                 encoding::Utf8ToCp1252("[Update]\r\nAppName=Quillon\r\n" + update));
    }
    // Settings that fetch `path` from the test server, the check starting soon after the search text shows.
    void WriteServerSettings(const std::string& path, const std::string& extra = "") {
        // The address is built at run time because the server's port differs from run to run.
        // VersionID=12 is the installed version that the manifests' 12 and 13 are compared with.
        WriteSettings("URL=" + server_.Url(path) + "\r\nVersionID=12\r\nDelay=400\r\n" + extra);
    }

    // Runs the updater to its end with the script driving it.
    void Run(std::vector<ScriptStep> steps, std::function<void()> watch = {}) {
        // Built before RunUpdater, which returns only when the updater has ended, so the steps
        // have to be in place by then. The object stays alive to the end of the function, where it
        // is asked how far it got.
        const UpdaterScript script(std::move(steps), std::move(watch));
        // Expected to be 0 in each scenario, including those that end with an error message or a
        // cancelled check.
        EXPECT_EQ(updater::RunUpdater(environment_), 0);
        // Fails when the updater ended with steps still to do, and names the step it was waiting
        // for. The script's last step must therefore be one that makes the updater end.
        EXPECT_TRUE(script.Finished()) << "ended while waiting for: " << script.Waiting();
        EXPECT_EQ(UpdaterWindowHandle(), nullptr);
    }

    std::string StoredManifest() const { return platform::ReadFileBytes(tempFolder_.Path() / "AU-Content.ini"); }

    HttpTestServer server_;
    TemporaryFolder programFolder_{"upstride"};
    TemporaryFolder tempFolder_{"upstride-temp"};
    updater::UpdaterEnvironment environment_;
    std::vector<std::wstring> opened_;
    // Targets for steps whose view is not checked. They are members because the steps keep a
    // reference to them for as long as the script runs.
    UpdaterView ignoredView_;
    BoxView ignoredBox_;
};

// Has a condition and no action. The view is overwritten at each attempt, so when the condition
// holds it contains the very state that matched. The label is captured by value because the
// parameter is gone when the step runs; seen is captured by reference and must outlive the run.
ScriptStep WaitForState(std::string label, std::wstring mainButton, UpdaterView& seen) {
    return {std::move(label), [mainButton, &seen] {
                seen = LookAtUpdater();
                return seen.visible && seen.mainButton == mainButton;
            }};
}

// The condition is true at once, so the button is pressed as soon as the script reaches the step.
// A WaitForState before it makes sure that the button has the meaning intended.
ScriptStep Press(std::string label, int id) {
    return {std::move(label), [] { return true; }, [id] { PressUpdaterButton(id); }};
}

// Accepts whichever box is open, keeps its caption, text and buttons, then presses the named
// button. A test that needs a particular box checks the copied text afterwards.
ScriptStep Answer(std::string label, std::wstring button, BoxView& seen) {
    return {std::move(label),
            [&seen] {
                seen = LookAtBox();
                return seen.box != nullptr;
            },
            [button] { AnswerBox(button); }};
}

TEST_F(UpdaterFlow, ANewerVersionOnTheServerIsOfferedForDownload) {
    WriteServerSettings("/new.ini");
    UpdaterView introduction, result;
    // The last step posts Enter to the main button, although the download button should react: it
    // is the default in this state. It must also end the updater, as no step follows.
    Run({
        WaitForState("introduction", L"&Suivant >>", introduction),
        Press("next", UpdaterWindow::kMainButtonId),
        WaitForState("result", L"&Fermer", result),
        {"Enter, for the default download button", [] { return true; },
         [] {
             const HWND mainButton = ::GetDlgItem(UpdaterWindowHandle(), UpdaterWindow::kMainButtonId);
             ::PostMessageW(mainButton, WM_KEYDOWN, VK_RETURN, 1);
         }},
    });
    EXPECT_EQ(introduction.caption, L"Quillon");
    EXPECT_EQ(introduction.heading, L"Mise à jour de Quillon");
    EXPECT_TRUE(introduction.page.starts_with(kIntroductionStart));
    EXPECT_FALSE(introduction.downloadVisible);
    EXPECT_EQ(result.page,
              L"<b>Une nouvelle version de Quillon est disponible sur Internet.</b><br><br>Informations sur la "
              L"nouvelle version :<br><br>   <u>Version :</u> 6.3<br>   <u>Date de mise à jour :</u> 01/03/2027<br>"
              L"   <u>Nouveautés :</u> Nouveau débogueur<br><br>\r\n\r\nVous pouvez télécharger maintenant la nouvelle "
              L"version de Quillon en cliquant ci-dessous :");
    EXPECT_TRUE(result.downloadVisible);
    EXPECT_EQ(result.downloadButton, L"&Télécharger la nouvelle version...");
    // The whole list is compared, so opening the address twice would fail as well.
    EXPECT_EQ(opened_, std::vector<std::wstring>{L"https://exemple.fr/quillon-6.3.exe"});
    // Compared byte by byte: the file holds the Windows-1252 bytes as served, while the page above
    // shows the same description correctly decoded.
    EXPECT_EQ(StoredManifest(), kNewerManifest);
    const std::string header = platform::ReadFileBytes(tempFolder_.Path() / "AU-Header.aep");
    EXPECT_TRUE(header.starts_with("HTTP/1.1 200 OK\r\n")) << header;
}

TEST_F(UpdaterFlow, TheServerAnswerDecidesTheResult) {
    // Each row gives a path and the state it must lead to: Fermer when the check gave a result, OK
    // when it failed.
    const struct {
        const char* label;
        const char* path;
        std::wstring mainButton;
        std::wstring pageStart;
        bool download;
    } cases[] = {
        {"the same version", "/same.ini", L"&Fermer", kNoUpdateText, false},
        {"a redirection to a newer manifest", "/moved", L"&Fermer",
         L"<b>Une nouvelle version de Quillon est disponible", true},
        {"a missing manifest (404)", "/missing.ini", L"&OK", kErrorStart, false},
        {"a web page instead of the manifest", "/page.html", L"&OK", kErrorStart, false},
        {"an answer too large for a manifest", "/large.ini", L"&OK", kErrorStart, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // ShowInfoTxt=0 skips the introduction, so the check starts without a press on Suivant.
        WriteServerSettings(c.path, "ShowInfoTxt=0\r\n");
        UpdaterView searching, result;
        // The second step accepts the first state that is no longer Annuler, not the expected one.
        // A wrong outcome then shows up as a failed comparison below instead of a script that
        // waits in vain.
        Run({
            WaitForState("searching", L"&Annuler", searching),
            {"an answer",
             [&] {
                 result = LookAtUpdater();
                 return result.mainButton != L"&Annuler";
             }},
            Press("close", UpdaterWindow::kMainButtonId),
        });
        EXPECT_EQ(searching.page, kSearchText);
        EXPECT_EQ(result.mainButton, c.mainButton);
        EXPECT_TRUE(result.page.starts_with(c.pageStart)) << platform::Narrow(result.page);
        EXPECT_EQ(result.downloadVisible, c.download);
        // A newer version is found in the redirection case too, but closing the window must not
        // open its address.
        EXPECT_TRUE(opened_.empty());
    }
    // Covers all the rows together. The redirection accounts for two entries, "/moved" and then
    // "/new.ini"; each other path appears once, so a failed check was not repeated.
    EXPECT_EQ(server_.Requests(), (std::vector<std::string>{"/same.ini", "/moved", "/new.ini", "/missing.ini",
                                                            "/page.html", "/large.ini"}));
}

TEST_F(UpdaterFlow, ASlowAnswerIsCancelledAfterTheQuestion) {
    // ShowAbortMsg=0 is set on purpose: the Annuler button has to ask all the same, unlike the
    // close box in the next test.
    WriteServerSettings("/slow", "ShowInfoTxt=0\r\nShowAbortMsg=0\r\n");
    UpdaterView searching, afterNo;
    BoxView first, second;
    // Waiting for the server's record first guarantees that the request is pending when Annuler is
    // pressed. After Non, the script waits until the box has closed, otherwise the second Answer
    // could catch the first box again. The search must then still be running, and Oui must end the
    // updater although the server has not answered.
    Run({
        {"the request reaching the server", [&] { return !server_.Requests().empty(); }},
        WaitForState("searching", L"&Annuler", searching),
        Press("cancel", UpdaterWindow::kMainButtonId),
        Answer("the question, answered no", L"&Non", first),
        {"the question closed", [] { return FindOpenDialog() == nullptr; }},
        WaitForState("still searching", L"&Annuler", afterNo),
        Press("cancel again", UpdaterWindow::kMainButtonId),
        Answer("the question, answered yes", L"&Oui", second),
    });
    EXPECT_EQ(first.caption, L"Avertissement");
    EXPECT_EQ(first.text, kAbortQuestion);
    EXPECT_EQ(first.buttons, (std::vector<std::wstring>{L"&Oui", L"&Non"}));
    EXPECT_EQ(afterNo.page, kSearchText);
    EXPECT_EQ(second.text, kAbortQuestion);
    // The server still holds its answer, so a stored manifest could not have come from this check.
    EXPECT_FALSE(std::filesystem::exists(tempFolder_.Path() / "AU-Content.ini"));
    EXPECT_TRUE(opened_.empty());
}

TEST_F(UpdaterFlow, ClosingAsksOnlyWhileACheckIsPendingAndWhenTheSettingsSaySo) {
    WriteServerSettings("/slow", "ShowInfoTxt=0\r\n");
    BoxView question;
    // These settings leave out ShowAbortMsg, and the close box asks: the question is the default.
    Run({
        WaitForState("searching", L"&Annuler", ignoredView_),
        {"close box", [] { return true; }, [] { ::PostMessageW(UpdaterWindowHandle(), WM_CLOSE, 0, 0); }},
        Answer("the question, answered yes", L"&Oui", question),
    });
    EXPECT_EQ(question.text, kAbortQuestion);

    // Now the setting turns the question off. The script has no step to answer a box, so WM_CLOSE
    // alone must end the updater.
    WriteServerSettings("/slow", "ShowInfoTxt=0\r\nShowAbortMsg=0\r\n");
    // Stays true once a box has been seen, so one that appears briefly between two looks of the
    // watch at an empty screen is not forgotten.
    bool asked = false;
    Run(
        {
            WaitForState("searching", L"&Annuler", ignoredView_),
            {"close box", [] { return true; }, [] { ::PostMessageW(UpdaterWindowHandle(), WM_CLOSE, 0, 0); }},
        },
        [&asked] { asked = asked || FindOpenDialog() != nullptr; });
    EXPECT_FALSE(asked);
}

TEST_F(UpdaterFlow, LocalModeReadsTheManifestFromAFile) {
    const std::filesystem::path manifest = tempFolder_.Path() / "disque" / "maj.ini";
    std::filesystem::create_directories(manifest.parent_path());
    platform::WriteFileBytes(manifest, kNewerManifest);
    // The URL is not a usable address, so success shows that it was not needed. The two spaces on
    // each side of LocalPath must be removed before the file can be found.
    WriteSettings("URL=inutilisée\r\nVersionID=12\r\nDelay=0\r\nShowInfoTxt=0\r\nLocal=1\r\nLocalPath=  " +
                  platform::Narrow(manifest.wstring()) + "  \r\nLocalMessage=Insérez le disque de mise à jour.\r\n");
    BoxView notice;
    UpdaterView result;
    Run({
        Answer("the local message", L"OK", notice),
        WaitForState("result", L"&Fermer", result),
        Press("close", UpdaterWindow::kMainButtonId),
    });
    EXPECT_EQ(notice.caption, L"Avertissement");
    EXPECT_EQ(notice.text, L"Insérez le disque de mise à jour.");
    EXPECT_TRUE(result.downloadVisible);
    // Local mode leaves the same stored copy in the temporary folder as a download does.
    EXPECT_EQ(StoredManifest(), kNewerManifest);
    EXPECT_TRUE(server_.Requests().empty());

    // The settings stay as they are and just the file goes, so the second run shows the local
    // message again and fails after it.
    std::filesystem::remove(manifest);
    BoxView missing;
    Run({
        Answer("the local message", L"OK", ignoredBox_),
        Answer("the missing file", L"OK", missing),
    });
    EXPECT_EQ(missing.caption, L"Erreur");
    // The first literal is made a std::wstring because two wchar_t arrays cannot be joined with +.
    EXPECT_EQ(missing.text,
              std::wstring(L"Impossible de continuer : fichier local de mise à jour introuvable") + kAdvice);
}

TEST_F(UpdaterFlow, SilentModeShowsTheWindowOnlyForANewerVersion) {
    bool seenRestored = false;
    // Latches to true as soon as the window is visible and not minimised, so a short appearance
    // counts even if the window is gone at the end of the run.
    const auto watch = [&seenRestored] {
        const UpdaterView view = LookAtUpdater();
        seenRestored = seenRestored || (view.visible && !view.minimised);
    };
    // No update, a missing manifest and a web page: in silent mode none of the three may show
    // anything.
    for (const char* path : {"/same.ini", "/missing.ini", "/page.html"}) {
        SCOPED_TRACE(path);
        WriteServerSettings(path, "SilentMode=1\r\n");
        // An empty script: with nobody to press a button, the updater has to end by itself.
        Run({}, watch);
        EXPECT_FALSE(seenRestored);
    }
    EXPECT_EQ(server_.Requests().size(), 3u);

    const std::filesystem::path localManifest = tempFolder_.Path() / "maj.ini";
    platform::WriteFileBytes(localManifest, kNewerManifest);
    const std::string fromServer = "SilentMode=1\r\n";
    // Keeps the silent setting and adds the local source. WriteServerSettings still writes a URL,
    // so the count at the end shows that Local=1 takes precedence over it.
    const std::string fromFile =
        fromServer + "Local=1\r\nLocalPath=" + platform::Narrow(localManifest.wstring()) + "\r\n";
    for (const std::string& extra : {fromServer, fromFile}) {
        WriteServerSettings("/new.ini", extra);
        UpdaterView result;
        // Waits for the window to be restored before pressing, since in silent mode it may exist
        // earlier without being shown.
        Run({
            {"restored with the result",
             [&] {
                 result = LookAtUpdater();
                 return result.visible && !result.minimised;
             }},
            Press("close", UpdaterWindow::kMainButtonId),
        });
        EXPECT_EQ(result.mainButton, L"&Fermer");
        EXPECT_TRUE(result.downloadVisible);
    }
    // Three requests from the first loop plus one for "/new.ini"; the run from the file adds none.
    EXPECT_EQ(server_.Requests().size(), 4u);
}

TEST_F(UpdaterFlow, AnAddressThatIsNotAWebPageIsNeverOpened) {
    for (const char* path : {"/calc.ini", "/file.ini"}) {
        SCOPED_TRACE(path);
        WriteServerSettings(path, "ShowInfoTxt=0\r\n");
        UpdaterView result;
        // The download command is given although its button is hidden. It must end the updater
        // without opening anything, and both are checked: Run() needs the updater to end, and
        // opened_ must stay empty.
        Run({
            WaitForState("result", L"&Fermer", result),
            // Enter, or a click on a button that is hidden anyway.
            Press("download", UpdaterWindow::kDownloadButtonId),
        });
        EXPECT_FALSE(result.downloadVisible);
        // The final words of the explanation are what is compared, which lets one check serve both
        // addresses.
        EXPECT_TRUE(
            result.page.ends_with(L"n'est pas une adresse Internet (http ou https) ; elle n'a pas été "
                                  L"ouverte. Veuillez vous renseigner sur le site de l'éditeur du logiciel.</i>"));
    }
    // Checked after the loop, so it covers the program path and the file: address together.
    EXPECT_TRUE(opened_.empty());
}

TEST_F(UpdaterFlow, InfoPresentsTheUpdaterBeforeGoingOn) {
    WriteServerSettings("/same.ini");
    environment_.firstArgument = u"/info";
    BoxView info, question;
    // The information box comes before the introduction and does not replace it. Closing at the
    // introduction asks, and Non returns to it with Suivant still working. At the result the same
    // WM_CLOSE must end the updater without a question, as no step remains to answer one.
    Run({
        Answer("the information box", L"OK", info),
        WaitForState("introduction", L"&Suivant >>", ignoredView_),
        {"close box", [] { return true; }, [] { ::PostMessageW(UpdaterWindowHandle(), WM_CLOSE, 0, 0); }},
        Answer("the question, answered no", L"&Non", question),
        WaitForState("still the introduction", L"&Suivant >>", ignoredView_),
        Press("next", UpdaterWindow::kMainButtonId),
        WaitForState("result", L"&Fermer", ignoredView_),
        {"close box", [] { return true; }, [] { ::PostMessageW(UpdaterWindowHandle(), WM_CLOSE, 0, 0); }},
    });
    EXPECT_EQ(info.caption, L"Information");
    EXPECT_TRUE(info.text.starts_with(L"Upstride")) << platform::Narrow(info.text);
    // Compared by its two ends, the name and the version, so the description in between may change
    // freely.
    EXPECT_TRUE(info.text.ends_with(L"\r\n\r\nVersion 2.01")) << platform::Narrow(info.text);
    EXPECT_EQ(question.text, kAbortQuestion);
}

TEST_F(UpdaterFlow, AMissingSettingsFileIsNamedInTheMessage) {
    // The message shows the full path, so the expected text needs the folder with its separator.
    const std::wstring folder = programFolder_.Path().wstring() + L"\\";
    // No settings file is written in this test, so each search fails. Without an argument, or with
    // the switch "/s", the default name is reported; another argument is taken as the file's name.
    const struct {
        std::u16string argument;
        std::wstring shown;
    } cases[] = {{u"", L"Update.ini"}, {u"/s", L"Update.ini"}, {u"autre.ini", L"autre.ini"}};
    for (const auto& c : cases) {
        environment_.firstArgument = c.argument;
        BoxView message;
        // Answering the message is the single step, so the updater has to end right after it, with
        // no introduction.
        Run({Answer("the message", L"OK", message)});
        EXPECT_EQ(message.caption, L"Erreur");
        EXPECT_EQ(message.text, L"Impossible de trouver \"" + folder + c.shown +
                                    L"\". Le programme de mise à jour ne peut pas continuer.");
    }
}

TEST_F(UpdaterFlow, SettingsNamedOnTheCommandLineAreUsedAndTheirChecksStopTheUpdater) {
    // No update.ini is written, so getting this text proves that the file named in the argument
    // was read. The nonempty MsgDisable is shown as an error and ends the updater before a check
    // starts, which is why the URL needs no server behind it.
    WriteSettings("URL=http://127.0.0.1:1/\r\nVersionID=12\r\nMsgDisable=Les mises à jour sont désactivées.\r\n",
                  "autre.ini");
    environment_.firstArgument = u"autre.ini";
    BoxView message;
    Run({Answer("the message", L"OK", message)});
    EXPECT_EQ(message.caption, L"Erreur");
    EXPECT_EQ(message.text, L"Les mises à jour sont désactivées.");
}

}  // namespace
}  // namespace quillon::wine_test
