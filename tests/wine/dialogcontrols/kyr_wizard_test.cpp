// The header's pixels, read back from what it paints into a bitmap of our own (WM_PRINTCLIENT, the path of
// WM_PAINT without the screen), so that the colours are exact whatever the display.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/ui/gradient_bands.h"
#include "host_window.h"
#include "platform/unique_handle.h"
#include "uikit/kyr_wizard.h"

namespace quillon::uikit {
namespace {

using testing::HostWindow;

// The client width of the host, and so the width of the header, which spans its parent.
constexpr int kWidth = 400;
constexpr int kHeight = TKyrWizard::kDefaultHeight;
constexpr COLORREF kWhite = RGB(0xFF, 0xFF, 0xFF);

// What the control paints, pixel by pixel.
class Snapshot {
public:
    // Has the control paint into a 32-bit bitmap in memory and copies the pixels out, so a
    // snapshot stays as it was when the control changes later. Take it after calling the setters.
    explicit Snapshot(HWND control) {
        RECT client{};
        ::GetClientRect(control, &client);
        // A client rectangle starts at 0, 0, so right and bottom are the width and height.
        width_ = client.right;
        height_ = client.bottom;
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width_;
        info.bmiHeader.biHeight = -height_;  // top-down
        info.bmiHeader.biPlanes = 1;
        // At 32 bits a pixel is one DWORD and the rows need no padding, which is why At can reach
        // a pixel with y * width + x.
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        const HDC memory = ::CreateCompatibleDC(nullptr);
        platform::BitmapHandle bitmap(::CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        // Kept to be selected back before the DC is deleted. The handle frees our bitmap at the
        // end of the constructor, and GDI does not delete a bitmap that is still selected.
        const HGDIOBJ previous = ::SelectObject(memory, bitmap.get());
        ::SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
        ::GdiFlush();
        // GDI may queue its drawing, so the bits are read after the flush. They belong to the
        // bitmap and go with it, hence the copy.
        const auto* pixels = static_cast<const DWORD*>(bits);
        pixels_.assign(pixels, pixels + static_cast<std::size_t>(width_) * height_);
        ::SelectObject(memory, previous);
        ::DeleteDC(memory);
    }

    int Width() const { return width_; }
    // Does not check the range: x and y must lie inside the control. The bitmap keeps red in the
    // high byte and COLORREF in the low one, so 0x003366CC becomes 0x00CC6633.
    COLORREF At(int x, int y) const {
        const DWORD pixel = pixels_[static_cast<std::size_t>(y) * width_ + x];  // 0x00RRGGBB
        return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
    }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<DWORD> pixels_;
};

// Used on both sides of a comparison, so that a failure prints colours such as #3366CC and not
// decimal numbers.
std::string Hex(COLORREF colour) {
    char text[16];
    std::snprintf(text, sizeof(text), "#%02X%02X%02X", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return text;
}

class KyrWizardTest : public ::testing::Test {
protected:
    KyrWizardTest() : host_(kWidth, 120) { EXPECT_TRUE(header_.Create(host_.Handle(), 100)); }

    // Declared first, since the header is created inside it.
    HostWindow host_;
    TKyrWizard header_;
};

TEST_F(KyrWizardTest, DefaultsAndPlaceAcrossTheTopOfItsParent) {
    EXPECT_FALSE(header_.Gradient());
    EXPECT_EQ(header_.GradientStart(), RGB(0x33, 0x66, 0xCC));
    // The same colour as one number: 0xCC6633, with blue in the high byte.
    EXPECT_EQ(header_.GradientStart(), static_cast<COLORREF>(13395507));
    EXPECT_EQ(header_.GradientEnd(), kWhite);
    EXPECT_EQ(header_.GraduientHeight(), 5);
    RECT bounds{};
    ::GetWindowRect(header_.Handle(), &bounds);
    ::MapWindowPoints(nullptr, host_.Handle(), reinterpret_cast<POINT*>(&bounds), 2);
    // The corners were mapped from the screen to the host's client area, so 0, 0 means flush with
    // its top left.
    EXPECT_EQ(bounds.left, 0);
    EXPECT_EQ(bounds.top, 0);
    EXPECT_EQ(bounds.right, kWidth);
    EXPECT_EQ(bounds.bottom, kHeight);
    EXPECT_EQ(::GetWindowLongPtrW(header_.Handle(), GWL_STYLE) & WS_TABSTOP, 0);
}

TEST_F(KyrWizardTest, FourHundredPixelsWideShowsTheStripInSixtyThreeBandsAtTheBottom) {
    header_.SetGradient(true);
    const Snapshot shot(header_.Handle());
    ASSERT_EQ(shot.Width(), kWidth);
    // The band colours at three places, one row inside the etched edge.
    struct Case {
        int x;
        // The middle colour is halfway between the ends: red runs from 0x33 to 0xFF, which gives
        // 0x99 at x = 200.
        COLORREF colour;
    } const cases[] = {{3, RGB(0x33, 0x66, 0xCC)}, {200, RGB(0x99, 0xB3, 0xE6)}, {395, kWhite}};
    for (const Case& c : cases)
        EXPECT_EQ(Hex(shot.At(c.x, kHeight - 3)), Hex(c.colour)) << "x = " << c.x;

    // The whole strip, band for band, inside the two-pixel edge: rows 52 to 54.
    const auto bands = ui::GradientBands(0, kWidth, kHeight - 5, kHeight, RGB(0x33, 0x66, 0xCC), kWhite);
    int wrong = 0;
    for (const ui::ColouredRect& band : bands) {
        for (int x = std::max(band.rect.left, 2); x < std::min(band.rect.right, kWidth - 2); ++x) {
            for (int y = kHeight - 5; y < kHeight - 2; ++y) {
                // The counter goes up for wrong pixels alone, and the first three are reported in
                // detail; a strip that is wrong throughout would otherwise print over a thousand
                // lines.
                if (shot.At(x, y) != band.colour && ++wrong <= 3)
                    ADD_FAILURE() << "(" << x << ", " << y << ") is " << Hex(shot.At(x, y)) << ", not "
                                  << Hex(band.colour);
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    // White above the strip, the edge around the whole control.
    EXPECT_EQ(Hex(shot.At(200, kHeight - 6)), Hex(kWhite));
    EXPECT_EQ(Hex(shot.At(200, 20)), Hex(kWhite));
    EXPECT_NE(Hex(shot.At(0, 20)), Hex(kWhite)) << "no etched edge on the left";
    EXPECT_NE(Hex(shot.At(200, 0)), Hex(kWhite)) << "no etched edge at the top";
    // The strip would show this middle colour in the last row too if the edge were not drawn over
    // it.
    EXPECT_NE(Hex(shot.At(200, kHeight - 1)), Hex(RGB(0x99, 0xB3, 0xE6))) << "no etched edge at the bottom";
}

TEST_F(KyrWizardTest, WithoutGradientTheBandIsWhiteToTheEdge) {
    // The gradient is off by default, so nothing is set before the snapshot.
    const Snapshot shot(header_.Handle());
    for (const int x : {3, 200, 395})
        EXPECT_EQ(Hex(shot.At(x, kHeight - 3)), Hex(kWhite)) << "x = " << x;
}

TEST_F(KyrWizardTest, OtherColoursAndStripHeightAreFollowed) {
    header_.SetGradient(true);
    header_.SetGradientStart(RGB(0, 0, 0));
    header_.SetGradientEnd(RGB(0xFF, 0, 0));
    header_.SetGraduientHeight(10);
    const Snapshot shot(header_.Handle());
    // A strip 10 high starts at kHeight - 10. This row lies inside it but outside the default
    // strip of 5, and the row at kHeight - 11 is the last one above it.
    EXPECT_EQ(Hex(shot.At(3, kHeight - 9)), Hex(RGB(0, 0, 0)));
    EXPECT_EQ(Hex(shot.At(395, kHeight - 9)), Hex(RGB(0xFF, 0, 0)));
    EXPECT_EQ(Hex(shot.At(200, kHeight - 11)), Hex(kWhite));
}

TEST_F(KyrWizardTest, EverySetterRepaints) {
    // The colours and the height differ from the defaults, so each of these calls is a real
    // change.
    const std::pair<const char*, std::function<void()>> setters[] = {
        {"Gradient", [this] { header_.SetGradient(true); }},
        {"GradientStart", [this] { header_.SetGradientStart(RGB(1, 2, 3)); }},
        {"GradientEnd", [this] { header_.SetGradientEnd(RGB(4, 5, 6)); }},
        {"GraduientHeight", [this] { header_.SetGraduientHeight(7); }},
        {"title", [this] { header_.SetTitle(L"Titre"); }},
        {"subtitle", [this] { header_.SetSubtitle(L"Sous-titre"); }},
        {"icon", [this] { header_.SetIcon(ProgramIcon()); }},
    };
    for (const auto& [name, set] : setters) {
        ::UpdateWindow(header_.Handle());
        // UpdateWindow has just painted whatever was pending. If something were still waiting
        // here, the check after the setter could not tell who asked for the repaint.
        ASSERT_FALSE(::GetUpdateRect(header_.Handle(), nullptr, FALSE)) << name;
        set();
        EXPECT_TRUE(::GetUpdateRect(header_.Handle(), nullptr, FALSE)) << name << " did not repaint";
    }
}

TEST_F(KyrWizardTest, TitleIsTheWindowTextAndIsDrawnInBlack) {
    header_.SetGradient(true);
    header_.SetTitle(L"Ex\u00E9cution de blocs de commandes");
    wchar_t text[64] = {};
    ::GetWindowTextW(header_.Handle(), text, 64);
    EXPECT_EQ(std::wstring(text), L"Ex\u00E9cution de blocs de commandes");
    // Counts the pure black pixels in rows top to bottom - 1. The gradient runs from blue to
    // white, so black comes from the text. Each call takes a new snapshot and so sees the texts
    // set by then.
    const auto darkPixels = [this](int top, int bottom) {
        const Snapshot shot(header_.Handle());
        int dark = 0;
        for (int x = 16; x < 300; ++x) {
            for (int y = top; y < bottom; ++y)
                dark += shot.At(x, y) == RGB(0, 0, 0) ? 1 : 0;
        }
        return dark;
    };
    // A low bound and not an exact count, since the number of black pixels depends on the font
    // installed.
    EXPECT_GT(darkPixels(10, 45), 50) << "no title drawn at the left of the band";
    EXPECT_EQ(darkPixels(38, 50), 0) << "a title alone sits in the middle of the band";

    // A subtitle goes below the title, which moves up to make room.
    header_.SetSubtitle(L"Choisissez les lignes à exécuter");
    EXPECT_GT(darkPixels(27, 40), 20) << "no subtitle drawn below the title";
}

}  // namespace
}  // namespace quillon::uikit
