/*
 * Checks small rules about files that need no window or disk: the title text, the name shown for
 * the current document, the filters of the file dialogs, which attribute words count as read-only,
 * and the Explorer menu entries. The tests are independent of one another; most compare plain
 * results with tables of literals. UTF-16 results are converted first so that accented letters can
 * be compared with UTF-8 literals.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/core/title.h"
#include "core/encoding/utf.h"
#include "core/ui/file_filter.h"
#include "documents/core/read_only.h"
#include "host/core/current_file.h"
#include "host/core/dialog_filters.h"
#include "settings/core/shell_entries.h"

namespace quillon::app {
namespace {

using documents::CheckReadOnly;
using host::DialogFileKind;
using host::DialogFilters;
using host::DialogFiltersFor;
using settings::DefinitionOf;
using settings::ShellEntry;
using settings::ShellEntryCommandLine;

// The modified mark goes inside the brackets, after the path. An untitled document has no path, so
// its display name takes that place.
TEST(WindowTitle, BracketsThePathAndMarksAModifiedDocumentInside) {
    EXPECT_EQ(encoding::Utf16ToUtf8(WindowTitle(u"C:\\Batchs\\essai.bat", false)), "Quillon - [C:\\Batchs\\essai.bat]");
    EXPECT_EQ(encoding::Utf16ToUtf8(WindowTitle(u"C:\\Batchs\\essai.bat", true)),
              "Quillon - [C:\\Batchs\\essai.bat (Modifié)]");
    EXPECT_EQ(encoding::Utf16ToUtf8(WindowTitle(host::CurrentFile().DisplayName(), false)),
              "Quillon - [Fichier non enregistré]");
}

TEST(CurrentFile, AnUntitledDocumentHasNoPathAndShowsTheUntitledName) {
    const host::CurrentFile untitled;
    EXPECT_TRUE(untitled.IsUntitled());
    EXPECT_TRUE(untitled.Path().empty());
    EXPECT_EQ(encoding::Utf16ToUtf8(untitled.DisplayName()), "Fichier non enregistré");

    const host::CurrentFile saved(u"C:\\Batchs\\essai.bat");
    EXPECT_FALSE(saved.IsUntitled());
    EXPECT_EQ(encoding::Utf16ToUtf8(saved.DisplayName()), "C:\\Batchs\\essai.bat");
    // The object is const, so WithReadOnly hands back a changed one and leaves the original alone;
    // the path must carry over.
    EXPECT_TRUE(saved.WithReadOnly(true).ReadOnly());
    EXPECT_EQ(saved.WithReadOnly(true).Path(), saved.Path());
}

struct FilterCase {
    DialogFileKind kind;
    const char* extension;
    const char* filter;
};

// A filter is a run of description and pattern pairs separated by bars. Batch has two pairs of its
// own and the other kinds one, each followed by the pair for all files. A pair may hold several
// patterns split by a semicolon, as the web page does, while the default extension is a single one
// without a dot.
TEST(DialogFilters, EachKindHasItsExtensionAndFilterThenAllFiles) {
    const FilterCase cases[] = {
        {DialogFileKind::Batch, "bat",
         "Fichier Batch (*.bat)|*.bat|Fichiers de commande Windows NT (*.cmd)|*.cmd|Tous les fichiers (*.*)|*.*"},
        {DialogFileKind::Backup, "bak", "Fichiers Backup (*.bak)|*.bak|Tous les fichiers (*.*)|*.*"},
        {DialogFileKind::DosProgram, "com", "Application MS-DOS COM (*.com)|*.com|Tous les fichiers (*.*)|*.*"},
        {DialogFileKind::PlugIn, "dll", "Plug-ins Quillon (*.dll)|*.dll|Tous les fichiers (*.*)|*.*"},
        {DialogFileKind::Text, "txt", "Fichier texte (*.txt)|*.txt|Tous les fichiers (*.*)|*.*"},
        {DialogFileKind::WebPage, "htm", "Page Web HTML (*.html;*.htm)|*.html;*.htm|Tous les fichiers (*.*)|*.*"},
        {DialogFileKind::FormattedText, "rtf", "Fichier texte formaté (*.rtf)|*.rtf|Tous les fichiers (*.*)|*.*"},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.extension);
        const DialogFilters filters = DialogFiltersFor(c.kind);
        EXPECT_EQ(filters.defaultExtension, c.extension);
        EXPECT_EQ(filters.filter, c.filter);
        // Every description keeps its patterns once the dialog's parser has split the text.
        const auto entries = ui::ParseFileFilter(filters.filter);
        // This has to stop the test, because back() on an empty list is undefined. Two is the
        // least possible: the kind's own entry and the one for all files.
        ASSERT_GE(entries.size(), 2u);
        EXPECT_EQ(entries.back().patterns, "*.*");
    }
}

TEST(CheckReadOnly, OnlyReadOnlyWithHiddenOrArchiveCounts) {
    // Read-only is 1, hidden 2 and archive 32, so these are read-only alone and with either or
    // both of the others: 35 is 1 + 2 + 32.
    const std::uint32_t readOnlyWords[] = {1, 3, 33, 35};
    for (const std::uint32_t word : readOnlyWords)
        EXPECT_TRUE(CheckReadOnly(word)) << "attributes " << word;
    // Testing the read-only bit alone would fail here: 5, 0x2001 and 0x11 have it set next to
    // another attribute, and 0xFFFFFFFF, the value Windows returns when attributes cannot be read,
    // has every bit set.
    const std::uint32_t writableWords[] = {
        0,           // no attribute
        2,           // hidden
        32,          // archive
        128,         // normal
        5,           // read-only and system
        0x2001,      // read-only, not content indexed
        0x11,        // read-only folder
        0xFFFFFFFF,  // the file does not exist
    };
    for (const std::uint32_t word : writableWords)
        EXPECT_FALSE(CheckReadOnly(word)) << "attributes " << word;
}

TEST(ShellEntries, MenuTextsAndCommandLinesQuoteTheProgramAndTheFile) {
    struct EntryCase {
        ShellEntry entry;
        const char* keyPath;
        const char* menuText;
        const char* commandLine;
    };
    // The first three entries start the editor on a batch file, with no switch, -s or -c; the last
    // sits under folders and starts the command interpreter, where /K keeps the window open after
    // the cd. Explorer puts the chosen path in place of %1, and the quotes keep a path with spaces
    // in one argument. An ampersand in a menu text marks the access key.
    const EntryCase cases[] = {
        {ShellEntry::EditWithQuillon, "BatFile\\Shell\\QLEdit", "Editer avec Qu&illon",
         "\"C:\\Program Files\\Quillon\\Quillon.exe\" \"%1\""},
        {ShellEntry::StepByStep, "BatFile\\Shell\\QLSbyS", "&Test Pas à Pas",
         "\"C:\\Program Files\\Quillon\\Quillon.exe\" -s \"%1\""},
        {ShellEntry::Compile, "BatFile\\Shell\\QLComp", "Compile&r",
         "\"C:\\Program Files\\Quillon\\Quillon.exe\" -c \"%1\""},
        {ShellEntry::DosEnvironment, "Directory\\Shell\\Norvane", "&Environnement DOS",
         "\"C:\\Windows\\system32\\cmd.exe\" /K cd \"%1\""},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.keyPath);
        EXPECT_EQ(DefinitionOf(c.entry).keyPath, c.keyPath);
        EXPECT_EQ(DefinitionOf(c.entry).menuText, c.menuText);
        // Both program paths are passed for every entry, and the entry decides which of them is
        // used.
        EXPECT_EQ(
            ShellEntryCommandLine(c.entry, "C:\\Program Files\\Quillon\\Quillon.exe", "C:\\Windows\\system32\\cmd.exe"),
            c.commandLine);
    }
}

}  // namespace
}  // namespace quillon::app
