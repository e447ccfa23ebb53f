/*
 * Shows the paths, date, size, counts and attributes of the current document in a modeless tool
 * window. Update fills the fields: it takes one BatchDocument from documentSource_, reads the
 * date, size and attributes from the disk itself, and keeps in folder_ what the folder button
 * opens. ShowInfos calls it when the window was hidden, and the refresh button calls it again on
 * demand. In between the window is a snapshot and does not follow edits to the document.
 */
#include "analysis/batch_infos_window.h"

#include <filesystem>
#include <optional>

#include "analysis/core/batch_infos.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "platform/wide.h"
#include "uikit/controls.h"
#include "uikit/fonts.h"

namespace quillon::analysis {
namespace {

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

using uikit::kButton;
using uikit::kEdit;
using uikit::kStatic;
using uikit::kUnnamedControl;
using W = TwndBatchInfos;

// Without SS_NOPREFIX an "&" in a file name would be swallowed and underline the next character:
// "a&b.bat" has to show as it is.
constexpr DWORD kLabel = SS_LEFT | SS_NOPREFIX;
// Read-only edits rather than labels, so a path can be selected and copied, and one longer than
// the field can be scrolled.
constexpr DWORD kReadOnlyEdit = ES_READONLY | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kPushButton = BS_PUSHBUTTON | WS_TABSTOP;

// The facts' labels get their texts from Update.
// clang-format off
constexpr uikit::DialogRow kRows[] = {
    {W::kLabel6, kStatic, "", kLabel, 0, 11, 9, 378, 15},
    {kUnnamedControl, kButton, "Localisation", BS_GROUPBOX, 0, 11, 30, 378, 129},
    {kUnnamedControl, kStatic, "Adresse :", kLabel, 0, 21, 48, 357, 12},
    {W::kEdit1, kEdit, "", kReadOnlyEdit, 0, 21, 63, 357, 18},
    {kUnnamedControl, kStatic, "Adresse au format MS-DOS :", kLabel, 0, 21, 87, 357, 12},
    {W::kEdit2, kEdit, "", kReadOnlyEdit, 0, 21, 102, 357, 18},
    {W::kButton1, kButton, "Ouvrir &dossier contenant", kPushButton, 0, 213, 129, 165, 21},
    {kUnnamedControl, kButton, "Propriétés", BS_GROUPBOX, 0, 11, 165, 378, 117},
    {W::kLabel1, kStatic, "", kLabel, 0, 21, 182, 357, 14},
    {W::kLabel2, kStatic, "", kLabel, 0, 21, 197, 357, 14},
    {W::kLabel4, kStatic, "", kLabel, 0, 21, 212, 357, 14},
    {W::kLabel5, kStatic, "", kLabel, 0, 21, 227, 357, 14},
    {W::kLabel9, kStatic, "", kLabel, 0, 21, 242, 357, 14},
    {W::kButton2, kButton, "Mettre à jour...", kPushButton, 0, 258, 255, 120, 21},
    {W::kLabel8, kStatic, kReadOnlyWarning, kLabel, 0, 11, 288, 378, 27},
};
// clang-format on

struct FileFacts {
    DWORD attributes = 0;
    std::uint64_t size = 0;
    // In UTC, as the file system gives it; LocalDateTime converts it for display.
    FILETIME lastWrite{};
};

// Asks for the attributes by path without opening the file, so a file another program holds open
// can still be described. A folder of that name counts as no file.
std::optional<FileFacts> ReadFileFacts(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return std::nullopt;
    // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
    // High 1 and low 0 give 4294967296 bytes.
    return FileFacts{data.dwFileAttributes, (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow,
                     data.ftLastWriteTime};
}

// The conversion applies the daylight saving rules in force at the file's own date, not today's. A
// failed conversion gives an empty text, and the label then shows its heading alone.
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
    // 0 is the failure result of GetLocaleInfoW; the comma then stands in for the user's
    // separator.
    if (::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, static_cast<int>(std::size(separator))) == 0)
        return ",";
    return platform::Narrow(separator);
}

std::wstring ShortPathOf(const std::wstring& path) {
    // The short path is a mere extra: a failure that throws empties its field and lets the rest of
    // Update go on.
    try {
        return platform::ShortPath(path).wstring();
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

// The source must hold a callable: Update calls it untested, and an empty std::function throws.
TwndBatchInfos::TwndBatchInfos(std::function<BatchDocument()> documentSource)
    : documentSource_(std::move(documentSource)) {}

bool TwndBatchInfos::Create(HWND owner) {
    return CreateModeless(owner);
}

uikit::DialogLayout TwndBatchInfos::Layout() const {
    return {kCaption, WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kClientWidth, kClientHeight,
            kRows};
}

bool TwndBatchInfos::OnInit() {
    // The control uses the font without owning it, so the handle is kept in a member for as long
    // as the window may draw with it.
    titleFont_ = uikit::WindowFontWithWeight(Handle(), FW_BOLD);
    if (titleFont_)
        uikit::Control(Item(kLabel6)).SetFont(titleFont_.get());
    uikit::Control(Item(kLabel8)).Show(false);
    return true;
}

void TwndBatchInfos::ShowInfos() {
    // Does nothing until Create has succeeded. A window already on screen is raised without being
    // refreshed, so its snapshot stays.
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
    // Asked once per refresh, so that the name, the counts and the read-only state all come from
    // the same answer.
    const BatchDocument document = documentSource_();
    const std::filesystem::path path(document.fileName);
    const std::wstring name = document.untitled ? document.fileName : path.filename().wstring();
    SetItemText(kLabel6, platform::Widen(kTitleBefore) + name + platform::Widen(kTitleAfter));
    SetItemText(kEdit1, document.fileName);

    // An untitled name is not looked up on the disk: as a relative path it could match an
    // unrelated file in the current folder.
    const std::optional<FileFacts> facts = document.untitled ? std::nullopt : ReadFileFacts(document.fileName);
    SetItemText(kEdit2, facts ? ShortPathOf(document.fileName) : std::wstring());
    // Cleared first, so that a document without a folder leaves the button disabled. The folder is
    // tested apart from the file: when the file has been deleted but its folder remains, the
    // button still works.
    folder_.clear();
    if (!document.untitled && platform::FolderExists(path.parent_path()))
        folder_ = path.parent_path().wstring();
    uikit::Control(Item(kButton1)).Enable(!folder_.empty());

    bool showWarning = false;
    if (!facts) {
        SetItemText(kLabel1, platform::Widen(document.untitled ? kNeverSaved : kFileMissing));
        // These labels must be emptied, or they would keep the facts of the document shown before.
        SetItemText(kLabel2, L"");
        SetItemText(kLabel9, L"");
    } else {
        SetItemText(kLabel1, platform::Widen(kDateBefore) + LocalDateTime(facts->lastWrite));
        // The warning follows the state recorded for the document, while the attributes below come
        // from the disk. Without a file on disk it stays hidden, whatever that state is.
        showWarning = document.readOnly;
        SetItemText(kLabel2, document.readOnly
                                 ? platform::Widen(kSizeLocked)
                                 : platform::Widen(kSizeBefore + FormatFileSize(facts->size, DecimalSeparator())));
        SetItemText(kLabel9, platform::Widen(AttributesText(facts->attributes)));
    }
    uikit::Control(Item(kLabel8)).Show(showWarning);
    SetItemText(kLabel4, platform::Widen(kLinesBefore + std::to_string(document.lineCount)));
    SetItemText(kLabel5, platform::Widen(kCharactersBefore + std::to_string(document.characterCount)));
}

void TwndBatchInfos::Button1Click() {
    // This is the folder found by the last Update, not one worked out at the click.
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
    // Read-only edits send this message too, so the control is compared as well. The text
    // background gets the same colour as the returned brush; otherwise the letters would stand on
    // a band of another colour. The brush belongs to the system and must not be deleted.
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
    return uikit::Control(Item(id)).Visible();
}

}  // namespace quillon::analysis
