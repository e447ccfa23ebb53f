#pragma once
// Find and Replace over the editor with the system's modeless dialogs: Ctrl+F and the replace command open them,
// preset with the selection; their buttons search from the caret without wrapping; F3 repeats the last request.
//
// The owner passes the dialogs' registered notification in from its window procedure (HandleMessage). Their keys
// reach them through uikit::TranslateModelessDialogMessage, with which they register while open.

#include <windows.h>

#include <optional>

#include "documents/core/search_requests.h"
#include "documents/search_dialog.h"
#include "editor/batch_editor.h"

namespace quillon::documents {

class FindReplace {
public:
    FindReplace(HWND owner, editor::BatchEditor& editor);
    FindReplace(const FindReplace&) = delete;
    FindReplace& operator=(const FindReplace&) = delete;

    // FindFind (Ctrl+F) and FindReplace: the trimmed selection, when there is one, becomes the dialog's search
    // text; then the dialog is shown, or brought to the front.
    void ShowFind();
    void ShowReplace();
    // FindNext (F3): repeats the last request; before any, shows the Find dialog.
    void FindNext();

    // For the owner's window procedure: the dialogs' registered message. True when it was theirs.
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // The open dialogs, null while closed.
    HWND FindDialogWindow() const { return findDialog_.Window(); }
    HWND ReplaceDialogWindow() const { return replaceDialog_.Window(); }

private:
    void PresetFromSelection(SearchDialog& dialog);
    void OnDialogButton(SearchDialog& sender);
    void Run(const std::optional<SearchRequest>& request);

    editor::BatchEditor& editor_;
    const UINT notification_;
    SearchDialog findDialog_;
    SearchDialog replaceDialog_;
    SearchRequests requests_;
};

}  // namespace quillon::documents
