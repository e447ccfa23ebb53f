#pragma once
// The editor's font as the settings give it, kept within what a font can take: a size of 6 to 72 points and a face
// name that fits a LOGFONT (31 UTF-16 units and the terminator). An empty or longer name gives the default face.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace quillon::app {

inline constexpr std::int32_t kSmallestFontPoints = 6;
inline constexpr std::int32_t kLargestFontPoints = 72;
inline constexpr std::size_t kLongestFaceNameUnits = 31;

struct EditorFont {
    std::string name;  // UTF-8
    std::int32_t points = 0;

    bool operator==(const EditorFont&) const = default;
};

// From the stored "FontName" and "FontSize", each missing when not stored.
EditorFont EditorFontFrom(const std::optional<std::string>& storedName, std::optional<std::int32_t> storedPoints);

}  // namespace quillon::app
