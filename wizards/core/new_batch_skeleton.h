#pragma once
// The skeleton of a new batch file built from the new batch wizard's choices: echo off, clear screen, a
// description block, the Windows versions it must run on and, for Windows NT, a console title and colours.

#include <array>
#include <string>
#include <string_view>

namespace quillon::wizards {

enum class Compatibility { kAllVersions, kWindowsNt, kWindows9x };

struct NewBatchChoices {
    bool echoOff = true;
    bool clearScreen = true;
    std::string remarks;  // CP1252, line breaks as the edit box gives them
    Compatibility compatibility = Compatibility::kAllVersions;
    bool ntOptions = true;
    std::string title;  // CP1252, the accents already turned into their code page 850 bytes as typed
    // The colour lists' texts, CP1252; only their first character counts.
    std::string background = "0";
    std::string foreground = "F";
};

// The whole text, CP1252, lines ended by CR LF except the last one.
std::string NewBatchSkeleton(const NewBatchChoices& choices);

// The sixteen console colours as both colour lists show them (UTF-8), "0 - Noir" to "F - Blanc".
extern const std::array<std::string_view, 16> kConsoleColourNames;
inline constexpr int kDefaultBackgroundIndex = 0;
inline constexpr int kDefaultForegroundIndex = 15;

}  // namespace quillon::wizards
