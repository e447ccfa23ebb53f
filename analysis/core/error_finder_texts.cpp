/*
 * Composes the error finder's French texts: findings located by file and line, the summary, and
 * the status bar lines. The three label findings share LocatedMessage and differ in their tag and
 * in the words around the quoted name. Accented fragments are converted to CP1252 on first use and
 * kept in function statics. Texts without variable parts are returned as references to those
 * statics, the others as new strings.
 */
#include "analysis/core/error_finder_texts.h"

#include "core/encoding/utf.h"

namespace quillon::analysis {
namespace {

using encoding::Utf8ToCp1252;

// For file "a.bat", index 4 and label "fin", an orphan gives "[Conseil] a.bat(5) : Le label 'fin'
// est déclaré mais jamais utilisé."
std::string LocatedMessage(std::string_view kind,
                           std::string_view fileName,
                           std::int32_t lineIndex,
                           std::string_view before,
                           std::string_view subject,
                           std::string_view after) {
    std::string text;
    // The 16 covers what the sizes leave out: five characters for "(" and ") : ", and at most
    // eleven for the number, as in -2147483647. The text is therefore built with a single
    // reservation.
    text.reserve(kind.size() + fileName.size() + before.size() + subject.size() + after.size() + 16);
    text += kind;
    text += fileName;
    text += '(';
    text += std::to_string(static_cast<std::int64_t>(lineIndex) + 1);
    text += ") : ";
    text += before;
    text += subject;
    text += after;
    return text;
}

}  // namespace

std::string OrphanLabelMessage(std::string_view fileName, std::int32_t lineIndex, std::string_view name) {
    static const std::string kAfter = Utf8ToCp1252("' est déclaré mais jamais utilisé.");
    return LocatedMessage("[Conseil] ", fileName, lineIndex, "Le label '", name, kAfter);
}

std::string UndeclaredTargetMessage(std::string_view fileName, std::int32_t lineIndex, std::string_view target) {
    static const std::string kBefore = Utf8ToCp1252("Identificateur non déclaré : '");
    return LocatedMessage("[Erreur Fatale] ", fileName, lineIndex, kBefore, target, "' .");
}

std::string RedeclaredLabelMessage(std::string_view fileName, std::int32_t lineIndex, std::string_view name) {
    static const std::string kAfter = Utf8ToCp1252("' est redéclaré.");
    return LocatedMessage("[Erreur] ", fileName, lineIndex, "Le label '", name, kAfter);
}

// The reference stays valid until the program ends, so callers may keep it without copying.
const std::string& EndOfFileTargetMessage() {
    static const std::string kText = Utf8ToCp1252(
        "[Avertissement] : Ce batch contient des commandes qui ne seront correctement interprétés que par Windows "
        "NT.");
    return kText;
}

std::string AnalysisSummary(int errorCount, int warningCount, std::string_view fileName) {
    static const std::string kFound = Utf8ToCp1252(" avertissement(s) ont été(s) trouvé(s) dans ");
    std::string text = std::to_string(errorCount);
    text += " erreur(s) et ";
    text += std::to_string(warningCount);
    text += kFound;
    text += fileName;
    text += '.';
    return text;
}

const std::string& AnalysisRunningStatus() {
    static const std::string kText = "Analyse en cours, veuillez patienter...";
    return kText;
}

// The prefix is built once from AnalysisRunningStatus, whose own static is initialised by that
// call, so no order of initialisation across files matters. Each call then extends a copy and
// leaves the shared prefix untouched.
std::string AnalysisProgressStatus(std::string_view remainingTime) {
    static const std::string kText = AnalysisRunningStatus() + Utf8ToCp1252(" Temps restant estimé : ");
    std::string text = kText;
    text += remainingTime;
    return text;
}

// `summary` is appended as it stands, so the text of AnalysisSummary fits here without conversion.
std::string AnalysisFinishedStatus(std::string_view summary) {
    static const std::string kText = Utf8ToCp1252("Analyse terminée : ");
    std::string text = kText;
    text += summary;
    return text;
}

}  // namespace quillon::analysis
