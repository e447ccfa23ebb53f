/*
 * Shows a modal message with an icon, a title, a description with links, an action line and
 * optional buttons and check box. FromRecord copies the caller's record into a request, and
 * AskKyrMessage runs a TKYRMessage on it and packs the answer. OnInit applies fonts, kind and
 * texts, closes the gap of a missing check box and only then centres the window. The user's answer
 * goes through Finish, which saves the check box before the dialog ends: 1 for continue, 2 for
 * cancel, while 0 means the dialog could not be shown.
 */
#include "sharedlib/kyr_message_form.h"

#include <shellapi.h>

#include <array>
#include <utility>

#include "platform/wide.h"
#include "sharedlib/core/kyr_message_text.h"
#include "sharedlib/kyr_fonts.h"
#include "uikit/controls.h"

namespace quillon::sharedlib {
namespace {

// The ids run from 100 to 108, clear of IDOK (1) and IDCANCEL (2), which OnCommand handles beside
// them.
enum ControlId : int {
    kScrollBoxId = 100,
    kNeverPromptId,
    kActionId,
    kContinueId,
    kCancelId,
    kDetailsId,
    kTitleId,
    kIconId,
    kLineId,
};

constexpr int kClientWidth = 409;
constexpr int kClientHeight = 237;
// Replaces the buttons' top of 203 in kRows, which moves them up by 24.
constexpr int kButtonTopWithoutCheckBox = 179;
// Includes the caption and the frame, unlike kClientHeight.
constexpr int kOuterHeightWithoutCheckBox = 243;
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

struct KindLook {
    const char* caption;
    const wchar_t* icon;
    UINT beep;
};

// Indexed by the record's Kind, 0 to 3, so the order of the rows matters. A higher kind brings its
// own icon and caption and makes no sound.
const std::array<KindLook, 4> kKindLooks = {{
    {"Avertissement", IDI_WARNING, MB_ICONWARNING},
    {"Erreur", IDI_ERROR, MB_ICONERROR},
    {"Information", IDI_INFORMATION, MB_ICONINFORMATION},
    {"Confirmation", IDI_QUESTION, MB_ICONQUESTION},
}};

// What the details button hands to its callback.
constexpr char kDetailsArgument[] = "c";

// Keeps null apart from empty: a null text later hides its control, while an empty one shows it
// without a caption.
std::optional<std::wstring> Copied(const char* text) {
    if (text == nullptr)
        return std::nullopt;
    return platform::WidenAnsi(text);
}

std::wstring CopiedOrEmpty(const char* text) {
    return Copied(text).value_or(std::wstring());
}

using uikit::kButton;
using uikit::kStatic;

// Created in Tab order; the action line sits just before Continue so that its accelerator focuses it.
// clang-format off
constexpr uikit::DialogRow kRows[] = {
    {kScrollBoxId, kKyrScrollBoxClass, "", WS_TABSTOP | WS_VSCROLL | WS_CLIPCHILDREN, 0, 16, 48, 377, 93},
    {kNeverPromptId, kButton, "", BS_AUTOCHECKBOX | WS_TABSTOP, 0, 16, 177, 209, 17},
    {kActionId, kStatic, "", SS_LEFTNOWORDWRAP, 0, 16, 158, 377, 13},
    {kContinueId, kButton, "", BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 16, 203, 115, 22},
    {kCancelId, kButton, "", BS_PUSHBUTTON | WS_TABSTOP, 0, 148, 203, 115, 22},
    {kDetailsId, kButton, "", BS_PUSHBUTTON | WS_TABSTOP, 0, 280, 203, 115, 22},
    {kTitleId, kStatic, "", SS_LEFT | SS_NOPREFIX, 0, 64, 12, 329, 29},
    {kIconId, kStatic, "", SS_OWNERDRAW, 0, 16, 12, 33, 33},
    {kLineId, kStatic, "", SS_OWNERDRAW, 0, 16, 148, 377, 3},
};
// clang-format on

}  // namespace

KyrMessageRequest KyrMessageRequest::FromRecord(const KyrMsgInfoIn& info, const std::wstring& applicationTitle) {
    KyrMessageRequest request;
    request.kind = info.Kind;
    request.title = CopiedOrEmpty(info.TitleText);
    // Stays in the ANSI code page here and is widened in ApplyTexts.
    request.description = LineFeedsToBreaks(info.DescriptionText != nullptr ? info.DescriptionText : "");
    request.action = CopiedOrEmpty(info.ActionText);
    request.neverPrompt = Copied(info.NeverPromptText);
    request.continueCaption = Copied(info.ContinueText);
    request.cancelCaption = Copied(info.CancelText);
    request.detailsCaption = Copied(info.DetailsText);
    // The callback is kept as a pointer, so it has to remain callable while the dialog is open.
    request.detailsCallback = info.DetailsCallback;
    if (info.Kind < kKindLooks.size()) {
        request.caption = platform::Widen(kKindLooks[info.Kind].caption);
    } else {
        // The icon is borrowed and not destroyed here; it must live until the dialog closes.
        request.customIcon = info.IconHandle;
        request.caption = info.CaptionText != nullptr ? platform::WidenAnsi(info.CaptionText) : applicationTitle;
    }
    return request;
}

KyrMsgInfoOut AskKyrMessage(HWND owner, KyrMessageRequest request, std::wstring supportAddress) {
    TKYRMessage dialog(std::move(request), std::move(supportAddress));
    KyrMsgInfoOut out{0, 0};
    // Has to come first, since the check box state read next is stored while the dialog runs.
    out.ModalResult = dialog.ShowFor(owner);
    out.NeverPromptChecked = dialog.NeverPromptChecked() ? 1 : 0;
    return out;
}

TKYRMessage::TKYRMessage(KyrMessageRequest request, std::wstring supportAddress)
    : request_(std::move(request)),
      supportAddress_(std::move(supportAddress)),
      caption_(platform::Narrow(request_.caption)) {
    AttachControl(kScrollBoxId, ScrollBox);
}

int TKYRMessage::ShowFor(HWND owner) {
    const INT_PTR result = ShowModal(owner);
    // Failure to open and failure in OnInit both become 0, which neither button nor the close box
    // returns.
    if (result < 0 || initFailed_)
        return 0;
    return static_cast<int>(result);
}

uikit::DialogLayout TKYRMessage::Layout() const {
    // Sized only: the window is centred on the screen once the gap of a missing check box is closed.
    return {caption_, kDialogStyle, 0, kClientWidth, kClientHeight, kRows, uikit::WindowPlacement::kSizeOnly};
}

bool TKYRMessage::OnInit() {
    try {
        // Controls only borrow a font set by WM_SETFONT, so both fonts are members and live as
        // long as the dialog object.
        font_ = CreateSansSerifFont(false);
        boldFont_ = CreateSansSerifFont(true);
        ::SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
        SetUpControls();
        ApplyKind();
        ApplyTexts();
        CloseGapWithoutCheckBox();

        // Measured after the gap is closed, so that the final height is centred: 243 on a screen
        // 1080 high gives a top of (1080 - 243) / 2 = 418.
        RECT window{};
        ::GetWindowRect(Handle(), &window);
        const int width = window.right - window.left;
        const int height = window.bottom - window.top;
        ::SetWindowPos(Handle(), nullptr, (::GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                       (::GetSystemMetrics(SM_CYSCREEN) - height) / 2, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        ::SetFocus(request_.neverPrompt ? Item(kNeverPromptId) : ScrollBox.Handle());
    } catch (...) {
        // No exception may pass through the system's dialog code, so a failed set-up is noted for
        // ShowFor and the dialog is ended.
        initFailed_ = true;
        End(0);
    }
    // Tells the dialog manager to leave the focus where it was just set.
    return false;
}

void TKYRMessage::SetUpControls() {
    for (const uikit::DialogRow& row : kRows) {
        // The scroll box is left out because its label gets the font through StyleLabel below.
        if (row.id != kScrollBoxId)
            uikit::Control(Item(row.id)).SetFont(row.id == kTitleId ? boldFont_.get() : font_.get());
    }

    ScrollBox.StyleLabel(font_.get(), [this](int linkNumber, const std::wstring& linkText) {
        DescriptionLinkClick(linkNumber, linkText);
    });
}

void TKYRMessage::ApplyKind() {
    if (request_.kind < kKindLooks.size()) {
        const KindLook& look = kKindLooks[request_.kind];
        // With a null module this is a shared system icon, which must not be destroyed.
        iconShown_ = ::LoadIconW(nullptr, look.icon);
        ::MessageBeep(look.beep);
    } else {
        iconShown_ = request_.customIcon;
    }
    ::SetWindowTextW(Handle(), request_.caption.c_str());
}

void TKYRMessage::ApplyTexts() {
    ::SetDlgItemTextW(Handle(), kTitleId, request_.title.c_str());
    ScrollBox.Label().SetMarkup(platform::WidenAnsi(request_.description));
    ScrollBox.Arrange();
    ::SetDlgItemTextW(Handle(), kActionId, request_.action.c_str());

    // Shows or hides a control by whether its caption is present; SW_SHOWNA shows it without
    // activating it.
    const auto setButton = [&](int id, const std::optional<std::wstring>& caption) {
        ::SetDlgItemTextW(Handle(), id, caption.value_or(std::wstring()).c_str());
        ::ShowWindow(Item(id), caption ? SW_SHOWNA : SW_HIDE);
    };
    setButton(kContinueId, request_.continueCaption);
    setButton(kCancelId, request_.cancelCaption);
    // The caption decides whether this button is seen and the callback whether it works, so a
    // caption alone gives a greyed button.
    setButton(kDetailsId, request_.detailsCaption);
    ::EnableWindow(Item(kDetailsId), request_.detailsCallback != nullptr);
    setButton(kNeverPromptId, request_.neverPrompt);
    uikit::CheckBox(Item(kNeverPromptId)).SetChecked(false);
    // Makes Enter press Continue, but only when that button is shown.
    if (request_.continueCaption)
        ::SendMessageW(Handle(), DM_SETDEFID, kContinueId, 0);
}

void TKYRMessage::CloseGapWithoutCheckBox() {
    if (request_.neverPrompt)
        return;
    for (const int id : {kContinueId, kCancelId, kDetailsId}) {
        // The rectangle comes in screen coordinates, whereas a child is placed in its parent's
        // client coordinates, hence the mapping. Only the top changes; left and size are kept.
        RECT bounds{};
        ::GetWindowRect(Item(id), &bounds);
        ::MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&bounds), 2);
        ::SetWindowPos(Item(id), nullptr, bounds.left, kButtonTopWithoutCheckBox, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    RECT window{};
    ::GetWindowRect(Handle(), &window);
    ::SetWindowPos(Handle(), nullptr, 0, 0, window.right - window.left, kOuterHeightWithoutCheckBox,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool TKYRMessage::IsShown(int id) const {
    // Tests the control's own style bit, as IsWindowVisible would also depend on the dialog being
    // visible.
    const HWND control = Item(id);
    return control != nullptr && (::GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE) != 0 && ::IsWindowEnabled(control);
}

void TKYRMessage::Finish(int modalResult) {
    // Read while the control still exists; AskKyrMessage asks for it after the dialog has closed.
    neverPromptChecked_ = uikit::CheckBox(Item(kNeverPromptId)).Checked();
    End(modalResult);
}

bool TKYRMessage::OnCommand(int id, int, HWND) {
    switch (id) {
        case kContinueId:
        case IDOK:
            // Enter reaches here as IDOK or as the default button; without a continue button it does nothing.
            if (IsShown(kContinueId))
                Finish(1);
            return true;
        case kCancelId:
        // Escape arrives as IDCANCEL. Without a cancel button it is consumed and the dialog stays
        // open.
        case IDCANCEL:
            if (IsShown(kCancelId))
                Finish(2);
            return true;
        case kDetailsId:
            DetailsClick();
            return true;
        default:
            return false;
    }
}

bool TKYRMessage::OnMessage(UINT message, WPARAM, LPARAM lParam, INT_PTR& result) {
    if (message == WM_CLOSE) {
        // The close box always cancels, even without a cancel button.
        Finish(2);
        result = 0;
        return true;
    }
    if (message == WM_DRAWITEM) {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // The separator is a static control 3 high, filled with black.
        if (item.CtlID == kLineId) {
            ::FillRect(item.hDC, &item.rcItem, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
            result = TRUE;
            return true;
        }
        if (item.CtlID != kIconId)
            return false;
        ::FillRect(item.hDC, &item.rcItem, ::GetSysColorBrush(COLOR_BTNFACE));
        // Zero width and height without DI_DEFAULTSIZE draw the icon at its own size. The
        // background was filled first because the icon may have transparent parts.
        if (iconShown_ != nullptr)
            ::DrawIconEx(item.hDC, 0, 0, iconShown_, 0, 0, 0, nullptr, DI_NORMAL);
        result = TRUE;
        return true;
    }
    return false;
}

void TKYRMessage::DetailsClick() {
    // Runs on the dialog's thread, and the dialog stays open afterwards.
    if (request_.detailsCallback != nullptr)
        request_.detailsCallback(kDetailsArgument);
}

void TKYRMessage::DescriptionLinkClick(int, const std::wstring& linkText) {
    // The link's visible text is itself what gets opened, except for a support link, which opens
    // the address given to the constructor.
    const std::wstring& target = IsSupportLink(platform::NarrowAnsi(linkText)) ? supportAddress_ : linkText;
    // The default verb, as a double click in the shell would use.
    ::ShellExecuteW(Handle(), nullptr, target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace quillon::sharedlib
