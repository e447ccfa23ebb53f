#pragma once
// The toolbar pictures as image lists, built at run time from the art in app/core/toolbar_art, so every program
// that links the main window gets the same pictures without a resource file. An action's image index is one of
// the ToolbarImage values.

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include "platform/unique_handle.h"
#include "uikit/image_list.h"

namespace quillon::app {

// In the order of the pictures in toolbar_art.cpp.
enum ToolbarImage : int {
    kImageFileNew,
    kImageFileOpen,
    kImageFileSave,
    kImageFilePrint,
    kImageEditUndo,
    kImageEditRedo,
    kImageEditCut,
    kImageEditCopy,
    kImageEditPaste,
    kImageEditDelete,
    kImageFindFind,
    kImageFindNext,
    kImageSoftTestCurrent,
    kImageSoftTestSaved,
    kImageSoftLineToLine,
    kImageSoftSetParams,
    kImageSoftCon,
    kImageFileCompile,
    kImageToolREM,
    kImageToolEcho,
    kImageToolCls,
    kImageToolVar,
    kImageToolGoto,
    kImageWizardCopy,
    kImageWizardBorder,
    kImageWizardKeyboard,
    kImageWizardConvert,
    kImageWizardText,
    kImageBreakpoint,
    kImageCount
};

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
