// What the main window keeps across runs and how it ends: its settings and the features' moved to and from the
// registry, the first show, the close and the stored shortcuts.

#include "app/core/editor_font.h"
#include "app/core/frame_settings.h"
#include "app/main_window.h"
#include "host/startup_flags.h"
#include "platform/system_error.h"
#include "platform/wide.h"

namespace quillon::app {

void TMain::LoadSettings() {
    for (host::Feature* feature : features_)
        feature->LoadSettings();
    const EditorFont font =
        EditorFontFrom(settingsStore_.TryRead(kFontNameSetting), settingsStore_.TryRead(kFontSizeSetting));
    editor_.SetFont(platform::Widen(font.name), font.points);
    toolbars_.LoadSettings(settingsStore_);
    Layout();
}

void TMain::SaveSettings() {
    for (host::Feature* feature : features_)
        feature->SaveSettings();
    toolbars_.SaveSettings(settingsStore_);
}

void TMain::OnFirstShow() {
    for (host::Feature* feature : features_)
        feature->OnFirstShow();
    settingsStore_.WriteProductText(kProductVersionValue, kProductVersion);
    if (settingsFailureToReport_)
        ReportSettingsWriteFailure();
}

void TMain::ReportSettingsWriteFailure() {
    // Told once the window shows, never while the session ends: a box would hold the logoff up.
    settingsFailureToReport_ = !firstShown_;
    if (settingsFailureToReport_ || endingSession_)
        return;
    prompts_.Message(ui::MessageKind::Warning, kSettingsNotSavedMessage, ui::MessageButtons::Ok);
}

bool TMain::OnCloseQuery() {
    if (host::DebugMode())
        host::WriteDebugLine(L"Message : WM_CloseQuery");
    return SaveIfModified();
}

bool TMain::OnClose() {
    // Never while a run waits on the stack: the close is carried out when the last run has ended.
    if (launcher_.ActiveRuns() > 0) {
        closeAfterRuns_ = true;
        return true;
    }
    if (!OnCloseQuery())
        return true;
    SaveSettings();
    return false;
}

void TMain::SaveShortcutMap() {
    try {
        shortcutMap_.Save(actions_);
    } catch (const platform::SystemError&) {
        // A settings key that cannot be written loses the shortcuts only; the program still ends normally.
    }
}

void TMain::OnDestroy() {
    ::RemoveClipboardFormatListener(Handle());
    // Written back in full, also when the window goes without its close handling (the "/s" mode); never from a
    // window whose creation failed before the stored shortcuts were read.
    if (built_)
        SaveShortcutMap();
    toolbars_.DetachFrom(actions_);
    ::PostQuitMessage(0);
}

}  // namespace quillon::app
