/*
 * Small byte-by-byte CP1252 helpers behind the message dialog's texts; the title and the link test
 * share LowerCase for their letter case.
 */
#include "sharedlib/core/kyr_message_text.h"

#include "core/encoding/cp1252_letters.h"

namespace quillon::sharedlib {
namespace {

std::string LowerCase(std::string_view text) {
    std::string lower(text);
    // The cast to unsigned char keeps accented letters, which are negative where char is signed,
    // in the range 0 to 255.
    for (char& c : lower)
        c = static_cast<char>(encoding::Cp1252ToLower(static_cast<unsigned char>(c)));
    return lower;
}

}  // namespace

std::string LineFeedsToBreaks(std::string_view description) {
    std::string result;
    result.reserve(description.size());
    for (const char c : description) {
        if (c == '\n')
            result += "<br>";
        else
            result += c;
    }
    return result;
}

std::string ApplicationTitleFromPath(std::string_view programPath) {
    const std::size_t folderEnd = programPath.find_last_of("\\/:");
    std::string_view name = folderEnd == std::string_view::npos ? programPath : programPath.substr(folderEnd + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string_view::npos)
        name = name.substr(0, dot);
    // A name such as ".exe" is empty once its extension is cut, and front() needs at least one
    // character.
    if (name.empty())
        return {};
    return std::string(1, name.front()) + LowerCase(name.substr(1));
}

bool IsSupportLink(std::string_view linkText) {
    return LowerCase(linkText) == "support technique";
}

}  // namespace quillon::sharedlib
