// The error finder on generated batch files of 1,000 to 100,000 lines: FindErrors against the plain rescanning
// version kept in the tests (compiled in here from tests/host), whose work grows with the square of the line
// count. The rescanning version stops at 30,000 lines; larger sizes would take minutes. Goal: 100,000 lines in
// well under a second.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/core/error_finder.h"
#include "tests/host/analysis/analysis_reference.cpp"

namespace {

using quillon::analysis::ErrorFinderResult;

constexpr std::array<std::string_view, 8> kCommands = {
    "echo Copie des fichiers en cours",
    "set CIBLE=%~dp0sauvegarde",
    "copy /y \"%SOURCE%\\*.txt\" \"%CIBLE%\" >nul",
    "for %%f in (*.log) do del /q \"%%f\"",
    "rem Les \xE9tapes suivantes v\xE9rifient le r\xE9sultat",
    "if not exist \"%CIBLE%\" md \"%CIBLE%\"",
    "echo Termin\xE9 \xE0 %TIME%",
    "cd /d \"%USERPROFILE%\\Documents\"",
};

// A tenth of the lines declare a label (each name once), a tenth jump to one, some of which no line declares,
// a few call one, and the odd echo line hides "goto" inside a word.
std::vector<std::string> MakeBatchWithLabels(std::size_t lineCount) {
    std::vector<std::string> lines;
    lines.reserve(lineCount);
    std::uint32_t state = 2024;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    const std::uint32_t labelCount = static_cast<std::uint32_t>(lineCount / 10 + 1);
    std::uint32_t declared = 0;
    for (std::size_t i = 0; i < lineCount; ++i) {
        const std::uint32_t kind = next() % 40;
        if (kind < 4)
            lines.push_back(":Etape" + std::to_string(declared++));
        else if (kind < 8)
            lines.push_back("if errorlevel 1 goto etape" + std::to_string(next() % (labelCount + labelCount / 50)));
        else if (kind < 9)
            lines.push_back("call :etape" + std::to_string(next() % labelCount) + " %1");
        else if (kind < 10 && next() % 8 == 0)
            lines.emplace_back("echo Utilisez gotoxy pour placer le curseur");
        else
            lines.emplace_back(kCommands[next() % kCommands.size()]);
    }
    return lines;
}

template <ErrorFinderResult (*Analyse)(std::span<const std::string>, std::string_view)>
void BM_Analysis(benchmark::State& state) {
    const std::vector<std::string> lines = MakeBatchWithLabels(static_cast<std::size_t>(state.range(0)));
    std::size_t findings = 0;
    for (auto _ : state) {
        const ErrorFinderResult result = Analyse(lines, "sauvegarde.bat");
        findings = result.SyntaxeErrors.size();
        benchmark::DoNotOptimize(findings);
    }
    state.counters["findings"] = static_cast<double>(findings);
    state.counters["lines/s"] = benchmark::Counter(
        static_cast<double>(lines.size()) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_Analysis<quillon::analysis::FindErrors>)
    ->Name("ErrorFinder/FindErrors")
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Analysis<quillon::analysis::reference::FindErrorsByRescanning>)
    ->Name("ErrorFinder/Rescanning")
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(30'000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
