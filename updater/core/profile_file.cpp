/*
 * Turns the bytes of an INI file into a list of sections with their entries, and answers lookups
 * from it. Parse decodes everything to UTF-16 first, then cuts lines, names and values out of that
 * text and copies them, so the result doesn't depend on the input bytes. Find is the single lookup
 * behind HasKey, Read and ReadInteger, and Read converts back to UTF-8 on the way out. Duplicates
 * are kept in file order, which is what lets the first one win.
 */
#include "updater/core/profile_file.h"

#include <charconv>

#include "core/encoding/utf.h"

namespace quillon::updater {
namespace {

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

std::u16string_view Trim(std::u16string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Folds only a to z, so "url" matches "URL" but "é" doesn't match "É".
char16_t Folded(char16_t c) {
    return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

bool SameName(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Folded(a[i]) != Folded(b[i]))
            return false;
    }
    return true;
}

// The byte order mark is cut off before decoding; left in, it would stick to the first line and
// hide a section header there.
std::u16string Decode(std::string_view bytes) {
    constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
    if (bytes.starts_with(kUtf8Mark))
        return encoding::Utf8ToUtf16(bytes.substr(kUtf8Mark.size()));
    return encoding::Cp1252ToUtf16(bytes);
}

// Removes one pair only, and needs two characters so that a lone quote isn't taken for both ends.
// The value was trimmed before this, so blanks inside the quotes survive: "' a '" gives " a ".
std::u16string Unquoted(std::u16string_view value) {
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::u16string(value);
}

}  // namespace

ProfileFile ProfileFile::Parse(std::string_view bytes) {
    const std::u16string text = Decode(bytes);
    ProfileFile file;
    std::size_t start = 0;
    while (start < text.size()) {
        // CR and LF each end a line, so a CRLF pair yields an extra empty line, which is skipped
        // below.
        std::size_t end = text.find_first_of(u"\r\n", start);
        if (end == std::u16string::npos)
            end = text.size();
        const std::u16string_view line = Trim(std::u16string_view(text).substr(start, end - start));
        start = end + 1;
        if (line.empty())
            continue;
        if (line.front() == u'[') {
            const std::size_t close = line.find(u']');
            // Without a closing bracket the name runs to the end of the line; text after a closing
            // bracket is ignored.
            const std::size_t nameEnd = close == std::u16string_view::npos ? line.size() : close;
            file.sections_.push_back({std::u16string(Trim(line.substr(1, nameEnd - 1))), {}});
            continue;
        }
        // Entries ahead of the first section header have no section to go to and are dropped.
        if (file.sections_.empty() || line.front() == u';')
            continue;
        // The first equals sign splits the line, so "a=b=c" gives key "a" and value "b=c".
        const std::size_t equals = line.find(u'=');
        if (equals == std::u16string_view::npos)
            continue;
        file.sections_.back().entries.push_back(
            {std::u16string(Trim(line.substr(0, equals))), Unquoted(Trim(line.substr(equals + 1)))});
    }
    return file;
}

// The pointer refers into sections_, so it is good only while this object lives unchanged.
const ProfileFile::Entry* ProfileFile::Find(std::string_view section, std::string_view key) const {
    const std::u16string sectionName = encoding::Utf8ToUtf16(section);
    const std::u16string keyName = encoding::Utf8ToUtf16(key);
    for (const Section& candidate : sections_) {
        if (!SameName(candidate.name, sectionName))
            continue;
        for (const Entry& entry : candidate.entries) {
            if (SameName(entry.key, keyName))
                return &entry;
        }
        // The search ends with the first section of that name, even if a later one of the same
        // name holds the key.
        return nullptr;
    }
    return nullptr;
}

bool ProfileFile::HasKey(std::string_view section, std::string_view key) const {
    return Find(section, key) != nullptr;
}

std::string ProfileFile::Read(std::string_view section, std::string_view key, std::string_view fallback) const {
    const Entry* entry = Find(section, key);
    if (entry == nullptr)
        return std::string(fallback);
    // The limit counts UTF-16 units before conversion: 2047 times "é" comes back as 4094 bytes.
    return encoding::Utf16ToUtf8(std::u16string_view(entry->value).substr(0, kProfileValueLimit));
}

std::int32_t ProfileFile::ReadInteger(std::string_view section, std::string_view key, std::int32_t fallback) const {
    if (!HasKey(section, key))
        return fallback;
    return ParseWholeNumber(Read(section, key)).value_or(fallback);
}

// The result is a view into the argument, so the caller must keep that text alive.
std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

std::optional<std::int32_t> ParseWholeNumber(std::string_view text) {
    // Needed even after Parse has trimmed, since quotes protect blanks: a value written as " 12 "
    // in quotes still reads as 12.
    text = TrimBlanks(text);
    // std::from_chars accepts a minus sign but no plus sign.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty() || text.front() == '+' || (text.front() == '-' && text.size() > 1 && text[1] == '-'))
        return std::nullopt;
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Both tests count: "2147483648" sets the range error, while "12a" parses 12 and stops before
    // the end.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

}  // namespace quillon::updater
