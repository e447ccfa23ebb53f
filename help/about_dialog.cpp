/*
 * Shows the modal about box: product and version, user and company, a faded picture in two sizes,
 * and two links. The fixed controls come from a table of rows, whose empty texts are filled in
 * once the window exists, when the links are created as well. Clicks on a link go to the opener
 * the caller passed in, and a click on the small picture with Ctrl and Shift held shows a hidden
 * message. The white background depends on two places agreeing: the colour messages handled here
 * and the colours given to the links.
 */
#include "help/about_dialog.h"

#include "core/ui/prompts.h"
#include "help/core/help_texts.h"
#include "platform/wide.h"
#include "uikit/fonts.h"
#include "uikit/gdi_scope.h"

namespace quillon::help {
namespace {

using uikit::kButton;
using uikit::kStatic;
using uikit::kUnnamedControl;

constexpr DWORD kFixedDialogStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// These hold edges, while the rows below hold a position and a size: 124 to 406 is the same span
// as the credits row's 282 from 124. The links fill the gap between the credits, which end at 124,
// and the group box, which starts at 190.
constexpr RECT kSupportLinkBounds{124, 132, 406, 164};
constexpr RECT kSiteLinkBounds{124, 168, 406, 184};

// clang-format off
constexpr uikit::DialogRow kRows[] = {
    {TAboutQL::kPictureId, kStatic, "", SS_OWNERDRAW, 0, 0, 0, 110, 300},
    {TAboutQL::kSmallPictureId, kStatic, "", SS_OWNERDRAW | SS_NOTIFY, 0, 124, 14, 32, 32},
    {TAboutQL::kProductId, kStatic, kProductLine, SS_LEFT | SS_NOPREFIX, 0, 166, 12, 240, 24},
    {TAboutQL::kVersionId, kStatic, "", SS_LEFT | SS_NOPREFIX, 0, 166, 38, 240, 16},
    {TAboutQL::kCreditsId, kStatic,
        "Conception et développement : Norvane.\r\nMerci à tous ceux qui, par leurs remarques et leurs idées, font "
        "progresser Quillon.", SS_LEFT | SS_NOPREFIX, 0, 124, 66, 282, 58},
    {kUnnamedControl, kButton, "", BS_GROUPBOX, 0, 124, 190, 282, 64},
    {kUnnamedControl, kStatic, kUserLabel, SS_LEFT | SS_NOPREFIX, 0, 136, 208, 76, 16},
    {TAboutQL::kUserNameId, kStatic, "", SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS, 0, 214, 208, 184, 16},
    {kUnnamedControl, kStatic, kCompanyLabel, SS_LEFT | SS_NOPREFIX, 0, 136, 230, 76, 16},
    {TAboutQL::kCompanyId, kStatic, "", SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS, 0, 214, 230, 184, 16},
    {IDOK, kButton, "&Ok", BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 323, 266, 83, 23},
};
// clang-format on

bool HeldDown(int virtualKey) {
    // The high bit tells that the key is down; the low bit, a toggle state, is masked out.
    return (::GetKeyState(virtualKey) & 0x8000) != 0;
}

}  // namespace

void ShowAbout(HWND owner, ui::Prompts& prompts, const AboutDetails& details, const AddressOpener& openAddress) {
    TAboutQL about(prompts, details, openAddress);
    about.ShowModal(owner);
}

TAboutQL::TAboutQL(ui::Prompts& prompts, AboutDetails details, AddressOpener openAddress)
    : prompts_(prompts), details_(std::move(details)), openAddress_(std::move(openAddress)) {}

// The left picture's row is 110 by 300, so it takes the full height given here; a change of height
// has to be made in both places.
uikit::DialogLayout TAboutQL::Layout() const {
    return {kAboutCaption, kFixedDialogStyle, 0, 420, 300, kRows, uikit::WindowPlacement::kCentreOnOwner};
}

bool TAboutQL::OnInit() {
    // Kept in a member because WM_SETFONT doesn't hand the font over: the control goes on drawing
    // with it, so it must outlive this call.
    productFont_ = uikit::WindowFontWithHeight(Handle(), 18, FW_BOLD);
    ::SendMessageW(Item(kProductId), WM_SETFONT, reinterpret_cast<WPARAM>(productFont_.get()), FALSE);
    SetItemText(kVersionId, platform::Widen(VersionLine(details_.fileVersion)));
    SetItemText(kUserNameId, details_.user.userName);
    SetItemText(kCompanyId, details_.user.userOrganization);
    CreateLink(supportLink_, kSupportLinkId, kSupportLinkBounds, kSupportLinkMarkup, details_.supportAddress);
    // The site's address is both the text shown and the target, whereas the support link shows its
    // own markup and opens a separate address.
    CreateLink(siteLink_, kSiteLinkId, kSiteLinkBounds, "<link>" + details_.siteAddress + "</link>",
               details_.siteAddress);
    return true;
}

void TAboutQL::CreateLink(uikit::LinkLabel& label,
                          int id,
                          const RECT& bounds,
                          const std::string& markup,
                          const std::string& address) {
    // A link that can't be created is left out, and the dialog opens without it.
    if (!label.Create(Handle(), id, bounds))
        return;
    // The label takes the font the dialog already uses, which stays the dialog's.
    label.SetFont(reinterpret_cast<HFONT>(::SendMessageW(Handle(), WM_GETFONT, 0, 0)));
    uikit::LinkLabelColours colours;
    // Must stay the same white that OnMessage gives the dialog, or the link would stand out as a
    // box.
    colours.background = RGB(255, 255, 255);
    colours.text = RGB(0, 0, 0);
    label.SetColours(colours);
    label.SetMarkup(platform::Widen(markup));
    // `address` is copied into the handler because the parameter is only a reference, and the
    // click comes long after this method has returned. `this` is captured too, so the handler must
    // not run once the dialog is gone.
    label.SetOnLinkClick([this, address](int, const std::wstring&) {
        if (openAddress_)
            openAddress_(address);
    });
}

bool TAboutQL::OnCommand(int id, int notifyCode, HWND control) {
    // The click arrives only because the small picture's row has SS_NOTIFY. It counts as handled
    // even without the keys held, so it never reaches the base class.
    if (id == kSmallPictureId && notifyCode == STN_CLICKED) {
        if (HeldDown(VK_CONTROL) && HeldDown(VK_SHIFT))
            prompts_.Message(ui::MessageKind::Information, kSecretMessage, ui::MessageButtons::Ok);
        return true;
    }
    // Escape and the close box end it as its one button does.
    return Dialog::OnCommand(id, notifyCode, control);
}

// The night-blue fade with a quill-coloured "Q", as on the welcome window; `letterHeight` in pixels.
void TAboutQL::DrawPicture(const DRAWITEMSTRUCT& item, int letterHeight) const {
    const RECT& area = item.rcItem;
    const int height = area.bottom - area.top;
    constexpr int kSteps = 24;
    for (int step = 0; step < kSteps; ++step) {
        // Each band ends exactly where the next begins, since both edges come from the same
        // rounded division, so no gap shows. At a height of 300 the first bands are 0 to 12 and 12
        // to 25, and the last ends at 300.
        const RECT band{area.left, area.top + step * height / kSteps, area.right,
                        area.top + (step + 1) * height / kSteps};
        const platform::BrushHandle brush(::CreateSolidBrush(RGB(16 + step * 3, 32 + step * 4, 72 + step * 4)));
        ::FillRect(item.hDC, &band, brush.get());
    }
    // The negative height asks for the size of the characters themselves, without the font's
    // internal leading.
    const platform::FontHandle letter(::CreateFontW(-letterHeight, 0, 0, 0, FW_BOLD, TRUE, FALSE, FALSE,
                                                    DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                                    CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_ROMAN, L"Georgia"));
    // Declared after `letter` and so destroyed before it: the font has to be out of the device
    // context before it is deleted.
    const uikit::ScopedSelectObject selected(item.hDC, letter.get());
    ::SetBkMode(item.hDC, TRANSPARENT);
    ::SetTextColor(item.hDC, RGB(236, 232, 214));
    // The tall picture holds its letter in its upper half, the small one in its middle.
    const bool tall = height > 2 * letterHeight;
    // With a height of 300 and a letter of 72, 300 exceeds 144, so the letter sits on the bottom
    // of the upper 150. With 32 and 26 the whole area is used and the letter is centred.
    RECT text = area;
    if (tall)
        text.bottom = area.top + height / 2;
    ::DrawTextW(item.hDC, L"Q", 1, &text, DT_CENTER | DT_SINGLELINE | (tall ? DT_BOTTOM : DT_VCENTER));
}

bool TAboutQL::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    switch (message) {
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSTATIC:
            ::SetBkColor(reinterpret_cast<HDC>(wParam), RGB(255, 255, 255));
            // SetBkColor covers only the ground behind the text; the returned brush paints the
            // rest. It is a stock object, so nobody has to delete it.
            result = reinterpret_cast<INT_PTR>(::GetStockObject(WHITE_BRUSH));
            return true;
        case WM_DRAWITEM:
            // For this message `wParam` is the control's id, which picks the letter's height; the
            // area to paint comes with `lParam`. Other owner-drawn controls are reported as not
            // handled.
            if (wParam == static_cast<WPARAM>(kPictureId))
                DrawPicture(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), 72);
            else if (wParam == static_cast<WPARAM>(kSmallPictureId))
                DrawPicture(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), 26);
            else
                return false;
            result = TRUE;
            return true;
        default:
            return Dialog::OnMessage(message, wParam, lParam, result);
    }
}

}  // namespace quillon::help
