#include "wizards/core/echo_lines.h"

namespace quillon::wizards {
namespace {

constexpr std::string_view kBreak = "\r\n";

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    std::size_t start = 0;
    for (std::size_t found = text.find(from); found != std::string_view::npos; found = text.find(from, start)) {
        result.append(text.substr(start, found - start));
        result.append(to);
        start = found + from.size();
    }
    result.append(text.substr(start));
    return result;
}

// "echo " before every line; a line left empty (its "echo " straight before a break) becomes "echo.". Like any
// plain text replacement, it also matches a line that itself ends with "echo ".
std::string EchoEveryLine(std::string_view text) {
    const std::string prefixed = "echo " + ReplaceAll(text, kBreak, "\r\necho ");
    return ReplaceAll(prefixed, "echo \r\n", "echo.\r\n");
}

// A text meant to be shown: the signs the console reads as redirection or command separators get a caret, and a
// percent sign is doubled, so that each line prints as typed instead of writing a file or running a command.
std::string EscapeForEcho(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        if (c == '^' || c == '&' || c == '|' || c == '<' || c == '>')
            escaped.push_back('^');
        else if (c == '%')
            escaped.push_back('%');
        escaped.push_back(c);
    }
    return escaped;
}

}  // namespace

std::string BorderCode(std::string_view drawing) {
    if (drawing.empty())
        return {};
    return EchoEveryLine(EscapeForEcho(drawing));
}

std::string LinesWithBreaks(std::string_view text) {
    std::string result;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            result.append(text.substr(start)).append(kBreak);
            break;
        }
        result.append(text.substr(start, end - start)).append(kBreak);
        start = end + (text.compare(end, 2, kBreak) == 0 ? 2 : 1);
    }
    return result;
}

std::string TextDisplayCode(std::string_view text) {
    const std::string lines = LinesWithBreaks(text);
    if (lines.empty())
        return {};
    std::string code = EchoEveryLine(EscapeForEcho(lines));
    // The break after the last line leaves a dangling "echo " behind it.
    if (code.size() >= 5 && code.compare(code.size() - 5, 4, "echo") == 0)
        code.resize(code.size() - 5);
    return code;
}

}  // namespace quillon::wizards
