#pragma once
// One finding of the error finder and the list that collects them in the order they were made.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace quillon::analysis {

enum : std::uint8_t {
    kSeverityAdvice = 0,  // drawn with the warning picture
    kSeverityError = 1,   // drawn with the error picture
};

struct TSyntaxeError {
    std::string MessageText;  // CP1252, like the lines it quotes
    std::uint8_t Severity = kSeverityAdvice;
    std::int32_t LineIndex = 0;  // 0-based editor line
};

// Keeps findings in order and drops one whose text is already there; the texts are hashed so that a long list
// does not make every addition slower.
class SyntaxeErrorList {
public:
    // False, and nothing added, when a finding with exactly the same text is already in the list.
    bool AddSyntaxeError(std::string_view messageText, std::uint8_t severity, std::int32_t lineIndex);

    const std::vector<TSyntaxeError>& Findings() const { return findings_; }
    std::vector<TSyntaxeError> TakeFindings();

private:
    std::vector<TSyntaxeError> findings_;
    std::unordered_set<std::string> texts_;
};

}  // namespace quillon::analysis
