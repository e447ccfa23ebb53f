/*
 * Turns the buttons of the two search dialogs, and the repeat command, into searches and
 * replacements in the editor. A dialog's notification comes in through HandleMessage, which finds
 * the sender; OnDialogButton reads its flags and has SearchRequests build a request from the
 * dialog's choices, and Run carries it out. The dialogs keep their choices while closed, so a
 * repeat works without an open window.
 */
#include "documents/find_replace.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "core/encoding/utf.h"

namespace quillon::documents {

FindReplace::FindReplace(HWND owner, editor::BatchEditor& editor)
    : editor_(editor),
      notification_(::RegisterWindowMessageW(FINDMSGSTRINGW)),
      findDialog_(owner, SearchDialog::Kind::kFind),
      replaceDialog_(owner, SearchDialog::Kind::kReplace) {}

void FindReplace::ShowFind() {
    PresetFromSelection(findDialog_);
    findDialog_.Show();
}

void FindReplace::ShowReplace() {
    PresetFromSelection(replaceDialog_);
    replaceDialog_.Show();
}

void FindReplace::FindNext() {
    // With nothing to repeat, the Find dialog opens with the text it already holds, not the
    // selection.
    if (requests_.LastKind() == LastSearchKind::kNone) {
        findDialog_.Show();
        return;
    }
    Run(requests_.Repeat(findDialog_.CurrentChoices(), replaceDialog_.CurrentChoices()));
}

bool FindReplace::HandleMessage(UINT message, WPARAM, LPARAM lParam) {
    // RegisterWindowMessageW returns 0 on failure, and 0 is also WM_NULL: without the second test
    // such a message would be taken for a dialog's.
    if (message != notification_ || notification_ == 0)
        return false;
    if (findDialog_.IsSender(lParam))
        OnDialogButton(findDialog_);
    else if (replaceDialog_.IsSender(lParam))
        OnDialogButton(replaceDialog_);
    else
        return false;
    return true;
}

void FindReplace::OnDialogButton(SearchDialog& sender) {
    const DWORD flags = sender.Flags();
    // Tested first, since a closing dialog asks for no search.
    if ((flags & FR_DIALOGTERM) != 0) {
        sender.OnDialogTerm();
    } else if ((flags & FR_FINDNEXT) != 0) {
        // The Replace dialog's find-next hands its text to the Find dialog and searches with that one's direction
        // and boxes.
        if (&sender == &replaceDialog_)
            findDialog_.SetFindText(replaceDialog_.CurrentChoices().findWhat);
        // Reads the Find dialog after the text was handed over, so the search uses the new text
        // even when that dialog is closed.
        Run(requests_.Find(findDialog_.CurrentChoices()));
    } else if ((flags & (FR_REPLACE | FR_REPLACEALL)) != 0) {
        const bool all = (flags & FR_REPLACEALL) != 0;
        Run(requests_.Replace(replaceDialog_.CurrentChoices(), all));
        if (all)
            replaceDialog_.Close();
    }
}

void FindReplace::PresetFromSelection(SearchDialog& dialog) {
    const std::string selected = editor_.SelectedText();
    const std::string_view trimmed = TrimmedSelection(selected);
    // One Windows-1252 byte becomes one UTF-16 unit, so cutting to kTextCapacity - 1 bytes leaves
    // room for the terminator. An empty selection keeps the dialog's earlier text.
    if (!trimmed.empty())
        dialog.SetFindText(encoding::Cp1252ToUtf16(trimmed.substr(0, SearchDialog::kTextCapacity - 1)));
}

void FindReplace::Run(const std::optional<SearchRequest>& request) {
    // A search that finds nothing leaves everything as it was and says nothing.
    if (!request)
        return;
    switch (request->action) {
        case SearchAction::kFind:
            editor_.FindNext(request->pattern, request->options);
            break;
        case SearchAction::kReplace:
            editor_.Replace(request->pattern, request->replacement, request->options, false);
            break;
        case SearchAction::kReplaceAll:
            editor_.Replace(request->pattern, request->replacement, request->options, true);
            break;
    }
}

}  // namespace quillon::documents
