#include "run/set_breakpoint_dialog.h"

#include <string_view>

#include "platform/wide.h"
#include "uikit/fonts.h"
#include "uikit/gdi_scope.h"
#include "uikit/layout.h"

namespace quillon::run {
namespace {

using uikit::ControlClass;

constexpr COLORREF kDotColour = RGB(0xD0, 0x10, 0x10);
constexpr COLORREF kDotEdgeColour = RGB(0x80, 0x00, 0x00);
constexpr COLORREF kDotShineColour = RGB(0xFF, 0x90, 0x90);

// clang-format off
constexpr uikit::ControlPlacement kPlacements[] = {
    {TSetBkp::kTitleId, 60, 14, 277, 16},
    {TSetBkp::kQuestionId, 60, 32, 277, 16},
    {TSetBkp::kShowLineId, 12, 70, 329, 18},
    {TSetBkp::kPauseId, 12, 92, 329, 18},
    {TSetBkp::kListVariablesId, 12, 114, 329, 18},
    {TSetBkp::kRunCodeId, 12, 136, 329, 18},
    {TSetBkp::kCodeId, 30, 158, 307, 82},
    {TSetBkp::kCancelId, 126, 248, 75, 25},
    {TSetBkp::kPlaceId, 207, 248, 130, 25},
};
// clang-format on

struct Choice {
    int id;
    BreakpointAction action;
};

constexpr Choice kChoices[] = {
    {TSetBkp::kShowLineId, BreakpointAction::ShowLine},
    {TSetBkp::kPauseId, BreakpointAction::Pause},
    {TSetBkp::kListVariablesId, BreakpointAction::ListVariables},
    {TSetBkp::kRunCodeId, BreakpointAction::RunCode},
};

// Every line break as CR LF, whatever mix of CR, LF and CR LF the text came with.
std::string WithCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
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
    const int spot = size / 4;
    ::Ellipse(dc, left + size / 4, top + size / 5, left + size / 4 + spot, top + size / 5 + spot);
}

}  // namespace

TSetBkp::TSetBkp(std::size_t line, const Breakpoint* current) : line_(line) {
    if (current != nullptr) {
        initialAction_ = current->action;
        initialCode_ = current->code;
    }
}

std::optional<Breakpoint> TSetBkp::Ask(HWND owner) {
    chosen_.reset();
    if (ShowModal(owner) != IDOK)
        return std::nullopt;
    return chosen_;
}

uikit::DialogTemplate TSetBkp::BuildTemplate() const {
    static const std::wstring caption = platform::Widen("Poser un point d'arrêt");
    static const std::wstring question = platform::Widen("Que souhaitez vous faire lorsque ce point sera atteint ?");
    static const std::wstring showLine = platform::Widen("Afficher la valeur de la ligne");
    static const std::wstring pause = platform::Widen("Mettre le batch en pause (pressez une touche pour continuer)");
    static const std::wstring listVariables = platform::Widen("Afficher la liste des variables déclarées à ce point");
    static const std::wstring runCode = platform::Widen("Exécuter le code suivant :");
    static const std::wstring place = platform::Widen("&Poser ce point d'arrêt");
    const std::wstring title = platform::Widen("Poser un point d'arrêt ligne " + std::to_string(line_ + 1));

    // Dialog units here; OnInit sets the designed pixel layout.
    uikit::DialogTemplate dialog(caption, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 230, 180);
    constexpr DWORD kLabel = SS_LEFT | SS_NOPREFIX;
    dialog.Add({ControlClass::Static, title, kTitleId, kLabel, 0, 0, 10, 10});
    dialog.Add({ControlClass::Static, question, kQuestionId, kLabel, 0, 0, 10, 10});
    dialog.Add({ControlClass::Button, showLine, kShowLineId, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 0, 10, 10});
    dialog.Add({ControlClass::Button, pause, kPauseId, BS_AUTORADIOBUTTON, 0, 0, 10, 10});
    dialog.Add({ControlClass::Button, listVariables, kListVariablesId, BS_AUTORADIOBUTTON, 0, 0, 10, 10});
    dialog.Add({ControlClass::Button, runCode, kRunCodeId, BS_AUTORADIOBUTTON, 0, 0, 10, 10});
    dialog.Add({ControlClass::Edit, L"", kCodeId,
                ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL | WS_GROUP |
                    WS_TABSTOP,
                0, 0, 10, 10, WS_EX_CLIENTEDGE});
    dialog.Add({ControlClass::Button, L"&Annuler", kCancelId, BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP, 0, 0, 10, 10});
    dialog.Add({ControlClass::Button, place, kPlaceId, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 0, 10, 10});
    return dialog;
}

bool TSetBkp::OnInit() {
    PlaceControls();

    boldFont_ = uikit::WindowFontWithWeight(Handle(), FW_BOLD);
    if (boldFont_)
        ::SendMessageW(Item(kTitleId), WM_SETFONT, reinterpret_cast<WPARAM>(boldFont_.get()), FALSE);

    int checked = kShowLineId;
    for (const Choice& choice : kChoices) {
        if (choice.action == initialAction_)
            checked = choice.id;
    }
    ::CheckRadioButton(Handle(), kShowLineId, kRunCodeId, checked);
    ::SetWindowTextW(Item(kCodeId), platform::WidenAnsi(WithCrLf(initialCode_)).c_str());
    UpdateCodeState();
    ::SetFocus(Item(checked));
    return false;
}

void TSetBkp::PlaceControls() {
    uikit::ResizeAndCentre(Handle(), nullptr, kClientWidth, kClientHeight);
    uikit::PlaceControls(Handle(), kPlacements);
}

BreakpointAction TSetBkp::ChosenAction() const {
    for (const Choice& choice : kChoices) {
        if (::IsDlgButtonChecked(Handle(), choice.id) == BST_CHECKED)
            return choice.action;
    }
    return BreakpointAction::ShowLine;
}

void TSetBkp::UpdateCodeState() {
    // The code only means something for the last choice.
    ::EnableWindow(Item(kCodeId), ChosenAction() == BreakpointAction::RunCode ? TRUE : FALSE);
}

bool TSetBkp::OnCommand(int id, int notifyCode, HWND control) {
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
    if (breakpoint.action == BreakpointAction::RunCode)
        breakpoint.code = WithCrLf(platform::NarrowAnsi(ItemText(kCodeId)));
    chosen_ = std::move(breakpoint);
    End(IDOK);
}

void TSetBkp::PaintHeader(HDC dc) const {
    RECT header{0, 0, kClientWidth, kHeaderHeight};
    ::FillRect(dc, &header, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::DrawEdge(dc, &header, EDGE_ETCHED, BF_BOTTOM);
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
            if (control != Item(kTitleId) && control != Item(kQuestionId))
                return false;
            const auto dc = reinterpret_cast<HDC>(wParam);
            ::SetTextColor(dc, RGB(0, 0, 0));
            ::SetBkColor(dc, RGB(0xFF, 0xFF, 0xFF));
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
