/*
 * Shows a small popup in which typing narrows a list of labels, and reports the line of the one
 * chosen. Open takes the labels, and edits of the field run Refilter, which rebuilds shown_ and
 * the list box together so that a row number is also an index into shown_. Choose turns the
 * selected row into a line, hides the box and then calls onChoose. Enter, Escape and the arrows
 * work only if the message loop offers its messages to PreTranslateMessage before dispatching
 * them.
 */
#include "analysis/label_finder_box.h"

#include "platform/wide.h"

namespace quillon::analysis {
namespace {

constexpr int kWidth = 280;
constexpr int kHeight = 320;
constexpr int kMargin = 6;
constexpr int kFieldHeight = 22;

// Line indexes count from 0 but are shown from 1: "fin" at index 11 reads ":fin  (ligne 12)".
std::wstring ItemText(const LabelLine& label) {
    return L":" + platform::WidenAnsi(label.name) + L"  (ligne " + std::to_wstring(label.lineIndex + 1) + L")";
}

}  // namespace

bool LabelFinderBox::Create(HWND owner) {
    owner_ = owner;
    RegisterWindowClass(kClassName, 0, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    uikit::WindowCreation creation;
    creation.className = kClassName;
    creation.title = L"Aller au label";
    // Without WS_VISIBLE the box stays hidden until Open, which also replaces the position set
    // below.
    creation.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    creation.exStyle = WS_EX_TOOLWINDOW;
    creation.x = 0;
    creation.y = 0;
    creation.width = kWidth;
    creation.height = kHeight;
    creation.parent = owner;
    return Window::Create(creation);
}

bool LabelFinderBox::OnCreate() {
    const auto instance = ::GetModuleHandleW(nullptr);
    RECT client{};
    ::GetClientRect(Handle(), &client);
    // Measured from the client area, as kWidth and kHeight include the caption and borders.
    const int width = client.right - 2 * kMargin;
    field_ = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
                               kMargin, kMargin, width, kFieldHeight, Handle(),
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFieldId)), instance, nullptr);
    // One margin above the field and one below it: 2 * 6 + 22 puts the list at 34.
    const int listTop = 2 * kMargin + kFieldHeight;
    list_ = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"LISTBOX", L"",
                              WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                              kMargin, listTop, width, client.bottom - listTop - kMargin, Handle(),
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)), instance, nullptr);
    if (field_ == nullptr || list_ == nullptr)
        return false;
    const auto font = reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT));
    ::SendMessageW(field_, WM_SETFONT, font, FALSE);
    ::SendMessageW(list_, WM_SETFONT, font, FALSE);
    return true;
}

void LabelFinderBox::Open(std::vector<LabelLine> labels, HWND over) {
    // Stored before the field is emptied, because changing its text can send EN_CHANGE and so run
    // Refilter on these labels.
    labels_ = std::move(labels);
    ::SetWindowTextW(field_, L"");
    Refilter();
    RECT area{};
    ::GetWindowRect(over != nullptr ? over : owner_, &area);
    // Centred across and a third of the way down: over a window at left 100 and 1000 wide, x is
    // 100 + 720 / 2 = 460. A window smaller than the box gives a negative offset.
    const int x = area.left + (area.right - area.left - kWidth) / 2;
    const int y = area.top + (area.bottom - area.top - kHeight) / 3;
    ::SetWindowPos(Handle(), HWND_TOP, x, y, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    ::SetFocus(field_);
}

void LabelFinderBox::Close() {
    if (!IsOpen())
        return;
    // Read before hiding, which itself moves the activation. The owner is activated only if the
    // box was active, so closing it does not pull the user out of another window.
    const bool active = ::GetActiveWindow() == Handle();
    ::ShowWindow(Handle(), SW_HIDE);
    if (active && owner_ != nullptr)
        ::SetActiveWindow(owner_);
}

bool LabelFinderBox::IsOpen() const {
    return Handle() != nullptr && ::IsWindowVisible(Handle());
}

void LabelFinderBox::Refilter() {
    shown_ = FilterLabels(labels_, platform::NarrowAnsi(uikit::WindowText(field_)));
    ::SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
    ::SendMessageW(list_, LB_RESETCONTENT, 0, 0);
    // The temporary text lives until SendMessageW returns, and by then the list box has its own
    // copy.
    for (const LabelLine& label : shown_)
        ::SendMessageW(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ItemText(label).c_str()));
    // Selecting the first row lets Enter choose a label straight after typing.
    if (!shown_.empty())
        ::SendMessageW(list_, LB_SETCURSEL, 0, 0);
    ::SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(list_, nullptr, TRUE);
}

void LabelFinderBox::Choose() {
    const auto selected = static_cast<int>(::SendMessageW(list_, LB_GETCURSEL, 0, 0));
    if (shown_.empty())
        return;
    // No selection is LB_ERR (-1) and falls back to the first row.
    const std::size_t index =
        selected >= 0 && static_cast<std::size_t>(selected) < shown_.size() ? static_cast<std::size_t>(selected) : 0;
    // Copied out first, so the callback's argument does not depend on shown_, which a new Open
    // would replace.
    const std::int32_t line = shown_[index].lineIndex;
    // Closing before the callback gives the activation back to the owner first, so the callback
    // may move the focus without Close undoing it.
    Close();
    if (onChoose)
        onChoose(line);
}

bool LabelFinderBox::PreTranslateMessage(const MSG& message) {
    // Only key presses aimed at the field or the list are handled; other messages take their
    // normal way.
    if (!IsOpen() || (message.hwnd != field_ && message.hwnd != list_) || message.message != WM_KEYDOWN)
        return false;
    switch (message.wParam) {
        case VK_RETURN:
            Choose();
            return true;
        case VK_ESCAPE:
            Close();
            return true;
        case VK_DOWN:
        case VK_UP:
            if (message.hwnd == field_) {
                // The arrows move in the list while the user keeps typing.
                ::SendMessageW(list_, WM_KEYDOWN, message.wParam, message.lParam);
                return true;
            }
            // With the focus in the list, the list box moves its own selection.
            return false;
        default:
            return false;
    }
}

bool LabelFinderBox::OnCommand(int id, int notifyCode, HWND) {
    if (id == kFieldId && notifyCode == EN_CHANGE)
        Refilter();
    else if (id == kListId && notifyCode == LBN_DBLCLK)
        Choose();
    return id == kFieldId || id == kListId;
}

bool LabelFinderBox::OnClose() {
    // Hiding instead of destroying keeps field_ and list_ valid for the next Open.
    Close();
    return true;
}

}  // namespace quillon::analysis
