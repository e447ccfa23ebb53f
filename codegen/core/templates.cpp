/*
 * Builds lines of batch code, for whole new documents or for insertion into one, from literals
 * kept here. The literals are UTF-8 and the lines are converted to CP1252 on the way out, except
 * the standard opening and closing, which are plain ASCII and read the same in both. The folder
 * backup takes a longer path: two pickers run, then their paths are converted and spliced into
 * fixed lines. Nothing is kept between calls. An unsuitable template id throws, a cancelled picker
 * gives an empty optional, and an unusable loop count gives an error text.
 */
#include "codegen/core/templates.h"

#include <initializer_list>
#include <stdexcept>

#include "core/encoding/utf.h"
#include "core/text/line_text.h"
#include "core/ui/prompts.h"
#include "run/core/line_range.h"

namespace quillon::codegen {
namespace {

using Lines = std::vector<std::string>;

constexpr char kLongRule[] = "REM --------------------------------------------------------";
constexpr char kShortRule[] = "REM --------------------------------------------";
constexpr char kHashRule[] = "REM #############################################";
constexpr char kEnterCommands[] = "REM         Entrez vos commandes ici...";

// The picker titles go to the prompts as they stand, in UTF-8; only text bound for the document is
// converted.
constexpr char kBackupSourceTitle[] = "Veuillez indiquer le dossier source, depuis lequel les fichiers seront copiés :";
constexpr char kBackupTargetTitle[] = "Veuillez indiquer le dossier cible, dans lequel les fichiers seront copiés :";

// Takes views so that literals and the shared rule constants can be mixed in one list; each is
// copied into its own string during conversion, so nothing in the result points back at the
// arguments.
Lines Cp1252Lines(std::initializer_list<std::string_view> utf8) {
    Lines lines;
    lines.reserve(utf8.size());
    for (const std::string_view line : utf8)
        lines.push_back(encoding::Utf8ToCp1252(line));
    return lines;
}

// Goes through u8string because path::string would give the system's narrow encoding on Windows.
// In C++20 its characters are char8_t, hence the cast to char, which changes the type and not the
// bytes; the local string must outlive the view made on it.
std::string Cp1252Of(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    return encoding::Utf8ToCp1252(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()));
}

}  // namespace

std::string_view TemplateCaption(TemplateId id) {
    switch (id) {
        case TemplateId::kWindows9x:
            return "Batch Windows 95/98/Me";
        case TemplateId::kWindowsNt:
            return "Batch Windows NT";
        case TemplateId::kStandard:
            return "Batch Standard";
        case TemplateId::kWithRemarks:
            return "Batch avec commentaires";
        case TemplateId::kNeedsParameter:
            return "Batch nécessitant un paramètre";
        case TemplateId::kExtendedEnvironment:
            return "Environnement étendu";
        case TemplateId::kFolderBackup:
            return "Sauvegarde de répertoire";
        case TemplateId::kDebugRoutines:
            return "Routines de débogage";
    }
    // Reached only by a value outside the enumeration. With no default label in the switch, a
    // compiler can warn when a new template has no caption.
    throw std::invalid_argument("unknown template");
}

Lines TemplateLines(TemplateId id) {
    switch (id) {
        case TemplateId::kWindows9x:
            // The blank after "@echo off " is part of the line. NeedsStandardStart strips blanks
            // before comparing, so this opening still counts as the standard one.
            return Cp1252Lines({"@echo off ", "cls", "", kLongRule, "REM Entrez ici la description de votre Batch",
                                kLongRule, "", "", R"(if "%os%"=="Windows_NT" goto OSerr)", "",
                                "REM - Entrez votre code ici", "", "Goto bEnd", ":OSerr",
                                "echo Ce batch ne fonctionne pas sous Windows NT.", ":bEnd"});
        case TemplateId::kWindowsNt:
            // The reverse of the test above: here the jump to OSerr is taken when %os% is anything
            // but Windows_NT. In both templates "Goto bEnd" keeps a normal run from falling into
            // the error message.
            return Cp1252Lines({"@echo off", "cls", "", kLongRule, "REM Entrez ici la description de votre Batch",
                                kLongRule, "", R"(if not "%os%" =="Windows_NT" goto OSerr)", "",
                                "REM - Entrez votre code ici", "Goto bEnd", ":OSerr",
                                "echo Ce batch ne fonctionne que sous Windows NT.", ":bEnd"});
        case TemplateId::kStandard:
            return Cp1252Lines({"@echo off", "cls", "", kShortRule, kEnterCommands, kShortRule, "", "echo on"});
        case TemplateId::kWithRemarks:
            return Cp1252Lines({"@echo off", kHashRule, "REM ##        Tapez la description ici:        ##",
                                "REM ##                                         ##",
                                R"(REM ##  Chaque ligne doit commencer par "REM"  ##)", kHashRule, "cls", "",
                                kShortRule, kEnterCommands, kShortRule, "", "echo on"});
        case TemplateId::kNeedsParameter:
            // Started without a parameter, the test reads ""=="" and jumps to SynError, whose
            // message then runs on into :fin. With a parameter the body runs and "goto fin" skips
            // the message.
            return Cp1252Lines({"@echo off", "cls", R"(if "%1"=="" goto SynError)", "", kShortRule, kEnterCommands,
                                kShortRule, "", "goto fin", "", ":SynError",
                                "echo Cette application necessite un parametre !", "", ":fin",
                                "REM - Le Batch se termine ici", "echo on"});
        case TemplateId::kExtendedEnvironment:
            // The batch runs itself a second time in a larger environment. Called with A, the
            // first pass compares "A." with "START.", fails, and starts %0 again with START A. The
            // second pass jumps to Debut, where SHIFT drops START so that %1 is A again for the
            // user's commands. "Goto Fin" stops the first pass from running the body once more
            // when the inner one returns.
            return Cp1252Lines({"@echo off", "If %1.==START. Goto Debut",
                                "%COMSPEC% /E:4096 /C %0 START %1 %2 %3 %4 %5 %6 %7 %8 %9", "Goto Fin", ":Debut",
                                "SHIFT", "", kShortRule, kEnterCommands, kShortRule, "", ":Fin"});
        case TemplateId::kFolderBackup:
            // Leaves the switch for the throw below: this template cannot be built without its two
            // folders, which FolderBackupLines takes.
            break;
        case TemplateId::kDebugRoutines:
            // TRACE holds a command name: as REM it turns each %TRACE% line into a remark, and as
            // echo, when the first parameter is exactly /DEBUG, it makes the same line print its
            // text.
            return Cp1252Lines({"@echo off", "cls", "set TRACE=REM", R"(if "%1"=="/DEBUG" set TRACE=echo)", "",
                                "%TRACE% Entrez votre batch ici.",
                                R"(%TRACE% Tous les commentaires doivent-etre precedes de "TRACE")",
                                "%TRACE% Ainsi, si le parametre /DEBUG est recu, tous les commentaires",
                                "%TRACE% seront affiches a l'ecran."});
    }
    throw std::invalid_argument("template needs its folders, or is unknown");
}

