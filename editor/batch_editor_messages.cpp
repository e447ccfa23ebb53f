// The standard edit-control messages, for automation and accessibility tools. The window class is Unicode, so the
// system converts the ANSI forms (code page 1252 on the systems Quillon targets) before they arrive here.

#include <algorithm>
#include <cwchar>

#include "core/editing/crlf_offsets.h"
#include "editor/batch_editor.h"
#include "platform/wide.h"

namespace quillon::editor {

namespace {

// EM_SETSEL and EM_LINEFROMCHAR take -1 as "the end" respectively "the caret".
constexpr WPARAM kMinusOne = static_cast<WPARAM>(-1);

}  // namespace

// Answers the text, selection, line, undo and clipboard messages of a standard edit control from
// the editor's document_ and selection_. Callers count characters in CR LF text while the document
// works in line and column positions, so the editing helpers convert offsets on the way in and
// out. Changes go through the editor's own methods, such as ReplaceWholeText, SetSelection and
// SetSelText. True reports the message as handled; false leaves it to the caller.
bool BatchEditor::OnEditControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
        case WM_GETTEXTLENGTH:
            result = static_cast<LRESULT>(editing::CrLfTextLength(document_));
            return true;
        case WM_GETTEXT: {
            auto* buffer = reinterpret_cast<wchar_t*>(lParam);
            // wParam is the buffer's size in characters, terminator included. Zero has to be
            // caught here, because wParam - 1 below would wrap to a huge count.
            if (buffer == nullptr || wParam == 0) {
                result = 0;
                return true;
            }
            const std::wstring text = platform::WidenAnsi(Text());
            // With room for 5 and a text of 10 characters, 4 are copied, the fifth place takes the
            // terminator and the answer is 4.
            const std::size_t copied = std::min<std::size_t>(text.size(), wParam - 1);
            std::wmemcpy(buffer, text.data(), copied);
            buffer[copied] = L'\0';
            result = static_cast<LRESULT>(copied);
            return true;
        }
        case WM_SETTEXT: {
            const auto* text = reinterpret_cast<const wchar_t*>(lParam);
            // Another program's edit: the user can undo it, and the title shows the document as modified.
            ReplaceWholeText(text == nullptr ? std::string() : platform::NarrowAnsi(text));
            result = TRUE;
            return true;
        }
        case EM_GETSEL: {
            const auto anchor = editing::CrLfOffsetOf(document_, selection_.anchor);
            const auto caret = editing::CrLfOffsetOf(document_, selection_.caret);
            const auto start = static_cast<DWORD>(std::min(anchor, caret));
            const auto end = static_cast<DWORD>(std::max(anchor, caret));
            if (wParam != 0)
                *reinterpret_cast<DWORD*>(wParam) = start;
            if (lParam != 0)
                *reinterpret_cast<DWORD*>(lParam) = end;
            // Each half of the packed answer has 16 bits, so larger offsets are capped instead of
            // wrapping: 70000 is packed as 65535, while the DWORDs above get the full value.
            result = static_cast<LRESULT>(MAKELONG(std::min<DWORD>(start, 0xFFFF), std::min<DWORD>(end, 0xFFFF)));
            return true;
        }
        case EM_SETSEL: {
            const auto length = editing::CrLfTextLength(document_);
            // Going through int keeps the low 32 bits with their sign, so a -1 that arrives as
            // 0xFFFFFFFF in a 64-bit parameter is still negative.
            const auto start = static_cast<long long>(static_cast<int>(wParam));
            const auto end = static_cast<long long>(static_cast<int>(lParam));
            // A negative start drops the selection and leaves the caret where it is.
            if (start < 0) {
                SetSelection(document::Selection::Caret(selection_.caret));
            } else {
                // A negative end means the end of the text, and larger offsets are cut to it: with
                // length 10, the pair 0 and -1 gives 0 to 10, and 4 and 25 gives 4 to 10.
                const auto toOffset = [length](long long value) {
                    return value < 0 ? length : std::min(static_cast<std::size_t>(value), length);
                };
                SetSelection({editing::PositionOfCrLfOffset(document_, toOffset(start)),
                              editing::PositionOfCrLfOffset(document_, toOffset(end)), false});
            }
            result = 0;
            return true;
        }
        case EM_GETLINECOUNT:
            result = static_cast<LRESULT>(document_.LineCount());
            return true;
        case EM_LINEINDEX: {
            const std::size_t line = wParam == kMinusOne ? selection_.caret.line : static_cast<std::size_t>(wParam);
            result =
                line < document_.LineCount() ? static_cast<LRESULT>(editing::CrLfOffsetOf(document_, {line, 0})) : -1;
            return true;
        }
        case EM_LINEFROMCHAR: {
            if (wParam == kMinusOne) {
                result = static_cast<LRESULT>(std::min(selection_.anchor, selection_.caret).line);
            } else {
                result = static_cast<LRESULT>(editing::PositionOfCrLfOffset(document_, wParam).line);
            }
            return true;
        }
        case EM_GETMODIFY:
            result = document_.IsModified() ? TRUE : FALSE;
            return true;
        case EM_SETMODIFY:
            SetModified(wParam != 0);
            result = 0;
            return true;
        case EM_CANUNDO:
            result = document_.CanUndo() ? TRUE : FALSE;
            return true;
        case EM_UNDO:
        case WM_UNDO:
            // Asked before Undo, which may use up the last step and so change the answer.
            result = document_.CanUndo() ? TRUE : FALSE;
            Undo();
            return true;
        case EM_REPLACESEL: {
            const auto* text = reinterpret_cast<const wchar_t*>(lParam);
            SetSelText(text == nullptr ? std::string() : platform::NarrowAnsi(text));
            result = 0;
            return true;
        }
        case WM_COPY:
            CopyToClipboard();
            return true;
        case WM_CUT:
            CutToClipboard();
            return true;
        case WM_PASTE:
            PasteFromClipboard();
            return true;
        case WM_CLEAR:
            DeleteSelection();
            return true;
        default:
            return false;
    }
}

}  // namespace quillon::editor
