// Search speed over 100 MB of batch text, each figure also given as a ratio ("xR") to R, a plain read-and-index
// pass over the same bytes (copy them, then list the line starts with memchr) measured in the same run. Goals:
// find next without a match at most 3 R matching case, 6 R ignoring case or whole word; replace all of 100,000
// matches in 6 MB well under 100 ms.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/search/find.h"
#include "core/search/replace.h"

namespace {

using quillon::search::ApplyEdits;
using quillon::search::Find;
using quillon::search::PlanReplaceAll;
using quillon::search::SearchOptions;

constexpr std::string_view kLines[] = {
    "@echo off\r\n",
    "rem Sauvegarde quotidienne des donn\xE9"
    "es du service comptable\r\n",
    "set CIBLE=%~dp0sauvegarde\\%DATE:~6,4%-%DATE:~3,2%\r\n",
    "if not exist \"%CIBLE%\" md \"%CIBLE%\" 2>nul\r\n",
    "for %%f in (*.txt *.doc) do copy /y \"%%~ff\" \"%CIBLE%\\%%~nxf\" >> journal.log 2>&1\r\n",
    "echo Copie termin\xE9"
    "e : !compteur! fichiers v\xE9rifi\xE9s\r\n",
    "if errorlevel 1 goto erreur\r\n",
    "del /q \"%TEMP%\\*.tmp\" > nul 2>&1 || echo Rien \xE0 supprimer\r\n",
};

std::string RepeatLines(std::size_t size) {
    std::string text;
    text.reserve(size + 128);
    for (std::size_t i = 0; text.size() < size; ++i)
        text += kLines[i % std::size(kLines)];
    return text;
}

const std::string& HundredMegabytes() {
    static const std::string text = RepeatLines(100u << 20);
    return text;
}

// R: the cheapest honest pass over the document, copying it and indexing its lines.
void ReadAndIndex(std::string_view text, std::vector<char>& copy, std::vector<std::size_t>& lineStarts) {
    std::memcpy(copy.data(), text.data(), text.size());
    lineStarts.clear();
    lineStarts.push_back(0);
    const char* begin = copy.data();
    const char* end = begin + text.size();
    for (const char* p = begin; (p = static_cast<const char*>(std::memchr(p, '\n', end - p))) != nullptr;) {
        ++p;
        lineStarts.push_back(static_cast<std::size_t>(p - begin));
    }
    benchmark::DoNotOptimize(lineStarts.data());
}

double SecondsPer(int repetitions, auto&& work) {
    double best = 1e9;
    for (int i = 0; i < repetitions; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// R measured once per run, the best of five, so that every search benchmark can report its ratio.
double ReadAndIndexSeconds() {
    static const double seconds = [] {
        const std::string& text = HundredMegabytes();
        std::vector<char> copy(text.size());
        std::vector<std::size_t> lineStarts;
        ReadAndIndex(text, copy, lineStarts);  // touch the pages and grow the vector before timing
        return SecondsPer(5, [&] { ReadAndIndex(text, copy, lineStarts); });
    }();
    return seconds;
}

void BM_ReadAndIndex100MB(benchmark::State& state) {
    const std::string& text = HundredMegabytes();
    std::vector<char> copy(text.size());
    std::vector<std::size_t> lineStarts;
    for (auto _ : state)
        ReadAndIndex(text, copy, lineStarts);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadAndIndex100MB)->Unit(benchmark::kMillisecond);

void FindNoMatch(benchmark::State& state, std::string_view pattern, SearchOptions options) {
    const std::string& text = HundredMegabytes();
    const double r = ReadAndIndexSeconds();
    const std::size_t from = options.backwards ? text.size() : 0;
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto found = Find(text, from, pattern, options);
        benchmark::DoNotOptimize(found);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (found)
            state.SkipWithError("the pattern must not occur");
    }
    state.counters["xR"] = total / static_cast<double>(state.iterations()) / r;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// "introuvable" occurs nowhere; "cho" occurs in every "echo" but never as a whole word.
BENCHMARK_CAPTURE(FindNoMatch, MatchCase, "introuvable", SearchOptions{.matchCase = true})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindNoMatch, MatchCaseShort, "zq", SearchOptions{.matchCase = true})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindNoMatch, IgnoreCase, "introuvable", SearchOptions{})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindNoMatch, IgnoreCaseAccented, "\xC9l\xE9ment", SearchOptions{})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindNoMatch, WholeWordPiecesOnly, "cho", SearchOptions{.wholeWord = true})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindNoMatch, BackwardsIgnoreCase, "introuvable", SearchOptions{.backwards = true})
    ->Unit(benchmark::kMillisecond);

// 100,000 occurrences of the pattern in about 6 MB, all replaced: the edits, then the new text.
void BM_ReplaceAll100kIn6MB(benchmark::State& state) {
    static const std::string text = [] {
        std::string t;
        for (int i = 0; i < 100'000; ++i)
            t += "copy /y %SOURCE%\\*.txt \"%CIBLE%\\archives\\ancien\" > nul\r\n";
        return t;
    }();
    std::size_t newSize = 0;
    for (auto _ : state) {
        const auto edits = PlanReplaceAll(text, 0, "%source%", "\"%ORIGINE%\"", SearchOptions{});
        if (edits.size() != 100'000)
            state.SkipWithError("expected 100,000 matches");
        newSize += ApplyEdits(text, edits).size();
    }
    benchmark::DoNotOptimize(newSize);
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_ReplaceAll100kIn6MB)->Unit(benchmark::kMillisecond);

}  // namespace
