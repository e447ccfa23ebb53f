/*
 * Checks ReadUpdateSettings, which turns a parsed settings file into either complete
 * UpdateSettings or a SettingsStop with a message and a flag for showing it. Read converts the
 * test text and supplies a fixed folder; ReadValid adds the required keys and unwraps the
 * settings. The tests then cover the order of the stops, the default messages, the form in which
 * macros are expanded, the rules of the switches and the length limit.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "core/encoding/utf.h"
#include "updater/core/message_defaults.h"
#include "updater/core/update_settings.h"

namespace quillon::updater {
namespace {

// This is what %%c expands to in these tests, final backslash included.
constexpr char kFolder[] = "C:\\Programmes\\Quillon\\";
// Ends the expected messages about empty fields. A MsgDisable text is the user's own and is
// expected without it.
constexpr char kAdvice[] =
    "\r\n\r\nSi le problème persiste, contactez l'auteur du logiciel en lui transmettant le contenu de cette boîte de "
    "dialogue.";

// Settings files are Windows-1252; the tests write them in UTF-8.
SettingsOutcome Read(const std::string& text) {
    // Without the conversion, each accented letter would reach Parse as two bytes and come back as
    // two characters.
    return ReadUpdateSettings(ProfileFile::Parse(encoding::Utf8ToCp1252(text)), kFolder);
}

// The extra lines follow directly under [Update] and may open [Messages] themselves. They can't
// replace URL or VersionID, because the first key of a name wins.
UpdateSettings ReadValid(const std::string& extra) {
    const SettingsOutcome outcome = Read("[Update]\r\nURL=http://exemple.fr/m.ini\r\nVersionID=12\r\n" + extra);
    if (const auto* stop = std::get_if<SettingsStop>(&outcome)) {
        // An ASSERT macro can't be used in a function that returns a value, so the failure is
        // recorded here and the caller goes on with default settings.
        ADD_FAILURE() << "stopped: " << stop->text;
        return {};
    }
    return std::get<UpdateSettings>(outcome);
}

// The checks run in the order MsgDisable, LocalPath, URL, VersionID. Several rows leave later
// fields out as well, so the message that comes back shows which check was reached first: an
// [Update] section with nothing in it reports URL, not VersionID.
TEST(UpdateSettings, EachCheckStopsWithItsMessageInItsOrder) {
    const struct {
        const char* label;
        std::string file;
        std::string message;  // empty: no stop
        // Silent mode hides the stops for MsgDisable, URL and VersionID, but not the one for an
        // empty LocalPath. The value is not looked at in rows without a stop.
        bool shown;
    } cases[] = {
        {"MsgDisable, before any other check", "[Update]\r\nMsgDisable=Mises à jour coupées.\r\n",
         "Mises à jour coupées.", true},
        {"MsgDisable keeps its macros unexpanded", "[Update]\r\nMsgDisable=%%a%%crlf\r\nURL=u\r\nVersionID=1\r\n",
         "%%a%%crlf", true},
        {"MsgDisable is quiet in silent mode", "[Update]\r\nMsgDisable=Non\r\nSilentMode=1\r\n", "Non", false},
        {"empty LocalPath, before the URL check", "[Update]\r\nLocal=1\r\nLocalPath=   \r\n",
         std::string("Impossible de continuer : adresse du fichier local de mise à jour vide.") + kAdvice, true},
        {"empty LocalPath is shown even in silent mode", "[Update]\r\nLocal=1\r\nSilentMode=1\r\n",
         std::string("Impossible de continuer : adresse du fichier local de mise à jour vide.") + kAdvice, true},
        {"LocalPath is not read outside local mode", "[Update]\r\nLocal=oui\r\nURL=u\r\nVersionID=1\r\n", "", true},
        {"URL missing, before VersionID", "[Update]\r\n",
         std::string("Impossible de continuer. Champ \"[Update].URL\" vide.") + kAdvice, true},
        {"URL still needed in local mode", "[Update]\r\nLocal=1\r\nLocalPath=D:\\m.ini\r\nVersionID=3\r\n",
         std::string("Impossible de continuer. Champ \"[Update].URL\" vide.") + kAdvice, true},
        {"URL quiet in silent mode", "[Update]\r\nSilentMode=1\r\nVersionID=3\r\n",
         std::string("Impossible de continuer. Champ \"[Update].URL\" vide.") + kAdvice, false},
        {"VersionID missing", "[Update]\r\nURL=http://a/b\r\n",
         std::string("Impossible de continuer. Champ \"[Update].VersionID\" vide.") + kAdvice, true},
        {"VersionID of other text reads as its empty default", "[Update]\r\nURL=http://a/b\r\nVersionID=douze\r\n",
         std::string("Impossible de continuer. Champ \"[Update].VersionID\" vide.") + kAdvice, true},
        {"VersionID quiet in silent mode", "[Update]\r\nURL=http://a/b\r\nSilentMode=1\r\n",
         std::string("Impossible de continuer. Champ \"[Update].VersionID\" vide.") + kAdvice, false},
        {"everything there", "[Update]\r\nURL=http://a/b\r\nVersionID=-4\r\n", "", true},
    };
    for (const auto& c : cases) {
        const SettingsOutcome outcome = Read(c.file);
        const auto* stop = std::get_if<SettingsStop>(&outcome);
        // Rows without a message expect valid settings. One of them has VersionID=-4, so a
        // negative number is a real identifier and not an empty field.
        if (c.message.empty()) {
            EXPECT_EQ(stop, nullptr) << c.label;
            continue;
        }
        // Has to be an ASSERT, since the next lines read through the pointer; a null one ends the
        // whole test, rows behind it included.
        ASSERT_NE(stop, nullptr) << c.label;
        EXPECT_EQ(stop->text, c.message) << c.label;
        EXPECT_EQ(stop->shown, c.shown) << c.label;
    }
}

TEST(UpdateSettings, DefaultsAreExpandedAtReadingExceptTheResultText) {
    // Only URL and VersionID are set, so everything compared below, apart from the identifier 12,
    // is a default.
    const UpdateSettings settings = ReadValid("");
    EXPECT_EQ(settings.appName, "Application1");
    EXPECT_EQ(settings.versionId, 12);
    EXPECT_EQ(settings.messages.title, "Application1");
    EXPECT_EQ(settings.messages.header, "Mise à jour de Application1");
    // The question about giving up uses plain line ends, while the result text below it uses <br>:
    // each message is expanded in the form its display needs.
    EXPECT_EQ(settings.messages.abort,
              "Attention ! Voulez-vous vraiment abandonner la procédure de mise à jour ?\r\nVous pourrez relancer "
              "cette application en temps voulu pour continuer la mise à jour.");
    EXPECT_EQ(settings.messages.noUpdateFound,
              "<b>Aucune nouvelle version de Application1 n'est disponible sur internet.</b><br><br>Vous pourrez "
              "réessayer ultérieurement en relançant ce programme en temps voulu.");
    // Kept with its macros, because the version, date and description it names are known only once
    // ReadManifest has the manifest.
    EXPECT_EQ(settings.messages.updateExists, kDefaultTxtUpdateExists);
    EXPECT_EQ(settings.messages.nextButton, "&Suivant >>");
    EXPECT_EQ(settings.messages.cancelButton, "&Annuler");
    EXPECT_EQ(settings.messages.closeButton, "&Fermer");
    EXPECT_EQ(settings.messages.downloadButton, "&Télécharger la nouvelle version...");
    EXPECT_EQ(settings.messages.notAvailable, "<i>(Non Disponible)</i>");
    EXPECT_EQ(settings.showAbortMessage, 1);
    EXPECT_EQ(settings.delayMilliseconds, 2000);
    EXPECT_TRUE(settings.showIntroduction);
    // The four flags are joined in one check, so a failure here doesn't tell which of them was on.
    EXPECT_FALSE(settings.silent || settings.local || settings.maskWindowIcon || settings.maskEarthIcon);
}

TEST(UpdateSettings, MessagesTakeTheFormOfTheirUse) {
    // The folder reaches the title through the name: %%A stands for the AppName text, and the %%c
    // in that text ends up as the folder.
    const UpdateSettings settings = ReadValid(
        "AppName=Outil %%c\r\n[Messages]\r\nTitle=%%A%%CRLF!\r\nHeader=Mise à jour de %%A\r\n"
        "txtSearch=a%%crlfb\r\nMsgAbort=a%%CRLFb\r\ntxtUpdateExists=%%a %%v%%crlf\r\n");
    EXPECT_EQ(settings.messages.title, "Outil C:\\Programmes\\Quillon\\\r\n!");
    EXPECT_EQ(settings.messages.header, "Mise à jour de Outil C:\\Programmes\\Quillon\\");
    // The same macro gives <br> in the search text and a plain line end in the abort text.
    EXPECT_EQ(settings.messages.search, "a<br>b");
    EXPECT_EQ(settings.messages.abort, "a\r\nb");
    EXPECT_EQ(settings.messages.updateExists, "%%a %%v%%crlf");
}

// SilentMode and the two icon switches are on for the number 1 alone, so 2 and -1 leave them off.
// Local is compared as text, which makes "01" off although it has the value 1. ShowInfoTxt works
// the other way round: 0 turns the introduction off and unreadable text leaves it on.
TEST(UpdateSettings, SwitchesReadAsTheirRulesSay) {
    const struct {
        const char* label;
        const char* extra;
        bool silent, maskWindow, maskEarth, local, introduction;
        // These two keep the number itself, so 0 is a real setting, while text such as "vite"
        // falls back to 2000 or 1.
        int delay, abortMessage;
    } cases[] = {
        {"exactly 1", "SilentMode=1\r\nMaskWinIcon=1\r\nMaskEarthIcon=1\r\n", true, true, true, false, true, 2000, 1},
        {"other numbers are off", "SilentMode=2\r\nMaskWinIcon=-1\r\nMaskEarthIcon=0\r\n", false, false, false, false,
         true, 2000, 1},
        {"text takes the default", "SilentMode=oui\r\nDelay=vite\r\nShowAbortMsg=non\r\n", false, false, false, false,
         true, 2000, 1},
        {"Local is the text 1 exactly", "Local=01\r\nDelay=0\r\nShowAbortMsg=0\r\n", false, false, false, false, true,
         0, 0},
        {"Local=1", "Local=1\r\nLocalPath=  D:\\m.ini  \r\n", false, false, false, true, true, 2000, 1},
        {"ShowInfoTxt 0 skips the introduction", "ShowInfoTxt=0\r\n", false, false, false, false, false, 2000, 1},
        {"ShowInfoTxt other text shows it", "ShowInfoTxt=non\r\n", false, false, false, false, true, 2000, 1},
    };
    for (const auto& c : cases) {
        // A row with Local=1 needs a LocalPath too, or ReadValid would record a stop.
        const UpdateSettings s = ReadValid(c.extra);
        EXPECT_EQ(s.silent, c.silent) << c.label;
        EXPECT_EQ(s.maskWindowIcon, c.maskWindow) << c.label;
        EXPECT_EQ(s.maskEarthIcon, c.maskEarth) << c.label;
        EXPECT_EQ(s.local, c.local) << c.label;
        EXPECT_EQ(s.showIntroduction, c.introduction) << c.label;
        EXPECT_EQ(s.delayMilliseconds, c.delay) << c.label;
        EXPECT_EQ(s.showAbortMessage, c.abortMessage) << c.label;
    }
    // The blanks around the path are dropped.
    EXPECT_EQ(ReadValid("Local=1\r\nLocalPath=  D:\\m.ini  \r\n").localPath, "D:\\m.ini");
}

TEST(UpdateSettings, AMessageOf2100CharactersIsCutAfter2047) {
    // The title holds no macros, so expansion can't change its length and the 2047 letters
    // expected come from the cut alone.
    const std::string longTitle(2100, 't');
    EXPECT_EQ(ReadValid("[Messages]\r\nTitle=" + longTitle + "\r\n").messages.title, std::string(2047, 't'));
}

}  // namespace
}  // namespace quillon::updater
