/*
 * Hosts the toolbars in a rebar control, one band for each toolbar. Create loads the images and
 * makes the rebar, and has to succeed before AddToolbar, which builds a toolbar from action names
 * and inserts it as a new band. Showing, hiding and querying a toolbar then go through its band,
 * found again from the window handle each time. Resize reports the height that the bands take up.
 */
#include "app/toolbar_dock.h"

#include "app/core/toolbar_art.h"

#include <commctrl.h>

namespace quillon::app {

// The body runs before the members are destroyed, so the toolbars are detached from the images
// while images_ still exists. If the rebar has already gone along with its parent, there is
// nothing left to detach.
ToolbarDock::~ToolbarDock() {
    if (rebar_ == nullptr || !::IsWindow(rebar_))
        return;
    const int count = static_cast<int>(::SendMessageW(rebar_, RB_GETBANDCOUNT, 0, 0));
    for (int index = 0; index < count; ++index) {
        REBARBANDINFOW band{};
        band.cbSize = sizeof(band);
        band.fMask = RBBIM_CHILD;
        if (::SendMessageW(rebar_, RB_GETBANDINFOW, index, reinterpret_cast<LPARAM>(&band)) && band.hwndChild)
            ToolbarImages::DetachFrom(band.hwndChild);
    }
}

bool ToolbarDock::Create(HWND owner) {
    owner_ = owner;
    // Images come first, so a failure here leaves no rebar window behind.
    if (!images_.Create())
        return false;
    rebar_ = ::CreateWindowExW(WS_EX_TOOLWINDOW, REBARCLASSNAMEW, nullptr,
                               WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | RBS_VARHEIGHT |
                                   RBS_BANDBORDERS | CCS_NODIVIDER | CCS_TOP,
                               0, 0, 0, 0, owner, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    if (rebar_ == nullptr)
        return false;
    REBARINFO info{};
    info.cbSize = sizeof(info);
    ::SendMessageW(rebar_, RB_SETBARINFO, 0, reinterpret_cast<LPARAM>(&info));
    return true;
}

// The order matters: the button structure size has to be set before buttons are added, and the
// toolbar can be measured only once its images and buttons are in. The CCS styles stop the toolbar
// from placing itself, since its band decides position and size. Returns null if the window cannot
// be created.
HWND ToolbarDock::AddToolbar(uikit::ActionList& actions,
                             const std::wstring& caption,
                             const std::vector<std::string>& names,
                             const std::vector<uikit::ToolbarDropDown>& dropDowns) {
    const HWND toolbar = ::CreateWindowExW(
        0, TOOLBARCLASSNAMEW, caption.c_str(),
        WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NODIVIDER | CCS_NORESIZE | CCS_NOPARENTALIGN, 0,
        0, 0, 0, rebar_, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    if (toolbar == nullptr)
        return nullptr;
    // Commands and tooltip requests go where the menus send theirs.
    ::SendMessageW(toolbar, TB_SETPARENT, reinterpret_cast<WPARAM>(owner_), 0);
    ::SendMessageW(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    images_.AttachTo(toolbar);
    std::vector<TBBUTTON> buttons = actions.BuildToolbarButtons(names, &ToolbarPictureIndex);
    ::SendMessageW(toolbar, TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
    ::SendMessageW(toolbar, TB_AUTOSIZE, 0, 0);
    actions.AttachToolbar(toolbar);
    for (const uikit::ToolbarDropDown& dropDown : dropDowns) {
        // Made for the first drop-down button and then shared by the later toolbars.
        if (!dropDowns_)
            dropDowns_ = std::make_unique<uikit::ToolbarDropDowns>(actions);
        dropDowns_->Add(toolbar, dropDown.command, dropDown.menu);
    }

    // The total size of the buttons becomes the band's minimum, so it cannot be squeezed until
    // buttons are cut off. A toolbar 200 wide gets a minimum and ideal width of 200 and a starting
    // width of 216.
    SIZE size{};
    ::SendMessageW(toolbar, TB_GETMAXSIZE, 0, reinterpret_cast<LPARAM>(&size));
    REBARBANDINFOW band{};
    band.cbSize = sizeof(band);
    band.fMask = RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_STYLE | RBBIM_SIZE | RBBIM_IDEALSIZE;
    band.fStyle = RBBS_CHILDEDGE | RBBS_GRIPPERALWAYS;
    band.hwndChild = toolbar;
    band.cxMinChild = size.cx;
    band.cyMinChild = size.cy;
    band.cx = size.cx + 16;
    band.cxIdeal = size.cx;
    ::SendMessageW(rebar_, RB_INSERTBANDW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&band));
    return toolbar;
}

// The user can drag bands into another order, so an index is good only for the moment and is
// looked up at each use. Gives -1 for a toolbar that is in no band.
int ToolbarDock::BandOf(HWND toolbar) const {
    const int count = static_cast<int>(::SendMessageW(rebar_, RB_GETBANDCOUNT, 0, 0));
    for (int index = 0; index < count; ++index) {
        REBARBANDINFOW band{};
        band.cbSize = sizeof(band);
        band.fMask = RBBIM_CHILD;
        if (::SendMessageW(rebar_, RB_GETBANDINFOW, index, reinterpret_cast<LPARAM>(&band)) &&
            band.hwndChild == toolbar)
            return index;
    }
    return -1;
}

// Hides the whole band, since hiding only the toolbar would leave an empty strip with its gripper.
void ToolbarDock::ShowToolbar(HWND toolbar, bool visible) {
    const int band = BandOf(toolbar);
    if (band >= 0)
        ::SendMessageW(rebar_, RB_SHOWBAND, band, visible ? TRUE : FALSE);
}

// Reads the band's own style and not the window's visibility, so the answer also holds while the
// main window itself is hidden.
bool ToolbarDock::IsToolbarVisible(HWND toolbar) const {
    const int index = BandOf(toolbar);
    if (index < 0)
        return false;
    REBARBANDINFOW band{};
    band.cbSize = sizeof(band);
    band.fMask = RBBIM_STYLE;
    ::SendMessageW(rebar_, RB_GETBANDINFOW, index, reinterpret_cast<LPARAM>(&band));
    return (band.fStyle & RBBS_HIDDEN) == 0;
}

// Measured after the bands are laid out, because a narrower parent can wrap them onto more rows
// and make the rebar taller.
int ToolbarDock::Resize() {
    // The rebar sizes itself to its parent's width on WM_SIZE.
    ::SendMessageW(rebar_, WM_SIZE, 0, 0);
    RECT bounds{};
    ::GetWindowRect(rebar_, &bounds);
    return bounds.bottom - bounds.top;
}

}  // namespace quillon::app
