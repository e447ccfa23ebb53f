/*
 * Provides what the benchmarks share: timing, statistics, message handling, the test file and the
 * reference loop. A measurement starts a Stopwatch, does its work, paints with PaintNow so that
 * drawing falls inside the timed span, and puts the elapsed milliseconds into Samples.
 * PumpPendingMessages and WaitUntilSettled then let queued work run outside that span.
 * MakeBatchFile builds its content from the line index alone, so the same line count gives the
 * same bytes in each run, and ReadAndIndex goes over a file in the simplest way to give the unit
 * for the other figures.
 */
#include "bench_support.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "platform/unique_handle.h"

namespace quillon::benchwin {

namespace {

// Typical batch lines; each generated line starts with one and is padded towards a length that varies from line
// to line, so that the file looks like a real script rather than one repeated row.
constexpr const char* kTemplates[] = {
    "echo Traitement de l'etape %zu en cours",
    "if exist fichier%zu.txt del fichier%zu.txt",
    "set VARIABLE%zu=valeur",
    ":etiquette%zu",
    "rem commentaire numero %zu",
    "for %%%%f in (*.log) do type %%%%f >> journal%zu.txt",
    "goto suite%zu",
    "  copy /y source\\%zu.dat destination\\ > nul",
    "if \"%%ERRORLEVEL%%\"==\"%zu\" (",
    ")",
};
constexpr char kFiller[] = " --option valeur chemin\\vers\\dossier fichier.txt donnees supplementaires";

// The index is passed twice because one template has two placeholders; printf ignores surplus
// arguments. Index 1 gives "if exist fichier1.txt del fichier1.txt", 38 characters, and the target
// 18 + 37 = 55 adds 17 characters of filler. Index 0 already has 37 characters against a target of
// 18 and stays as it is.
std::string MakeLine(std::size_t index) {
    char buffer[256];
    const char* pattern = kTemplates[index % std::size(kTemplates)];
    int length = std::snprintf(buffer, sizeof buffer, pattern, index, index);
    std::string line(buffer, static_cast<std::size_t>(std::max(length, 0)));
    const std::size_t target = 18 + (index * 37) % 81;  // 18..98, about 58 on average
    std::size_t filler = 0;
    // The modulus leaves out the terminating NUL that sizeof counts, so the filler repeats without
    // putting a zero byte in the line.
    while (line.size() < target)
        line += kFiller[filler++ % (sizeof kFiller - 1)];
    return line;
}

}  // namespace

Stopwatch::Stopwatch() {
    LARGE_INTEGER frequency{};
    ::QueryPerformanceFrequency(&frequency);
    // The frequency is in ticks per second: 10,000,000 becomes 10,000 ticks per millisecond. The
    // start is read last, so this setup isn't timed.
    ticksPerMillisecond_ = static_cast<double>(frequency.QuadPart) / 1000.0;
    ::QueryPerformanceCounter(&start_);
}

double Stopwatch::ElapsedMilliseconds() const {
    LARGE_INTEGER now{};
    ::QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart - start_.QuadPart) / ticksPerMillisecond_;
}

double Samples::Median() const {
    if (values.empty())
        return 0;
    // Sorts a copy, because callers still need the samples in arrival order. An even count
    // averages the two middle values: 1, 2, 3, 10 gives 2.5.
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t middle = sorted.size() / 2;
    return sorted.size() % 2 == 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

double Samples::Max() const {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

void PumpPendingMessages() {
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

void WaitUntilSettled() {
    constexpr DWORD kQuietMs = 150;
    constexpr double kLimitMs = 10000;
    const Stopwatch clock;
    // With no handles to wait for, only new input or the timeout ends the wait. A timeout means
    // 150 ms of quiet; the ten-second limit stops the loop when messages keep coming.
    while (clock.ElapsedMilliseconds() < kLimitMs &&
           ::MsgWaitForMultipleObjects(0, nullptr, FALSE, kQuietMs, QS_ALLINPUT) != WAIT_TIMEOUT) {
        PumpPendingMessages();
    }
}

void PaintNow(HWND window) {
    ::UpdateWindow(window);
    ::GdiFlush();
}

unsigned long long MakeBatchFile(const std::wstring& path, std::size_t lines) {
    std::string content;
    content.reserve(lines * 61);
    for (std::size_t index = 0; index < lines; ++index) {
        content += MakeLine(index);
        content += "\r\n";
    }
    WIN32_FILE_ATTRIBUTE_DATA existing{};
    if (::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &existing) &&
        (static_cast<unsigned long long>(existing.nFileSizeHigh) << 32 | existing.nFileSizeLow) == content.size()) {
        return content.size();
    }
    const platform::KernelHandle file(
        ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        throw std::runtime_error("cannot create the benchmark file");
    std::size_t written = 0;
    while (written < content.size()) {
        // WriteFile takes a 32-bit count, so the content goes out in pieces of at most 16 MB. A
        // partial write moves on by what was really written.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(content.size() - written, 1u << 24));
        DWORD done = 0;
        if (!::WriteFile(file.get(), content.data() + written, chunk, &done, nullptr) || done == 0)
            throw std::runtime_error("cannot write the benchmark file");
        written += done;
    }
    return content.size();
}

std::size_t ReadAndIndex(const std::wstring& path) {
    const platform::KernelHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        throw std::runtime_error("cannot open the benchmark file");
    LARGE_INTEGER size{};
    ::GetFileSizeEx(file.get(), &size);
    std::vector<char> bytes(static_cast<std::size_t>(size.QuadPart));
    std::size_t read = 0;
    while (read < bytes.size()) {
        DWORD done = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - read, 1u << 24));
        if (!::ReadFile(file.get(), bytes.data() + read, chunk, &done, nullptr) || done == 0)
            break;
        read += done;
    }
    std::vector<std::size_t> lineStarts{0};
    const char* const begin = bytes.data();
    // Indexing ends at the bytes really read, since a failed read leaves the loop early.
    const char* const end = begin + read;
    for (const char* at = begin; at < end;) {
        const auto* lf = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
        if (lf == nullptr)
            break;
        lineStarts.push_back(static_cast<std::size_t>(lf + 1 - begin));
        at = lf + 1;
    }
    return lineStarts.size();
}

}  // namespace quillon::benchwin
