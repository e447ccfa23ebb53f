/*
 * Connects the go-to-line menu item with its popup field and the editor. While the menu is open,
 * OnMessage records where the item stands; running the action opens the box at that spot, and the
 * box later hands the typed text to AcceptText. That text is judged by AcceptGotoLineText, and the
 * answer decides whether the caret moves, a message appears or the text is kept for the next
 * opening. DeclareActions has to run before menu messages can be matched, since it sets
 * commandId_.
 */
#include "codegen/goto_line_commands.h"

#include <optional>

#include "codegen/core/goto_line.h"
#include "core/ui/prompts.h"
#include "editor/batch_editor.h"
#include "host/feature_host.h"
#include "platform/wide.h"
#include "uikit/action_rows.h"

namespace quillon::codegen {
namespace {

using Row = uikit::ActionRow<GotoLineCommands>;

constexpr char kCaption[] = "      Aller à la &ligne n°";

const Row kRows[] = {
    {"FindGotoLine", kCaption, "Va à une ligne...", ui::kNoShortCut, "Chercher",
     &GotoLineCommands::FindGotoLineExecute},
};

// Gives the item's rectangle in screen coordinates, or nothing when the menu does not hold the
// command or its rectangle cannot be obtained.
std::optional<RECT> MenuItemRect(HWND owner, HMENU menu, int commandId) {
    const int count = ::GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        RECT rect{};
        if (::GetMenuItemID(menu, position) != static_cast<UINT>(commandId) ||
            !::GetMenuItemRect(owner, menu, static_cast<UINT>(position), &rect)) {
            continue;
        }
        // Some systems give a drop-down item's left edge within its menu: the open menu's window tells where it is.
        RECT menuWindow{};
        // #32768 is the system's window class for menus. If that window spans 200 to 400 and the
        // item's left edge is given as 3, the rectangle is shifted by 197 to start at 200; an edge
        // already inside is left alone.
        const HWND shown = ::FindWindowW(L"#32768", nullptr);
        if (shown != nullptr && ::IsWindowVisible(shown) && ::GetWindowRect(shown, &menuWindow) &&
            (rect.left < menuWindow.left || rect.left >= menuWindow.right)) {
            ::OffsetRect(&rect, menuWindow.left - rect.left, 0);
        }
        return rect;
    }
    return std::nullopt;
}

}  // namespace

void GotoLineCommands::DeclareActions(uikit::ActionList& actions) {
    uikit::DeclareActions<GotoLineCommands>(actions, *this, kRows);
    commandId_ = actions.CommandIdOf("FindGotoLine");
}

bool GotoLineCommands::CreateWindows() {
    box_.onAccept = [this](const std::wstring& typed) { AcceptText(typed); };
    return box_.Create(host_.Owner(), platform::Widen(kCaption));
}

bool GotoLineCommands::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // Seen, not taken: the window still shows the item's hint.
    if (message == WM_MENUSELECT && LOWORD(wParam) == commandId_ && lParam != 0 && !(HIWORD(wParam) & MF_POPUP)) {
        // The rectangle is taken now because the menu is gone by the time the command runs. The
        // conditions above matter: for a submenu the low word is a position, not a command id, and
        // lParam is 0 when the menu closes.
        if (const auto rect = MenuItemRect(host_.Owner(), reinterpret_cast<HMENU>(lParam), commandId_)) {
            itemRect_ = *rect;
            itemRectKnown_ = true;
        }
    }
    return false;
}

bool GotoLineCommands::PreTranslateMessage(const MSG& message) {
    return box_.PreTranslateMessage(message);
}

void GotoLineCommands::FindGotoLineExecute() {
    POINT at{itemRect_.left, itemRect_.top};
    // Without a recorded position, the box opens at the top-left corner of the editor's client
    // area.
    if (!itemRectKnown_) {
        at = {0, 0};
        ::ClientToScreen(host_.Editor().Handle(), &at);
    }
    // A position serves one opening only, so a later run that did not come through the menu cannot
    // reuse an old place.
    itemRectKnown_ = false;
    box_.Open(at);
}

void GotoLineCommands::AcceptText(const std::wstring& typed) {
    editor::BatchEditor& editor = host_.Editor();
    // The box is already hidden here, so the SetText calls below only set what it shows next time,
    // and a message box does not compete with it for focus.
    const GotoLineAnswer answer = AcceptGotoLineText(platform::Narrow(typed));
    switch (answer.kind) {
        case GotoLineAnswer::Kind::kGo:
            box_.SetText({});
            ::SetFocus(editor.Handle());
            editor.SetCaretLine(answer.line);
            break;
        case GotoLineAnswer::Kind::kTooLong:
            box_.SetText(typed);
            host_.Prompts().Message(ui::MessageKind::Warning, answer.message, ui::MessageButtons::Ok);
            break;
        case GotoLineAnswer::Kind::kRefused:
        case GotoLineAnswer::Kind::kNotANumber:
            // The box's stored text is left as it was, so the next opening shows the earlier text
            // and not the refused one.
            host_.Prompts().Message(ui::MessageKind::Error, answer.message, ui::MessageButtons::Ok);
            break;
        case GotoLineAnswer::Kind::kNegative:
            // No message here: the text is simply kept for the next opening.
            box_.SetText(typed);
            break;
    }
}

}  // namespace quillon::codegen
