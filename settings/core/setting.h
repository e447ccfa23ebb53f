#pragma once
// A value of the settings key, declared once by the feature that uses it: its exact registry name, its type and
// its default. Flags are REG_DWORD 1/0, numbers REG_DWORD, texts REG_SZ (UTF-8 here).

#include <cstdint>
#include <string_view>

namespace quillon::settings {

inline constexpr std::string_view kProductKeyPath = "Software\\Norvane\\Quillon";
inline constexpr std::string_view kSettingsKeyPath = "Software\\Norvane\\Quillon\\6";

template <typename T>
struct Setting {
    std::string_view name;
    T defaultValue;
};

using FlagSetting = Setting<bool>;
using NumberSetting = Setting<std::int32_t>;
using TextSetting = Setting<std::string_view>;

}  // namespace quillon::settings
