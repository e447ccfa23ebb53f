#pragma once
// The words the batch lexer shows as keywords: the interpreter's internal commands, the words of if and for, the
// arguments of setlocal and the reserved device names.

#include <span>
#include <string_view>

namespace quillon::syntax {

// Lower case, sorted, so that a lookup is a binary search.
std::span<const std::string_view> BatchKeywords();

// Whole-word lookup, ignoring ASCII case ("ECHO", "Echo" and "echo" are all keywords).
bool IsBatchKeyword(std::string_view word);

}  // namespace quillon::syntax
