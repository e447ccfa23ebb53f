// Times the batch editor on a large file and compares every figure with R, the plain read-and-index loop on the
// same file measured in the same run:
//   quillon_editor_bench.exe [lines] [file]        (default 1000000 lines, generated in %TEMP%)
//   quillon_editor_bench.exe --scrolling [lines] [file]   (the scrolling figures alone)
//   quillon_editor_bench.exe --read-and-index file (the plain program of the whole-process comparison)

#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include "bench_support.h"
#include "core/editing/document_search.h"
#include "editor/batch_editor.h"
#include "platform/files.h"
#include "process_timing.h"
#include "scrolling_bench.h"
#include "uikit/window.h"

namespace quillon::benchwin {

namespace {

constexpr wchar_t kFrameClass[] = L"QuillonEditorBenchFrame";
constexpr int kReferenceRuns = 5;
constexpr int kOpenRuns = 3;
constexpr int kKeystrokes = 40;
constexpr int kJumps = 20;
constexpr int kProcessRuns = 3;

struct WindowSize {
    int width;
    int height;
};

// A top-level window holding one editor that fills it, as Quillon's main window does.
class Frame : public uikit::Window {
public:
    explicit Frame(WindowSize size) {
        RegisterWindowClass(kFrameClass);
        uikit::WindowCreation creation;
        creation.className = kFrameClass;
        creation.title = L"Quillon - banc d'essai";
        // Visible from the start: a hidden window gets no paint messages, and the repaint figures
        // would measure nothing.
        creation.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
        creation.x = 0;
        creation.y = 0;
        creation.width = size.width;
        creation.height = size.height;
        Create(creation);
    }
    editor::BatchEditor& Editor() { return editor_; }

protected:
    // The editor takes the whole client area once. This class doesn't resize it afterwards, so the
    // size given to the constructor holds for the whole measurement.
    bool OnCreate() override {
        RECT client{};
        ::GetClientRect(Handle(), &client);
        return editor_.Create(Handle(), client);
    }

private:
    editor::BatchEditor editor_;
};

// The reference is in milliseconds, like the samples, and the ratio uses the median, so a single
// slow run shows in the maximum but not in R.
void Report(const char* label, const Samples& samples, double reference) {
    std::printf("  %-44s median %9.3f ms  max %9.3f ms  = %7.3f R\n", label, samples.Median(), samples.Max(),
                samples.Median() / reference);
}

double MeasureReference(const std::wstring& path) {
    ReadAndIndex(path);  // the file comes from the system's cache in every run, as in every measurement below
    Samples samples;
    for (int run = 0; run < kReferenceRuns; ++run) {
        const Stopwatch clock;
        ReadAndIndex(path);
        samples.Add(clock.ElapsedMilliseconds());
    }
    std::printf("  %-44s median %9.3f ms\n", "R: read and index the line breaks", samples.Median());
    return samples.Median();
}

// Each run gets a new window, already painted and with its queue emptied before the clock starts,
// so creating the window isn't counted as opening the file.
void MeasureOpening(const std::wstring& path, WindowSize size, double reference) {
    Samples open;
    Samples read;
    for (int run = 0; run < kOpenRuns; ++run) {
        Frame frame(size);
        editor::BatchEditor& editor = frame.Editor();
        PaintNow(frame.Handle());
        PumpPendingMessages();
        // The same path as Quillon.exe: the file's bytes, then the editor loads them.
        const Stopwatch clock;
        const std::string bytes = platform::ReadFileBytes(path);
        // Taken from the same running clock, so this is the first part of the total below and not
        // a separate figure to add to it.
        read.Add(clock.ElapsedMilliseconds());
        editor.LoadText(bytes);
        PaintNow(editor.Handle());
        open.Add(clock.ElapsedMilliseconds());
    }
    Report("open: read + load + first paint (goal 9 R)", open, reference);
    Report("  of which ReadFileBytes", read, reference);
}

// Settled: the background lexing has reached the screen before the first keystroke. Otherwise the keystrokes
// come right after the caret jumped there, while that lexing still runs.
void MeasureKeystrokes(editor::BatchEditor& editor, double reference, bool settled) {
    // SetCaret gets line numbers counted from 1 here, so the line count itself is the last line.
    const int lines = static_cast<int>(editor.Document().LineCount());
    const struct {
        const char* label;
        const char* settledLabel;
        int line;
    } places[] = {
        {"keystroke + repaint at the start (2 ms)", "keystroke at the start, settled (2 ms)", 1},
        {"keystroke + repaint in the middle (2 ms)", "keystroke in the middle, settled (2 ms)", lines / 2},
        {"keystroke + repaint at the end (2 ms)", "keystroke at the end, settled (2 ms)", lines},
    };
    for (const auto& place : places) {
        editor.SetCaret(place.line, 5);
        // The repaint caused by the jump is done before the first clock starts; otherwise the
        // first keystroke would pay for it too.
        PaintNow(editor.Handle());
        PumpPendingMessages();
        if (settled)
            WaitUntilSettled();
        Samples samples;
        for (int stroke = 0; stroke < kKeystrokes; ++stroke) {
            // SendMessage calls the window procedure directly and returns when the character is
            // handled, so the sample covers the edit and its repaint but no time in the queue.
            // Messages left by the keystroke are pumped after the sample is taken.
            const Stopwatch clock;
            ::SendMessageW(editor.Handle(), WM_CHAR, L'x', 1);
            PaintNow(editor.Handle());
            samples.Add(clock.ElapsedMilliseconds());
            PumpPendingMessages();
        }
        Report(settled ? place.settledLabel : place.label, samples, reference);
        // The first keystroke after the jump pays for any move of the text structure to the new place; the median
        // hides it.
        Samples first;
        // Relies on the samples still being in the order they were added.
        first.Add(samples.values.front());
        Report("  of which the first after the jump", first, reference);
    }
}

// Searching as the editor does: piece by piece, so that the text keeps its room for the keystroke that follows.
void MeasureSearch(editor::BatchEditor& editor, double reference) {
    document::Document& document = editor.Document();
    Samples samples;
    for (int run = 0; run < kJumps; ++run) {
        // Edits before each search, outside the timed span, so that the search meets a freshly
        // changed text and not one left untouched since the last pass.
        document.Type(document::Selection::Caret({document.LineCount() / 3, 2}), "x");
        const Stopwatch clock;
        // The generated lines don't contain this word, so the search has to go through the whole
        // text. In a file given by the user it may occur; the search could then stop early, which
        // is why a match is printed.
        const auto match = editing::FindInDocument(document, 0, "introuvable", {});
        samples.Add(clock.ElapsedMilliseconds());
        if (match)
            std::printf("  unexpected match at %zu\n", match->offset);
    }
    Report("search after an edit (find, no match)", samples, reference);
    Samples keystroke;
    for (int run = 0; run < kJumps; ++run) {
        const std::size_t line = run % 2 == 0 ? 1 : document.LineCount() / 2;
        editing::FindInDocument(document, 0, "introuvable", {});
        const Stopwatch clock;
        document.Type(document::Selection::Caret({line, 2}), "x");
        keystroke.Add(clock.ElapsedMilliseconds());
    }
    Report("keystroke right after a search (model only)", keystroke, reference);
}

// The edit-control offset messages near the end of the text, where a walk over the lines before costs the most.
void MeasureOffsets(editor::BatchEditor& editor, double reference) {
    const HWND window = editor.Handle();
    // EM_LINEINDEX counts lines from 0, so the last of 1,000 lines is 999.
    const auto lastLine = static_cast<WPARAM>(editor.Document().LineCount() - 1);
    const auto endOffset = static_cast<WPARAM>(::SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
    const struct {
        const char* label;
        UINT message;
        WPARAM wParam;
    } queries[] = {
        {"EM_LINEINDEX of the last line", EM_LINEINDEX, lastLine},
        {"EM_LINEFROMCHAR of the end", EM_LINEFROMCHAR, endOffset},
        {"WM_GETTEXTLENGTH", WM_GETTEXTLENGTH, 0},
    };
    for (const auto& query : queries) {
        Samples samples;
        for (int call = 0; call < kJumps; ++call) {
            const Stopwatch clock;
            ::SendMessageW(window, query.message, query.wParam, 0);
            samples.Add(clock.ElapsedMilliseconds());
        }
        Report(query.label, samples, reference);
    }
    // The lower bound of 1 on the size avoids dividing by zero for an empty document.
    std::printf("  %-44s %9.3f bytes per text byte\n", "memory after loading (goal 1.3)",
                static_cast<double>(editor.Document().MemoryBytes()) /
                    static_cast<double>(std::max<std::size_t>(editor.Document().Size(), 1)));
}

// The first jump goes where nothing has been lexed yet; the later ones go back and forth over the file.
void MeasureJumps(editor::BatchEditor& editor, double reference, bool firstJumpIsCold) {
    const int lines = static_cast<int>(editor.Document().LineCount());
    // Times the scroll, the caret move and the repaint together, as the user would wait for all
    // three.
    const auto jump = [&editor](int line) {
        const Stopwatch clock;
        editor.SetTopLine(line);
        editor.SetCaret(line, 1);
        PaintNow(editor.Handle());
        return clock.ElapsedMilliseconds();
    };
    // Has to come before the loop below, whose even steps go to this same middle line and would
    // have warmed it up.
    if (firstJumpIsCold) {
        Samples cold;
        cold.Add(jump(lines / 2));
        Report("first jump to the middle + repaint (16 ms)", cold, reference);
    }
    Samples samples;
    unsigned seed = 12345;
    for (int index = 0; index < kJumps; ++index) {
        seed = seed * 1103515245u + 12345u;
        const int target = index % 2 == 0 ? lines / 2 : 1 + static_cast<int>(seed % static_cast<unsigned>(lines));
        samples.Add(jump(target));
        PumpPendingMessages();
    }
    Report("jumps across the file + repaint (16 ms)", samples, reference);
}

void MeasureScrollingAlone(const std::wstring& path, WindowSize size) {
    std::printf(" window %d x %d:\n", size.width, size.height);
    Frame frame(size);
    // Loading, the first paint and the messages they leave are finished before scrolling is
    // measured. No reference is passed, so this mode can skip the read-and-index runs.
    frame.Editor().LoadText(platform::ReadFileBytes(path));
    PaintNow(frame.Handle());
    PumpPendingMessages();
    MeasureScrollingAgainstRepaint(frame.Editor());
}

void MeasureEditing(const std::wstring& path, WindowSize size, double reference, bool firstJumpIsCold) {
    std::printf(" window %d x %d:\n", size.width, size.height);
    Frame frame(size);
    editor::BatchEditor& editor = frame.Editor();
    editor.LoadText(platform::ReadFileBytes(path));
    PaintNow(frame.Handle());
    PumpPendingMessages();
    // The order matters. The offsets come first because their memory figure is meant for the text
    // as loaded, before edits change it. The jumps follow while the middle has not been shown yet.
    // The unsettled keystrokes precede the settled ones, which wait for the background lexing, and
    // the search comes after them because it edits the document as well.
    MeasureOffsets(editor, reference);
    MeasureJumps(editor, reference, firstJumpIsCold);
    MeasureKeystrokes(editor, reference, false);
    MeasureKeystrokes(editor, reference, true);
    MeasureSearch(editor, reference);
    MeasureScrollingAgainstRepaint(editor);
}

std::wstring ThisProgram() {
    wchar_t path[MAX_PATH]{};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

void MeasureWholeProcesses(const std::wstring& path) {
    const std::wstring quillon = std::wstring(QUILLON_PROGRAM_FOLDER) + L"\\Quillon.exe";
    // A missing Quillon.exe only drops this comparison; the figures printed before it stand.
    if (::GetFileAttributesW(quillon.c_str()) == INVALID_FILE_ATTRIBUTES) {
        std::printf(" whole process: Quillon.exe not built, skipped\n");
        return;
    }
    Samples plain;
    Samples quillonOpen;
    for (int run = 0; run < kProcessRuns; ++run) {
        // Starts this same program in its read-and-index mode, so that both sides include the cost
        // of starting a process. The paths are quoted because they may contain spaces. The two
        // programs take turns, and a run that fails simply adds no sample.
        if (const auto time = TimeProcessToExit(L"\"" + ThisProgram() + L"\" --read-and-index \"" + path + L"\""))
            plain.Add(*time);
        if (const auto time = TimeProcessToFirstPaint(L"\"" + quillon + L"\" \"" + path + L"\""))
            quillonOpen.Add(*time);
    }
    // Without samples a median is 0, and the ratio below would divide by it or show a meaningless
    // figure.
    if (plain.values.empty() || quillonOpen.values.empty()) {
        std::printf(" whole process: a program did not start or never painted, skipped\n");
        return;
    }
    std::printf(" whole process (start to exit, respectively to first paint):\n");
    std::printf("  %-44s median %9.3f ms\n", "P: plain program reads and indexes", plain.Median());
    std::printf("  %-44s median %9.3f ms  = %7.3f P (goal 3 P)\n", "Quillon.exe <file> to first paint",
                quillonOpen.Median(), quillonOpen.Median() / plain.Median());
}

int Run(int argc, wchar_t** argv) {
    // Checked first and silent, as this is the child process being timed. The line count is at
    // least 1, even for an empty file, so a file that can't be opened is reported by the exception
    // that reaches wmain.
    if (argc == 3 && std::wstring(argv[1]) == L"--read-and-index")
        return ReadAndIndex(argv[2]) > 0 ? 0 : 1;
    const bool scrollingAlone = argc > 1 && std::wstring(argv[1]) == L"--scrolling";
    // Drops the option so that the remaining arguments keep their usual places: "--scrolling 5000
    // a.bat" leaves "5000" in argv[1] and "a.bat" in argv[2].
    if (scrollingAlone) {
        --argc;
        ++argv;
    }
    // Sets the size of the generated file only; when a file is named, the number is just printed.
    // Text that isn't a number gives 0.
    const std::size_t lines = argc > 1 ? std::wcstoul(argv[1], nullptr, 10) : 1000000;
    std::wstring path;
    if (argc > 2) {
        path = argv[2];
    } else {
        wchar_t folder[MAX_PATH]{};
        ::GetTempPathW(MAX_PATH, folder);
        // The line count is part of the name, so files of different sizes stay side by side and a
        // later run can reuse its own.
        path = std::wstring(folder) + L"quillon_bench_" + std::to_wstring(lines) + L".bat";
        MakeBatchFile(path, lines);
    }
    if (scrollingAlone) {
        for (const WindowSize size : {WindowSize{800, 600}, WindowSize{1900, 1150}})
            MeasureScrollingAlone(path, size);
        return 0;
    }
    // Measured before the rest, because the opening and editing figures are divided by it.
    const double reference = MeasureReference(path);
    std::printf(" file: %zu lines requested, %.1f MB\n", lines,
                static_cast<double>(std::filesystem::file_size(path)) / 1e6);
    MeasureOpening(path, {1024, 768}, reference);
    MeasureEditing(path, {800, 600}, reference, true);
    MeasureEditing(path, {1900, 1150}, reference, false);
    MeasureWholeProcesses(path);
    return 0;
}

}  // namespace

}  // namespace quillon::benchwin

// The file helpers report failure by throwing; it ends here as a message on stderr and exit code
// 1.
int wmain(int argc, wchar_t** argv) {
    try {
        return quillon::benchwin::Run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quillon_editor_bench: %s\n", error.what());
        return 1;
    }
}
