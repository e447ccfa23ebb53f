/*
 * Checks how an update manifest is weighed against the installed settings. Installed builds
 * settings through the real reader, Weigh parses a manifest and passes both to ReadManifest, and
 * the tests compare the verdict, text, download address and button flag it returns. The last tests
 * cover the functions around that path: the filter on answers, the web address check and the
 * reading of the first command line argument.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "updater/core/command_line.h"
#include "updater/core/manifest.h"

namespace quillon::updater {
namespace {

// Closing paragraph of the expected stop messages; its two leading line ends set it off by a blank
// line.
constexpr char kAdvice[] =
    "\r\n\r\nSi le problème persiste, contactez l'auteur du logiciel en lui transmettant le contenu de cette boîte de "
    "dialogue.";

// Goes through ReadUpdateSettings instead of filling the structure, so the message defaults are in
// place and already carry the name "Quillon". The messages argument lands right under the
// [Messages] header and needs a line end after each entry.
UpdateSettings Installed(int versionId, const std::string& messages = "") {
    const auto outcome =
        ReadUpdateSettings(ProfileFile::Parse("[Update]\r\nAppName=Quillon\r\nURL=http://a/m.ini\r\nVersionID=" +
                                              std::to_string(versionId) + "\r\n[Messages]\r\n" + messages),
                           "C:\\Q\\");
    // std::get throws if the reader answered with a stop, so a broken fixture fails the test
    // instead of letting it go on with empty settings.
    return std::get<UpdateSettings>(outcome);
}

// Parse receives the manifest bytes as they are. Without a byte order mark they are read as
// Windows-1252, so manifests passed here should keep to ASCII or bring their accents in that
// encoding.
ManifestResult Weigh(int installed, const std::string& manifest, const std::string& messages = "") {
    return ReadManifest(ProfileFile::Parse(manifest), Installed(installed, messages));
}

TEST(Manifest, DecidesByVersionIdAlone) {
    // The same details go with an equal and with a higher VersionID, which shows that
    // VersionString has no say in the verdict.
    const std::string infos = "[UpdateInfos]\r\nVersionString=6.3\r\nUpdateDate=hier\r\nDescription=tout\r\n";
    const struct {
        const char* label;
        int installed;
        std::string manifest;
        // The comparison is signed and strict: -2 is newer than -3, while 12 against 12 is no
        // update. A VersionID that is absent or not a number gives Failed, and so does the web
        // page, where VersionID=13 stands in the body outside an [UpdateData] section.
        ManifestVerdict verdict;
    } cases[] = {
        {"12 against 12", 12, "[UpdateData]\r\nVersionID=12\r\nURL=http://a/n.exe\r\n" + infos,
         ManifestVerdict::NoUpdate},
        {"12 against 11", 12, "[UpdateData]\r\nVersionID=11\r\nURL=http://a/n.exe\r\n", ManifestVerdict::NoUpdate},
        {"12 against 13", 12, "[UpdateData]\r\nVersionID=13\r\nURL=http://a/n.exe\r\n" + infos,
         ManifestVerdict::NewerVersion},
        {"signed numbers", -3, "[UpdateData]\r\nVersionID=-2\r\nURL=http://a/n.exe\r\n", ManifestVerdict::NewerVersion},
        {"VersionID missing", 12, "[UpdateData]\r\nURL=http://a/n.exe\r\n", ManifestVerdict::Failed},
        {"VersionID not a number", 12, "[UpdateData]\r\nVersionID=treize\r\n", ManifestVerdict::Failed},
        {"a web page instead of the manifest", 12,
         "<!DOCTYPE html>\r\n<html><head><title>Erreur</title></head>\r\n<body>VersionID=13</body></html>\r\n",
         ManifestVerdict::Failed},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Weigh(c.installed, c.manifest).verdict, c.verdict) << c.label;
}

TEST(Manifest, NoNewerVersionShowsTheNoUpdateText) {
    const ManifestResult result = Weigh(12, "[UpdateData]\r\nVersionID=12\r\nURL=http://a/n.exe\r\n");
    EXPECT_EQ(result.text,
              "<b>Aucune nouvelle version de Quillon n'est disponible sur internet.</b><br><br>Vous pourrez "
              "réessayer ultérieurement en relançant ce programme en temps voulu.");
    // The button stays off although this manifest does give an http address.
    EXPECT_FALSE(result.showDownloadButton);
}

TEST(Manifest, ANewerVersionShowsItsDetailsAndWhereToGetIt) {
    // A VersionString made of blanks and a Description that is absent are treated alike: both show
    // the "not available" text, while the date given is shown as it is.
    const ManifestResult result =
        Weigh(12,
              "[UpdateData]\r\nVersionID=13\r\nURL=https://exemple.fr/q.exe\r\n[UpdateInfos]\r\nVersionString=  \r\n"
              "UpdateDate=01/02/2027\r\n");
    EXPECT_EQ(result.verdict, ManifestVerdict::NewerVersion);
    EXPECT_EQ(result.text,
              "<b>Une nouvelle version de Quillon est disponible sur Internet.</b><br><br>Informations sur la "
              "nouvelle version :<br><br>   <u>Version :</u> <i>(Non Disponible)</i><br>   <u>Date de mise à "
              "jour :</u> 01/02/2027<br>   <u>Nouveautés :</u> <i>(Non Disponible)</i><br><br>\r\n\r\nVous pouvez "
              "télécharger maintenant la nouvelle version de Quillon en cliquant ci-dessous :");
    EXPECT_EQ(result.downloadAddress, "https://exemple.fr/q.exe");
    EXPECT_TRUE(result.showDownloadButton);
}

// A web address gives the button and the invitation to download; "*" and addresses of other kinds
// give a notice and no button. Version 13 against 12 keeps every row on the newer version path, so
// only the URL varies.
TEST(Manifest, TheDownloadAddressDecidesTheEndOfTheResult) {
    const struct {
        const char* label;
        const char* url;
        // Only the tail of the text is compared, so a row may quote as little as it needs. The
        // last three rows cut the same sentence at different places.
        const char* ending;
        bool button;
    } cases[] = {
        {"http", "http://exemple.fr/q.exe",
         "Vous pouvez télécharger maintenant la nouvelle version de Quillon en "
         "cliquant ci-dessous :",
         true},
        {"upper-case scheme", "HTTPS://exemple.fr/q.exe", "ci-dessous :", true},
        {"not downloadable", "*",
         "<i>Attention : Cette nouvelle version n'est pas téléchargeable directement via Internet. Veuillez vous "
         "renseigner sur le site de l'éditeur du logiciel.</i>",
         false},
        {"a program path", "C:\\Windows\\System32\\calc.exe",
         "n'a pas été ouverte. Veuillez vous renseigner sur le site de "
         "l'éditeur du logiciel.</i>",
         false},
        {"a file address", "file:///C:/Windows/System32/calc.exe",
         "n'est pas une adresse Internet (http ou https) ; "
         "elle n'a pas été ouverte. Veuillez vous renseigner "
         "sur le site de l'éditeur du logiciel.</i>",
         false},
        {"another scheme", "ftp://exemple.fr/q.exe",
         "(http ou https) ; elle n'a pas été ouverte. Veuillez vous "
         "renseigner sur le site de l'éditeur du logiciel.</i>",
         false},
    };
    for (const auto& c : cases) {
        const ManifestResult result =
            Weigh(12, std::string("[UpdateData]\r\nVersionID=13\r\nURL=") + c.url + "\r\n", "txtNoAvCp=-\r\n");
        EXPECT_TRUE(result.text.ends_with(c.ending)) << c.label << ": " << result.text;
        EXPECT_EQ(result.showDownloadButton, c.button) << c.label;
    }
}

TEST(Manifest, ResultTextsAreExpandedWithTheManifestValues) {
    // txtUpdateExists stays raw until the manifest is read, so its %%V becomes 2.0. txtNoDownload
    // was expanded with the settings, when no version was known, so "fin %%v" ends as "fin ". The
    // %%d brought in by the description stays, because the date step has already run.
    const ManifestResult result =
        Weigh(1, "[UpdateData]\r\nVersionID=2\r\nURL=*\r\n[UpdateInfos]\r\nVersionString=2.0\r\nDescription=%%d\r\n",
              "txtUpdateExists=%%A|%%V|%%n|%%CRLF\r\ntxtNoDownload=fin %%v\r\ntxtNoAvCp=<i>?</i>\r\n");
    EXPECT_EQ(result.text, "Quillon|2.0|%%d|<br>\r\n\r\nfin ");
}

TEST(Manifest, ANewerVersionWithoutIdentifierOrAddressStops) {
    const struct {
        const char* label;
        // The first row needs -1 here: VersionID 0 has to count as newer before the check for an
        // empty identifier is reached.
        int installed;
        const char* manifest;
        std::string message;
    } cases[] = {
        {"VersionID 0 above the installed one", -1, "[UpdateData]\r\nVersionID=0\r\nURL=http://a/q.exe\r\n",
         std::string("Impossible de continuer. Champ \"[UpdateData].VersionID\" vide : aucun identificateur de "
                     "version fourni sur internet !") +
             kAdvice},
        {"URL missing", 12, "[UpdateData]\r\nVersionID=13\r\n",
         std::string("Impossible de continuer. Champ \"[UpdateData].URL\" vide : aucune adresse de mise à jour "
                     "fournie sur internet !") +
             kAdvice},
        {"URL empty", 12, "[UpdateData]\r\nVersionID=13\r\nURL=\r\n",
         std::string("Impossible de continuer. Champ \"[UpdateData].URL\" vide : aucune adresse de mise à jour "
                     "fournie sur internet !") +
             kAdvice},
    };
    for (const auto& c : cases) {
        const ManifestResult result = Weigh(c.installed, c.manifest);
        EXPECT_EQ(result.verdict, ManifestVerdict::Stop) << c.label;
        EXPECT_EQ(result.text, c.message) << c.label;
    }
    // The versions are compared before the fields are checked: 0 against 0 is simply no update,
    // even with an empty URL.
    EXPECT_EQ(Weigh(0, "[UpdateData]\r\nVersionID=0\r\nURL=\r\n").verdict, ManifestVerdict::NoUpdate);
}

TEST(Manifest, OnlySmallTextAnswersCountAsManifests) {
    // The limit itself is still accepted; one byte more is refused.
    EXPECT_TRUE(LooksLikeManifest(std::string(kManifestSizeLimit, 'a')));
    EXPECT_FALSE(LooksLikeManifest(std::string(kManifestSizeLimit + 1, 'a')));
    // The explicit length of 27 keeps the final zero byte in the string: 12 characters of header,
    // 2 of line end, 12 of VersionID=13 and the zero. Built from the literal alone, the string
    // would stop before it and hold plain text.
    EXPECT_FALSE(LooksLikeManifest(std::string("[UpdateData]\r\nVersionID=13\0", 27)));
}

TEST(Manifest, WebAddressesAreHttpOrHttpsWithAHost) {
    const struct {
        const char* address;
        bool web;
    } cases[] = {
        {"http://exemple.fr", true},   {"https://exemple.fr/a b", false},
        {"HtTp://exemple.fr/x", true}, {"http://", false},
        {"http:///etc/passwd", false}, {"https:exemple.fr", false},
        {"file://C:/x.exe", false},    {"C:\\x.exe", false},
        {"mailto:a@b.fr", false},      {"javascript:alert(1)", false},
        {" http://exemple.fr", false}, {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsWebAddress(c.address), c.web) << c.address;
}

// "/info" is matched with its exact letter case. Other arguments that start with a slash are not
// taken as file names and leave the default update.ini, which the request also carries when
// information is asked for.
TEST(UpdaterCommandLine, OnlyTheFirstArgumentCounts) {
    const struct {
        std::u16string argument;
        bool info;
        std::u16string settings;
    } cases[] = {
        {u"", false, u"update.ini"},   {u"/info", true, u"update.ini"},     {u"/INFO", false, u"update.ini"},
        {u"/s", false, u"update.ini"}, {u"other.ini", false, u"other.ini"}, {u"conf\\a.ini", false, u"conf\\a.ini"},
    };
    for (const auto& c : cases) {
        const StartRequest request = ReadFirstArgument(c.argument);
        EXPECT_EQ(request.showInfo, c.info);
        EXPECT_EQ(request.settingsName, c.settings);
    }
    // Folder and name are joined as given, so the folder has to bring its own final backslash.
    EXPECT_EQ(MissingSettingsMessage("C:\\Q\\", "Update.ini"),
              "Impossible de trouver \"C:\\Q\\Update.ini\". Le programme de mise à jour ne peut pas continuer.");
}

}  // namespace
}  // namespace quillon::updater
