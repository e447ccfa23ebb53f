// The checker's rules about single statements: set, if and exit, and the block parentheses.
#include <algorithm>
#include <array>
#include <string>
#include <unordered_set>

#include "analysis/core/check_rules.h"
#include "analysis/core/check_texts.h"

namespace quillon::analysis {
namespace {

// Variables that the command interpreter always fills in.
bool IsNeverEmpty(std::string_view name) {
    // These names win over what the script does: MayBeEmpty asks here first, so a script that
    // clears one of them still gets no finding for it.
    static constexpr std::array<std::string_view, 9> kDynamic = {
        "errorlevel", "cd", "date", "time", "random", "cmdcmdline", "cmdextversion", "__cd__", "comspec"};
    for (const std::string_view dynamic : kDynamic) {
        if (EqualsNoCase(name, dynamic))
            return true;
    }
    return false;
}

// The variables that the script may leave empty: read from the user with "set /p" (Enter alone keeps them empty)
// or cleared with "set name=". Lower-cased.
std::unordered_set<std::string> MaybeEmptyVariables(const ScriptScan& scan) {
    // The set is built without regard to order: one "set /p" or one clearing anywhere marks the
    // name for the whole script, even if another line gives it a value.
    std::unordered_set<std::string> names;
    for (const LineScan& line : scan.lines) {
        for (const BatchCommand& command : line.commands) {
            if (!EqualsNoCase(command.word, "set"))
                continue;
            std::string_view text = TrimBlanks(command.rest);
            const bool prompt = StartsWithNoCase(text, "/p");
            if (prompt)
                text = TrimBlanks(text.substr(2));
            if (text.starts_with('"'))
                text.remove_prefix(1);
            const std::size_t equals = text.find('=');
            if (equals == std::string_view::npos || equals == 0)
                continue;
            const std::string_view value = TrimBlanks(text.substr(equals + 1));
            // After "/p" the text behind "=" is the prompt, not a value, so it says nothing about
            // emptiness. The lone quote is what remains of set "name=" once its opening quote is
            // removed.
            if (prompt || value.empty() || value == "\"")
                names.insert(AsciiLower(TrimBlanks(text.substr(0, equals))));
        }
    }
    return names;
}

// An operand made of one reference only that may be empty: a parameter ("%1", "%~1") or a variable of `maybeEmpty`.
bool MayBeEmpty(std::string_view operand, const std::unordered_set<std::string>& maybeEmpty) {
    // A quoted operand starts with a quote and fails here, which is right because the quotes keep
    // the comparison whole when the value is empty. A second percent means a loop variable such as
    // "%%i".
    if (operand.size() < 2 || operand[0] != '%' || operand[1] == '%')
        return false;
    // The reference must fill the whole operand: in "%x%." the dot remains even when the variable
    // is empty.
    if (PercentReferenceLength(operand, 0) != operand.size())
        return false;
    if (operand.back() != '%')
        return true;  // a parameter
    std::string_view name = operand.substr(1, operand.size() - 2);
    name = name.substr(0, name.find(':'));
    return !IsNeverEmpty(name) && maybeEmpty.contains(AsciiLower(name));
}

}  // namespace

std::vector<CheckFinding> CheckParentheses(CheckLines lines, const ScriptScan& scan) {
    std::vector<CheckFinding> findings;
    // The lines of the "(" still open, innermost last.
    std::vector<std::int32_t> open;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const LineScan& line = scan.lines[i];
        const auto lineIndex = static_cast<std::int32_t>(i);
        if (!line.strayClosings.empty())
            findings.push_back({CheckRule::Parenthesis, lineIndex, StrayParenthesisMessage(lineIndex)});
        // `opened` holds just the parentheses left open, so this is the number of older blocks
        // that the line closes. For ") else (" it is 1 + 1 - 1 = 1.
        const int closed = scan.depthBefore[i] + static_cast<int>(line.opened.size()) - line.depthAfter;
        // The pops must come before the pushes: the line closes blocks of earlier lines, and its
        // own open ones have to stay on the stack. For ") else (" the entry of the "if" line is
        // replaced by this line.
        for (int k = 0; k < closed && !open.empty(); ++k)
            open.pop_back();
        for (std::size_t k = 0; k < line.opened.size(); ++k)
            open.push_back(lineIndex);
    }
    // The outermost block left open swallows the rest: reporting it is enough.
    if (!open.empty())
        findings.push_back({CheckRule::Parenthesis, open.front(), UnclosedParenthesisMessage(open.front())});
    // The unclosed finding was added last but may belong to an early line, so the sort restores
    // the line order that the rules promise. Being stable, it keeps a stray ")" before an unclosed
    // "(" on the same line.
    std::stable_sort(findings.begin(), findings.end(),
                     [](const CheckFinding& a, const CheckFinding& b) { return a.lineIndex < b.lineIndex; });
    return findings;
}

