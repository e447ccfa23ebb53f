#pragma once
// The About box: the product picture and name, the running program's version, the credits, a link to the support
// page and one to the maker's site, and the user's details. A fixed dialog centred on its owner, white, closed by
// its one button "&Ok".

#include <windows.h>

#include <functional>
#include <string>

#include "host/startup_flags.h"
#include "uikit/dialog.h"
#include "uikit/link_label.h"

namespace quillon::ui {
class Prompts;
}

namespace quillon::help {

struct AboutDetails {
    std::string fileVersion;  // UTF-8, empty when the program has none
    host::UserDetails user;
    std::string supportAddress;
    std::string siteAddress;
};

// Opens a web address; the About box does not care how.
using AddressOpener = std::function<void(const std::string& address)>;

void ShowAbout(HWND owner, ui::Prompts& prompts, const AboutDetails& details, const AddressOpener& openAddress);

class TAboutQL : public uikit::Dialog {
public:
    static constexpr int kPictureId = 101;
    static constexpr int kSmallPictureId = 102;
    static constexpr int kProductId = 103;
    static constexpr int kVersionId = 104;
    static constexpr int kCreditsId = 105;
    static constexpr int kSupportLinkId = 106;
    static constexpr int kSiteLinkId = 107;
    static constexpr int kUserNameId = 108;
    static constexpr int kCompanyId = 109;

    TAboutQL(ui::Prompts& prompts, AboutDetails details, AddressOpener openAddress);

protected:
    uikit::DialogLayout Layout() const override;
    bool OnInit() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    void CreateLink(uikit::LinkLabel& label,
                    int id,
                    const RECT& bounds,
                    const std::string& markup,
                    const std::string& address);
    void DrawPicture(const DRAWITEMSTRUCT& item, int letterHeight) const;

    ui::Prompts& prompts_;
    AboutDetails details_;
    AddressOpener openAddress_;
    uikit::LinkLabel supportLink_;
    uikit::LinkLabel siteLink_;
    platform::FontHandle productFont_;
};

}  // namespace quillon::help
