/*
 * Runs the editing control's window: messages become commands, commands become edits of document_
 * or a new selection, and both end in invalidated rows, a placed caret and a status report. The
 * document calls OnTextChanged during an edit, before the editor stores the selection that the
 * edit returns. Scrolling goes through ScrollTo, which shifts or invalidates the window and brings
 * the scroll bars up to date. Moving the caret, drawing the bars and lexing far ahead can be put
 * off to the next paint or to a timer. Positions held inside count from 0, while the callers'
 * lines and columns count from 1.
 */
#include "editor/batch_editor.h"

#include <algorithm>

#include "core/editing/document_search.h"
#include "core/editing/line_lexing.h"
#include "core/editing/text_columns.h"
#include "core/editing/word_boundaries.h"
#include "core/encoding/codepages.h"
#include "core/search/replace.h"
#include "editor/clipboard.h"
#include "editor/completion_popup.h"
#include "editor/completion_trigger.h"
#include "uikit/gdi_scope.h"
#include "uikit/scroll_request.h"

namespace quillon::editor {

using document::TextPosition;
using editing::EditorCommand;
using editing::SelectionMode;

namespace {

// WM_TIMER tells the timers apart by these numbers and hands an unknown one to the completion
// code, so a new timer needs a number of its own.
constexpr UINT_PTR kAutoScrollTimer = 1;
constexpr UINT_PTR kLexingTimer = 2;
// Kept clear of the completion list's timer (3).
constexpr UINT_PTR kScrollBarTimer = 4;
// Under Wine, drawing a scroll bar costs two to four times as much as painting the whole text; a bar whose thumb
// moves is set at once but drawn once the text is on screen, at most this often while a scroll goes on.
constexpr UINT kScrollBarMilliseconds = 30;
constexpr UINT kAutoScrollMilliseconds = 50;
constexpr UINT kLexingMilliseconds = 10;
// Lines lexed towards the screen per paint (about a millisecond, so a keystroke right after a jump stays quick) and
// per timer tick in the background, which repaints only once the screen's lines are lexed from known states.
constexpr std::size_t kPaintLexingBudget = 4000;
constexpr std::size_t kTimerLexingBudget = 20000;
constexpr int kMarkAreaWidth = 14;
constexpr int kGutterPadding = 6;
constexpr int kMinimumGutterDigits = 2;
// The least end of the horizontal bar's range, in columns; HorizontalRangeEnd goes beyond it when
// the view does.
constexpr std::size_t kHorizontalRange = 1024;
constexpr int kWheelLines = 3;

// Counts decimal digits by dividing: 1000 takes three divisions and gives 4, and 0 gives 1.
int DigitsOf(std::size_t number) {
    int digits = 1;
    while (number >= 10) {
        number /= 10;
        ++digits;
    }
    return digits;
}

platform::FontHandle MakeFont(HDC dc, const std::wstring& name, int points, int weight, DWORD pitch) {
    // A negative height asks for the height of the characters rather than of the whole cell. 10
    // points at 96 dots per inch give 10 * 96 / 72, rounded to 13, hence -13.
    const int height = -::MulDiv(points, ::GetDeviceCaps(dc, LOGPIXELSY), 72);
    return platform::FontHandle(::CreateFontW(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                              OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, pitch,
                                              name.c_str()));
}

// The high bit says whether the key was down when the message being handled was queued; the low
// bit, which is masked out, holds the toggle state.
bool IsKeyDown(int key) {
    return (::GetKeyState(key) & 0x8000) != 0;
}

}  // namespace

BatchEditor::BatchEditor() {
    RegisterWindowClass(kClassName, CS_DBLCLKS, nullptr);
    // The observer captures this object, so the destructor has to take it back.
    document_.SetChangeObserver([this](const document::TextChange& change) { OnTextChanged(change); });
}

BatchEditor::~BatchEditor() {
    // Detached first, so that nothing the document does from here on calls into an editor that is
    // being taken apart. The window goes next, while the members its last messages use still
    // exist.
    document_.SetChangeObserver({});
    Destroy();
}

void BatchEditor::OnDestroy() {
    // The list is owned by the top-level window, which may outlive this control.
    completionTrigger_.reset();
    completionPopup_.reset();
}

bool BatchEditor::Create(HWND parent, const RECT& bounds, int id) {
    uikit::WindowCreation creation = uikit::ChildWindowCreation(kClassName, parent, id, bounds, SIZE{0, 0});
    creation.style |= WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | WS_CLIPCHILDREN;
    creation.exStyle = WS_EX_CLIENTEDGE;
    return Window::Create(creation);
}

bool BatchEditor::OnCreate() {
    RECT client{};
    ::GetClientRect(Handle(), &client);
    // The size is stored before the metrics are taken, because UpdateMetrics already sets the
    // scroll bars from it.
    clientWidth_ = client.right;
    clientHeight_ = client.bottom;
    UpdateMetrics();
    UpdateScrollBars();
    return true;
}

bool BatchEditor::OnSize(int width, int height) {
    clientWidth_ = width;
    clientHeight_ = height;
    UpdateScrollBars();
    ::InvalidateRect(Handle(), nullptr, FALSE);
    return true;
}

// ---- Text and caret

void BatchEditor::LoadText(std::string_view bytes) {
    CloseCompletion();
    CancelCompletionTrigger();
    // Positions in the old text are dropped before the new one comes in, as it may have fewer
    // lines. The selection and the view both start at the top left.
    selection_ = {};
    topLine_ = 0;
    leftColumn_ = 0;
    desiredDisplayColumn_ = 0;
    document_.Load(bytes);
    document_.SetModified(false);
    ::InvalidateRect(Handle(), nullptr, FALSE);
    UpdateScrollBars();
    UpdateCaret();
    NotifyStatus();
}

void BatchEditor::Clear() {
    LoadText({});
}

std::string BatchEditor::Text() const {
    std::string text = document_.WholeText(text::LineBreak::CrLf);
    // Cuts off one CRLF, the break after the last line. This relies on WholeText ending even an
    // empty document with a break; with fewer than two bytes the subtraction would wrap.
    text.resize(text.size() - 2);
    return text;
}

std::string_view BatchEditor::LineView(std::size_t line) const {
    // The document's view does not change its text; it only moves the gap.
    return const_cast<document::Document&>(document_).LineView(line);
}

void BatchEditor::SetCaretLine(int line) {
    SetCaret(line, CaretColumn());
}

void BatchEditor::SetCaretColumn(int column) {
    SetCaret(CaretLine(), column);
}

void BatchEditor::SetCaret(int line, int column) {
    const std::size_t lastLine = document_.LineCount() - 1;
    const TextPosition at{std::min<std::size_t>(static_cast<std::size_t>(std::max(line, 1) - 1), lastLine),
                          static_cast<std::size_t>(std::max(column, 1) - 1)};
    PlaceCaret(at, SelectionMode::Collapse);
    NotifyStatus();
}

void BatchEditor::SetSelection(const document::Selection& selection) {
    // Ends the run of typing, so that characters typed at the new place are not grouped with those
    // typed at the old one.
    document_.CloseTypingGroup();
    ApplySelection(selection);
    // Taken from selection_ rather than from the argument, because ApplySelection may have moved
    // the lines back into the document.
    desiredDisplayColumn_ = editing::DisplayColumnOf(LineView(selection_.caret.line), selection_.caret.column);
    ScrollCaretIntoView();
    NotifyStatus();
}

std::string BatchEditor::SelectedText() const {
    return document_.SelectionText(selection_);
}

// Pasting and deleting a selection come through here too; an empty text deletes. The document
// answers with the selection that should stand after the edit.
void BatchEditor::SetSelText(std::string_view cp1252) {
    ApplySelection(document_.ReplaceSelection(selection_, cp1252));
    ScrollCaretIntoView();
    NotifyStatus();
}

// Unlike LoadText this is an edit: the document gets the present selection along with the range,
// and neither the view nor the modified flag is reset here.
void BatchEditor::ReplaceWholeText(std::string_view cp1252) {
    const std::size_t lastLine = document_.LineCount() - 1;
    document_.CloseTypingGroup();
    ApplySelection(document_.ReplaceText({0, 0}, {lastLine, document_.LineLength(lastLine)}, cp1252, selection_));
    ScrollCaretIntoView();
    NotifyStatus();
}

void BatchEditor::SelectAll() {
    const std::size_t lastLine = document_.LineCount() - 1;
    document_.CloseTypingGroup();
    ApplySelection({{0, 0}, {lastLine, document_.LineLength(lastLine)}, false});
    ScrollCaretIntoView();
    NotifyStatus();
}

void BatchEditor::Undo() {
    // With nothing to undo the selection stays as it is. Otherwise the document hands back the
    // selection that belongs to the restored text, and the view follows its caret.
    if (const auto restored = document_.Undo()) {
        ApplySelection(*restored);
        ScrollCaretIntoView();
    }
    NotifyStatus();
}

void BatchEditor::Redo() {
    if (const auto restored = document_.Redo()) {
        ApplySelection(*restored);
        ScrollCaretIntoView();
    }
    NotifyStatus();
}

void BatchEditor::CopyToClipboard() {
    if (HasSelection())
        PutClipboardText(Handle(), SelectedText());
}

void BatchEditor::CutToClipboard() {
    if (!HasSelection())
        return;
    // Copied before the deletion, which takes the selected text out of the document.
    CopyToClipboard();
    DeleteSelection();
}

void BatchEditor::PasteFromClipboard() {
    if (const auto text = ClipboardText(Handle()))
        SetSelText(*text);
}

void BatchEditor::DeleteSelection() {
    if (HasSelection())
        SetSelText({});
}

void BatchEditor::SetModified(bool modified) {
    document_.SetModified(modified);
    NotifyStatus();
}

void BatchEditor::SetOverwrite(bool overwrite) {
    overwrite_ = overwrite;
    // The system caret's size is fixed when it is created, so a new shape needs a new caret: as
    // wide as a character for overwriting, 2 pixels for inserting. It starts hidden and is put in
    // place before it is shown. Without the focus there is no caret here, and WM_SETFOCUS will
    // create the right one.
    if (::GetFocus() == Handle()) {
        ::DestroyCaret();
        ::CreateCaret(Handle(), nullptr, overwrite_ ? charWidth_ : 2, lineHeight_);
        MoveSystemCaret();
        ::ShowCaret(Handle());
    }
    NotifyStatus();
}

// ---- Marks

void BatchEditor::ToggleBookmark(int number, int line) {
    if (number < 0 || number >= document::kBookmarkCount || line < 1 ||
        static_cast<std::size_t>(line) > document_.LineCount()) {
        return;
    }
    const auto mark = document::BookmarkMark(number);
    const std::size_t target = static_cast<std::size_t>(line - 1);
    const auto existing = document_.FindMarkedLine(mark);
    if (existing) {
        // Just this bookmark's bit is cleared; a breakpoint, a tag or another bookmark on the line
        // stays.
        document_.SetMarks(*existing, document_.Marks(*existing) & static_cast<document::LineMarks>(~mark));
        InvalidateLines(*existing, *existing);
        // It was already on the wanted line, so the removal above was the whole toggle.
        if (*existing == target)
            return;
    }
    document_.SetMarks(target, document_.Marks(target) | mark);
    InvalidateLines(target, target);
}

std::optional<int> BatchEditor::BookmarkLine(int number) const {
    if (number < 0 || number >= document::kBookmarkCount)
        return std::nullopt;
    const auto line = document_.FindMarkedLine(document::BookmarkMark(number));
    if (!line)
        return std::nullopt;
    return static_cast<int>(*line) + 1;
}

void BatchEditor::GoToBookmark(int number) {
    if (const auto line = BookmarkLine(number))
        SetCaret(*line, 1);
}

void BatchEditor::SetBreakpoint(int line, bool set) {
    if (line < 1 || static_cast<std::size_t>(line) > document_.LineCount())
        return;
    const std::size_t index = static_cast<std::size_t>(line - 1);
    const document::LineMarks marks = document_.Marks(index);
    // The other marks share the same value, so the bit is set or cleared by itself. Setting it
    // twice changes nothing.
    document_.SetMarks(index, set ? marks | document::kBreakpointMark
                                  : marks & static_cast<document::LineMarks>(~document::kBreakpointMark));
    InvalidateLines(index, index);
}

bool BatchEditor::HasBreakpoint(int line) const {
    return line >= 1 && static_cast<std::size_t>(line) <= document_.LineCount() &&
           (document_.Marks(static_cast<std::size_t>(line - 1)) & document::kBreakpointMark) != 0;
}

std::vector<int> BatchEditor::BreakpointLines() const {
    std::vector<int> lines;
    // Each search starts on the line after the last hit, so the result is in ascending order and
    // the loop ends when no marked line is left. After a hit on the last line, the search starts
    // one past the end.
    for (auto line = document_.FindMarkedLine(document::kBreakpointMark); line;
         line = document_.FindMarkedLine(document::kBreakpointMark, *line + 1)) {
        lines.push_back(static_cast<int>(*line) + 1);
    }
    return lines;
}

void BatchEditor::SetLineTag(int line, std::uint16_t tag) {
    if (line < 1 || static_cast<std::size_t>(line) > document_.LineCount())
        return;
    const std::size_t index = static_cast<std::size_t>(line - 1);
    // The tag lives in the upper bits of the line's marks. The old one is cleared first, since an
    // OR alone would mix the two: a tag of 1 overlaid with 2 would read as 3.
    const document::LineMarks marks = document_.Marks(index) & ~document::kLineTagMask;
    document_.SetMarks(index, marks | (static_cast<document::LineMarks>(tag) << document::kLineTagShift));
}

std::uint16_t BatchEditor::LineTag(int line) const {
    if (line < 1 || static_cast<std::size_t>(line) > document_.LineCount())
        return 0;
    // The shift drops the bookmark and breakpoint bits below the tag. A line out of range gives 0
    // as well, so callers cannot tell it from a line whose tag is 0.
    return static_cast<std::uint16_t>(document_.Marks(static_cast<std::size_t>(line - 1)) >> document::kLineTagShift);
}

void BatchEditor::SetPlacingPointer(bool placing) {
    placingPointer_ = placing;
    POINT point{};
    ::GetCursorPos(&point);
    // Windows asks for a pointer shape when the mouse moves. The request is sent by hand so that
    // the shape changes at once under a resting mouse, but not when the pointer is over another
    // window.
    if (::WindowFromPoint(point) == Handle())
        ::SendMessageW(Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(Handle()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

void BatchEditor::OnSetCursor() {
    POINT point{};
    ::GetCursorPos(&point);
    ::ScreenToClient(Handle(), &point);
    // The hand for placing wins everywhere, the gutter included.
    const wchar_t* shape = placingPointer_ ? IDC_HAND : point.x < gutterWidth_ ? IDC_ARROW : IDC_IBEAM;
    ::SetCursor(::LoadCursorW(nullptr, shape));
}

void BatchEditor::InvalidateLine(int line) {
    if (line >= 1)
        InvalidateLines(static_cast<std::size_t>(line - 1), static_cast<std::size_t>(line - 1));
}

// ---- Search

bool BatchEditor::FindNext(std::string_view pattern, const search::SearchOptions& options) {
    // Starts from the end of the selection that lies in the search direction, whichever way it was
    // made. A match just selected is thereby stepped over instead of being found again.
    const TextPosition from = options.backwards ? std::min(selection_.anchor, selection_.caret)
                                                : std::max(selection_.anchor, selection_.caret);
    const std::size_t offset = document_.OffsetOf(from);
    const auto match = editing::FindInDocument(document_, offset, pattern, options);
    if (!match)
        return false;
    SetSelection({document_.PositionOf(match->offset), document_.PositionOf(match->End()), false});
    return true;
}

// Returns the number of replacements. With all set, the matches planned from the caret on are
// replaced together. Otherwise at most the selected match is replaced and the next one is
// selected, so that repeated calls walk through the text.
int BatchEditor::Replace(std::string_view pattern,
                         std::string_view replacement,
                         const search::SearchOptions& options,
                         bool all) {
    if (all) {
        // All the edits are planned on the unchanged text, so their offsets refer to one state.
        // They go to the document in one call, because making them one by one would shift the
        // offsets of those still to come.
        const auto edits = search::PlanReplaceAll(document_.View(), document_.OffsetOf(selection_.caret), pattern,
                                                  replacement, options);
        if (edits.empty())
            return 0;
        std::vector<document::RangeReplacement> ranges;
        ranges.reserve(edits.size());
        for (const auto& edit : edits)
            ranges.push_back({edit.offset, edit.length, edit.replacement});
        // Every match lies after the caret, so the caret keeps its place.
        const document::Selection after = document::Selection::Caret(selection_.caret);
        document_.ReplaceRanges(ranges, selection_, after);
        ApplySelection(after);
        NotifyStatus();
        return static_cast<int>(edits.size());
    }
    const std::size_t anchor = document_.OffsetOf(selection_.anchor);
    const std::size_t caret = document_.OffsetOf(selection_.caret);
    // The selection as an offset and a length, whichever way it was made: anchor 20 and caret 12
    // give offset 12 and length 8.
    const search::Match selected{std::min(anchor, caret), std::max(anchor, caret) - std::min(anchor, caret)};
    const auto step = search::PlanReplace(document_.View(), selected, caret, pattern, replacement, options);
    int replaced = 0;
    // Without an edit the call just searches on and returns 0.
    if (step.edit) {
        // Both ends are turned into positions before the edit, as the offsets count in the text
        // before it.
        const TextPosition from = document_.PositionOf(step.edit->offset);
        const TextPosition to = document_.PositionOf(step.edit->offset + step.edit->length);
        ApplySelection(document_.ReplaceText(from, to, step.edit->replacement, selection_));
        replaced = 1;
    }
    // The text is viewed afresh, since the edit may have changed it, and searchFrom has to count
    // in the text as it is now.
    const auto next =
        search::Find(document_.View(), step.searchFrom, pattern, {options.matchCase, options.wholeWord, false});
    // With no further match the selection stays where the replacement left it.
    if (next)
        SetSelection({document_.PositionOf(next->offset), document_.PositionOf(next->End()), false});
    NotifyStatus();
    return replaced;
}

// ---- Changes

void BatchEditor::OnTextChanged(const document::TextChange& change) {
    // The document has already changed but selection_ still describes the old text. Its lines are
    // held within the new one here, because the caret update and the event handler below may read
    // the line it names: with 5 lines left, index 9 becomes 4.
    const std::size_t lastLine = document_.LineCount() - 1;
    selection_.anchor.line = std::min(selection_.anchor.line, lastLine);
    selection_.caret.line = std::min(selection_.caret.line, lastLine);
    // Another gutter width shifts all the text sideways, so no row can be kept.
    if (UpdateGutterWidth()) {
        ::InvalidateRect(Handle(), nullptr, FALSE);
    } else if (change.linesRemoved == change.linesInserted) {
        // A change within one line may count no inserted lines, yet that line needs painting. With
        // firstLine 7 and none inserted, end is 8 and row 7 is painted.
        const std::size_t end = change.firstLine + std::max<std::size_t>(change.linesInserted, 1);
        InvalidateLines(change.firstLine, end - 1);
        // A changed line may carry a different state into the lines below it (a ^ at its end, an open block).
        bool nextChanged = false;
        // Stops where the lexer's states are no longer known, since a line cannot be lexed from an
        // unknown start. The flag keeps the result of the last line lexed, the one next to the
        // lines below.
        for (std::size_t line = change.firstLine; line < end && line < document_.LexerStatesValidBefore(); ++line)
            nextChanged = editing::LexDocumentLine(document_, line, tokens_).nextStateChanged;
        if (nextChanged)
            InvalidateFrom(end);
    } else {
        // The lines below have moved up or down, so all the rows from here on show something else.
        InvalidateFrom(change.firstLine);
    }
    if (change.linesRemoved != change.linesInserted)
        UpdateScrollBars();
    if (events_.textChange)
        events_.textChange();
}

// Compares the present state with the one last reported and sends the differences as one set of
// bits. It can therefore be called after any command: when nothing has changed, no event goes out.
void BatchEditor::NotifyStatus() {
    FollowCaretWithCompletion();
    unsigned changes = 0;
    if (selection_.caret.column != reported_.selection.caret.column)
        changes |= kCaretColumnChanged;
    if (selection_.caret.line != reported_.selection.caret.line)
        changes |= kCaretLineChanged;
    if (selection_ != reported_.selection)
        changes |= kSelectionChanged;
    if (document_.IsModified() != reported_.modified)
        changes |= kModifiedChanged;
    if (overwrite_ != reported_.overwrite)
        changes |= kOverwriteChanged;
    // Stored before the event, so that a handler that calls back into the editor is compared with
    // the new state and does not get the same change again.
    reported_ = {selection_, document_.IsModified(), overwrite_};
    if (changes != 0 && events_.statusChange)
        events_.statusChange(changes);
}

// For callers that do not scroll first; PlaceCaret uses ChangeSelection and updates the caret
// itself once the view is settled.
void BatchEditor::ApplySelection(const document::Selection& selection) {
    ChangeSelection(selection);
    UpdateCaret();
}

void BatchEditor::ChangeSelection(const document::Selection& selection) {
    // Lines are limited but columns are not, which keeps a caret in virtual space where it is.
    document::Selection clamped = selection;
    const std::size_t lastLine = document_.LineCount() - 1;
    clamped.anchor.line = std::min(clamped.anchor.line, lastLine);
    clamped.caret.line = std::min(clamped.caret.line, lastLine);
    // Needs the old selection as well, so it comes before the assignment.
    InvalidateSelectionChange(selection_, clamped);
    selection_ = clamped;
}

// The other modes keep the anchor and extend the selection to the new caret. Vertical moves keep
// the desired column, so that a run of Up or Down returns to its display column after a line that
// could not offer it.
void BatchEditor::PlaceCaret(TextPosition caret, SelectionMode mode, bool keepDesiredColumn) {
    document::Selection next = document::Selection::Caret(caret);
    if (mode != SelectionMode::Collapse)
        next = {selection_.anchor, caret, mode == SelectionMode::Column};
    document_.CloseTypingGroup();
    ChangeSelection(next);
    if (!keepDesiredColumn)
        desiredDisplayColumn_ = editing::DisplayColumnOf(LineView(selection_.caret.line), selection_.caret.column);
    // Scrolled first, so that a caret that takes the view elsewhere moves during the repaint that follows.
    ScrollCaretIntoView();
    UpdateCaret();
}

// Works out where a command would put the caret and changes nothing. Vertical moves aim at
// desiredDisplayColumn_, the others go by the caret's real column. Commands that are no movement
// give the caret's own place.
TextPosition BatchEditor::MoveTarget(EditorCommand command) const {
    const TextPosition caret = selection_.caret;
    const std::size_t lastLine = document_.LineCount() - 1;
    // Taking another line's view may move the gap under this one, so it is read only in cases that
    // look at no other line's text.
    const std::string_view line = LineView(caret.line);
    const auto onLine = [this](std::size_t target) {
        return TextPosition{target, editing::ColumnAtDisplay(LineView(target), desiredDisplayColumn_)};
    };
    // One line less than the view, so that a line of the old page stays visible: 40 lines give a
    // page of 39. A view of one line still moves by 1.
    const std::size_t page = static_cast<std::size_t>(std::max(VisibleLineCount() - 1, 1));
    switch (command) {
        case EditorCommand::Left:
            // At the start of a line the caret goes to the end of the line above; at the start of
            // the document it stays.
            if (caret.column > 0)
                return {caret.line, caret.column - 1};
            return caret.line > 0 ? TextPosition{caret.line - 1, document_.LineLength(caret.line - 1)} : caret;
        case EditorCommand::Right:
            // Does not wrap to the next line: past the last character the caret moves on into
            // virtual space.
            return {caret.line, caret.column + 1};
        case EditorCommand::Up:
            return caret.line > 0 ? onLine(caret.line - 1) : caret;
        case EditorCommand::Down:
            return caret.line < lastLine ? onLine(caret.line + 1) : caret;
        case EditorCommand::PageUp:
            return onLine(caret.line > page ? caret.line - page : 0);
        case EditorCommand::PageDown:
            return onLine(std::min(caret.line + page, lastLine));
        case EditorCommand::WordLeft:
            if (caret.column == 0 && caret.line > 0)
                return {caret.line - 1, document_.LineLength(caret.line - 1)};
            return {caret.line, editing::PreviousWordStart(line, caret.column)};
        case EditorCommand::WordRight:
            // The caret may be beyond the end of the line, hence the comparison with >= rather
            // than ==.
            if (caret.column >= line.size() && caret.line < lastLine)
                return {caret.line + 1, 0};
            return {caret.line, editing::NextWordStart(line, caret.column)};
        case EditorCommand::LineStart:
            return {caret.line, 0};
        case EditorCommand::LineEnd:
            return {caret.line, line.size()};
        case EditorCommand::DocumentStart:
            return {0, 0};
        case EditorCommand::DocumentEnd:
            return {lastLine, document_.LineLength(lastLine)};
        default:
            return caret;
    }
}

void BatchEditor::MoveCaret(const editing::KeyCommand& key) {
    const bool vertical = key.command == EditorCommand::Up || key.command == EditorCommand::Down ||
                          key.command == EditorCommand::PageUp || key.command == EditorCommand::PageDown;
    const TextPosition target = MoveTarget(key.command);
    if (key.command == EditorCommand::PageUp || key.command == EditorCommand::PageDown) {
        const std::ptrdiff_t delta =
            static_cast<std::ptrdiff_t>(target.line) - static_cast<std::ptrdiff_t>(selection_.caret.line);
        const std::ptrdiff_t top = std::max<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(topLine_) + delta, 0);
        ScrollTo(static_cast<std::size_t>(top), leftColumn_);
    }
    PlaceCaret(target, key.selection, vertical);
}

// The commands not named here are the caret's movements. The status goes out once at the end,
// which is why Backspace, NewLine and TypeByte do not all send it themselves.
void BatchEditor::ExecuteKey(const editing::KeyCommand& key) {
    switch (key.command) {
        case EditorCommand::ScrollLineUp:
            ScrollTo(topLine_ > 0 ? topLine_ - 1 : 0, leftColumn_);
            break;
        case EditorCommand::ScrollLineDown:
            ScrollTo(topLine_ + 1, leftColumn_);
            break;
        case EditorCommand::ToggleOverwrite:
            SetOverwrite(!overwrite_);
            break;
        case EditorCommand::Backspace:
            Backspace();
            break;
        case EditorCommand::Delete:
            DeleteForward();
            break;
        case EditorCommand::NewLine:
            NewLine();
            break;
        case EditorCommand::Tab:
            // WM_CHAR drops control characters, so the tab has to be typed here.
            TypeByte('\t');
            break;
        case EditorCommand::Undo:
            Undo();
            break;
        case EditorCommand::Redo:
            Redo();
            break;
        case EditorCommand::Copy:
            CopyToClipboard();
            break;
        case EditorCommand::Cut:
            CutToClipboard();
            break;
        case EditorCommand::Paste:
            PasteFromClipboard();
            break;
        case EditorCommand::SelectAll:
            SelectAll();
            break;
        case EditorCommand::SetBookmark:
            ToggleBookmark(key.bookmark, CaretLine());
            break;
        case EditorCommand::GoToBookmark:
            GoToBookmark(key.bookmark);
            break;
        case EditorCommand::None:
            break;
        default:
            MoveCaret(key);
            break;
    }
    NotifyStatus();
}

void BatchEditor::TypeByte(char byte) {
    document::Selection target = selection_;
    // Overwriting selects the character under the caret and lets the typed one replace it: X at
    // column 1 of abc gives aXc. At the end of the line or beyond there is nothing to replace, so
    // column 3 gives abcX and the line break survives.
    if (overwrite_ && target.IsEmpty() && target.caret.column < document_.LineLength(target.caret.line))
        target.caret.column += 1;
    // Type rather than ReplaceText, so that the document can group consecutive characters until
    // CloseTypingGroup is called.
    ApplySelection(document_.Type(target, std::string_view(&byte, 1)));
    desiredDisplayColumn_ = editing::DisplayColumnOf(LineView(selection_.caret.line), selection_.caret.column);
    ScrollCaretIntoView();
}

void BatchEditor::Backspace() {
    if (HasSelection()) {
        DeleteSelection();
        return;
    }
    const TextPosition caret = selection_.caret;
    const std::size_t length = document_.LineLength(caret.line);
    // In virtual space there is no character to delete, so the caret just steps back and the text
    // stays unmodified.
    if (caret.column > length) {
        PlaceCaret({caret.line, caret.column - 1}, SelectionMode::Collapse);
    } else if (caret.column > 0) {
        ApplySelection(document_.ReplaceText({caret.line, caret.column - 1}, caret, {}, selection_));
    } else if (caret.line > 0) {
        // At column 0 the line break is deleted, which joins this line to the end of the one
        // above. On the first line nothing happens.
        const TextPosition previousEnd{caret.line - 1, document_.LineLength(caret.line - 1)};
        ApplySelection(document_.ReplaceText(previousEnd, caret, {}, selection_));
    }
    ScrollCaretIntoView();
}

void BatchEditor::DeleteForward() {
    if (HasSelection()) {
        DeleteSelection();
        return;
    }
    const TextPosition caret = selection_.caret;
    const std::size_t length = document_.LineLength(caret.line);
    // Within the line the next character goes; at its end, the break before the next line. At the
    // end of the last line neither case applies and nothing changes.
    if (caret.column < length) {
        ApplySelection(document_.ReplaceText(caret, {caret.line, caret.column + 1}, {}, selection_));
    } else if (caret.line + 1 < document_.LineCount()) {
        // From virtual space the line is padded up to the caret before the next line joins it.
        ApplySelection(document_.ReplaceText(caret, {caret.line + 1, 0}, {}, selection_));
    }
}

void BatchEditor::NewLine() {
    document::Selection target = selection_;
    if (target.IsEmpty()) {
        // A break typed in virtual space leaves no trailing blanks behind.
        target.caret.column = std::min(target.caret.column, document_.LineLength(target.caret.line));
        target.anchor = target.caret;
    }
    // A selection is replaced by the break.
    ApplySelection(document_.Type(target, "\r\n"));
    desiredDisplayColumn_ = 0;
    ScrollCaretIntoView();
}

// ---- Geometry and scrolling

void BatchEditor::UpdateMetrics() {
    uikit::WindowDC dc(Handle());
    font_ = MakeFont(dc.get(), fontName_, fontPoints_, FW_NORMAL, FIXED_PITCH | FF_MODERN);
    boldFont_ = MakeFont(dc.get(), fontName_, fontPoints_, FW_BOLD, FIXED_PITCH | FF_MODERN);
    gutterFont_ = MakeFont(dc.get(), L"Arial", fontPoints_, FW_NORMAL, VARIABLE_PITCH | FF_SWISS);
    {
        uikit::ScopedSelectObject select(dc.get(), font_.get());
        TEXTMETRICW metrics{};
        ::GetTextMetricsW(dc.get(), &metrics);
        // The cell sizes are divisors in the geometry below, so they must not be 0.
        lineHeight_ = std::max<int>(metrics.tmHeight + metrics.tmExternalLeading, 1);
        charWidth_ = std::max<int>(metrics.tmAveCharWidth, 1);
    }
    {
        uikit::ScopedSelectObject select(dc.get(), gutterFont_.get());
        // The gutter font is proportional; the gutter's width is reckoned as if each digit were as
        // wide as a 0.
        SIZE digit{};
        ::GetTextExtentPoint32W(dc.get(), L"0", 1, &digit);
        gutterDigitWidth_ = std::max<int>(digit.cx, 1);
        gutterTextHeight_ = digit.cy;
    }
    // UpdateGutterWidth returns early while the number of digits is the same. The reset forces it
    // through, because the digits themselves may now be wider or narrower.
    gutterDigits_ = 0;
    UpdateGutterWidth();
    UpdateScrollBars();
    ::InvalidateRect(Handle(), nullptr, FALSE);
    // A caret made for the old font has the wrong height, so it is created anew.
    if (::GetFocus() == Handle()) {
        ::DestroyCaret();
        ::CreateCaret(Handle(), nullptr, overwrite_ ? charWidth_ : 2, lineHeight_);
        UpdateCaret();
        ::ShowCaret(Handle());
    }
}

// The width depends on the number of digits, not on the line count itself. Going from 99 to 100
// lines takes it from 2 to 3 digits; with digits 7 pixels wide that is 14 + 14 + 6 = 34 and then
// 41. The result tells the caller that the text has moved sideways and needs repainting.
bool BatchEditor::UpdateGutterWidth() {
    const int digits = std::max(DigitsOf(document_.LineCount()), kMinimumGutterDigits);
    if (digits == gutterDigits_)
        return false;
    gutterDigits_ = digits;
    gutterWidth_ = kMarkAreaWidth + digits * gutterDigitWidth_ + kGutterPadding;
    UpdateCaret();
    return true;
}

void BatchEditor::SetFont(const std::wstring& name, int points) {
    fontName_ = name;
    fontPoints_ = points;
    // Before the window exists the font is merely noted; OnCreate measures it.
    if (Handle() != nullptr)
        UpdateMetrics();
}

int BatchEditor::VisibleLineCount() const {
    // Counts whole lines: 405 pixels at 16 a line give 25. The row cut off at the bottom is not
    // counted, so painting and lexing add one. A window too low for a single line still counts as
    // 1.
    return std::max(clientHeight_ / lineHeight_, 1);
}

std::size_t BatchEditor::VisibleColumns() const {
    return static_cast<std::size_t>(std::max((clientWidth_ - TextLeft()) / charWidth_, 1));
}

void BatchEditor::UpdateScrollBars() {
    if (Handle() == nullptr)
        return;
    // A bar that is not needed is disabled rather than hidden, so the client area keeps its size.
    // With 100 lines and a page of 25, the range ending at 99 lets the thumb reach 99 - 25 + 1 =
    // 75, the same last top line that ScrollTo allows.
    const SCROLLINFO vertical{sizeof(vertical),
                              SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL,
                              0,
                              static_cast<int>(document_.LineCount() - 1),
                              static_cast<UINT>(VisibleLineCount()),
                              static_cast<int>(topLine_),
                              0};
    SetScrollBar(SB_VERT, vertical, shownVertical_, verticalBarRedrawPending_);
    const SCROLLINFO horizontal{sizeof(horizontal),
                                SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL,
                                0,
                                static_cast<int>(HorizontalRangeEnd()),
                                static_cast<UINT>(VisibleColumns()),
                                static_cast<int>(leftColumn_),
                                0};
    SetScrollBar(SB_HORZ, horizontal, shownHorizontal_, horizontalBarRedrawPending_);
}

// The shown values are those last given to the system. A new range or page is drawn at once, a new
// position later, and equal values cost no call at all.
void BatchEditor::SetScrollBar(int bar, const SCROLLINFO& wanted, SCROLLINFO& shown, bool& redrawPending) {
    if (wanted.nMax != shown.nMax || wanted.nPage != shown.nPage) {
        ::SetScrollInfo(Handle(), bar, &wanted, TRUE);
    } else if (wanted.nPos != shown.nPos) {
        // Only the thumb moved (a scroll): its place is known at once, it is drawn after the text.
        ::SetScrollInfo(Handle(), bar, &wanted, FALSE);
        if (!redrawPending) {
            // One timer serves both bars. It is started when neither is waiting, because starting
            // it again at each step of a long scroll would keep putting off the drawing.
            if (!verticalBarRedrawPending_ && !horizontalBarRedrawPending_)
                ::SetTimer(Handle(), kScrollBarTimer, kScrollBarMilliseconds, nullptr);
            redrawPending = true;
        }
    } else {
        return;
    }
    shown = wanted;
}

void BatchEditor::OnScrollBarTick() {
    ::KillTimer(Handle(), kScrollBarTimer);
    // Setting the same place again draws the bar.
    const auto redraw = [this](int bar, const SCROLLINFO& shown, bool& pending) {
        if (!pending)
            return;
        // Cleared before drawing, so that a later move of the thumb can ask for the timer again.
        pending = false;
        SCROLLINFO position{sizeof(position), SIF_POS, 0, 0, 0, shown.nPos, 0};
        ::SetScrollInfo(Handle(), bar, &position, TRUE);
    };
    redraw(SB_VERT, shownVertical_, verticalBarRedrawPending_);
    redraw(SB_HORZ, shownHorizontal_, horizontalBarRedrawPending_);
}

void BatchEditor::SetTopLine(int line) {
    ScrollTo(static_cast<std::size_t>(std::max(line, 1) - 1), leftColumn_);
}

// Moves the view and brings the window, the bars and the caret along. The top line is limited so
// that the last page stays full; the left column is taken as given. Without a move it returns
// early, so callers need not check.
void BatchEditor::ScrollTo(std::size_t topLine, std::size_t leftColumn) {
    const std::size_t lineCount = document_.LineCount();
    const std::size_t visible = static_cast<std::size_t>(VisibleLineCount());
    // With 100 lines and 25 visible the last top line is 75. A text shorter than the window stays
    // at 0.
    const std::size_t maxTop = lineCount > visible ? lineCount - visible : 0;
    topLine = std::min(topLine, maxTop);
    if (topLine == topLine_ && leftColumn == leftColumn_)
        return;
    // Signed, because the view can move either way. From top 10 to 13 at 16 pixels a line gives
    // -48: the picture moves up by 48 pixels.
    const long long dy = (static_cast<long long>(topLine_) - static_cast<long long>(topLine)) * lineHeight_;
    const long long dx = (static_cast<long long>(leftColumn_) - static_cast<long long>(leftColumn)) * charWidth_;
    // The list stands beside the caret's old place.
    CloseCompletion();
    topLine_ = topLine;
    leftColumn_ = leftColumn;
    // Under Wine, ScrollWindowEx costs half a millisecond or more whatever it moves, a fifth of a whole repaint of a
    // large window: it pays only when most of the window stays, as in a line scroll, never for a page or a jump.
    if (dx == 0 && std::abs(dy) * 2 <= clientHeight_) {
        ::ScrollWindowEx(Handle(), 0, static_cast<int>(dy), nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE);
    } else if (dy == 0 && std::abs(dx) * 2 <= clientWidth_ - TextLeft()) {
        // Both the scrolled area and the clipping leave out the gutter, which stays put when the
        // text moves sideways.
        const RECT text{TextLeft(), 0, clientWidth_, clientHeight_};
        ::ScrollWindowEx(Handle(), static_cast<int>(dx), 0, &text, &text, nullptr, nullptr, SW_INVALIDATE);
    } else {
        ::InvalidateRect(Handle(), nullptr, FALSE);
    }
    UpdateScrollBars();
    // Whichever way, part of the window is now due for a paint, which moves the caret.
    if (::GetFocus() == Handle())
        caretMoveDue_ = true;
}

void BatchEditor::ScrollCaretIntoView() {
    const TextPosition caret = selection_.caret;
    const std::size_t visible = static_cast<std::size_t>(VisibleLineCount());
    std::size_t top = topLine_;
    if (caret.line < top)
        top = caret.line;
    else if (caret.line >= top + visible)
        top = caret.line - visible + 1;
    const std::size_t column = editing::DisplayColumnOf(LineView(caret.line), caret.column);
    const std::size_t columns = VisibleColumns();
    // Sideways the view goes a little further than needed, so that typing at the edge does not
    // scroll at every character. With 80 columns, left 0 and the caret at column 80, the margin is
    // 8 and left becomes 9, which puts the caret in cell 71 of 0 to 79.
    const std::size_t margin = std::min<std::size_t>(columns / 4, 8);
    std::size_t left = leftColumn_;
    if (column < left)
        left = column > margin ? column - margin : 0;
    else if (column >= left + columns)
        left = column - columns + 1 + margin;
    ScrollTo(top, left);
}

void BatchEditor::OnVerticalScroll(int request) {
    // The bar pages by the same step as the PageUp and PageDown keys.
    const uikit::ScrollPlace place{topLine_, static_cast<std::size_t>(std::max(VisibleLineCount() - 1, 1)),
                                   document_.LineCount()};
    if (const auto top = uikit::ScrollRequestTarget(Handle(), SB_VERT, request, place))
        ScrollTo(*top, leftColumn_);
}

// With 80 columns visible, a view starting at column 1000 ends the range at 1079, while one
// starting at 0 leaves it at 1024.
std::size_t BatchEditor::HorizontalRangeEnd() const {
    // A fixed width, widened when a long line's caret takes the view further; the view's last column is the end.
    return std::max(kHorizontalRange, leftColumn_ + VisibleColumns() - 1);
}

void BatchEditor::OnHorizontalScroll(int request) {
    // The bar's last position shows the end of its range.
    const std::size_t visible = VisibleColumns();
    // ScrollTo does not limit the left column, so the furthest one is worked out here: an end of
    // 1024 with 80 columns visible gives 945.
    const std::size_t end = HorizontalRangeEnd();
    const uikit::ScrollPlace place{leftColumn_, visible, end + 1 > visible ? end + 1 - visible : 0};
    if (const auto left = uikit::ScrollRequestTarget(Handle(), SB_HORZ, request, place))
        ScrollTo(topLine_, *left);
}

// The caret's pixel in the client area, by display column so that tabs count at their drawn width.
// Reckoned signed, as a caret scrolled out of view lies at negative or large coordinates.
POINT BatchEditor::CaretXY() const {
    const TextPosition caret = selection_.caret;
    const auto column = static_cast<long long>(editing::DisplayColumnOf(LineView(caret.line), caret.column));
    const long long x = TextLeft() + (column - static_cast<long long>(leftColumn_)) * charWidth_;
    const long long y = (static_cast<long long>(caret.line) - static_cast<long long>(topLine_)) * lineHeight_;
    return {static_cast<LONG>(x), static_cast<LONG>(y)};
}

void BatchEditor::UpdateCaret() {
    // A move already due is left to the coming paint. Without the focus the window has no caret to
    // move.
    if (caretMoveDue_ || Handle() == nullptr || ::GetFocus() != Handle())
        return;
    // A shown caret that moves is erased and drawn again at once, each through a DC of its own: under Wine that costs
    // a tenth of a whole repaint. When a paint is due anyway, the caret moves inside it while the paint hides it.
    if (::GetUpdateRect(Handle(), nullptr, FALSE)) {
        caretMoveDue_ = true;
        return;
    }
    MoveSystemCaret();
}

void BatchEditor::MoveSystemCaret() {
    caretMoveDue_ = false;
    POINT at = CaretXY();
    // A caret scrolled out of sight is parked out of the client area rather than drawn over the gutter.
    if (at.x < TextLeft())
        at.x = -charWidth_ * 2;
    ::SetCaretPos(at.x, at.y);
}

// The nearest place in the text for a pixel, also for one outside the window, as happens while
// dragging.
TextPosition BatchEditor::PositionAt(POINT point) const {
    // Division rounds towards 0, so 5 pixels above the window would count as row 0; the fixed -1
    // makes it the line above the view.
    const long long row = point.y < 0 ? -1 : point.y / lineHeight_;
    long long line = static_cast<long long>(topLine_) + row;
    line = std::clamp<long long>(line, 0, static_cast<long long>(document_.LineCount()) - 1);
    // Half a cell is added so that the caret goes to the nearer edge of a character: with cells 8
    // wide, 3 pixels into the text gives column 0 and 5 pixels gives column 1.
    const long long cells = std::max<long long>(point.x - TextLeft() + charWidth_ / 2, 0) / charWidth_;
    const std::size_t display = leftColumn_ + static_cast<std::size_t>(cells);
    const auto lineIndex = static_cast<std::size_t>(line);
    return {lineIndex, editing::ColumnAtDisplay(LineView(lineIndex), display)};
}

// Both ends are included. Lines outside the view are cut off, so callers may pass a range of any
// length.
void BatchEditor::InvalidateLines(std::size_t first, std::size_t last) {
    if (Handle() == nullptr)
        return;
    // One more than the whole lines, for the row cut off at the bottom.
    const std::size_t visible = static_cast<std::size_t>(VisibleLineCount()) + 1;
    if (last < topLine_ || first >= topLine_ + visible)
        return;
    const std::size_t from = std::max(first, topLine_);
    const std::size_t to = std::min(last, topLine_ + visible - 1);
    const RECT rows{0, static_cast<LONG>((from - topLine_) * static_cast<std::size_t>(lineHeight_)), clientWidth_,
                    static_cast<LONG>((to - topLine_ + 1) * static_cast<std::size_t>(lineHeight_))};
    ::InvalidateRect(Handle(), &rows, FALSE);
}

void BatchEditor::InvalidateFrom(std::size_t line) {
    InvalidateLines(line, topLine_ + static_cast<std::size_t>(VisibleLineCount()) + 1);
}

void BatchEditor::InvalidateSelectionChange(const document::Selection& before, const document::Selection& after) {
    // Between two empty selections just the caret moves, and the system draws that without a
    // repaint.
    if (before.IsEmpty() && after.IsEmpty())
        return;
    // Covers all the lines from the topmost to the lowest of the four ends, so that what was
    // highlighted and what will be are both painted.
    const std::size_t first = std::min({before.anchor.line, before.caret.line, after.anchor.line, after.caret.line});
    const std::size_t last = std::max({before.anchor.line, before.caret.line, after.anchor.line, after.caret.line});
    InvalidateLines(first, last);
}

std::size_t BatchEditor::LastScreenLine() const {
    return std::min(topLine_ + static_cast<std::size_t>(VisibleLineCount()) + 1, document_.LineCount() - 1);
}

// Each paint does a limited share of the lexing. If the screen's last line is not reached, the
// timer carries on; setting it again while it runs merely restarts its interval.
void BatchEditor::KeepLexingTowardsScreen() {
    if (editing::MakeLexerStateKnown(document_, LastScreenLine(), kPaintLexingBudget)) {
        ::KillTimer(Handle(), kLexingTimer);
    } else {
        ::SetTimer(Handle(), kLexingTimer, kLexingMilliseconds, nullptr);
    }
}

void BatchEditor::OnLexingTick() {
    // Returning leaves the timer running for the next share. The repaint waits until the states
    // are known, since the lines on the screen may have been painted from unknown ones.
    if (!editing::MakeLexerStateKnown(document_, LastScreenLine(), kTimerLexingBudget))
        return;
    ::KillTimer(Handle(), kLexingTimer);
    ::InvalidateRect(Handle(), nullptr, FALSE);
}

// ---- Mouse

void BatchEditor::OnLeftButtonDown(POINT point, bool doubleClick, bool control) {
    ::SetFocus(Handle());
    // A click in the gutter leaves the caret alone and starts no selection. Below the last line it
    // reports the last line, as PositionAt limits it.
    if (point.x < gutterWidth_) {
        if (events_.gutterClick)
            events_.gutterClick(static_cast<int>(PositionAt(point).line) + 1);
        return;
    }
    const TextPosition at = PositionAt(point);
    if (doubleClick) {
        // The word is selected and the click ends here, so moving the mouse afterwards does not
        // drag the selection.
        const editing::ColumnRange word = editing::WordAt(LineView(at.line), at.column);
        SetSelection({{at.line, word.begin}, {at.line, word.end}, false});
        return;
    }
    const bool shift = IsKeyDown(VK_SHIFT);
    // The caret is placed and reported before the handler runs, so that it finds the editor at the
    // clicked place. If the handler returns false, the click goes on as a plain one.
    if (control && !shift && events_.ctrlClick) {
        PlaceCaret(at, SelectionMode::Collapse);
        NotifyStatus();
        if (events_.ctrlClick(static_cast<int>(at.line) + 1, static_cast<int>(at.column) + 1))
            return;
    }
    columnDrag_ = IsKeyDown(VK_MENU);
    if (columnDrag_ && !shift) {
        document_.CloseTypingGroup();
        // An empty column selection that starts here; PlaceCaret in column mode would have kept
        // the old anchor.
        ApplySelection({at, at, true});
        desiredDisplayColumn_ = editing::DisplayColumnOf(LineView(at.line), at.column);
    } else {
        PlaceCaret(at, shift ? (columnDrag_ ? SelectionMode::Column : SelectionMode::Stream) : SelectionMode::Collapse);
    }
    // From here until the button is released or the capture is lost, mouse moves extend the
    // selection. The capture brings them in from outside the window too.
    selecting_ = true;
    lastMouse_ = point;
    ::SetCapture(Handle());
    NotifyStatus();
}

void BatchEditor::OnMouseMove(POINT point) {
    if (!selecting_)
        return;
    lastMouse_ = point;
    PlaceCaret(PositionAt(point), columnDrag_ ? SelectionMode::Column : SelectionMode::Stream);
    // Outside the text area, the gutter included, the view has to go on scrolling while the mouse
    // rests, so the timer takes over; back inside, it stops.
    const bool outside = point.y < 0 || point.y >= clientHeight_ || point.x < TextLeft() || point.x >= clientWidth_;
    if (outside)
        ::SetTimer(Handle(), kAutoScrollTimer, kAutoScrollMilliseconds, nullptr);
    else
        ::KillTimer(Handle(), kAutoScrollTimer);
    NotifyStatus();
}

void BatchEditor::OnAutoScrollTick() {
    if (!selecting_) {
        ::KillTimer(Handle(), kAutoScrollTimer);
        return;
    }
    // One line and one column at most per tick. The subtractions stop at 0, and ScrollTo limits
    // the top line at the other end.
    std::size_t top = topLine_;
    std::size_t left = leftColumn_;
    if (lastMouse_.y < 0)
        top = top > 0 ? top - 1 : 0;
    else if (lastMouse_.y >= clientHeight_)
        ++top;
    if (lastMouse_.x < TextLeft())
        left = left > 0 ? left - 1 : 0;
    else if (lastMouse_.x >= clientWidth_)
        ++left;
    ScrollTo(top, left);
    // The resting mouse is now over other text, so its last place is played again to extend the
    // selection that far. This has to follow the scroll, as PositionAt reckons from the new view.
    OnMouseMove(lastMouse_);
}

// ---- Messages

bool BatchEditor::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // These messages come first and may settle the matter, in which case nothing below sees them.
    if (OnEditControlMessage(message, wParam, lParam, result))
        return true;
    // Read as signed numbers, because a captured mouse may be left of or above the window: 0xFFFB
    // is -5, not 65531.
    const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    switch (message) {
        case WM_PAINT: {
            // Lexing first, so that the lines painted now start from known states whenever the budget allows.
            KeepLexingTowardsScreen();
            const uikit::PaintScope paint(Handle());
            if (caretMoveDue_ && ::GetFocus() == Handle())
                MoveSystemCaret();
            // Cleared even without the focus; left standing, it would make UpdateCaret return
            // early until the next paint.
            caretMoveDue_ = false;
            PaintTo(paint.get(), paint.Area());
            return true;
        }
        case WM_PRINTCLIENT: {
            const RECT all{0, 0, clientWidth_, clientHeight_};
            PaintTo(reinterpret_cast<HDC>(wParam), all);
            return true;
        }
        case WM_SETCURSOR:
            // Over the borders and scroll bars the default handling picks the pointer.
            if (LOWORD(lParam) != HTCLIENT)
                return false;
            OnSetCursor();
            result = TRUE;
            return true;
        case WM_ERASEBKGND:
            // Reports the background as erased although nothing was drawn, which avoids a flash of
            // empty window before the text is painted.
            result = 1;
            return true;
        case WM_GETDLGCODE:
            // In a window whose messages pass through dialog handling, Tab, Enter and the arrow
            // keys would otherwise move the focus instead of reaching the editor.
            result = DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB;
            return true;
        // The system has one caret per message queue, so it is created on gaining the focus and
        // destroyed on losing it.
        case WM_SETFOCUS:
            ::CreateCaret(Handle(), nullptr, overwrite_ ? charWidth_ : 2, lineHeight_);
            MoveSystemCaret();
            ::ShowCaret(Handle());
            return true;
        case WM_KILLFOCUS:
            caretMoveDue_ = false;
            CloseCompletion();
            CancelCompletionTrigger();
            ::DestroyCaret();
            document_.CloseTypingGroup();
            return true;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: {
            // The completion list has the first say, so that a key it takes does not move the
            // caret as well.
            if (ForwardKeyToCompletion(static_cast<UINT>(wParam)))
                return true;
            const editing::KeyCommand key = editing::CommandForKey(
                static_cast<unsigned>(wParam), {IsKeyDown(VK_CONTROL), IsKeyDown(VK_SHIFT), IsKeyDown(VK_MENU)});
            // Keys without a command go to the default handling, which system keys such as Alt+F4
            // depend on.
            if (key.command == EditorCommand::None)
                return false;
            CancelCompletionTrigger();
            ExecuteKey(key);
            return true;
        }
        case WM_CHAR: {
            const auto unit = static_cast<char16_t>(wParam);
            // Enter, Tab and Backspace have already acted as key commands, and their characters
            // arrive here as well; typing those too would apply them twice.
            if (unit < 0x20 || unit == 0x7F)
                return true;
            char byte = static_cast<char>(encoding::UnicodeToCp1252(unit));
            if (events_.keyPress)
                events_.keyPress(byte);
            // Tested after the key press handler has run; a zero byte types nothing.
            if (byte != 0)
                TypeWithCompletion(byte);
            NotifyStatus();
            return true;
        }
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            CloseCompletion();
            CancelCompletionTrigger();
            OnLeftButtonDown(point, message == WM_LBUTTONDBLCLK, (wParam & MK_CONTROL) != 0);
            return true;
        case WM_MOUSEMOVE:
            OnMouseMove(point);
            return true;
        case WM_LBUTTONUP:
        case WM_CAPTURECHANGED:
            if (selecting_) {
                // Cleared before the release, because ReleaseCapture itself sends
                // WM_CAPTURECHANGED, which then finds nothing left to do. If another window took
                // the capture, there is none to release.
                selecting_ = false;
                ::KillTimer(Handle(), kAutoScrollTimer);
                if (message == WM_LBUTTONUP)
                    ::ReleaseCapture();
            }
            return true;
        case WM_RBUTTONDOWN:
            CloseCompletion();
            CancelCompletionTrigger();
            ::SetFocus(Handle());
            if (events_.rightButtonDown)
                events_.rightButtonDown(point);
            return true;
        case WM_TIMER:
            if (wParam == kAutoScrollTimer) {
                OnAutoScrollTick();
            } else if (wParam == kLexingTimer) {
                OnLexingTick();
            } else if (wParam == kScrollBarTimer) {
                OnScrollBarTick();
            } else {
                OnCompletionTimer(wParam);
            }
            return true;
        case WM_MOUSEWHEEL: {
            // While the list is open the wheel scrolls the list, as the editor keeps the focus.
            if (IsCompletionOpen()) {
                ::SendMessageW(completionPopup_->Handle(), message, wParam, lParam);
                return true;
            }
            // Fine wheels report less than a notch at a time, so the rest is carried over: three
            // turns of 40 make one notch of 120 and scroll 3 lines. The rest keeps its sign, so
            // turning back cancels it.
            wheelRemainder_ += static_cast<short>(HIWORD(wParam));
            const int notches = wheelRemainder_ / WHEEL_DELTA;
            wheelRemainder_ -= notches * WHEEL_DELTA;
            // A positive turn scrolls up. The sum is signed so that it can pass below 0 and be
            // limited there, rather than wrap to a huge line.
            const long long top = static_cast<long long>(topLine_) - static_cast<long long>(notches) * kWheelLines;
            ScrollTo(static_cast<std::size_t>(std::max<long long>(top, 0)), leftColumn_);
            return true;
        }
        case WM_VSCROLL:
            // ScrollTo closes the list when the view moves; here it closes even when the request
            // moves nothing.
            CloseCompletion();
            OnVerticalScroll(LOWORD(wParam));
            return true;
        case WM_HSCROLL:
            CloseCompletion();
            OnHorizontalScroll(LOWORD(wParam));
            return true;
        default:
            return false;
    }
}

}  // namespace quillon::editor
