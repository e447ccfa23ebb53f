#pragma once
// How the error finder reads one line: which label it declares and where its jump goes. Every function takes the
// line already lower-cased (CP1252), as the finder compares names without case.

#include <optional>
#include <string>
#include <string_view>

namespace quillon::analysis {

// A letter of the label rules: "a" to "z" or the backspace character (code 8).
constexpr bool IsLabelLetter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || c == 8;
}

// A character of a label name or jump target: a digit, the colon, the underscore or "a" to "z".
constexpr bool IsNameChar(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ':' || c == '_';
}

// True when the line holds "goto" or "call" anywhere, also inside a longer word: such a line counts as using
// the labels it names.
bool ContainsJumpWord(std::string_view loweredLine);

// The label a line declares: at its first colon, when the character before it (if any) is not a letter and the
// character after it is one, the run of name characters that follows the colon. Jump lines such as "goto :fin"
// match this rule too.
std::optional<std::string_view> FindDeclaredLabel(std::string_view loweredLine);

// The target of the line's first "goto", found anywhere (also inside a longer word or an echo line): the run of
// name characters five characters after its start. Empty when that run is empty; nullopt without "goto".
std::optional<std::string_view> FindJumpTarget(std::string_view loweredLine);

// ":eof" or "eof" in any case: the end-of-file target that only the Windows NT command interpreter knows.
bool IsEndOfFileTarget(std::string_view target);

// What a line must contain to declare `target`: the target itself when it starts with a colon, otherwise a colon
// followed by the lower-cased target.
std::string DeclarationNeedle(std::string_view target);

// Whether the first occurrence of `needle` in the line is followed by something other than a letter (the end of
// the line included), so ":fin" is found in ":fin" and ":fin rem" but not in ":final".
bool FirstOccurrenceEndsName(std::string_view loweredLine, std::string_view needle);

}  // namespace quillon::analysis
