/*
 * Finds unused, redeclared and undeclared labels by reading the document again for each question,
 * with no index, so its cost grows with the square of the line count. Rescan walks the lines once;
 * for each label it asks whether another line uses it and whether an earlier line declares it, and
 * for each goto whether another line holds its target. Matching works on lowercased CP1252 text,
 * so names cut from a lowered line can be compared directly. Findings and counts gather in one
 * result, and a message already present is neither stored nor counted again.
 */
#include "tests/host/analysis/analysis_reference.h"

#include <cstdint>
#include <utility>

#include "analysis/core/error_finder_texts.h"
#include "core/encoding/cp1252_letters.h"

namespace quillon::analysis::reference {
namespace {

// Works byte by byte, so positions found in the lowered text are valid in the original. The cast
// keeps accented bytes, negative where char is signed, in the range 0 to 255.
std::string Lower(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered)
        c = static_cast<char>(encoding::Cp1252ToLower(static_cast<unsigned char>(c)));
    return lowered;
}

// Drops control characters as well as blanks. Without the unsigned casts an accented byte such as
// E9 could compare as negative and be trimmed away.
std::string Trim(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ')
        ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ')
        --end;
    return std::string(text.substr(begin, end - begin));
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || c == 8;
}

// Capitals are missing on purpose of the input: callers pass lowered text. The colon counts as
// part of a name, so ":fin:x" declares "fin:x" and "goto :fin" has the target ":fin".
bool IsNameChar(char c) {
    return (c >= '0' && c <= '9') || c == ':' || c == '_' || (c >= 'a' && c <= 'z');
}

// Like a position search that finds an empty string nowhere.
bool Contains(std::string_view text, std::string_view part) {
    return !part.empty() && text.find(part) != std::string_view::npos;
}

// A plain substring test, so "mygoto" and "gotoxy" count as well.
bool HasGotoOrCall(std::string_view lowered) {
    return Contains(lowered, "goto") || Contains(lowered, "call");
}

// A start beyond the end gives an empty name, so callers need not check the length first.
std::string NameCharsFrom(std::string_view lowered, std::size_t start) {
    std::string name;
    for (std::size_t k = start; k < lowered.size() && IsNameChar(lowered[k]); ++k)
        name += lowered[k];
    return name;
}

// Only the first colon is examined, and it must have a letter after it and none before. That rules
// out "12:30" and "Attention: fin", and makes ":finale :fin" declare "finale" alone. The name is
// written only when the result is true.
bool DeclaresLabel(std::string_view lowered, std::string& name) {
    const std::size_t colon = lowered.find(':');
    if (colon == std::string_view::npos)
        return false;
    const bool letterBefore = colon > 0 && IsLetter(lowered[colon - 1]);
    const bool letterAfter = colon + 1 < lowered.size() && IsLetter(lowered[colon + 1]);
    if (letterBefore || !letterAfter)
        return false;
    name = NameCharsFrom(lowered, colon + 1);
    return true;
}

bool IsEndOfFileTarget(std::string_view target) {
    const std::string lowered = Lower(Trim(target));
    return lowered == ":eof" || lowered == "eof";
}

}  // namespace

// A label counts as used when its own line contains goto or call, or when another such line
// contains its name anywhere, so "call enfin.bat" uses "fin". The other lines are lowered but the
// label is not, so it must come in lowercase, and lineIndex must be a valid index.
bool IsLabelUsed(std::span<const std::string> lines, std::string_view label, std::int32_t lineIndex) {
    const std::string name = Trim(label);
    if (HasGotoOrCall(Lower(lines[static_cast<std::size_t>(lineIndex)])))
        return true;
    for (std::size_t j = 0; j < lines.size(); ++j) {
        const std::string other = Lower(lines[j]);
        if (static_cast<std::int32_t>(j) != lineIndex && HasGotoOrCall(other) && Contains(other, name))
            return true;
    }
    return false;
}

// Looks for the target with its colon in the other lines. A letter right after it means a longer
// name: for "fin", ":final" does not count but ":fin:x" does. Only the first occurrence in a line
// is judged.
bool IsLabelDeclared(std::span<const std::string> lines, std::string_view jumpTarget, std::int32_t lineIndex) {
    std::string target = Trim(jumpTarget);
    if (IsEndOfFileTarget(target))
        return true;
    // A target that already has its colon is used as it is and must therefore be lowercase.
    if (target.empty() || target[0] != ':')
        target = Lower(":" + target);
    for (std::size_t j = 0; j < lines.size(); ++j) {
        // The jump's own line is skipped, since "goto :fin" contains ":fin" and would declare its
        // own target.
        if (static_cast<std::int32_t>(j) == lineIndex)
            continue;
        const std::string other = Lower(lines[j]);
        const std::size_t found = other.find(target);
        if (found == std::string::npos)
            continue;
        const std::size_t after = found + target.size();
        if (after >= other.size() || !IsLetter(other[after]))
            return true;
    }
    return false;
}

