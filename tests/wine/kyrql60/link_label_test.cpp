// The rich-text link label of the UI kit, on its own in a real window.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kyr_test_support.h"
#include "uikit/link_label.h"

namespace quillon::sharedlib::testing {
namespace {

using uikit::LinkLabel;

// Puts a LinkLabel in a host window and tests it through window messages, its reported clicks and
// the pixels it paints. The fixture gives it distinct colours, so a pixel tells which part was
// painted, and lets its height follow the text. Positions inside a line are not fixed numbers:
// TextWidth measures the words before them in the label's own font. Mouse messages are sent, not
// posted, so their effect can be checked on the next line.
constexpr COLORREF kBackground = RGB(250, 250, 240);
constexpr COLORREF kLink = RGB(49, 106, 197);
constexpr COLORREF kHot = RGB(102, 153, 255);

// The host is declared before the label and so destroyed after it, which keeps the parent window
// alive for as long as its child.
class LinkLabelTest : public ::testing::Test {
protected:
    LinkLabelTest() : host_(400, 200) {}

    void SetUp() override {
        // The height of 10 is only a start, as automatic height replaces it; the width of 300 is
        // what the text wraps at.
        ASSERT_TRUE(label_.Create(host_.Handle(), 1, RECT{0, 0, 300, 10}));
        uikit::LinkLabelColours colours;
        colours.background = kBackground;
        colours.link = kLink;
        colours.linkHot = kHot;
        // The same as the hot colour, so these tests cannot tell a clicked link from one under the
        // mouse.
        colours.linkClicked = kHot;
        label_.SetColours(colours);
        label_.SetAutoHeight(true);
        label_.SetOnLinkClick([this](int number, const std::wstring& text) { clicks_.push_back({number, text}); });
    }

    // Selects the font the label reports through WM_GETFONT. With the context's default font the
    // measured positions would miss the links.
    int TextWidth(const std::wstring& text) const {
        const HDC dc = ::GetDC(label_.Handle());
        const HGDIOBJ previous =
            ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(label_.Handle(), WM_GETFONT, 0, 0)));
        SIZE size{};
        ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        ::SelectObject(dc, previous);
        ::ReleaseDC(label_.Handle(), dc);
        return size.cx;
    }

    int Height() const {
        RECT client{};
        ::GetClientRect(label_.Handle(), &client);
        return client.bottom;
    }

    // Any pending painting is done first, so that the pixels read belong to the current state.
    bool RowHasColour(int y, COLORREF colour) const {
        ::UpdateWindow(label_.Handle());
        return !ColumnsOfColour(label_.Handle(), y, colour).empty();
    }

