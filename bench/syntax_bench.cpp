// Highlighting speed: a whole 100,000-line batch file (goal: at most 20 ms) and one screen of 60 lines (goal: at
// most 1 ms), lexed line by line with the state carried along as the editor does.

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/syntax/batch_lexer.h"

namespace {

using quillon::syntax::LexBatchLine;
using quillon::syntax::LineState;
using quillon::syntax::Token;

// Lines as a real script mixes them: comments, labels, loops, tests, redirections, variables, accented text.
constexpr std::string_view kSampleLines[] = {
    "@echo off",
    "rem Sauvegarde quotidienne des donn\xE9"
    "es du service comptable",
    ":: Param\xE8tres",
    "setlocal enabledelayedexpansion",
    "set CIBLE=%~dp0sauvegarde\\%DATE:~6,4%-%DATE:~3,2%",
    "if not exist \"%CIBLE%\" md \"%CIBLE%\" 2>nul",
    "for %%f in (*.txt *.doc) do (",
    "    copy /y \"%%~ff\" \"%CIBLE%\\%%~nxf\" >> journal.log 2>&1",
    "    set /a compteur=!compteur!+1",
    ")",
    "if errorlevel 1 goto erreur",
    "echo Copie termin\xE9"
    "e : !compteur! fichiers ^& 100%% v\xE9rifi\xE9s",
    "call :nettoyer %1 %2",
    "goto :eof",
    ":erreur",
    "echo Une erreur est survenue pendant la copie du fichier %1 > con",
    "pause",
    ":nettoyer",
    "del /q \"%TEMP%\\*.tmp\" > nul 2>&1 || echo Rien \xE0 supprimer",
    "exit /b 0",
};

constexpr std::size_t kFileLines = 100'000;

const std::vector<std::string>& BatchLines() {
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> result;
        result.reserve(kFileLines);
        for (std::size_t i = 0; i < kFileLines; ++i) {
            std::string line(kSampleLines[i % std::size(kSampleLines)]);
            if (i % 7 == 3)
                line += " rem " + std::to_string(i);  // a little variety in lengths and numbers
            result.push_back(std::move(line));
        }
        return result;
    }();
    return lines;
}

void LexLines(benchmark::State& state, std::size_t lineCount) {
    const auto& lines = BatchLines();
    std::vector<Token> tokens;
    tokens.reserve(256);
    std::size_t tokenCount = 0;
    for (auto _ : state) {
        LineState lineState{};
        for (std::size_t i = 0; i < lineCount; ++i) {
            lineState = LexBatchLine(lines[i], lineState, tokens);
            tokenCount += tokens.size();
        }
        benchmark::DoNotOptimize(lineState);
    }
    benchmark::DoNotOptimize(tokenCount);
    state.counters["lines"] = static_cast<double>(lineCount);
}

void BM_LexWholeFile100kLines(benchmark::State& state) {
    LexLines(state, kFileLines);
}
BENCHMARK(BM_LexWholeFile100kLines)->Unit(benchmark::kMillisecond);

void BM_LexOneScreen60Lines(benchmark::State& state) {
    LexLines(state, 60);
}
BENCHMARK(BM_LexOneScreen60Lines)->Unit(benchmark::kMicrosecond);

}  // namespace
