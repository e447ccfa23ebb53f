// The script checker on generated batch files of 1,000 to 100,000 lines, blocks, jumps and echoes mixed. Goal:
// 100,000 lines in well under a second, the work growing with the line count only.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/core/check_rules.h"

namespace {

constexpr std::array<std::string_view, 12> kLines = {
    "echo Copie des fichiers en cours",
    "set CIBLE=%~dp0sauvegarde",
    "if not exist \"%CIBLE%\" md \"%CIBLE%\"",
    "for %%f in (*.log) do (",
    "  set nom=%%~nf",
    "  echo %nom% ^(journal^)",
    ")",
    "rem Les \xE9tapes suivantes v\xE9rifient le r\xE9sultat",
    "if %1==aide goto aide",
    "echo Termin\xE9 \xE0 %TIME%",
    "call :sous %CIBLE%",
    "set total = 0",
};

std::vector<std::string> MakeScript(std::size_t lineCount) {
    std::vector<std::string> lines;
    lines.reserve(lineCount);
    for (std::size_t i = 0; i < lineCount; ++i)
        lines.emplace_back(i % 97 == 0 ? ":sous" : kLines[i % kLines.size()]);
    return lines;
}

void BM_CheckScript(benchmark::State& state) {
    const std::vector<std::string> lines = MakeScript(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(quillon::analysis::CheckScript(lines));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CheckScript)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
