// The completion list of the editor: opening it (shortcut, trigger character), forwarding keys and typed
// characters to it while it is open, and inserting the chosen entry in place of the word being typed.

#include <cstdint>
#include <utility>

#include "core/completion/completion_word.h"
#include "core/editing/text_columns.h"
#include "editor/batch_editor.h"
#include "editor/completion_popup.h"
#include "editor/completion_trigger.h"

namespace quillon::editor {

namespace {

// The editor's other timers use 1 and 2.
constexpr UINT_PTR kCompletionTimer = 3;

bool IsKeyDown(int key) {
    return (::GetKeyState(key) & 0x8000) != 0;
}

}  // namespace

void BatchEditor::SetCompletion(completion::CompletionList entries, completion::CompletionSettings settings) {
    CancelCompletionTrigger();
    // The list window takes its size and end characters when it is made: make it anew on the next opening.
    completionPopup_.reset();
    completionTrigger_.reset();
    completionEntries_ = std::move(entries);
    completionSettings_ = std::move(settings);
}

bool BatchEditor::OpenCompletion() {
    CancelCompletionTrigger();
    if (Handle() == nullptr || completionEntries_.Size() == 0)
        return false;
    if (!completionPopup_) {
        completionPopup_ = std::make_unique<CompletionPopup>(Handle(), completionSettings_);
        completionPopup_->SetEntries(completionEntries_);
        completionPopup_->onChoose = [this](const completion::CompletionEntry& chosen) { InsertCompletion(chosen); };
    }
    ScrollCaretIntoView();
    const document::TextPosition caret = selection_.caret;
    const completion::TypedWord word =
        completion::FindTypedWord(LineView(caret.line), caret.column, completionSettings_.endCharacters);
    completionWordStart_ = {caret.line, word.startColumn};
    POINT belowCaret = CaretXY();
    belowCaret.y += lineHeight_;
    ::ClientToScreen(Handle(), &belowCaret);
    return completionPopup_->Show(belowCaret, word.text, lineHeight_);
}

void BatchEditor::CloseCompletion() {
    if (completionPopup_)
        completionPopup_->Close();
}

bool BatchEditor::IsCompletionOpen() const {
    return completionPopup_ && completionPopup_->IsOpen();
}

bool BatchEditor::IsCompletionShortCut(UINT virtualKey) const {
    const ui::ShortCut wanted = completionSettings_.openShortCut;
    if (wanted == ui::kNoShortCut || completionEntries_.Size() == 0 || virtualKey != ui::VirtualKeyOf(wanted))
        return false;
    ui::ShortCut modifiers = 0;
    if (IsKeyDown(VK_SHIFT))
        modifiers |= ui::kShiftFlag;
    if (IsKeyDown(VK_CONTROL))
        modifiers |= ui::kCtrlFlag;
    if (IsKeyDown(VK_MENU))
        modifiers |= ui::kAltFlag;
    return ui::MakeShortCut(static_cast<std::uint8_t>(virtualKey), modifiers) == wanted;
}

bool BatchEditor::ForwardKeyToCompletion(UINT virtualKey) {
    if (IsCompletionShortCut(virtualKey)) {
        // The message loop has already queued the character the key makes (Ctrl+Space makes a blank); typed, it
        // would choose an entry as an end character.
        MSG shortCutCharacter;
        ::PeekMessageW(&shortCutCharacter, Handle(), WM_CHAR, WM_CHAR, PM_REMOVE);
        OpenCompletion();
        return true;
    }
    return completionPopup_ && completionPopup_->HandleKey(virtualKey);
}

void BatchEditor::TypeWithCompletion(char byte) {
    // An end character first chooses the selected entry, then is typed after the inserted text.
    if (completionPopup_)
        completionPopup_->ChooseOnEndCharacter(byte);
    TypeByte(byte);
    if (!completionTrigger_ && Handle() != nullptr && completionEntries_.Size() != 0) {
        completionTrigger_ =
            std::make_unique<CompletionTrigger>(Handle(), kCompletionTimer, completionSettings_.triggerCharacter,
                                                completionSettings_.triggerDelayMilliseconds);
    }
    if (completionTrigger_)
        completionTrigger_->OnCharacterTyped(byte);
}

void BatchEditor::InsertCompletion(const completion::CompletionEntry& chosen) {
    const document::TextPosition caret = selection_.caret;
    const completion::CompletionEdit edit =
        completion::MakeCompletionEdit(LineView(caret.line), caret.column, completionSettings_.endCharacters, chosen);
    // The insertion is an undo step of its own, apart from the typing of the word it replaces.
    document_.CloseTypingGroup();
    document_.ReplaceText({caret.line, edit.startColumn}, {caret.line, edit.endColumn}, edit.text, selection_);
    ApplySelection(document::Selection::Caret({caret.line, edit.caretColumnAfter}));
    desiredDisplayColumn_ = editing::DisplayColumnOf(LineView(caret.line), edit.caretColumnAfter);
    ScrollCaretIntoView();
    NotifyStatus();
}

void BatchEditor::FollowCaretWithCompletion() {
    if (!IsCompletionOpen())
        return;
    const document::TextPosition caret = selection_.caret;
    if (HasSelection() || caret.line != completionWordStart_.line || caret.column < completionWordStart_.column) {
        CloseCompletion();
        return;
    }
    const completion::TypedWord word =
        completion::FindTypedWord(LineView(caret.line), caret.column, completionSettings_.endCharacters);
    if (word.startColumn != completionWordStart_.column) {
        CloseCompletion();
        return;
    }
    completionPopup_->UpdateFilter(word.text);
}

void BatchEditor::CancelCompletionTrigger() {
    if (completionTrigger_)
        completionTrigger_->Cancel();
}

void BatchEditor::OnCompletionTimer(UINT_PTR timerId) {
    if (completionTrigger_ && completionTrigger_->OnTimer(timerId) && ::GetFocus() == Handle())
        OpenCompletion();
}

}  // namespace quillon::editor
