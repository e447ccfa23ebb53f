#include "analysis/batch_infos_window.h"

#include <filesystem>
#include <optional>

#include "analysis/core/batch_infos.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "platform/wide.h"
#include "uikit/fonts.h"
#include "uikit/layout.h"

namespace quillon::analysis {
namespace {

using uikit::ControlClass;

constexpr COLORREF kWarningColour = RGB(255, 0, 0);

constexpr char kCaption[] = "Informations sur le batch ...";
constexpr char kTitleBefore[] = "Informations sur \"";
constexpr char kTitleAfter[] = "\" :";
constexpr char kDateBefore[] = "Date de modification : ";
constexpr char kDateTimeSeparator[] = " à ";
constexpr char kSizeBefore[] = "Taille : ";
constexpr char kSizeLocked[] = "Impossible d'afficher la taille car le fichier est vérouillé.";
constexpr char kLinesBefore[] = "Lignes : ";
constexpr char kCharactersBefore[] = "Caractères : ";
constexpr char kReadOnlyWarning[] = "Le fichier est en lecture seule. Les modifications ne pourront-être enregistrées.";
// A document without a file has no date, size or attributes to show; one sentence says why.
constexpr char kNeverSaved[] = "Le document n'a pas encore été enregistré : il n'a ni date, ni taille, ni attributs.";
constexpr char kFileMissing[] =
    "Le fichier n'existe pas sur le disque : sa date, sa taille et ses attributs sont inconnus.";

struct FileFacts {
    DWORD attributes = 0;
    std::uint64_t size = 0;
    FILETIME lastWrite{};
};

std::optional<FileFacts> ReadFileFacts(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return std::nullopt;
    return FileFacts{data.dwFileAttributes, (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow,
                     data.ftLastWriteTime};
}

std::wstring LocalDateTime(const FILETIME& utc) {
    SYSTEMTIME universal{};
    SYSTEMTIME local{};
    if (!::FileTimeToSystemTime(&utc, &universal) || !::SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local))
        return {};
    wchar_t date[128] = {};
    wchar_t time[128] = {};
    ::GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &local, nullptr, date, static_cast<int>(std::size(date)));
    ::GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &local, nullptr, time, static_cast<int>(std::size(time)));
    return std::wstring(date) + platform::Widen(kDateTimeSeparator) + time;
}

std::string DecimalSeparator() {
    wchar_t separator[8] = {};
    if (::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, static_cast<int>(std::size(separator))) == 0)
        return ",";
    return platform::Narrow(separator);
}

