/*
 * Builds the page as one string: a style sheet made from the token styles, then the lexed lines
 * inside a pre element. Text tokens are written bare and take the pre rule's style; the other
 * kinds get a span whose class comes from the same name function as the style sheet's selectors,
 * so the two match. Document bytes are only escaped, while the title is converted from UTF-8
 * first.
 */
#include "documents/core/html_export.h"

#include <cstdio>

#include "core/encoding/codepages.h"
#include "core/encoding/utf.h"

namespace quillon::documents {
namespace {

void AppendEscaped(std::string& out, char byte) {
    switch (byte) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += byte;
    }
}

void AppendEscaped(std::string& out, std::string_view bytes) {
    for (const char byte : bytes)
        AppendEscaped(out, byte);
}

// Each character the page's code page holds is written as its byte; the others as character references.
void AppendTitle(std::string& out, std::string_view utf8) {
    const std::u16string units = encoding::Utf8ToUtf16(utf8);
    for (std::size_t index = 0; index < units.size(); ++index) {
        char32_t codePoint = units[index];
        if (codePoint >= 0xD800 && codePoint < 0xDC00 && index + 1 < units.size() && units[index + 1] >= 0xDC00 &&
            units[index + 1] < 0xE000) {
            // Joins a surrogate pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600, written
            // below as "&#128512;". The extra increment skips the second half.
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (units[index + 1] - 0xDC00);
            ++index;
        }
        if (codePoint < 0x80) {
            AppendEscaped(out, static_cast<char>(codePoint));
            continue;
        }
        if (codePoint < 0x10000) {
            const unsigned char byte = encoding::UnicodeToCp1252(static_cast<char16_t>(codePoint));
            // Converting back tells an exact match from a substitute: a character replaced by a
            // lookalike or '?' comes back different and gets a reference. A byte that passes is
            // 0x80 or above, so it needs no escaping.
            if (encoding::Cp1252ToUnicode(byte) == codePoint) {
                out += static_cast<char>(byte);
                continue;
            }
        }
        out += "&#" + std::to_string(static_cast<unsigned long>(codePoint)) + ";";
    }
}

std::string Css(const syntax::TokenStyle& style) {
    // Room for '#', six hex digits and the terminating null: 255, 128, 0 gives "#ff8000".
    char colour[8];
    std::snprintf(colour, sizeof colour, "#%02x%02x%02x", style.foreground.red, style.foreground.green,
                  style.foreground.blue);
    std::string css = "color: ";
    css += colour;
    css += ";";
    if (style.bold)
        css += " font-weight: bold;";
    if (style.italic)
        css += " font-style: italic;";
    return css;
}

}  // namespace

std::string ExportHtml(const std::vector<std::string>& lines,
                       const syntax::TokenStyleTable& styles,
                       std::string_view title,
                       const ExportFont& font) {
    std::string out = "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"windows-1252\">\r\n<title>";
    AppendTitle(out, title);
    out += "</title>\r\n<style>\r\npre { font-family: \"";
    out += font.name;
    out += "\", monospace; font-size: " + std::to_string(font.points) + "pt; " +
           Css(syntax::StyleOf(styles, syntax::TokenKind::Text)) + " }\r\n";
    // Kind 0 gets no rule here.
    for (std::size_t kind = 1; kind < syntax::kTokenKindCount; ++kind) {
        out += ".";
        out += syntax::TokenKindName(static_cast<syntax::TokenKind>(kind));
        out += " { " + Css(styles[kind]) + " }\r\n";
    }
    // The line break right after <pre> is dropped by every reader: it keeps an empty first line.
    out += "</style>\r\n</head>\r\n<body>\r\n<pre>\r\n";
    bool first = true;
    for (const LexedLine& line : LexLines(lines)) {
        // The break goes before each line but the first, so the last line is followed directly by
        // the closing tag.
        if (!first)
            out += "\r\n";
        first = false;
        for (const syntax::Token& token : line.tokens) {
            const std::string_view text = line.text.substr(token.start, token.length);
            if (token.kind == syntax::TokenKind::Text) {
                AppendEscaped(out, text);
                continue;
            }
            out += "<span class=\"";
            out += syntax::TokenKindName(token.kind);
            out += "\">";
            AppendEscaped(out, text);
            out += "</span>";
        }
    }
    out += "</pre>\r\n</body>\r\n</html>\r\n";
    return out;
}

}  // namespace quillon::documents
