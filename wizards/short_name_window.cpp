/*
 * Converts a long folder or file path to its DOS short form in a modal dialog. Opening fills both
 * edit boxes from the caller's ShortNameFields, and closing by either route writes them back, so
 * the text survives the window. In between, the edit boxes themselves hold the working state:
 * Browse fills the source box, Convert reads it and writes the result box, and Copy takes whatever
 * the result box then contains.
 */
#include "wizards/short_name_window.h"

#include <filesystem>
#include <string>

#include "core/encoding/utf.h"
#include "core/ui/prompts.h"
#include "editor/clipboard.h"
#include "platform/files.h"
#include "platform/system_error.h"
#include "platform/wide.h"
#include "wizards/new_items_group_boxes.h"

namespace quillon::wizards {
namespace {

// These ids share one dialog with those in the class, which run from 100 to 105 plus IDOK, so new
// ones must stay clear of both ranges.
constexpr WORD kSourceLabelId = 110;
constexpr WORD kResultLabelId = 111;
constexpr WORD kSourceBoxId = 112;
constexpr WORD kResultBoxId = 113;

constexpr char kSourceLabel[] = "Entrez ou sélectionez le nom long à convertir :";
constexpr char kBrowseTitle[] = "Parcourir le système à la recherche d'un dossier.";
constexpr char kNothingTyped[] =
    "Veuillez entrer le nom d'un dossier à convertir dans le zone de texte marquée \"Entrez ou sélectionnez le nom "
    "long à convertir :\".";

using uikit::kButton;
using uikit::kEdit;
using uikit::kStatic;
using W = TwndConvert;

// clang-format off
constexpr uikit::DialogRow kRows[] = {
    {W::kHeaderId, uikit::kKyrWizardClass, "Assistant de conversion noms longs / noms courts", 0, 0, 0, 0,
        W::kClientWidth, 57},
    {kSourceLabelId, kStatic, kSourceLabel, SS_LEFT, 0, 18, 86, 394, 16},
    {W::kSourceId, kEdit, "", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, 18, 106, 306, 22},
    {W::kBrowseId, kButton, "&Parcourir", BS_PUSHBUTTON | WS_TABSTOP, 0, 332, 105, 80, 24},
    {W::kConvertId, kButton, "&Convertir", BS_PUSHBUTTON | WS_TABSTOP, 0, 342, 150, 80, 25},
    {kResultLabelId, kStatic, "Equivalent nom court :", SS_LEFT, 0, 18, 202, 394, 16},
    {W::kResultId, kEdit, "", ES_MULTILINE | ES_AUTOHSCROLL | ES_AUTOVSCROLL | WS_HSCROLL | WS_VSCROLL | WS_TABSTOP,
        WS_EX_CLIENTEDGE, 18, 222, 394, 70},
    {W::kCopyId, kButton, "Copier dans le P&resse-Papier", BS_PUSHBUTTON | WS_TABSTOP, 0, 8, 312, 180, 25},
    {W::kCloseId, kButton, "&Fermer", BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 342, 312, 80, 25},
};
// clang-format on

std::string Quoted(const std::wstring& path) {
    return "\"" + platform::Narrow(path) + "\"";
}

}  // namespace

// Ties header_ to the row of kRows that carries kHeaderId. This comes before the window exists, so
// that OnInit can already use the header.
TwndConvert::TwndConvert(ui::Prompts& prompts, ShortNameFields& fields) : prompts_(prompts), fields_(fields) {
    AttachControl(kHeaderId, header_);
}

uikit::DialogLayout TwndConvert::Layout() const {
    return {"Assistant convertisseur noms courts",
            DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
            0,
            kClientWidth,
            kClientHeight,
            kRows};
}

HWND TwndConvert::Control(int id) const {
    return FindControl(Handle(), id);
}

bool TwndConvert::OnInit() {
    header_.SetGradient(true);
    header_.SetSubtitle(platform::Widen("Transforme des chemins Windows en chemins DOS courts (8 car.)"));
    header_.SetIcon(uikit::ProgramIcon());
    // The group boxes have no row in kRows and are made here around controls that the layout has
    // already placed. Their rectangles give edges, not sizes: the source box ends at y = 142,
    // below its edit box, which ends at 106 + 22 = 128.
    MakeGroupBox(Handle(), sourceBox_, kSourceBoxId, {8, 66, 422, 142}, L"", {kSourceLabelId, kSourceId, kBrowseId});
    MakeGroupBox(Handle(), resultBox_, kResultBoxId, {8, 182, 422, 302}, L"", {kResultLabelId, kResultId});
    ::SetWindowTextW(Control(kSourceId), fields_.source.c_str());
    ::SetWindowTextW(Control(kResultId), fields_.result.c_str());
    return true;
}

// Handles the three working buttons. The close button has the id IDOK and goes on to the base
// class with everything else.
bool TwndConvert::OnCommand(int id, int notifyCode, HWND control) {
    if (notifyCode == BN_CLICKED) {
        switch (id) {
            case kBrowseId:
                Browse();
                return true;
            case kConvertId:
                Convert();
                return true;
            case kCopyId:
                Copy();
                return true;
            default:
                break;
        }
    }
    return Dialog::OnCommand(id, notifyCode, control);
}

// Both ways of closing keep the fields, so cancelling discards nothing. KeepFields must come
// before End, as it reads the text from the live edit controls.
void TwndConvert::OnOK() {
    KeepFields();
    End(IDOK);
}

void TwndConvert::OnCancel() {
    KeepFields();
    End(IDCANCEL);
}

void TwndConvert::KeepFields() {
    fields_.source = uikit::WindowText(Control(kSourceId));
    fields_.result = uikit::WindowText(Control(kResultId));
}

// Puts the chosen folder in the source box and leaves the converting to the user. When no folder
// is chosen, the text already there stays.
void TwndConvert::Browse() {
    const auto folder = prompts_.PickFolder(kBrowseTitle, {});
    if (folder)
        ::SetWindowTextW(Control(kSourceId), folder->wstring().c_str());
}

void TwndConvert::Convert() {
    const std::wstring typed = uikit::WindowText(Control(kSourceId));
    // Refuses an empty box or one holding just spaces and tabs, and leaves the previous result on
    // show.
    if (typed.find_first_not_of(L" \t") == std::wstring::npos) {
        prompts_.Message(ui::MessageKind::Error, kNothingTyped, ui::MessageButtons::Ok);
        return;
    }
    // Stays empty if ShortPath throws. That empty value then serves twice: it clears any older
    // result from the box, and it selects the error message below.
    std::wstring shortForm;
    try {
        shortForm = platform::ShortPath(typed).wstring();
    } catch (const platform::SystemError&) {
        // The path names nothing: there is no short form to give.
    }
    ::SetWindowTextW(Control(kResultId), shortForm.c_str());
    // Three outcomes: empty means the path was not found; equal to the typed text means there was
    // nothing to shorten; anything else, such as C:\PROGRA~1 for C:\Program Files, is shown
    // without a message. The comparison is exact, so a difference in letter case alone counts as a
    // conversion.
    if (shortForm.empty()) {
        prompts_.Message(ui::MessageKind::Error,
                         "La conversion n'a pu s'effectuer car " + Quoted(typed) + " est introuvable.",
                         ui::MessageButtons::Ok);
    } else if (shortForm == typed) {
        // A path already short, or on a volume that keeps no short names: the system gives it back as it was.
        prompts_.Message(ui::MessageKind::Information,
                         "Le chemin " + Quoted(typed) +
                             " n'a pas de forme courte différente : il est déjà court, ou son volume ne garde pas de "
                             "noms courts. Il est donné tel quel.",
                         ui::MessageButtons::Ok);
    }
}

// Reads the box rather than a stored result, so changes the user made there by hand are copied
// too.
void TwndConvert::Copy() {
    editor::PutClipboardText(Handle(), platform::NarrowAnsi(uikit::WindowText(Control(kResultId))));
    ::MessageBeep(MB_OK);
}

// Returns once the dialog has closed, when `fields` holds the text last seen in both boxes. The
// window keeps references to its arguments, which therefore have to outlive this call.
void ShowShortNameConverter(HWND owner, ui::Prompts& prompts, ShortNameFields& fields) {
    TwndConvert window(prompts, fields);
    window.ShowModal(owner);
}

}  // namespace quillon::wizards