    void Click(int x, int y) {
        ::SendMessageW(label_.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        ::SendMessageW(label_.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }

    struct LinkClick {
        int number;
        std::wstring text;
    };

    HostWindow host_;
    LinkLabel label_;
    std::vector<LinkClick> clicks_;
};

TEST_F(LinkLabelTest, HeightFollowsTheWrappedText) {
    const int line = label_.LineHeight();
    ASSERT_GT(line, 0);
    label_.SetMarkup(L"Une ligne");
    EXPECT_EQ(Height(), line);
    label_.SetMarkup(L"Une<br>deux<br/>trois");
    // Both spellings of the line break count, so two breaks make three lines.
    EXPECT_EQ(Height(), 3 * line);
    label_.SetMarkup(L"des mots assez nombreux pour ne pas tenir sur une seule ligne de trois cents pixels de large");
    EXPECT_EQ(Height(), 2 * line);
    ::SetWindowPos(label_.Handle(), nullptr, 0, 0, 100, Height(), SWP_NOMOVE | SWP_NOZORDER);
    // Only the width was changed, with the old height passed along, so the label must wrap again
    // and correct its height by itself.
    EXPECT_GT(Height(), 3 * line) << "narrower, taller";
}

TEST_F(LinkLabelTest, ClickOnALinkReportsItsNumberAndText) {
    label_.SetMarkup(L"Voir <link>le site</link> ou le <link>Support <b>Technique</b></link>.");
    const int y = label_.LineHeight() / 2;
    // The plain text before the second link, without tags, plus 5 pixels to land inside its first
    // word.
    const int secondLink = TextWidth(L"Voir le site ou le ") + 5;
    Click(secondLink, y);
    Click(TextWidth(L"Voir ") + 3, y);
    Click(2, y);  // plain text
    ASSERT_EQ(clicks_.size(), 2u);
    // The second link is clicked first, so its number 1 can only come from its place in the
    // markup, counted from 0, and not from the order of the clicks. Its text comes without the
    // bold tags.
    EXPECT_EQ(clicks_[0].number, 1);
    EXPECT_EQ(clicks_[0].text, L"Support Technique");
    EXPECT_EQ(clicks_[1].number, 0);
    EXPECT_EQ(clicks_[1].text, L"le site");

    // Pressed on a link and released elsewhere is no click.
    ::SendMessageW(label_.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(secondLink, y));
    ::SendMessageW(label_.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(2, y));
    EXPECT_EQ(clicks_.size(), 2u);
}

TEST_F(LinkLabelTest, LinksTakeTheirColourAndTheHotColourUnderTheMouse) {
    label_.SetMarkup(L"<link>lien</link>");
    const int y = label_.LineHeight() / 2;
    bool linkColour = false;
    // Tries every row of the line, because a single row may cross the letters without meeting a
    // pixel of the pure colour.
    for (int row = 0; row < label_.LineHeight() && !linkColour; ++row)
        linkColour = RowHasColour(row, kLink);
    EXPECT_TRUE(linkColour);
    // Column 290 lies far to the right of the short word but still inside the 300 pixels of the
    // label.
    EXPECT_EQ(PixelOf(label_.Handle(), 290, y), kBackground) << "opaque: the label's own background";

    ::SendMessageW(label_.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(3, y));
    bool hotColour = false;
    for (int row = 0; row < label_.LineHeight() && !hotColour; ++row)
        hotColour = RowHasColour(row, kHot);
    EXPECT_TRUE(hotColour);
}

TEST_F(LinkLabelTest, TransparentLabelShowsTheParentsBackground) {
    label_.SetMarkup(L"texte");
    label_.SetOpaque(false);
    ::UpdateWindow(label_.Handle());
    // The same place as in the opaque case now shows the button face colour, not the label's own
    // background.
    EXPECT_EQ(PixelOf(label_.Handle(), 290, 2), ::GetSysColor(COLOR_BTNFACE));
}

TEST_F(LinkLabelTest, HandCursorOverLinksOnly) {
    label_.SetMarkup(L"texte <link>lien</link>");
    // SetCursorPos takes screen coordinates, so the label's corner is converted once and added to
    // each position.
    POINT origin{0, 0};
    ::ClientToScreen(label_.Handle(), &origin);
    // WM_SETCURSOR carries no position, so the real mouse pointer is moved before each message.
    // The cursor is cleared as well, so that the hand found afterwards was set by the label and
    // did not remain from before.
    const int y = label_.LineHeight() / 2;
    const HCURSOR hand = ::LoadCursorW(nullptr, IDC_HAND);

    ::SetCursorPos(origin.x + TextWidth(L"texte ") + 3, origin.y + y);
    ::SetCursor(nullptr);
    ::SendMessageW(label_.Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(label_.Handle()),
                   MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(::GetCursor(), hand);

    ::SetCursorPos(origin.x + 2, origin.y + y);
    ::SetCursor(nullptr);
    ::SendMessageW(label_.Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(label_.Handle()),
                   MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    // Over plain text only the hand is ruled out; which other cursor appears is left open.
    EXPECT_NE(::GetCursor(), hand);
}

}  // namespace
}  // namespace quillon::sharedlib::testing
