#pragma once
// TKyrMacOsProgressBar: a thin glossy bar stretched from two 1 x 9 bitmaps of the library's resources, MACEMPTY
// and MACFULL, optionally set by a click or a double click.

#include <windows.h>

#include <functional>

#include "platform/unique_handle.h"
#include "uikit/window.h"

namespace quillon::sharedlib {

class TKyrMacOsProgressBar : public uikit::Window {
public:
    // Asked before a click changes the progress; may change `newProgress`, or set `continueChange` to false.
    using TUserChangeEvent = std::function<void(int progress, int& newProgress, bool& continueChange)>;

    static constexpr const wchar_t* kClassName = L"KyrMacOsProgressBar";
    static constexpr int kDefaultWidth = 150;
    static constexpr int kDefaultHeight = 9;

    // `resources` is the module holding MACEMPTY and MACFULL: the library itself.
    explicit TKyrMacOsProgressBar(HMODULE resources);

    // An empty `bounds` gives the default 150 x 9.
    bool Create(HWND parent, int id, const RECT& bounds);

    void SetProgress(int progress);
    void SetMaxPos(int maxPos);
    void SetHandleClick(bool handle) { handleClick_ = handle; }
    void SetHandleDblClick(bool handle) { handleDblClick_ = handle; }
    void SetOnUserChange(TUserChangeEvent handler) { onUserChange_ = std::move(handler); }

    int Progress() const { return progress_; }
    int MaxPos() const { return maxPos_; }
    bool HasBitmaps() const { return empty_ && full_; }

protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void Paint(HDC target) const;
    void SetByUser();

    platform::BitmapHandle empty_;
    platform::BitmapHandle full_;
    int progress_ = 0;
    int maxPos_ = 100;
    bool handleClick_ = false;
    bool handleDblClick_ = false;
    int pressedPosition_ = 0;
    bool pressed_ = false;
    TUserChangeEvent onUserChange_;
};

}  // namespace quillon::sharedlib
