#pragma once
// TwndBatchInfos: the small always-on-top tool window with the facts of the current document (paths, date, size,
// lines, characters, attributes). It is modeless and created once; closing it only hides it. Its keys reach it
// through uikit::TranslateModelessDialogMessage. It reads the document through the source it is given, never
// through the main window's class.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/unique_handle.h"
#include "uikit/dialog.h"

namespace quillon::analysis {

// What the window needs to know of the document; the main window fills it when asked.
struct BatchDocument {
    std::wstring fileName;  // CurrentFileName
    bool untitled = false;  // never saved: fileName is the untitled name, not a path
    bool readOnly = false;  // CurrentFileReadOnly, after the main window's read-only check
    std::int64_t lineCount = 0;
    std::int64_t characterCount = 0;  // line breaks not counted
};

class TwndBatchInfos : public uikit::Dialog {
public:
    static constexpr int kClientWidth = 399;
    static constexpr int kClientHeight = 345;
    enum ControlId : int {
        kLabel6 = 1000,  // bold title
        kEdit1,          // long path
        kEdit2,          // short path
        kButton1,        // "Ouvrir &dossier contenant"
        kLabel1,         // date
        kLabel2,         // size
        kLabel4,         // lines
        kLabel5,         // characters
        kLabel9,         // attributes
        kButton2,        // "Mettre à jour..."
        kLabel8,         // red read-only warning
    };

    explicit TwndBatchInfos(std::function<BatchDocument()> documentSource);

    // Created hidden, centred on the screen.
    bool Create(HWND owner);
    // Shows the window with fresh facts, or brings it up as it is when it is already shown.
    void ShowInfos();
    // Fills every field from the document.
    void Update();

    bool IsItemVisible(int id) const;

protected:
    uikit::DialogLayout Layout() const override;
    bool OnInit() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;
    void OnCancel() override;

private:
    void Button1Click();

    std::function<BatchDocument()> documentSource_;
    std::wstring folder_;  // the folder that "Ouvrir dossier contenant" opens, empty when there is none
    platform::FontHandle titleFont_;
};

}  // namespace quillon::analysis
