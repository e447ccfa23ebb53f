/*
 * Builds the document as one RTF string: a font table, a colour table drawn from the styles, the
 * base style of plain text, then the lexed lines. Tokens styled like plain text are written
 * directly; the others sit in a group that states only how they differ, so closing the group
 * restores the base. Colours are referred to by position, so the table and the index lookup must
 * use the same list.
 */
#include "documents/core/rtf_export.h"

#include <algorithm>
#include <cstdio>

namespace quillon::documents {
namespace {

void AppendEscaped(std::string& out, std::string_view bytes) {
    for (const char character : bytes) {
        const auto byte = static_cast<unsigned char>(character);
        if (character == '\\' || character == '{' || character == '}') {
            out += '\\';
            out += character;
        } else if (character == '\t') {
            // The space ends the control word and is not shown as text.
            out += "\\tab ";
        } else if (byte >= 0x80 || byte < 0x20) {
            // Holds a backslash, a quote, two hex digits and the null: 0xE9 gives \'e9. The
            // unsigned byte matters, as a negative char would print more digits.
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\'%02x", byte);
            out += escape;
        } else {
            out += character;
        }
    }
}

// The distinct colours of the styles, in the order of the kinds.
std::vector<syntax::Rgb> ColourTable(const syntax::TokenStyleTable& styles) {
    std::vector<syntax::Rgb> colours;
    for (const syntax::TokenStyle& style : styles) {
        if (std::find(colours.begin(), colours.end(), style.foreground) == colours.end())
            colours.push_back(style.foreground);
    }
    return colours;
}

// Its index in the RTF table, where 0 is the reader's default colour.
std::size_t ColourIndex(const std::vector<syntax::Rgb>& colours, syntax::Rgb colour) {
    // The table opens with an empty entry, so the first colour found is number 1. The colour must
    // be in the list.
    return static_cast<std::size_t>(std::find(colours.begin(), colours.end(), colour) - colours.begin()) + 1;
}

// A bare word turns the property on and a trailing 0 turns it off: "b" and "b0".
std::string Switch(const char* word, bool on) {
    return on ? std::string(word) : std::string(word) + "0";
}

}  // namespace

std::string ExportRtf(const std::vector<std::string>& lines,
                      const syntax::TokenStyleTable& styles,
                      const ExportFont& font) {
    const std::vector<syntax::Rgb> colours = ColourTable(styles);
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern\\fprq1\\fcharset0 ";
    out += font.name;
    out += ";}}\r\n{\\colortbl ;";
    for (const syntax::Rgb& colour : colours) {
        out += "\\red" + std::to_string(colour.red) + "\\green" + std::to_string(colour.green) + "\\blue" +
               std::to_string(colour.blue) + ";";
    }
    const syntax::TokenStyle& base = syntax::StyleOf(styles, syntax::TokenKind::Text);
    // \fs counts half points, so 10 points become \fs20.
    out += "}\r\n\\pard\\plain\\f0\\fs" + std::to_string(font.points * 2) + "\\cf" +
           std::to_string(ColourIndex(colours, base.foreground));
    if (base.bold)
        out += "\\b";
    if (base.italic)
        out += "\\i";
    out += " ";
    bool first = true;
    for (const LexedLine& line : LexLines(lines)) {
        if (!first)
            out += "\\par\r\n";
        first = false;
        for (const syntax::Token& token : line.tokens) {
            const std::string_view text = line.text.substr(token.start, token.length);
            const syntax::TokenStyle& style = syntax::StyleOf(styles, token.kind);
            if (style == base) {
                AppendEscaped(out, text);
                continue;
            }
            // A group: the text after it is back in the base style without resetting anything.
            out += "{\\cf" + std::to_string(ColourIndex(colours, style.foreground));
            if (style.bold != base.bold)
                out += "\\" + Switch("b", style.bold);
            if (style.italic != base.italic)
                out += "\\" + Switch("i", style.italic);
            // Ends the last control word; without it, a token starting with a digit would be read
            // as part of its number.
            out += " ";
            AppendEscaped(out, text);
            out += "}";
        }
    }
    out += "}";
    return out;
}

}  // namespace quillon::documents
