/*
 * Picks three values out of INI text and decides whether one version is above another.
 * ReadUpdateIni walks the lines once, tracking whether it is before, inside or after the wanted
 * section, and stops at the next header. Lines and keys are views into the input; only the values
 * found are copied.
 */
#include "sharedlib/core/kyr_update_ini.h"

#include <array>
#include <cstddef>
#include <optional>

#include "sharedlib/core/kyr_version_numbers.h"

namespace quillon::sharedlib {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    }
    return true;
}

// A value that is one lone quote character is left alone: the size test keeps it from counting as
// both opening and closing quote.
std::string Unquoted(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

}  // namespace

UpdateIniValues ReadUpdateIni(std::string_view iniText, std::string_view section) {
    constexpr std::array<std::string_view, 3> kKeys = {"Version", "FullVersion", "DownLoad"};
    std::array<std::optional<std::string>, 3> found;
    if (iniText.substr(0, 3) == "\xEF\xBB\xBF")
        iniText.remove_prefix(3);

    enum class Place { Before, Inside, After } place = Place::Before;
    while (!iniText.empty() && place != Place::After) {
        const std::size_t end = iniText.find('\n');
        const std::string_view line = Trimmed(iniText.substr(0, end));
        // Without a final line break the rest of the text is the last line, and removing all of it
        // ends the loop.
        iniText.remove_prefix(end == std::string_view::npos ? iniText.size() : end + 1);
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            // For [App] the bracket is at 4, so the name is the 3 characters from 1. Without a
            // closing bracket the rest of the line is the name.
            const std::size_t close = line.find(']');
            const std::string_view name =
                Trimmed(line.substr(1, close == std::string_view::npos ? line.npos : close - 1));
            // Only the first section of that name counts, as with the system's profile functions.
            if (place == Place::Inside)
                place = Place::After;
            else if (SameName(name, Trimmed(section)))
                place = Place::Inside;
            continue;
        }
        if (place != Place::Inside)
            continue;
        // Split at the first equals sign, so the value may contain more of them, as the query of a
        // download address can.
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        const std::string_view key = Trimmed(line.substr(0, equals));
        for (std::size_t i = 0; i < kKeys.size(); ++i) {
            // An entry once set is not replaced. A key with nothing after the equals sign counts
            // as set, so its empty value displaces the default.
            if (!found[i] && SameName(key, kKeys[i]))
                found[i] = Unquoted(Trimmed(line.substr(equals + 1)));
        }
    }

    UpdateIniValues values;
    if (found[0])
        values.version = *found[0];
    if (found[1])
        values.fullVersion = *found[1];
    if (found[2])
        values.download = *found[2];
    return values;
}

bool IsNewerVersion(std::string_view onlineVersion, std::string_view installedVersion) {
    const VersionParts online = SplitVersionText(onlineVersion);
    const VersionParts installed = SplitVersionText(installedVersion);
    const std::array<std::int32_t, 4> a = {online.major, online.minor, online.revision, online.build};
    const std::array<std::int32_t, 4> b = {installed.major, installed.minor, installed.revision, installed.build};
    // Parts are compared as numbers, not as text: 1.10 is newer than 1.9 because 10 exceeds 9.
    // Equal versions are not newer.
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i])
            return a[i] > b[i];
    }
    return false;
}

}  // namespace quillon::sharedlib
