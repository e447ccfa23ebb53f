/*
 * Checks the keyboard input wizard's choices and writes the batch text for them. CheckChoice is
 * meant to run first, because ChoiceCode inserts the strings without testing them. Key positions
 * link the parts: the key at index i - 1 gives exit level i and the label MARQUEi.
 */
#include "wizards/core/choice_code.h"

#include "core/encoding/utf.h"

namespace quillon::wizards {

ChoiceProblem CheckChoice(const ChoiceChoices& choices) {
    if (choices.keys.empty())
        return ChoiceProblem::kGeneralIncomplete;
    // The emptiness test must precede the search below, as find reports an empty string as present
    // at position 0.
    if (choices.timeout && (choices.defaultKey.empty() || choices.delay.empty()))
        return ChoiceProblem::kAdvancedIncomplete;
    if (choices.timeout && choices.keys.find(choices.defaultKey) == std::string::npos)
        return ChoiceProblem::kDefaultNotAKey;
    return ChoiceProblem::kNone;
}

std::string ChoiceCode(const ChoiceChoices& choices) {
    // An added line of a batch file: console bytes.
    static const std::string kPressed = encoding::Utf8ToCp850("REM L'utilisateur a pressé la touche ");
    std::string code = "CHOICE /C:" + choices.keys;
    if (choices.hideKeys)
        code += " /N";
    if (choices.caseSensitive)
        code += " /S";
    if (choices.timeout)
        code += " /T:" + choices.defaultKey + "," + choices.delay;
    code += " \"" + choices.prompt + "\"\r\n";
    const std::size_t count = choices.keys.size();
    // Counts down to 1, so the unsigned index never passes below zero. Keys "ON" give the test for
    // 2 (N) first, then the one for 1 (O).
    for (std::size_t i = count; i >= 1; --i) {
        const std::string number = std::to_string(i);
        code += "If ERRORLEVEL==" + number + " goto MARQUE" + number + "\r\n";
    }
    code += "\r\n";
    for (std::size_t i = 1; i <= count; ++i) {
        code += ":MARQUE" + std::to_string(i) + "\r\n";
        code += kPressed + choices.keys[i - 1] + "\r\n";
        code += "goto Fin\r\n\r\n";
    }
    code += "\r\n\r\n:Fin\r\nREM Fin du test";
    return code;
}

}  // namespace quillon::wizards
