// The keyword toggles of the "Outils" toolbar (remark, echo, clear screen, variable, jump), their pressed look that
// follows the caret's line, and the label chooser that the jump toggle opens on a blank line.

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/core/keyword_toggle.h"
#include "app/main_window.h"
#include "app/toolbar_images.h"
#include "platform/wide.h"
#include "run/core/current_file_wrapper.h"

namespace quillon::app {
namespace {

// One row per toggle. The action's name is left out: it is taken from KeywordToggleRowOf, the same
// lookup by which UpdateToggleButtons finds the button, so a command and its button cannot drift
// apart.
struct ToggleDeclaration {
    KeywordToggle toggle;
    const char* caption;
    const char* hint;
    ui::ShortCut shortCut;
    int image;
};

}  // namespace

void TMain::DeclareQuickInsertActions() {
    using ui::kCtrlFlag;
    using ui::MakeShortCut;
    const ToggleDeclaration declarations[] = {
        {KeywordToggle::kRem, "&Insère une remarque", "Place une ligne en commentaire", MakeShortCut('R', kCtrlFlag),
         kImageToolREM},
        {KeywordToggle::kEcho, "Afficher du texte", "Affiche du texte à l'écran", MakeShortCut('E', kCtrlFlag),
         kImageToolEcho},
        {KeywordToggle::kCls, "&Effacer l'écran", "Efface l'écran", ui::kNoShortCut, kImageToolCls},
        {KeywordToggle::kVar, "", "Assigne une valeur à une variable.", ui::kNoShortCut, kImageToolVar},
        {KeywordToggle::kGoto, "", "Donne une instruction de saut", MakeShortCut('G', kCtrlFlag), kImageToolGoto},
    };
    for (const ToggleDeclaration& declaration : declarations) {
        const KeywordToggle toggle = declaration.toggle;
        // The lambda copies toggle instead of referring to the row, because the table is local and
        // gone long before the command runs.
        actions_.Add(ui::MakeAction(std::string(KeywordToggleRowOf(toggle).action), declaration.caption,
                                    declaration.hint, declaration.shortCut, "Outils", declaration.image,
                                    [this, toggle] { ToggleKeywordExecute(toggle); }));
    }
}

bool TMain::CreateLabelChooser() {
    // Created without WS_VISIBLE, so it stays hidden until OpenLabelChooser shows it. CBS_DROPDOWN
    // keeps an edit field above the list, which lets the user type a label that the list does not
    // hold.
    labelChooser_ = ::CreateWindowExW(
        0, L"COMBOBOX", nullptr, WS_CHILD | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWN | CBS_AUTOHSCROLL, 0, 0, 200, 200,
        Handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(kLabelChooserId)), ::GetModuleHandleW(nullptr), nullptr);
    if (labelChooser_ == nullptr)
        return false;
    ::SendMessageW(labelChooser_, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return true;
}

// ToggleKeyword works out the whole change from the line's text and the caret's column before
// anything is edited. A removal replaces the line outright; otherwise text is typed at the start
// of the line. Both paths finish by putting the caret in the column that the result gives.
void TMain::ToggleKeywordExecute(KeywordToggle toggle) {
    const int line = editor_.CaretLine();
    const std::string text = editor_.Document().Line(static_cast<std::size_t>(line - 1));
    const KeywordToggleResult result = ToggleKeyword(toggle, text, editor_.CaretColumn());
    if (result.kind == KeywordToggleResult::Kind::kRemove) {
        editor_.Document().ReplaceLine(static_cast<std::size_t>(line - 1), result.line, editor_.Selection());
        editor_.SetCaret(line, result.caretColumn);
        return;
    }
    // The text goes in at column 1, wherever the caret stood. The move comes after ToggleKeyword,
    // which needed the original column.
    editor_.SetCaret(line, 1);
    editor_.SetSelText(result.typedText);
    editor_.SetCaret(line, result.caretColumn);
    // Opened last, since the chooser is placed at the caret and the accepted label is inserted
    // there.
    if (result.opensLabelChooser)
        OpenLabelChooser();
}

void TMain::OpenLabelChooser() {
    std::vector<std::string> labels = LabelsForChooser(run::DocumentText(editor_.Document()).lines);
    // Read at each opening, so a changed setting counts from the next one. The sort compares
    // bytes, which puts "Zone" before "abc"; without it the labels keep the order LabelsForChooser
    // gave them.
    if (settingsStore_.ReadFlag("SortLabels"))
        std::sort(labels.begin(), labels.end());
    ::SendMessageW(labelChooser_, CB_RESETCONTENT, 0, 0);
    for (const std::string& label : labels) {
        const std::wstring text = platform::WidenAnsi(label);
        ::SendMessageW(labelChooser_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    ::SetWindowTextW(labelChooser_, L"");
    // At the caret, over the editor.
    POINT at = editor_.CaretXY();
    ::MapWindowPoints(editor_.Handle(), Handle(), &at, 1);
    ::SetWindowPos(labelChooser_, HWND_TOP, at.x, at.y, 200, 200, SWP_SHOWWINDOW);
    ::SetFocus(labelChooser_);
}

// Does nothing when the chooser is already hidden; otherwise each call would pull the focus back
// to the editor from wherever the user had put it.
void TMain::HideLabelChooser() {
    if (labelChooser_ == nullptr || !::IsWindowVisible(labelChooser_))
        return;
    ::ShowWindow(labelChooser_, SW_HIDE);
    ::SetFocus(editor_.Handle());
}

void TMain::AcceptLabelChooser() {
    // Taken from the edit field, not the list, so that typed and picked labels go in the same way.
    const std::wstring text = uikit::WindowText(labelChooser_);
    // Hidden first: typing changes the editor's status, which would hide it anyway.
    HideLabelChooser();
    editor_.SetSelText(platform::NarrowAnsi(text));
}

// Gives Enter and Escape their meaning while the chooser is showing; true means the key has been
// used up. The focus usually lies in the combo box's own edit child, hence the IsChild test beside
// the direct comparison.
bool TMain::PreTranslateLabelChooserMessage(const MSG& message) {
    if (labelChooser_ == nullptr || !::IsWindowVisible(labelChooser_) || message.message != WM_KEYDOWN ||
        (message.hwnd != labelChooser_ && !::IsChild(labelChooser_, message.hwnd))) {
        return false;
    }
    // An open drop-down list takes Enter and Escape for itself first.
    if (::SendMessageW(labelChooser_, CB_GETDROPPEDSTATE, 0, 0) != FALSE)
        return false;
    if (message.wParam == VK_RETURN) {
        AcceptLabelChooser();
        return true;
    }
    if (message.wParam == VK_ESCAPE) {
        HideLabelChooser();
        return true;
    }
    return false;
}

// The edit field may not show the picked item yet when this notification arrives, so the text is
// fetched from the list and written to the field, where AcceptLabelChooser reads it.
void TMain::OnLabelChooserCommand(int notifyCode) {
    if (notifyCode != CBN_SELENDOK)
        return;
    // A label picked from the list: it becomes the text, then goes in as with Enter.
    const auto index = ::SendMessageW(labelChooser_, CB_GETCURSEL, 0, 0);
    if (index == CB_ERR)
        return;
    const auto length = ::SendMessageW(labelChooser_, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    // CB_GETLBTEXT also writes a terminating null, so a label of 3 characters gets a buffer of 4,
    // cut back to 3 below. A length of CB_ERR, which is -1, counts as 0 instead of turning into a
    // huge size.
    std::wstring text(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, L'\0');
    ::SendMessageW(labelChooser_, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(std::max<LRESULT>(length, 0)));
    ::SetWindowTextW(labelChooser_, text.c_str());
    AcceptLabelChooser();
}

void TMain::UpdateToggleButtons() {
    const std::string line = editor_.Document().Line(static_cast<std::size_t>(editor_.CaretLine() - 1));
    const std::array<bool, kKeywordToggleCount> pressed = PressedToggles(line);
    // Only the buttons look pressed: the commands have no checked state, and their menu items show no mark.
    const HWND toolbar = ToolsToolbar();
    // The index serves both as position in pressed and as enum value, so the KeywordToggle values
    // must run from 0 in the order PressedToggles uses. Without a toolbar the loop never starts.
    for (int index = 0; index < kKeywordToggleCount && toolbar != nullptr; ++index) {
        const auto toggle = static_cast<KeywordToggle>(index);
        const int command = actions_.Table().CommandIdOf(KeywordToggleRowOf(toggle).action);
        ::SendMessageW(toolbar, TB_CHECKBUTTON, static_cast<WPARAM>(command),
                       MAKELPARAM(pressed[static_cast<std::size_t>(index)] ? TRUE : FALSE, 0));
    }
}

}  // namespace quillon::app
