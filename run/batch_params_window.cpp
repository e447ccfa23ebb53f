#include "run/batch_params_window.h"

#include <iterator>

#include "platform/wide.h"
#include "run/core/run_settings.h"
#include "uikit/fonts.h"
#include "uikit/layout.h"

namespace quillon::run {
namespace {

constexpr WORD kIntroId = 102;
constexpr WORD kLabelId = 103;
constexpr WORD kFrameId = 104;
constexpr WORD kNotesId = 105;

constexpr wchar_t kTitle[] = L"Param\u00E8tres envoy\u00E9s au fichier batch";

std::wstring Notes() {
    // The double blanks are part of the text.
    const char* const lines[] = {
        "Les paramètres doivent-être séparés par des espaces et seront  récupérés dans les ",
        "variables %1 à  %9.",
        "",
        "Attention : Les paramètres définis dans cette fenêtre seront envoyés au batch ",
        "jusqu'à que ceux-ci soient supprimés via cette interface. Ces paramètres seront ",
        "sauvegardés et restaurés au prochain lancement de Quillon lorsque celui-ci sera ",
        "fermé.",
    };
    std::wstring text;
    for (const char* line : lines) {
        if (!text.empty())
            text += L"\r\n";
        text += platform::Widen(line);
    }
    return text;
}

}  // namespace

uikit::DialogTemplate TwndBatchParams::BuildTemplate() const {
    using uikit::ControlClass;
    // Sizes here are placeholders in dialog units: PlaceControls sets the designed pixel layout.
    uikit::DialogTemplate dialog(L"Param\u00E8tres", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 300, 190);
    dialog.Add({ControlClass::Static,
                L"Vous pouvez envoyer des param\u00E8tres \u00E0 votre batch en remplissant la zone de texte "
                L"ci-dessous :",
                kIntroId, SS_LEFT, 0, 0, 10, 10});
    dialog.Add({ControlClass::Static, L"Param\u00E8tres :", kLabelId, SS_LEFT, 0, 0, 10, 10});
    dialog.Add(
        {ControlClass::Edit, L"", kEditId, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 0, 10, 10, WS_EX_CLIENTEDGE});
    dialog.Add({ControlClass::Button, L"", kFrameId, BS_GROUPBOX, 0, 0, 10, 10});
    dialog.Add({ControlClass::Edit, L"", kNotesId, ES_MULTILINE | ES_READONLY, 0, 0, 10, 10});
    dialog.Add({ControlClass::Button, L"A&nnuler", kCancelId, BS_PUSHBUTTON | WS_TABSTOP, 0, 0, 10, 10});
    dialog.Add({ControlClass::Button, L"&Appliquer", kApplyId, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 0, 10, 10});
    return dialog;
}

bool TwndBatchParams::OnInit() {
    PlaceControls();
    if (header_.Create(Handle(), kHeaderId, kHeaderHeight)) {
        header_.SetGradient(true);
        header_.SetIcon(uikit::ProgramIcon());
        header_.SetTitle(kTitle);
    }

    boldFont_ = uikit::WindowFontWithWeight(Handle(), FW_BOLD);
    if (boldFont_)
        ::SendMessageW(Item(kLabelId), WM_SETFONT, reinterpret_cast<WPARAM>(boldFont_.get()), FALSE);
    ::SetWindowTextW(Item(kNotesId), Notes().c_str());

    parameters_ = settings_.Read(kBatchParamsSetting);
    ::SetWindowTextW(Item(kEditId), platform::Widen(parameters_).c_str());
    ::SetFocus(Item(kEditId));
    return false;
}

void TwndBatchParams::PlaceControls() {
    uikit::ResizeAndCentre(Handle(), nullptr, kClientWidth, kClientHeight);

    // clang-format off
    static constexpr uikit::ControlPlacement kPlaces[] = {
        {kIntroId, 16, 66, 431, 30},
        {kLabelId, 16, 105, 80, 16},
        {kEditId, 96, 101, 351, 22},
        {kFrameId, 8, 132, 447, 116},
        {kNotesId, 16, 146, 433, 96},
        {kCancelId, 291, 258, 75, 25},
        {kApplyId, 372, 258, 75, 25},
    };
    // clang-format on
    uikit::PlaceControls(Handle(), kPlaces);
}

void TwndBatchParams::OnOK() {
    const std::string parameters = platform::Narrow(ItemText(kEditId));
    settings_.Write(kBatchParamsSetting, parameters);
    parameters_ = parameters;
    End(IDOK);
}

bool TwndBatchParams::OnMessage(UINT message, WPARAM wParam, LPARAM, INT_PTR& result) {
    switch (message) {
        case WM_SETCURSOR:
            // The notes are read, not edited: an arrow over them, not a text cursor.
            if (reinterpret_cast<HWND>(wParam) == Item(kNotesId)) {
                ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
                result = TRUE;
                return true;
            }
            return false;
        default:
            return false;
    }
}

}  // namespace quillon::run
