/*
 * Gathers a long text in a modeless window and turns it into code that displays it. The memo
 * control is the sole store of the text: loading a file replaces its content, the two conversion
 * buttons rewrite it in place, and generating reads it and passes the result to the delivery
 * callback. Closing hides the window instead of destroying it, which is what keeps the text for
 * the next Show. Text crosses between the wide characters of the control and the ANSI bytes that
 * the conversions and the generator work on.
 */
#include "wizards/text_wizard.h"

#include "core/encoding/codepages.h"
#include "host/core/dialog_filters.h"
#include "platform/files.h"
#include "platform/system_error.h"
#include "platform/wide.h"
#include "uikit/controls.h"
#include "uikit/fonts.h"
#include "wizards/core/echo_lines.h"
#include "wizards/core/wizard_texts.h"

namespace quillon::wizards {
namespace {

// Must differ from the ids in the class, 100 to 104 plus IDOK and IDCANCEL, as all of them live in
// the same dialog.
constexpr WORD kGroupId = 120;
constexpr WORD kMemoLabelId = 121;

using uikit::kButton;
using uikit::kEdit;
using uikit::kStatic;
using D = TfrmText;

// clang-format off
constexpr uikit::DialogRow kRows[] = {
    {kGroupId, kButton, "Texte à afficher", BS_GROUPBOX, 0, 8, 64, 512, 326},
    {kMemoLabelId, kStatic, "Collez (CTRL+V) ou entrez votre texte dans la zone ci-dessous :", SS_LEFT, 0,
        20, 84, 488, 16},
    {D::kMemoId, kEdit, "",
        ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP,
        WS_EX_CLIENTEDGE, 20, 102, 488, 242},
    {D::kOpenId, kButton, "Ouvrir &texte", BS_PUSHBUTTON | WS_TABSTOP, 0, 20, 352, 110, 25},
    {D::kToOemId, kButton, "Convertir en texte DOS (&OEM)", BS_PUSHBUTTON | WS_TABSTOP, 0, 136, 352, 182, 25},
    {D::kToAnsiId, kButton, "Convertir en texte Windows (A&NSI)", BS_PUSHBUTTON | WS_TABSTOP, 0, 324, 352, 184, 25},
    {D::kGenerateId, kButton, "&Générer le code", BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 322, 404, 110, 25},
    {D::kCancelId, kButton, "&Annuler", BS_PUSHBUTTON | WS_TABSTOP, 0, 438, 404, 82, 25},
    {D::kHeaderId, uikit::kKyrWizardClass, "Assistant affichage de texte long", 0, 0, 0, 0, D::kClientWidth, 57},
};
// clang-format on

// The hourglass while the text is worked on; the arrow again on every path.
class WaitCursor {
public:
    WaitCursor() { ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT)); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    ~WaitCursor() { ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW)); }
};

}  // namespace

uikit::DialogLayout TfrmText::Layout() const {
    return {"Assistant affichage de texte",
            WS_POPUP | WS_CAPTION | WS_SYSMENU,
            0,
            kClientWidth,
            kClientHeight,
            kRows,
            uikit::WindowPlacement::kCentreOnOwner};
}

// A hidden window still has its handle, so later calls skip the creation and find the text as it
// was left. If creation fails, nothing is shown and the next call tries again.
void TfrmText::Show(HWND owner) {
    if (Handle() == nullptr && !CreateModeless(owner))
        return;
    ::ShowWindow(Handle(), SW_SHOW);
    ::SetForegroundWindow(Handle());
}

bool TfrmText::OnInit() {
    header_.SetGradient(true);
    header_.SetIcon(uikit::ProgramIcon());
    // The edit control uses the font without owning it, so the handle is kept in a member for as
    // long as the window may draw with it. Without the font, the control keeps the one it has.
    memoFont_ = uikit::PointFont(L"Courier New", 10);
    if (memoFont_)
        uikit::Control(Item(kMemoId)).SetFont(memoFont_.get());
    // A long text is what this window is for: no limit but memory.
    ::SendMessageW(Item(kMemoId), EM_SETLIMITTEXT, 0, 0);
    return true;
}

