#pragma once
// Drives the dialogs a test opens, from inside their modal loops: on each tick of a timer, the first visible and
// enabled dialog of this thread gets the next step. Steps post keys and clicks as a user would, so each one is
// handled before the next tick.

#include <windows.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "uikit/window.h"

namespace quillon::uikit::testing {

class DialogProbe : private Window {
public:
    using Step = std::function<void(HWND dialog)>;

    explicit DialogProbe(std::vector<Step> steps);
    ~DialogProbe() override;

    std::size_t StepsRun() const { return next_; }

private:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void Tick();

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    int ticksLeft_;
};

// Texts and controls of a real window.
std::wstring TextOf(HWND window);
std::wstring ClassOf(HWND window);
std::vector<HWND> ChildrenOfClass(HWND parent, const wchar_t* className);
std::vector<std::wstring> ButtonTexts(HWND dialog);

// Input as a user makes it, posted to the control that has the focus.
void PressKey(HWND target, UINT virtualKey);
void TypeText(HWND target, std::wstring_view text);
void Click(HWND button);
void CloseWithTitleBar(HWND window);

// Runs the posted messages of this thread through `accelerators` until none is left.
void PumpMessages(HWND window, HACCEL accelerators);

}  // namespace quillon::uikit::testing
