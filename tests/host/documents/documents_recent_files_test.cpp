/*
 * Checks the list of recently opened files and its INI form, working on values in memory without
 * any real file. Paths enter through Add, which puts the newest on top, and the tests compare what
 * Paths, MenuCaptions and the two INI functions give back. The list holds UTF-16 paths while the
 * INI text holds Windows ANSI bytes, so the reader and the writer each convert. The last test ties
 * the two directions together.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/encoding/utf.h"
#include "documents/core/recent_files.h"

namespace quillon::documents {
namespace {

// Order and count are kept, so a wrongly ordered list still fails, while the expected values can
// be plain UTF-8 literals.
std::vector<std::string> Utf8(const std::vector<std::u16string>& texts) {
    std::vector<std::string> result;
    for (const std::u16string& text : texts)
        result.push_back(encoding::Utf16ToUtf8(text));
    return result;
}

// Add puts each path on top, so the paths are added from last to first: for {Un.bat, R&D.bat},
// R&D.bat goes in first and Un.bat ends above it.
RecentFiles ListOf(std::initializer_list<std::u16string_view> mostRecentFirst) {
    RecentFiles list;
    for (auto path = std::rbegin(mostRecentFirst); path != std::rend(mostRecentFirst); ++path)
        list.Add(*path);
    return list;
}

TEST(RecentFiles, AddsOnTopMovesKnownFilesAndKeepsFour) {
    RecentFiles list;
    // Four adds fill the list to its limit; the last one added comes out first.
    for (const char16_t* path : {u"C:\\a.bat", u"C:\\b.bat", u"C:\\c.bat", u"C:\\d.bat"})
        list.Add(path);
    EXPECT_EQ(Utf8(list.Paths()), (std::vector<std::string>{"C:\\d.bat", "C:\\c.bat", "C:\\b.bat", "C:\\a.bat"}));

    list.Add(u"c:\\B.BAT");  // the same file, written another way: moves to the top in its new spelling
    EXPECT_EQ(Utf8(list.Paths()), (std::vector<std::string>{"c:\\B.BAT", "C:\\d.bat", "C:\\c.bat", "C:\\a.bat"}));

    // A fifth file pushes out the bottom entry, C:\a.bat. B.BAT had moved rather than been added
    // again, so exactly one path has to go.
    list.Add(u"C:\\e.bat");
    EXPECT_EQ(Utf8(list.Paths()), (std::vector<std::string>{"C:\\e.bat", "c:\\B.BAT", "C:\\d.bat", "C:\\c.bat"}));

    // Remove ignores case as Add does, so C:\D.bat takes out C:\d.bat. C:\a.bat already fell off
    // the list, so removing it returns false and changes nothing.
    EXPECT_TRUE(list.Remove(u"C:\\D.bat"));
    EXPECT_FALSE(list.Remove(u"C:\\a.bat"));
    EXPECT_EQ(Utf8(list.Paths()), (std::vector<std::string>{"C:\\e.bat", "c:\\B.BAT", "C:\\c.bat"}));
}

// Case folding has to reach beyond ASCII (É/é, Œ/œ) without dropping accents: e and é remain
// different files. The whole name counts, so a.bat does not match a.bat2.
TEST(RecentFiles, ComparesAccentedNamesIgnoringCase) {
    EXPECT_TRUE(SameFileName(u"C:\\Données\\Été.bat", u"c:\\DONNÉES\\été.BAT"));
    EXPECT_TRUE(SameFileName(u"C:\\Œuvre.bat", u"C:\\œuvre.bat"));
    EXPECT_FALSE(SameFileName(u"C:\\e.bat", u"C:\\é.bat"));
    EXPECT_FALSE(SameFileName(u"C:\\a.bat", u"C:\\a.bat2"));
}

TEST(RecentFiles, MenuCaptionsNumberTheTitlesAndKeepAmpersands) {
    const RecentFiles list = ListOf({u"C:\\x\\Un.bat", u"C:\\y\\R&D.bat"});
    // A path without a backslash comes back whole, because npos + 1 wraps round to 0.
    const auto nameWithoutFolder = [](std::u16string_view path) {
        return std::u16string(path.substr(path.rfind(u'\\') + 1));
    };
    // A single ampersand in a Windows menu caption marks the access key. The one before the number
    // is meant as such, and the one in R&D is doubled so that it shows as a character.
    EXPECT_EQ(Utf8(list.MenuCaptions(nameWithoutFolder)), (std::vector<std::string>{"&1 Un.bat", "&2 R&&D.bat"}));
}

struct ReadCase {
    const char* label;
    std::string_view ini;
    std::vector<std::string> expected;
};

TEST(RecentFilesIni, ReadsTheKeysInOrderAndSkipsEmptyOrMissingOnes) {
    // The key's number decides the place, not its line, and gaps close up: MRU3 alone gives a list
    // of one. The ini side is raw ANSI bytes and the expected side UTF-8, so \xC9 must come back
    // as É.
    const ReadCase cases[] = {
        {"no file", "", {}},
        {"full list",
         "[RecentsFiles]\r\nMRU1=C:\\a.bat\r\nMRU2=C:\\b.bat\r\nMRU3=C:\\c.bat\r\nMRU4=C:\\d.bat\r\n",
         {"C:\\a.bat", "C:\\b.bat", "C:\\c.bat", "C:\\d.bat"}},
        {"key order in the file does not matter",
         "[RecentsFiles]\nMRU2=C:\\b.bat\nMRU1=C:\\a.bat\n",
         {"C:\\a.bat", "C:\\b.bat"}},
        {"empty and missing keys skipped", "[RecentsFiles]\r\nMRU1=\r\nMRU3=C:\\c.bat\r\n", {"C:\\c.bat"}},
        {"keys beyond four ignored", "[RecentsFiles]\r\nMRU5=C:\\e.bat\r\nMRU1=C:\\a.bat\r\n", {"C:\\a.bat"}},
        {"names ignore case, values trimmed and unquoted",
         "[recentsfiles]\r\n  mru1 =  \"C:\\Mes Batchs\\a.bat\"  \r\n",
         {"C:\\Mes Batchs\\a.bat"}},
        {"other sections ignored",
         "[Autre]\r\nMRU1=C:\\x.bat\r\n[RecentsFiles]\r\nMRU2=C:\\b.bat\r\n[Fin]\r\nMRU3=y\r\n",
         {"C:\\b.bat"}},
        {"ANSI bytes become Unicode", "[RecentsFiles]\r\nMRU1=C:\\\xC9t\xE9.bat\r\n", {"C:\\Été.bat"}},
        {"a file listed twice is kept once, at its first place",
         "[RecentsFiles]\nMRU1=C:\\a.bat\nMRU2=C:\\A.BAT\n",
         {"C:\\a.bat"}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Utf8(ReadRecentFilesIni(c.ini).Paths()), c.expected);
    }
}

struct WriteCase {
    const char* label;
    std::string_view before;
    std::vector<std::u16string_view> paths;
    std::string_view after;
};

TEST(RecentFilesIni, WritesTheListDeletesTheKeysBeyondItAndKeepsTheRest) {
    // Keys beyond the new list must go, or the next read would bring them back: with only a.bat to
    // store, leaving MRU2 and MRU3 would return y.bat and z.bat below it. An MRU2 in another
    // section stays as it is. Text that came with bare LF breaks, or without a final one, is
    // written with CR LF.
    const WriteCase cases[] = {
        {"new file", "", {u"C:\\a.bat", u"C:\\b.bat"}, "[RecentsFiles]\r\nMRU1=C:\\a.bat\r\nMRU2=C:\\b.bat\r\n"},
        {"empty list and no file writes nothing", "", {}, ""},
        {"shorter list deletes the keys beyond it",
         "[RecentsFiles]\r\nMRU1=C:\\x.bat\r\nMRU2=C:\\y.bat\r\nMRU3=C:\\z.bat\r\n",
         {u"C:\\a.bat"},
         "[RecentsFiles]\r\nMRU1=C:\\a.bat\r\n"},
        {"empty list empties the section", "[RecentsFiles]\r\nMRU1=C:\\x.bat\r\n", {}, "[RecentsFiles]\r\n"},
        {"existing keys rewritten in place, new ones after the section's last line",
         "[Autre]\r\nCle=1\r\n\r\n[RecentsFiles]\r\nMRU1=C:\\x.bat\r\nGarde=oui\r\n\r\n[Fin]\r\nMRU2=reste\r\n",
         {u"C:\\a.bat", u"C:\\b.bat"},
         "[Autre]\r\nCle=1\r\n\r\n[RecentsFiles]\r\nMRU1=C:\\a.bat\r\nGarde=oui\r\nMRU2=C:\\b.bat\r\n\r\n[Fin]\r\n"
         "MRU2=reste\r\n"},
        {"missing section added at the end",
         "[Autre]\nCle=1",
         {u"C:\\a.bat"},
         "[Autre]\r\nCle=1\r\n[RecentsFiles]\r\nMRU1=C:\\a.bat\r\n"},
        {"paths stored as ANSI bytes", "", {u"C:\\Été.bat"}, "[RecentsFiles]\r\nMRU1=C:\\\xC9t\xE9.bat\r\n"},
        {"a repeated key keeps only its first line, so no deleted path comes back",
         "[RecentsFiles]\r\nMRU1=C:\\x.bat\r\nMRU2=C:\\y.bat\r\nmru2=C:\\double.bat\r\nMRU1=C:\\z.bat\r\n",
         {u"C:\\a.bat"},
         "[RecentsFiles]\r\nMRU1=C:\\a.bat\r\n"},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.label);
        RecentFiles list;
        // Each row gives its paths top first, so they are added in reverse, as in ListOf.
        for (auto path = c.paths.rbegin(); path != c.paths.rend(); ++path)
            list.Add(*path);
        EXPECT_EQ(WriteRecentFilesIni(c.before, list), c.after);
    }
}

TEST(RecentFilesIni, WhatIsWrittenReadsBackTheSame) {
    const RecentFiles list = ListOf({u"C:\\Données\\un.bat", u"D:\\deux.cmd", u"\\\\serveur\\part\\trois.bat"});
    const std::string once = WriteRecentFilesIni("", list);
    EXPECT_EQ(ReadRecentFilesIni(once).Paths(), list.Paths());
    // Writing the same list over its own output must not change a byte, so repeated saves do not
    // make the file grow.
    EXPECT_EQ(WriteRecentFilesIni(once, list), once);
}

}  // namespace
}  // namespace quillon::documents
