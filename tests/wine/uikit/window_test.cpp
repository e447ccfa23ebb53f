/*
 * Exercises the Window and Dialog base classes on real windows, through small subclasses that
 * record which handlers were called and carry data in and out. Messages are sent synchronously, so
 * a handler has finished by the time the next check runs. Tests keep a copy of the raw HWND,
 * because the object's own handle becomes null when the window goes, and the copy is what proves
 * the window is really destroyed. The modal dialog needs its probe set up before ShowModal, which
 * does not return until the dialog ends.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "dialog_probe.h"
#include "uikit/dialog.h"
#include "uikit/window.h"

namespace quillon::uikit {
namespace {

constexpr wchar_t kClass[] = L"QuillonTestWindow";

class RecordingWindow : public Window {
public:
    // The two flags are set in the initialiser list because Create already calls OnCreate, which
    // reads refuseCreation_. The class must be registered before Create can use its name. The
    // outcome goes to created_ since a constructor cannot return it.
    explicit RecordingWindow(bool refuseCreation = false, bool keepOpen = false)
        : refuseCreation_(refuseCreation), keepOpen_(keepOpen) {
        RegisterWindowClass(kClass);
        WindowCreation creation;
        creation.className = kClass;
        creation.title = L"Fenêtre";
        created_ = Create(creation);
    }

    bool created_ = false;
    std::vector<int> commands_;
    int closes_ = 0;
    int destroys_ = 0;

protected:
    // Returning false refuses the window: Create then fails and Handle() stays null.
    bool OnCreate() override { return !refuseCreation_; }
    // Returning true marks the command as handled.
    bool OnCommand(int id, int, HWND) override {
        commands_.push_back(id);
        return true;
    }
    // True means that the close was dealt with and the window stays; false lets the default close
    // destroy it.
    bool OnClose() override {
        ++closes_;
        return keepOpen_;
    }
    void OnDestroy() override { ++destroys_; }

private:
    bool refuseCreation_;
    bool keepOpen_;
};

TEST(Window, DispatchesToItsHandlersAndForgetsItsHandleOnceDestroyed) {
    RecordingWindow window;
    ASSERT_TRUE(window.created_);
    const HWND hwnd = window.Handle();
    ::SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(42, 0), 0);
    // MAKEWPARAM(42, 0) puts the id in the low word and a notification code of 0 in the high word,
    // so the handler must receive 42.
    EXPECT_EQ(window.commands_, std::vector<int>{42});

    ::SendMessageW(hwnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(window.closes_, 1);
    EXPECT_EQ(window.destroys_, 1) << "the default close destroys the window";
    EXPECT_EQ(window.Handle(), nullptr);
    EXPECT_FALSE(::IsWindow(hwnd));
}

// The inner block ends the object's life while its window is still open, so the last check sees
// what the destructor did.
TEST(Window, CloseHandlerCanKeepTheWindowAndTheDestructorDestroysIt) {
    HWND hwnd = nullptr;
    {
        RecordingWindow window(false, true);
        hwnd = window.Handle();
        ::SendMessageW(hwnd, WM_CLOSE, 0, 0);
        EXPECT_TRUE(::IsWindow(hwnd));
    }
    EXPECT_FALSE(::IsWindow(hwnd));
}

TEST(Window, RefusedCreationLeavesNoWindow) {
    RecordingWindow window(true);
    EXPECT_FALSE(window.created_);
    EXPECT_EQ(window.Handle(), nullptr);
}

// The caller sets initialName before showing the dialog, OnInit copies it into the field, and OnOK
// copies the field to name before the window goes.
class NameDialog : public Dialog {
public:
    std::wstring initialName;
    std::wstring name;
    bool initialised = false;

protected:
    DialogLayout Layout() const override {
        // Static storage keeps the rows alive after the function returns, so the layout can refer
        // to them.
        static constexpr DialogRow kRows[] = {
            {10, kEdit, "", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, 11, 11, 159, 18},
            {IDOK, kButton, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 95, 44, 75, 21},
        };
        return {"Nom", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 180, 75, kRows};
    }
    bool OnInit() override {
        initialised = true;
        ::SetDlgItemTextW(Handle(), 10, initialName.c_str());
        return true;
    }
    void OnOK() override {
        // Room for 63 characters and the terminating null; GetDlgItemTextW cuts longer text.
        wchar_t text[64] = {};
        ::GetDlgItemTextW(Handle(), 10, text, 64);
        // Read before End, since the field disappears with the dialog and the caller looks at name
        // afterwards.
        name = text;
        End(IDOK);
    }
};

TEST(Dialog, ModalDialogFromAnInMemoryTemplateCarriesItsDataInAndOut) {
    NameDialog dialog;
    dialog.initialName = L"Quillon";
    std::wstring shownCaption;
    testing::DialogProbe probe({[&](HWND window) {
        shownCaption = testing::TextOf(window);
        // End moves the caret behind the existing text and drops any selection, so " 6" is
        // appended and "Quillon" becomes "Quillon 6" instead of being replaced.
        testing::PressKey(::GetFocus(), VK_END);
        testing::TypeText(::GetFocus(), L" 6");
        testing::PressKey(::GetFocus(), VK_RETURN);
    }});
    EXPECT_EQ(dialog.ShowModal(nullptr), IDOK);
    EXPECT_EQ(shownCaption, L"Nom");
    EXPECT_EQ(dialog.name, L"Quillon 6");
    EXPECT_EQ(dialog.Handle(), nullptr);
}

TEST(Dialog, ModelessDialogIsDestroyedByEndAndByItsOwner) {
    NameDialog dialog;
    ASSERT_TRUE(dialog.CreateModeless(nullptr));
    EXPECT_TRUE(dialog.initialised);
    // NameDialog has no OnCancel of its own, so the command sent below exercises the base class's
    // handling.
    const HWND hwnd = dialog.Handle();
    ::SendMessageW(hwnd, WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(::IsWindow(hwnd)) << "Cancel ends a modeless dialog by destroying it";
    EXPECT_EQ(dialog.Handle(), nullptr);

    HWND kept = nullptr;
    {
        NameDialog scoped;
        ASSERT_TRUE(scoped.CreateModeless(nullptr));
        // Copied out of the block, because scoped and its Handle() no longer exist when the check
        // runs.
        kept = scoped.Handle();
    }
    EXPECT_FALSE(::IsWindow(kept)) << "the object takes its window with it";
}

}  // namespace
}  // namespace quillon::uikit
