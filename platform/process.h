#pragma once
// Starting a command line and waiting for it. The pumped wait keeps the calling thread's windows alive: it sleeps
// in MsgWaitForMultipleObjectsEx until the process ends or a message arrives, dispatches what arrived and sleeps
// again, so a handler that starts and waits for another process runs its wait inside this one (runs nest).

#include <windows.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/unique_handle.h"

namespace quillon::platform {

// Called for every message the pumped wait takes from the queue, before TranslateMessage and DispatchMessage;
// returns true when it has handled the message itself (an accelerator, a modeless dialog's message), which is
// then not dispatched. The owner of the message loop passes the same filter as its own loop.
using MessageFilter = std::function<bool(MSG&)>;

// Waits until `handle` is signalled, dispatching the calling thread's messages meanwhile (sent messages
// included). A WM_QUIT met during the wait does not end it: it is posted again, with its exit code, once the
// wait is over, so that the message loop outside the wait still sees it.
void WaitPumpingMessages(HANDLE handle, const MessageFilter& filter = {});

class Process {
public:
    // Starts `commandLine` as CreateProcessW parses it (no application name), in `folder` (a full path; the
    // caller's current folder when empty), with no inherited handles and the caller's environment. `showWindow` is the
    // SW_ value asked of the new process's first window; when absent the process chooses. Throws SystemError when the
    // process cannot be started.
    static Process Start(const std::wstring& commandLine, const std::filesystem::path& folder = {},
                         std::optional<WORD> showWindow = std::nullopt);

    DWORD Id() const { return id_; }
    HANDLE Handle() const { return handle_.get(); }

    bool HasEnded() const;
    // The exit code after the process has ended (STILL_ACTIVE before).
    DWORD ExitCode() const;

    // Wait for the end and return the exit code; see WaitPumpingMessages.
    DWORD WaitPumpingMessages(const MessageFilter& filter = {}) const;
    DWORD Wait() const;

private:
    Process(HANDLE handle, DWORD id) : handle_(handle), id_(id) {}

    KernelHandle handle_;  // closing it neither ends nor detaches the process: it simply runs on
    DWORD id_;
};

// True when a process with this identifier is in the system's process list (a ToolHelp snapshot, whose
// functions are looked up in kernel32 at run time). False when the snapshot cannot be taken.
bool ProcessExists(DWORD processId);

}  // namespace quillon::platform
