/*
 * Takes snapshots of the updater's window and of an open message box, presses their buttons, and
 * plays a list of steps against them. UpdaterScript owns a message-only window whose timer ticks
 * while the thread pumps messages. Each tick calls the watcher, counts the time down and, if the
 * current step is ready, runs it. Steps find the windows afresh through the helpers, so they hold
 * no handles from one tick to the next. The script has to exist before the updater's loop is
 * entered, since that call returns only when the loop ends.
 */
#pragma once
// Drives the updater in the test's own thread: RunUpdater's message loop (and the loops of its message boxes)
// dispatch this helper's timer, which runs the next step once what it waits for is on the screen. A watcher sees
// every tick. After the time allowed, the test fails and the updater's windows are ended instead of hanging it.

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/wide.h"
#include "tests/wine/support/dialog_steps.h"
#include "uikit/window.h"
#include "updater/updater_window.h"

namespace quillon::wine_test {

// What the updater's window shows.
struct UpdaterView {
    // When this is false the other fields keep their defaults, so a missing window reads as hidden
    // and without text.
    bool exists = false;
    bool visible = false;
    bool minimised = false;
    std::wstring caption;
    std::wstring mainButton;
    std::wstring heading;
    std::wstring page;
    bool downloadVisible = false;
    std::wstring downloadButton;
};

inline HWND UpdaterWindowHandle() {
    // Looked up by class name, so steps need no pointer to the updater. The result is null before
    // the window exists and after it is destroyed.
    return ::FindWindowW(updater::UpdaterWindow::kClassName, nullptr);
}

inline UpdaterView LookAtUpdater() {
    UpdaterView view;
    const HWND window = UpdaterWindowHandle();
    if (window == nullptr)
        return view;
    view.exists = true;
    view.visible = ::IsWindowVisible(window) != FALSE;
    view.minimised = ::IsIconic(window) != FALSE;
    view.caption = uikit::WindowText(window);
    const HWND mainButton = ::GetDlgItem(window, updater::UpdaterWindow::kMainButtonId);
    const HWND download = ::GetDlgItem(window, updater::UpdaterWindow::kDownloadButtonId);
    view.mainButton = uikit::WindowText(mainButton);
    view.heading = uikit::WindowText(::GetDlgItem(window, updater::UpdaterWindow::kHeadingId));
    view.page = uikit::WindowText(::GetDlgItem(window, updater::UpdaterWindow::kPageTextId));
    // The button's own style bit is read because IsWindowVisible also answers false when the
    // parent is hidden or not yet shown.
    view.downloadVisible = (::GetWindowLongW(download, GWL_STYLE) & WS_VISIBLE) != 0;
    view.downloadButton = uikit::WindowText(download);
    return view;
}

// What a message box shows: its caption, its text and its buttons.
struct BoxView {
    HWND box = nullptr;
    std::wstring caption;
    std::wstring text;
    std::vector<std::wstring> buttons;
};

inline BoxView LookAtBox() {
    BoxView view;
    view.box = FindOpenDialog();
    if (view.box == nullptr)
        return view;
    view.caption = uikit::WindowText(view.box);
    for (HWND child = ::GetWindow(view.box, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        wchar_t className[32] = {};
        ::GetClassNameW(child, className, 32);
        // Buttons are told apart by their window class. Of the other children the longest text is
        // kept, so a control with a short or empty text, such as an icon, does not displace the
        // message.
        const std::wstring text = uikit::WindowText(child);
        if (std::wstring(className) == L"Button")
            view.buttons.push_back(text);
        else if (text.size() > view.text.size())
            view.text = text;
    }
    return view;
}

// Presses a button the way a click does, without running its handler inside the step.
inline void PressButton(HWND parent, HWND button) {
    ::PostMessageW(parent, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(button), BN_CLICKED),
                   reinterpret_cast<LPARAM>(button));
}

inline void PressUpdaterButton(int id) {
    const HWND window = UpdaterWindowHandle();
    PressButton(window, ::GetDlgItem(window, id));
}

// The text must match in full and the first match is pressed. Without an open box the loop has no
// child to visit, so that case ends in the same failure, which is recorded but does not stop the
// test.
inline void AnswerBox(const std::wstring& buttonText) {
    const HWND box = FindOpenDialog();
    for (HWND child = ::GetWindow(box, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (uikit::WindowText(child) == buttonText) {
            PressButton(box, child);
            return;
        }
    }
    ADD_FAILURE() << "no button " << platform::Narrow(buttonText);
}

struct ScriptStep {
    // `ready` is asked on every tick until it answers true, then `act` runs once. Leave `act` out
    // for a step that only waits.
    ScriptStep(std::string label_, std::function<bool()> ready_, std::function<void()> act_ = {})
        : label(std::move(label_)), ready(std::move(ready_)), act(std::move(act_)) {}

    std::string label;
    std::function<bool()> ready;
    std::function<void()> act;
};

class UpdaterScript : private uikit::Window {
public:
    // The timer starts here, but nothing runs until the thread dispatches messages. If the window
    // cannot be created there is no timer, and Finished stays false for a list that has steps.
    explicit UpdaterScript(std::vector<ScriptStep> steps, std::function<void()> watch = {})
        : steps_(std::move(steps)), watch_(std::move(watch)) {
        RegisterWindowClass(kClassName);
        uikit::WindowCreation creation;
        creation.className = kClassName;
        creation.style = 0;
        creation.parent = HWND_MESSAGE;
        if (Create(creation))
            ::SetTimer(Handle(), kTimerId, kTickMilliseconds, nullptr);
    }
    ~UpdaterScript() override {
        if (Handle() != nullptr)
            ::KillTimer(Handle(), kTimerId);
    }

    // Every step ran.
    bool Finished() const { return next_ == steps_.size(); }
    std::string Waiting() const { return next_ < steps_.size() ? steps_[next_].label : "nothing"; }

private:
    static constexpr wchar_t kClassName[] = L"QuillonTestUpdaterScript";
    static constexpr UINT_PTR kTimerId = 1;
    static constexpr UINT kTickMilliseconds = 40;
    // 500 ticks of 40 ms allow about 20 seconds, or more when the thread is busy, because timer
    // messages do not pile up.
    static constexpr int kTicksAllowed = 500;

    bool OnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) override {
        if (message != WM_TIMER || wParam != kTimerId)
            return false;
        result = 0;
        // The watcher looks before the step acts, so it also sees the state that made the step
        // ready.
        if (watch_)
            watch_();
        // The 500th tick brings the count to 0 and reports the failure once. Later ticks go below
        // 0 and only carry on closing windows.
        if (--ticksLeft_ <= 0) {
            if (ticksLeft_ == 0)
                ADD_FAILURE() << "still waiting for: " << Waiting();
            // An open box goes first, because its modal loop runs inside the updater's code. One
            // window is ended per tick, and the next tick looks again.
            if (const HWND box = FindOpenDialog())
                ::EndDialog(box, IDCANCEL);
            else if (const HWND window = UpdaterWindowHandle())
                ::DestroyWindow(window);
            return true;
        }
        if (next_ < steps_.size() && steps_[next_].ready()) {
            // Advanced before the action runs: if the action enters a modal loop, this timer fires
            // again inside it, and that nested tick must go on to the next step instead of
            // repeating this one.
            const std::size_t running = next_++;
            if (steps_[running].act)
                steps_[running].act();
        }
        return true;
    }

    std::vector<ScriptStep> steps_;
    std::function<void()> watch_;
    std::size_t next_ = 0;
    int ticksLeft_ = kTicksAllowed;
};

}  // namespace quillon::wine_test
