// The delayed-expansion family of the checker's rules.
#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "analysis/core/check_rules.h"
#include "analysis/core/check_texts.h"

namespace quillon::analysis {
namespace {

bool IsVariableChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
           c == '-' || c == '#' || c == '$';
}

// Rejecting a leading digit keeps parameters such as %1 out, and rejecting blanks keeps prose out:
// in "Wait! Now!" the text between the bangs is " Now", which is no name.
bool IsVariableName(std::string_view name) {
    if (name.empty() || (name[0] >= '0' && name[0] <= '9'))
        return false;
    for (const char c : name) {
        if (!IsVariableChar(c))
            return false;
    }
    return true;
}

// The variable a "set" command assigns, lower-cased; empty for none ("set" alone, "set /a" expressions with
// several names keep the first).
std::string SetName(std::string_view rest) {
    std::string_view text = TrimBlanks(rest);
    bool arithmetic = false;
    if (StartsWithNoCase(text, "/a")) {
        arithmetic = true;
        text = TrimBlanks(text.substr(2));
    } else if (StartsWithNoCase(text, "/p")) {
        text = TrimBlanks(text.substr(2));
    }
    // In the quoted form, set "name=value", the opening quote is not part of the name.
    if (text.starts_with('"'))
        text.remove_prefix(1);
    std::size_t end = 0;
    // A plain "set" takes everything up to "=" as the name, while an arithmetic one also stops at
    // the first operator, so "/a n+=1" gives "n" and not "n+".
    while (end < text.size() && text[end] != '=' && !(arithmetic && !IsVariableChar(text[end])))
        ++end;
    // "set name" without "=" lists variables and assigns none, so it must not count as a set.
    if (end == text.size() && !arithmetic)
        return {};
    return AsciiLower(TrimBlanks(text.substr(0, end)));
}

// The names read as %name% (or %name:...%) in `text`, lower-cased.
std::vector<std::string> PercentReads(std::string_view text) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%')
            continue;
        const std::size_t length = PercentReferenceLength(text, i);
        if (length == 0)
            continue;
        // Keeps references of the %name% shape: "%%i" fails on its second percent, "%~dp0" on the
        // tilde and "%1" on its last character. The cut at ":" then turns "%Path:~0,3%" into
        // "path".
        if (length > 2 && text[i + 1] != '%' && text[i + 1] != '~' && text[i + length - 1] == '%') {
            std::string_view name = text.substr(i + 1, length - 2);
            name = name.substr(0, name.find(':'));
            if (IsVariableName(name))
                names.push_back(AsciiLower(name));
        }
        // Moves to the last character of the reference, so that its closing percent is not taken
        // as an opening one. In "%a%b%c%" this gives "a" and "c"; without the jump "b" would also
        // be read as a name.
        i += length - 1;
    }
    return names;
}

bool IsSet(const BatchCommand& command) {
    return EqualsNoCase(command.word, "set");
}

bool IsEcho(const BatchCommand& command) {
    return EqualsNoCase(command.word, "echo");
}

}  // namespace

std::vector<bool> DelayedExpansionStates(CheckLines lines) {
    bool everywhere = false;
    // A full pass of its own, because a "/v:on" found on the last line must already hold for the
    // first one.
    for (const std::string& line : lines) {
        if (FindNoCase(line, "/v:on") != std::string_view::npos)
            everywhere = true;
    }
    std::vector<bool> states;
    states.reserve(lines.size());
    bool on = everywhere;
    for (const std::string& line : lines) {
        const int change = DelayedExpansionSwitch(line);
        // With "/v:on" present the switches in the script are ignored, those that turn expansion
        // off included. Otherwise a line that changes the state already gets the new one, and a
        // line without a switch inherits the state before it.
        if (change != 0 && !everywhere)
            on = change > 0;
        states.push_back(on);
    }
    return states;
}

