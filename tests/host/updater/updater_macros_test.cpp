/*
 * Checks ExpandMacros on short texts: macro names match in either letter case, and the steps run
 * one macro after another over the whole text. A value inserted by an early step can therefore
 * bring in a macro that a later step expands. MacroForm decides whether %%crlf becomes <br> or a
 * line end.
 */
#include <gtest/gtest.h>

#include <string>

#include "updater/core/macros.h"

namespace quillon::updater {
namespace {

TEST(Macros, ExpandInTheirOrderWhateverTheirCase) {
    MacroValues values;
    values.appName = "Quillon";
    values.version = "6.3";
    values.updateDate = "01/02/2027";
    values.description = "Corrections";
    values.folder = "C:\\Prog\\";
    MacroValues folderInName = values;
    folderInName.appName = "App %%c";
    MacroValues lineInName = values;
    lineInName.appName = "A%%crlfB";
    // The %%n step follows the %%v step, so "6.3 (%%n)" ends as "6.3 (Corrections)", while "voir
    // %%v" arriving through %%n keeps its %%v.
    MacroValues notesInVersion = values;
    notesInVersion.version = "6.3 (%%n)";
    MacroValues versionInNotes = values;
    versionInNotes.description = "voir %%v";
    // %%crlf must go before %%c, which is its prefix: replaced first, %%c would turn "%%crlf" into
    // "C:\Prog\rlf".
    const struct {
        const char* label;
        const MacroValues& values;
        const char* text;
        MacroForm form;
        std::string expected;
    } cases[] = {
        {"every macro, markup", values, "%%a %%v %%d %%n %%c%%crlf", MacroForm::Markup,
         "Quillon 6.3 01/02/2027 Corrections C:\\Prog\\<br>"},
        {"%%crlf is a line end in plain form", values, "un%%crlfdeux", MacroForm::Plain, "un\r\ndeux"},
        {"%%crlf before %%c", values, "%%crlf%%c", MacroForm::Plain, "\r\nC:\\Prog\\"},
        {"capital letters", values, "Mise à jour de %%A%%CRLF%%CrLf%%V", MacroForm::Markup,
         "Mise à jour de Quillon<br><br>6.3"},
        {"a name bringing %%c shows the folder", folderInName, "%%a", MacroForm::Plain, "App C:\\Prog\\"},
        {"a name bringing %%crlf breaks the line", lineInName, "%%a", MacroForm::Markup, "A<br>B"},
        {"a later macro brought in by an earlier step", notesInVersion, "%%v", MacroForm::Plain, "6.3 (Corrections)"},
        {"an earlier macro brought in by a later step stays", versionInNotes, "%%n", MacroForm::Plain, "voir %%v"},
        {"every occurrence", values, "%%a/%%a/%%a", MacroForm::Plain, "Quillon/Quillon/Quillon"},
        {"a lone percent sign and %%x stay", values, "100 % %%x", MacroForm::Plain, "100 % %%x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExpandMacros(c.text, c.values, c.form), c.expected) << c.label;
}

TEST(Macros, EmptyManifestValuesRemoveTheirMacros) {
    // Fields left unset are empty strings; their macros vanish and only the surrounding signs
    // remain.
    MacroValues values;
    values.appName = "Quillon";
    EXPECT_EQ(ExpandMacros("[%%v|%%d|%%n]", values, MacroForm::Markup), "[||]");
}

}  // namespace
}  // namespace quillon::updater
