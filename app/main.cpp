#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <memory>

#include "editor/batch_editor.h"
#include "errorreport/error_handler.h"
#include "platform/files.h"
#include "uikit/handler_errors.h"
#include "uikit/window.h"

// Until the main window arrives with the application shell, the program shows the editor filling a frame, holding
// the file named on the command line.
namespace {

constexpr wchar_t kFrameClass[] = L"TMain";

class Frame : public quillon::uikit::Window {
public:
    quillon::editor::BatchEditor& Editor() { return editor_; }

protected:
    bool OnCreate() override {
        RECT client{};
        ::GetClientRect(Handle(), &client);
        return editor_.Create(Handle(), client);
    }
    bool OnSize(int width, int height) override {
        ::MoveWindow(editor_.Handle(), 0, 0, width, height, TRUE);
        return true;
    }
    bool OnMessage(UINT message, WPARAM, LPARAM, LRESULT& result) override {
        if (message == WM_SETFOCUS) {
            ::SetFocus(editor_.Handle());
            result = 0;
            return true;
        }
        return false;
    }
    void OnDestroy() override { ::PostQuitMessage(0); }

private:
    quillon::editor::BatchEditor editor_;
};

void LoadCommandLineFile(quillon::editor::BatchEditor& editor) {
    int count = 0;
    std::unique_ptr<LPWSTR, decltype(&::LocalFree)> arguments(::CommandLineToArgvW(::GetCommandLineW(), &count),
                                                              &::LocalFree);
    if (arguments == nullptr || count < 2)
        return;
    try {
        editor.LoadText(quillon::platform::ReadFileBytes(arguments.get()[1]));
    } catch (const std::exception&) {
        // A file that cannot be read leaves the editor empty.
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
    quillon::errorreport::InstallUnhandledErrorHandler();
    quillon::uikit::SetHandlerErrorReporter(&quillon::errorreport::ReportCurrentException);
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);

    quillon::uikit::Window::RegisterWindowClass(kFrameClass, CS_HREDRAW | CS_VREDRAW,
                                                reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    Frame frame;
    quillon::uikit::WindowCreation creation;
    creation.className = kFrameClass;
    creation.title = L"Quillon - [Fichier non enregistr\u00E9]";
    creation.width = 800;
    creation.height = 600;
    if (!frame.Create(creation))
        return 1;
    LoadCommandLineFile(frame.Editor());
    ::ShowWindow(frame.Handle(), showCommand);
    ::SetFocus(frame.Editor().Handle());

    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
