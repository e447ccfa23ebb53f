#pragma once
// An INI file read the way the system's private-profile functions read it: section and key names match whatever
// their letter case, the first section and the first key of a name win, blanks around names and values are dropped,
// a value between a pair of matching quotes loses them, and a value is read up to 2047 characters. The file's bytes
// are Windows-1252 unless they start with a UTF-8 byte order mark; the values come back in UTF-8.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::updater {

inline constexpr std::size_t kProfileValueLimit = 2047;

class ProfileFile {
public:
    static ProfileFile Parse(std::string_view bytes);

    // The value of the key, or `fallback` when the section or the key is missing. A key written with an empty
    // value reads as empty, not as the fallback.
    std::string Read(std::string_view section, std::string_view key, std::string_view fallback = {}) const;
    // The value as a whole number; a missing key, or one that holds anything but a signed 32-bit whole number,
    // gives `fallback`.
    std::int32_t ReadInteger(std::string_view section, std::string_view key, std::int32_t fallback) const;
    bool HasKey(std::string_view section, std::string_view key) const;

private:
    struct Entry {
        std::u16string key;
        std::u16string value;
    };
    struct Section {
        std::u16string name;
        std::vector<Entry> entries;
    };

    const Entry* Find(std::string_view section, std::string_view key) const;

    std::vector<Section> sections_;
};

// A signed 32-bit whole number written in decimal with an optional sign, blanks around it allowed.
std::optional<std::int32_t> ParseWholeNumber(std::string_view text);

// Blanks (spaces and tabs) removed from both ends.
std::string_view TrimBlanks(std::string_view text);

}  // namespace quillon::updater
