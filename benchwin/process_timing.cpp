/*
 * Times whole programs from just before their start to their exit or to the first painted editor.
 * Both functions start the clock before Start creates the process, so loading the program is
 * included. For the first paint, the windows of the new process's main thread are searched until a
 * visible frame with an editor child turns up, and that editor is then polled until nothing in it
 * is waiting to be painted. An empty result means that the program didn't start, ended too early
 * or didn't paint in time.
 */
#include "process_timing.h"

#include <windows.h>

#include <vector>

#include "bench_support.h"
#include "editor/batch_editor.h"
#include "platform/unique_handle.h"

namespace quillon::benchwin {

namespace {

constexpr DWORD kStartTimeoutMs = 60000;
constexpr DWORD kPollMs = 1;

struct StartedProcess {
    platform::KernelHandle process;
    platform::KernelHandle thread;
    DWORD threadId = 0;
};

std::optional<StartedProcess> Start(const std::wstring& commandLine) {
    // CreateProcessW may write into the command line, so it gets its own writable, NUL-terminated
    // copy.
    std::vector<wchar_t> writable(commandLine.begin(), commandLine.end());
    writable.push_back(L'\0');
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    if (!::CreateProcessW(nullptr, writable.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        return std::nullopt;
    return StartedProcess{platform::KernelHandle(info.hProcess), platform::KernelHandle(info.hThread), info.dwThreadId};
}

struct EditorSearch {
    HWND frame = nullptr;
    HWND editor = nullptr;
};

// Returning FALSE ends the enumeration at the first match; the result travels through the
// EditorSearch behind the parameter.
BOOL CALLBACK FindEditorChild(HWND child, LPARAM parameter) {
    wchar_t className[64]{};
    ::GetClassNameW(child, className, static_cast<int>(std::size(className)));
    if (std::wstring_view(className) != editor::BatchEditor::kClassName)
        return TRUE;
    reinterpret_cast<EditorSearch*>(parameter)->editor = child;
    return FALSE;
}

// A visible window without an editor, such as a splash or a dialog, is passed over and the
// enumeration goes on.
BOOL CALLBACK FindFrameWithEditor(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<EditorSearch*>(parameter);
    if (!::IsWindowVisible(window))
        return TRUE;
    ::EnumChildWindows(window, &FindEditorChild, parameter);
    if (search->editor == nullptr)
        return TRUE;
    search->frame = window;
    return FALSE;
}

}  // namespace

std::optional<double> TimeProcessToExit(const std::wstring& commandLine) {
    const Stopwatch clock;
    const auto started = Start(commandLine);
    if (!started)
        return std::nullopt;
    ::WaitForSingleObject(started->process.get(), INFINITE);
    return clock.ElapsedMilliseconds();
}

std::optional<double> TimeProcessToFirstPaint(const std::wstring& commandLine) {
    const Stopwatch clock;
    const auto started = Start(commandLine);
    if (!started)
        return std::nullopt;
    std::optional<double> painted;
    EditorSearch search;
    // Idle means its queue is empty, paint messages included; the poll then confirms the editor has painted. It
    // sleeps between looks and gives up after a minute.
    ::WaitForInputIdle(started->process.get(), kStartTimeoutMs);
    while (clock.ElapsedMilliseconds() < kStartTimeoutMs) {
        // Repeated until the editor exists; after that the handle found is kept and only its paint
        // state is polled.
        if (search.editor == nullptr)
            ::EnumThreadWindows(started->threadId, &FindFrameWithEditor, reinterpret_cast<LPARAM>(&search));
        if (search.editor != nullptr && ::IsWindowVisible(search.editor) &&
            !::GetUpdateRect(search.editor, nullptr, FALSE)) {
            painted = clock.ElapsedMilliseconds();
            break;
        }
        // Doubles as the pause between looks, and notices a program that ends before painting.
        if (::WaitForSingleObject(started->process.get(), kPollMs) == WAIT_OBJECT_0)
            return std::nullopt;
    }
    // Reached after a timeout too, with the result still empty. The program is asked to close,
    // then ended by force after ten seconds, so that it doesn't run on into the next measurement.
    if (search.frame != nullptr)
        ::PostMessageW(search.frame, WM_CLOSE, 0, 0);
    if (::WaitForSingleObject(started->process.get(), 10000) != WAIT_OBJECT_0)
        ::TerminateProcess(started->process.get(), 1);
    return painted;
}

}  // namespace quillon::benchwin
