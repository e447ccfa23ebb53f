#pragma once
// Undo and redo steps without a fixed limit. A step is a list of byte replacements applied in order, with the
// selection before and after it; undoing replays them backwards.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/document/text_types.h"

namespace quillon::document {

struct Edit {
    std::size_t offset = 0;
    std::string removed;
    std::string inserted;
};

struct UndoStep {
    std::vector<Edit> edits;
    Selection before;
    Selection after;
    // Typed text that later keystrokes may still extend while the group stays open.
    bool isTyping = false;
};

class UndoHistory {
public:
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }

    // A new change: it ends any open typing group unless it is one itself, and clears the redo list.
    void Record(UndoStep step);
    // The typing step that the next keystroke may extend, or null.
    UndoStep* OpenTypingStep();
    // Keeps the next keystroke out of the current typing step (the caret moved, a command ran, ...).
    void CloseTypingGroup() { typingOpen_ = false; }

    // Hands out the step to undo (or redo); the caller applies it and gives it back to the other list.
    UndoStep TakeUndo();
    UndoStep TakeRedo();
    void PushUndone(UndoStep step) { redo_.push_back(std::move(step)); }
    void PushRedone(UndoStep step) { undo_.push_back(std::move(step)); }

    void Clear();

private:
    std::vector<UndoStep> undo_;
    std::vector<UndoStep> redo_;
    bool typingOpen_ = false;
};

}  // namespace quillon::document
