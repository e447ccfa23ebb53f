/*
 * Modal question about one breakpoint, wrapped by AskBreakpoint, which builds a dialog object for
 * a single use. The constructor copies the existing breakpoint's action and code, OnInit puts them
 * into the controls, and OnOK reads the controls back into chosen_, which Ask hands out when the
 * dialog ended with IDOK. The radio buttons' ids and kChoices must stay in the same order, because
 * a button's position in the group serves as the index into kChoices. Lines are 0-based throughout
 * and become 1-based only in the title.
 */
#include "run/set_breakpoint_dialog.h"

#include <string_view>

#include "platform/wide.h"
#include "uikit/controls.h"
#include "uikit/fonts.h"
#include "uikit/gdi_scope.h"

namespace quillon::run {
namespace {

constexpr COLORREF kDotColour = RGB(0xD0, 0x10, 0x10);
constexpr COLORREF kDotEdgeColour = RGB(0x80, 0x00, 0x00);
constexpr COLORREF kDotShineColour = RGB(0xFF, 0x90, 0x90);

using uikit::kButton;
using uikit::kEdit;
using uikit::kStatic;
using D = TSetBkp;

constexpr DWORD kLabel = SS_LEFT | SS_NOPREFIX;
// ES_WANTRETURN makes Enter start a new line in the code instead of pressing the default button,
// and ES_AUTOHSCROLL keeps long commands from wrapping. WS_GROUP ends the radio group opened at
// kShowLineId, so the arrow keys stay among the four choices.
constexpr DWORD kCode =
    ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL | WS_GROUP | WS_TABSTOP;

// The title, which names the line, gets its text in OnInit.
// clang-format off
constexpr uikit::DialogRow kRows[] = {
    {D::kTitleId, kStatic, "", kLabel, 0, 60, 14, 303, 16},
    {D::kQuestionId, kStatic, "Que souhaitez vous faire lorsque ce point sera atteint ?", kLabel, 0, 60, 32, 303, 16},
    {D::kShowLineId, kButton, "Afficher la valeur de la ligne", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0,
        12, 70, 355, 18},
    {D::kPauseId, kButton, "Mettre le batch en pause (pressez une touche pour continuer)", BS_AUTORADIOBUTTON, 0,
        12, 92, 355, 18},
    {D::kListVariablesId, kButton, "Afficher la liste des variables déclarées à ce point", BS_AUTORADIOBUTTON, 0,
        12, 114, 355, 18},
    {D::kRunCodeId, kButton, "Exécuter le code suivant :", BS_AUTORADIOBUTTON, 0, 12, 136, 355, 18},
    {D::kCodeId, kEdit, "", kCode, WS_EX_CLIENTEDGE, 30, 158, 337, 82},
    {D::kCancelId, kButton, "&Annuler", BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP, 0, 156, 248, 75, 25},
    {D::kPlaceId, kButton, "&Poser ce point d'arrêt", BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 237, 248, 130, 25},
};
// clang-format on

// The actions of the radio buttons, top to bottom.
constexpr BreakpointAction kChoices[] = {
    BreakpointAction::ShowLine,
    BreakpointAction::Pause,
    BreakpointAction::ListVariables,
    BreakpointAction::RunCode,
};

// Every line break as CR LF, whatever mix of CR, LF and CR LF the text came with.
std::string WithCrLf(std::string_view text) {
    // For example "a\nb\r\nc\r" becomes "a\r\nb\r\nc\r\n". The reserved size is only a starting
    // point, as each lone CR or LF adds one character.
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            // A CR directly followed by LF is one break, so that LF is skipped. The reverse order,
            // LF then CR, counts as two breaks.
            out += "\r\n";
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}

// Our own picture: a red dot, the mark breakpoints are known by.
void PaintDot(HDC dc, int left, int top, int size) {
    // The brush and pen are declared outside the inner block so that they outlive their selection
    // into the DC: a GDI object must not be deleted while it is still selected.
    const platform::BrushHandle fill(::CreateSolidBrush(kDotColour));
    const platform::PenHandle edge(::CreatePen(PS_SOLID, 2, kDotEdgeColour));
    {
        const uikit::ScopedSelectObject brush(dc, fill.get());
        const uikit::ScopedSelectObject pen(dc, edge.get());
        ::Ellipse(dc, left, top, left + size, top + size);
    }
    const platform::BrushHandle shine(::CreateSolidBrush(kDotShineColour));
    const uikit::ScopedSelectObject brush(dc, shine.get());
    const uikit::ScopedSelectObject pen(dc, ::GetStockObject(NULL_PEN));
    // With size 32 the highlight is 8 pixels wide and starts 8 right of and 6 below the dot's
    // corner (32 / 5 rounds down). The null pen leaves it without an outline.
    const int spot = size / 4;
    ::Ellipse(dc, left + size / 4, top + size / 5, left + size / 4 + spot, top + size / 5 + spot);
}

}  // namespace

// `current` is read only here, so it need not outlive the constructor. When it is null the dialog
// starts on ShowLine with no code.
TSetBkp::TSetBkp(std::size_t line, const Breakpoint* current) : line_(line) {
    if (current != nullptr) {
        initialAction_ = current->action;
        initialCode_ = current->code;
    }
}

std::optional<Breakpoint> TSetBkp::Ask(HWND owner) {
    chosen_.reset();
    // OnOK fills chosen_ before it ends the dialog with IDOK, so the value returned below is set.
    if (ShowModal(owner) != IDOK)
        return std::nullopt;
    return chosen_;
}

uikit::DialogLayout TSetBkp::Layout() const {
    return {"Poser un point d'arrêt",
            DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
            0,
            kClientWidth,
            kClientHeight,
            kRows};
}

bool TSetBkp::OnInit() {
    const uikit::Control title(Item(kTitleId));
    title.SetText(platform::Widen("Poser un point d'arrêt ligne " + std::to_string(line_ + 1)));
    // Kept in a member because a control uses the font it is given without owning it, so the font
    // must last as long as the title does. If it can't be created, the title keeps the dialog's
    // font.
    boldFont_ = uikit::WindowFontWithWeight(Handle(), FW_BOLD);
    if (boldFont_)
        title.SetFont(boldFont_.get());

    // An action not found in kChoices leaves the first button checked. ListVariables, for
    // instance, gives 2, and kShowLineId + 2 is kListVariablesId, the button that gets the focus
    // below.
    int checked = 0;
    for (std::size_t i = 0; i < std::size(kChoices); ++i) {
        if (kChoices[i] == initialAction_)
            checked = static_cast<int>(i);
    }
    Choices().Select(checked);
    const uikit::EditBox code(Item(kCodeId));
    // The code shows against the box's border, as it always has.
    code.SetMargins(0, 0);
    // A multi-line edit control breaks lines only at CR LF, so the stored code is normalised
    // before it is shown.
    code.SetText(platform::WidenAnsi(WithCrLf(initialCode_)));
    // Must follow Select, since it reads the checked button to enable or disable the code box.
    UpdateCodeState();
    ::SetFocus(Item(kShowLineId + checked));
    // False tells the dialog manager that the focus is already set; otherwise it would move it to
    // the first tab stop.
    return false;
}

uikit::RadioGroup TSetBkp::Choices() const {
    return uikit::RadioGroup(Handle(), kShowLineId, kRunCodeId);
}

BreakpointAction TSetBkp::ChosenAction() const {
    const int selected = Choices().SelectedIndex();
    // A negative index means no button is checked, and must not reach the array.
    return selected >= 0 ? kChoices[selected] : BreakpointAction::ShowLine;
}

void TSetBkp::UpdateCodeState() {
    // The code only means something for the last choice.
    uikit::EditBox(Item(kCodeId)).Enable(ChosenAction() == BreakpointAction::RunCode);
}

bool TSetBkp::OnCommand(int id, int notifyCode, HWND control) {
    // An auto radio button has already moved its check when BN_CLICKED arrives, so UpdateCodeState
    // sees the new choice.
    if (notifyCode == BN_CLICKED && id >= kShowLineId && id <= kRunCodeId) {
        UpdateCodeState();
        return true;
    }
    return Dialog::OnCommand(id, notifyCode, control);
}

void TSetBkp::OnOK() {
    Breakpoint breakpoint;
    breakpoint.line = line_;
    breakpoint.action = ChosenAction();
    // Code typed before switching to another choice stays visible in the disabled box but is not
    // kept in the breakpoint.
    if (breakpoint.action == BreakpointAction::RunCode)
        breakpoint.code = WithCrLf(platform::NarrowAnsi(uikit::EditBox(Item(kCodeId)).Text()));
    chosen_ = std::move(breakpoint);
    End(IDOK);
}

void TSetBkp::PaintHeader(HDC dc) const {
    RECT header{0, 0, kClientWidth, kHeaderHeight};
    ::FillRect(dc, &header, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::DrawEdge(dc, &header, EDGE_ETCHED, BF_BOTTOM);
    // The dot covers x 16 to 48 and y 14 to 46, inside the 60-pixel header and left of the texts,
    // which start at x 60.
    PaintDot(dc, 16, 14, 32);
}

bool TSetBkp::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    switch (message) {
        case WM_PAINT: {
            const uikit::PaintScope paint(Handle());
            PaintHeader(paint.get());
            result = 0;
            return true;
        }
        case WM_CTLCOLORSTATIC: {
            // The two header texts sit on the white panel.
            const auto control = reinterpret_cast<HWND>(lParam);
            // A disabled edit control sends this message too, so the code box must be told apart
            // from the header texts to keep its usual colours.
            if (control != Item(kTitleId) && control != Item(kQuestionId))
                return false;
            const auto dc = reinterpret_cast<HDC>(wParam);
            ::SetTextColor(dc, RGB(0, 0, 0));
            ::SetBkColor(dc, RGB(0xFF, 0xFF, 0xFF));
            // The returned brush fills the background behind the text. Being a stock object, it
            // needs no deletion.
            result = reinterpret_cast<INT_PTR>(::GetStockObject(WHITE_BRUSH));
            return true;
        }
        default:
            return false;
    }
}

std::optional<Breakpoint> AskBreakpoint(HWND owner, std::size_t line, const Breakpoint* current) {
    TSetBkp dialog(line, current);
    return dialog.Ask(owner);
}

}  // namespace quillon::run
