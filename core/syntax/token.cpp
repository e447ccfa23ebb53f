/*
 * Maps each token kind to a fixed name; the views point at string literals, so they stay valid for
 * the whole run.
 */
#include "core/syntax/token.h"

namespace quillon::syntax {

std::string_view TokenKindName(TokenKind kind) {
    switch (kind) {
        case TokenKind::Text:
            return "text";
        case TokenKind::Comment:
            return "comment";
        case TokenKind::Keyword:
            return "keyword";
        case TokenKind::Variable:
            return "variable";
        case TokenKind::Label:
            return "label";
        case TokenKind::Redirection:
            return "redirection";
        case TokenKind::Operator:
            return "operator";
        case TokenKind::Number:
            return "number";
        case TokenKind::String:
            return "string";
        case TokenKind::Symbol:
            return "symbol";
        case TokenKind::Escaped:
            return "escaped";
    }
    // Reached only by a value outside the enumerators; without a default in the switch, compilers
    // can warn when a new kind lacks a case.
    return "text";
}

}  // namespace quillon::syntax
