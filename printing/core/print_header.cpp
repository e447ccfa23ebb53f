/*
 * Keeps the printed header's texts as lines of tab-separated fields and fills in their macros.
 * ToText escapes the free-text fields, so a raw tab or line break is certain to be a separator;
 * FromText cuts on those raw characters first and unescapes afterwards, so the two have to change
 * together. ApplyHeaderOption uses this pair to park the texts in a string the caller owns. Macros
 * pass through it unexpanded, since ExpandMacros needs the values of a particular page.
 */
#include "printing/core/print_header.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <optional>
#include <utility>

namespace quillon::printing {
namespace {

constexpr char kFieldSeparator = '\t';

// The backslash has to be escaped as well: otherwise a text that really holds a backslash followed
// by t would come back as a tab.
std::string Escape(std::string_view field) {
    std::string escaped;
    escaped.reserve(field.size());
    for (char c : field) {
        switch (c) {
            case '\\':
                escaped += "\\\\";
                break;
            case '\t':
                escaped += "\\t";
                break;
            case '\n':
                escaped += "\\n";
                break;
            case '\r':
                escaped += "\\r";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

// Undoes Escape in one pass: a backslash takes the next character with it, so an escaped backslash
// before a t gives backslash and t, not a tab. A lone backslash at the end stays, and an unknown
// escape leaves just its character.
std::string Unescape(std::string_view field) {
    std::string plain;
    plain.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\' || i + 1 == field.size()) {
            plain += field[i];
            continue;
        }
        const char next = field[++i];
        plain += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return plain;
}

// The whole field has to be one decimal number: 12 is read, while an empty field, 12pt or a value
// too large for int gives nothing.
std::optional<int> ReadNumber(std::string_view field) {
    int value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc() || end != field.data() + field.size())
        return std::nullopt;
    return value;
}

// Empty fields count too, so n tabs give n + 1 fields. The views point into the characters of
// `line` and must not outlive them.
std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (std::size_t tab = line.find(kFieldSeparator); tab != std::string_view::npos;
         tab = line.find(kFieldSeparator, start)) {
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    fields.push_back(line.substr(start));
    return fields;
}

// line, alignment, font name, points, bold, italic, text
constexpr std::size_t kFieldCount = 7;

std::optional<HeaderText> ReadHeaderText(std::string_view line) {
    const std::vector<std::string_view> fields = SplitFields(line);
    if (fields.size() != kFieldCount)
        return std::nullopt;
    const auto lineNumber = ReadNumber(fields[0]);
    const auto alignment = ReadNumber(fields[1]);
    const auto points = ReadNumber(fields[3]);
    const auto bold = ReadNumber(fields[4]);
    const auto italic = ReadNumber(fields[5]);
    // The alignment is checked before the cast below, as the enum has just the values 0 to 2; bold
    // and italic take any number, nonzero meaning on.
    if (!lineNumber || *lineNumber < 1 || !alignment || *alignment < 0 || *alignment > 2 || !points || *points < 1 ||
        !bold || !italic)
        return std::nullopt;
    return HeaderText{Unescape(fields[6]),
                      {Unescape(fields[2]), *points, *bold != 0, *italic != 0},
                      static_cast<Alignment>(*alignment),
                      *lineNumber};
}

// Works on ASCII letters whatever the locale, so the bytes of a UTF-8 sequence pass unchanged.
char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiUpper(a[i]) != AsciiUpper(b[i]))
            return false;
    }
    return true;
}

}  // namespace

std::string PrintHeader::ToText() const {
    std::string text;
    for (const HeaderText& item : texts_) {
        text += std::to_string(item.line) + kFieldSeparator;
        text += std::to_string(static_cast<int>(item.alignment)) + kFieldSeparator;
        text += Escape(item.font.name) + kFieldSeparator;
        text += std::to_string(item.font.points) + kFieldSeparator;
        text += std::string(item.font.bold ? "1" : "0") + kFieldSeparator;
        text += std::string(item.font.italic ? "1" : "0") + kFieldSeparator;
        text += Escape(item.text) + '\n';
    }
    return text;
}

void PrintHeader::FromText(std::string_view text) {
    texts_.clear();
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (auto item = ReadHeaderText(text.substr(0, end)))
            texts_.push_back(std::move(*item));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
}

PrintHeader DefaultHeader(std::string_view webAddress) {
    PrintHeader header;
    header.Add({"Page: $PAGENUM$ sur $PAGECOUNT$", kHeaderFont, Alignment::Right, 1});
    header.Add({"$TITLE$", kHeaderFont, Alignment::Left, 2});
    FontSpec small = kHeaderFont;
    small.points = 6;
    header.Add({"Imprimé le $DATE$ à $TIME$ par Quillon - " + std::string(webAddress), small, Alignment::Right, 2});
    return header;
}

void ApplyHeaderOption(bool printHeader, PrintHeader& header, std::string& saved) {
    if (printHeader) {
        if (header.Empty() && !saved.empty())
            header.FromText(saved);
        return;
    }
    if (!header.Empty())
        saved = header.ToText();
    header.Clear();
}

// Scans once from the left and does not look into inserted values, so a title that itself holds
// $DATE$ is printed as it is.
std::string ExpandMacros(std::string_view text, const MacroValues& values) {
    const std::array<std::pair<std::string_view, std::string>, 5> macros = {{
        {"$PAGENUM$", std::to_string(values.pageNumber)},
        {"$PAGECOUNT$", std::to_string(values.pageCount)},
        {"$TITLE$", values.title},
        {"$DATE$", values.date},
        {"$TIME$", values.time},
    }};
    std::string expanded;
    expanded.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        bool replaced = false;
        if (text[i] == '$') {
            for (const auto& [name, value] : macros) {
                if (EqualsIgnoringCase(text.substr(i, name.size()), name)) {
                    expanded += value;
                    i += name.size();
                    replaced = true;
                    break;
                }
            }
        }
        // A dollar sign that opens no macro is copied alone and the scan goes on right behind it,
        // so in "$5 $title$" the title is still found.
        if (!replaced)
            expanded += text[i++];
    }
    return expanded;
}

}  // namespace quillon::printing
