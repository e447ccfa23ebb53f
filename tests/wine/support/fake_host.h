#pragma once
// The main window as a feature sees it, for a feature's own tests: a visible top-level window holding a real editor
// (and the feature's panel under it), scripted prompts, a settings key of the test's own, a real launcher, and a
// record of the hints and the error line. The feature under test is attached once; the host passes it the editor's
// events, its commands and its keys like the main window does. A fixture declares the feature after the host (it
// takes the host) and destroys the host's window first, in its own destructor, as the main window goes before its
// features.

#include <windows.h>

#include <commctrl.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "documents/core/read_only.h"
#include "editor/batch_editor.h"
#include "host/feature.h"
#include "host/feature_host.h"
#include "host/process_launcher.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "settings/settings_store.h"
#include "tests/kit/scripted_prompts.h"
#include "tests/wine/support/top_level_window.h"
#include "uikit/action_list.h"
#include "uikit/window.h"

namespace quillon::wine_test {

inline settings::SettingsLocation FakeHostSettingsLocation() {
    settings::SettingsLocation location;
    location.productKeyPath = "Software\\QuillonFeatureTests";
    location.settingsKeyPath = "Software\\QuillonFeatureTests\\Settings";
    return location;
}

class FakeHost : public host::FeatureHost, public uikit::Window {
public:
    static constexpr wchar_t kClassName[] = L"QuillonFakeHost";

    FakeHost() { platform::RegistryKey::Delete(HKEY_CURRENT_USER, FakeHostSettingsLocation().productKeyPath); }
    ~FakeHost() override {
        Destroy();
        platform::RegistryKey::Delete(HKEY_CURRENT_USER, FakeHostSettingsLocation().productKeyPath);
    }

    // Creates the window and the editor, then gives the feature its actions and its windows.
    bool Attach(host::Feature& feature) {
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_BAR_CLASSES};
        ::InitCommonControlsEx(&controls);
        feature_ = &feature;
        RegisterWindowClass(kClassName, CS_HREDRAW | CS_VREDRAW, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
        return Window::Create(VisibleTopLevel(kClassName, L"Fake host"));
    }

    // What the documents' Open does: the file read whole, then the document replaced.
    bool LoadDocument(const std::filesystem::path& path) {
        ReplaceDocument(platform::ReadFileBytes(path), host::CurrentFile(std::filesystem::absolute(path)));
        return true;
    }

    // A toolbar of the actions named, kept in step with them as the main window's toolbars are.
    HWND AddToolbar(const std::vector<std::string>& names) {
        const HWND toolbar = ::CreateWindowExW(0, TOOLBARCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT, 0, 0, 0,
                                               0, Handle(), nullptr, ::GetModuleHandleW(nullptr), nullptr);
        ::SendMessageW(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
        std::vector<TBBUTTON> buttons = actions.BuildToolbarButtons(names);
        ::SendMessageW(toolbar, TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
        actions.AttachToolbar(toolbar);
        return toolbar;
    }

    // The main window's message loop step for the feature's keys.
    bool PreTranslateMessage(const MSG& message) { return feature_->PreTranslateMessage(message); }

    HWND Owner() const override { return Handle(); }
    ui::Prompts& Prompts() override { return prompts; }
    settings::SettingsStore& Settings() override { return store; }
    editor::BatchEditor& Editor() override { return editor; }
    const host::CurrentFile& File() const override { return file; }
    void SetFile(host::CurrentFile newFile) override { file = std::move(newFile); }
    void ReplaceDocument(const std::string& bytes, host::CurrentFile newFile) override {
        editor.LoadText(bytes);
        errorLine = 0;
        feature_->OnDocumentReplaced();
        file = std::move(newFile);
    }
    bool SaveIfModified() override { return true; }
    bool MayWriteDocument(const std::filesystem::path& path) override {
        return feature_->MayWriteDocument(path) && (!mayWrite || mayWrite(path));
    }
    void PreserveErrors(bool) override {
        file = file.WithReadOnly(!file.IsUntitled() && documents::CheckReadOnly(platform::GetAttributes(file.Path())));
    }
    void ShowHint(const std::wstring& text) override { hint = text; }
    void Relayout() override {
        RECT client{};
        ::GetClientRect(Handle(), &client);
        const int bottom = feature_->LayoutBottom(0, client.right, client.bottom);
        ::MoveWindow(editor.Handle(), 0, 0, client.right, bottom, TRUE);
    }
    void SetErrorLine(int line) override { errorLine = line; }
    host::ProcessLauncher& Launcher() override { return launcher; }

    ui::ScriptedPrompts prompts;
    settings::SettingsStore store{FakeHostSettingsLocation()};
    editor::BatchEditor editor;
    uikit::ActionList actions;
    host::CurrentFile file;
    host::ProcessLauncher launcher{prompts};
    std::wstring hint;
    int errorLine = 0;
    // What the other features of a main window would answer before a write; none by default.
    std::function<bool(const std::filesystem::path&)> mayWrite;

protected:
    bool OnCreate() override {
        feature_->DeclareActions(actions);
        RECT client{};
        ::GetClientRect(Handle(), &client);
        if (!editor.Create(Handle(), client, 100))
            return false;
        editor::EditorEvents& events = editor.Events();
        events.statusChange = [this](unsigned changes) { feature_->OnEditorStatusChange(changes); };
        events.textChange = [this] {
            errorLine = 0;
            feature_->OnEditorTextChange();
        };
        events.gutterClick = [this](int line) { feature_->OnGutterClick(line); };
        if (!feature_->CreateWindows())
            return false;
        Relayout();
        return true;
    }
    bool OnCommand(int id, int notifyCode, HWND) override {
        return feature_->OnCommand(id, notifyCode) || actions.Execute(id);
    }
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        if (feature_ != nullptr && feature_->OnMessage(message, wParam, lParam)) {
            result = 0;
            return true;
        }
        return false;
    }
    bool OnSize(int, int) override {
        Relayout();
        return true;
    }

private:
    host::Feature* feature_ = nullptr;
};

}  // namespace quillon::wine_test
