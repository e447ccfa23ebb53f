#pragma once
// The updater's one window: a white banner with the heading, the page text, the download button and the row with
// the product link and the main button, whose caption tells the window's state (introduction, searching, result,
// failed). It runs the check after the configured delay and ends the program through PostQuitMessage.

#include <windows.h>

#include <string>

#include "platform/unique_handle.h"
#include "uikit/link_label.h"
#include "uikit/window.h"
#include "updater/core/update_settings.h"
#include "updater/manifest_request.h"
#include "updater/updater_run.h"

namespace quillon::updater {

class UpdaterWindow : public uikit::Window {
public:
    static constexpr const wchar_t* kClassName = L"UpstrideMainWin";
    static constexpr int kMainButtonId = 101;
    static constexpr int kDownloadButtonId = 102;
    static constexpr int kPageTextId = 103;
    static constexpr int kHeadingId = 104;
    static constexpr int kProductLinkId = 105;

    UpdaterWindow(const UpdateSettings& settings, const UpdaterEnvironment& environment);

    // Creates the window in its first state and shows it.
    bool Open();

protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool OnCreate() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    bool OnClose() override;
    void OnDestroy() override;

private:
    HWND CreateChild(const wchar_t* className,
                     int id,
                     const wchar_t* text,
                     DWORD style,
                     int x,
                     int y,
                     int width,
                     int height);
    void Show();
    void SetPage(const std::string& markup);
    void SetMainCaption(const std::string& caption);
    void StartSearching();
    void StartCheck();
    void OnRequestDone();
    void ShowStoredManifest();
    bool ReadStoredManifest();
    void Fail();
    void OnMainButton();
    void OnDownload();
    bool ConfirmAbort();
    void End();
    void Paint();

    const UpdateSettings& settings_;
    const UpdaterEnvironment& environment_;
    std::filesystem::path contentFile_;
    std::filesystem::path headerFile_;
    ManifestRequest request_;
    bool closeNeedsConfirmation_ = true;
    bool busy_ = false;
    bool ended_ = false;
    std::string downloadAddress_;

    platform::FontHandle font_;
    platform::FontHandle headingFont_;
    uikit::LinkLabel heading_;
    uikit::LinkLabel page_;
    uikit::LinkLabel productLink_;
    HWND mainButton_ = nullptr;
    HWND downloadButton_ = nullptr;
};

}  // namespace quillon::updater
