#pragma once
// The batch editor control: a window over the document model with caret, stream and column selection, virtual
// space past line ends, a gutter with line numbers and marks, and batch syntax colouring. It also answers the
// standard edit-control messages so that automation and accessibility tools can read and drive it; their
// character offsets count the text as its lines joined by CR LF.
//
// Lines and columns in this interface are 1-based, as the user sees them; columns are byte columns and may lie
// past the end of a line.

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/completion/completion_list.h"
#include "core/completion/completion_settings.h"
#include "core/document/document.h"
#include "core/editing/key_commands.h"
#include "core/search/find.h"
#include "core/syntax/token.h"
#include "editor/back_buffer.h"
#include "editor/text_runs.h"
#include "platform/unique_handle.h"
#include "uikit/window.h"

namespace quillon::editor {

class CompletionPopup;
class CompletionTrigger;

// What a status change reports: a set of these bits.
enum StatusChange : unsigned {
    kCaretColumnChanged = 1u << 0,
    kCaretLineChanged = 1u << 1,
    kModifiedChanged = 1u << 2,
    kSelectionChanged = 1u << 3,
    kOverwriteChanged = 1u << 4,
};

// Colours for a whole line, chosen by the owner (the error line, a breakpoint line); either may be left out.
struct LineColors {
    std::optional<COLORREF> foreground;
    std::optional<COLORREF> background;
};

struct EditorEvents {
    // A typed character before it is inserted; the handler may replace the byte, or set it to 0 to drop it.
    std::function<void(char& typed)> keyPress;
    std::function<void(unsigned changes)> statusChange;
    // After every change of the text, whoever made it.
    std::function<void()> textChange;
    std::function<void(int line)> gutterClick;
    // A Ctrl+click on the text at a 1-based line and column, once the caret is there; true when taken, and then no
    // selection starts.
    std::function<bool(int line, int column)> ctrlClick;
    // Asked for each painted line.
    std::function<LineColors(int line)> specialLineColors;
    // Client coordinates.
    std::function<void(POINT at)> rightButtonDown;
};

class BatchEditor : public uikit::Window {
public:
    static constexpr wchar_t kClassName[] = L"QuillonBatchEditor";

    BatchEditor();
    ~BatchEditor() override;

    bool Create(HWND parent, const RECT& bounds, int id = 0);
    EditorEvents& Events() { return events_; }

    // The document, for the line-list operations; the control follows every change made to it.
    document::Document& Document() { return document_; }
    const document::Document& Document() const { return document_; }

    // Replaces the text with a file's bytes: marks, undo history and modified flag cleared, caret at the start.
    void LoadText(std::string_view bytes);
    void Clear();
    // The lines joined by CR LF.
    std::string Text() const;

    int CaretLine() const { return static_cast<int>(selection_.caret.line) + 1; }
    int CaretColumn() const { return static_cast<int>(selection_.caret.column) + 1; }
    // Both drop the selection; a line outside the document is clamped to it.
    void SetCaretLine(int line);
    void SetCaretColumn(int column);
    void SetCaret(int line, int column);
    void GoToLineStart(int line) { SetCaret(line, 1); }
    // Where the caret is drawn, in client pixels (its top-left corner).
    POINT CaretXY() const;
    void ScrollCaretIntoView();
    int TopLine() const { return static_cast<int>(topLine_) + 1; }
    void SetTopLine(int line);
    int VisibleLineCount() const;

    const document::Selection& Selection() const { return selection_; }
    void SetSelection(const document::Selection& selection);
    bool HasSelection() const { return !selection_.IsEmpty(); }
    std::string SelectedText() const;
    // Replaces the selection, or inserts at the caret, as one undo step.
    void SetSelText(std::string_view cp1252);
    // The whole text replaced as one edit: undoable, and the document is modified (WM_SETTEXT from another
    // program; a load is LoadText).
    void ReplaceWholeText(std::string_view cp1252);
    void SelectAll();

    bool CanUndo() const { return document_.CanUndo(); }
    bool CanRedo() const { return document_.CanRedo(); }
    void Undo();
    void Redo();
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    void DeleteSelection();

    bool IsModified() const { return document_.IsModified(); }
    void SetModified(bool modified);
    bool IsOverwrite() const { return overwrite_; }
    void SetOverwrite(bool overwrite);

