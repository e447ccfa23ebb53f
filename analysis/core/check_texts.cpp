/*
 * Builds the French texts of a batch script check, each returned as a new string. A finding
 * message starts with the prefix from Located, then adds its own text, through Concat when names
 * or values are quoted inside it. The finding messages convert their own accented text to CP1252
 * once, into function statics; pure ASCII literals skip the conversion because their bytes are the
 * same in both encodings. Quoted names, operands and values are inserted as given, so they must
 * already be CP1252.
 */
#include "analysis/core/check_texts.h"

#include "core/encoding/utf.h"

namespace quillon::analysis {
namespace {

using encoding::Utf8ToCp1252;

// The index is 0-based and the printed number 1-based: index 4 gives "Ligne 5". Widening to 64
// bits before the + 1 keeps the largest 32-bit index from overflowing.
std::string Located(std::int32_t lineIndex) {
    return Utf8ToCp1252("[Vérification] Ligne ") + std::to_string(static_cast<std::int64_t>(lineIndex) + 1) + " : ";
}

// Callers pass temporaries such as the result of Located as views. They live until the end of the
// calling expression, and the joined text is an owned string by then, so no view outlives its
// source.
std::string Concat(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (const std::string_view part : parts)
        text += part;
    return text;
}

}  // namespace

// The name appears twice, first between percent signs and then between exclamation marks. With
// lineIndex 9, name "n" and setLineIndex 7, the text reads "Ligne 10 : %n% est lu [...] (ligne 8)
// [...] lisez !n!.".
std::string BlockVariableMessage(std::int32_t lineIndex, std::string_view name, std::int32_t setLineIndex) {
    static const std::string kMiddle = Utf8ToCp1252("% est lu dans le bloc entre parenthèses qui le modifie (ligne ");
    static const std::string kEnd = Utf8ToCp1252(
        ") : la lecture donne la valeur d'avant le bloc. Ajoutez 'setlocal enabledelayedexpansion' et lisez !");
    return Concat({Located(lineIndex), "%", name, kMiddle, std::to_string(static_cast<std::int64_t>(setLineIndex) + 1),
                   kEnd, name, "!."});
}

std::string BangWithoutDelayMessage(std::int32_t lineIndex, std::string_view name) {
    static const std::string kMiddle = Utf8ToCp1252(
        "! n'est pas remplacé par sa valeur : l'expansion retardée n'est pas activée. Ajoutez 'setlocal "
        "enabledelayedexpansion' avant cette ligne.");
    return Concat({Located(lineIndex), "!", name, kMiddle});
}

// The two spellings differ because the interpreter removes one caret from unquoted text before
// delayed expansion runs, and the second then protects the '!'. Between quotes the first step
// leaves carets alone, so one is enough.
std::string VanishingBangMessage(std::int32_t lineIndex) {
    static const std::string kText = Utf8ToCp1252(
        "avec l'expansion retardée activée, le '!' de ce texte disparaît à l'affichage. Écrivez ^^! (ou ^! entre "
        "guillemets) pour l'afficher.");
    return Located(lineIndex) + kText;
}

std::string UnclosedParenthesisMessage(std::int32_t lineIndex) {
    static const std::string kText = Utf8ToCp1252(
        "cette parenthèse ouvrante n'est jamais fermée : le bloc avale la suite du script. Ajoutez la ')' qui "
        "termine le bloc.");
    return Located(lineIndex) + kText;
}

std::string StrayParenthesisMessage(std::int32_t lineIndex) {
    static const std::string kText =
        Utf8ToCp1252("cette parenthèse fermante ne ferme aucun bloc. Supprimez-la, ou écrivez ^) pour l'afficher.");
    return Located(lineIndex) + kText;
}

// The blank after the first name is added here, so `name` comes without it. For name "x" and value
// "1" the text quotes 'x ' as the real variable name and proposes 'set x=1'.
std::string SetBlanksMessage(std::int32_t lineIndex, std::string_view name, std::string_view value) {
    static const std::string kMiddle =
        Utf8ToCp1252("' avec l'espace, et sa valeur commence par un espace. Écrivez 'set ");
    return Concat({Located(lineIndex), "les espaces autour de '=' comptent : la variable s'appelle '", name, " ",
                   kMiddle, name, "=", value, "'."});
}

// Unlike the variable messages, this adds no percent signs: the operand "%x%" brings its own and
// ends up in the advice as "%x%"=="...".
std::string IfEmptyOperandMessage(std::int32_t lineIndex, std::string_view operand) {
    static const std::string kMiddle = Utf8ToCp1252(
        " est vide, la comparaison de 'if' est incomplète et le script s'arrête sur une erreur de syntaxe. Mettez "
        "les deux côtés entre guillemets : \"");
    return Concat({Located(lineIndex), "si ", operand, kMiddle, operand, "\"==\"...\"."});
}

std::string ExitWithoutBMessage(std::int32_t lineIndex) {
    static const std::string kText = Utf8ToCp1252(
        "'exit' sans /b dans une procédure appelée ferme aussi la console du script appelant. Écrivez 'exit /b' "
        "pour ne quitter que la procédure.");
    return Located(lineIndex) + kText;
}

std::string CodePageMessage(std::int32_t lineIndex, std::string_view consoleText) {
    static const std::string kBefore = Utf8ToCp1252("la console (page de codes 850) affichera « ");
    static const std::string kAfter = Utf8ToCp1252(" ». Double-cliquez pour convertir cette ligne de ANSI en OEM.");
    return Concat({Located(lineIndex), kBefore, consoleText, kAfter});
}

// Zero has a sentence of its own, and exactly one finding takes the singular.
std::string CheckSummary(std::size_t findingCount) {
    if (findingCount == 0)
        return Utf8ToCp1252("Vérification terminée : aucun problème trouvé.");
    return Utf8ToCp1252("Vérification terminée : ") + std::to_string(findingCount) +
           (findingCount == 1 ? Utf8ToCp1252(" problème trouvé.") : Utf8ToCp1252(" problèmes trouvés."));
}

// Every literal here is ASCII, so the text is valid UTF-8 without conversion. An accented word
// added here must stay UTF-8, unlike in the functions above.
std::string ConvertLineQuestion(std::int32_t lineIndex) {
    return "Convertir la ligne " + std::to_string(static_cast<std::int64_t>(lineIndex) + 1) +
           " de ANSI en OEM, pour que la console l'affiche comme vous la lisez ?";
}

}  // namespace quillon::analysis
