#pragma once
// The first start's two windows: the welcome window, which opens the personal details dialog on top of itself as
// soon as it shows, and that dialog, which stores the details in "user.inf" however it is closed.

#include <filesystem>
#include <string>

#include "host/startup_flags.h"
#include "platform/unique_handle.h"
#include "uikit/dialog.h"

namespace quillon::app {

class PersonalDetailsDialog : public uikit::Dialog {
public:
    static constexpr int kNameId = 101;
    static constexpr int kCompanyId = 102;

    // The texts typed, as they were when the dialog closed (OK, Escape or the close box alike).
    const std::wstring& Name() const { return name_; }
    const std::wstring& Company() const { return company_; }

protected:
    uikit::DialogTemplate BuildTemplate() const override;
    bool OnInit() override;
    void OnOK() override;
    void OnCancel() override { OnOK(); }

private:
    std::wstring name_;
    std::wstring company_;
};

class WelcomeWindow : public uikit::Dialog {
public:
    static constexpr int kPictureId = 201;

    // The details are written to `userInf` and become the process-wide ones before the welcome window can close.
    explicit WelcomeWindow(std::filesystem::path userInf) : userInf_(std::move(userInf)) {}

protected:
    uikit::DialogTemplate BuildTemplate() const override;
    bool OnInit() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    void AskPersonalDetails();
    void DrawPicture(const DRAWITEMSTRUCT& item) const;

    std::filesystem::path userInf_;
    platform::FontHandle headingFont_;
    platform::FontHandle paragraphHeadingFont_;
};

}  // namespace quillon::app