    // Bookmarks 0..9; a line is 1-based. Setting a bookmark on the line that holds it removes it.
    void ToggleBookmark(int number, int line);
    std::optional<int> BookmarkLine(int number) const;
    void GoToBookmark(int number);
    void SetBreakpoint(int line, bool set);
    bool HasBreakpoint(int line) const;
    // The breakpoint lines, 1-based and ascending.
    std::vector<int> BreakpointLines() const;
    // A number the owner attaches to a line (0 for none); it moves with the line as lines are inserted or removed.
    void SetLineTag(int line, std::uint16_t tag);
    std::uint16_t LineTag(int line) const;
    // While set, the pointer is a hand over the text and the gutter: the next gutter click places something.
    void SetPlacingPointer(bool placing);
    // Repaints one line, for owners whose special colours changed.
    void InvalidateLine(int line);

    // Searches from the caret and selects the match, scrolled into view; false when there is none.
    bool FindNext(std::string_view pattern, const search::SearchOptions& options);
    // One: replaces the selection when it is an occurrence, then finds the next one. All: every occurrence from the
    // caret, as one undo step. Returns the number of replacements.
    int Replace(std::string_view pattern, std::string_view replacement, const search::SearchOptions& options, bool all);

    // Any fixed-pitch font; "Courier New", 10 points by default.
    void SetFont(const std::wstring& name, int points);
    const std::wstring& FontName() const { return fontName_; }
    int FontPoints() const { return fontPoints_; }

    // Paints the client area's `area` into `dc` exactly as the window shows it.
    void PaintTo(HDC dc, const RECT& area);

    // The completion list: its entries, and how it opens and chooses (shortcut, trigger character and delay, end
    // characters, size). Closes the list if it is open. Without entries the list never opens.
    void SetCompletion(completion::CompletionList entries, completion::CompletionSettings settings = {});
    // Opens the list below the caret, filtered by the word being typed before it; what the shortcut does. False
    // when no entry matches.
    bool OpenCompletion();
    void CloseCompletion();
    bool IsCompletionOpen() const;
    // The list window, for owners and tests that look at what it lists; null until it first opens.
    const CompletionPopup* CompletionWindow() const { return completionPopup_.get(); }

protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool OnCreate() override;
    bool OnSize(int width, int height) override;
    void OnDestroy() override;

private:
    struct StatusSnapshot {
        document::Selection selection;
        bool modified = false;
        bool overwrite = false;
    };

    // Editing and caret moves.
    void OnTextChanged(const document::TextChange& change);
    void ExecuteKey(const editing::KeyCommand& key);
    void MoveCaret(const editing::KeyCommand& key);
    document::TextPosition MoveTarget(editing::EditorCommand command) const;
    void PlaceCaret(document::TextPosition caret, editing::SelectionMode mode, bool keepDesiredColumn = false);
    void ApplySelection(const document::Selection& selection);
    // ApplySelection without placing the caret, for callers that may scroll first.
    void ChangeSelection(const document::Selection& selection);
    void TypeByte(char byte);
    void Backspace();
    void DeleteForward();
    void NewLine();
    void NotifyStatus();
    std::string_view LineView(std::size_t line) const;

    // Geometry and scrolling.
    void UpdateMetrics();
    bool UpdateGutterWidth();
    void UpdateScrollBars();
    // Sets one bar to `wanted`, drawing it at once when its range or page changes and from the bar timer when only
    // its thumb moves; `shown` is what the bar holds.
    void SetScrollBar(int bar, const SCROLLINFO& wanted, SCROLLINFO& shown, bool& redrawPending);
    void OnScrollBarTick();
    void ScrollTo(std::size_t topLine, std::size_t leftColumn);
    void OnVerticalScroll(int request);
    void OnHorizontalScroll(int request);
    // A few blank pixels keep the first character off the gutter.
    int TextLeft() const { return gutterWidth_ + kTextMargin; }
    static constexpr int kTextMargin = 3;
    std::size_t VisibleColumns() const;
    std::size_t HorizontalRangeEnd() const;
    document::TextPosition PositionAt(POINT point) const;
    // Places the caret where the selection's caret shows, now or during the paint that is due.
    void UpdateCaret();
    void MoveSystemCaret();
    void InvalidateLines(std::size_t first, std::size_t last);
    void InvalidateFrom(std::size_t line);
    void InvalidateSelectionChange(const document::Selection& before, const document::Selection& after);
    void KeepLexingTowardsScreen();
    void OnLexingTick();
    std::size_t LastScreenLine() const;

