#pragma once
// The error finder's analysis: labels that nothing jumps to, jump targets that no label declares, labels
// declared twice, and jumps to the end-of-file target that only Windows NT understands. It reads the lines only.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/core/syntaxe_error.h"

namespace quillon::analysis {

struct ErrorFinderResult {
    std::vector<TSyntaxeError> SyntaxeErrors;  // in the order of the lines, and on a line: orphan, redeclared, jump
    bool NtSyntaxFound = false;
    int errorCount = 0;
    int warningCount = 0;
};

// `lines` are the editor's lines (CP1252, any case); `fileName` is CP1252 and goes into every message. With no
// line at all the window does not analyse; given none, this returns an empty result.
//
// Per line: a label declaration that IsLabelUsed rejects is an orphan (advice, one warning); a declaration whose
// name an earlier declaration already had is redeclared (error); the first "goto" with a target that
// IsLabelDeclared rejects is undeclared (error). Only lines without "goto" or "call" count as declarations for
// the redeclaration check, since jump lines like "goto :fin" match the declaration rule. A jump whose target is
// empty ("goto %choix%", "goto  fin") is a dynamic or unreadable jump and is not reported.
//
// `beforeLine`, when given, is called before each line with that line's index and the result so far (its findings
// not yet filled in), so that a window can show progress and the counts reached if the analysis is interrupted.
ErrorFinderResult FindErrors(std::span<const std::string> lines, std::string_view fileName);
using LineProgress = std::function<void(std::int32_t lineIndex, const ErrorFinderResult& soFar)>;
ErrorFinderResult FindErrors(std::span<const std::string> lines,
                             std::string_view fileName,
                             const LineProgress& beforeLine);

}  // namespace quillon::analysis
