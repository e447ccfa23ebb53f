#pragma once
// The print preview: a flat toolbar (first, previous, next and last page, the zoom button and its menu, print,
// close), the page area and a status bar with the current hint and the page shown. Shown modally.

#include <windows.h>

#include <string>
#include <vector>

#include "printing/preview_area.h"
#include "uikit/dialog.h"

namespace quillon::printing {

class PrintEngine;
class PrinterChoice;

class TTestPrintPreviewDlg : public uikit::Dialog {
public:
    // The document's lines (CP1252) under `title` (UTF-8), laid out by `engine` for the current printer of `printer`.
    TTestPrintPreviewDlg(const PrintEngine& engine,
                         PrinterChoice& printer,
                         std::vector<std::string> lines,
                         std::string title);

    const PreviewArea& Area() const { return area_; }

protected:
    uikit::DialogLayout Layout() const override;
    bool OnInit() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    void BuildToolbar();
    void LayoutChildren();
    void ShowZoomMenu();
    void PrintNow();
    void ShowHint(const std::string& hint);
    void UpdatePagePanel();
    bool OnToolbarNotify(const NMHDR& header, INT_PTR& result);

    const PrintEngine& engine_;
    PrinterChoice& printer_;
    std::vector<std::string> lines_;
    std::string title_;
    std::string printHint_;
    PreviewArea area_;
};

}  // namespace quillon::printing
