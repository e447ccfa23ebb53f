#pragma once
// The rich-text link label: markup with <b>, <i>, <u>, <br> and <link>, wrapped at the control's width, links
// drawn in their own colours with a hand cursor. A click on a link reports its 0-based number and its text.
// Shared by the library's message dialog, the updater and the update wizard.

#include <windows.h>

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "core/ui/link_markup.h"
#include "platform/unique_handle.h"
#include "uikit/window.h"

namespace quillon::uikit {

struct LinkLabelColours {
    COLORREF text = ::GetSysColor(COLOR_BTNTEXT);
    COLORREF background = ::GetSysColor(COLOR_BTNFACE);
    COLORREF link = RGB(0, 0, 255);
    // Under the mouse, when hot tracking is on.
    COLORREF linkHot = RGB(128, 0, 128);
    // While the button is held on the link.
    COLORREF linkClicked = RGB(255, 0, 0);
};

class LinkLabel : public Window {
public:
    using LinkClickHandler = std::function<void(int linkNumber, const std::wstring& linkText)>;

    static constexpr const wchar_t* kClassName = L"QuillonLinkLabel";

    bool Create(HWND parent, int id, const RECT& bounds);

    void SetMarkup(std::wstring_view markup);
    // The regular font; bold, italic and underlined variants are made from it. Not owned. WM_SETFONT does the same.
    void SetFont(HFONT font);
    void SetColours(const LinkLabelColours& colours);
    // Opaque fills with the background colour; transparent shows the parent's background brush.
    void SetOpaque(bool opaque);
    // On, the control's height follows its text at its current width.
    void SetAutoHeight(bool autoHeight);
    void SetUnderlineLinks(bool underline);
    void SetHotTracking(bool hotTracking);
    void SetOnLinkClick(LinkClickHandler handler) { onLinkClick_ = std::move(handler); }

    // The height the text needs when wrapped at `width` pixels.
    int HeightForWidth(int width) const;
    int LineHeight() const;
    const ui::ParsedMarkup& Markup() const { return markup_; }

protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool OnSize(int width, int height) override;

private:
    HFONT FontFor(ui::TextStyle style) const;
    ui::MarkupLayout Layout(int width) const;
    void Relayout();
    void Paint(HDC target) const;
    void FillBackground(HDC dc, const RECT& client) const;
    COLORREF ColourOfLink(int link) const;
    int LinkAtPoint(int x, int y) const;
    void SetHotLink(int link);
    void OnButtonUp(int x, int y);

    ui::ParsedMarkup markup_;
    ui::MarkupLayout layout_;
    int layoutWidth_ = -1;
    HFONT font_ = nullptr;
    // Bold, italic and underline combinations, made on first use.
    mutable std::array<platform::FontHandle, 8> fonts_;
    LinkLabelColours colours_;
    bool opaque_ = true;
    bool autoHeight_ = false;
    bool underlineLinks_ = true;
    bool hotTracking_ = true;
    int hotLink_ = -1;
    int pressedLink_ = -1;
    bool trackingLeave_ = false;
    LinkClickHandler onLinkClick_;
};

}  // namespace quillon::uikit
