#pragma once
// The checker's messages (CP1252): the line, the problem and the usual fix.

#include <cstdint>
#include <string>
#include <string_view>

namespace quillon::analysis {

std::string BlockVariableMessage(std::int32_t lineIndex, std::string_view name, std::int32_t setLineIndex);
std::string BangWithoutDelayMessage(std::int32_t lineIndex, std::string_view name);
std::string VanishingBangMessage(std::int32_t lineIndex);
std::string UnclosedParenthesisMessage(std::int32_t lineIndex);
std::string StrayParenthesisMessage(std::int32_t lineIndex);
std::string SetBlanksMessage(std::int32_t lineIndex, std::string_view name, std::string_view value);
std::string IfEmptyOperandMessage(std::int32_t lineIndex, std::string_view operand);
std::string ExitWithoutBMessage(std::int32_t lineIndex);
std::string CodePageMessage(std::int32_t lineIndex, std::string_view consoleText);

// The status bar after a check (CP1252), and the question the code-page finding asks on a double click (UTF-8,
// as message boxes take it).
std::string CheckSummary(std::size_t findingCount);
std::string ConvertLineQuestion(std::int32_t lineIndex);

}  // namespace quillon::analysis
