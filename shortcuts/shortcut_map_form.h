#pragma once
// TKYRKeyBoardMapForm, the shortcut editor: every command with its category, caption, shortcut and description, a
// category filter, sorting by column, the shortcut field over the edited row, and the map copied or printed. The
// entries are changed in place; the caller applies them to the actions afterwards.

#include <windows.h>

#include <string>
#include <vector>

#include "shortcuts/core/shortcut_map.h"
#include "uikit/dialog.h"

namespace quillon::shortcuts {

struct MapOptions {
    bool gridVisible = false;
    bool viewOnly = false;
};

class TKYRKeyBoardMapForm : public uikit::Dialog {
public:
    static constexpr int kToolBarId = 101;
    static constexpr int kFilterId = 102;
    static constexpr int kMapViewId = 103;
    static constexpr int kHotKeyId = 104;
    static constexpr int kCopyButtonId = 201;
    static constexpr int kPrintButtonId = 202;

    TKYRKeyBoardMapForm(std::vector<ShortcutEntry>& entries, MapOptions options)
        : entries_(entries), options_(options) {}

protected:
    uikit::DialogLayout Layout() const override;
    bool OnInit() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    void OnOK() override;
    void OnCancel() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    void Fill();
    void ShowRows();
    void ShowSortMark() const;
    void FitControls(int width, int height) const;
    void EditSelectedRow();
    void CommitHotKey();
    bool OnNotify(const NMHDR& header);
    void CopyMap() const;
    void PrintMap() const;

    std::vector<ShortcutEntry>& entries_;
    MapOptions options_;
    std::vector<MapRow> rows_;
    ColumnSort sort_;
    bool sorted_ = false;  // rows stay in command order until a header is clicked
    int editedRow_ = -1;
};

// Shows the editor modally over `owner`; the entries hold the user's changes when it returns.
void EditShortcutMap(HWND owner, std::vector<ShortcutEntry>& entries, MapOptions options = {});

}  // namespace quillon::shortcuts
