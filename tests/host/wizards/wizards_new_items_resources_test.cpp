// The gallery's "persolist.dat": reading the lines whatever their breaks, writing them back, and the captions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wizards/core/new_items_resources.h"

namespace quillon::wizards {
namespace {

using Paths = std::vector<std::string>;

TEST(UserResources, ReadsOnePathPerLine) {
    struct Row {
        const char* label;
        std::string bytes;
        Paths expected;
    };
    // CR LF has to count as one break: taken as two, it would leave an empty line between the
    // paths, which is harmless here only because empty lines are dropped. The accented row holds
    // one byte per accented letter, which is not valid UTF-8, so the bytes must pass through
    // without any conversion.
    const Row rows[] = {
        {"missing or empty file", "", {}},
        {"CR LF, final break", "C:\\Outils\\sauve.bat\r\nD:\\b.cmd\r\n", {"C:\\Outils\\sauve.bat", "D:\\b.cmd"}},
        {"no final break", "C:\\a.bat\r\nC:\\b.bat", {"C:\\a.bat", "C:\\b.bat"}},
        {"LF and lone CR", "C:\\a.bat\nC:\\b.bat\rC:\\c.bat", {"C:\\a.bat", "C:\\b.bat", "C:\\c.bat"}},
        {"empty lines name nothing", "\r\nC:\\a.bat\r\n\r\n\n", {"C:\\a.bat"}},
        {"blanks and accents kept as they are",
         "C:\\Mes fichiers\\r\xE9sum\xE9.bat\r\n",
         {"C:\\Mes fichiers\\r\xE9sum\xE9.bat"}},
        {"the same file twice", "C:\\a.bat\r\nC:\\a.bat\r\n", {"C:\\a.bat", "C:\\a.bat"}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ReadUserResources(row.bytes), row.expected) << row.label;
}

TEST(UserResources, WritesEveryPathWithCrLfAndReadsItBack) {
    EXPECT_EQ(WriteUserResources({}), "");
    // The first path comes back at the end, so a writer or reader that removed duplicates or
    // sorted would fail here.
    const Paths paths = {"C:\\Outils\\sauve.bat", "Z:\\tmp\\deux mots.cmd", "C:\\Outils\\sauve.bat"};
    const std::string bytes = WriteUserResources(paths);
    EXPECT_EQ(bytes, "C:\\Outils\\sauve.bat\r\nZ:\\tmp\\deux mots.cmd\r\nC:\\Outils\\sauve.bat\r\n");
    EXPECT_EQ(ReadUserResources(bytes), paths);
}

TEST(UserResources, CaptionIsTheFileNamePart) {
    // The caption starts after the last backslash, slash or colon, whichever comes last;
    // "C:sauve.bat" has the colon alone. A path ending in a separator has nothing after it and
    // gives an empty caption.
    EXPECT_EQ(UserResourceCaption("C:\\Outils\\sauve.bat"), "sauve.bat");
    EXPECT_EQ(UserResourceCaption("C:sauve.bat"), "sauve.bat");
    EXPECT_EQ(UserResourceCaption("//serveur/partage/x.cmd"), "x.cmd");
    EXPECT_EQ(UserResourceCaption("seul.bat"), "seul.bat");
    EXPECT_EQ(UserResourceCaption("C:\\Outils\\"), "");
}

}  // namespace
}  // namespace quillon::wizards
