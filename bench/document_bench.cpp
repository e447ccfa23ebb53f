// The document model against a plain read-and-index loop R (copy the bytes into a buffer, memchr for every LF into
// a vector of offsets), measured in the same run. R reuses one buffer that is already mapped, which makes it the
// fastest such loop and the ratios pessimistic: a document always reads into fresh memory. Each benchmark reports
// its time and, as "xR", that time divided by R for the same 100 MB text.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/bench_texts.h"
#include "core/document/document.h"

namespace quillon::document {
namespace {

using Clock = std::chrono::steady_clock;

// About 100 MB in 1,700,000 lines, and a 6 MB text of 100,000 lines.
const std::string& LargeText() {
    static const std::string text = bench::MakeBatchText(1'700'000, 57);
    return text;
}
const std::string& MediumText() {
    static const std::string text = bench::MakeBatchText(100'000, 58);
    return text;
}

// `buffer` holds at least file.size() bytes.
std::size_t ReadAndIndex(std::string_view file, char* buffer) {
    std::memcpy(buffer, file.data(), file.size());
    std::vector<std::size_t> starts{0};
    const char* at = buffer;
    const char* const end = at + file.size();
    while (const void* found = std::memchr(at, '\n', static_cast<std::size_t>(end - at))) {
        at = static_cast<const char*>(found) + 1;
        starts.push_back(static_cast<std::size_t>(at - buffer));
    }
    benchmark::DoNotOptimize(buffer);
    return starts.size();
}

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// R for the large text: the median of five runs, measured once per process.
double ReadAndIndexSeconds() {
    static const double seconds = [] {
        const std::unique_ptr<char[]> buffer(new char[LargeText().size()]);
        ReadAndIndex(LargeText(), buffer.get());  // maps the buffer's pages
        std::vector<double> runs;
        for (int i = 0; i < 5; ++i) {
            const auto start = Clock::now();
            benchmark::DoNotOptimize(ReadAndIndex(LargeText(), buffer.get()));
            runs.push_back(Seconds(start, Clock::now()));
        }
        std::sort(runs.begin(), runs.end());
        return runs[runs.size() / 2];
    }();
    return seconds;
}

// Runs `timed` once per iteration under manual timing, `untimed` around it, and reports the mean as a multiple of R.
template <typename Timed, typename Untimed>
void MeasureAgainstR(benchmark::State& state, Timed&& timed, Untimed&& untimed) {
    double total = 0;
    for (auto _ : state) {
        untimed();
        const auto start = Clock::now();
        timed();
        const double seconds = Seconds(start, Clock::now());
        state.SetIterationTime(seconds);
        total += seconds;
    }
    state.counters["xR"] = total / static_cast<double>(state.iterations()) / ReadAndIndexSeconds();
}

void BM_ReadAndIndex(benchmark::State& state) {
    const std::unique_ptr<char[]> buffer(new char[LargeText().size()]);
    ReadAndIndex(LargeText(), buffer.get());
    MeasureAgainstR(
        state, [&] { benchmark::DoNotOptimize(ReadAndIndex(LargeText(), buffer.get())); }, [] {});
}
BENCHMARK(BM_ReadAndIndex)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Open(benchmark::State& state) {
    MeasureAgainstR(
        state,
        [] {
            Document document;
            document.Load(LargeText());
            benchmark::DoNotOptimize(document.LineCount());
        },
        [] {});
    Document document;
    document.Load(LargeText());
    state.counters["lines"] = static_cast<double>(document.LineCount());
    state.counters["text_MB"] = static_cast<double>(document.Size()) / 1e6;
    state.counters["bytes_per_text_byte"] =
        static_cast<double>(document.MemoryBytes()) / static_cast<double>(document.Size());
}
BENCHMARK(BM_Open)->UseManualTime()->Unit(benchmark::kMillisecond);

// Typing at one place of the large text: the model's part of a keystroke once the gap is there.
void BM_Keystroke(benchmark::State& state) {
    Document document;
    document.Load(LargeText());
    const auto line = static_cast<std::size_t>(state.range(0)) * (document.LineCount() - 1) / 100;
    Selection caret = document.Type(Selection::Caret({line, 10}), "x");
    std::size_t typed = 0;
    MeasureAgainstR(
        state, [&] { caret = document.Type(caret, ++typed % 6 == 0 ? " " : "a"); }, [] {});
}
BENCHMARK(BM_Keystroke)->Arg(0)->Arg(50)->Arg(100)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Every keystroke at the other end of the file from the previous one: each pays a gap move across the whole text.
void BM_KeystrokeAlternatingEnds(benchmark::State& state) {
    Document document;
    document.Load(LargeText());
    const std::size_t lastLine = document.LineCount() - 1;
    std::size_t typed = 0;
    MeasureAgainstR(
        state,
        [&] {
            document.Type(Selection::Caret({++typed % 2 == 0 ? 0 : lastLine, 0}), "a");
        },
        [] {});
}
BENCHMARK(BM_KeystrokeAlternatingEnds)->UseManualTime()->Unit(benchmark::kMillisecond);

// The first keystroke after a jump from an edit at the other end of the text: what a structure that follows the
// previous edit pays for the distance.
void BM_FirstKeystrokeAfterJump(benchmark::State& state) {
    Document document;
    document.Load(LargeText());
    const std::size_t lastLine = document.LineCount() - 1;
    const auto line = static_cast<std::size_t>(state.range(0)) * lastLine / 100;
    const std::size_t farLine = line < lastLine / 2 ? lastLine : 0;
    MeasureAgainstR(
        state,
        [&] {
            document.Type(Selection::Caret({line, 3}), "a");
        },
        [&] {
            document.CloseTypingGroup();
            document.Type(Selection::Caret({farLine, 3}), "b");
            document.CloseTypingGroup();
        });
}
BENCHMARK(BM_FirstKeystrokeAfterJump)->Arg(0)->Arg(50)->Arg(100)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The first keystroke after a search: the view gathered the text in one piece, and the keystroke takes room again.
void BM_KeystrokeAfterView(benchmark::State& state) {
    Document document;
    document.Load(LargeText());
    const auto line = static_cast<std::size_t>(state.range(0)) * (document.LineCount() - 1) / 100;
    MeasureAgainstR(
        state,
        [&] {
            document.Type(Selection::Caret({line, 3}), "a");
        },
        [&] {
            document.CloseTypingGroup();
            benchmark::DoNotOptimize(document.View().data());
        });
}
BENCHMARK(BM_KeystrokeAfterView)->Arg(0)->Arg(50)->Arg(100)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The contiguous view for searching, with the gap at the very start of the text.
void BM_MoveGapAcrossFile(benchmark::State& state) {
    Document document;
    document.Load(LargeText());
    Selection caret = Selection::Caret({0, 0});
    MeasureAgainstR(
        state, [&] { benchmark::DoNotOptimize(document.View().data()); }, [&] { caret = document.Type(caret, "a"); });
}
BENCHMARK(BM_MoveGapAcrossFile)->UseManualTime()->Unit(benchmark::kMillisecond);

std::vector<RangeReplacement> FirstMatches(std::string_view text,
                                           std::string_view word,
                                           std::size_t count,
                                           std::string_view replacement) {
    std::vector<RangeReplacement> matches;
    for (std::size_t at = text.find(word); at != std::string_view::npos && matches.size() < count;
         at = text.find(word, at + word.size())) {
        matches.push_back({at, word.size(), replacement});
    }
    return matches;
}

// Replace all of 100,000 matches in the 6 MB text as one undo step, then its undo.
void BM_ReplaceAll(benchmark::State& state) {
    Document document;
    document.Load(MediumText());
    const auto matches = FirstMatches(document.View(), "e", 100'000, "E!");
    state.counters["matches"] = static_cast<double>(matches.size());
    MeasureAgainstR(
        state, [&] { document.ReplaceRanges(matches, {}, {}); }, [&] { document.Undo(); });
}
BENCHMARK(BM_ReplaceAll)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_UndoReplaceAll(benchmark::State& state) {
    Document document;
    document.Load(MediumText());
    const auto matches = FirstMatches(document.View(), "e", 100'000, "E!");
    MeasureAgainstR(
        state, [&] { document.Undo(); }, [&] { document.ReplaceRanges(matches, {}, {}); });
}
BENCHMARK(BM_UndoReplaceAll)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State& state) {
    Document document;
    document.Load(LargeText());
    MeasureAgainstR(
        state, [&] { benchmark::DoNotOptimize(document.SaveBytes().size()); }, [] {});
}
BENCHMARK(BM_Save)->UseManualTime()->Unit(benchmark::kMillisecond);

// Memory once the text's gap has had to grow (a paste larger than the room left after loading).
void BM_MemoryAfterGrowth(benchmark::State& state) {
    Document document;
    document.Load(LargeText());
    const std::string paste(4'000'000, 'x');
    for (auto _ : state) {
        document.ReplaceSelection(Selection::Caret({document.LineCount() / 2, 0}), paste);
        state.PauseTiming();
        document.Undo();
        state.ResumeTiming();
    }
    document.ReplaceSelection(Selection::Caret({0, 0}), paste);
    state.counters["bytes_per_text_byte"] =
        static_cast<double>(document.MemoryBytes()) / static_cast<double>(document.Size());
}
BENCHMARK(BM_MemoryAfterGrowth)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillon::document
