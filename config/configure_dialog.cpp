/*
 * Shows five pages of settings as one flat set of controls, of which the tab control's selection
 * decides the visible ones. Choices are kept in three ways: the instant boxes write to the store
 * at each click, the other boxes change the caller's state_ at each click, and the font stays in
 * sample_ until OK copies it to state_. Annuler therefore drops only the font. OnInit must build
 * the pages and the page brush before the controls can be painted in the page's colour.
 */
#include "config/configure_dialog.h"

#include <commctrl.h>
#include <commdlg.h>

#include <cwchar>
#include <span>
#include <string_view>

#include "platform/wide.h"
#include "settings/settings_store.h"
#include "uikit/controls.h"
#include "uikit/tab_pages.h"

namespace quillon::config {
namespace {

using uikit::kButton;
using uikit::kStatic;
using uikit::kUnnamedControl;
using C = TConfigure;

constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
// Transparent, so that the tab control fills their inside: they only draw a frame and a caption.
constexpr DWORD kGroup = BS_GROUPBOX;
// The page texts take 200 to 211. A new one needs the next free id, and a row in kPageControls as
// well as in kRows.
constexpr int kPageLabelId = 200;  // the page's texts, each its own id so that the page can hide it

// The values are positions in kPageCaptions, so both must keep the same order: kAssociations is 2,
// the third caption.
enum Page { kGeneral, kEditor, kAssociations, kAdvanced, kPrinting };

// Turns a box into its control id by adding its enum value to the first id; InstantSettingOf goes
// the other way by comparing ids.
constexpr WORD Instant(InstantBox box) {
    return static_cast<WORD>(C::kFirstInstantId + static_cast<int>(box));
}

// clang-format off
// The tab control comes last, below the pages' controls in the stacking order.
constexpr uikit::DialogRow kRows[] = {
    {C::kHeaderId, uikit::kKyrWizardClass, "Configuration de Quillon", 0, 0, 0, 0, C::kClientWidth, 57},
    {C::kSortLabelsId, kButton, "Trier les labels par nom", kCheck, 0, 24, 104, 370, 17},
    {kPageLabelId, kStatic, "Si vous cochez cette case, les labels seront triés par nom et non par ordre", SS_LEFT, 0,
        42, 124, 426, 16},
    {kPageLabelId + 1, kStatic, "lors du clic sur la case \"Goto\" de la fenêtre principale de Quillon.", SS_LEFT, 0,
        42, 140, 426, 16},
    {C::kMinimizeId, kButton, "Réduire à l'exécution", kCheck, 0, 24, 172, 370, 17},
    {kPageLabelId + 2, kStatic, "Si vous cochez cette case, la fenêtre de Quillon sera réduite lorsque", SS_LEFT, 0,
        42, 192, 426, 16},
    {kPageLabelId + 3, kStatic, "vous testerez vos batchs.", SS_LEFT, 0, 42, 208, 426, 16},

    {kPageLabelId + 4, kStatic, "Affichage :", SS_LEFT, 0, 24, 104, 200, 16},
    {C::kSampleId, kStatic, "AaBbCcDdEdFfGgHhIiJjXxYyZz", SS_CENTER | SS_CENTERIMAGE, WS_EX_CLIENTEDGE,
        24, 122, 432, 74},
    {C::kFontId, kButton, "Police", BS_PUSHBUTTON | WS_TABSTOP, 0, 24, 206, 80, 25},
    {kPageLabelId + 5, kStatic, "(Seuls les polices à espacement fixe sont sélectionnables)", SS_LEFT, 0,
        114, 211, 322, 16},

    {C::kShellId, kButton, "&Intégrer Quillon au shell de Windows", kCheck, 0, 24, 104, 370, 17},
    {C::kEditEntryId, kButton, "&Edition", kCheck, 0, 44, 128, 300, 17},
    {C::kStepEntryId, kButton, "&Pas à Pas", kCheck, 0, 44, 150, 300, 17},
    {C::kCompileEntryId, kButton, "&Compiler", kCheck, 0, 44, 172, 300, 17},
    {C::kFolderEntryId, kButton, "&Permettre l'ouverture de répertoire en environnement DOS", kCheck, 0,
        24, 202, 432, 17},
    {kPageLabelId + 6, kStatic, "Ces options apparaîtront dans le menu contextuel qui s'affiche dans Windows",
        SS_LEFT, 0, 24, 236, 440, 16},
    {kPageLabelId + 7, kStatic, "lorsque l'on clique avec le bouton droit de la souris sur un dossier ou un fichier.",
        SS_LEFT, 0, 24, 252, 440, 16},

    {kPageLabelId + 8, kButton, "Exécution", kGroup, WS_EX_TRANSPARENT, 18, 98, 444, 72},
    {Instant(InstantBox::AutoPause), kButton, "Inclure &pause automatique en fin d'exécution", kCheck, 0,
        32, 118, 360, 17},
    {Instant(InstantBox::AutoNoEcho), kButton, "&Désactiver l'écho lors d'un test de la sélection", kCheck, 0,
        32, 142, 360, 17},
    {kPageLabelId + 9, kButton, "Enregistrement", kGroup, WS_EX_TRANSPARENT, 18, 180, 444, 72},
    {Instant(InstantBox::PreserveOldVersions), kButton, "Créer des copies de sauvegarde", kCheck, 0,
        32, 200, 360, 17},
    {kPageLabelId + 10, kStatic, "Préserve les anciennes version en les renommant en .~bat ou .~cmd", SS_LEFT, 0,
        50, 222, 386, 16},

    {kPageLabelId + 11, kButton, "Options d'impression ", kGroup, WS_EX_TRANSPARENT, 18, 98, 444, 152},
    {Instant(InstantBox::KeepSyntax), kButton, "Conserver la &mise en forme syntaxique", kCheck, 0,
        32, 120, 360, 17},
    {Instant(InstantBox::LineNumbers), kButton, "&Imprimer les numéros des lignes", kCheck, 0, 32, 145, 360, 17},
    {Instant(InstantBox::UseColors), kButton, "Utiliser les &couleurs", kCheck, 0, 32, 170, 360, 17},
    {Instant(InstantBox::Wrap), kButton, "&Retour à la ligne automatique", kCheck, 0, 32, 195, 360, 17},
    {Instant(InstantBox::Header), kButton, "En-&tête", kCheck, 0, 32, 220, 360, 17},

    {IDOK, kButton, "&Ok", BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 312, 336, 78, 25},
    {IDCANCEL, kButton, "&Annuler", BS_PUSHBUTTON | WS_TABSTOP, 0, 394, 336, 78, 25},
    {C::kPagesId, uikit::kTabControl, "", WS_CLIPSIBLINGS | WS_TABSTOP, 0, 8, 66, 464, 260},
};

// Serves both to switch pages and to colour controls. A control of kRows left out of this table
// belongs to no page and does not get the page colour in OnMessage, as is meant for the header and
// the two bottom buttons.
constexpr uikit::PageControl kPageControls[] = {
    {C::kSortLabelsId, kGeneral}, {kPageLabelId, kGeneral}, {kPageLabelId + 1, kGeneral},
    {C::kMinimizeId, kGeneral}, {kPageLabelId + 2, kGeneral}, {kPageLabelId + 3, kGeneral},
    {kPageLabelId + 4, kEditor}, {C::kSampleId, kEditor}, {C::kFontId, kEditor}, {kPageLabelId + 5, kEditor},
    {C::kShellId, kAssociations}, {C::kEditEntryId, kAssociations}, {C::kStepEntryId, kAssociations},
    {C::kCompileEntryId, kAssociations}, {C::kFolderEntryId, kAssociations}, {kPageLabelId + 6, kAssociations},
    {kPageLabelId + 7, kAssociations},
    {kPageLabelId + 8, kAdvanced}, {Instant(InstantBox::AutoPause), kAdvanced},
    {Instant(InstantBox::AutoNoEcho), kAdvanced}, {kPageLabelId + 9, kAdvanced},
    {Instant(InstantBox::PreserveOldVersions), kAdvanced}, {kPageLabelId + 10, kAdvanced},
    {kPageLabelId + 11, kPrinting}, {Instant(InstantBox::KeepSyntax), kPrinting},
    {Instant(InstantBox::LineNumbers), kPrinting}, {Instant(InstantBox::UseColors), kPrinting},
    {Instant(InstantBox::Wrap), kPrinting}, {Instant(InstantBox::Header), kPrinting},
};
// clang-format on

constexpr std::string_view kPageCaptions[] = {"Général", "Editeur", "Associations", "Avancées", "Impression"};

// Null for an id that is not an instant box, which OnCommand takes as the sign to try its other
// controls.
const InstantBoxSetting* InstantSettingOf(int id) {
    for (const InstantBoxSetting& row : kInstantBoxes) {
        if (Instant(row.box) == id)
            return &row;
    }
    return nullptr;
}

// Fixed pitch asked for as the editor does, so that a missing face falls back on a fixed-pitch one here too.
LOGFONTW ScreenFont(const SampleFont& sample) {
    LOGFONTW font{};
    const HDC screen = ::GetDC(nullptr);
    // A negative height asks for the height of the characters without the internal leading, which
    // is what a point size measures. At 96 dots per inch, 10 points give 10 * 96 / 72, rounded to
    // 13, so -13.
    font.lfHeight = -::MulDiv(sample.points, ::GetDeviceCaps(screen, LOGPIXELSY), 72);
    ::ReleaseDC(nullptr, screen);
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    // Copies at most 31 characters; the structure was zeroed above, so the name stays terminated
    // even when it is cut.
    std::wcsncpy(font.lfFaceName, sample.name.c_str(), LF_FACESIZE - 1);
    return font;
}

}  // namespace

std::optional<SampleFont> ChooseFixedPitchFont(HWND owner, const SampleFont& current) {
    LOGFONTW font = ScreenFont(current);
    CHOOSEFONTW choice{};
    choice.lStructSize = sizeof(choice);
    choice.hwndOwner = owner;
    choice.lpLogFont = &font;
    // CF_INITTOLOGFONTSTRUCT makes the system dialog open on the current font, which ScreenFont
    // has put in the structure.
    choice.Flags = CF_SCREENFONTS | CF_FIXEDPITCHONLY | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT;
    // False when the user cancels, and also when the dialog fails; both count as no choice.
    if (!::ChooseFontW(&choice))
        return std::nullopt;
    // iPointSize is in tenths of a point: 120 gives 12, and 105 gives 10, as the division drops
    // the fraction. Only the face and the size are kept, so a weight, colour or effect picked in
    // the dialog has no effect.
    return SampleFont{font.lfFaceName, choice.iPointSize / 10};
}

// state and store are held by reference and must outlive the dialog; the list of installed entries
// and the editor's font are taken as they are at opening.
TConfigure::TConfigure(ConfigState& state,
                       settings::SettingsStore& store,
                       const std::array<bool, 4>& installed,
                       SampleFont editorFont,
                       FontChooser chooseFont)
    : state_(state),
      store_(store),
      installed_(installed),
      editorFont_(std::move(editorFont)),
      chooseFont_(std::move(chooseFont)) {
    AttachControl(kHeaderId, header_);
}

uikit::DialogLayout TConfigure::Layout() const {
    return {"Configuration",
            DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
            0,
            kClientWidth,
            kClientHeight,
            kRows,
            uikit::WindowPlacement::kCentreOnOwner};
}

bool TConfigure::OnInit() {
    header_.SetGradient(true);
    header_.SetSubtitle(
        platform::Widen("Utilisez les onglets ci-dessous pour configurer les préférences du logiciel :"));
    header_.SetIcon(uikit::ProgramIcon());
    const uikit::TabPages pages(Item(kPagesId));
    pages.AddPages(kPageCaptions);
    // The first page is shown by hand, since OnMessage switches pages only when the tab control
    // reports a change of selection.
    pages.ShowPage(Handle(), kPageControls, kGeneral);
    pageColour_ = pages.PageColour();
    // Made once and kept for the dialog's life, because OnMessage hands out this same brush each
    // time a page control is painted.
    pageBrush_.reset(::CreateSolidBrush(pageColour_));

    uikit::CheckBox(Item(kSortLabelsId)).SetChecked(state_.sortLabels);
    uikit::CheckBox(Item(kMinimizeId)).SetChecked(state_.minimize);
    // Brings the remembered shell boxes in line with what is installed now; it has to come before
    // ShowShellBoxes, which only copies state_ to the controls.
    FollowInstalledEntries(state_.shell, installed_);
    ShowShellBoxes();

    // Runs before the instant boxes are read below, so that they find any value created here.
    for (const settings::FlagSetting& setting : kCreatedOnShow)
        store_.ReadOrCreate(setting);
    // The values were just read: setting the boxes from them writes nothing new.
    for (const InstantBoxSetting& row : kInstantBoxes)
        uikit::CheckBox(Item(Instant(row.box))).SetChecked(store_.Read(row.setting));

    // The sample starts from the editor's font at each opening, not from the font left in state_
    // by an earlier one.
    sample_ = editorFont_;
    ShowSample();
    return true;
}

void TConfigure::ShowShellBoxes() const {
    const ShellBoxes& boxes = state_.shell;
    uikit::CheckBox(Item(kShellId)).SetChecked(boxes.master);
    uikit::CheckBox(Item(kEditEntryId)).SetChecked(boxes.edit);
    uikit::CheckBox(Item(kStepEntryId)).SetChecked(boxes.stepByStep);
    uikit::CheckBox(Item(kCompileEntryId)).SetChecked(boxes.compile);
    uikit::CheckBox(Item(kFolderEntryId)).SetChecked(boxes.folder);
    // Only the three batch boxes follow batchBoxesEnabled; the folder box stays usable whatever
    // the master box says.
    for (const int id : {kEditEntryId, kStepEntryId, kCompileEntryId})
        uikit::Control(Item(id)).Enable(boxes.batchBoxesEnabled);
}

// The reverse of ShowShellBoxes for the four entry boxes. The master box and batchBoxesEnabled are
// left alone, as they change through SetMasterSwitch.
void TConfigure::ReadShellBoxes() {
    ShellBoxes& boxes = state_.shell;
    boxes.edit = uikit::CheckBox(Item(kEditEntryId)).Checked();
    boxes.stepByStep = uikit::CheckBox(Item(kStepEntryId)).Checked();
    boxes.compile = uikit::CheckBox(Item(kCompileEntryId)).Checked();
    boxes.folder = uikit::CheckBox(Item(kFolderEntryId)).Checked();
}

void TConfigure::ShowSample() {
    const LOGFONTW font = ScreenFont(sample_);
    // The member keeps the font alive: a control uses the font it is given without owning it, so a
    // local one would be deleted while still in use.
    sampleFont_.reset(::CreateFontIndirectW(&font));
    if (sampleFont_) {
        uikit::Control(Item(kSampleId)).SetFont(sampleFont_.get());
        ::InvalidateRect(Item(kSampleId), nullptr, TRUE);
    }
}

void TConfigure::PickSampleFont() {
    // A cancelled choice leaves sample_ and the display as they were.
    if (const std::optional<SampleFont> chosen = chooseFont_(Handle(), sample_)) {
        sample_ = *chosen;
        ShowSample();
    }
}

bool TConfigure::OnCommand(int id, int notifyCode, HWND control) {
    // Only clicks are handled here; other notifications go to the base class, as do clicks on the
    // Ok and Annuler buttons through the default case below.
    if (notifyCode != BN_CLICKED)
        return Dialog::OnCommand(id, notifyCode, control);
    if (const InstantBoxSetting* row = InstantSettingOf(id)) {
        // Written at once, so Annuler does not take it back.
        store_.Write(row->setting, uikit::CheckBox(Item(id)).Checked());
        return true;
    }
    switch (id) {
        case kSortLabelsId:
            state_.sortLabels = uikit::CheckBox(Item(id)).Checked();
            return true;
        case kMinimizeId:
            state_.minimize = uikit::CheckBox(Item(id)).Checked();
            return true;
        case kShellId:
            // The switch may change the other boxes and whether they are enabled, so the whole
            // group is shown again from state_.
            SetMasterSwitch(state_.shell, uikit::CheckBox(Item(id)).Checked());
            ShowShellBoxes();
            return true;
        case kEditEntryId:
        case kStepEntryId:
        case kCompileEntryId:
        case kFolderEntryId:
            ReadShellBoxes();
            return true;
        case kFontId:
            PickSampleFont();
            return true;
        default:
            return Dialog::OnCommand(id, notifyCode, control);
    }
}

bool TConfigure::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    // Check boxes and group boxes ask for their colour through WM_CTLCOLORSTATIC too. Until OnInit
    // has made the brush there is nothing to answer with, and the message is left to default
    // handling.
    if ((message == WM_CTLCOLORSTATIC || message == WM_CTLCOLORBTN) && pageBrush_) {
        // The pages' controls sit on the tab control and take its colour, not the dialog's.
        const int id = ::GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
        for (const uikit::PageControl& control : kPageControls) {
            if (control.id == id) {
                ::SetBkColor(reinterpret_cast<HDC>(wParam), pageColour_);
                // The result is the brush that paints the control's background. The system does
                // not delete it, so pageBrush_ keeps ownership.
                result = reinterpret_cast<INT_PTR>(pageBrush_.get());
                return true;
            }
        }
        return false;
    }
    if (message != WM_NOTIFY)
        return false;
    const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
    if (header.idFrom != kPagesId || header.code != TCN_SELCHANGE)
        return false;
    const uikit::TabPages pages(Item(kPagesId));
    // TCN_SELCHANGE comes after the selection has moved, so SelectedPage already gives the new
    // page.
    pages.ShowPage(Handle(), kPageControls, pages.SelectedPage());
    result = 0;
    return true;
}

void TConfigure::OnOK() {
    // Must come before End: once the dialog returns IDOK, the caller writes state_.sample to the
    // settings and gives it to the editor.
    state_.sample = sample_;
    End(IDOK);
}

}  // namespace quillon::config
