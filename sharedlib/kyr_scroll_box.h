#pragma once
// A borderless box that scrolls one link label vertically: the label takes the full width, its height follows its
// text, and a scroll bar appears when the text is taller than the box. Dragging the thumb scrolls live.

#include <windows.h>

#include "uikit/dialog_layout.h"
#include "uikit/link_label.h"
#include "uikit/window.h"

namespace quillon::sharedlib {

class KyrScrollBox : public uikit::Window {
public:
    static constexpr const wchar_t* kClassName = L"KyrScrollBox";

    // For a dialog's row of this class (kKyrScrollBoxClass); Create registers it as well.
    static bool RegisterControlClass();
    bool Create(HWND parent, int id, const RECT& bounds);
    uikit::LinkLabel& Label() { return label_; }
    // The library's look for the text it scrolls: `font`, opaque, height from the text, underlined links that light
    // up under the mouse in the library's blues, `onLinkClick` for a click on a link.
    void StyleLabel(HFONT font, uikit::LinkLabel::LinkClickHandler onLinkClick);
    // Sizes the label for its text and sets the scroll bar; call after changing the label's text or font.
    void Arrange();
    int Position() const { return position_; }

protected:
    bool OnCreate() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void ScrollTo(int position);
    void OnScroll(int request);

    uikit::LinkLabel label_;
    int contentHeight_ = 0;
    int pageHeight_ = 0;
    int position_ = 0;
};

inline constexpr uikit::ControlClass kKyrScrollBoxClass{0, KyrScrollBox::kClassName,
                                                        &KyrScrollBox::RegisterControlClass};

}  // namespace quillon::sharedlib
