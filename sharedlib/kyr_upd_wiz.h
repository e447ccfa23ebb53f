#pragma once
// TUpdWiz, the library's update wizard: an introduction, the fetch of the product's version file, a failure page
// that retries, and the result page that compares the versions and, for a newer one, accepts. Laid out in pixels
// in "MS Sans Serif" 8 points, client area 497 x 348.

#include <windows.h>

#include <array>
#include <memory>
#include <string>

#include "platform/unique_handle.h"
#include "sharedlib/core/kyr_upd_wiz_texts.h"
#include "sharedlib/core/kyr_update_ini.h"
#include "sharedlib/kyr_http_fetch.h"
#include "sharedlib/kyr_macos_progress_bar.h"
#include "sharedlib/kyr_scroll_box.h"
#include "uikit/dialog.h"

namespace quillon::sharedlib {

// What the library keeps from one wizard to the next. Texts as the version file gives them (CP1252).
struct KyrUpdateState {
    UpdateIniValues lastRead;
    bool updateAvailable = false;
};

struct UpdWizRequest {
    std::string hostProductName;                          // CP1252, the version file's section name
    std::wstring updateInfoAddress;                       // a web address or the path of an existing file
    std::array<std::string, kUpdWizPageCount> pageTexts;  // UTF-8 markup
    std::wstring makerAddress;
};

class TUpdWiz : public uikit::Dialog {
public:
    static constexpr int kPageCount = kUpdWizPageCount;

    TUpdWiz(UpdWizModel model, UpdWizRequest request, KyrUpdateState& state);
    ~TUpdWiz() override;

    // IDOK when the user accepted a newer version, IDCANCEL otherwise; -1 when the window could not be made.
    INT_PTR ShowFor(HWND owner);

protected:
    uikit::DialogLayout Layout() const override;
    bool OnInit() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    void SetUpControls();
    void EnableButtons(int pageIndex);
    void SetPageText(int pageIndex);
    void FetchVersionFile();
    void FetchEvent(WPARAM event, LPARAM value);
    void UseVersionFile(const std::string& iniText);
    void FetchFailed();
    void NextButtonClick();
    void PrevButtonClick();
    void LinkClick(const std::wstring& linkText);
    void HeadImageClick();
    void DrawHeadPanel(const DRAWITEMSTRUCT& item) const;

    UpdWizModel model_;
    UpdWizRequest request_;
    KyrUpdateState& state_;
    int pageIndex_ = 0;
    std::wstring temporaryFile_;
    std::unique_ptr<KyrHttpFetch> fetch_;
    platform::FontHandle font_;
    platform::FontHandle headFont_;
    KyrScrollBox ScrollBox1;
    TKyrMacOsProgressBar KyrMacOsProgressBar;
    HICON headPicture_ = nullptr;
    bool initFailed_ = false;
};

}  // namespace quillon::sharedlib
