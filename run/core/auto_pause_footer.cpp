#include "run/core/auto_pause_footer.h"

#include <string_view>

#include "run/core/batch_lines.h"

namespace quillon::run {

namespace {

// "@echo off" first, so the footer is silent even after a script that turned echo on.
constexpr std::string_view kFooterLines[] = {
    "@echo off",
    "REM - Auto-ajouté par Quillon",
    "echo.",
    "echo ╔═════════════════════╗",
    "echo ║ Exécution terminée. ║",
    "echo ╚═════════════════════╝",
    "echo.",
    "echo Pour désactiver la fonction de pause auto. en fin de batch :",
    "echo Edition/Configuration de Quillon/Avancées/Exécution",
    "echo.",
    "echo Appuyez sur une touche pour terminer.",
    "pause>nul",
    "cls",
};

}  // namespace

std::string AutoPauseFooterBytes() {
    std::string footer;
    for (const std::string_view line : kFooterLines)
        AppendAddedLine(footer, line);
    return footer;
}

void AppendAutoPauseFooter(std::string& wrapper, AutoPause autoPause) {
    if (autoPause == AutoPause::On)
        wrapper += AutoPauseFooterBytes();
}

}  // namespace quillon::run
