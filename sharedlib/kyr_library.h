#pragma once
// What the library keeps between calls of its exports: the caller's window it adopted as its application window,
// and its current wait and progress windows. One per process, reached only from the exports.

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sharedlib/kyr_upd_wiz.h"
#include "sharedlib/kyr_wait_forms.h"
#include "sharedlib/kyrql60.h"

namespace quillon::sharedlib {

class KyrLibrary {
public:
    static KyrLibrary& Instance();

    void AdoptApplicationWindow(HWND window);
    HWND ApplicationWindow() const;
    // The host program's file name without folder and extension, one capital.
    std::wstring ApplicationTitle() const;

    KyrMsgInfoOut ShowMessage(HWND ownerWindow, const KyrMsgInfoIn& info);

    void ShowWait(const std::wstring& text);
    void CloseWait();
    HWND ShowProgress(const std::wstring& caption, const std::wstring& description, HICON icon);
    void SetProgress(int progressStart, int progressEnd, int maxValue);
    bool CloseProgress(HWND handle);

    // Runs the update wizard for the host program; the download address (CP1252) when the user accepted a newer
    // version, nothing otherwise.
    std::optional<std::string> DownLoadNewVersion(HWND ownerWindow,
                                                  const char* updateInfoAddress,
                                                  const char* infoLinkText);

    // When the library is unloaded: its windows and classes cannot outlive its code.
    void DestroyWindows();

private:
    KyrLibrary() = default;
    // Frees the closed windows whose deferred destruction has happened.
    void ForgetReleased();

    HWND applicationWindow_ = nullptr;
    KyrUpdateState updateState_;
    std::unique_ptr<TWaitForm> wait_;
    std::unique_ptr<TProgressWaitForm> progress_;
    std::vector<std::unique_ptr<uikit::Window>> released_;
};

}  // namespace quillon::sharedlib
