#pragma once
// How the checker reads a batch line: its commands (split at "&", "|" and block parentheses outside quotes and
// escapes), the word that starts each one and the text that follows it. Lines are CP1252, any case.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::analysis {

struct BatchCommand {
    std::size_t start = 0;  // offset of the command's first word in the line
    std::string_view word;  // that word, as written ("@" and blanks before it skipped)
    std::string_view rest;  // what follows the word up to the end of the command
};

std::string AsciiLower(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
std::size_t FindNoCase(std::string_view text, std::string_view needle, std::size_t from = 0);
std::string_view TrimBlanks(std::string_view text);
constexpr bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// A "rem" or "::" line, or a label line: nothing on it runs.
bool IsCommentLine(std::string_view line);
bool IsLabelLine(std::string_view line);

// One line read with the blocks left open before it: its commands in order, and the block parentheses it opens
// and closes. A command starts the line, or follows "&", "|", a block's "(", the condition of an "if", the "do"
// of a "for" or an "else"; "rem" runs to the end of the line. A "(" opens a block only where a command could
// start; a ")" closes one where a command ends (parentheses nested in a command's text pair up inside it), and
// outside every block it is plain text unless it stands where a command starts.
struct LineScan {
    std::vector<BatchCommand> commands;
    std::vector<std::size_t> opened;         // offsets of the "(" left open at the end of the line
    std::vector<std::size_t> strayClosings;  // ")" standing where a command starts, with no block open
    int depthAfter = 0;
    int blocksOpened = 0;  // every block "(" of the line, closed on it or not
};
LineScan ScanLine(std::string_view line, int depthBefore);

// Every line of a script scanned in order; comment and label lines have no commands.
struct ScriptScan {
    std::vector<LineScan> lines;
    std::vector<int> depthBefore;
};
ScriptScan ScanScript(std::span<const std::string> lines);

// Length of the variable reference starting at line[at] == '%' ("%name%", "%1", "%~dp0", "%%i"), or 0 when the
// percent starts none.
std::size_t PercentReferenceLength(std::string_view line, std::size_t at);

// The condition of an "if" starting at `at` (just after the word): where the command it guards starts and, for a
// comparison, its two operands as written (both empty for "exist", "defined" and the like).
struct IfCondition {
    std::size_t end = 0;
    std::string_view left;
    std::string_view right;
};
IfCondition ParseIfCondition(std::string_view line, std::size_t at);

// Whether the line turns delayed expansion on (1), off (-1) or leaves it (0).
int DelayedExpansionSwitch(std::string_view line);

}  // namespace quillon::analysis