std::vector<CheckFinding> CheckBlockVariables(CheckLines lines, const ScriptScan& scan) {
    const std::vector<bool> delayed = DelayedExpansionStates(lines);
    std::vector<CheckFinding> findings;
    struct SetAt {
        std::int32_t lineIndex;
        int depth;
    };
    // Maps each name to its first set in the current outermost block. It lives across lines and is
    // emptied when the depth is back at 0, so a set in one block is not matched with a read in a
    // later one.
    std::unordered_map<std::string, SetAt> setInBlock;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const LineScan& line = scan.lines[i];
        // The second test catches a block opened and closed on the same line, where the depth is 0
        // both before and after.
        const bool inBlock = scan.depthBefore[i] > 0 || line.blocksOpened > 0;
        if (!inBlock || delayed[i]) {
            setInBlock.clear();
            continue;
        }
        const auto lineIndex = static_cast<std::int32_t>(i);
        // An "else" branch never runs after its "then" branch: what that branch set is not read here.
        const std::string_view text = TrimBlanks(lines[i]);
        // With depthBefore 2, a ") else (" drops the names set at depth 2 and keeps those set at
        // depth 1, because the enclosing block did run them.
        if (text.starts_with(')') && StartsWithNoCase(TrimBlanks(text.substr(1)), "else"))
            std::erase_if(setInBlock, [&](const auto& entry) { return entry.second.depth >= scan.depthBefore[i]; });
        std::unordered_set<std::string> reported;
        for (const BatchCommand& command : line.commands) {
            // Reads are checked before the command's own set is recorded, so "set p=%p%;x" alone
            // is not reported: its read comes before its assignment. `reported` limits each name
            // to one finding a line.
            for (const std::string& name : PercentReads(command.rest)) {
                const auto set = setInBlock.find(name);
                if (set != setInBlock.end() && reported.insert(name).second)
                    findings.push_back({CheckRule::BlockVariable, lineIndex,
                                        BlockVariableMessage(lineIndex, name, set->second.lineIndex)});
            }
            if (IsSet(command)) {
                const std::string name = SetName(command.rest);
                if (!name.empty())
                    setInBlock.emplace(name, SetAt{lineIndex, std::max(scan.depthBefore[i], line.depthAfter)});
            }
        }
        if (line.depthAfter == 0)
            setInBlock.clear();
    }
    return findings;
}

std::vector<CheckFinding> CheckBangWithoutDelay(CheckLines lines, const ScriptScan& scan) {
    const std::vector<bool> delayed = DelayedExpansionStates(lines);
    // Names are gathered from the whole script first, so a set that stands below the read counts
    // too. Requiring a known name keeps ordinary exclamation marks out of the findings.
    std::unordered_set<std::string> setNames;
    for (const LineScan& line : scan.lines) {
        for (const BatchCommand& command : line.commands) {
            if (IsSet(command)) {
                const std::string name = SetName(command.rest);
                if (!name.empty())
                    setNames.insert(name);
            }
        }
    }
    std::vector<CheckFinding> findings;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (delayed[i])
            continue;
        const auto lineIndex = static_cast<std::int32_t>(i);
        for (const BatchCommand& command : scan.lines[i].commands) {
            if (EqualsNoCase(command.word, "rem"))
                continue;
            const std::string_view text = command.rest;
            bool found = false;
            for (std::size_t open = text.find('!'); open != std::string_view::npos && !found;) {
                const std::size_t close = text.find('!', open + 1);
                if (close == std::string_view::npos)
                    break;
                const std::string_view name = text.substr(open + 1, close - open - 1);
                // The lookup uses the name without its modifier, so "!x:~0,1!" is matched as "x",
                // while the message gets the reference as written.
                const std::string_view bare = name.substr(0, name.find(':'));
                if (IsVariableName(bare) && setNames.contains(AsciiLower(bare))) {
                    findings.push_back(
                        {CheckRule::BangWithoutDelay, lineIndex, BangWithoutDelayMessage(lineIndex, name)});
                    found = true;
                }
                // The closing bang is tried again as an opening one. In "Hi! !name!" the first
                // pair holds just a blank and is rejected, and the pair that starts at the second
                // bang then gives "name".
                open = close;
            }
            if (found)
                break;
        }
    }
    return findings;
}

std::vector<CheckFinding> CheckVanishingBang(CheckLines lines, const ScriptScan& scan) {
    const std::vector<bool> delayed = DelayedExpansionStates(lines);
    std::vector<CheckFinding> findings;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!delayed[i])
            continue;
        const auto lineIndex = static_cast<std::int32_t>(i);
        for (const BatchCommand& command : scan.lines[i].commands) {
            if (!IsEcho(command))
                continue;
            const std::string_view text = command.rest;
            bool vanishes = false;
            for (std::size_t k = 0; k < text.size() && !vanishes; ++k) {
                if (text[k] != '!')
                    continue;
                // A caret right before the bang counts as its escape.
                if (k > 0 && text[k - 1] == '^')
                    continue;
                const std::size_t close = text.find('!', k + 1);
                if (close != std::string_view::npos) {
                    const std::string_view name = text.substr(k + 1, close - k - 1);
                    // A non-empty text without blanks is accepted as a variable reference, whether
                    // or not the script sets it. Jumping to `close` skips the whole pair, so its
                    // second bang is not judged alone. "Done!" has no partner and "Hi! Bye!" has a
                    // blank in between, so both are reported.
                    if (!name.empty() && name.find_first_of(" \t") == std::string_view::npos) {
                        k = close;
                        continue;
                    }
                }
                vanishes = true;
            }
            if (vanishes) {
                findings.push_back({CheckRule::VanishingBang, lineIndex, VanishingBangMessage(lineIndex)});
                break;
            }
        }
    }
    return findings;
}

}  // namespace quillon::analysis
