/*
 * Turns a virtual key and its modifiers into one command by trying groups in a fixed order: Ctrl
 * with a digit, then caret and scroll keys, then other Ctrl combinations, then plain or shifted
 * editing keys. Earlier groups win, and a combination that none of them binds ends as
 * EditorCommand::None. Nothing is kept between calls.
 */
#include "core/editing/key_commands.h"

#include "core/ui/shortcut.h"

namespace quillon::editing {
namespace {

namespace vk = ui::vk;
// Virtual-key codes of letters equal their upper-case ASCII codes whether or not Shift is down, so
// one constant per letter is enough.
constexpr unsigned kKeyA = 'A';
constexpr unsigned kKeyC = 'C';
constexpr unsigned kKeyV = 'V';
constexpr unsigned kKeyX = 'X';
constexpr unsigned kKeyY = 'Y';
constexpr unsigned kKeyZ = 'Z';

bool IsMove(EditorCommand command) {
    // Relies on the enum's order: Left to PageDown are the caret moves, and the two scroll
    // commands come just after. A new caret move has to be declared inside that range, or Shift
    // would not extend the selection with it.
    return command >= EditorCommand::Left && command <= EditorCommand::PageDown;
}

EditorCommand MoveFor(unsigned key, bool ctrl) {
    switch (key) {
        case vk::kLeft:
            return ctrl ? EditorCommand::WordLeft : EditorCommand::Left;
        case vk::kRight:
            return ctrl ? EditorCommand::WordRight : EditorCommand::Right;
        case vk::kUp:
            return ctrl ? EditorCommand::ScrollLineUp : EditorCommand::Up;
        case vk::kDown:
            return ctrl ? EditorCommand::ScrollLineDown : EditorCommand::Down;
        case vk::kHome:
            return ctrl ? EditorCommand::DocumentStart : EditorCommand::LineStart;
        case vk::kEnd:
            return ctrl ? EditorCommand::DocumentEnd : EditorCommand::LineEnd;
        case vk::kPageUp:
            // None sends CommandForKey on to its later groups, which do not bind this key either.
            return ctrl ? EditorCommand::None : EditorCommand::PageUp;
        case vk::kPageDown:
            return ctrl ? EditorCommand::None : EditorCommand::PageDown;
        default:
            return EditorCommand::None;
    }
}

EditorCommand CtrlLetterFor(unsigned key, bool shift) {
    switch (key) {
        case kKeyA:
            return shift ? EditorCommand::None : EditorCommand::SelectAll;
        case kKeyC:
            return shift ? EditorCommand::None : EditorCommand::Copy;
        case kKeyV:
            return shift ? EditorCommand::None : EditorCommand::Paste;
        case kKeyX:
            return shift ? EditorCommand::None : EditorCommand::Cut;
        case kKeyY:
            return shift ? EditorCommand::None : EditorCommand::Redo;
        case kKeyZ:
            return shift ? EditorCommand::Redo : EditorCommand::Undo;
        default:
            return EditorCommand::None;
    }
}

}  // namespace

KeyCommand CommandForKey(unsigned virtualKey, KeyModifiers modifiers) {
    const bool digit = virtualKey >= '0' && virtualKey <= '9';
    // Windows reports AltGr as Ctrl+Alt, and layouts such as the French one type characters with
    // AltGr and a digit, so Alt keeps those out of the bookmarks.
    if (digit && modifiers.ctrl && !modifiers.alt) {
        const int number = static_cast<int>(virtualKey - '0');
        return {modifiers.shift ? EditorCommand::SetBookmark : EditorCommand::GoToBookmark, SelectionMode::Collapse,
                number};
    }
    const EditorCommand move = MoveFor(virtualKey, modifiers.ctrl);
    if (move != EditorCommand::None) {
        // Alt counts here only together with Shift, for a column selection; Alt with an arrow
        // alone stays unbound.
        if (modifiers.alt && !modifiers.shift)
            return {};
        // Scrolling ignores Shift: Ctrl+Shift+Up gives the same result as Ctrl+Up.
        if (!IsMove(move))
            return {move};
        // Ctrl has already picked the move, so it combines freely with the mode: Ctrl+Shift+Right
        // is WordRight with Stream, and adding Alt makes it Column.
        const SelectionMode mode = !modifiers.shift ? SelectionMode::Collapse
                                   : modifiers.alt  ? SelectionMode::Column
                                                    : SelectionMode::Stream;
        return {move, mode};
    }
    if (modifiers.alt)
        return {};
    // Returns for every key, so Ctrl+Delete or Ctrl+Backspace cannot fall through to the plain
    // keys below.
    if (modifiers.ctrl) {
        switch (virtualKey) {
            case vk::kInsert:
                return {modifiers.shift ? EditorCommand::None : EditorCommand::Copy};
            default:
                return {CtrlLetterFor(virtualKey, modifiers.shift)};
        }
    }
    switch (virtualKey) {
        case vk::kInsert:
            return {modifiers.shift ? EditorCommand::Paste : EditorCommand::ToggleOverwrite};
        case vk::kDelete:
            return {modifiers.shift ? EditorCommand::Cut : EditorCommand::Delete};
        case vk::kBack:
            return {EditorCommand::Backspace};
        case vk::kReturn:
            return {EditorCommand::NewLine};
        case vk::kTab:
            return {modifiers.shift ? EditorCommand::None : EditorCommand::Tab};
        default:
            return {};
    }
}

}  // namespace quillon::editing
