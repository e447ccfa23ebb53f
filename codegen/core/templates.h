#pragma once
// The whole-file templates that fill a new, empty document, and the samples of the "Exemples" commands: the
// standard opening and closing lines and the counted loop. Lines are CP1252, as the editor holds them; a template is
// appended to an emptied document, so its first line becomes line 1.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::ui {
class Prompts;
}

namespace quillon::codegen {

enum class TemplateId {
    kWindows9x,
    kWindowsNt,
    kStandard,
    kWithRemarks,
    kNeedsParameter,
    kExtendedEnvironment,
    kFolderBackup,  // the only one that asks for something: two folders
    kDebugRoutines,
};

// The caption the new items gallery lists it under, UTF-8 ("Batch Standard").
std::string_view TemplateCaption(TemplateId id);

// The lines of a template that needs nothing; throws std::invalid_argument for kFolderBackup.
std::vector<std::string> TemplateLines(TemplateId id);

// "Sauvegarde de répertoire" with its two folders written between double quotes exactly as given (CP1252).
std::vector<std::string> FolderBackupLines(std::string_view sourceCp1252, std::string_view targetCp1252);

// Asks for the source folder, then the target folder; nothing when the user cancels either picker.
std::optional<std::vector<std::string>> AskFolderBackupLines(ui::Prompts& prompts);

// The standard opening "@echo off", "cls" is added unless the first line, stripped, already reads "@echo off".
bool NeedsStandardStart(std::string_view firstLine);
std::vector<std::string> StandardStartLines();
// The standard closing "echo on" is added unless the last line, stripped, already reads it.
bool NeedsStandardEnd(std::string_view lastLine);
std::string StandardEndLine();

// The counted loop of "Boucle &For...": the input boxes' texts, then its ten lines, or the conversion error (UTF-8)
// when the count is not a 32-bit whole number. The labels are "Bgf" and "NT" followed by `loopNumber` and
// `endNumber` (0 to 999, drawn by the caller).
inline constexpr char kLoopCaption[] = "Paramètres";
inline constexpr char kLoopCountPrompt[] = "Entrez le nombre de répétitions :";
inline constexpr char kLoopVariablePrompt[] = "Entrez le nom de variable :";

struct CountedLoop {
    std::vector<std::string> lines;
    std::string error;
};
CountedLoop MakeCountedLoop(std::string_view countTextUtf8,
                            std::string_view variableUtf8,
                            int loopNumber,
                            int endNumber);

}  // namespace quillon::codegen
