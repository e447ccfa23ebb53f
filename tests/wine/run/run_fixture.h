#pragma once
// The fixture of the run tests: Wine's own cmd.exe runs real batch files that write evidence files (their
// parameters, their current folder, their own name) for the tests to read back, under a watchdog that ends a hung run.

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>
#include <tlhelp32.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "documents/document_commands.h"
#include "host/process_launcher.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/wide.h"
#include "run/core/run_settings.h"
#include "run/run_commands.h"
#include "run/wrapper_place.h"
#include "settings/settings_store.h"
#include "tests/kit/scripted_prompts.h"

namespace quillon::app::runtest {

using ui::MessageKind;
using ui::PromptKind;

constexpr char kTemporaryFolderWarning[] =
    "Impossible de sauvegarder votre fichier dans le même répertoire que le fichier enregistré. Le batch va être "
    "testé dans un répertoire temporaire.";
constexpr char kNotSavedError[] = "Votre fichier doit-être enregistré pour être testé par cette fonction.";
constexpr char kDebugModeWarning[] =
    "Vous êtes en mode Debug : La détection de fin de compilation n'est pas détectée par ce mode. Appuyez sur Ok "
    "lorsque la compilation est terminée.";

// A run that has not ended by then has hung: its processes are ended and the test fails.
constexpr UINT kRunTimeoutMs = 60000;

// Test-wide record of the watchdog, read by the fixture after each run.
inline bool watchdogFired = false;

// Ends every process started by this one (the interpreters of the runs), so that a hung run returns.
inline void CALLBACK EndChildProcesses(HWND, UINT, UINT_PTR timer, DWORD) {
    ::KillTimer(nullptr, timer);
    watchdogFired = true;
    const HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = ::Process32FirstW(snapshot, &entry); more; more = ::Process32NextW(snapshot, &entry)) {
        if (entry.th32ParentProcessID != ::GetCurrentProcessId())
            continue;
        if (const HANDLE child = ::OpenProcess(PROCESS_TERMINATE, FALSE, entry.th32ProcessID)) {
            ::TerminateProcess(child, 1);
            ::CloseHandle(child);
        }
    }
    ::CloseHandle(snapshot);
}

// The watchdog of one run: armed for its scope.
class Watchdog {
public:
    Watchdog() : timer_(::SetTimer(nullptr, 0, kRunTimeoutMs, &EndChildProcesses)) { watchdogFired = false; }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
    ~Watchdog() { ::KillTimer(nullptr, timer_); }

private:
    UINT_PTR timer_;
};

// Something to do once, from inside a pumped wait: a thread timer fires only while messages are dispatched.
inline std::function<void()> pendingAction;
inline void CALLBACK RunPendingAction(HWND, UINT, UINT_PTR timer, DWORD) {
    ::KillTimer(nullptr, timer);
    auto action = std::move(pendingAction);
    pendingAction = nullptr;
    if (action)
        action();
}
inline void DoDuringWait(UINT delayMs, std::function<void()> action) {
    pendingAction = std::move(action);
    ::SetTimer(nullptr, 0, delayMs, &RunPendingAction);
}

inline std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

inline std::string ReadEvidence(const std::filesystem::path& path) {
    return platform::FileExists(path) ? Trimmed(platform::ReadFileBytes(path)) : std::string("<absent>");
}

inline void PumpFor(DWORD milliseconds) {
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < milliseconds) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
}

void MakeFolderWritable(const std::filesystem::path& folder);

class RunTest : public ::testing::Test {
protected:
    RunTest() {
        folder_ = platform::TempFolder() /
                  ("quillon-run-" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(::GetTickCount()));
        std::filesystem::create_directories(folder_);
        location_.productKeyPath = "Software\\QuillonRunTests";
        location_.settingsKeyPath = "Software\\QuillonRunTests\\Settings";
        platform::RegistryKey::Delete(HKEY_CURRENT_USER, location_.productKeyPath);
        // Runs end by themselves: no key to press after the script.
        settings::SettingsStore(location_).Write(run::kAutoPauseSetting, false);
    }

    ~RunTest() override {
        window_.reset();
        platform::RegistryKey::Delete(HKEY_CURRENT_USER, location_.productKeyPath);
        std::error_code ignored;
        ::SetFileAttributesW(folder_.c_str(), FILE_ATTRIBUTE_NORMAL);
        MakeFolderWritable(folder_ / "lecture");
        std::filesystem::remove_all(folder_, ignored);
    }

