#pragma once
// The label chooser that the jump toggle opens at the caret on a blank line: a drop-down combo box over the editor
// listing the document's labels. Enter, or a label picked from the list, types the text at the caret; Escape, or
// any change of the editor's status, hides it.

#include <windows.h>

#include <string>
#include <vector>

namespace quillon::editor {
class BatchEditor;
}

namespace quillon::codegen {

class LabelChooser {
public:
    static constexpr int kId = 210;

    // A hidden child of `parent`, destroyed with it.
    bool Create(HWND parent, editor::BatchEditor& editor);
    HWND Handle() const { return combo_; }

    void Open(const std::vector<std::string>& labels);
    void Hide();

    // From the message loop: Enter and Escape while it has the focus. True when taken.
    bool PreTranslateMessage(const MSG& message);
    // Its WM_COMMAND notifications to the parent.
    void OnCommand(int notifyCode);

private:
    void Accept();

    HWND parent_ = nullptr;
    HWND combo_ = nullptr;
    editor::BatchEditor* editor_ = nullptr;
};

}  // namespace quillon::codegen
