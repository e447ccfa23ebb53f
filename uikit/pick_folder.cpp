/*
 * Lets the user choose a file-system folder in the shell's browser, starting at the given one if
 * it exists. Scope objects prepare the thread: they enter COM, silence critical-error boxes and,
 * while the browser is open, disable the thread's other windows, each undoing its own change at
 * the end. The folder string is both input and output.
 */
#include "uikit/pick_folder.h"

#include <objbase.h>
#include <shlobj.h>

#include <memory>
#include <vector>

namespace quillon::uikit {
namespace {

// The shell allocates item lists with the COM task allocator, so they must be freed by it.
struct PidlDeleter {
    void operator()(ITEMIDLIST* pidl) const { ::CoTaskMemFree(pidl); }
};
using UniquePidl = std::unique_ptr<ITEMIDLIST, PidlDeleter>;

// Enters the thread's apartment, or joins the one it is already in; leaves only what it entered.
class ComApartmentScope {
public:
    // Joining an existing apartment of the same kind returns S_FALSE, which counts as success and
    // needs its own CoUninitialize. If the thread is in another kind of apartment the call fails,
    // and nothing is undone later.
    ComApartmentScope() : entered_(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ComApartmentScope(const ComApartmentScope&) = delete;
    ComApartmentScope& operator=(const ComApartmentScope&) = delete;
    ~ComApartmentScope() {
        if (entered_)
            ::CoUninitialize();
    }

private:
    bool entered_;
};

class ScopedErrorMode {
public:
    explicit ScopedErrorMode(UINT mode) : previous_(::SetErrorMode(mode)) {}
    ScopedErrorMode(const ScopedErrorMode&) = delete;
    ScopedErrorMode& operator=(const ScopedErrorMode&) = delete;
    ~ScopedErrorMode() { ::SetErrorMode(previous_); }

private:
    UINT previous_;
};

// Disables the visible, enabled top-level windows of this thread except `keep`, and enables them again at the end
// of its scope, those that still exist. `keep` is the browser's owner, which the browser disables and enables
// itself so that the activation returns to it.
class ThreadWindowsDisabled {
public:
    explicit ThreadWindowsDisabled(HWND keep) : keep_(keep) {
        ::EnumThreadWindows(::GetCurrentThreadId(), &ThreadWindowsDisabled::DisableOne, reinterpret_cast<LPARAM>(this));
    }
    ThreadWindowsDisabled(const ThreadWindowsDisabled&) = delete;
    ThreadWindowsDisabled& operator=(const ThreadWindowsDisabled&) = delete;
    ~ThreadWindowsDisabled() {
        for (const HWND window : disabled_) {
            if (::IsWindow(window))
                ::EnableWindow(window, TRUE);
        }
    }

private:
    // Only windows disabled here are recorded, so one that was already disabled stays so
    // afterwards. Returning TRUE continues the enumeration.
    static BOOL CALLBACK DisableOne(HWND window, LPARAM self) {
        auto* scope = reinterpret_cast<ThreadWindowsDisabled*>(self);
        if (window != scope->keep_ && ::IsWindowVisible(window) && ::IsWindowEnabled(window)) {
            ::EnableWindow(window, FALSE);
            scope->disabled_.push_back(window);
        }
        return TRUE;
    }

    HWND keep_;
    std::vector<HWND> disabled_;
};

// The selection can be set only once the browser reports that it is ready. TRUE says that the
// value is a path string and not an item list.
int CALLBACK PreselectFolder(HWND browser, UINT message, LPARAM, LPARAM folder) {
    if (message == BFFM_INITIALIZED && folder != 0)
        ::SendMessageW(browser, BFFM_SETSELECTIONW, TRUE, folder);
    return 0;
}

bool IsExistingFolder(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return !path.empty() && attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

bool PickFolder(HWND owner, const std::wstring& title, std::wstring& folder) {
    const ComApartmentScope apartment;
    // Set before the folder is checked, so that a path on a drive without a medium fails quietly
    // instead of raising a system box.
    const ScopedErrorMode quiet(SEM_FAILCRITICALERRORS);
    // The caller's string itself is cleared, so a folder that no longer exists comes back empty
    // even when the user cancels.
    if (!IsExistingFolder(folder))
        folder.clear();

    BROWSEINFOW browse{};
    browse.hwndOwner = owner;
    browse.lpszTitle = title.c_str();
    browse.ulFlags = BIF_RETURNONLYFSDIRS;
    browse.lpfn = &PreselectFolder;
    // The browser receives a pointer into the caller's string, which therefore must not change
    // until the browser has returned.
    browse.lParam = folder.empty() ? 0 : reinterpret_cast<LPARAM>(folder.c_str());

    UniquePidl chosen;
    {
        // The inner scope enables the windows again as soon as the browser closes, before its
        // result is examined.
        const ThreadWindowsDisabled disabled(owner);
        chosen.reset(::SHBrowseForFolderW(&browse));
    }
    if (!chosen)
        return false;
    wchar_t path[MAX_PATH] = {};
    // Fails for an item that has no file-system path; the folder is then not overwritten.
    if (!::SHGetPathFromIDListW(chosen.get(), path))
        return false;
    folder = path;
    return true;
}

}  // namespace quillon::uikit