    // Mouse.
    void OnLeftButtonDown(POINT point, bool doubleClick, bool control);
    void OnSetCursor();
    void OnMouseMove(POINT point);
    void OnAutoScrollTick();

    // Painting (batch_editor_paint.cpp).
    // Screen cells [first, last) of a line.
    struct CellRange {
        std::size_t first;
        std::size_t last;
    };
    // Fills the line's special background and its selection band, and gathers its text into textRuns_.
    void PaintLine(HDC dc, std::size_t line, int y, const RECT& area);
    // The selected cells of a line, once their band is filled; nothing when none of the line is selected.
    std::optional<CellRange> PaintSelectionBand(HDC dc, std::size_t line, int y);
    void GatherLineText(std::size_t line, int y, std::optional<COLORREF> foreground, std::optional<CellRange> selected);
    void PaintGutter(HDC dc, int firstRow, int lastRow);
    void PaintGutterMarks(HDC dc, std::size_t line, int y);
    // Adds cells_[begin, end) (screen cells of the line last laid out), as far as they show, to textRuns_.
    void AddCells(HFONT font, COLORREF color, std::size_t begin, std::size_t end, int y);
    void LayOutCells(std::string_view line);
    // The bytes of `line` up to the window's right edge; only those are laid out and painted.
    std::size_t ShownBytes(std::string_view line) const;
    // Fills tokens_ for the shown bytes of `line` (its text), lexing no more of a very long line than they need.
    void LexShownPart(std::size_t line, std::string_view text, std::size_t shownBytes);

    // Completion (batch_editor_completion.cpp).
    bool IsCompletionShortCut(UINT virtualKey) const;
    bool ForwardKeyToCompletion(UINT virtualKey);
    void TypeWithCompletion(char byte);
    void InsertCompletion(const completion::CompletionEntry& chosen);
    // After every caret or text change: refilters the open list, or closes it when the caret left the word.
    void FollowCaretWithCompletion();
    void CancelCompletionTrigger();
    void OnCompletionTimer(UINT_PTR timerId);

    // The edit-control messages (batch_editor_messages.cpp).
    bool OnEditControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    document::Document document_;
    document::Selection selection_;
    EditorEvents events_;
    StatusSnapshot reported_;
    bool overwrite_ = false;
    std::size_t desiredDisplayColumn_ = 0;

    std::wstring fontName_ = L"Courier New";
    int fontPoints_ = 10;
    platform::FontHandle font_;
    platform::FontHandle boldFont_;
    platform::FontHandle gutterFont_;
    int lineHeight_ = 16;
    int charWidth_ = 8;
    int gutterWidth_ = 40;
    bool placingPointer_ = false;
    int gutterDigitWidth_ = 8;
    int gutterTextHeight_ = 16;
    BackBuffer backBuffer_;
    int gutterDigits_ = 0;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    std::size_t topLine_ = 0;
    std::size_t leftColumn_ = 0;
    SCROLLINFO shownHorizontal_{sizeof(SCROLLINFO), 0, 0, -1, 0, 0, 0};  // what the horizontal bar shows
    SCROLLINFO shownVertical_{sizeof(SCROLLINFO), 0, 0, -1, 0, 0, 0};
    bool verticalBarRedrawPending_ = false;
    bool horizontalBarRedrawPending_ = false;
    bool caretMoveDue_ = false;
    int wheelRemainder_ = 0;

    bool selecting_ = false;
    bool columnDrag_ = false;
    POINT lastMouse_{};
    std::vector<syntax::Token> tokens_;
    std::wstring cells_;
    TextRuns textRuns_;

    completion::CompletionList completionEntries_;
    completion::CompletionSettings completionSettings_;
    std::unique_ptr<CompletionPopup> completionPopup_;
    std::unique_ptr<CompletionTrigger> completionTrigger_;
    // Where the word being completed starts; the list closes when the caret leaves it.
    document::TextPosition completionWordStart_;
};

}  // namespace quillon::editor
