/*
 * Runs the two modal windows that ask for the user's name and company. The welcome window posts
 * itself a message while it initialises; handling that message shows the window, opens the
 * personal details dialog over it and completes the typed texts. A welcome window made with a file
 * path also stores the result itself, while one made with a preset leaves that to the caller. Both
 * windows are laid out from the constant row tables below.
 */
#include "app/user_details_dialog.h"

#include "app/user_details_store.h"
#include "uikit/controls.h"
#include "uikit/fonts.h"
#include "uikit/gdi_scope.h"

namespace quillon::app {
namespace {

using uikit::kButton;
using uikit::kEdit;
using uikit::kStatic;
using uikit::kUnnamedControl;

// Private to the welcome window: OnInit posts it and OnMessage answers it. The WM_APP range keeps
// it clear of system messages and of those the dialog manager uses.
constexpr UINT kAskPersonalDetails = WM_APP + 1;
constexpr int kHeadingId = 202;
constexpr int kStartHeadingId = 203;
constexpr int kUpdatesHeadingId = 204;
constexpr DWORD kFixedDialogStyle = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;

constexpr DWORD kNameEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;

// clang-format off
constexpr uikit::DialogRow kDetailsRows[] = {
    {kUnnamedControl, kStatic, "Personalisez votre copie de Quillon :", SS_LEFT, 0, 11, 11, 279, 15},
    {kUnnamedControl, kStatic, "Nom :", SS_LEFT, 0, 11, 36, 279, 14},
    {PersonalDetailsDialog::kNameId, kEdit, "", kNameEdit, 0, 11, 51, 279, 18},
    {kUnnamedControl, kStatic, "Société :", SS_LEFT, 0, 11, 78, 279, 14},
    {PersonalDetailsDialog::kCompanyId, kEdit, "", kNameEdit, 0, 11, 93, 279, 18},
    {IDOK, kButton, "&OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 207, 120, 83, 21},
};

// Rows with an id of their own are looked up later, for a font, for drawing or as the OK button;
// the others are plain text. The picture is 270 high, the same as the height in
// WelcomeWindow::Layout, so the two should change together.
constexpr uikit::DialogRow kWelcomeRows[] = {
    {WelcomeWindow::kPictureId, kStatic, "", SS_OWNERDRAW, 0, 0, 0, 108, 270},
    {kHeadingId, kStatic, "Bienvenue dans Quillon", SS_LEFT, 0, 123, 12, 315, 27},
    {kStartHeadingId, kStatic, "Pour bien démarrer...", SS_LEFT, 0, 123, 51, 315, 15},
    {kUnnamedControl, kStatic, "Le tutoriel des fichiers batch, installé avec Quillon, vous attend dans le menu "
        "Démarrer, dans le groupe de Quillon.", SS_LEFT, 0, 135, 69, 303, 39},
    {kUnnamedControl, kStatic, "Des fichiers batch d'exemple se trouvent dans le dossier \"Exemples\" du dossier "
        "d'installation de Quillon.", SS_LEFT, 0, 135, 111, 303, 39},
    {kUpdatesHeadingId, kStatic, "Obtenez les dernières mises à jour...", SS_LEFT, 0, 123, 159, 315, 15},
    {kUnnamedControl, kStatic, "Le menu Aide de Quillon recherche pour vous une nouvelle version du logiciel sur "
        "Internet.", SS_LEFT, 0, 135, 177, 303, 39},
    {IDOK, kButton, "&OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 356, 237, 83, 21},
};
// clang-format on

}  // namespace

// The result of ShowModal is not needed: OK and cancel both go through OnOK, which copies the
// texts into the details.
UserDetails AskPersonalDetails(HWND owner, const UserDetails& preset) {
    PersonalDetailsDialog dialog(preset);
    dialog.ShowModal(owner);
    return dialog.Details();
}

// No file is written on this path, because this constructor leaves userInf_ empty. The details are
// filled in while ShowModal runs, so they can be read only after it returns.
UserDetails AskFirstStartDetails(HWND owner, const UserDetails& preset) {
    WelcomeWindow welcome(preset);
    welcome.ShowModal(owner);
    return welcome.Details();
}

uikit::DialogLayout PersonalDetailsDialog::Layout() const {
    return {"Personnalisez votre copie", kFixedDialogStyle, 0, 300, 147, kDetailsRows};
}

bool PersonalDetailsDialog::OnInit() {
    uikit::EditBox(Item(kNameId)).SetText(details_.userName);
    uikit::EditBox(Item(kCompanyId)).SetText(details_.userOrganization);
    return true;
}

// Also reached from OnCancel. The boxes are read before End, while their controls still exist;
// Details() then serves the copies after the window is gone.
void PersonalDetailsDialog::OnOK() {
    details_.userName = uikit::EditBox(Item(kNameId)).Text();
    details_.userOrganization = uikit::EditBox(Item(kCompanyId)).Text();
    End(IDOK);
}

// The preset comes from the system's registered owner here, as no caller supplies one. Having a
// path is what makes AskPersonalDetails store the details.
WelcomeWindow::WelcomeWindow(std::filesystem::path userInf)
    : preset_(RegisteredOwner()), userInf_(std::move(userInf)) {}

uikit::DialogLayout WelcomeWindow::Layout() const {
    return {"Quillon - Bienvenue !", kFixedDialogStyle, 0, 450, 270, kWelcomeRows};
}

bool WelcomeWindow::OnInit() {
    // WM_SETFONT does not hand the font over to the control, so both fonts are members and live as
    // long as the dialog object. One font serves the two paragraph headings.
    headingFont_ = uikit::WindowFontWithHeight(Handle(), 20, FW_BOLD);
    paragraphHeadingFont_ = uikit::WindowFontWithHeight(Handle(), 12, FW_BOLD);
    ::SendMessageW(Item(kHeadingId), WM_SETFONT, reinterpret_cast<WPARAM>(headingFont_.get()), FALSE);
    ::SendMessageW(Item(kStartHeadingId), WM_SETFONT, reinterpret_cast<WPARAM>(paragraphHeadingFont_.get()), FALSE);
    ::SendMessageW(Item(kUpdatesHeadingId), WM_SETFONT, reinterpret_cast<WPARAM>(paragraphHeadingFont_.get()), FALSE);
    // Once the welcome window is on the screen.
    ::PostMessageW(Handle(), kAskPersonalDetails, 0, 0);
    return true;
}

void WelcomeWindow::AskPersonalDetails() {
    // A modal dialog shows itself only when its queue runs dry, which this message came before.
    ::ShowWindow(Handle(), SW_SHOW);
    ::UpdateWindow(Handle());
    // The app:: prefix is needed: inside the class the plain name means this method, which takes
    // no arguments.
    const UserDetails typed = app::AskPersonalDetails(Handle(), preset_);
    // Blank texts are replaced before anything is stored, so Details() and the file hold the same
    // completed values.
    details_ = CompletedUserDetails(typed.userName, typed.userOrganization);
    if (userInf_) {
        WriteUserDetails(*userInf_, details_);
        SetUserDetails(details_);
    }
}

// Paints a vertical gradient of 24 bands, from RGB(16, 32, 72) at the top to RGB(85, 124, 164) at
// the bottom, then the letter over it.
void WelcomeWindow::DrawPicture(const DRAWITEMSTRUCT& item) const {
    const RECT& area = item.rcItem;
    const int height = area.bottom - area.top;
    constexpr int kSteps = 24;
    for (int step = 0; step < kSteps; ++step) {
        // Multiplying before dividing spreads the remainder, and each band starts where the
        // previous one ended. For a height of 270 the first band covers 0 to 11, the second 11 to
        // 22 and the last 258 to 270, leaving no gap or uncovered strip.
        const RECT band{area.left, area.top + step * height / kSteps, area.right,
                        area.top + (step + 1) * height / kSteps};
        const platform::BrushHandle brush(::CreateSolidBrush(RGB(16 + step * 3, 32 + step * 4, 72 + step * 4)));
        ::FillRect(item.hDC, &band, brush.get());
    }
    // A negative height asks for the character height rather than the cell height.
    const platform::FontHandle letter(::CreateFontW(-72, 0, 0, 0, FW_BOLD, TRUE, FALSE, FALSE, DEFAULT_CHARSET,
                                                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                                                    DEFAULT_PITCH | FF_ROMAN, L"Georgia"));
    // Declared after the font, so its scope ends first, before the font handle goes.
    const uikit::ScopedSelectObject selected(item.hDC, letter.get());
    ::SetBkMode(item.hDC, TRANSPARENT);
    ::SetTextColor(item.hDC, RGB(236, 232, 214));
    RECT text = area;
    // Only the upper half is used; DT_BOTTOM then sets the letter just above the middle of the
    // picture.
    text.bottom = area.top + height / 2;
    ::DrawTextW(item.hDC, L"Q", 1, &text, DT_CENTER | DT_BOTTOM | DT_SINGLELINE);
}

bool WelcomeWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    switch (message) {
        case kAskPersonalDetails:
            AskPersonalDetails();
            result = 0;
            return true;
        // Dialog and static texts share one white background: the text background colour has to
        // match the returned brush, or the texts would stand in boxes of another colour. A stock
        // brush needs no deleting.
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSTATIC:
            ::SetBkColor(reinterpret_cast<HDC>(wParam), RGB(255, 255, 255));
            result = reinterpret_cast<INT_PTR>(::GetStockObject(WHITE_BRUSH));
            return true;
        case WM_DRAWITEM:
            // For WM_DRAWITEM wParam is the id of the control to draw.
            if (wParam != static_cast<WPARAM>(kPictureId))
                return false;
            DrawPicture(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            result = TRUE;
            return true;
        default:
            return Dialog::OnMessage(message, wParam, lParam, result);
    }
}

}  // namespace quillon::app
