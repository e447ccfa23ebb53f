/*
 * Splits batch lines into commands and follows the depth of open parentheses from line to line.
 * ScanScript hands each line to ScanLine with the depth the previous one left. ScanLine passes
 * over comments and labels, leaves the condition of an "if" to ParseIfCondition and the head of a
 * "for" to ForCommandStart, then goes on behind them, so the command they govern is recorded as
 * one of its own. The text helpers ignore case for ASCII letters alone.
 */
#include "analysis/core/batch_statements.h"

#include <array>

namespace quillon::analysis {
namespace {

// Does not use std::tolower, which depends on the locale and is undefined for negative char
// values; bytes outside A to Z pass unchanged.
char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Ends a command word even without a blank: "cd\temp" gives the word "cd" and leaves "\temp" to
// the arguments.
bool EndsWord(char c) {
    switch (c) {
        case ' ':
        case '\t':
        case '&':
        case '|':
        case '(':
        case ')':
        case '<':
        case '>':
        case '"':
        case '.':
        case ':':
        case '/':
        case ',':
        case ';':
        case '=':
        case '\\':
        case '+':
        case '[':
            return true;
        default:
            return false;
    }
}

// Whether `word` stands at `at` as a whole word (ended by a blank, "(" or the line's end).
bool WordAt(std::string_view line, std::size_t at, std::string_view word) {
    // The offset may equal the line's length but not exceed it, because substr throws beyond that.
    // The character after the word decides: "not" is found in "not exist" but not in "notepad".
    if (!StartsWithNoCase(line.substr(at), word))
        return false;
    const std::size_t end = at + word.size();
    return end == line.size() || IsBlank(line[end]) || line[end] == '(';
}

std::size_t SkipBlanks(std::string_view line, std::size_t at) {
    while (at < line.size() && IsBlank(line[at]))
        ++at;
    return at;
}

// A token of an "if" condition: up to a blank outside quotes.
std::size_t TokenEnd(std::string_view line, std::size_t at) {
    // Quotes keep blanks inside the token, so "a b"=="c d" is read as one. A quote left open takes
    // the rest of the line.
    bool quoted = false;
    for (; at < line.size(); ++at) {
        const char c = line[at];
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (IsBlank(c) || c == '(' || c == '&' || c == '|'))
            break;
    }
    return at;
}

// After "for": the offset just past its "do", or npos when the line holds none.
std::size_t ForCommandStart(std::string_view line, std::size_t at) {
    // The blank required before "in" keeps the end of a name such as "%%bin" from being taken for
    // it.
    std::size_t in = std::string_view::npos;
    for (std::size_t i = at; i + 2 <= line.size(); ++i) {
        if ((i == 0 || IsBlank(line[i - 1])) && WordAt(line, i, "in")) {
            in = i + 2;
            break;
        }
    }
    if (in == std::string_view::npos)
        return in;
    std::size_t i = SkipBlanks(line, in);
    if (i >= line.size() || line[i] != '(')
        return std::string_view::npos;
    // Finds the parenthesis that closes the set. Any of the three quote characters hides
    // parentheses up to its match, so in ("a)b" c) the first ")" does not count.
    int nested = 0;
    char quote = 0;
    for (; i < line.size(); ++i) {
        const char c = line[i];
        if (quote != 0) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'' || c == '`') {
            quote = c;
        } else if (c == '^') {
            ++i;
        } else if (c == '(') {
            // The test for ")" below lowers the count on each one, and the one that reaches 0 ends
            // the set: "((a) b)" goes 1, 2, 1, 0.
            ++nested;
        } else if (c == ')' && --nested == 0) {
            break;
        }
    }
    i = SkipBlanks(line, i + 1);
    // A set left open puts the offset past the end of the line, so the length is tested before
    // WordAt may cut the line there.
    if (i < line.size() && WordAt(line, i, "do"))
        return i + 2;
    return std::string_view::npos;
}

}  // namespace

