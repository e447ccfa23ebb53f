// The batch lexer on any line from any start state: the tokens cover the line exactly, in order, without overlap
// or empty token, text never split in two, and the state it hands on packs into its byte. A line that takes long
// to lex (run with -timeout) is a finding as well.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "core/syntax/batch_lexer.h"

namespace {

void Check(bool condition) {
    if (!condition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quillon::syntax;
    if (size == 0)
        return 0;
    const LineState start = LineState::Unpack(data[0]);
    const std::string_view line(reinterpret_cast<const char*>(data + 1), size - 1);

    static std::vector<Token> tokens;
    const LineState after = LexBatchLine(line, start, tokens);

    std::size_t covered = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        Check(tokens[i].start == covered);
        Check(tokens[i].length > 0);
        Check(static_cast<std::size_t>(tokens[i].kind) < kTokenKindCount);
        if (i > 0)
            Check(!(tokens[i].kind == TokenKind::Text && tokens[i - 1].kind == TokenKind::Text));
        covered += tokens[i].length;
    }
    Check(covered == line.size());
    Check(after.openBlocks <= LineState::kMaxOpenBlocks);
    Check(LineState::Unpack(after.Pack()) == after);

    // Lexing is a function of the line and the state: the same again gives the same tokens.
    static std::vector<Token> again;
    Check(LexBatchLine(line, start, again) == after);
    Check(again == tokens);
    return 0;
}
