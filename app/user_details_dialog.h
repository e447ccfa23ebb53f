#pragma once
// The first start's two windows: the welcome window, which opens the personal details dialog on top of itself as
// soon as it shows, and that dialog, whose texts count however it is closed.

#include <filesystem>
#include <optional>
#include <string>

#include "app/user_details_store.h"
#include "platform/unique_handle.h"
#include "uikit/dialog.h"

namespace quillon::app {

// The personal details dialog over `owner`, its boxes preset: the texts as they were when it closed, by OK, Escape
// or the close box alike.
UserDetails AskPersonalDetails(HWND owner, const UserDetails& preset);

// The first start: the welcome window over `owner`, with the personal details dialog on top of it as soon as it
// shows, preset with `preset`. The details to store (CompletedUserDetails), once the welcome window has closed.
UserDetails AskFirstStartDetails(HWND owner, const UserDetails& preset);

class PersonalDetailsDialog : public uikit::Dialog {
public:
    static constexpr int kNameId = 101;
    static constexpr int kCompanyId = 102;

    explicit PersonalDetailsDialog(UserDetails preset) : details_(std::move(preset)) {}

    // The preset, then the texts typed when the dialog closed.
    const UserDetails& Details() const { return details_; }

protected:
    uikit::DialogLayout Layout() const override;
    bool OnInit() override;
    void OnOK() override;
    void OnCancel() override { OnOK(); }

private:
    UserDetails details_;
};

class WelcomeWindow : public uikit::Dialog {
public:
    static constexpr int kPictureId = 201;

    explicit WelcomeWindow(UserDetails preset) : preset_(std::move(preset)) {}
    // For start-up until it calls AskFirstStartDetails: the details are written to `userInf` and become the
    // process-wide ones before the welcome window can close.
    explicit WelcomeWindow(std::filesystem::path userInf);

    // The completed details, once asked.
    const UserDetails& Details() const { return details_; }

protected:
    uikit::DialogLayout Layout() const override;
    bool OnInit() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    void AskPersonalDetails();
    void DrawPicture(const DRAWITEMSTRUCT& item) const;

    UserDetails preset_;
    UserDetails details_;
    std::optional<std::filesystem::path> userInf_;
    platform::FontHandle headingFont_;
    platform::FontHandle paragraphHeadingFont_;
};

}  // namespace quillon::app