Lines FolderBackupLines(std::string_view sourceCp1252, std::string_view targetCp1252) {
    Lines lines = Cp1252Lines({"@echo off", "", "", "if not exist %fDest% md %fDest%", "cls", "echo Copie en cours...",
                               "xcopy /I /S /H /Q %fSrc% %fDest%", "echo Copie terminee.", "REM - Fin du batch"});
    // Indexes 1 and 2 are the two empty strings in the list above, so a line added before them
    // must move these numbers too. The folders are put in after the conversion because they are
    // already CP1252. The quotes become part of the variable's value: C:\My Files gives set
    // fSrc="C:\My Files", and xcopy then sees one argument despite the blank.
    lines[1] = std::string("set fSrc=\"").append(sourceCp1252).append("\"");
    lines[2] = std::string("set fDest=\"").append(targetCp1252).append("\"");
    return lines;
}

std::optional<Lines> AskFolderBackupLines(ui::Prompts& prompts) {
    // Cancelling here returns at once, so the second picker never appears.
    const std::optional<std::filesystem::path> source = prompts.PickFolder(kBackupSourceTitle, {});
    if (!source)
        return std::nullopt;
    const std::optional<std::filesystem::path> target = prompts.PickFolder(kBackupTargetTitle, {});
    if (!target)
        return std::nullopt;
    return FolderBackupLines(Cp1252Of(*source), Cp1252Of(*target));
}

bool NeedsStandardStart(std::string_view firstLine) {
    // The comparison is exact in case: "  @echo off " needs nothing, while "@ECHO OFF" or an empty
    // line asks for the opening.
    return text::TrimBlanks(firstLine) != "@echo off";
}

Lines StandardStartLines() {
    return {"@echo off", "cls"};
}

bool NeedsStandardEnd(std::string_view lastLine) {
    // Compares with StandardEndLine itself, so the line looked for and the line added cannot drift
    // apart.
    return text::TrimBlanks(lastLine) != StandardEndLine();
}

std::string StandardEndLine() {
    return "echo on";
}

CountedLoop MakeCountedLoop(std::string_view countTextUtf8,
                            std::string_view variableUtf8,
                            int loopNumber,
                            int endNumber) {
    // The count is checked before anything is built, so a failure carries an error and no lines,
    // and a success has lines and an empty error.
    run::IntegerConversion count = run::ToInteger(countTextUtf8);
    if (!count.value)
        return {{}, std::move(count.error)};
    const std::string v(variableUtf8);
    // Written from the converted number, not from the typed text.
    const std::string n = std::to_string(*count.value);
    const std::string loopLabel = "Bgf" + std::to_string(loopNumber);
    const std::string endLabel = "NT" + std::to_string(endNumber);
    // The counter is raised before the test at the bottom. For a count of 3 and an undefined
    // variable, it goes from 0 to 1, 2 and 3; 1 and 2 are below 3 and jump back, 3 is not, so the
    // body runs three times. The check of %os% comes first because "if not defined", "set /a" and
    // LSS belong to the NT command processor. With loopNumber 7 and endNumber 42 the labels are
    // :Bgf7 and :NT42, without padding.
    const std::string lines[] = {
        "REM Cela ne marche que sous NT",
        R"(if not "%os%"=="Windows_NT" goto )" + endLabel,
        R"(REM Réalise une boucle "FOR")",
        "if not defined " + v + " set " + v + "=0",
        ":" + loopLabel,
        "set /a " + v + "=" + v + "+1",
        "REM Les commandes ci-dessous seront exécutées " + n + " fois :",
        "REM echo Exemple : " + v + " vaut %" + v + "% ",
        "if %" + v + "% LSS " + n + " goto " + loopLabel,
        ":" + endLabel,
    };
    CountedLoop loop;
    // Converted only once complete, since both the accented remarks and the variable name are
    // still UTF-8 up to here.
    for (const std::string& line : lines)
        loop.lines.push_back(encoding::Utf8ToCp1252(line));
    return loop;
}

}  // namespace quillon::codegen
