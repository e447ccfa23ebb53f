/*
 * Holds the built-in completion list to a full written-out copy: the category, inserted text and
 * position of each entry, plus the complete shown line of a few. Positions matter because
 * filtering returns indices in list order, so moving an entry changes what the user sees. The
 * expected runs are walked in step with the real list, and the last test sends the same list
 * through the filter. Adding or removing an entry means changing the runs and the total of 146
 * together, and often the fixed indices and match counts too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/completion/batch_completion_entries.h"
#include "core/completion/completion_list.h"
#include "core/encoding/utf.h"

namespace quillon::completion {
namespace {

// A new run starts wherever the category changes, so the same category comes back several times.
// Merging its runs would change the expected order.
struct CategoryRun {
    const char* category;
    std::vector<const char*> insertTexts;
};

// The inserted texts of the list, in order, grouped in runs of one category.
const std::vector<CategoryRun>& ExpectedRuns() {
    // Static because the function returns a reference, which must outlive the call.
    static const std::vector<CategoryRun> runs = {
        {"Commande Batch", {"@", ":", ":EOF", "::"}},
        {"Commande MS-DOS", {"| more"}},
        {"Symbole Windows NT", {"[cmd1] & [cmd2]", "[cmd1] && [cmd2]", "[cmd1] || [cmd2]"}},
        {"Commande Batch", {"REM"}},
        {"Commande MS-DOS", {"cls", "dir", "set"}},
        {"Commande Batch",
         {"echo off", "echo on", "echo [Texte]", "echo [Texte]>>[Fichier]", "echo [Texte]>[Fichier]", "echo.", "echo",
          "goto", "set Variable=[Valeur]", "set Variable=%Variable2%", "set Variable=", "set", "shift"}},
        {"Commande MS-DOS",
         {"md [Repertoire]", "rd [Repertoire]", "mkdir [Repertoire]", "rmdir [Repertoire]", "ren [Objet]",
          "del [Objet(s)]", "erase [Objet(s)]", "move [Objet1], [Objet2]", "type [Fichier]", "call [Fichier]",
          "cd [Repertoire]", "chdir [Repertoire]", "attrib +r [Fichier]", "attrib -r [Fichier]", "attrib +h [Fichier]",
          "attrib -h [Fichier]", "attrib +a [Fichier]", "attrib -a [Fichier]"}},
        {"Commande Batch", {"break on", "break off", "pause"}},
        {"Commande Windows NT", {"color [Arriere plan][Premier plan]", "title [Texte]", "assoc"}},
        {"Commande MS-DOS", {"chcp", "chkdsk"}},
        {"Commande Windows NT", {"chkntfs", "comp", "compact"}},
        {"Commande MS-DOS", {"date"}},
        {"Commande Windows NT", {"diskcomp"}},
        {"Commande MS-DOS", {"fc", "find"}},
        {"Commande Batch", {"for [%Variable] in [ens] do [commande]"}},
        {"Commande Windows NT", {"ftype [Type Fichier]=[CommandeOuverture]", "graftabl [xxx]"}},
        {"Commande MS-DOS", {"label [lect:][nom]", "mode"}},
        {"Commande Windows NT", {"pushd", "popd", "recover", "replace"}},
        {"Commande MS-DOS", {"sort", "start"}},
        {"Commande Windows NT", {"tree [lecteur:][chemin]"}},
        {"Commande MS-DOS",
         {"xcopy", "ctty", "lock", "prompt", "unlock", "choice", "debug", "deltree", "extract", "subst"}},
        {"Commande Batch",
         {"if [Variable]==[Valeur] [Commande]", "if not [Variable]==[Valeur] [Commande]",
          "if exist [Fichier] [Commande]", "if not exist [Fichier] [Commande]", "if errorlevel [Nombre] [Commande]"}},
        {"Commande Windows NT", {"if defined [V_env] [Commande]"}},
        {"Variable d'env.", {"%temp%", "%tmp%", "%comspec%", "%windir%"}},
        {"Variable d'env. NT", {"%systemroot%"}},
        {"Variable d'env.", {"%path%"}},
        {"Variable d'env. NT",
         {"%number_of_processors%", "%os%", "%processor_architecture%", "%processor_identifier%", "%processor_level%",
          "%processor_revision%"}},
        {"Variable d'env.", {"%prompt%", "%winbootdir%"}},
        {"Variable d'env. NT", {"%logonserver%", "%username%", "%homepath%", "%computername%"}},
        {"Commande Windows NT",
         {"setlocal", "endlocal", "at", "convert", "diskperf", "dosonly", "echoconfig", "findstr"}},
        {"Commande MS-DOS",
         {"net use", "net user", "net accounts", "net computer", "net config", "net continue", "net file",
          "net helpmsg", "net localgroup", "net name", "net pause", "net print", "net send", "net share", "net start",
          "net stop", "net statistics", "net time"}},
        {"Commande Windows NT",
         {"control", "finger", "shutdown -i", "shutdown -s", "shutdown -r", "shutdown -t [XX]", "shutdown -f"}},
        {"Commande MS-DOS", {"ver", "exit", "truename", "keyb", "fdisk", "format", "copy", "edit", "more"}},
    };
    return runs;
}

TEST(BatchCompletionEntries, CategoryAndInsertedTextOfEveryEntryInListOrder) {
    const std::vector<CompletionEntry> entries = BatchCompletionEntries();
    // An assertion rather than an expectation: with a wrong count, the comparison below would be
    // out of step and report a long series of false differences.
    ASSERT_EQ(entries.size(), 146u);
    std::size_t index = 0;
    for (const CategoryRun& run : ExpectedRuns()) {
        for (const char* insertText : run.insertTexts) {
            // Stops the test before the access below could run past the end, should the runs hold
            // more texts than the list has entries.
            ASSERT_LT(index, entries.size());
            const CompletionEntry& entry = entries[index];
            // The index in the message is needed to find the entry, since a text can occur twice:
            // "set" stands at 11 as an MS-DOS command and at 23 as a batch command.
            EXPECT_EQ(entry.insertText, insertText) << "entry " << index;
            EXPECT_EQ(SplitShownLine(entry.shownLine).category, run.category) << "entry " << index;
            ++index;
        }
    }
    // Catches the opposite case, where the runs end before the list does and the last entries
    // would go unchecked.
    EXPECT_EQ(index, entries.size());
}

TEST(BatchCompletionEntries, ShownFormIsTheInsertedTextInUpperCaseAndEveryEntryIsDescribed) {
    for (const CompletionEntry& entry : BatchCompletionEntries()) {
        const ShownColumns columns = SplitShownLine(entry.shownLine);
        EXPECT_FALSE(columns.description.empty()) << entry.insertText;
        // SplitShownLine cuts at the first two tabs and leaves any further one in the description,
        // so a tab found here means the line has a column too many.
        EXPECT_EQ(columns.description.find('\t'), std::string_view::npos) << entry.insertText;
        // The one entry whose shown form is not its inserted text in capitals: it is shown as SET
        // [Variable]=0. The table in the next test covers it.
        if (entry.insertText == "set Variable=")
            continue;
        std::string upper = entry.insertText;
        // The cast to unsigned char is required, because toupper is undefined for negative values
        // other than EOF and plain char may be signed.
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(columns.shownForm, upper);
    }
}

TEST(BatchCompletionEntries, RowsWithTheirOwnShownFormAndDescriptionInCp1252) {
    // Indices count from 0 over the whole list, so 22 is the entry for "set Variable=" and 84 the
    // errorlevel one. The blanks that open a description, two, one or none, are part of the
    // expected text.
    const struct {
        std::size_t index;
        const char* shownLineUtf8;
        const char* insertText;
    } rows[] = {
        {0, "Commande Batch\t@\t  Désactivé l'écho pour la commande à sa gauche", "@"},
        {2, "Commande Batch\t:EOF\t  Insère le label toujours défini sous NT correspondant à la fin du fichier Batch",
         ":EOF"},
        {6, "Symbole Windows NT\t[CMD1] && [CMD2]\t  Exécute CMD1 puis CMD2 si CMD1 s'est correctement terminée",
         "[cmd1] && [cmd2]"},
        {22, "Commande Batch\tSET [Variable]=0\t Supprime [Variable]", "set Variable="},
        {84,
         "Commande Batch\tIF ERRORLEVEL [NOMBRE] [COMMANDE]\tExécute [Commande] si ERRORLEVEL supérieur ou égal à "
         "[Nombre]",
         "if errorlevel [Nombre] [Commande]"},
    };
    const std::vector<CompletionEntry> entries = BatchCompletionEntries();
    for (const auto& row : rows) {
        ASSERT_LT(row.index, entries.size());
        // The list stores its lines in CP1252 while the literals here are UTF-8, so the expected
        // side is converted before the comparison. An é is one byte in the list but two in the
        // literal.
        EXPECT_EQ(entries[row.index].shownLine, encoding::Utf8ToCp1252(row.shownLineUtf8)) << row.insertText;
        EXPECT_EQ(entries[row.index].insertText, row.insertText);
    }
}

TEST(BatchCompletionEntries, TypedWordsFindTheirCommands) {
    const CompletionList list(BatchCompletionEntries());
    // The five shutdown entries, one for each option.
    EXPECT_EQ(list.Filter("shut").size(), 5u);
    // Typed in capitals and with the trailing blank, this matches the 18 entries from "net use" to
    // "net time".
    EXPECT_EQ(list.Filter("NET ").size(), 18u);
    // %number_of_processors% is not among the four, since a match has to begin at the start of the
    // text.
    EXPECT_EQ(list.Filter("%processor_").size(), 4u);
    EXPECT_EQ(list.Filter("").size(), 146u);
}

}  // namespace
}  // namespace quillon::completion
