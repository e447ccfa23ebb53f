/*
 * Starts from the default font and replaces the name and the size independently, so one unusable
 * value does not discard the other.
 */
#include "app/core/editor_font.h"

#include <algorithm>

#include "app/core/frame_settings.h"
#include "core/encoding/utf.h"

namespace quillon::app {

EditorFont EditorFontFrom(const std::optional<std::string>& storedName, std::optional<std::int32_t> storedPoints) {
    EditorFont font{std::string(kFontNameSetting.defaultValue), kFontSizeSetting.defaultValue};
    // Length is counted after conversion, because accented letters take more bytes in UTF-8 than
    // units in UTF-16.
    if (storedName && !storedName->empty() && encoding::Utf8ToUtf16(*storedName).size() <= kLongestFaceNameUnits)
        font.name = *storedName;
    // A stored 100 gives 72, not the default.
    if (storedPoints)
        font.points = std::clamp(*storedPoints, kSmallestFontPoints, kLargestFontPoints);
    return font;
}

}  // namespace quillon::app
