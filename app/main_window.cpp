#include "app/main_window.h"

#include <commctrl.h>

#include <shellapi.h>

#include <cwchar>
#include <utility>

#include "app/core/title.h"
#include "app/startup_flags.h"
#include "core/ui/action.h"
#include "platform/files.h"
#include "platform/system_error.h"
#include "platform/wide.h"

namespace quillon::app {
namespace {

using platform::ToU16;
using platform::ToWide;

constexpr int kEditorId = 100;
constexpr DWORD kMenuClosed = 0xFFFF;

std::wstring CaretPositionText(int column, int line) {
    wchar_t text[32] = {};
    std::swprintf(text, std::size(text), L"%4d:%4d", column, line);
    return text;
}

std::wstring EnvironmentVariable(const wchar_t* name) {
    const DWORD size = ::GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0)
        return {};
    std::wstring value(size, L'\0');
    value.resize(::GetEnvironmentVariableW(name, value.data(), size));
    return value;
}

}  // namespace

TMain::TMain(ui::Prompts& prompts, std::filesystem::path programFolder, appshell::SettingsLocation settingsLocation)
    : prompts_(prompts), programFolder_(std::move(programFolder)), settingsStore_(std::move(settingsLocation)) {}

bool TMain::Create() {
    RegisterWindowClass(kClassName, CS_HREDRAW | CS_VREDRAW, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1),
                        ::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1)));
    uikit::WindowCreation creation;
    creation.className = kClassName;
    creation.title = ToWide(WindowTitle(kUntitledName, false));
    creation.style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    creation.width = kDesignedWidth;
    creation.height = kDesignedHeight;
    return Window::Create(creation);
}

bool TMain::OnCreate() {
    // Other instances may look for it; nothing here waits on it.
    instanceMutex_.reset(::CreateMutexW(nullptr, FALSE, L"Quillon"));

    DeclareActions();
    DeclareAnalysisActions();
    BuildMenus();
    if (!toolbarDock_.Create(Handle()) || !statusBar_.Create(Handle()))
        return false;
    BuildToolbars();
    // The user's own shortcuts replace the commands' defaults, in the menus and the accelerators alike.
    shortcutMap_.LoadAndApply(actions_);
    RECT client{};
    ::GetClientRect(Handle(), &client);
    if (!editor_.Create(Handle(), client, kEditorId))
        return false;
    ConnectEditorEvents();
    findReplace_ = std::make_unique<documents::FindReplace>(Handle(), editor_);
    if (!CreateLabelChooser() || !CreateAnalysisWindows() || !wndVars_.Create(Handle()))
        return false;

    ClearDocument();
    currentFileName_ = ToWide(kUntitledName);
    UpdateTitle();
    statusBar_.SetText(StatusBar::kCaretPanel, CaretPositionText(editor_.CaretColumn(), editor_.CaretLine()));
    comSpecPath_ = EnvironmentVariable(L"COMSPEC");

    // A file of that name beside the program would pass for the untitled document's file when saving.
    const std::filesystem::path strayUntitled = programFolder_ / ToWide(kUntitledName);
    if (platform::FileExists(strayUntitled))
        ::DeleteFileW(strayUntitled.c_str());

    ::DragAcceptFiles(Handle(), TRUE);
    ::AddClipboardFormatListener(Handle());
    UpdateClipboardActions();
    Layout();
    return true;
}

void TMain::ConnectEditorEvents() {
    editor::EditorEvents& events = editor_.Events();
    events.statusChange = [this](unsigned changes) { OnEditorStatusChange(changes); };
    events.textChange = [this] { OnEditorTextChange(); };
    events.specialLineColors = [this](int line) {
        if (errorLine_ > 0 && line == errorLine_)
            return editor::LineColors{kErrorLineForeground, kErrorLineBackground};
        return editor::LineColors{};
    };
    events.gutterClick = [this](int line) { SynEditGutterClick(line); };
    events.rightButtonDown = [this](POINT at) {
        ::ClientToScreen(editor_.Handle(), &at);
        ShowEditorPopup(at);
    };
}

