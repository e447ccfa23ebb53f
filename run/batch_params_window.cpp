/*
 * Asks for the parameters passed to the batch, in a modal window with one text box. The same
 * string carries the text both ways: it fills the box at the start, and takes the box's content
 * when the window is accepted. AskBatchParameters wraps this and tells a cancelled window from an
 * accepted one.
 */
#include "run/batch_params_window.h"

#include "platform/wide.h"
#include "uikit/controls.h"
#include "uikit/fonts.h"

namespace quillon::run {
namespace {

constexpr WORD kIntroId = 102;
constexpr WORD kLabelId = 103;
constexpr WORD kFrameId = 104;
constexpr WORD kNotesId = 105;

// The double blanks are part of the text.
constexpr char kNotes[] =
    "Les paramètres doivent-être séparés par des espaces et seront  récupérés dans les \r\n"
    "variables %1 à  %9.\r\n"
    "\r\n"
    "Attention : Les paramètres définis dans cette fenêtre seront envoyés au batch \r\n"
    "jusqu'à que ceux-ci soient supprimés via cette interface. Ces paramètres seront \r\n"
    "sauvegardés et restaurés au prochain lancement de Quillon lorsque celui-ci sera \r\n"
    "fermé.";

using uikit::kButton;
using uikit::kEdit;
using uikit::kStatic;
using W = TwndBatchParams;

// clang-format off
constexpr uikit::DialogRow kRows[] = {
    {kIntroId, kStatic, "Vous pouvez envoyer des paramètres à votre batch en remplissant la zone de texte ci-dessous :",
        SS_LEFT, 0, 16, 66, 431, 30},
    {kLabelId, kStatic, "Paramètres :", SS_LEFT, 0, 16, 105, 80, 16},
    {W::kEditId, kEdit, "", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 96, 101, 351, 22},
    {kFrameId, kButton, "", BS_GROUPBOX, 0, 8, 132, 447, 116},
    {kNotesId, kEdit, kNotes, ES_MULTILINE | ES_READONLY, 0, 16, 146, 433, 96},
    {W::kCancelId, kButton, "A&nnuler", BS_PUSHBUTTON | WS_TABSTOP, 0, 291, 258, 75, 25},
    {W::kApplyId, kButton, "&Appliquer", BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 372, 258, 75, 25},
    {W::kHeaderId, uikit::kKyrWizardClass, "Paramètres envoyés au fichier batch", 0, 0, 0, 0, W::kClientWidth,
        W::kHeaderHeight},
};
// clang-format on

}  // namespace

// Linking the header object to its row here puts the link in place before ShowModal creates the
// window.
TwndBatchParams::TwndBatchParams(std::string parameters) : parameters_(std::move(parameters)) {
    AttachControl(kHeaderId, header_);
}

uikit::DialogLayout TwndBatchParams::Layout() const {
    return {"Paramètres", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, kClientWidth, kClientHeight, kRows};
}

bool TwndBatchParams::OnInit() {
    header_.SetGradient(true);
    header_.SetIcon(uikit::ProgramIcon());

    // A control does not own the font it is given, so the font is kept in a member for as long as
    // the label may draw with it. If it cannot be made, the label keeps the dialog's font.
    boldFont_ = uikit::WindowFontWithWeight(Handle(), FW_BOLD);
    if (boldFont_)
        uikit::Control(Item(kLabelId)).SetFont(boldFont_.get());

    // Both boxes show their text against their border, as they always have.
    uikit::EditBox(Item(kNotesId)).SetMargins(0, 0);
    const uikit::EditBox edit(Item(kEditId));
    edit.SetMargins(0, 0);
    // The stored text is UTF-8 and the box holds UTF-16; OnOK converts it back.
    edit.SetText(platform::Widen(parameters_));
    edit.Focus();
    // False keeps the focus just given to the box; true would let the system choose the control.
    return false;
}

// The text is read before End, while the box still exists. It is taken as typed, without trimming
// or checks, so an empty box is accepted and clears the parameters.
void TwndBatchParams::OnOK() {
    parameters_ = platform::Narrow(uikit::EditBox(Item(kEditId)).Text());
    End(IDOK);
}

bool TwndBatchParams::OnMessage(UINT message, WPARAM wParam, LPARAM, INT_PTR& result) {
    switch (message) {
        case WM_SETCURSOR:
            // The notes are read, not edited: an arrow over them, not a text cursor.
            if (reinterpret_cast<HWND>(wParam) == Item(kNotesId)) {
                ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
                // For WM_SETCURSOR a TRUE answer stops further processing, which would otherwise
                // put the edit control's text cursor back.
                result = TRUE;
                return true;
            }
            return false;
        default:
            return false;
    }
}

// Nothing and an empty string differ: with "a b" as the current text, cancelling gives nullopt and
// the caller can keep "a b", while applying an emptied box gives "".
std::optional<std::string> AskBatchParameters(HWND owner, const std::string& current) {
    TwndBatchParams window(current);
    if (window.ShowModal(owner) != IDOK)
        return std::nullopt;
    return window.Parameters();
}

}  // namespace quillon::run
