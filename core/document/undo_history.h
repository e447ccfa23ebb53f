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

    // A new change: it ends any open typing group unless it is one itself, and clears the redo list. Record cannot
    // fail once MakeRoomToRecord has run, so a caller can change the text in between and still keep the two in step.
    void MakeRoomToRecord() { MakeRoomForOneMore(undo_); }
    void Record(UndoStep step);
    // The typing step that the next keystroke may extend, or null.
    UndoStep* OpenTypingStep();
    // Keeps the next keystroke out of the current typing step (the caret moved, a command ran, ...).
    void CloseTypingGroup() { typingOpen_ = false; }

    // The step to undo (or redo). Once the caller has applied it, FinishUndo (FinishRedo) moves it to the other list;
    // that cannot fail once MakeRoomToUndo (MakeRoomToRedo) has run.
    const UndoStep& NextUndo() const { return undo_.back(); }
    const UndoStep& NextRedo() const { return redo_.back(); }
    void MakeRoomToUndo() { MakeRoomForOneMore(redo_); }
    void MakeRoomToRedo() { MakeRoomForOneMore(undo_); }
    void FinishUndo();
    void FinishRedo();

    void Clear();

private:
    static void MakeRoomForOneMore(std::vector<UndoStep>& steps);

    std::vector<UndoStep> undo_;
    std::vector<UndoStep> redo_;
    bool typingOpen_ = false;
};

}  // namespace quillon::document
