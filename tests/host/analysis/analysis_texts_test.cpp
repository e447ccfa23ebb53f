// The error finder's summary, status texts and remaining-time estimate.

#include <gtest/gtest.h>

#include <string>

#include "analysis/core/error_finder_texts.h"
#include "analysis/core/remaining_time.h"
#include "core/encoding/utf.h"

namespace quillon::analysis {
namespace {

using encoding::Cp1252ToUtf8;

TEST(ErrorFinderTextsTest, SummaryAndStatusTexts) {
    // The path is given in code page 1252, where 0xE9 is "é". The texts are converted before
    // comparing because the expected literals are UTF-8.
    const std::string summary = AnalysisSummary(2, 13, "C:\\lots\\d\xE9mo.bat");
    EXPECT_EQ(Cp1252ToUtf8(summary),
              "2 erreur(s) et 13 avertissement(s) ont été(s) trouvé(s) dans C:\\lots\\démo.bat.");
    EXPECT_EQ(Cp1252ToUtf8(AnalysisFinishedStatus(AnalysisSummary(0, 0, "a.bat"))),
              "Analyse terminée : 0 erreur(s) et 0 avertissement(s) ont été(s) trouvé(s) dans a.bat.");
    EXPECT_EQ(AnalysisRunningStatus(), "Analyse en cours, veuillez patienter...");
    EXPECT_EQ(Cp1252ToUtf8(AnalysisProgressStatus("0 h, 1 m, 5s.")),
              "Analyse en cours, veuillez patienter... Temps restant estimé : 0 h, 1 m, 5s.");
    EXPECT_EQ(Cp1252ToUtf8(EndOfFileTargetMessage()),
              "[Avertissement] : Ce batch contient des commandes qui ne seront correctement interprétés que par "
              "Windows NT.");
}

// The line index passed in counts from 0 and the message adds one: 99999 prints as 100000. A jump
// target is quoted with its colon, as it was passed.
TEST(ErrorFinderTextsTest, MessagesNumberLinesFromOne) {
    EXPECT_EQ(Cp1252ToUtf8(OrphanLabelMessage("a.bat", 0, "fin")),
              "[Conseil] a.bat(1) : Le label 'fin' est déclaré mais jamais utilisé.");
    EXPECT_EQ(Cp1252ToUtf8(UndeclaredTargetMessage("a.bat", 99999, ":fin")),
              "[Erreur Fatale] a.bat(100000) : Identificateur non déclaré : ':fin' .");
    EXPECT_EQ(Cp1252ToUtf8(RedeclaredLabelMessage("a.bat", 41, "x")),
              "[Erreur] a.bat(42) : Le label 'x' est redéclaré.");
}

// Part seconds are dropped (999 ms gives 0s), a negative time shows as zero, and hours are not
// carried into days: 90,061,000 ms is 90,061 s, that is 25 x 3,600 + 61, hence 25 h, 1 m, 1s.
TEST(RemainingTimeTest, FormatsHoursMinutesAndSeconds) {
    const struct {
        long long milliseconds;
        const char* text;
    } cases[] = {
        {0, "0 h, 0 m, 0s."},           {999, "0 h, 0 m, 0s."},       {61'500, "0 h, 1 m, 1s."},
        {3'599'999, "0 h, 59 m, 59s."}, {3'600'000, "1 h, 0 m, 0s."}, {90'061'000, "25 h, 1 m, 1s."},
        {-1'500, "0 h, 0 m, 0s."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatRemainingTime(c.milliseconds), c.text) << c.milliseconds << " ms";
}

// The time per line comes from the span between the third and fourth arguments, while the last one
// only decides how much of the total has already passed.
TEST(RemainingTimeTest, ExtrapolatesFromTheLinesDone) {
    RemainingTimeEstimate estimate;
    // 100 of 1,000 lines in 2 s: 20 s in all, 18 s left when the clock is read again at 2 s.
    EXPECT_EQ(estimate.EstimateRemainingTime(1000, 100, 5000, 7000, 7000), "0 h, 0 m, 18s.");
    // Read again a second later: one second less is left.
    EXPECT_EQ(estimate.EstimateRemainingTime(1000, 100, 5000, 7000, 8000), "0 h, 0 m, 17s.");
}

// The object remembers its last text, so the order of these calls matters. With no line done or no
// time elapsed there is no rate to work from, and the earlier text is returned, which is empty
// before the first estimate.
TEST(RemainingTimeTest, KeepsThePreviousTextWithoutAnythingToExtrapolate) {
    RemainingTimeEstimate estimate;
    EXPECT_EQ(estimate.EstimateRemainingTime(1000, 0, 5000, 9000, 9000), "") << "first line";
    // 500 of 1,000 lines in 1 s makes 2 s in all, so 1 s is left; the next two calls must repeat
    // this text.
    EXPECT_EQ(estimate.EstimateRemainingTime(1000, 500, 5000, 6000, 6000), "0 h, 0 m, 1s.");
    EXPECT_EQ(estimate.EstimateRemainingTime(1000, 600, 5000, 5000, 5000), "0 h, 0 m, 1s.") << "no tick yet";
    EXPECT_EQ(estimate.EstimateRemainingTime(1000, 0, 5000, 9000, 9000), "0 h, 0 m, 1s.") << "first line again";
}

TEST(RemainingTimeTest, LargeFilesAndAWrappingTickCounterStayRight) {
    RemainingTimeEstimate estimate;
    // 100,000 lines, 1,000 done in 60 s: 6,000 s in all, 5,940 s left; 100,000 x 60,000 overflows 32 bits.
    EXPECT_EQ(estimate.EstimateRemainingTime(100'000, 1'000, 0, 60'000, 60'000), "1 h, 39 m, 0s.");
    // The counter wrapped between the start and now: 10 s elapsed, not 49 days.
    EXPECT_EQ(estimate.EstimateRemainingTime(10, 5, 0xFFFFF000u, 10'000u - 0x1000u, 10'000u - 0x1000u),
              "0 h, 0 m, 10s.");
}

}  // namespace
}  // namespace quillon::analysis
