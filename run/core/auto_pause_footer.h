#pragma once
// The footer appended to a wrapper while the AutoPause setting is on: a framed "Exécution terminée." that keeps the
// console open until a key is pressed.

#include <string>

namespace quillon::run {

enum class AutoPause { Off, On };

// The 13 footer lines, code page 850, each ended by CR LF.
std::string AutoPauseFooterBytes();

// Appends the footer when `autoPause` is On.
void AppendAutoPauseFooter(std::string& wrapper, AutoPause autoPause);

}  // namespace quillon::run
