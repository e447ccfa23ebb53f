#pragma once
// One feature of the main window (documents, runs, analysis, code generation): it declares its commands, owns its
// state and windows, and hears of the events of the editor and of the window that concern it. Everything it needs
// of the window comes through the FeatureHost it was given.

#include <windows.h>

#include <filesystem>

namespace quillon::uikit {
class ActionList;
}

namespace quillon::host {

class Feature {
public:
    Feature() = default;
    Feature(const Feature&) = delete;
    Feature& operator=(const Feature&) = delete;
    virtual ~Feature() = default;

    // Adds its actions to the window's list; called once, before the menus and toolbars are built.
    virtual void DeclareActions(uikit::ActionList& actions) = 0;
    // Once the window, its menus and its editor exist. False stops the window's creation.
    virtual bool CreateWindows() { return true; }
    virtual void OnFirstShow() {}
    // The settings it owns, read at start-up and written at close.
    virtual void LoadSettings() {}
    virtual void SaveSettings() {}

    // The editor's status changes (editor::StatusChange bits) and text changes, whoever made them.
    virtual void OnEditorStatusChange(unsigned /*changes*/) {}
    virtual void OnEditorTextChange() {}
    virtual void OnGutterClick(int /*line*/) {}
    // A Ctrl+click on the text at a 1-based line and column, the caret already there. True when taken.
    virtual bool OnEditorCtrlClick(int /*line*/, int /*column*/) { return false; }
    // A new document replaced the current one: what belonged to the old one goes.
    virtual void OnDocumentReplaced() {}
    // Before the document's text is written to `path`: false keeps the file as it is; the feature tells the user.
    virtual bool MayWriteDocument(const std::filesystem::path& /*path*/) { return true; }
    // A menu of the window is about to open: the states that are only worked out on demand are brought up to date.
    virtual void BeforeMenuShown() {}

    // The window's WM_COMMAND ids and messages that are not actions. True when handled.
    virtual bool OnCommand(int /*id*/, int /*notifyCode*/) { return false; }
    virtual bool OnMessage(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/) { return false; }
    // Keys for its own child windows, from the message loop, before the shortcuts. True when taken.
    virtual bool PreTranslateMessage(const MSG& /*message*/) { return false; }
    // Places its panel at the bottom of the area from `top` to `bottom`; returns where the editor ends.
    virtual int LayoutBottom(int /*top*/, int /*width*/, int bottom) { return bottom; }
};

}  // namespace quillon::host
