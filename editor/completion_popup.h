#pragma once
// The completion list beside the caret. It never takes the focus: the editor keeps it and forwards the keys the
// list answers (HandleKey) and the characters it types (ChooseOnEndCharacter), refilters as the word being typed
// changes (UpdateFilter), and closes it when the caret leaves the word or the editor loses the focus. Each row shows
// the three columns of an entry's shown line: category, shown form in bold, description.
//
// Typical owner code, on a typed character c: if ChooseOnEndCharacter(c) the chosen entry has been inserted through
// onChoose; then type c; then, if the list is still open, UpdateFilter(the word now before the caret).

#include <windows.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/completion/completion_cursor.h"
#include "core/completion/completion_list.h"
#include "core/completion/completion_settings.h"
#include "platform/unique_handle.h"
#include "uikit/window.h"

namespace quillon::editor {

// Where the parts of one visible row are drawn, in client coordinates, with their texts.
struct CompletionRowLayout {
    RECT row{};
    int categoryX = 0;
    int categoryRight = 0;  // the category is clipped here
    int shownFormX = 0;
    int descriptionX = 0;
    std::wstring category;
    std::wstring shownForm;
    std::wstring description;
    bool selected = false;
};

class CompletionPopup : private uikit::Window {
public:
    // `font` is the list's font (copied); without one the system's message font is used.
    CompletionPopup(HWND owner, completion::CompletionSettings settings, const LOGFONTW* font = nullptr);
    ~CompletionPopup() override;

    // Called with a copy of the chosen entry, after the list has closed.
    std::function<void(const completion::CompletionEntry&)> onChoose;
    // Called every time the list closes, chosen or not (after onChoose).
    std::function<void()> onClose;

    void SetEntries(completion::CompletionList entries);

    // Opens the list with its top-left corner at `topLeft` (screen), usually just below the caret, filtered by
    // `typedWord`. With no room below on the monitor it opens above the caret's line, `caretLineHeight` pixels up.
    // Returns false, and stays closed, when no entry matches.
    bool Show(POINT topLeft, std::string_view typedWord, int caretLineHeight = 0);
    // Refilters for the word being typed now; closes the list when nothing matches.
    void UpdateFilter(std::string_view typedWord);
    void Close();
    bool IsOpen() const;

    // Up, Down, Page Up, Page Down, Home and End move the selection; Enter and Tab choose; Escape closes. Returns
    // whether the key was the list's (always false while closed).
    bool HandleKey(UINT virtualKey);
    // An end character typed while the list is open chooses the selected entry. The owner types the character
    // itself afterwards, after the inserted text. Returns whether an entry was chosen.
    bool ChooseOnEndCharacter(char cp1252Character);
    // Scrolls the visible rows without moving the selection (the owner forwards its mouse wheel here).
    void ScrollRows(int rows);

    using Window::Handle;
    // Entries currently listed, their indexes in the entry list, in list order.
    const std::vector<std::size_t>& ListedEntries() const { return listed_; }
    std::optional<std::size_t> SelectedEntryIndex() const;
    std::size_t TopRow() const { return cursor_.Top(); }
    int RowHeight() const { return rowHeight_; }
    // The layout of the row at a visible position; nothing for positions without a listed entry.
    std::optional<CompletionRowLayout> RowLayout(std::size_t visiblePosition) const;

protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void CreateFonts(const LOGFONTW* font);
    void MeasureRows();
    void Refilter(std::string_view typedWord);
    void Choose();
    void ChooseRowAt(int clientY, bool choose);
    void SelectionMoved();
    void UpdateScrollBar();
    void OnVerticalScroll(int request);
    std::optional<CompletionRowLayout> LayoutRow(HDC dc, std::size_t visiblePosition) const;
    void Paint(HDC target);
    void PaintRow(HDC dc, const CompletionRowLayout& layout);

    HWND owner_;
    completion::CompletionSettings settings_;
    completion::CompletionList entries_;
    std::vector<std::size_t> listed_;
    completion::CompletionCursor cursor_;
    platform::FontHandle font_;
    platform::FontHandle boldFont_;
    int rowHeight_ = 16;
    int firstColumnWidth_ = 0;
    int spaceWidth_ = 4;
};

}  // namespace quillon::editor