void TMain::OnEditorStatusChange(unsigned changes) {
    HideLabelChooser();
    UpdateToggleButtons();
    if (changes & editor::kSelectionChanged)
        UpdateClipboardActions();
    if (changes & (editor::kCaretColumnChanged | editor::kCaretLineChanged))
        statusBar_.SetText(StatusBar::kCaretPanel, CaretPositionText(editor_.CaretColumn(), editor_.CaretLine()));
    if (changes & editor::kModifiedChanged)
        UpdateTitle();
}

void TMain::OnEditorTextChange() {
    ClearErrorLine();
    // A load or an undo changes the caret's line without always moving the caret.
    UpdateToggleButtons();
    actions_.SetEnabled("EditUndo", editor_.CanUndo());
    actions_.SetEnabled("EditRedo", editor_.CanRedo());
    // Follows the file's attributes, so that a file made writable elsewhere can be saved again.
    PreserveErrors(currentFileName_, false);
}

void TMain::ShowEditorPopup(POINT screenPoint) {
    UpdateClipboardActions();
    actions_.SyncMenu(editorPopup_.get());
    const UINT command = ::TrackPopupMenu(editorPopup_.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, screenPoint.x,
                                          screenPoint.y, 0, Handle(), nullptr);
    if (command != 0)
        actions_.Execute(static_cast<int>(command));
}

void TMain::ShowHint(int commandId) {
    const ui::Action* action = actions_.Table().FindById(commandId);
    statusBar_.SetText(StatusBar::kHintPanel,
                       action != nullptr ? platform::Widen(ui::LongHint(action->hint)) : std::wstring());
}

void TMain::UpdateTitle() {
    ::SetWindowTextW(Handle(), ToWide(WindowTitle(ToU16(currentFileName_), editor_.IsModified())).c_str());
}

void TMain::SetErrorLine(int line) {
    if (line == errorLine_)
        return;
    const int previous = errorLine_;
    errorLine_ = line;
    if (previous > 0)
        editor_.InvalidateLine(previous);
    if (line > 0)
        editor_.InvalidateLine(line);
}

bool TMain::PreTranslateMessage(MSG& message) {
    if ((findReplace_ && findReplace_->PreTranslateMessage(message)) || PreTranslateLabelChooserMessage(message) ||
        PreTranslateAnalysisMessage(message) || PreTranslateVarsWindowMessage(message))
        return true;
    if (Handle() == nullptr || (message.hwnd != Handle() && !::IsChild(Handle(), message.hwnd)))
        return false;
    if (message.message == WM_KEYDOWN && message.wParam == VK_CLEAR) {
        ::MessageBeep(0);
        return true;
    }
    const HACCEL accelerators = actions_.Accelerators();
    return accelerators != nullptr && ::TranslateAcceleratorW(Handle(), accelerators, &message) != 0;
}

void TMain::Layout() {
    RECT client{};
    ::GetClientRect(Handle(), &client);
    const int width = client.right - client.left;
    const int dockHeight = toolbarDock_.Resize();
    const int statusHeight = statusBar_.Resize(width);
    const int editorHeight = LayoutErrorList(dockHeight, width, client.bottom - statusHeight) - dockHeight;
    ::MoveWindow(editor_.Handle(), 0, dockHeight, width, editorHeight > 0 ? editorHeight : 0, TRUE);
}

bool TMain::OnSize(int, int) {
    Layout();
    return true;
}

bool TMain::OnCommand(int id, int notifyCode, HWND) {
    if (id == kLabelChooserId) {
        OnLabelChooserCommand(notifyCode);
        return true;
    }
    const int recentIndex = id - kFirstRecentFileCommand;
    if (recentIndex >= 0 && static_cast<std::size_t>(recentIndex) < kRecentFilesCapacity) {
        OpenRecentFile(static_cast<std::size_t>(recentIndex));
        return true;
    }
    return actions_.Execute(id);
}

