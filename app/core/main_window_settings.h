#pragma once
// The window and editor settings the main window moves between its controls and the registry: read by
// LoadSettings at startup, partly written back by SaveSettings at close. Fields follow LoadSettings' order; the
// initial values are the designed state of the controls, which a missing registry value leaves in place.
// Texts are UTF-8, as the registry wrapper reads and writes them.

#include <cstdint>
#include <string>

namespace quillon::app {

struct ToolbarVisibility {
    bool standard = true;    // "TBStandard"
    bool edition = true;     // "TBEdition"
    bool search = true;      // "TBCherche"
    bool tools = true;       // "TBOutils"
    bool assistants = true;  // "TBAssistants"

    bool operator==(const ToolbarVisibility&) const = default;
};

struct MainWindowSettings {
    bool autoReplace = true;               // "AutoReplace": accented characters replaced while typing
    bool noEcho = false;                   // "NoEcho": line test window, local echo off
    std::string runLineParameters;         // "RunLineParam": line test window, parameters field
    bool sortLabels = false;               // "SortLabels": label chooser sorted by name
    bool minimizeForRun = false;           // "Minimize": main window minimised while a test runs
    std::string fontName = "Courier New";  // "FontName"
    std::int32_t fontSize = 10;            // "FontSize", in points
    ToolbarVisibility toolbars;            // "TBStandard" .. "TBAssistants"
    bool showHints = true;                 // "ShowHints": toolbar tooltips, "Afficher les conseils"

    bool operator==(const MainWindowSettings&) const = default;
};

// Read at the first show of the main window; the print options and "preserveOldVer" are created with their
// defaults when missing, "BatchParams" is only read (empty when missing).
struct FirstShowSettings {
    bool printHeader = true;          // "printPrintHeader"
    bool printKeepSyntax = true;      // "printKeepSyntax"
    bool printLineNumbers = true;     // "printPrintLineNumbers"
    bool printUseColors = true;       // "printUseColors"
    bool printWrapText = true;        // "printWrapText"
    bool preserveOldVersion = false;  // "preserveOldVer"
    std::string batchParameters;      // "BatchParams"

    bool operator==(const FirstShowSettings&) const = default;
};

}  // namespace quillon::app