namespace {

// Serves for a single run. It holds views of the lines and the file name, which the caller must
// keep alive until Run returns.
class Rescan {
public:
    Rescan(std::span<const std::string> lines, std::string_view fileName) : lines_(lines), fileName_(fileName) {}

    ErrorFinderResult Run() {
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            const auto lineIndex = static_cast<std::int32_t>(i);
            const std::string line = Lower(lines_[i]);
            std::string name;
            if (DeclaresLabel(line, name)) {
                // The message is added last in the condition, so the count rises only when the
                // text was new. The orphan check stands before the redeclaration check, which
                // fixes the order of two findings on one line.
                if (!IsLabelUsed(name, lineIndex) &&
                    AddSyntaxeError(OrphanLabelMessage(fileName_, lineIndex, name), 0, lineIndex))
                    ++result_.warningCount;
                if (IsRedeclared(name, lineIndex) &&
                    AddSyntaxeError(RedeclaredLabelMessage(fileName_, lineIndex, name), 1, lineIndex))
                    ++result_.errorCount;
            }
            const std::size_t jump = line.find("goto");
            if (jump != std::string::npos) {
                // Skips the four letters and one character after them, whatever it is. "gotoxy"
                // thus has the target "y", and "goto  fin" has none because the second blank ends
                // the name at once.
                const std::string target = NameCharsFrom(line, jump + 5);
                // Asking whether the label is declared also records a jump to the end of the file,
                // so this call must be made for each target that is not empty.
                if (!target.empty() && !IsLabelDeclared(target, lineIndex) &&
                    AddSyntaxeError(UndeclaredTargetMessage(fileName_, lineIndex, target), 1, lineIndex))
                    ++result_.errorCount;
            }
        }
        // A member is not moved implicitly on return; the move avoids copying the findings and
        // leaves result_ spent.
        return std::move(result_);
    }

private:
    bool AddSyntaxeError(const std::string& text, std::uint8_t severity, std::int32_t lineIndex) {
        for (const TSyntaxeError& finding : result_.SyntaxeErrors) {
            if (finding.MessageText == text)
                return false;
        }
        result_.SyntaxeErrors.push_back(TSyntaxeError{text, severity, lineIndex});
        return true;
    }

    bool IsLabelUsed(const std::string& name, std::int32_t lineIndex) const {
        // The qualification is needed because the member of the same name hides the free function.
        return reference::IsLabelUsed(lines_, name, lineIndex);
    }

    bool IsLabelDeclared(const std::string& target, std::int32_t lineIndex) {
        // The flag is set here because the free function answers true for such a target, so no
        // finding would tell of it.
        if (IsEndOfFileTarget(target))
            result_.NtSyntaxFound = true;
        return reference::IsLabelDeclared(lines_, target, lineIndex);
    }

    // Jump lines such as "goto :fin" match the declaration rule but declare nothing: neither they nor an earlier
    // one of them make a declaration redeclared.
    bool IsRedeclared(const std::string& name, std::int32_t lineIndex) {
        if (HasGotoOrCall(Lower(lines_[static_cast<std::size_t>(lineIndex)])))
            return false;
        // Only earlier lines are searched, so the first declaration is not reported and each later
        // one is.
        for (std::int32_t j = 0; j < lineIndex; ++j) {
            const std::string earlier = Lower(lines_[static_cast<std::size_t>(j)]);
            std::string earlierName;
            if (!HasGotoOrCall(earlier) && DeclaresLabel(earlier, earlierName) && earlierName == name)
                return true;
        }
        return false;
    }

    std::span<const std::string> lines_;
    std::string_view fileName_;
    ErrorFinderResult result_;
};

}  // namespace

// Has the same parameters and result as the two-argument FindErrors, so a test can call either
// through one pointer type.
ErrorFinderResult FindErrorsByRescanning(std::span<const std::string> lines, std::string_view fileName) {
    return Rescan(lines, fileName).Run();
}

}  // namespace quillon::analysis::reference
