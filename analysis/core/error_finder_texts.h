#pragma once
// The error finder's texts: its findings, the summary and the status bar texts.
//
// Every text is CP1252, the encoding of the lines whose names and targets the findings quote; the file name is
// expected in CP1252 too. The window converts them with encoding::Cp1252ToUtf16 when it shows them.

#include <cstdint>
#include <string>
#include <string_view>

namespace quillon::analysis {

// Line numbers in the messages are 1-based: `lineIndex` + 1.
std::string OrphanLabelMessage(std::string_view fileName, std::int32_t lineIndex, std::string_view name);
std::string UndeclaredTargetMessage(std::string_view fileName, std::int32_t lineIndex, std::string_view target);
std::string RedeclaredLabelMessage(std::string_view fileName, std::int32_t lineIndex, std::string_view name);

// The line put first in the list when a jump to the end-of-file target was seen; it has no line of its own.
const std::string& EndOfFileTargetMessage();

// "<errors> erreur(s) et <warnings> avertissement(s) ont été(s) trouvé(s) dans <file name>."
std::string AnalysisSummary(int errorCount, int warningCount, std::string_view fileName);

const std::string& AnalysisRunningStatus();
std::string AnalysisProgressStatus(std::string_view remainingTime);
std::string AnalysisFinishedStatus(std::string_view summary);

}  // namespace quillon::analysis
