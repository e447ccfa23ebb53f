#pragma once
// The toolbar pictures as image lists, built at run time from the art in app/core/toolbar_art, so every program
// that links the main window gets the same pictures without a resource file. A button's picture is found by the
// name of its command (ToolbarPictureIndex).

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include "platform/unique_handle.h"
#include "uikit/image_list.h"

namespace quillon::app {

using uikit::ImageListHandle;

// Both looks of every picture: as drawn, and greyed for disabled buttons.
class ToolbarImages {
public:
    // False when the system refuses the bitmaps or the lists.
    bool Create();

    HIMAGELIST Normal() const { return normal_.get(); }
    HIMAGELIST Disabled() const { return disabled_.get(); }

    // Gives a toolbar both lists. The toolbar does not own them: detach before they go.
    void AttachTo(HWND toolbar) const;
    static void DetachFrom(HWND toolbar);

private:
    ImageListHandle normal_;
    ImageListHandle disabled_;
};

}  // namespace quillon::app
