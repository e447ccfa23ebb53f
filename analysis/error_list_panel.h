#pragma once
// The error list under the editor: a 4-pixel splitter strip on top of `ErrorsListBox`, an owner-drawn list box with
// fixed 18-pixel items, each drawn with the warning or error picture in front of its text. The panel is the list
// box's parent, so its drawing and double clicks stay here; the main window only places it and hears of them.

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "analysis/core/error_list_items.h"
#include "platform/unique_handle.h"
#include "uikit/image_list.h"
#include "uikit/window.h"

namespace quillon::analysis {

class ErrorListPanel : public uikit::Window {
public:
    static constexpr wchar_t kClassName[] = L"QuillonErrorListPanel";
    static constexpr int kSplitterHeight = 4;
    static constexpr int kDefaultListHeight = 70;
    static constexpr int kItemHeight = 18;
    static constexpr int kMinimumListHeight = kItemHeight;

    ErrorListPanel();
    ~ErrorListPanel() override;

    // Created hidden. The "WARNING" and "ERROR" bitmaps are read from `pictures`' resources; without them the
    // items are drawn with their text only.
    bool Create(HWND parent, int id, HMODULE pictures);

    // Replaces the items in one update; the list keeps its height.
    void SetItems(const std::vector<ErrorListItem>& items);
    void Clear();
    // The text the status bar shows while the mouse is over the list (the list box's hint).
    void SetHint(std::wstring hint);
    const std::wstring& Hint() const { return hint_; }

    void Show(bool visible);
    bool IsShown() const;
    // The panel's height when shown: the splitter and the list.
    int PanelHeight() const { return kSplitterHeight + listHeight_; }
    HWND ListBox() const { return listBox_; }
    bool HasPictures() const { return pictures_.get() != nullptr; }

    // Called with the item double-clicked (-1 when none is selected).
    std::function<void(int item)> onDoubleClick;
    // Called when the splitter has been dragged: the parent lays its children out again.
    std::function<void()> onHeightChange;
    // Called with the hint when the mouse enters the list and with an empty text when it leaves.
    std::function<void(const std::wstring& hint)> onHint;

protected:
    bool OnCreate() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    bool OnSize(int width, int height) override;
    void OnDestroy() override;

private:
    void LoadPictures(HMODULE module);
    void DrawItem(const DRAWITEMSTRUCT& draw);
    void BeginSplitterDrag(int screenY);
    void DragSplitter(int screenY);
    static LRESULT CALLBACK
    ListBoxSubclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR data);

    HWND listBox_ = nullptr;  // a child, destroyed with the panel
    platform::FontHandle font_;
    uikit::ImageListHandle pictures_;
    int warningPicture_ = -1;
    int errorPicture_ = -1;
    std::vector<ErrorListItem> items_;
    std::wstring hint_;
    bool mouseInList_ = false;
    int listHeight_ = kDefaultListHeight;
    bool dragging_ = false;
    int dragStartY_ = 0;
    int dragStartHeight_ = 0;
};

}  // namespace quillon::analysis
