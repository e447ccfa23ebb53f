/*
 * Runs scripted steps against a modal dialog from a hidden message-only window. Its timer keeps
 * firing during the modal loop, because that loop dispatches the messages of the whole thread.
 * Each tick looks for an open dialog and gives it the next step, with the position and the
 * remaining ticks kept in the probe. A probe must therefore be built on the dialog's thread,
 * before the call that blocks. The free functions read windows directly but post their input, so a
 * step returns before its keys and clicks are handled.
 */
#include "dialog_probe.h"

#include <gtest/gtest.h>

#include <utility>

namespace quillon::uikit::testing {
namespace {

constexpr wchar_t kProbeClass[] = L"QuillonTestDialogProbe";
constexpr UINT_PTR kTimerId = 1;
// With the 250 ticks below, the limit is about 40 ms x 250 = 10 seconds.
constexpr UINT kTickMilliseconds = 40;
// A dialog left open this long fails the test instead of hanging it.
constexpr int kTicksAllowed = 250;

// "#32770" is the system's class for dialogs. A modal dialog disables its owner, so the check for
// enabled windows skips a dialog that waits behind another. FALSE ends the enumeration at the
// first match.
BOOL CALLBACK KeepFirstOpenDialog(HWND window, LPARAM result) {
    if (ClassOf(window) != L"#32770" || !::IsWindowVisible(window) || !::IsWindowEnabled(window))
        return TRUE;
    *reinterpret_cast<HWND*>(result) = window;
    return FALSE;
}

HWND FindOpenDialog() {
    HWND found = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), &KeepFirstOpenDialog, reinterpret_cast<LPARAM>(&found));
    return found;
}

struct ChildSearch {
    const wchar_t* className;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectChild(HWND child, LPARAM data) {
    auto* search = reinterpret_cast<ChildSearch*>(data);
    if (_wcsicmp(ClassOf(child).c_str(), search->className) == 0)
        search->found.push_back(child);
    return TRUE;
}

}  // namespace

DialogProbe::DialogProbe(std::vector<Step> steps) : steps_(std::move(steps)), ticksLeft_(kTicksAllowed) {
    Window::RegisterWindowClass(kProbeClass);
    WindowCreation creation;
    creation.className = kProbeClass;
    creation.style = 0;
    creation.parent = HWND_MESSAGE;
    if (!Create(creation)) {
        ADD_FAILURE() << "probe window not created";
        return;
    }
    ::SetTimer(Handle(), kTimerId, kTickMilliseconds, nullptr);
}

DialogProbe::~DialogProbe() {
    // The handle is null when the constructor could not create the window.
    if (Handle() != nullptr)
        ::KillTimer(Handle(), kTimerId);
}

bool DialogProbe::OnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    if (message != WM_TIMER || wParam != kTimerId)
        return false;
    Tick();
    result = 0;
    return true;
}

void DialogProbe::Tick() {
    const HWND dialog = FindOpenDialog();
    // Ticks without a dialog count too, so the limit covers the whole life of the probe.
    if (--ticksLeft_ <= 0) {
        ::KillTimer(Handle(), kTimerId);
        ADD_FAILURE() << "dialog still open after " << next_ << " of " << steps_.size() << " steps";
        if (dialog != nullptr)
            ::EndDialog(dialog, IDABORT);
        return;
    }
    if (dialog == nullptr || next_ >= steps_.size())
        return;
    // The index moves on before the step runs, so a step that opens another modal loop does not
    // get itself again on the next tick.
    steps_[next_++](dialog);
}

std::wstring TextOf(HWND window) {
    // One extra character leaves room for the terminator; the resize then cuts the text to what
    // was really copied.
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, static_cast<int>(std::size(name)));
    return name;
}

std::vector<HWND> ChildrenOfClass(HWND parent, const wchar_t* className) {
    ChildSearch search{className, {}};
    ::EnumChildWindows(parent, &CollectChild, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<std::wstring> ButtonTexts(HWND dialog) {
    std::vector<std::wstring> texts;
    for (const HWND button : ChildrenOfClass(dialog, L"Button"))
        texts.push_back(TextOf(button));
    return texts;
}

void PressKey(HWND target, UINT virtualKey) {
    // In a key message bit 0 is the repeat count and the scan code starts at bit 16; a key-up also
    // sets bits 30 and 31.
    const UINT scanCode = ::MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
    ::PostMessageW(target, WM_KEYDOWN, virtualKey, static_cast<LPARAM>(1 | (scanCode << 16)));
    ::PostMessageW(target, WM_KEYUP, virtualKey, static_cast<LPARAM>(1 | (scanCode << 16) | (3u << 30)));
}

void TypeText(HWND target, std::wstring_view text) {
    for (const wchar_t c : text)
        ::PostMessageW(target, WM_CHAR, c, 1);
}

void Click(HWND button) {
    ::PostMessageW(button, BM_CLICK, 0, 0);
}

void CloseWithTitleBar(HWND window) {
    ::PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void PumpMessages(HWND window, HACCEL accelerators) {
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        // A translated message has already become a command and must not be dispatched as a key as
        // well.
        if (accelerators != nullptr && ::TranslateAcceleratorW(window, accelerators, &message))
            continue;
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

}  // namespace quillon::uikit::testing
