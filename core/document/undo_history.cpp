#include "core/document/undo_history.h"

#include <utility>

namespace quillon::document {

void UndoHistory::Record(UndoStep step) {
    typingOpen_ = step.isTyping;
    undo_.push_back(std::move(step));
    redo_.clear();
}

UndoStep* UndoHistory::OpenTypingStep() {
    if (!typingOpen_ || undo_.empty())
        return nullptr;
    return &undo_.back();
}

UndoStep UndoHistory::TakeUndo() {
    typingOpen_ = false;
    UndoStep step = std::move(undo_.back());
    undo_.pop_back();
    return step;
}

UndoStep UndoHistory::TakeRedo() {
    typingOpen_ = false;
    UndoStep step = std::move(redo_.back());
    redo_.pop_back();
    return step;
}

void UndoHistory::Clear() {
    undo_.clear();
    redo_.clear();
    typingOpen_ = false;
}

}  // namespace quillon::document
