/*
 * Checks the update wizard's logic without network or windows. An ini text gives the online
 * version, a comparison tells whether it is newer than the installed one, and page texts come from
 * an XML file or from built-in ones. The model then fills the dynamic tags of a page. Filling page
 * 3 is also what makes the comparison, so the online values must be set before that page is asked
 * for, and the verdict read after it.
 */
#include <gtest/gtest.h>

#include <string>

#include "sharedlib/core/kyr_upd_wiz_texts.h"
#include "sharedlib/core/kyr_update_ini.h"

namespace quillon::sharedlib {
namespace {

TEST(KyrUpdateIni, ReadsTheProductsSectionLikeTheProfileFunctions) {
    struct Case {
        const char* label;
        const char* ini;
        UpdateIniValues expected;
    } const cases[] = {
        {"plain",
         "[Quillon]\nVersion=6.2\nFullVersion=6.2.1.0\nDownLoad=http://h/q.exe\n",
         {"6.2", "6.2.1.0", "http://h/q.exe"}},
        {"letter case of names, CRLF, blanks and quotes",
         "\xEF\xBB\xBF[ quillon ]\r\n  version = 6.3 \r\nFULLVERSION=\"6.3.0.0\"\r\ndownload='x y'\r\n",
         {"6.3", "6.3.0.0", "x y"}},
        {"another product only", "[Autre]\nVersion=9\nFullVersion=9.0.0.0\n", {"0.0", "0.0.0.0", ""}},
        {"first section and first key win",
         "[Quillon]\nVersion=1\nVersion=2\n[Autre]\nFullVersion=9.9.9.9\n[Quillon]\nFullVersion=8.0.0.0\n",
         {"1", "0.0.0.0", ""}},
        {"empty value is not the default",
         "[Quillon]\nVersion=\n;FullVersion=7.0.0.0\nDownLoad\n",
         {"", "0.0.0.0", ""}},
        {"no file", "", {"0.0", "0.0.0.0", ""}},
        {"keys before any section", "Version=5\n[Quillon]\n", {"0.0", "0.0.0.0", ""}},
    };
    for (const Case& c : cases) {
        const UpdateIniValues values = ReadUpdateIni(c.ini, "Quillon");
        EXPECT_EQ(values.version, c.expected.version) << c.label;
        EXPECT_EQ(values.fullVersion, c.expected.fullVersion) << c.label;
        EXPECT_EQ(values.download, c.expected.download) << c.label;
    }
}

TEST(KyrUpdateIni, ComparesTheFourNumbersMajorFirst) {
    struct Case {
        const char* online;
        const char* installed;
        bool newer;
    } const cases[] = {
        {"6.2.1.0", "6.2.0.2", true},  {"6.2.0.2", "6.2.0.2", false}, {"6.1.9.9", "6.2.0.2", false},
        {"1.5.0.0", "2.0.0.0", false}, {"6.10.0.0", "6.9.9.9", true}, {"6.2.0.3", "6.2.0.2", true},
        {"0.0.0.0", "0.0.0.1", false}, {"7", "6.2.0.2", true},        {"", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsNewerVersion(c.online, c.installed), c.newer) << c.online << " vs " << c.installed;
}

TEST(KyrUpdWizTexts, DynamicTagsAreNumberedInOrder) {
    const auto number = [](int tag) { return "[" + std::to_string(tag) + "]"; };
    // Numbers start at 0. Any letter case and the self-closing form count as tags, while <dyn> and
    // an unfinished tag stay as text.
    EXPECT_EQ(ExpandDynamicTags("a<dynamic>b<DYNAMIC/>c<Dynamic><b>d</b><dyn>", number), "a[0]b[1]c[2]<b>d</b><dyn>");
    EXPECT_EQ(ExpandDynamicTags("<dynamic", number), "<dynamic");
    // A filled text is not searched again.
    EXPECT_EQ(ExpandDynamicTags("<dynamic><dynamic>", [](int) { return std::string("<dynamic>"); }),
              "<dynamic><dynamic>");
}

TEST(KyrUpdWizTexts, PageTextsComeFromTheTranslationFile) {
    // The four messages cover the four cases: a good value, a wrong attribute, an absent element
    // and an empty value. Bytes are CP1252, as the XML header says.
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<Translation><Autre/><UpdWiz>\n"
        "<Message1 value=\"Pr\xE9sentation &lt;b&gt;&lt;dynamic&gt;&lt;/b&gt; &amp; suite\"/>\n"
        "<Message2 valeur=\"mauvais attribut\"/>\n<Message4 value=\"\"/>\n</UpdWiz></Translation>";
    const UpdWizRawTexts raw = ReadUpdWizTexts(xml);
    ASSERT_TRUE(raw[0]);
    EXPECT_EQ(*raw[0], "Pr\xE9sentation <b><dynamic></b> & suite");
    EXPECT_FALSE(raw[1]);
    EXPECT_FALSE(raw[2]);
    // An empty value is still a value, so it must not be mistaken for a missing one and replaced
    // by the built-in text.
    ASSERT_TRUE(raw[3]);
    EXPECT_EQ(*raw[3], "");

    const auto texts = UpdWizPageTexts(raw);
    // The raw text still holds é as the byte 0xE9; here it is expected in UTF-8.
    EXPECT_EQ(texts[0], "Présentation <b><dynamic></b> & suite");
    EXPECT_EQ(texts[1], UpdWizFallbackText(1));
    EXPECT_EQ(texts[2], UpdWizFallbackText(2));
    EXPECT_EQ(texts[3], "");
}

TEST(KyrUpdWizTexts, AnUnreadableFileGivesTheBuiltInTexts) {
    // No content, an unclosed element, a wrong root, and UpdWiz outside Translation. None may
    // yield a partial result, even where a Message1 value could be picked out.
    for (const char* xml : {"", "<Translation><UpdWiz><Message1 value=\"x\"></UpdWiz>", "<Autre><UpdWiz/></Autre>",
                            "<UpdWiz><Message1 value=\"hors de Translation\"/></UpdWiz>"}) {
        const UpdWizRawTexts raw = ReadUpdWizTexts(xml);
        for (const auto& text : raw)
            EXPECT_FALSE(text) << xml;
    }
    const auto texts = UpdWizPageTexts(ReadUpdWizTextsFromFile("/nonexistent/FrenchStr.xml"));
    for (int page = 0; page < kUpdWizPageCount; ++page)
        EXPECT_EQ(texts[static_cast<std::size_t>(page)], UpdWizFallbackText(page));
    // The built-in result page still lets the comparison happen.
    UpdWizModel model("Quillon", "6.2", "6.2.0.2", "info");
    model.SetOnline({"6.3", "6.3.0.0", "d"});
    // Called for its effect, so the markup is ignored: filling page 3 sets the verdict. The
    // built-in text therefore needs its three tags, and losing one when it is edited would leave
    // the wizard without a verdict.
    model.PageMarkup(3, UpdWizFallbackText(3));
    EXPECT_TRUE(model.VerdictGiven());
    EXPECT_TRUE(model.UpdateAvailable());
}

TEST(KyrUpdWizTexts, PagesFillTheirTagsFromTheWizardsValues) {
    UpdWizModel model("Quillon", "6.2", "6.2.0.2", "http://info");
    // Five tags are more than the pages tested here fill, so each result also shows where a page's
    // values end: the tags left over become empty.
    const std::string four = "<dynamic>|<dynamic>|<dynamic>|<dynamic>|<dynamic>";
    // The full stop belongs to this text, which is why it also turns up inside the quotes of the
    // result page.
    EXPECT_EQ(model.InstalledVersionText(), "6.2 (6.2.0.2).");
    EXPECT_EQ(model.HeadText(),
              "L'assistant de mise à jour va vous guider à travers les étapes du processus de mise à jour de Quillon.");
    EXPECT_EQ(model.BottomText(), "Mise à jour de Quillon.");
    EXPECT_EQ(model.PageMarkup(0, four), "Quillon|Quillon|<br>6.2 (6.2.0.2).|http://info|");
    EXPECT_EQ(model.PageMarkup(1, four), "http://info|Quillon|||");
    EXPECT_EQ(model.PageMarkup(2, four), "||||");
    EXPECT_FALSE(model.VerdictGiven());

    // The fields are version, full version and download. The comparison uses the full version; the
    // short one is for display.
    model.SetOnline({"6.2.1", "6.2.1.0", "http://dl"});
    EXPECT_EQ(model.PageMarkup(3, four),
              "<link>http://info</link>|La version actuellement installée sur votre système est '6.2 (6.2.0.2).'.<br>"
              "La version en ligne de Quillon est : '6.2.1 (6.2.1.0)'.|Une nouvelle version est disponible en "
              "téléchargement. Il est recommandé de procéder à son téléchargement et de mettre à jour Quillon.||");
    EXPECT_TRUE(model.VerdictGiven());
    EXPECT_TRUE(model.UpdateAvailable());

    model.SetOnline({"6.1", "6.1.9.9", "http://dl"});
    EXPECT_NE(model.PageMarkup(3, "<dynamic><dynamic><dynamic>")
                  .find("La version en ligne n'a pas été mise à jour. Il n'est pas nécéssaire de la télécharger."),
              std::string::npos);
    EXPECT_FALSE(model.UpdateAvailable());
}

TEST(KyrUpdWizTexts, ResultPageWithoutThreeTagsLeavesTheFlagAsItWas) {
    UpdWizModel model("Quillon", "6.2", "6.2.0.2", "");
    model.SetOnline({"9", "9.0.0.0", "d"});
    // Sets a known value first, so that the last check shows the flag was left alone and not just
    // never set.
    model.SetUpdateAvailable(false);
    model.PageMarkup(3, "<dynamic><dynamic>");
    EXPECT_FALSE(model.VerdictGiven());
    EXPECT_FALSE(model.UpdateAvailable());
}

// An empty installed version leaves nothing to compare with. The page still counts as having given
// its verdict, but the answer is no update, however high the online version is.
TEST(KyrUpdWizTexts, AHostWithoutFileVersionIsNeverOfferedADownload) {
    UpdWizModel model("Quillon", "", "", "");
    model.SetOnline({"9", "9.0.0.0", "d"});
    model.PageMarkup(3, "<dynamic><dynamic><dynamic>");
    EXPECT_TRUE(model.VerdictGiven());
    EXPECT_FALSE(model.UpdateAvailable());
}

// Addresses are accepted by their scheme, in any letter case, and everything else is refused. A
// bare web scheme with nothing after it fails, and so does a leading blank, since the scheme must
// be at the very start.
TEST(KyrUpdWizTexts, OnlyWebAndMailLinksGoToTheShell) {
    struct Case {
        const char* address;
        bool safe;
    } const cases[] = {
        {"http://www.example.org", true},
        {"HTTPS://example.org/x", true},
        {"mailto:a@b.fr", true},
        {"http://", false},
        {"file:///C:/x.exe", false},
        {"C:\\Windows\\notepad.exe", false},
        {"cmd.exe", false},
        {"", false},
        {" http://x", false},
        {"javascript:alert(1)", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsShellSafeAddress(c.address), c.safe) << c.address;
}

}  // namespace
}  // namespace quillon::sharedlib