std::vector<CheckFinding> CheckSetBlanks(CheckLines lines, const ScriptScan& scan) {
    std::vector<CheckFinding> findings;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto lineIndex = static_cast<std::int32_t>(i);
        for (const BatchCommand& command : scan.lines[i].commands) {
            if (!EqualsNoCase(command.word, "set"))
                continue;
            std::string_view text = TrimBlanks(command.rest);
            // Arithmetic expressions ignore blanks around "=", so the rule does not apply to them.
            if (StartsWithNoCase(text, "/a"))
                continue;
            if (StartsWithNoCase(text, "/p"))
                text = TrimBlanks(text.substr(2));
            bool quoted = false;
            if (text.starts_with('"')) {
                quoted = true;
                text.remove_prefix(1);
            }
            const std::size_t equals = text.find('=');
            // The blank before "=" decides: "set name= value" gives no finding here.
            if (equals == std::string_view::npos || equals == 0 || !IsBlank(text[equals - 1]))
                continue;
            const std::string_view name = TrimBlanks(text.substr(0, equals));
            // A name with a blank or a quote inside is left alone, so a finding is made for a
            // single plain word before "=".
            if (name.empty() || name.find_first_of(" \t\"") != std::string_view::npos)
                continue;
            std::string_view value = TrimBlanks(text.substr(equals + 1));
            // For set "name = v" the value still ends with the closing quote at this point;
            // removing it gives the message "v".
            if (quoted && value.ends_with('"'))
                value.remove_suffix(1);
            findings.push_back({CheckRule::SetBlanks, lineIndex, SetBlanksMessage(lineIndex, name, value)});
            break;
        }
    }
    return findings;
}

std::vector<CheckFinding> CheckIfEmptyOperand(CheckLines lines, const ScriptScan& scan) {
    const std::unordered_set<std::string> maybeEmpty = MaybeEmptyVariables(scan);
    std::vector<CheckFinding> findings;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto lineIndex = static_cast<std::int32_t>(i);
        for (const BatchCommand& command : scan.lines[i].commands) {
            if (!EqualsNoCase(command.word, "if"))
                continue;
            // `rest` begins right after the word "if", which is where the parser expects to start,
            // hence offset 0.
            const IfCondition condition = ParseIfCondition(command.rest, 0);
            // The left operand is tried first, so one finding names one operand. Conditions such
            // as "exist" give two empty operands, which MayBeEmpty turns down by their size, and
            // the empty result then stands for nothing to report.
            const std::string_view operand = MayBeEmpty(condition.left, maybeEmpty)    ? condition.left
                                             : MayBeEmpty(condition.right, maybeEmpty) ? condition.right
                                                                                       : std::string_view{};
            if (operand.empty())
                continue;
            findings.push_back({CheckRule::IfEmptyOperand, lineIndex, IfEmptyOperandMessage(lineIndex, operand)});
            break;
        }
    }
    return findings;
}

std::vector<CheckFinding> CheckExitWithoutB(CheckLines lines, const ScriptScan& scan) {
    // The labels that "call :label" reaches, lower-cased.
    std::unordered_set<std::string> called;
    // Calls are collected in a pass of their own, because a subroutine can stand above or below
    // the line that calls it.
    for (const LineScan& line : scan.lines) {
        for (const BatchCommand& command : line.commands) {
            if (!EqualsNoCase(command.word, "call"))
                continue;
            const std::string_view target = TrimBlanks(command.rest);
            if (!target.starts_with(':'))
                continue;
            const std::size_t end = target.find_first_of(" \t");
            // `end` counts from the colon, which substr drops, so the length is one less: for
            // ":Sub arg" it is 4 and the name is the 3 characters "Sub". Without a blank, npos
            // takes all that is left.
            called.insert(AsciiLower(target.substr(1, end == std::string_view::npos ? end : end - 1)));
        }
    }
    std::vector<CheckFinding> findings;
    bool inSubroutine = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view text = TrimBlanks(lines[i]);
        if (IsLabelLine(lines[i])) {
            std::string_view name = text.substr(text.find(':') + 1);
            name = name.substr(0, name.find_first_of(" \t"));
            // A label that nobody calls leaves the state as it is, since execution simply falls
            // through it and is still inside the subroutine.
            if (called.contains(AsciiLower(name)))
                inSubroutine = true;
            continue;
        }
        if (!inSubroutine)
            continue;
        const auto lineIndex = static_cast<std::int32_t>(i);
        const std::vector<BatchCommand>& commands = scan.lines[i].commands;
        for (const BatchCommand& command : commands) {
            if (EqualsNoCase(command.word, "exit") && !StartsWithNoCase(TrimBlanks(command.rest), "/b")) {
                findings.push_back({CheckRule::ExitWithoutB, lineIndex, ExitWithoutBMessage(lineIndex)});
                break;
            }
        }
        // A return at the subroutine's own level ends it.
        if (scan.depthBefore[i] == 0 && !commands.empty()) {
            const BatchCommand& first = commands.front();
            const std::string_view rest = TrimBlanks(first.rest);
            // Comparing four characters accepts ":eof" with text after it. Any "exit" ends the
            // subroutine here, with or without "/b", as nothing after it runs.
            if ((EqualsNoCase(first.word, "goto") && EqualsNoCase(rest.substr(0, 4), ":eof")) ||
                EqualsNoCase(first.word, "exit"))
                inSubroutine = false;
        }
    }
    return findings;
}

}  // namespace quillon::analysis
