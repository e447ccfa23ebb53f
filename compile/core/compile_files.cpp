/*
 * Computes the pieces of a compile that need neither disk nor process: the time limit, the command
 * lines and the bytes of the failure console. The code that runs the compiler asks for them one by
 * one and does the starting and the writing itself. The functions share no state and can be called
 * in any order.
 */
#include "compile/core/compile_files.h"

#include <algorithm>

#include "core/encoding/utf.h"

namespace quillon::compile {
namespace {

constexpr std::size_t kMinimumLines = 50;
constexpr std::size_t kLongFileLines = 500;
constexpr std::size_t kLongFileFallback = 300;

std::string Repeated(std::string_view piece, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += piece;
    return text;
}

}  // namespace

int CompileWaitSeconds(std::size_t lineCount) {
    std::size_t lines = std::max(lineCount, kMinimumLines);
    // Falls to 300 before the rounding up to whole seconds: 51 lines give (51 + 9) / 10 = 6, 10
    // count as 50 and give 5, 500 give 50, and 501 give 30.
    if (lines > kLongFileLines)
        lines = kLongFileFallback;
    return static_cast<int>((lines + 9) / 10);
}

std::u16string CompilerCommandLine(std::u16string_view compilerPath) {
    return u"\"" + std::u16string(compilerPath) + u"\" " + std::u16string(kSourceName);
}

std::u16string ResultCommandLine(std::u16string_view resultPath, std::u16string_view parameters) {
    std::u16string commandLine = u"\"" + std::u16string(resultPath) + u"\"";
    if (!parameters.empty())
        commandLine += u" " + std::u16string(parameters);
    return commandLine;
}

std::string FailureConsoleBytes() {
    // The message between its two side bars is 73 characters wide, spaces included, and the
    // separator adds both corners: 73 + 2 = 75. A reworded message needs new widths.
    constexpr std::size_t kFrameWidth = 73;
    constexpr std::size_t kSeparatorWidth = 75;
    const std::string lines[] = {
        "@echo off",
        "cls",
        "if \"%os%\"==\"Windows_NT\" title Fenêtre de compilation",
        "echo ╔" + Repeated("═", kFrameWidth) + "╗",
        "echo ║ Impossible de compiler Batch car Bat2Exec a renvoyé l'erreur suivante : ║",
        "echo ╚" + Repeated("═", kFrameWidth) + "╝",
        "bat2exec.com file.bat",
        "echo.",
        "echo " + Repeated("─", kSeparatorWidth),
        "echo Tentez de modifier votre fichier dans Quillon, puis recommencez.",
        "pause>nul",
        "cls",
    };
    std::string bytes;
    // Widths count characters, not bytes: a frame piece takes three bytes in UTF-8 and one in code
    // page 850.
    for (const std::string& line : lines)
        bytes += encoding::Utf8ToCp850(line) + "\r\n";
    return bytes;
}

}  // namespace quillon::compile
