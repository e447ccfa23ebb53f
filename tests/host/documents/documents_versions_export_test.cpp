// The previous version's name, and the HTML and RTF forms of a small document.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/encoding/utf.h"
#include "core/syntax/token_styles.h"
#include "documents/core/html_export.h"
#include "documents/core/preserved_version.h"
#include "documents/core/rtf_export.h"

namespace quillon::documents {
namespace {

TEST(PreservedVersionPath, PutsTheMarkInFrontOfTheExtensionOfTheFileNameOnly) {
    // The tilde goes right after the last dot of the last path component, and ".~" is appended
    // when that has no dot. In essai.old.bat only the second dot counts, while the dot in
    // Mes.Batchs belongs to a folder and is passed over. Backslash, slash and the colon of
    // C:essai.bat all end the folder part. A leading dot counts as well, so .profile becomes
    // .~profile.
    const struct {
        const char16_t* path;
        const char16_t* preserved;
    } cases[] = {
        {u"C:\\Batchs\\essai.bat", u"C:\\Batchs\\essai.~bat"},
        {u"C:\\Batchs\\essai.cmd", u"C:\\Batchs\\essai.~cmd"},
        {u"C:\\Batchs\\essai", u"C:\\Batchs\\essai.~"},
        {u"C:\\Mes.Batchs\\essai", u"C:\\Mes.Batchs\\essai.~"},
        {u"C:\\Batchs\\essai.old.bat", u"C:\\Batchs\\essai.old.~bat"},
        {u"C:\\Batchs\\essai.", u"C:\\Batchs\\essai.~"},
        {u"C:\\Batchs\\.profile", u"C:\\Batchs\\.~profile"},
        {u"C:essai.bat", u"C:essai.~bat"},
        {u"C:/Mes.Batchs/essai", u"C:/Mes.Batchs/essai.~"},
        {u"\\\\serveur\\partage.1\\\u00e9t\u00e9.bat", u"\\\\serveur\\partage.1\\\u00e9t\u00e9.~bat"},
    };
    for (const auto& row : cases) {
        // Compared as UTF-8 so that a failure prints readable paths.
        EXPECT_EQ(encoding::Utf16ToUtf8(PreservedVersionPath(row.path)), encoding::Utf16ToUtf8(row.preserved))
            << encoding::Utf16ToUtf8(row.path);
    }
}

// Lines as the exporters receive them: code page 1252 bytes without line breaks. A literal is
// split where the letter after an escape is itself a hex digit, as in d\xE9 followed by "but",
// since the escape would swallow it. The empty last entry makes both outputs end with the break of
// the line before it.
const std::vector<std::string> kSample = {
    "@echo off",
    "rem Caf\xE9 & <cr\xE8"
    "me>",
    ":d\xE9"
    "but",
    "set \"nom=Zo\xE9 & 'L\xE9"
    "a'\" > sortie.txt 2>&1",
    "if %1==2 (goto d\xE9"
    "but) else echo 100%% ^& {fin} \\",
    "",
};

// Every kind of token, accented letters, markup characters of both formats, an empty last line.
TEST(DocumentExport, HtmlIsACompletePageInTheEditorsStyles) {
    // Plain text gets no span and takes its look from the pre rule, so "off" stands bare while
    // "echo" is wrapped. A token stays in one span even when it contains markup: 2>&1 becomes
    // 2&gt;&amp;1 inside a single redirection span. Document bytes above 0x7F are written
    // unchanged, which is why the page has to declare windows-1252. Braces and backslashes mean
    // nothing in HTML and pass through.
    const std::string expected =
        "<!DOCTYPE html>\r\n"
        "<html>\r\n"
        "<head>\r\n"
        "<meta charset=\"windows-1252\">\r\n"
        "<title>Caf\xE9 &lt;\x80&gt; &#9731;</title>\r\n"
        "<style>\r\n"
        "pre { font-family: \"Courier New\", monospace; font-size: 10pt; color: #000000; }\r\n"
        ".comment { color: #008000; }\r\n"
        ".keyword { color: #000000; font-weight: bold; }\r\n"
        ".variable { color: #ff0000; }\r\n"
        ".label { color: #800080; font-weight: bold; }\r\n"
        ".redirection { color: #008080; }\r\n"
        ".operator { color: #0000ff; }\r\n"
        ".number { color: #000080; }\r\n"
        ".string { color: #808080; }\r\n"
        ".symbol { color: #c06000; font-weight: bold; }\r\n"
        ".escaped { color: #800000; }\r\n"
        "</style>\r\n"
        "</head>\r\n"
        "<body>\r\n"
        "<pre>\r\n"
        "<span class=\"symbol\">@</span><span class=\"keyword\">echo</span> off\r\n"
        "<span class=\"comment\">rem Caf\xE9 &amp; &lt;cr\xE8me&gt;</span>\r\n"
        "<span class=\"label\">:d\xE9"
        "but</span>\r\n"
        "<span class=\"keyword\">set</span> <span class=\"string\">&quot;nom=Zo\xE9 &amp; &#39;L\xE9"
        "a&#39;&quot;</span> <span class=\"redirection\">&gt;</span> sortie.txt <span "
        "class=\"redirection\">2&gt;&amp;1</span>\r\n"
        "<span class=\"keyword\">if</span> <span class=\"variable\">%1</span><span class=\"operator\">==</span><span "
        "class=\"number\">2</span> <span class=\"operator\">(</span><span class=\"keyword\">goto</span> <span "
        "class=\"label\">d\xE9"
        "but</span><span class=\"operator\">)</span> <span class=\"keyword\">else</span> <span "
        "class=\"keyword\">echo</span> 100<span class=\"escaped\">%%</span> <span class=\"escaped\">^&amp;</span> "
        "{fin} \\\r\n"
        "</pre>\r\n"
        "</body>\r\n"
        "</html>\r\n";
    // The title as typed: what code page 1252 holds as its bytes, the rest as character references.
    EXPECT_EQ(ExportHtml(kSample, syntax::DefaultBatchStyles(), "Caf\xC3\xA9 <\xE2\x82\xAC> \xE2\x98\x83"), expected);
}

TEST(DocumentExport, RtfCarriesTheColourTableAndEscapedLetters) {
    // The colour table opens with an empty entry, the automatic colour 0, so the first real colour
    // is \cf1. Keywords share the text's black and therefore use \cf1 with \b instead of an entry
    // of their own. Sizes are in half-points: \fs20 is 10 points. The space after a control word
    // belongs to that word, so "{\cf9\b @}" shows only the @. Letters above 0x7F become \'e9 and
    // the like, and braces and backslashes are escaped because RTF uses them itself.
    const std::string expected =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern\\fprq1\\fcharset0 Courier New;}}\r\n"
        "{\\colortbl "
        ";\\red0\\green0\\blue0;\\red0\\green128\\blue0;\\red255\\green0\\blue0;\\red128\\green0\\blue128;"
        "\\red0\\green128\\blue128;\\red0\\green0\\blue255;\\red0\\green0\\blue128;\\red128\\green128\\blue128;"
        "\\red192\\green96\\blue0;\\red128\\green0\\blue0;}\r\n"
        "\\pard\\plain\\f0\\fs20\\cf1 {\\cf9\\b @}{\\cf1\\b echo} off\\par\r\n"
        "{\\cf2 rem Caf\\'e9 & <cr\\'e8me>}\\par\r\n"
        "{\\cf4\\b :d\\'e9but}\\par\r\n"
        "{\\cf1\\b set} {\\cf8 \"nom=Zo\\'e9 & 'L\\'e9a'\"} {\\cf5 >} sortie.txt {\\cf5 2>&1}\\par\r\n"
        "{\\cf1\\b if} {\\cf3 %1}{\\cf6 ==}{\\cf7 2} {\\cf6 (}{\\cf1\\b goto} {\\cf4\\b d\\'e9but}{\\cf6 )} {\\cf1\\b "
        "else} {\\cf1\\b echo} 100{\\cf10 %%} {\\cf10 ^&} \\{fin\\} \\\\\\par\r\n"
        "}";
    EXPECT_EQ(ExportRtf(kSample, syntax::DefaultBatchStyles()), expected);
}

