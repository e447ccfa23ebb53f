/*
 * Checks the logic that protects unsaved text: noticing that a file changed on disk, storing and
 * parsing a recovery copy, choosing which copy to offer and deciding when to write one. File
 * stamps, texts and clock times are all passed in as values, so the tests need neither files nor
 * real waiting. RecoverySchedule is the only type here that keeps state between calls: an edit
 * makes a copy pending until Written or Reset clears it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "documents/core/disk_change.h"
#include "documents/core/recovery_copy.h"

namespace quillon::documents {
namespace {

TEST(DiskChange, OnlyAContentThisWindowHasNotSeenCounts) {
    const FileStamp seen{1000, 42};
    // An empty known stamp means the file was never loaded, an empty onDisk one that it does not
    // exist. A difference in time or in size is enough to count.
    const struct {
        const char* label;
        std::optional<FileStamp> known;
        std::optional<FileStamp> onDisk;
        bool changed;
    } cases[] = {
        {"unchanged", seen, seen, false},
        {"written again, same size", seen, FileStamp{1001, 42}, true},
        {"same time, other size (a coarse clock)", seen, FileStamp{1000, 41}, true},
        {"deleted meanwhile: nothing to lose", seen, std::nullopt, false},
        {"never loaded, still absent", std::nullopt, std::nullopt, false},
        {"never loaded, created meanwhile by another program", std::nullopt, seen, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChangedSinceSeen(c.known, c.onDisk), c.changed) << c.label;
}

TEST(RecoveryCopy, TextRoundTripsAnyBytesAndPath) {
    // The last text starts with a NUL, where a plain literal would end, so its length is given. It
    // also contains the format's own heading, which must be read as content.
    const RecoveredDocument documents[] = {
        {"", ""},
        {"C:\\Dossier\\\xC3\xA9t\xC3\xA9.bat", "@echo off\r\n\xE9t\xE9\r\n"},
        {"C:\\a.bat", std::string("\0\n\r\nQuillon recovery copy 1\n", 27)},
    };
    for (const RecoveredDocument& document : documents) {
        const auto parsed = ParseRecoveryCopy(RecoveryCopyText(document));
        // Stops here on failure, since the next line dereferences the result.
        ASSERT_TRUE(parsed.has_value()) << document.path;
        EXPECT_EQ(*parsed, document);
    }
}

// Another version number is refused, and so is a path without its closing line break, the sign of
// a copy cut short.
TEST(RecoveryCopy, OtherTextsAreNoCopy) {
    for (const std::string text : {"", "@echo off\r\n", "Quillon recovery copy 2\nC:\\a.bat\n",
                                   "Quillon recovery copy 1\nC:\\coup\xE9 avant la fin du chemin"}) {
        EXPECT_FALSE(ParseRecoveryCopy(text).has_value()) << text;
    }
}

TEST(RecoverySchedule, DueAfterThirtyIdleSecondsOfAModifiedDocumentOnly) {
    using std::chrono::seconds;
    const RecoverySchedule::Clock::time_point start{};
    RecoverySchedule schedule;
    EXPECT_FALSE(schedule.Due(start + seconds(60), true)) << "nothing edited yet";

    schedule.TextChanged(start);
    EXPECT_FALSE(schedule.Due(start + seconds(29), true));
    EXPECT_TRUE(schedule.Due(start + seconds(30), true));
    // Asking about an unmodified document does not forget the edit, so the Pending call after it
    // still answers true.
    EXPECT_FALSE(schedule.Due(start + seconds(30), false)) << "an undo back to the saved text";
    EXPECT_TRUE(schedule.Pending(true)) << "the session's end does not wait for the idle time";

    // The edit at 20 s moves the due time from 30 s to 50 s.
    schedule.TextChanged(start + seconds(20));
    EXPECT_FALSE(schedule.Due(start + seconds(30), true)) << "a new edit restarts the idle time";

    schedule.Written();
    EXPECT_FALSE(schedule.Due(start + seconds(90), true)) << "written once per idle period";
    EXPECT_FALSE(schedule.Pending(true));

    schedule.TextChanged(start + seconds(100));
    schedule.Reset();
    EXPECT_FALSE(schedule.Pending(true)) << "saved, replaced or closed";
}

TEST(RecoveryCopy, TheNewestAbandonedCopyIsOfferedFirst) {
    EXPECT_FALSE(CopyToOffer({}).has_value());
    // The result is an index into the list: 9 is the highest of 5, 9 and 7, which gives 1.
    EXPECT_EQ(CopyToOffer({{"a", 5}, {"b", 9}, {"c", 7}}), std::optional<std::size_t>(1));
}

TEST(RecoveryCopy, TheQuestionNamesTheDocument) {
    // The literal is split before "cup" because c is a hex digit and would be taken into the \xA9
    // escape.
    EXPECT_EQ(RecoveryQuestion("C:\\a.bat"),
              "Quillon ne s'est pas ferm\xC3\xA9 normalement alors que le document \"C:\\a.bat\" n'\xC3\xA9tait pas "
              "enregistr\xC3\xA9. Voulez-vous r\xC3\xA9"
              "cup\xC3\xA9rer le texte non enregistr\xC3\xA9 ?");
}

}  // namespace
}  // namespace quillon::documents