std::string AsciiLower(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered)
        c = LowerAscii(c);
    return lowered;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && StartsWithNoCase(a, b);
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (LowerAscii(text[i]) != LowerAscii(prefix[i]))
            return false;
    }
    return true;
}

std::size_t FindNoCase(std::string_view text, std::string_view needle, std::size_t from) {
    // Adding the needle's length, rather than subtracting it from the text's, avoids an unsigned
    // wrap when the needle is the longer one; the result is then npos.
    for (std::size_t i = from; i + needle.size() <= text.size(); ++i) {
        if (StartsWithNoCase(text.substr(i), needle))
            return i;
    }
    return std::string_view::npos;
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

namespace {
std::string_view AfterLeadingBlanks(std::string_view line) {
    std::size_t i = 0;
    // The "@" that silences a command is passed over like a blank, so "@rem" and "@ ::" are still
    // recognised as comments.
    while (i < line.size() && (IsBlank(line[i]) || line[i] == '@'))
        ++i;
    return line.substr(i);
}
}  // namespace

bool IsCommentLine(std::string_view line) {
    const std::string_view rest = AfterLeadingBlanks(line);
    if (rest.starts_with("::"))
        return true;
    if (!StartsWithNoCase(rest, "rem"))
        return false;
    // The character after "rem" separates "rem.text", a comment, from "remote", a command. The
    // length test comes first, so rest[3] exists when it is read.
    return rest.size() == 3 || IsBlank(rest[3]) || rest[3] == '.' || rest[3] == ':' || rest[3] == '/';
}

bool IsLabelLine(std::string_view line) {
    const std::string_view rest = AfterLeadingBlanks(line);
    return rest.starts_with(':') && !rest.starts_with("::");
}

// Measures the reference that starts at the percent sign, or returns 0 when that sign stands
// alone. "%1" gives 2, "%%i" 3, "%~dp0" 5 and "%PATH%" 6. The doubled sign and the digit are
// tested before the search for a closing percent, which would otherwise run on to a later
// reference.
std::size_t PercentReferenceLength(std::string_view line, std::size_t at) {
    if (at + 1 >= line.size())
        return 0;
    const char next = line[at + 1];
    if (next == '%')
        return at + 2 < line.size() && IsAsciiLetter(line[at + 2]) ? 3 : 2;
    if (IsDigit(next) || next == '*')
        return 2;
    if (next == '~') {
        // Letters after "~" are read first, then a digit if one follows. Without a digit the
        // letters make up the whole reference, and "%~" with neither gives 0.
        std::size_t i = at + 2;
        while (i < line.size() && IsAsciiLetter(line[i]))
            ++i;
        if (i < line.size() && IsDigit(line[i]))
            return i + 1 - at;
        return i > at + 2 ? i - at : 0;
    }
    const std::size_t close = line.find('%', at + 1);
    if (close == std::string_view::npos || close == at + 1)
        return 0;
    const std::string_view name = line.substr(at + 1, close - at - 1);
    // Blanks and quotes are refused only before the colon, where the name stands; "%a:x=y z%" is
    // accepted with a blank in its replacement. In "50% off, 20%" the text between the signs holds
    // blanks, so no reference is seen.
    const std::size_t colon = name.find(':');
    const std::string_view plain = name.substr(0, colon);
    if (plain.find_first_of(" \t\"") != std::string_view::npos)
        return 0;
    return close + 1 - at;
}

// Starts just past the word "if" and sets end to the offset behind the condition, where ScanLine
// looks for the governed command. For the one-operand tests, left and right stay unset.
IfCondition ParseIfCondition(std::string_view line, std::size_t at) {
    IfCondition condition;
    std::size_t i = SkipBlanks(line, at);
    if (WordAt(line, i, "/i"))
        i = SkipBlanks(line, i + 2);
    if (WordAt(line, i, "not"))
        i = SkipBlanks(line, i + 3);
    static constexpr std::array<std::string_view, 4> kTests = {"exist", "defined", "errorlevel", "cmdextversion"};
    for (const std::string_view test : kTests) {
        if (WordAt(line, i, test)) {
            i = SkipBlanks(line, i + test.size());
            condition.end = TokenEnd(line, i);
            return condition;
        }
    }
    std::size_t end = TokenEnd(line, i);
    const std::string_view first = line.substr(i, end - i);
    const std::size_t equals = first.find("==");
    if (equals != std::string_view::npos) {
        condition.left = first.substr(0, equals);
        condition.right = first.substr(equals + 2);
        // Covers "a== b", where the right side is a token of its own; "a==b" is already complete
        // within the first token.
        if (condition.right.empty()) {
            const std::size_t right = SkipBlanks(line, end);
            end = TokenEnd(line, right);
            condition.right = line.substr(right, end - right);
        }
        condition.end = end;
        return condition;
    }
    condition.left = first;
    // The first token held no "==", so the operator is expected as the next one: "a == b" or "a
    // equ b".
    std::size_t op = SkipBlanks(line, end);
    if (line.substr(op).starts_with("==")) {
        std::size_t right = op + 2;
        while (right < line.size() && line[right] == '=')
            ++right;
        right = SkipBlanks(line, right);
        end = TokenEnd(line, right);
        condition.right = line.substr(right, end - right);
        condition.end = end;
        return condition;
    }
    static constexpr std::array<std::string_view, 6> kWords = {"equ", "neq", "lss", "leq", "gtr", "geq"};
    for (const std::string_view word : kWords) {
        if (WordAt(line, op, word)) {
            // Each of the words in the table has three letters, hence the fixed step.
            const std::size_t right = SkipBlanks(line, op + 3);
            end = TokenEnd(line, right);
            condition.right = line.substr(right, end - right);
            condition.end = end;
            return condition;
        }
    }
    // No operator was found: the condition ends after its first token and left is emptied, so it
    // is not mistaken for an operand.
    condition.left = {};
    condition.end = end;
    return condition;
}

// Each round first uses up blanks, "@", parentheses and "else", then records one command. With
// depth 0, "if exist a (echo x) else echo y" gives an "if" with " exist a", an "echo" with " x"
// and an "echo" with " y", and ends at depth 0.
LineScan ScanLine(std::string_view line, int depthBefore) {
    LineScan scan;
    int depth = depthBefore;
    scan.depthAfter = depth;
    if (IsCommentLine(line) || IsLabelLine(line))
        return scan;
    const std::size_t n = line.size();
    // opened holds this line's parentheses still open, innermost last, whereas depth also counts
    // those of earlier lines. A ")" that closes an earlier block therefore lowers depth with
    // nothing to remove.
    const auto close = [&] {
        --depth;
        if (!scan.opened.empty())
            scan.opened.pop_back();
    };
    std::size_t i = 0;
    while (i < n) {
        // Where a command may start.
        while (i < n) {
            const char c = line[i];
            if (IsBlank(c) || c == '@') {
                ++i;
            } else if (c == '(') {
                scan.opened.push_back(i);
                ++scan.blocksOpened;
                ++depth;
                ++i;
            } else if (c == ')') {
                // A ")" with no open block is recorded apart and does not lower the depth, so the
                // lines that follow do not start from a negative one.
                if (depth > 0)
                    close();
                else
                    scan.strayClosings.push_back(i);
                i = SkipBlanks(line, i + 1);
                // Looked for only behind a ")", so elsewhere "else" is recorded as an ordinary
                // command word.
                if (WordAt(line, i, "else"))
                    i += 4;
            } else {
                break;
            }
        }
        if (i >= n)
            break;
        const std::size_t start = i;
        while (i < n && !EndsWord(line[i]))
            ++i;
        if (i == start)
            ++i;  // a command made of punctuation only
        const std::string_view word = line.substr(start, i - start);
        // The remark takes the rest of the line, "&" and ")" included: "(rem x)" leaves its block
        // open.
        if (EqualsNoCase(word, "rem") && (i == n || IsBlank(line[i]))) {
            scan.commands.push_back({start, word, line.substr(i)});
            break;
        }
        if (EqualsNoCase(word, "if")) {
            const IfCondition condition = ParseIfCondition(line, i);
            scan.commands.push_back({start, word, line.substr(i, condition.end - i)});
            // Back to where a command may start, so a "(" behind the condition is counted as a
            // block.
            i = condition.end;
            continue;
        }
        if (EqualsNoCase(word, "for")) {
            // Steps over the set, so its parentheses do not count as blocks. Without a "do" the
            // rest of the line goes to the arguments and the scan of the line stops.
            const std::size_t body = ForCommandStart(line, i);
            scan.commands.push_back({start, word, line.substr(i, body == std::string_view::npos ? n - i : body - i)});
            if (body == std::string_view::npos)
                break;
            i = body;
            continue;
        }
        // Counts parentheses within the arguments: in "(echo a (b) c)" the inner pair cancels out
        // and the last ")" closes the block. At depth 0 a spare ")" stays part of the text.
        int nested = 0;
        bool quoted = false;
        std::size_t j = i;
        for (; j < n; ++j) {
            const char c = line[j];
            if (c == '"') {
                quoted = !quoted;
                continue;
            }
            if (quoted)
                continue;
            // The escaped character is skipped, so "^&" does not end the command. A caret at the
            // line's end carries j to n + 1, which substr cuts back and the loop conditions
            // accept.
            if (c == '^') {
                ++j;
                continue;
            }
            if (c == '%') {
                // The reference is passed over whole, so the "&" in "%a:&=x%" does not split the
                // command. A length of 0 leaves the sign as plain text.
                const std::size_t length = PercentReferenceLength(line, j);
                if (length > 0)
                    j += length - 1;
                continue;
            }
            // An "&" right after ">" or "<" belongs to a redirection such as "2>&1" and separates
            // nothing.
            if ((c == '&' || c == '|') && !(j > 0 && (line[j - 1] == '>' || line[j - 1] == '<')))
                break;
            if (c == '(') {
                ++nested;
            } else if (c == ')') {
                if (nested > 0)
                    --nested;
                else if (depth > 0)
                    break;
            }
        }
        scan.commands.push_back({start, word, line.substr(i, j - i)});
        i = j;
        // The ")" is left in place for the loop above, which lowers the depth and looks for an
        // "else" behind it.
        if (i < n && line[i] == ')')
            continue;  // closed where a command may start
        while (i < n && (line[i] == '&' || line[i] == '|'))
            ++i;
    }
    scan.depthAfter = depth;
    return scan;
}

ScriptScan ScanScript(std::span<const std::string> lines) {
    ScriptScan script;
    script.lines.reserve(lines.size());
    script.depthBefore.reserve(lines.size());
    // The lines must be taken in order, as each depends on the depth left by those before. "if x
    // (", "echo a" and ")" give depthBefore 0, 1, 1; both vectors share the script's line indexes.
    int depth = 0;
    for (const std::string& line : lines) {
        script.depthBefore.push_back(depth);
        script.lines.push_back(ScanLine(line, depth));
        depth = script.lines.back().depthAfter;
    }
    return script;
}

// Returns 1 when the line turns delayed expansion on, -1 when it turns it off and 0 when it does
// neither, as for a bare "setlocal". If both words stand on one line, the disabling one wins
// because it is tested first.
int DelayedExpansionSwitch(std::string_view line) {
    if (IsCommentLine(line) || FindNoCase(line, "setlocal") == std::string_view::npos)
        return 0;
    if (FindNoCase(line, "disabledelayedexpansion") != std::string_view::npos)
        return -1;
    return FindNoCase(line, "enabledelayedexpansion") != std::string_view::npos ? 1 : 0;
}

}  // namespace quillon::analysis
