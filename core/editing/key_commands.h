#pragma once
// The editor's own key bindings: which command a key with its modifiers runs. Characters themselves arrive
// separately, as typed text.

#include <cstdint>

namespace quillon::editing {

enum class EditorCommand : std::uint8_t {
    None,
    Left,
    Right,
    Up,
    Down,
    WordLeft,
    WordRight,
    LineStart,
    LineEnd,
    DocumentStart,
    DocumentEnd,
    PageUp,
    PageDown,
    ScrollLineUp,
    ScrollLineDown,
    ToggleOverwrite,
    Backspace,
    Delete,
    NewLine,
    Tab,
    Undo,
    Redo,
    Copy,
    Cut,
    Paste,
    SelectAll,
    SetBookmark,
    GoToBookmark,
};

// How a caret move treats the selection.
enum class SelectionMode : std::uint8_t {
    Collapse,  // the move drops the selection
    Stream,    // Shift: extends a stream selection
    Column,    // Alt+Shift: extends a column selection
};

struct KeyCommand {
    EditorCommand command = EditorCommand::None;
    SelectionMode selection = SelectionMode::Collapse;
    int bookmark = 0;  // 0..9 for SetBookmark and GoToBookmark
    friend bool operator==(const KeyCommand&, const KeyCommand&) = default;
};

struct KeyModifiers {
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
};

// Keys the bindings leave alone give EditorCommand::None.
KeyCommand CommandForKey(unsigned virtualKey, KeyModifiers modifiers);

}  // namespace quillon::editing
