/*
 * Builds the lines that the wrappers are made of and classifies editor lines. Text for added lines
 * comes in as UTF-8 and is converted to code page 850, while editor lines are never converted;
 * AppendLineValueEcho puts both kinds on one line. The two append helpers write the CR LF
 * themselves, so callers pass text without a break.
 */
#include "run/core/batch_lines.h"

#include "core/encoding/utf.h"
#include "core/text/line_text.h"

namespace quillon::run {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Code points, not bytes: the frame's width is counted in console characters.
std::size_t Utf8Length(std::string_view utf8) {
    std::size_t length = 0;
    for (const char c : utf8) {
        // Bytes of the form 10xxxxxx continue a code point and are not counted: the two bytes of
        // "é" give 1.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++length;
    }
    return length;
}

std::string Repeated(std::string_view piece, std::size_t count) {
    std::string out;
    out.reserve(piece.size() * count);
    for (std::size_t i = 0; i < count; ++i)
        out += piece;
    return out;
}

}  // namespace

void AppendAddedLine(std::string& out, std::string_view utf8) {
    out += encoding::Utf8ToCp850(utf8);
    out += kLineEnd;
}

void AppendEditorLine(std::string& out, std::string_view cp1252) {
    out += cp1252;
    out += kLineEnd;
}

bool IsBlankOrComment(std::string_view line) {
    const std::string_view trimmed = text::TrimBlanks(line);
    if (trimmed.empty() || trimmed.starts_with("::"))
        return true;
    return trimmed.size() >= 3 && AsciiLower(trimmed[0]) == 'r' && AsciiLower(trimmed[1]) == 'e' &&
           AsciiLower(trimmed[2]) == 'm';
}

bool IsLabel(std::string_view line) {
    const std::string_view trimmed = text::TrimBlanks(line);
    return trimmed.starts_with(':') && !trimmed.starts_with("::");
}

// Goes through the bytes once and flips `quoted` at each double quote: a & "b&c" becomes a ^&
// "b&c".
std::string EscapedForEcho(std::string_view line) {
    std::string out;
    out.reserve(line.size() + line.size() / 8);
    bool quoted = false;
    for (const char c : line) {
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted) {
            switch (c) {
                case '&':
                case '|':
                case '<':
                case '>':
                case '(':
                case ')':
                case '^':
                    out += '^';
                    break;
                default:
                    break;
            }
        }
        out += c;
    }
    // A caret that ends the line outside quotes has been doubled by now, so dir ^ ends with two
    // and is left alone; "a^ with its quote still open ends with one and gets a second.
    std::size_t carets = 0;
    while (carets < out.size() && out[out.size() - 1 - carets] == '^')
        ++carets;
    if (carets % 2 == 1)
        out += '^';
    return out;
}

void AppendLineValueEcho(std::string& out, std::string_view prefix, std::string_view editorLine) {
    out += encoding::Utf8ToCp850(prefix);
    out += encoding::Utf8ToCp850("echo * Valeur de la ligne : ");
    // The line is added after the conversions, since its bytes are CP1252 and not UTF-8.
    AppendEditorLine(out, EscapedForEcho(editorLine));
}

void AppendFramedPrompt(std::string& out, std::string_view prefix, std::string_view textUtf8) {
    const std::string rule = Repeated("═", kPromptFrameWidth);
    const std::size_t textLength = Utf8Length(textUtf8);
    // The sizes are unsigned, so a text longer than the frame has to be caught before the
    // subtraction, which would wrap to a huge padding. A text of 45 code points gets 7 blanks.
    const std::size_t padding = textLength < kPromptFrameWidth ? kPromptFrameWidth - textLength : 0;

    AppendAddedLine(out, std::string(prefix).append("echo ╔").append(rule).append("╗"));
    AppendAddedLine(out, std::string(prefix).append("echo ║").append(textUtf8).append(padding, ' ').append("║"));
    AppendAddedLine(out, std::string(prefix).append("echo ╚").append(rule).append("╝"));
}

}  // namespace quillon::run