    TMain& Window() {
        if (!window_) {
            INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_BAR_CLASSES | ICC_COOL_CLASSES};
            ::InitCommonControlsEx(&controls);
            window_ = std::make_unique<TMain>(prompts_, folder_, location_);
            EXPECT_TRUE(window_->Create());
        }
        return *window_;
    }

    settings::SettingsStore Settings() const { return settings::SettingsStore(location_); }

    std::filesystem::path Evidence(const std::string& name) const { return folder_ / name; }

    // A batch that records its parameters, its current folder and its own name in the test folder.
    std::string EvidenceBatch(const std::string& extraLines = {}) const {
        const std::string folder = platform::NarrowAnsi(folder_.wstring());
        return "@echo off\r\n"
               "echo [%1] [%2]> \"" +
               folder +
               "\\result.txt\"\r\n"
               "cd> \"" +
               folder +
               "\\where.txt\"\r\n"
               "echo %~nx0> \"" +
               folder + "\\name.txt\"\r\n" + extraLines;
    }

    std::filesystem::path WriteFile(const std::filesystem::path& path, const std::string& bytes) {
        std::filesystem::create_directories(path.parent_path());
        platform::WriteFileBytes(path, bytes);
        return path;
    }

    // Applies `parameters` through the parameters window, as the user would.
    void ApplyParameters(const std::wstring& parameters) {
        DoDuringWait(200, [parameters] {
            const HWND dialog = ::FindWindowW(L"#32770", L"Param\u00E8tres");
            ASSERT_NE(dialog, nullptr);
            ::SetDlgItemTextW(dialog, run::TwndBatchParams::kEditId, parameters.c_str());
            ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                           reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDOK)));
        });
        Window().Runs().SoftSetParams();
    }

    void ExpectNoWatchdog() { EXPECT_FALSE(watchdogFired) << "the run did not end by itself and was killed"; }

    std::filesystem::path folder_;
    settings::SettingsLocation location_;
    ui::ScriptedPrompts prompts_;
    std::unique_ptr<TMain> window_;
};

// handle Wine returns does not follow a Unix process.
inline bool RunUnixCommand(const std::wstring& commandLine) {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    std::wstring mutableLine = commandLine;
    if (!::CreateProcessW(nullptr, mutableLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        return false;
    ::CloseHandle(info.hThread);
    ::CloseHandle(info.hProcess);
    return true;
}

// Under Wine: chmod on the Unix folder behind `folder`. False elsewhere or when it could not be run.
inline bool ChangeUnixMode(const std::filesystem::path& folder, const wchar_t* mode) {
    using UnixFileName = char*(CDECL*)(LPCWSTR);
    const auto unixFileName = reinterpret_cast<UnixFileName>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (unixFileName == nullptr)
        return false;
    char* unixPath = unixFileName(folder.c_str());
    if (unixPath == nullptr)
        return false;
    const std::wstring command = std::wstring(L"Z:\\bin\\chmod ") + mode + L" \"" + platform::Widen(unixPath) + L"\"";
    ::HeapFree(::GetProcessHeap(), 0, unixPath);
    return RunUnixCommand(command);
}

// Gives `folder` the read-only bit. Windows keeps the bit that SetFileAttributesW puts on a folder; Wine ignores it
// for folders and reports it for a folder without Unix write permission.
inline bool MakeFolderReadOnly(const std::filesystem::path& folder) {
    const auto readOnly = [&folder] { return (platform::GetAttributes(folder) & FILE_ATTRIBUTE_READONLY) != 0; };
    ::SetFileAttributesW(folder.c_str(), FILE_ATTRIBUTE_READONLY);
    if (readOnly())
        return true;
    if (!ChangeUnixMode(folder, L"a-w"))
        return false;
    for (int tries = 0; tries < 100 && !readOnly(); ++tries)
        ::Sleep(50);
    return readOnly();
}

inline void MakeFolderWritable(const std::filesystem::path& folder) {
    ::SetFileAttributesW(folder.c_str(), FILE_ATTRIBUTE_NORMAL);
    const DWORD attributes = platform::GetAttributes(folder);
    if (attributes == platform::kInvalidAttributes || (attributes & FILE_ATTRIBUTE_READONLY) == 0 ||
        !ChangeUnixMode(folder, L"u+w"))
        return;
    for (int tries = 0; tries < 100 && (platform::GetAttributes(folder) & FILE_ATTRIBUTE_READONLY) != 0; ++tries)
        ::Sleep(50);
}

}  // namespace quillon::app::runtest
