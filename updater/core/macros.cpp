/*
 * Expands the message macros by running one case-blind replacement pass per macro over the whole
 * text.
 */
#include "updater/core/macros.h"

namespace quillon::updater {
namespace {

char Folded(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool MatchesAt(std::string_view text, std::size_t at, std::string_view what) {
    // The subtraction cannot wrap, as the caller keeps `at` below the text's size.
    if (text.size() - at < what.size())
        return false;
    for (std::size_t i = 0; i < what.size(); ++i) {
        if (Folded(text[at + i]) != Folded(what[i]))
            return false;
    }
    return true;
}

}  // namespace

std::string ReplaceIgnoringCase(std::string_view text, std::string_view from, std::string_view to) {
    // An empty pattern would match everywhere without advancing, and the loop would never end.
    if (from.empty())
        return std::string(text);
    std::string result;
    result.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        // Replacing "%%v" by "2.1" in "a%%Vb" copies "a", appends "2.1", skips three characters
        // and copies "b".
        if (MatchesAt(text, at, from)) {
            result += to;
            at += from.size();
        } else {
            result += text[at++];
        }
    }
    return result;
}

std::string ExpandMacros(std::string_view text, const MacroValues& values, MacroForm form) {
    // Inserted values go through the later passes too: an application name containing "%%v" gets
    // the version in its place.
    std::string result = ReplaceIgnoringCase(text, "%%a", values.appName);
    result = ReplaceIgnoringCase(result, "%%crlf", form == MacroForm::Markup ? "<br>" : "\r\n");
    result = ReplaceIgnoringCase(result, "%%v", values.version);
    result = ReplaceIgnoringCase(result, "%%d", values.updateDate);
    result = ReplaceIgnoringCase(result, "%%n", values.description);
    return ReplaceIgnoringCase(result, "%%c", values.folder);
}

}  // namespace quillon::updater
