#pragma once
// What a feature may ask of the main window, and nothing more: features never see the window's class nor one
// another's. The main window implements it; a feature's tests use a small fake with a real editor.

#include <windows.h>

#include <filesystem>
#include <string>

#include "host/core/current_file.h"

namespace quillon::editor {
class BatchEditor;
}
namespace quillon::settings {
class SettingsStore;
}
namespace quillon::ui {
class Prompts;
}

namespace quillon::host {

class ProcessLauncher;

class FeatureHost {
public:
    virtual ~FeatureHost() = default;

    // The window that owns every dialog and message box of the features.
    virtual HWND Owner() const = 0;
    virtual ui::Prompts& Prompts() = 0;
    virtual settings::SettingsStore& Settings() = 0;
    virtual editor::BatchEditor& Editor() = 0;

    virtual const CurrentFile& File() const = 0;
    // A new name or read-only state for the same text (Save As, a file turned read-only); the title follows.
    virtual void SetFile(CurrentFile file) = 0;
    // Replaces the whole document by `bytes` under `file`: what belonged to the old text (breakpoints, findings, the
    // error line, undo) goes with it, and the new one is unmodified.
    virtual void ReplaceDocument(const std::string& bytes, CurrentFile file) = 0;
    // Offers to save a modified document. False when the user cancelled or the save failed: the caller stops.
    virtual bool SaveIfModified() = 0;
    // Asked by the save routine before the document's text is written to `path`: false when a feature refuses
    // (it has told the user why), and the file stays as it is.
    virtual bool MayWriteDocument(const std::filesystem::path& path) = 0;
    // Follows the file's read-only state (the Save command and the file's flag); warns once when it turns on and
    // `withMessage` is set.
    virtual void PreserveErrors(bool withMessage) = 0;

    // The status bar's hint panel.
    virtual void ShowHint(const std::wstring& text) = 0;
    // A feature's window under the editor changed its size or visibility.
    virtual void Relayout() = 0;
    // The 1-based line drawn white on maroon, 0 for none; any edit clears it.
    virtual void SetErrorLine(int line) = 0;

    // Every run of an outside program goes through it, so that the window knows when runs are waiting.
    virtual ProcessLauncher& Launcher() = 0;
};

}  // namespace quillon::host
