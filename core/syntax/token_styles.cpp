/*
 * Builds the default look of the token kinds at compile time and hands out that one constant table
 * by reference.
 */
#include "core/syntax/token_styles.h"

namespace quillon::syntax {
namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kGreen{0, 128, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kNavy{0, 0, 128};
constexpr Rgb kPurple{128, 0, 128};
constexpr Rgb kTeal{0, 128, 128};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kDarkOrange{192, 96, 0};
constexpr Rgb kGray{128, 128, 128};
constexpr Rgb kMaroon{128, 0, 0};

constexpr TokenStyleTable MakeDefaultStyles() {
    TokenStyleTable table{};
    // The enumerator's value is the index, so the order of the calls below does not matter. A kind
    // left out would keep the value-initialised style, black and neither bold nor italic, just
    // like Text.
    auto set = [&table](TokenKind kind, TokenStyle style) { table[static_cast<std::size_t>(kind)] = style; };
    set(TokenKind::Text, {kBlack, false, false});
    set(TokenKind::Comment, {kGreen, false, false});
    set(TokenKind::Keyword, {kBlack, true, false});
    set(TokenKind::Variable, {kRed, false, false});
    set(TokenKind::Label, {kPurple, true, false});
    set(TokenKind::Redirection, {kTeal, false, false});
    set(TokenKind::Operator, {kBlue, false, false});
    set(TokenKind::Number, {kNavy, false, false});
    set(TokenKind::String, {kGray, false, false});
    set(TokenKind::Symbol, {kDarkOrange, true, false});
    set(TokenKind::Escaped, {kMaroon, false, false});
    return table;
}

// Evaluated by the compiler, so a kind whose value reaches kTokenKindCount breaks the build
// instead of writing past the table.
constexpr TokenStyleTable kDefaultStyles = MakeDefaultStyles();

}  // namespace

const TokenStyleTable& DefaultBatchStyles() {
    return kDefaultStyles;
}

}  // namespace quillon::syntax
