#include "app/user_details_dialog.h"

#include "app/user_details_store.h"
#include "platform/wide.h"
#include "uikit/gdi_scope.h"

namespace quillon::app {
namespace {

using uikit::ControlClass;

constexpr UINT kAskPersonalDetails = WM_APP + 1;
constexpr int kHeadingId = 202;
constexpr int kStartHeadingId = 203;
constexpr int kUpdatesHeadingId = 204;
constexpr DWORD kFixedDialogStyle = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;

platform::FontHandle DialogFont(HWND dialog, int height, int weight) {
    LOGFONTW font{};
    ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(dialog, WM_GETFONT, 0, 0)), sizeof(font), &font);
    font.lfHeight = -height;
    font.lfWeight = weight;
    return platform::FontHandle(::CreateFontIndirectW(&font));
}

}  // namespace

uikit::DialogTemplate PersonalDetailsDialog::BuildTemplate() const {
    uikit::DialogTemplate dialog(L"Personnalisez votre copie", kFixedDialogStyle, 200, 98);
    const std::wstring caption = platform::Widen("Personalisez votre copie de Quillon :");
    const std::wstring company = platform::Widen("Société :");
    dialog.Add({ControlClass::Static, caption, 0xFFFF, SS_LEFT, 7, 7, 186, 10});
    dialog.Add({ControlClass::Static, L"Nom :", 0xFFFF, SS_LEFT, 7, 24, 186, 9});
    dialog.Add({ControlClass::Edit, L"", kNameId, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 7, 34, 186, 12});
    dialog.Add({ControlClass::Static, company, 0xFFFF, SS_LEFT, 7, 52, 186, 9});
    dialog.Add({ControlClass::Edit, L"", kCompanyId, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 7, 62, 186, 12});
    dialog.Add({ControlClass::Button, L"&OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 138, 80, 55, 14});
    return dialog;
}

bool PersonalDetailsDialog::OnInit() {
    const UserDetails owner = RegisteredOwner();
    ::SetWindowTextW(Item(kNameId), owner.userName.c_str());
    ::SetWindowTextW(Item(kCompanyId), owner.userOrganization.c_str());
    return true;
}

void PersonalDetailsDialog::OnOK() {
    name_ = ItemText(kNameId);
    company_ = ItemText(kCompanyId);
    End(IDOK);
}

uikit::DialogTemplate WelcomeWindow::BuildTemplate() const {
    uikit::DialogTemplate dialog(L"Quillon - Bienvenue !", kFixedDialogStyle, 300, 180);
    const std::wstring start = platform::Widen("Pour bien démarrer...");
    const std::wstring tutorial = platform::Widen(
        "Le tutoriel des fichiers batch, installé avec Quillon, vous attend dans le menu Démarrer, dans le groupe "
        "de Quillon.");
    const std::wstring samples = platform::Widen(
        "Des fichiers batch d'exemple se trouvent dans le dossier \"Exemples\" du dossier d'installation de "
        "Quillon.");
    const std::wstring updates = platform::Widen("Obtenez les dernières mises à jour...");
    const std::wstring updater =
        platform::Widen("Le menu Aide de Quillon recherche pour vous une nouvelle version du logiciel sur Internet.");
    dialog.Add({ControlClass::Static, L"", kPictureId, SS_OWNERDRAW, 0, 0, 72, 180});
    dialog.Add({ControlClass::Static, L"Bienvenue dans Quillon", kHeadingId, SS_LEFT, 82, 8, 210, 18});
    dialog.Add({ControlClass::Static, start, kStartHeadingId, SS_LEFT, 82, 34, 210, 10});
    dialog.Add({ControlClass::Static, tutorial, 0xFFFF, SS_LEFT, 90, 46, 202, 26});
    dialog.Add({ControlClass::Static, samples, 0xFFFF, SS_LEFT, 90, 74, 202, 26});
    dialog.Add({ControlClass::Static, updates, kUpdatesHeadingId, SS_LEFT, 82, 106, 210, 10});
    dialog.Add({ControlClass::Static, updater, 0xFFFF, SS_LEFT, 90, 118, 202, 26});
    dialog.Add({ControlClass::Button, L"&OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 237, 158, 55, 14});
    return dialog;
}

bool WelcomeWindow::OnInit() {
    headingFont_ = DialogFont(Handle(), 20, FW_BOLD);
    paragraphHeadingFont_ = DialogFont(Handle(), 12, FW_BOLD);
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
    PersonalDetailsDialog details;
    details.ShowModal(Handle());
    UserDetails completed = CompletedUserDetails(details.Name(), details.Company());
    WriteUserDetails(userInf_, completed);
    SetUserDetails(std::move(completed));
}

void WelcomeWindow::DrawPicture(const DRAWITEMSTRUCT& item) const {
    const RECT& area = item.rcItem;
    const int height = area.bottom - area.top;
    constexpr int kSteps = 24;
    for (int step = 0; step < kSteps; ++step) {
        const RECT band{area.left, area.top + step * height / kSteps, area.right,
                        area.top + (step + 1) * height / kSteps};
        const platform::BrushHandle brush(::CreateSolidBrush(RGB(16 + step * 3, 32 + step * 4, 72 + step * 4)));
        ::FillRect(item.hDC, &band, brush.get());
    }
    const platform::FontHandle letter(::CreateFontW(-72, 0, 0, 0, FW_BOLD, TRUE, FALSE, FALSE, DEFAULT_CHARSET,
                                                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                                                    DEFAULT_PITCH | FF_ROMAN, L"Georgia"));
    const uikit::ScopedSelectObject selected(item.hDC, letter.get());
    ::SetBkMode(item.hDC, TRANSPARENT);
    ::SetTextColor(item.hDC, RGB(236, 232, 214));
    RECT text = area;
    text.bottom = area.top + height / 2;
    ::DrawTextW(item.hDC, L"Q", 1, &text, DT_CENTER | DT_BOTTOM | DT_SINGLELINE);
}

bool WelcomeWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    switch (message) {
        case kAskPersonalDetails:
            AskPersonalDetails();
            result = 0;
            return true;
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSTATIC:
            ::SetBkColor(reinterpret_cast<HDC>(wParam), RGB(255, 255, 255));
            result = reinterpret_cast<INT_PTR>(::GetStockObject(WHITE_BRUSH));
            return true;
        case WM_DRAWITEM:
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
