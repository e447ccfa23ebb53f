/*
 * Keeps two stacks whose last elements are the next step to undo and to redo; steps move between
 * them, and recording a new one empties the redo stack.
 */
#include "core/document/undo_history.h"

#include <algorithm>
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

// Needs a non-empty undo list, because back() on an empty vector is undefined.
void UndoHistory::FinishUndo() {
    typingOpen_ = false;
    redo_.push_back(std::move(undo_.back()));
    undo_.pop_back();
}

void UndoHistory::FinishRedo() {
    typingOpen_ = false;
    undo_.push_back(std::move(redo_.back()));
    redo_.pop_back();
}

void UndoHistory::MakeRoomForOneMore(std::vector<UndoStep>& steps) {
    // Doubles so that repeated recording rarely reallocates: capacity 0 becomes 16, a full 16
    // becomes 32.
    if (steps.size() == steps.capacity())
        steps.reserve(std::max<std::size_t>(16, steps.capacity() * 2));
}

void UndoHistory::Clear() {
    undo_.clear();
    redo_.clear();
    typingOpen_ = false;
}

}  // namespace quillon::document
