/*
 * Lets the user assemble a frame from nine owner-drawn pieces and type around them. A click on a
 * piece looks up its byte for the chosen style and inserts it at the caret of the edit box,
 * through the same Insert that serves the space and line break buttons. OnOK turns the text of the
 * box into code and hands it to the delivery callback. Style and accent switch are copied back
 * into the choices on both ways out, so that the caller can reuse them for the next opening.
 */
#include "wizards/border_dialog.h"

#include "core/encoding/codepages.h"
#include "platform/wide.h"
#include "uikit/controls.h"
#include "uikit/fonts.h"
#include "uikit/gdi_scope.h"
#include "wizards/core/border_pieces.h"
#include "wizards/core/echo_lines.h"
#include "wizards/core/wizard_texts.h"

namespace quillon::wizards {
namespace {

constexpr WORD kGridGroupId = 150;
constexpr WORD kViewerLabelId = 151;

using uikit::kButton;
using uikit::kEdit;
using uikit::kStatic;
using D = TBorder;

// SS_OWNERDRAW makes Windows send WM_DRAWITEM for the piece, and SS_NOTIFY makes the static
// control report clicks; without the latter the pieces would not react to the mouse.
constexpr DWORD kPiece = SS_OWNERDRAW | SS_NOTIFY;
constexpr int kGridLeft = 22;
constexpr int kGridTop = 88;
constexpr int kPitch = D::kPieceSize + 2;  // the thin bevels between the pieces

// Pieces are numbered row by row, three to a row, 50 pixels apart. Index 5 is column 2 of row 1,
// so it lies at x = 22 + 100 = 122 and y = 88 + 50 = 138.
constexpr int PieceX(int index) {
    return kGridLeft + (index % 3) * kPitch;
}
constexpr int PieceY(int index) {
    return kGridTop + (index / 3) * kPitch;
}

// clang-format off
constexpr uikit::DialogRow kRows[] = {
    {kGridGroupId, kButton, "Outil de création", BS_GROUPBOX, 0, 8, 66, 178, 238},
    {D::kFirstPieceId + 0, kStatic, "", kPiece, 0, PieceX(0), PieceY(0), D::kPieceSize, D::kPieceSize},
    {D::kFirstPieceId + 1, kStatic, "", kPiece, 0, PieceX(1), PieceY(1), D::kPieceSize, D::kPieceSize},
    {D::kFirstPieceId + 2, kStatic, "", kPiece, 0, PieceX(2), PieceY(2), D::kPieceSize, D::kPieceSize},
    {D::kFirstPieceId + 3, kStatic, "", kPiece, 0, PieceX(3), PieceY(3), D::kPieceSize, D::kPieceSize},
    {D::kFirstPieceId + 4, kStatic, "", kPiece, 0, PieceX(4), PieceY(4), D::kPieceSize, D::kPieceSize},
    {D::kFirstPieceId + 5, kStatic, "", kPiece, 0, PieceX(5), PieceY(5), D::kPieceSize, D::kPieceSize},
    {D::kFirstPieceId + 6, kStatic, "", kPiece, 0, PieceX(6), PieceY(6), D::kPieceSize, D::kPieceSize},
    {D::kFirstPieceId + 7, kStatic, "", kPiece, 0, PieceX(7), PieceY(7), D::kPieceSize, D::kPieceSize},
    {D::kFirstPieceId + 8, kStatic, "", kPiece, 0, PieceX(8), PieceY(8), D::kPieceSize, D::kPieceSize},
    {D::kDoubleId, kButton, "Style bordures doubles", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0,
        20, 250, 160, 17},
    {D::kSingleId, kButton, "Style bordures simples", BS_AUTORADIOBUTTON, 0, 20, 274, 160, 17},
    {kViewerLabelId, kStatic, "Symboles de la bordure (modification possible) :", SS_LEFT, 0, 196, 68, 264, 16},
    {D::kViewerId, kEdit, "",
        ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | WS_GROUP,
        WS_EX_CLIENTEDGE, 196, 86, 264, 180},
    {D::kSpaceId, kButton, "Espace", BS_PUSHBUTTON, 0, 196, 272, 86, 25},
    {D::kReturnId, kButton, "Retour ch.", BS_PUSHBUTTON, 0, 285, 272, 86, 25},
    {D::kClearId, kButton, "Effacer", BS_PUSHBUTTON, 0, 374, 272, 86, 25},
    {D::kReplaceId, kButton, "Remplacement automatique des accents", BS_AUTOCHECKBOX | WS_TABSTOP, 0,
        8, 312, 300, 17},
    {D::kOkId, kButton, "&Ok", BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 299, 338, 78, 25},
    {D::kCancelId, kButton, "&Annuler", BS_PUSHBUTTON | WS_TABSTOP, 0, 382, 338, 78, 25},
    {D::kHeaderId, uikit::kKyrWizardClass, "Assistant créateur de bordures", 0, 0, 0, 0, D::kClientWidth, 57},
};
// clang-format on

constexpr COLORREF kLineColour = RGB(0x00, 0x00, 0x80);
constexpr int kLineGap = 3;  // half the distance between the two lines of a piece

// A piece's picture: the frame's double line running through it towards the sides it joins, on white.
void PaintPiece(HDC dc, RECT area, std::string_view picture) {
    ::FillRect(dc, &area, static_cast<HBRUSH>(::GetStockObject(picture.empty() ? NULL_BRUSH : WHITE_BRUSH)));
    // A piece with an empty picture keeps the background as it is and gets just the raised edge.
    if (!picture.empty()) {
        const platform::PenHandle pen(::CreatePen(PS_SOLID, 2, kLineColour));
        // Declared after the pen so that it goes out of scope first: the old pen is back in the DC
        // before the new one is released.
        const uikit::ScopedSelectObject selected(dc, pen.get());
        const int cx = (area.left + area.right) / 2;
        const int cy = (area.top + area.bottom) / 2;
        if (picture == "N" || picture == "S") {
            for (const int side : {-1, 1}) {
                ::MoveToEx(dc, area.left, cy + side * kLineGap, nullptr);
                ::LineTo(dc, area.right, cy + side * kLineGap);
            }
        } else if (picture == "W" || picture == "E") {
            for (const int side : {-1, 1}) {
                ::MoveToEx(dc, cx + side * kLineGap, area.top, nullptr);
                ::LineTo(dc, cx + side * kLineGap, area.bottom);
            }
        } else {
            // A corner: one arm up or down, one arm left or right; the north-west piece's arms go down and right.
            const int h = picture.back() == 'W' ? 1 : -1;
            const int v = picture.front() == 'N' ? 1 : -1;
            // The side nearer the corner gives the outer line. In a 48 pixel area at the origin
            // the centre is (24, 24); for "NW" the lines turn at (21, 21) and (27, 27), for "NE"
            // at (27, 21) and (21, 27). LineTo leaves out its end point, hence the extra -1
            // towards the left.
            for (const int side : {-1, 1}) {
                const int x = cx + side * kLineGap * h;
                const int y = cy + side * kLineGap * v;
                ::MoveToEx(dc, x, v > 0 ? area.bottom : area.top - 1, nullptr);
                ::LineTo(dc, x, y);
                ::LineTo(dc, h > 0 ? area.right : area.left - 1, y);
            }
        }
    }
    ::DrawEdge(dc, &area, BDR_RAISEDINNER, BF_RECT);
}

}  // namespace

uikit::DialogLayout TBorder::Layout() const {
    return {"Créateur de bordures",
            DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
            0,
            kClientWidth,
            kClientHeight,
            kRows};
}

bool TBorder::OnInit() {
    header_.SetGradient(true);
    header_.SetSubtitle(platform::Widen("Créé des bordures à partir des caractères spéciaux MS-DOS"));
    header_.SetIcon(uikit::ProgramIcon());
    viewerFont_ = uikit::PointFont(choices_.viewerFontName.c_str(), choices_.viewerFontPoints);
    // If the font could not be created the box keeps its default one. The handle is a member
    // because the box goes on using it after this method.
    if (viewerFont_)
        uikit::Control(Item(kViewerId)).SetFont(viewerFont_.get());
    // The rows leave both radio buttons unchecked, so one has to be set here.
    uikit::CheckBox(Item(choices_.singleStyle ? kSingleId : kDoubleId)).SetChecked(true);
    uikit::CheckBox(Item(kReplaceId)).SetChecked(choices_.replaceAccents);
    // The switch is read at every key, so ticking it takes effect at once. Pieces arrive through
    // EM_REPLACESEL and not as WM_CHAR, so their signs are not translated a second time.
    accents_.Attach(Item(kViewerId), [this] { return uikit::CheckBox(Item(kReplaceId)).Checked(); });
    uikit::Control(Item(kViewerId)).Focus();
    // False because the focus has already been placed in the drawing; true is the usual
    // WM_INITDIALOG answer that lets the dialog manager choose the first tab stop.
    return false;
}

// Replaces the selection, or inserts at the caret when nothing is selected, and keeps the step
// undoable. The focus returns to the box so that typing can go on after a click.
void TBorder::Insert(const std::wstring& text) {
    const HWND viewer = Item(kViewerId);
    ::SendMessageW(viewer, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
    ::SetFocus(viewer);
}

bool TBorder::OnCommand(int id, int notifyCode, HWND control) {
    if (id >= kFirstPieceId && id < kFirstPieceId + static_cast<int>(kBorderPieces.size())) {
        // The second of two quick clicks arrives as STN_DBLCLK, so both codes count; otherwise
        // fast clicking would lose pieces.
        if (notifyCode == STN_CLICKED || notifyCode == STN_DBLCLK) {
            const BorderStyle style =
                uikit::CheckBox(Item(kSingleId)).Checked() ? BorderStyle::kSingle : BorderStyle::kDouble;
            const char byte = BorderPieceByte(kBorderPieces[id - kFirstPieceId], style);
            // The cast to unsigned char comes first because char may be signed: 0xC9 would
            // otherwise be -55 instead of 201, which code page 1252 shows as É.
            Insert(std::wstring(1, static_cast<wchar_t>(encoding::Cp1252ToUnicode(static_cast<unsigned char>(byte)))));
        }
        return true;
    }
    if (notifyCode == BN_CLICKED) {
        switch (id) {
            case kSpaceId:
                Insert(L" ");
                return true;
            case kReturnId:
                // A multiline edit control breaks the line at the pair of both characters, not at
                // a lone line feed.
                Insert(L"\r\n");
                return true;
            case kClearId:
                SetItemText(kViewerId, L"");
                ::SetFocus(Item(kViewerId));
                return true;
            default:
                break;
        }
    }
    return Dialog::OnCommand(id, notifyCode, control);
}

bool TBorder::OnMessage(UINT message, WPARAM, LPARAM lParam, INT_PTR& result) {
    if (message != WM_DRAWITEM)
        return false;
    const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    // Control ids map to grid positions, so id 134 is index 4, the middle piece. Ids outside the
    // grid are left unhandled.
    const int index = static_cast<int>(item.CtlID) - kFirstPieceId;
    if (index < 0 || index >= static_cast<int>(kBorderPieces.size()))
        return false;
    PaintPiece(item.hDC, item.rcItem, kBorderPieces[index].picture);
    result = TRUE;
    return true;
}

// Reads the controls, so it has to run before End closes the dialog.
void TBorder::KeepChoices() {
    choices_.singleStyle = uikit::CheckBox(Item(kSingleId)).Checked();
    choices_.replaceAccents = uikit::CheckBox(Item(kReplaceId)).Checked();
}

void TBorder::OnOK() {
    KeepChoices();
    const std::string drawing = platform::NarrowAnsi(ItemText(kViewerId));
    // An empty drawing delivers nothing, yet the dialog still closes with IDOK.
    if (!drawing.empty())
        deliver_(Handle(), BorderCode(drawing), kCodeCopiedMessage);
    End(IDOK);
}

void TBorder::OnCancel() {
    KeepChoices();
    End(IDCANCEL);
}

}  // namespace quillon::wizards
