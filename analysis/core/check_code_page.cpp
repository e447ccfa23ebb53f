// The checker's code-page rule: what the OEM console makes of the ANSI text a script echoes.
#include "analysis/core/check_rules.h"
#include "analysis/core/check_texts.h"
#include "core/encoding/codepages.h"

namespace quillon::analysis {
namespace {

// Compares the two code pages on the upper half, since below 0x80 both are plain ASCII. Byte 0xE9,
// for instance, is "é" in CP1252 and "Ú" in code page 850, so it counts as shown differently.
bool ShownDifferently(unsigned char byte) {
    return byte >= 0x80 && encoding::Cp1252ToUnicode(byte) != encoding::Cp850ToUnicode(byte);
}

// Whether the text is UTF-8 with at least one character beyond ASCII.
bool LooksUtf8(CheckLines lines) {
    // Stays false for a pure ASCII script, which would otherwise pass every test below and be
    // taken for UTF-8.
    bool multibyte = false;
    for (const std::string& line : lines) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            const auto byte = static_cast<unsigned char>(line[i]);
            if (byte < 0x80)
                continue;
            std::size_t follow = 0;
            if ((byte & 0xE0) == 0xC0)
                follow = 1;
            else if ((byte & 0xF0) == 0xE0)
                follow = 2;
            else if ((byte & 0xF8) == 0xF0)
                follow = 3;
            // A zero `follow` means a continuation byte with no lead, or a byte that cannot lead.
            // The second test keeps the reads at `i + k` inside the line. One malformed sequence
            // settles the answer for the whole script: in "é la" as CP1252, 0xE9 asks for two
            // continuation bytes and finds a blank.
            if (follow == 0 || i + follow >= line.size())
                return false;
            for (std::size_t k = 1; k <= follow; ++k) {
                if ((static_cast<unsigned char>(line[i + k]) & 0xC0) != 0x80)
                    return false;
            }
            i += follow;
            multibyte = true;
        }
    }
    return multibyte;
}

// Whether the accents are already OEM: the bytes where code page 850 keeps its accented letters outnumber the
// ANSI ones.
bool LooksOem(CheckLines lines) {
    std::size_t oem = 0;
    std::size_t ansi = 0;
    for (const std::string& line : lines) {
        for (const char c : line) {
            const auto byte = static_cast<unsigned char>(c);
            // "é" is 0x82 in code page 850 and 0xE9 in CP1252, so the two ranges tell them apart.
            // Bytes 0xA6 to 0xBF count for neither side, and a tie, such as 0 to 0, is not OEM.
            if (byte >= 0x80 && byte <= 0xA5)
                ++oem;
            else if (byte >= 0xC0)
                ++ansi;
        }
    }
    return oem > ansi;
}

// Whether a command writes its text to the console.
bool IsConsoleOutput(const BatchCommand& command) {
    if (EqualsNoCase(command.word, "echo"))
        return true;
    // "set /p" prints its prompt, so the prompt can be garbled just as echoed text can.
    return EqualsNoCase(command.word, "set") && StartsWithNoCase(TrimBlanks(command.rest), "/p");
}

}  // namespace

std::string ConsoleRendering(std::string_view ansi) {
    std::string shown;
    shown.reserve(ansi.size());
    // One byte in gives one byte out: 0xE9 is read as U+00DA in code page 850 and comes back as
    // 0xDA, the CP1252 "Ú".
    for (const char c : ansi)
        shown += static_cast<char>(encoding::UnicodeToCp1252(encoding::Cp850ToUnicode(static_cast<unsigned char>(c))));
    return shown;
}

std::string ConvertLineToOem(std::string_view ansi) {
    return encoding::Cp1252ToCp850(ansi);
}

std::vector<CheckFinding> CheckCodePage(CheckLines lines, const ScriptScan& scan) {
    std::vector<CheckFinding> findings;
    // Both guesses look at the whole script before any line is judged, because the comparison
    // below makes sense only for bytes that are CP1252.
    if (LooksOem(lines) || LooksUtf8(lines))
        return findings;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto lineIndex = static_cast<std::int32_t>(i);
        for (const BatchCommand& command : scan.lines[i].commands) {
            if (!IsConsoleOutput(command))
                continue;
            bool differs = false;
            for (const char c : command.rest)
                differs = differs || ShownDifferently(static_cast<unsigned char>(c));
            if (!differs)
                continue;
            std::string_view text = TrimBlanks(command.rest);
            findings.push_back({CheckRule::CodePage, lineIndex, CodePageMessage(lineIndex, ConsoleRendering(text))});
            // One finding a line is enough; its message shows the text of the first command that
            // differs.
            break;
        }
    }
    return findings;
}

}  // namespace quillon::analysis