std::string TfrmText::MemoText() const {
    return platform::NarrowAnsi(ItemText(kMemoId));
}

// Notifications from the memo end here, whether or not they change the default button. The
// Generate and Cancel buttons carry IDOK and IDCANCEL, and pass to the base class.
bool TfrmText::OnCommand(int id, int notifyCode, HWND control) {
    if (id == kMemoId) {
        // While the text has the focus, Enter starts a new line instead of generating the code.
        if (notifyCode == EN_SETFOCUS || notifyCode == EN_KILLFOCUS)
            SetGenerateDefault(notifyCode == EN_KILLFOCUS);
        return true;
    }
    if (notifyCode == BN_CLICKED) {
        switch (id) {
            case kOpenId:
                LoadTextFile();
                return true;
            case kToOemId:
                Convert(true);
                return true;
            case kToAnsiId:
                Convert(false);
                return true;
            default:
                break;
        }
    }
    return Dialog::OnCommand(id, notifyCode, control);
}

void TfrmText::SetGenerateDefault(bool isDefault) {
    ::SendMessageW(Item(kGenerateId), BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

// Replaces the whole memo with the chosen file. Cancelling the dialog or failing to read the file
// leaves the memo untouched, because it is written in the last step.
void TfrmText::LoadTextFile() {
    const host::DialogFilters filters = host::DialogFiltersFor(host::DialogFileKind::Text);
    ui::FileDialogRequest request;
    request.caption = "Ouvrir un fichier";
    request.filter = filters.filter;
    request.defaultExtension = std::string(filters.defaultExtension);
    const auto chosen = prompts_.OpenFile(request);
    if (!chosen)
        return;
    std::string bytes;
    try {
        bytes = platform::ReadFileBytes(*chosen);
    } catch (const platform::SystemError&) {
        return;  // the text stays as it was
    }
    // The file's lines, the way the box shows them: CR LF between them, no empty line after the last.
    std::string lines = LinesWithBreaks(bytes);
    // Drops the final CR LF: the 6 characters of "a\r\nb\r\n" become the 4 of "a\r\nb". The size
    // test keeps the subtraction from wrapping around when there are no lines.
    if (lines.size() >= 2)
        lines.resize(lines.size() - 2);
    SetItemText(kMemoId, platform::WidenAnsi(lines));
}

// Rewrites the memo with its bytes moved to the other code page, then shows those bytes as ANSI
// again. Where ANSI is CP1252, "é" is byte E9, becomes 82 in CP850, and so appears as a low
// quotation mark; converting back restores it. The window does not record which form the text is
// in, so a second press converts the converted text again.
void TfrmText::Convert(bool toOem) {
    const std::string text = MemoText();
    if (text.empty())
        return;
    const WaitCursor busy;
    SetItemText(kMemoId, platform::WidenAnsi(toOem ? encoding::Cp1252ToCp850(text) : encoding::Cp850ToCp1252(text)));
}

// Generates and delivers the code, then hides the window. With an empty memo nothing is delivered,
// so the clipboard is left alone, but the window still closes.
void TfrmText::OnOK() {
    const std::string text = MemoText();
    if (!text.empty()) {
        // The inner scope ends before OnCancel, so the arrow is back by the time the window is
        // hidden.
        const WaitCursor busy;
        deliver_(Handle(), TextDisplayCode(text), kCodeCopiedMessage);
    }
    OnCancel();
}

// Replaces the closing of an ordinary dialog: hiding keeps the window, its controls and their text
// alive. OnOK relies on it too.
void TfrmText::OnCancel() {
    ::ShowWindow(Handle(), SW_HIDE);
}

}  // namespace quillon::wizards
