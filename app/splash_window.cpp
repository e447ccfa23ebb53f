/*
 * Shows a fixed-size picture window in the middle of the screen and draws it entirely with GDI
 * calls. Show creates the window and forces its first paint; WM_PAINT then reaches Paint through
 * OnMessage. Paint builds the picture from back to front on an offscreen canvas, background, quill
 * and console, texts, credit band, and copies it to the window in one go. The helpers draw on
 * whatever device context they are given and keep no state between calls.
 */
#include "app/splash_window.h"

#include <iterator>

#include "platform/unique_handle.h"
#include "platform/wide.h"
#include "uikit/gdi_scope.h"
#include "uikit/offscreen_canvas.h"

namespace quillon::app {
namespace {

constexpr char kCredit[] = "Quillon 6 — environnement de développement pour fichiers batch";
constexpr int kCreditHeight = 22;

// Takes a positive height and negates it, because CreateFontW reads a negative value as the height
// of the characters and a positive one as that of the whole cell.
platform::FontHandle MakeFont(const wchar_t* face, int height, int weight, bool italic = false) {
    return platform::FontHandle(::CreateFontW(-height, 0, 0, 0, weight, italic, FALSE, FALSE, DEFAULT_CHARSET,
                                              OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                                              DEFAULT_PITCH | FF_SWISS, face));
}

void FillRect(HDC dc, const RECT& area, COLORREF color) {
    const platform::BrushHandle brush(::CreateSolidBrush(color));
    ::FillRect(dc, &area, brush.get());
}

// A night-blue sky fading downwards.
void PaintBackground(HDC dc) {
    constexpr int kSteps = 32;
    for (int step = 0; step < kSteps; ++step) {
        // Each band ends where the next begins, so the integer division leaves no gaps. With a
        // height of 248, step 0 covers 0 to 7, step 1 covers 7 to 15 and step 31 covers 240 to
        // 248. The colour goes from RGB(16, 32, 72) to RGB(78, 125, 165).
        const RECT band{0, step * SplashWindow::kClientHeight / kSteps, SplashWindow::kClientWidth,
                        (step + 1) * SplashWindow::kClientHeight / kSteps};
        FillRect(dc, band, RGB(16 + step * 2, 32 + step * 3, 72 + step * 3));
    }
}

// A quill crossing a console prompt: the product's picture.
void PaintQuill(HDC dc) {
    const platform::BrushHandle feather(::CreateSolidBrush(RGB(236, 232, 214)));
    const platform::PenHandle outline(::CreatePen(PS_SOLID, 2, RGB(180, 170, 140)));
    // The handles are declared before the scopes that select them, here and below, so the scopes
    // end first. GDI does not delete a pen or brush that is still selected into a device context.
    const uikit::ScopedSelectObject brush(dc, feather.get());
    const uikit::ScopedSelectObject pen(dc, outline.get());
    const POINT vane[] = {{312, 28}, {350, 34}, {330, 80}, {292, 150}, {262, 186}, {268, 150}, {286, 92}};
    ::Polygon(dc, vane, static_cast<int>(std::size(vane)));
    // Selected after the polygon is drawn, so that the shaft lies over the feather; it runs on
    // past the lowest vane point, (262, 186), to form the tip.
    const platform::PenHandle shaft(::CreatePen(PS_SOLID, 3, RGB(120, 100, 70)));
    const uikit::ScopedSelectObject shaftPen(dc, shaft.get());
    ::MoveToEx(dc, 340, 34, nullptr);
    ::LineTo(dc, 250, 206);

    // The console screen. Paint writes the prompt text inside this rectangle at fixed coordinates,
    // so the two have to be moved together.
    const platform::BrushHandle screen(::CreateSolidBrush(RGB(0, 0, 0)));
    const platform::PenHandle frame(::CreatePen(PS_SOLID, 2, RGB(192, 192, 192)));
    const uikit::ScopedSelectObject screenBrush(dc, screen.get());
    const uikit::ScopedSelectObject framePen(dc, frame.get());
    ::Rectangle(dc, 28, 118, 228, 196);
}

// The area is a copy because DrawTextW wants a rectangle it may modify. DT_NOPREFIX draws an
// ampersand as it stands instead of underlining the next character.
void DrawText(HDC dc, const std::wstring& text, RECT area, UINT format, COLORREF color, HFONT font) {
    const uikit::ScopedSelectObject selected(dc, font);
    ::SetTextColor(dc, color);
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, format | DT_NOPREFIX);
}

}  // namespace

// ShowWindow alone would leave the painting to a later WM_PAINT from the message loop.
// UpdateWindow sends that message straight away, so the picture is there before Show returns.
bool SplashWindow::Show() {
    RegisterWindowClass(kClassName, 0, nullptr);
    // Borderless: the window is its client area.
    const int width = kClientWidth;
    const int height = kClientHeight;
    uikit::WindowCreation creation;
    creation.className = kClassName;
    creation.title = L"Quillon";
    creation.style = WS_POPUP;
    creation.exStyle = WS_EX_TOOLWINDOW;
    // Centred on the primary monitor: a screen 1920 wide gives (1920 - 395) / 2 = 762.
    creation.x = (::GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    creation.y = (::GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    creation.width = width;
    creation.height = height;
    if (!Create(creation))
        return false;
    ::ShowWindow(Handle(), SW_SHOWNORMAL);
    ::UpdateWindow(Handle());
    return true;
}

void SplashWindow::Paint(HDC target) const {
    uikit::OffscreenCanvas canvas(target, kClientWidth, kClientHeight);
    const HDC dc = canvas.dc();
    PaintBackground(dc);
    PaintQuill(dc);
    ::SetBkMode(dc, TRANSPARENT);

    const platform::FontHandle title = MakeFont(L"Georgia", 46, FW_BOLD, true);
    const platform::FontHandle subtitle = MakeFont(L"Arial", 14, FW_NORMAL);
    const platform::FontHandle prompt = MakeFont(L"Courier New", 15, FW_BOLD);
    const platform::FontHandle credit = MakeFont(L"Arial", 11, FW_NORMAL);
    DrawText(dc, L"Quillon", {28, 30, 290, 86}, DT_LEFT | DT_SINGLELINE, RGB(255, 255, 255), title.get());
    DrawText(dc, L"L'atelier des fichiers batch", {30, 84, 290, 104}, DT_LEFT | DT_SINGLELINE, RGB(200, 214, 240),
             subtitle.get());
    DrawText(dc, L"C:\\>echo Bonjour\nBonjour\nC:\\>_", {38, 126, 222, 192}, DT_LEFT, RGB(192, 192, 192), prompt.get());

    // The bottom 22 pixels, from 226 to 248, filled over the gradient before the credit is written
    // on them.
    const RECT creditBand{0, kClientHeight - kCreditHeight, kClientWidth, kClientHeight};
    FillRect(dc, creditBand, RGB(10, 18, 40));
    DrawText(dc, platform::Widen(kCredit), creditBand, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS,
             RGB(170, 180, 200), credit.get());
    canvas.CopyToTarget();
}

bool SplashWindow::OnMessage(UINT message, WPARAM, LPARAM, LRESULT& result) {
    switch (message) {
        case WM_PAINT: {
            const uikit::PaintScope paint(Handle());
            Paint(paint.get());
            result = 0;
            return true;
        }
        // Answering 1 claims the background is already erased. Paint covers the entire client
        // area, so a separate erase would only add flicker.
        case WM_ERASEBKGND:
            result = 1;
            return true;
        default:
            return false;
    }
}

}  // namespace quillon::app
