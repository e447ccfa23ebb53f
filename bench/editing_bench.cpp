// What the editor control does per frame on a huge file, measured on the portable side: catching the lexer states
// up by the per-frame budget (20,000 lines) after a jump into a 1,700,000-line file, lexing one screen, and the
// edit-control offset of a caret near the end. Goal: each well under a 16 ms frame.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_texts.h"
#include "core/document/document.h"
#include "core/editing/crlf_offsets.h"
#include "core/editing/line_lexing.h"

namespace {

using quillon::document::Document;

constexpr std::size_t kHugeLineCount = 1'700'000;
constexpr std::size_t kFrameBudget = 20'000;

void BM_LexerCatchUpOneFrameBudget(benchmark::State& state) {
    Document document;
    document.Load(quillon::bench::MakeBatchText(kFrameBudget + 100, 40));
    for (auto _ : state) {
        state.PauseTiming();
        document.ReplaceLine(0, "echo debut");  // forgets every state after line 1
        state.ResumeTiming();
        benchmark::DoNotOptimize(quillon::editing::MakeLexerStateKnown(document, kFrameBudget, kFrameBudget));
    }
}
BENCHMARK(BM_LexerCatchUpOneFrameBudget)->Unit(benchmark::kMillisecond);

void BM_LexOneScreenInHugeFile(benchmark::State& state) {
    Document document;
    document.Load(quillon::bench::MakeBatchText(kHugeLineCount, 40));
    std::vector<quillon::syntax::Token> tokens;
    const std::size_t top = kHugeLineCount / 2;
    for (auto _ : state) {
        for (std::size_t line = top; line < top + 60; ++line)
            quillon::editing::LexDocumentLine(document, line, tokens);
        benchmark::DoNotOptimize(tokens.data());
    }
}
BENCHMARK(BM_LexOneScreenInHugeFile)->Unit(benchmark::kMicrosecond);

void BM_CrLfOffsetNearTheEndOfHugeFile(benchmark::State& state) {
    Document document;
    document.Load(quillon::bench::MakeBatchText(kHugeLineCount, 40));
    for (auto _ : state)
        benchmark::DoNotOptimize(quillon::editing::CrLfOffsetOf(document, {kHugeLineCount - 2, 3}));
}
BENCHMARK(BM_CrLfOffsetNearTheEndOfHugeFile)->Unit(benchmark::kMillisecond);

}  // namespace