// Another table: the base style is the text's, shared colours are listed once, and styles switch off against it.
TEST(DocumentExport, FollowTheStyleTableTheyAreGiven) {
    // Kinds that are not set below stay zeroed: black, neither bold nor italic.
    syntax::TokenStyleTable styles{};
    styles[static_cast<std::size_t>(syntax::TokenKind::Text)] = {{1, 2, 3}, true, true};
    // Same colour and italics as the text but not bold, so bold is the only difference the RTF has
    // to state.
    styles[static_cast<std::size_t>(syntax::TokenKind::Comment)] = {{1, 2, 3}, false, true};
    const std::vector<std::string> lines = {"", "rem {x}\t\x01"};
    // The table holds two colours, 1,2,3 for both text and comments, then the black of the kinds
    // left at zero. The comment group writes \b0 to end the inherited bold and leaves the italics
    // unmentioned, since they carry over. Size 9 doubles to \fs18, the tab becomes \tab and the
    // control byte \'01. There are two lines and one \par: the break separates lines, so none
    // follows the last.
    EXPECT_EQ(ExportRtf(lines, styles, {"Lucida Console", 9}),
              "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern\\fprq1\\fcharset0 Lucida Console;}}\r\n"
              "{\\colortbl ;\\red1\\green2\\blue3;\\red0\\green0\\blue0;}\r\n"
              "\\pard\\plain\\f0\\fs18\\cf1\\b\\i \\par\r\n"
              "{\\cf1\\b0 rem \\{x\\}\\tab \\'01}}");
    // The same table and font as for the RTF, but the size stays in whole points here: 9pt, not
    // 18.
    const std::string html = ExportHtml(lines, styles, "", {"Lucida Console", 9});
    // Without a title the element is still written, only empty.
    EXPECT_NE(html.find("<title></title>"), std::string::npos);
    // Colours are two hex digits for each part, so 1, 2, 3 becomes #010203 with its leading zeros.
    EXPECT_NE(html.find("pre { font-family: \"Lucida Console\", monospace; font-size: 9pt; color: #010203; "
                        "font-weight: bold; font-style: italic; }\r\n.comment { color: #010203; font-style: italic; }"),
              std::string::npos);
    // The empty first line survives the line break that readers drop after <pre>.
    EXPECT_NE(html.find("<pre>\r\n\r\n<span class=\"comment\">rem {x}\t\x01</span></pre>"), std::string::npos);
}

}  // namespace
}  // namespace quillon::documents
