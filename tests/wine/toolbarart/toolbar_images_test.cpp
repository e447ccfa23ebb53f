// The toolbar pictures as the system draws them: both image lists built from the art, every pixel as drawn, and the
// dock's toolbars using them.

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/core/toolbar_art.h"
#include "app/toolbar_dock.h"
#include "app/toolbar_images.h"
#include "platform/unique_handle.h"
#include "uikit/action_list.h"
#include "uikit/window.h"

namespace quillon::app {
namespace {

constexpr std::uint32_t kBackground = 0xFF00FF;  // in no picture: shows through transparent pixels only

void InitControls() {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES | ICC_COOL_CLASSES};
    ::InitCommonControlsEx(&controls);
}

// A 16 x 16 top-down 32-bit canvas filled with the background.
class Canvas {
public:
    Canvas() {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = kToolbarPictureSize;
        info.bmiHeader.biHeight = -kToolbarPictureSize;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap_.reset(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        bits_ = static_cast<std::uint32_t*>(bits);
        dc_ = ::CreateCompatibleDC(nullptr);
        previous_ = ::SelectObject(dc_, bitmap_.get());
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    ~Canvas() {
        ::SelectObject(dc_, previous_);
        ::DeleteDC(dc_);
    }

    // The picture (or with ILD_MASK its mask) drawn over a fresh background; each pixel as 0xRRGGBB.
    std::vector<std::uint32_t> Draw(HIMAGELIST list, int image, UINT style = ILD_NORMAL) {
        for (int index = 0; index < kToolbarPictureSize * kToolbarPictureSize; ++index)
            bits_[index] = kBackground;
        ::ImageList_Draw(list, image, dc_, 0, 0, style);
        ::GdiFlush();
        std::vector<std::uint32_t> pixels(bits_, bits_ + kToolbarPictureSize * kToolbarPictureSize);
        for (std::uint32_t& pixel : pixels)
            pixel &= 0xFFFFFF;
        return pixels;
    }

private:
    platform::BitmapHandle bitmap_;
    std::uint32_t* bits_ = nullptr;
    HDC dc_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};

// What the canvas must show for decoded art: the colour where opaque, the background elsewhere.
std::vector<std::uint32_t> OverBackground(const std::vector<std::uint32_t>& art) {
    std::vector<std::uint32_t> expected;
    for (const std::uint32_t pixel : art)
        expected.push_back((pixel >> 24) == 0 ? kBackground : (pixel & 0xFFFFFF));
    return expected;
}

// The mask that lists drawing without alpha rely on, as ILD_MASK draws it: black where opaque, the background
// left alone elsewhere.
std::vector<std::uint32_t> MaskOf(const std::vector<std::uint32_t>& art) {
    std::vector<std::uint32_t> expected;
    for (const std::uint32_t pixel : art)
        expected.push_back((pixel >> 24) == 0 ? kBackground : 0u);
    return expected;
}

TEST(ToolbarImages, BothListsDrawEveryPictureAsTheArtSays) {
    InitControls();
    ToolbarImages images;
    ASSERT_TRUE(images.Create());
    for (const HIMAGELIST list : {images.Normal(), images.Disabled()}) {
        EXPECT_EQ(::ImageList_GetImageCount(list), static_cast<int>(ToolbarPictures().size()));
        int width = 0;
        int height = 0;
        ::ImageList_GetIconSize(list, &width, &height);
        EXPECT_EQ(width, 16);
        EXPECT_EQ(height, 16);
    }
    Canvas canvas;
    for (int image = 0; image < static_cast<int>(ToolbarPictures().size()); ++image) {
        const ToolbarPicture& picture = ToolbarPictures()[static_cast<std::size_t>(image)];
        SCOPED_TRACE(std::string(picture.name));
        const std::vector<std::uint32_t> art = DecodeToolbarPicture(picture);
        EXPECT_EQ(canvas.Draw(images.Normal(), image), OverBackground(art));
        EXPECT_EQ(canvas.Draw(images.Disabled(), image), OverBackground(GreyedToolbarPixels(art)));
        EXPECT_EQ(canvas.Draw(images.Normal(), image, ILD_MASK), MaskOf(art));
        EXPECT_EQ(canvas.Draw(images.Disabled(), image, ILD_MASK), MaskOf(art));
    }
}

constexpr wchar_t kFrameClass[] = L"QuillonTestToolbarFrame";

class Frame : public uikit::Window {
public:
    Frame() {
        RegisterWindowClass(kFrameClass, CS_HREDRAW | CS_VREDRAW, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
        uikit::WindowCreation creation;
        creation.className = kFrameClass;
        creation.title = L"Images de la barre d'outils";
        creation.width = 640;
        creation.height = 200;
        Create(creation);
    }
};

TEST(ToolbarImages, DockToolbarsShowThePicturesAndLetGoOfThemWithTheDock) {
    InitControls();
    Frame frame;
    ASSERT_NE(frame.Handle(), nullptr);
    uikit::ActionList actions;
    actions.Add({.name = "FileNew"});
    actions.Add({.name = "EditDelete"});
    HWND toolbar = nullptr;
    {
        ToolbarDock dock;
        ASSERT_TRUE(dock.Create(frame.Handle()));
        toolbar = dock.AddToolbar(actions, L"Standard", {"FileNew", "-", "EditDelete"});
        ASSERT_NE(toolbar, nullptr);
        const auto normal = reinterpret_cast<HIMAGELIST>(::SendMessageW(toolbar, TB_GETIMAGELIST, 0, 0));
        const auto disabled = reinterpret_cast<HIMAGELIST>(::SendMessageW(toolbar, TB_GETDISABLEDIMAGELIST, 0, 0));
        ASSERT_NE(normal, nullptr);
        ASSERT_NE(disabled, nullptr);
        EXPECT_EQ(::ImageList_GetImageCount(normal), static_cast<int>(ToolbarPictures().size()));

        TBBUTTON button{};
        ASSERT_TRUE(::SendMessageW(toolbar, TB_GETBUTTON, 2, reinterpret_cast<LPARAM>(&button)));
        EXPECT_EQ(button.iBitmap, ToolbarPictureIndex("EditDelete")) << "the picture named after the command";
        Canvas canvas;
        EXPECT_EQ(canvas.Draw(normal, button.iBitmap),
                  OverBackground(DecodeToolbarPicture(
                      ToolbarPictures()[static_cast<std::size_t>(ToolbarPictureIndex("EditDelete"))])));
        actions.DetachToolbar(toolbar);
    }
    // The window and its toolbar live on; the lists are gone and the toolbar no longer points at them.
    ASSERT_TRUE(::IsWindow(toolbar));
    EXPECT_EQ(::SendMessageW(toolbar, TB_GETIMAGELIST, 0, 0), 0);
    EXPECT_EQ(::SendMessageW(toolbar, TB_GETDISABLEDIMAGELIST, 0, 0), 0);
}

}  // namespace
}  // namespace quillon::app