bool TMain::OnNotify(const NMHDR& header, LRESULT& result) {
    switch (header.code) {
        case TTN_GETDISPINFOW:
            return actions_.FillToolTip(*reinterpret_cast<NMTTDISPINFOW*>(const_cast<NMHDR*>(&header)));
        case TBN_HOTITEMCHANGE: {
            const auto& change = reinterpret_cast<const NMTBHOTITEM&>(header);
            ShowHint((change.dwFlags & HICF_LEAVING) ? 0 : change.idNew);
            result = 0;
            return true;
        }
        case RBN_HEIGHTCHANGE:
            Layout();
            return true;
        default:
            return false;
    }
}

bool TMain::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (findReplace_ && findReplace_->HandleMessage(message, wParam, lParam)) {
        result = 0;
        return true;
    }
    switch (message) {
        case WM_SETFOCUS:
            ::SetFocus(editor_.Handle());
            result = 0;
            return true;
        case WM_INITMENUPOPUP:
            UpdateClipboardActions();
            actions_.SyncMenu(reinterpret_cast<HMENU>(wParam));
            result = 0;
            return true;
        case WM_MENUSELECT:
            ShowHint(HIWORD(wParam) == kMenuClosed && lParam == 0 ? 0 : LOWORD(wParam));
            result = 0;
            return true;
        case WM_CLIPBOARDUPDATE:
            UpdateClipboardActions();
            result = 0;
            return true;
        case WM_CONTEXTMENU:
            if (const auto source = reinterpret_cast<HWND>(wParam);
                source == toolbarDock_.Handle() || IsOwnToolbar(source)) {
                POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
                if (lParam == -1)
                    ::GetCursorPos(&at);
                const platform::MenuHandle menu = BuildToolbarsMenu();
                ChooseToolbarsMenuItem(static_cast<UINT>(
                    ::TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, Handle(), nullptr)));
                result = 0;
                return true;
            }
            // A right click has already opened the menu; from the keyboard it opens only over a selection.
            if (reinterpret_cast<HWND>(wParam) == editor_.Handle() && lParam == -1 && editor_.HasSelection()) {
                POINT at = editor_.CaretXY();
                ::ClientToScreen(editor_.Handle(), &at);
                ShowEditorPopup(at);
            }
            result = 0;
            return true;
        case WM_WINDOWPOSCHANGED:
            // Not WM_SHOWWINDOW, which a window shown maximised does not receive.
            if ((reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_SHOWWINDOW) && !firstShown_) {
                firstShown_ = true;
                OnFirstShow();
            }
            return false;
        case WM_DROPFILES:
            DropFiles(reinterpret_cast<HDROP>(wParam));
            result = 0;
            return true;
        case WM_QUERYENDSESSION: {
            const bool mayEnd = OnCloseQuery();
            if (DebugMode())
                WriteDebugLine(L"Message : WM_QUERRYENDSESSION");
            result = mayEnd ? TRUE : FALSE;
            return true;
        }
        case WM_ENDSESSION:
            // The session ends without WM_CLOSE or WM_DESTROY: what a close keeps is kept now.
            if (wParam != FALSE) {
                SaveSettings();
                SaveRecentFiles();
                SaveShortcutMap();
            }
            result = 0;
            return true;
        default:
            return false;
    }
}

bool TMain::OnClose() {
    // Never while a run waits on the stack: the close is carried out when the last run has ended.
    if (launcher_.ActiveRuns() > 0) {
        closeAfterRuns_ = true;
        return true;
    }
    if (!OnCloseQuery())
        return true;
    SaveSettings();
    SaveRecentFiles();
    return false;
}

void TMain::SaveShortcutMap() {
    try {
        shortcutMap_.Save(actions_);
    } catch (const platform::SystemError&) {
        // A settings key that cannot be written loses the shortcuts only; the program still ends normally.
    }
}

void TMain::OnDestroy() {
    ::RemoveClipboardFormatListener(Handle());
    // Written back in full, also when the window goes without its close handling (the "/s" mode).
    SaveShortcutMap();
    for (const DockedToolbar& toolbar : toolbars_)
        actions_.DetachToolbar(toolbar.handle);
    // Its dialogs went with the window.
    findReplace_.reset();
    ::PostQuitMessage(0);
}

}  // namespace quillon::app
