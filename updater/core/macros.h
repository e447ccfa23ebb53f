#pragma once
// The text macros of the updater's messages: %%a, %%crlf, %%v, %%d, %%n and %%c, replaced in that order, each on
// the result of the one before, whatever their letter case. %%crlf goes before %%c so that it never reads as the
// folder followed by "rlf".

#include <string>
#include <string_view>

namespace quillon::updater {

// Markup feeds the rich-text labels (%%crlf becomes <br>); plain feeds captions and message boxes (CR LF).
enum class MacroForm { Markup, Plain };

struct MacroValues {
    std::string appName;      // %%a
    std::string version;      // %%v, empty until a manifest is read
    std::string updateDate;   // %%d
    std::string description;  // %%n
    std::string folder;       // %%c, the updater's folder with its final backslash
};

std::string ExpandMacros(std::string_view text, const MacroValues& values, MacroForm form);

// Every occurrence of `from`, matched without regard to ASCII letter case, replaced by `to`; the replacement text
// is not searched again.
std::string ReplaceIgnoringCase(std::string_view text, std::string_view from, std::string_view to);

}  // namespace quillon::updater
