/*
 * Splits version text into numbers and builds the keys under which a version resource stores its
 * texts. Both work on plain values without calling the system.
 */
#include "sharedlib/core/kyr_version_numbers.h"

#include <cstdio>
#include <limits>

namespace quillon::sharedlib {

namespace {

std::optional<std::int32_t> Number(std::string_view digits) {
    if (digits.empty() || digits.find('.') != std::string_view::npos)
        return std::nullopt;
    std::int64_t value = 0;
    for (const char digit : digits) {
        // The limit is checked after each digit, so the 64-bit value leaves the loop long before
        // it could overflow, however many digits come.
        value = value * 10 + (digit - '0');
        if (value > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace

VersionParts SplitVersionText(std::string_view text) {
    // Other characters are dropped before the split, so v1.2b.3 is read as 1.2.3.
    std::string rest;
    for (const char c : text) {
        if ((c >= '0' && c <= '9') || c == '.')
            rest += c;
    }
    VersionParts parts;
    std::int32_t* const fields[] = {&parts.major, &parts.minor, &parts.revision};
    std::string_view remaining = rest;
    for (std::int32_t* field : fields) {
        const std::size_t dot = remaining.find('.');
        const std::optional<std::int32_t> value = Number(remaining.substr(0, dot));
        if (!value)
            return parts;
        *field = *value;
        if (dot == std::string_view::npos)
            return parts;
        remaining.remove_prefix(dot + 1);
    }
    // What remains must hold no further dot: 1.2.3.4.5 leaves 4.5, which Number refuses, so the
    // build is 0.
    parts.build = Number(remaining).value_or(0);
    return parts;
}

std::string_view VersionInfoName(std::uint8_t info) {
    static constexpr std::string_view kNames[] = {
        "CompanyName",    "FileDescription",  "FileVersion", "InternalName",
        "LegalCopyright", "OriginalFilename", "ProductName", "ProductVersion",
    };
    return info < std::size(kNames) ? kNames[info] : std::string_view();
}

std::string VersionInfoPath(std::optional<std::uint32_t> translation, std::string_view name) {
    char language[9] = "";
    // The low word is printed first: 0x04B0040C becomes 040C04B0. Eight digits and the terminator
    // fill the nine bytes.
    if (translation)
        std::snprintf(language, sizeof(language), "%04X%04X", *translation & 0xFFFFu, *translation >> 16);
    return std::string("\\StringFileInfo\\") + language + "\\" + std::string(name);
}

}  // namespace quillon::sharedlib
