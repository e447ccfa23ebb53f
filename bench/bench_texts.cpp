/*
 * Builds a repeatable text from fixed commands, padded with filler and cut to length, using a
 * generator with a constant seed.
 */
#include "bench/bench_texts.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace quillon::bench {
namespace {

// The split literal ends the \xE9 escape; joined, the following "e" would be read as another hex
// digit.
constexpr std::array<std::string_view, 12> kCommands = {
    "@echo off",
    "set fichier=%~dp0donn\xE9"
    "es.txt",
    "if exist \"%fichier%\" goto suite",
    "echo Copie en cours",
    "copy /b %1 %2 >nul",
    ":suite",
    "for %%f in (*.bat) do echo %%f",
    "rem Fin du traitement",
    "call sous_programme.bat %*",
    "cd /d \"%USERPROFILE%\\Documents\"",
    "del /q *.tmp 2>nul",
    "pause",
};
constexpr std::array<std::string_view, 6> kFiller = {" %variable%", " fichier.txt", " REM note",
                                                     " echo.",      " /y",          " et"};

}  // namespace

std::string MakeBatchText(std::size_t lineCount, std::size_t averageLineLength) {
    std::string text;
    text.reserve(lineCount * (averageLineLength + 2));
    std::uint32_t state = 12345;
    // The shift drops the low bits, which repeat after short periods in a generator modulo 2^32.
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    const std::size_t spread = averageLineLength / 2;
    for (std::size_t i = 0; i < lineCount; ++i) {
        // Pairs of lines are spread symmetrically around the average, so the total size is exact.
        const std::size_t delta = (i / 2 * 7919) % (spread + 1);
        const std::size_t length = i % 2 == 0 ? averageLineLength - delta : averageLineLength + delta;
        const std::size_t lineStart = text.size();
        text += kCommands[next() % kCommands.size()];
        while (text.size() - lineStart < length)
            text += kFiller[next() % kFiller.size()];
        // Cuts off what the last piece added beyond the length.
        text.resize(lineStart + length);
        text += "\r\n";
    }
    return text;
}

}  // namespace quillon::bench
