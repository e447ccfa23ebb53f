/*
 * Assembles the text of a new batch file by appending lines to one string, from the echo and clear
 * screen lines through the description to a body chosen by the compatibility setting. Small
 * helpers add the parts that several cases share. The text is single-byte throughout, so accented
 * literals of this UTF-8 source are converted before they are added. AddLine ends a line, while
 * the last line of each body is appended directly and so stays without a break.
 */
#include "wizards/core/new_batch_skeleton.h"

#include "core/encoding/utf.h"

namespace quillon::wizards {

// Each name begins with the hexadecimal digit that the color command takes, and its index equals
// that digit's value. FirstCharacter relies on this layout.
const std::array<std::string_view, 16> kConsoleColourNames = {
    "0 - Noir",  "1 - Bleu foncé", "2 - Vert",  "3 - Bleu-gris",  "4 - Marron",     "5 - Pourpre",
    "6 - Kaki",  "7 - Gris clair", "8 - Gris",  "9 - Bleu clair", "A - Vert clair", "B - Cyan",
    "C - Rouge", "D - Rose",       "E - Jaune", "F - Blanc",
};

namespace {

constexpr char kBreak[] = "\r\n";
constexpr char kRule[] = "REM --------------------------------------------------------";

void AddLine(std::string& text, std::string_view line) {
    text += line;
    text += kBreak;
}

// Blanks and control characters, as a trim of the description sees them.
bool IsBlankOrControl(char c) {
    // The cast matters where char is signed: accented bytes such as 0xE9 would be negative and
    // count as blank.
    return static_cast<unsigned char>(c) <= ' ';
}

// An empty text counts as blank, so an empty title or description needs no test of its own.
bool IsBlank(std::string_view text) {
    for (const char c : text) {
        if (!IsBlankOrControl(c))
            return false;
    }
    return true;
}

// Every break the box holds (CR LF, or a lone CR or LF) is followed by "REM ".
std::string RemarkLines(std::string_view remarks) {
    // "a\r\nb" becomes "a\r\nREM b". The first line gets no prefix here; NewBatchSkeleton adds it.
    std::string result;
    for (std::size_t index = 0; index < remarks.size(); ++index) {
        const char c = remarks[index];
        if (c != '\r' && c != '\n') {
            result += c;
            continue;
        }
        // Steps over the LF of a pair, so that CR LF gives one new line instead of two.
        if (c == '\r' && index + 1 < remarks.size() && remarks[index + 1] == '\n')
            ++index;
        result += kBreak;
        result += "REM ";
    }
    return result;
}

// Tests for empty first because front() on an empty view is undefined.
std::string FirstCharacter(std::string_view text) {
    return text.empty() ? std::string() : std::string(1, text.front());
}

// "0 - Noir" and "F - Blanc" give "color 0F". A blank title drops the title line, but the color
// line is still written.
void AddNtOptions(std::string& text, const NewBatchChoices& choices) {
    if (!IsBlank(choices.title))
        AddLine(text, "title " + choices.title);
    AddLine(text, "color " + FirstCharacter(choices.background) + FirstCharacter(choices.foreground));
}

// The code goes between the test of the system and the message for the wrong one.
void AddGuardedEnd(std::string& text, std::string_view wrongSystemMessage) {
    // The goto keeps a normal run from falling into the message. The labels must match the "goto
    // OSerr" lines written by the callers.
    AddLine(text, "");
    AddLine(text, "REM - Entrez votre code ici");
    AddLine(text, "");
    AddLine(text, "Goto bEnd");
    AddLine(text, ":OSerr");
    AddLine(text, wrongSystemMessage);
    text += ":bEnd";
}

}  // namespace

std::string NewBatchSkeleton(const NewBatchChoices& choices) {
    std::string text;
    if (choices.echoOff)
        AddLine(text, "@echo off");
    if (choices.clearScreen)
        AddLine(text, "cls");
    AddLine(text, "");

    const std::string remarks = RemarkLines(choices.remarks);
    if (!IsBlank(remarks)) {
        AddLine(text, kRule);
        AddLine(text, "REM " + remarks);
        AddLine(text, kRule);
        AddLine(text, "");
        AddLine(text, "");
    }

    // Each case ends its text without a line break, which keeps the promise made in the header.
    switch (choices.compatibility) {
        case Compatibility::kAllVersions:
            if (choices.ntOptions) {
                // On other systems the jump skips the title and color lines, and both paths meet
                // again at NextStep.
                AddLine(text, "if not \"%os%\"==\"Windows_NT\" goto NextStep");
                AddLine(text, encoding::Utf8ToCp1252("REM --- Section spécifique à Windows NT ---"));
                AddNtOptions(text, choices);
                AddLine(text, ":NextStep");
                AddLine(text, "");
            }
            text += "REM ---- Entrez votre code ici ----";
            break;
        case Compatibility::kWindowsNt:
            AddLine(text, "if not \"%os%\" ==\"Windows_NT\" goto OSerr");
            if (choices.ntOptions)
                AddNtOptions(text, choices);
            AddGuardedEnd(text, "echo Ce batch ne fonctionne que sous Windows NT.");
            break;
        // The NT options are ignored here, even if ntOptions is still set.
        case Compatibility::kWindows9x:
            AddLine(text, "if \"%os%\"==\"Windows_NT\" goto OSerr");
            AddGuardedEnd(text, "echo Ce batch ne fonctionne pas sous Windows NT.");
            break;
    }
    return text;
}

}  // namespace quillon::wizards