std::wstring ShortPathOf(const std::wstring& path) {
    try {
        return platform::ShortPath(path).wstring();
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

TwndBatchInfos::TwndBatchInfos(std::function<BatchDocument()> documentSource)
    : documentSource_(std::move(documentSource)) {}

bool TwndBatchInfos::Create(HWND owner) {
    return CreateModeless(owner);
}

uikit::DialogTemplate TwndBatchInfos::BuildTemplate() const {
    static const std::wstring caption = platform::Widen(kCaption);
    static const std::wstring localisation = platform::Widen("Localisation");
    static const std::wstring address = platform::Widen("Adresse :");
    static const std::wstring shortAddress = platform::Widen("Adresse au format MS-DOS :");
    static const std::wstring openFolder = platform::Widen("Ouvrir &dossier contenant");
    static const std::wstring properties = platform::Widen("Propriétés");
    static const std::wstring refresh = platform::Widen("Mettre à jour...");
    static const std::wstring warning = platform::Widen(kReadOnlyWarning);

    // Dialog units; OnInit gives the client area its exact size in pixels.
    uikit::DialogTemplate dialog(caption, WS_POPUP | WS_CAPTION | WS_SYSMENU, 266, 212);
    constexpr DWORD kLabel = SS_LEFT | SS_NOPREFIX;
    constexpr DWORD kReadOnlyEdit = ES_READONLY | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
    constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP;
    dialog.Add({ControlClass::Static, L"", kLabel6, kLabel, 7, 6, 252, 10});
    dialog.Add({ControlClass::Button, localisation, 0xFFFF, BS_GROUPBOX, 7, 20, 252, 86});
    dialog.Add({ControlClass::Static, address, 0xFFFF, kLabel, 14, 32, 238, 8});
    dialog.Add({ControlClass::Edit, L"", kEdit1, kReadOnlyEdit, 14, 42, 238, 12});
    dialog.Add({ControlClass::Static, shortAddress, 0xFFFF, kLabel, 14, 58, 238, 8});
    dialog.Add({ControlClass::Edit, L"", kEdit2, kReadOnlyEdit, 14, 68, 238, 12});
    dialog.Add({ControlClass::Button, openFolder, kButton1, kButton, 142, 86, 110, 14});
    dialog.Add({ControlClass::Button, properties, 0xFFFF, BS_GROUPBOX, 7, 110, 252, 78});
    dialog.Add({ControlClass::Static, L"", kLabel1, kLabel, 14, 121, 238, 9});
    dialog.Add({ControlClass::Static, L"", kLabel2, kLabel, 14, 131, 238, 9});
    dialog.Add({ControlClass::Static, L"", kLabel4, kLabel, 14, 141, 238, 9});
    dialog.Add({ControlClass::Static, L"", kLabel5, kLabel, 14, 151, 238, 9});
    dialog.Add({ControlClass::Static, L"", kLabel9, kLabel, 14, 161, 238, 9});
    dialog.Add({ControlClass::Button, refresh, kButton2, kButton, 172, 170, 80, 14});
    dialog.Add({ControlClass::Static, warning, kLabel8, kLabel, 7, 192, 252, 18});
    return dialog;
}

bool TwndBatchInfos::OnInit() {
    ::SetWindowLongPtrW(Handle(), GWL_EXSTYLE, ::GetWindowLongPtrW(Handle(), GWL_EXSTYLE) | WS_EX_TOOLWINDOW);
    ::SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    uikit::ResizeAndCentre(Handle(), nullptr, kClientWidth, kClientHeight);

    titleFont_ = uikit::WindowFontWithWeight(Handle(), FW_BOLD);
    if (titleFont_)
        ::SendMessageW(Item(kLabel6), WM_SETFONT, reinterpret_cast<WPARAM>(titleFont_.get()), FALSE);
    ::ShowWindow(Item(kLabel8), SW_HIDE);
    return true;
}

void TwndBatchInfos::ShowInfos() {
    if (Handle() == nullptr)
        return;
    if (!::IsWindowVisible(Handle())) {
        Update();
        ::ShowWindow(Handle(), SW_SHOW);
    }
    ::SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    ::SetForegroundWindow(Handle());
}

void TwndBatchInfos::Update() {
    const BatchDocument document = documentSource_();
    const std::filesystem::path path(document.fileName);
    const std::wstring name = document.untitled ? document.fileName : path.filename().wstring();
    SetItemText(kLabel6, platform::Widen(kTitleBefore) + name + platform::Widen(kTitleAfter));
    SetItemText(kEdit1, document.fileName);

    const std::optional<FileFacts> facts = document.untitled ? std::nullopt : ReadFileFacts(document.fileName);
    SetItemText(kEdit2, facts ? ShortPathOf(document.fileName) : std::wstring());
    folder_.clear();
    if (!document.untitled && platform::FolderExists(path.parent_path()))
        folder_ = path.parent_path().wstring();
    ::EnableWindow(Item(kButton1), folder_.empty() ? FALSE : TRUE);

    bool showWarning = false;
    if (!facts) {
        SetItemText(kLabel1, platform::Widen(document.untitled ? kNeverSaved : kFileMissing));
        SetItemText(kLabel2, L"");
        SetItemText(kLabel9, L"");
    } else {
        SetItemText(kLabel1, platform::Widen(kDateBefore) + LocalDateTime(facts->lastWrite));
        showWarning = document.readOnly;
        SetItemText(kLabel2, document.readOnly
                                 ? platform::Widen(kSizeLocked)
                                 : platform::Widen(kSizeBefore + FormatFileSize(facts->size, DecimalSeparator())));
        SetItemText(kLabel9, platform::Widen(AttributesText(facts->attributes)));
    }
    ::ShowWindow(Item(kLabel8), showWarning ? SW_SHOW : SW_HIDE);
    SetItemText(kLabel4, platform::Widen(kLinesBefore + std::to_string(document.lineCount)));
    SetItemText(kLabel5, platform::Widen(kCharactersBefore + std::to_string(document.characterCount)));
}

void TwndBatchInfos::Button1Click() {
    if (!folder_.empty())
        platform::ShellExplore(folder_, Handle(), SW_SHOWNORMAL);
}

bool TwndBatchInfos::OnCommand(int id, int notifyCode, HWND control) {
    if (notifyCode == BN_CLICKED && id == kButton1) {
        Button1Click();
        return true;
    }
    if (notifyCode == BN_CLICKED && id == kButton2) {
        Update();
        return true;
    }
    return Dialog::OnCommand(id, notifyCode, control);
}

bool TwndBatchInfos::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    if (message == WM_CTLCOLORSTATIC && reinterpret_cast<HWND>(lParam) == Item(kLabel8)) {
        const auto dc = reinterpret_cast<HDC>(wParam);
        ::SetTextColor(dc, kWarningColour);
        ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
        result = reinterpret_cast<INT_PTR>(::GetSysColorBrush(COLOR_BTNFACE));
        return true;
    }
    return false;
}

void TwndBatchInfos::OnCancel() {
    // Created once for the whole session: closing only hides it.
    ::ShowWindow(Handle(), SW_HIDE);
}

bool TwndBatchInfos::IsItemVisible(int id) const {
    return (::GetWindowLongPtrW(Item(id), GWL_STYLE) & WS_VISIBLE) != 0;
}

}  // namespace quillon::analysis
