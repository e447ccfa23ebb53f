/*
 * Joins a set of feature objects into one editor window: the constructor builds them, BuildFrame
 * gathers their actions into menus, toolbars and shortcuts, and window messages and editor events
 * are then passed along the features_ list. In the handlers that return a bool, the first feature
 * to answer true ends the search, so list order is priority; plain notifications reach the whole
 * list. Code that needs a window handle belongs in BuildFrame or later, because the features are
 * constructed before the window exists. The current file, the error line and the editor's modified
 * state are shared: the title, the caret panel and the line colours are derived from them and must
 * be refreshed when they change.
 */
#include "app/main_window.h"

#include <commctrl.h>

#include <shellapi.h>

#include <algorithm>
#include <cwchar>
#include <utility>

#include "analysis/analysis_commands.h"
#include "app/core/frame_settings.h"
#include "app/core/title.h"
#include "codegen/batch_completion.h"
#include "codegen/conversion_commands.h"
#include "codegen/core/snippets.h"
#include "codegen/goto_line_commands.h"
#include "codegen/quick_insert_commands.h"
#include "codegen/sample_commands.h"
#include "codegen/snippet_commands.h"
#include "compile/compile_commands.h"
#include "components/component_commands.h"
#include "config/config_commands.h"
#include "documents/document_commands.h"
#include "help/help_commands.h"
#include "host/startup_flags.h"
#include "platform/files.h"
#include "platform/system.h"
#include "platform/system_error.h"
#include "platform/wide.h"
#include "printing/print_commands.h"
#include "run/run_commands.h"
#include "shortcuts/shortcut_commands.h"
#include "uikit/handler_errors.h"
#include "uikit/modeless_dialogs.h"
#include "wizards/new_items_commands.h"
#include "wizards/new_items_drop.h"
#include "wizards/wizard_commands.h"

namespace quillon::app {
namespace {

using platform::ToWide;

constexpr int kEditorId = 100;
// The high word of WM_MENUSELECT's wParam when a menu closes; it means that only together with a
// null menu handle in lParam.
constexpr DWORD kMenuClosed = 0xFFFF;
constexpr COLORREF kErrorLineBackground = RGB(128, 0, 0);
constexpr COLORREF kErrorLineForeground = RGB(255, 255, 255);

std::wstring CaretPositionText(int column, int line) {
    wchar_t text[32] = {};
    std::swprintf(text, std::size(text), L"%4d:%4d", column, line);
    return text;
}

}  // namespace

// Builds the features in the order in which they will be offered events. They receive *this while
// the window has no handle yet, so their constructors must not count on Owner() being a real
// window.
TMain::TMain(ui::Prompts& prompts, std::filesystem::path programFolder, settings::SettingsLocation settingsLocation)
    : prompts_(prompts), programFolder_(std::move(programFolder)), settingsStore_(std::move(settingsLocation)) {
    settingsStore_.SetWriteFailureHandler([this] { ReportSettingsWriteFailure(); });
    documents_ = std::make_unique<documents::DocumentCommands>(*this, programFolder_);
    runs_ = std::make_unique<run::RunCommands>(*this);
    auto quickInserts = std::make_unique<codegen::QuickInsertCommands>(*this);
    // The reference is taken before the move empties the pointer. It stays valid afterwards,
    // because the vector holds pointers and its growth never moves the feature itself.
    codegen::QuickInsertCommands& quickInsertCommands = *quickInserts;
    otherFeatures_.push_back(std::move(quickInserts));
    otherFeatures_.push_back(std::make_unique<codegen::SnippetCommands>(*this));
    otherFeatures_.push_back(std::make_unique<codegen::SampleCommands>(*this));
    otherFeatures_.push_back(std::make_unique<codegen::GotoLineCommands>(*this));
    otherFeatures_.push_back(std::make_unique<codegen::BatchCompletion>(*this));
    otherFeatures_.push_back(std::make_unique<codegen::ConversionCommands>(*this));
    otherFeatures_.push_back(std::make_unique<analysis::AnalysisCommands>(*this));
    otherFeatures_.push_back(std::make_unique<compile::CompileCommands>(*this, programFolder_));
    otherFeatures_.push_back(std::make_unique<help::HelpCommands>(*this, programFolder_));
    auto wizards = std::make_unique<wizards::WizardCommands>(*this);
    wizards::WizardCommands& wizardCommands = *wizards;
    // A plain pointer kept for SetKyrMessageDialog; otherFeatures_ owns the object.
    wizards_ = wizards.get();
    otherFeatures_.push_back(std::move(wizards));
    auto printing = std::make_unique<printing::PrintCommands>(*this);
    printing::PrintCommands& printCommands = *printing;
    otherFeatures_.push_back(std::move(printing));
    // A newly made item is opened by wrapping its path as a file drop, so it takes the same route
    // as a file dropped on the window. When no drop can be made, nothing is opened.
    otherFeatures_.push_back(
        std::make_unique<wizards::NewItemsCommands>(*this, programFolder_, [this](const std::filesystem::path& path) {
            if (const HDROP drop = wizards::MakeFileDrop(path))
                documents_->DropFiles(drop);
        }));
    otherFeatures_.push_back(std::make_unique<shortcuts::ShortcutCommands>(*this));
    otherFeatures_.push_back(std::make_unique<components::ComponentCommands>(*this, programFolder_));
    // The configuration feature reaches printing, quick inserts, runs and wizards only through
    // these callbacks. They capture references to objects built above, which is why it is created
    // last.
    config::ConfigOptions configOptions;
    configOptions.applyPrintOptions = [&printCommands] { printCommands.ApplySettings(); };
    configOptions.applySessionChoices = [this, &quickInsertCommands](bool sortLabels, bool minimize) {
        quickInsertCommands.SetSortLabels(sortLabels);
        runs_->SetMinimizeForRun(minimize);
    };
    configOptions.applyFont = [&wizardCommands](const config::SampleFont& font) {
        wizardCommands.SetBorderFont(font.name, font.points);
    };
    otherFeatures_.push_back(std::make_unique<config::ConfigCommands>(*this, std::move(configOptions)));
    // Filled only once otherFeatures_ is complete: documents first, then runs, then the others in
    // the order they were added. Moving an entry changes which feature gets the first chance at a
    // message, a key or a command.
    features_ = {documents_.get(), runs_.get()};
    for (const auto& feature : otherFeatures_)
        features_.push_back(feature.get());
}

// Defined here rather than in the header, where DocumentCommands and RunCommands are only
// declared: destroying a unique_ptr needs the complete type.
TMain::~TMain() = default;

// Gives the same dialog to the two features that show it. Both exist from the constructor on, so
// this may be called before or after Create.
void TMain::SetKyrMessageDialog(const std::function<KyrMsgInfoOut(HWND owner, const KyrMsgInfoIn& info)>& dialog) {
    runs_->SetKyrMessageDialog(dialog);
    wizards_->SetKyrMessageDialog(dialog);
}

// Registers the class, creates the window without WS_VISIBLE and leaves showing it to the caller.
// False means there is no usable window and the program should not go on.
bool TMain::Create() {
    // Adding 1 to a system colour index is the Win32 way of naming that colour's brush in a window
    // class, so there is no brush to free.
    RegisterWindowClass(kClassName, CS_HREDRAW | CS_VREDRAW, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1),
                        ::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1)));
    uikit::WindowCreation creation;
    creation.className = kClassName;
    creation.title = ToWide(WindowTitle(file_.DisplayName(), false));
    creation.style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    creation.width = kDesignedWidth;
    creation.height = kDesignedHeight;
    // The count is compared before and after because an exception caught and reported inside a
    // handler does not by itself make the creation call fail.
    const unsigned errorsBefore = uikit::HandlerErrorsReported();
    if (!Window::Create(creation))
        return false;
    // A handler that failed while the window was being built (a layout, a child's notification) left it unfinished
    // as surely as a failure in WM_CREATE: it does not start.
    if (uikit::HandlerErrorsReported() != errorsBefore) {
        Destroy();
        return false;
    }
    return true;
}

// Turns an exception from BuildFrame into a failed creation, so that it does not travel through
// the system code that called the window procedure.
bool TMain::OnCreate() {
    // A window left half-built by an exception must not start: the creation fails, after the error report.
    try {
        return BuildFrame();
    } catch (...) {
        uikit::ReportHandlerError(Handle());
        return false;
    }
}

// Builds the frame in dependency order: actions, menus, bars, shortcuts, editor, feature windows,
// and last the empty document. Any step that returns false stops the rest and leaves built_ false.
bool TMain::BuildFrame() {
    // Other instances may look for it; nothing here waits on it.
    instanceMutex_ = platform::CreateNamedMutex(L"Quillon");

    // The menus, toolbars and shortcut map all refer to actions by name, so every feature must
    // have declared its own before any of them is built.
    for (host::Feature* feature : features_)
        feature->DeclareActions(actions_);
    BuildMenus();
    // The status bar first: building the toolbars already lays the window out.
    if (!statusBar_.Create(Handle()) || !toolbars_.Create(Handle(), actions_))
        return false;
    // The user's own shortcuts replace the commands' defaults, in the menus and the accelerators alike.
    shortcutMap_.LoadAndApply(actions_);
    // The editor gets the whole client area for now; the Layout call near the end gives it its
    // real place between the bars.
    RECT client{};
    ::GetClientRect(Handle(), &client);
    if (!editor_.Create(Handle(), client, kEditorId))
        return false;
    ConnectEditorEvents();
    // Feature windows come after the editor and its events, so a feature can already use Editor()
    // and Owner() here.
    for (host::Feature* feature : features_) {
        if (!feature->CreateWindows())
            return false;
    }
    // While the launcher handles messages itself, it uses the same key handling as the main loop,
    // so shortcuts keep working during a run.
    launcher_.SetMessageFilter([this](MSG& message) { return PreTranslateMessage(message); });
    // A close asked for during the runs takes effect once the last of them has ended.
    launcher_.SetAllRunsEnded([this] {
        if (closeAfterRuns_) {
            closeAfterRuns_ = false;
            ::PostMessageW(Handle(), WM_CLOSE, 0, 0);
        }
    });

    // The empty start goes through the same path as a real load, so the features get their
    // OnDocumentReplaced and the title and the undo actions start in a known state.
    ReplaceDocument({}, host::CurrentFile());
    UpdateCaretPanel();

    // A file of that name beside the program would pass for the untitled document's file when saving.
    const std::filesystem::path strayUntitled = programFolder_ / ToWide(host::kUntitledName);
    if (platform::FileExists(strayUntitled))
        ::DeleteFileW(strayUntitled.c_str());

    ::DragAcceptFiles(Handle(), TRUE);
    ::AddClipboardFormatListener(Handle());
    Layout();
    // Set only after every step has succeeded, so a window that failed halfway is never taken for
    // a finished one.
    built_ = true;
    return true;
}

// Describes the menu bar as a tree of action names. One name may stand in several places, as
// FileCompile does under both Fichier and Programme: it is the same action, with one enabled state
// and one command id. Captioned replaces the caption for that place only. A name used here must
// have been declared by a feature.
void TMain::BuildMenus() {
    using ui::MenuItemSpec;
    const auto separator = MenuItemSpec::Separator;
    const ui::MenuSpec menuBar = {
        MenuItemSpec::Submenu(
            "&Fichier", {MenuItemSpec::Submenu("&Nouveau...", {"FileNew", separator(), "FileOthers"}), separator(),
                         "FileOpen", separator(), "FileSave", "FileSaveAs", separator(),
                         MenuItemSpec::Submenu("I&mporter", {"FileLoadOldVersion", "FileImportBak"}),
                         MenuItemSpec::Submenu("E&xporter", {"FileExportHtml", "FileExportRtf", separator(),
                                                             "FileExportOld", separator(), "FileExportBak"}),
                         separator(), "FileCompile", separator(), "FileNewInstance", separator(), "FilePrint",
                         "FileConfigPrint", "FileApercu", separator(), "FileExit"}),
        MenuItemSpec::Submenu("&Edition", {"EditUndo", "EditRedo", separator(), "EditSelectAll", separator(), "EditCut",
                                           "EditCopy", "EditPaste", separator(), "EditDelete", separator(),
                                           MenuItemSpec::Captioned("SoftConfig", "Paramètres...")}),
        MenuItemSpec::Submenu(
            "C&hercher", {"FindFind", "FindReplace", separator(), "FindNext", separator(), "FindGotoLine", separator(),
                          "FindLabelDeclaration", "FindLabelJumps", "FindGotoLabel"}),
        codegen::CommandsMenu(),
        MenuItemSpec::Submenu(
            "&Assistants",
            {"WizardNewBatch", separator(), "WizardCopy", "WizardBorder", "WizardKeyboard",
             MenuItemSpec::Captioned("WizardConvert", "Assistant de conversion en noms &courts..."), "WizardText",
             separator(),
             MenuItemSpec::Submenu("&Caractères...", {"WizardANSIToOEM", "WizardOEMToANSI", "WizardAccents"}),
             MenuItemSpec::Captioned("ToolFindErrors", "&Recherche des erreurs..."), "ToolCheckScript", separator(),
             "SampleStartBatch", "SampleEndBatch", "SampleFOR"}),
        MenuItemSpec::Submenu(
            "&Programme",
            {"SoftCon", separator(), "SoftSetParams",
             MenuItemSpec::Submenu("&Tests", {"SoftTestCurrent", "SoftTestSaved"}),
             MenuItemSpec::Submenu("&Déboguage",
                                   {MenuItemSpec::Captioned("SoftStepByStep", "&Pas à pas MS-DOS"), "SoftLineToLine",
                                    "SoftSetBkp", "SoftTestLine", separator(), "SoftTestSel", separator(),
                                    MenuItemSpec::Captioned("SoftVarsTools", "Var&iables d'environnement"), separator(),
                                    "softRunDialog"}),
             separator(), "FileCompile", separator(),
             MenuItemSpec::Captioned("SoftGetInfos", "Informations sur le Batch..."), separator(), "CmdSpecialChr",
             "SoftEditBindings"}),
        MenuItemSpec::Submenu("Com&posants", {"ComponantsShowMainWin", "ComponentsShowConfigWin"}),
        MenuItemSpec::Submenu("A&ide", {"HelpContents", "HelpTutoriel", separator(), "HelpWebPage", "HelpToolKit",
                                        "HelpQLDos", separator(), "HelpEnableUpstride", separator(), "HelpAbout"}),
    };
    // The window owns its menu bar from here on.
    ::SetMenu(Handle(), actions_.BuildMenuBar(menuBar).release());
    // Unlike the menu bar, this menu is attached to no window, so the member handle keeps
    // ownership of it and it is reused for each right click.
    editorPopup_ = actions_.BuildPopupMenu({"EditUndo", "EditRedo", separator(), "EditCut", "EditCopy", "EditPaste",
                                            "EditDelete", separator(), "EditSelectAll", separator(), "SoftTestSel",
                                            "SoftStepByStep", "SoftLineToLine",
                                            MenuItemSpec::Captioned("SoftTestCurrent", "Test du &fichier courant"),
                                            separator(), "SoftCon", separator(), "FileCompile"});
}

// Connects the editor's callbacks to the frame and the features. They capture this, which is sound
// because the editor is a member and goes away with the window.
void TMain::ConnectEditorEvents() {
    editor::EditorEvents& events = editor_.Events();
    events.statusChange = [this](unsigned changes) { OnEditorStatusChange(changes); };
    events.textChange = [this] { OnEditorTextChange(); };
    events.specialLineColors = [this](int line) {
        // Zero means that no line is marked, hence the test for a positive number before the
        // comparison.
        if (errorLine_ > 0 && line == errorLine_)
            return editor::LineColors{kErrorLineForeground, kErrorLineBackground};
        return editor::LineColors{};
    };
    // A gutter click is told to every feature, while a Ctrl+click below stops at the first feature
    // that uses it; false tells the editor that none did.
    events.gutterClick = [this](int line) {
        for (host::Feature* feature : features_)
            feature->OnGutterClick(line);
    };
    events.ctrlClick = [this](int line, int column) {
        for (host::Feature* feature : features_) {
            if (feature->OnEditorCtrlClick(line, column))
                return true;
        }
        return false;
    };
    // The editor reports the point in its own client coordinates, but the popup menu is placed in
    // screen coordinates.
    events.rightButtonDown = [this](POINT at) {
        ::ClientToScreen(editor_.Handle(), &at);
        ShowEditorPopup(at);
    };
}

// The argument is a set of bit flags, and several may arrive together: a change of both caret line
// and modified state refreshes the panel and the title in one call.
void TMain::OnEditorStatusChange(unsigned changes) {
    for (host::Feature* feature : features_)
        feature->OnEditorStatusChange(changes);
    if (changes & (editor::kCaretColumnChanged | editor::kCaretLineChanged))
        UpdateCaretPanel();
    if (changes & editor::kModifiedChanged)
        UpdateTitle();
}

// Any edit removes the error mark first. Lines inserted or deleted above it would otherwise leave
// the stored number pointing at a different line.
void TMain::OnEditorTextChange() {
    SetErrorLine(0);
    for (host::Feature* feature : features_)
        feature->OnEditorTextChange();
}

// Lets the features update their actions, copies those states into the menu, then runs the choice.
// The order matters: a menu synchronised first would show old enabled and checked states.
void TMain::ShowEditorPopup(POINT screenPoint) {
    for (host::Feature* feature : features_)
        feature->BeforeMenuShown();
    actions_.SyncMenu(editorPopup_.get());
    // With TPM_RETURNCMD the chosen id is returned instead of being sent as WM_COMMAND, so it is
    // executed here directly and does not pass through OnCommand. Zero means the menu was
    // dismissed.
    const UINT command = ::TrackPopupMenu(editorPopup_.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, screenPoint.x,
                                          screenPoint.y, 0, Handle(), nullptr);
    if (command != 0)
        actions_.Execute(static_cast<int>(command));
}

// An id that belongs to no action empties the panel. Callers pass 0 for that when the pointer
// leaves a button or the menu closes.
void TMain::ShowCommandHint(int commandId) {
    const ui::Action* action = actions_.Table().FindById(commandId);
    statusBar_.SetText(StatusBar::kHintPanel,
                       action != nullptr ? platform::Widen(ui::LongHint(action->hint)) : std::wstring());
}

void TMain::ShowHint(const std::wstring& text) {
    statusBar_.SetText(StatusBar::kHintPanel, text);
    // A feature busy on this thread dispatches nothing meanwhile: the bar is painted now or not at all.
    ::UpdateWindow(statusBar_.Handle());
}

void TMain::UpdateTitle() {
    ::SetWindowTextW(Handle(), ToWide(WindowTitle(file_.DisplayName(), editor_.IsModified())).c_str());
}

void TMain::UpdateCaretPanel() {
    statusBar_.SetText(StatusBar::kCaretPanel, CaretPositionText(editor_.CaretColumn(), editor_.CaretLine()));
}

void TMain::SetFile(host::CurrentFile file) {
    // Stored before the title is refreshed, because UpdateTitle reads the name from this member.
    file_ = std::move(file);
    UpdateTitle();
}

// Loads the text, clears what belonged to the old document, tells the features, then changes the
// file. During OnDocumentReplaced the editor therefore already holds the new text while File()
// still returns the previous file.
void TMain::ReplaceDocument(const std::string& bytes, host::CurrentFile file) {
    // One load replaces everything: should it fail, the old text is still whole and nothing else has changed.
    editor_.LoadText(bytes);
    SetErrorLine(0);
    for (host::Feature* feature : features_)
        feature->OnDocumentReplaced();
    // Undo and Redo start disabled for the new text, so that neither is offered for edits made in
    // the document it replaced.
    actions_.SetEnabled("EditUndo", false);
    actions_.SetEnabled("EditRedo", false);
    SetFile(std::move(file));
}

bool TMain::SaveIfModified() {
    return documents_->SaveIfModified();
}

// Writing is allowed only if no feature objects. The first refusal ends the search, so the
// features after it are not asked.
bool TMain::MayWriteDocument(const std::filesystem::path& path) {
    return std::all_of(features_.begin(), features_.end(),
                       [&path](host::Feature* feature) { return feature->MayWriteDocument(path); });
}

void TMain::PreserveErrors(bool withMessage) {
    documents_->PreserveErrors(withMessage);
}

void TMain::SetErrorLine(int line) {
    if (line == errorLine_)
        return;
    const int previous = errorLine_;
    // Changed before the lines are invalidated, so that when they are painted specialLineColors
    // already compares with the new number.
    errorLine_ = line;
    if (previous > 0)
        editor_.InvalidateLine(previous);
    if (line > 0)
        editor_.InvalidateLine(line);
}

// An empty name means that no file was given, and the untitled document stays. For a file that
// does not exist, the member is set directly instead of through SetFile, which would put the name
// in the title.
void TMain::OpenStartupFile(const std::wstring& fileName) {
    if (fileName.empty())
        return;
    if (platform::FileExists(fileName)) {
        documents_->OpenStartupFile(fileName);
        return;
    }
    // Not a file yet: the title stays untitled until the first save gives the file its content.
    file_ = host::CurrentFile(fileName);
}

// Offers a key in a fixed order: modeless windows, features, the window's own keys, then
// accelerators. A dialog or feature thus gets the chance to use a key before a shortcut with the
// same combination takes it.
bool TMain::PreTranslateMessage(MSG& message) {
    // The keys of every open modeless window (Find, Replace, the variables, the batch information).
    if (uikit::TranslateModelessDialogMessage(message))
        return true;
    for (host::Feature* feature : features_) {
        if (feature->PreTranslateMessage(message))
            return true;
    }
    // Accelerators apply only to messages for this window or its children. The handle is null once
    // the window is destroyed, while the loop may still deliver messages until it ends.
    if (Handle() == nullptr || (message.hwnd != Handle() && !::IsChild(Handle(), message.hwnd)))
        return false;
    // VK_CLEAR is what keypad 5 sends with Num Lock off. It is answered with a beep and goes no
    // further, so the editor never receives it.
    if (message.message == WM_KEYDOWN && message.wParam == VK_CLEAR) {
        ::MessageBeep(0);
        return true;
    }
    const HACCEL accelerators = actions_.Accelerators();
    return accelerators != nullptr && ::TranslateAcceleratorW(Handle(), accelerators, &message) != 0;
}

// Stacks the toolbars at the top, the status bar at the bottom and the editor in what remains.
// With a client height of 400, a dock of 50 and a status bar of 20, the bottom edge starts at 380;
// a feature that returns 300 leaves the editor 250.
void TMain::Layout() {
    RECT client{};
    ::GetClientRect(Handle(), &client);
    const int width = client.right - client.left;
    const int dockHeight = toolbars_.Resize();
    const int statusHeight = statusBar_.Resize(width);
    int editorBottom = client.bottom - statusHeight;
    // Each feature receives the edge left by the one before and returns the new one, so their
    // panels stack upwards in list order. A feature that takes no room must return the value
    // unchanged.
    for (host::Feature* feature : features_)
        editorBottom = feature->LayoutBottom(dockHeight, width, editorBottom);
    // May be negative in a very small window; the move below then uses a height of zero.
    const int editorHeight = editorBottom - dockHeight;
    ::MoveWindow(editor_.Handle(), 0, dockHeight, width, editorHeight > 0 ? editorHeight : 0, TRUE);
}

// The sizes passed in are not needed, since Layout reads the client area itself.
bool TMain::OnSize(int, int) {
    Layout();
    return true;
}

// Features come first so that they can claim notifications from their own controls; an id that
// none of them claims is looked up as an action.
bool TMain::OnCommand(int id, int notifyCode, HWND) {
    for (host::Feature* feature : features_) {
        if (feature->OnCommand(id, notifyCode))
            return true;
    }
    return actions_.Execute(id);
}

bool TMain::OnNotify(const NMHDR& header, LRESULT& result) {
    switch (header.code) {
        case TTN_GETDISPINFOW:
            // The tooltip control expects its answer written into the structure it sent, which is
            // why the const is cast away.
            return actions_.FillToolTip(*reinterpret_cast<NMTTDISPINFOW*>(const_cast<NMHDR*>(&header)));
        case TBN_HOTITEMCHANGE: {
            const auto& change = reinterpret_cast<const NMTBHOTITEM&>(header);
            // When the pointer leaves the toolbar there is no new button, so 0 is passed to clear
            // the hint.
            ShowCommandHint((change.dwFlags & HICF_LEAVING) ? 0 : change.idNew);
            result = 0;
            return true;
        }
        case TBN_DROPDOWN:
            result = TBDDRET_DEFAULT;
            return toolbars_.OnDropDown(reinterpret_cast<const NMTOOLBARW&>(header));
        // The toolbar area has changed height, for instance when its bands wrap onto another row,
        // so the editor must move to match.
        case RBN_HEIGHTCHANGE:
            Layout();
            return true;
        default:
            return false;
    }
}

// Serves right clicks and the keyboard's menu key, for which the position is -1. It returns true
// even when no menu opens, which ends the handling of the message here.
bool TMain::OnContextMenu(HWND source, LPARAM position) {
    if (toolbars_.Owns(source)) {
        // The casts to short keep the sign, since a monitor to the left of the main one has
        // negative coordinates: a low word of 65526 is really -10.
        POINT at{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
        if (position == -1)
            ::GetCursorPos(&at);
        toolbars_.TrackToolbarsMenu(Handle(), at);
        // The menu may have shown or hidden a toolbar, so the editor's area is worked out again.
        Layout();
        return true;
    }
    // A right click has already opened the menu; from the keyboard it opens only over a selection.
    if (source == editor_.Handle() && position == -1 && editor_.HasSelection()) {
        POINT at = editor_.CaretXY();
        ::ClientToScreen(editor_.Handle(), &at);
        ShowEditorPopup(at);
    }
    return true;
}

// Every message is offered to the features before the window's own cases. One that returns true
// suppresses the handling below, so a feature must claim a message such as WM_SETFOCUS or
// WM_QUERYENDSESSION only if it replaces that handling entirely.
bool TMain::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    for (host::Feature* feature : features_) {
        if (feature->OnMessage(message, wParam, lParam)) {
            result = 0;
            return true;
        }
    }
    switch (message) {
        // The frame has no use for the keyboard itself; focus given to it, as when the window is
        // activated again, is handed to the editor.
        case WM_SETFOCUS:
            ::SetFocus(editor_.Handle());
            result = 0;
            return true;
        // Arrives before each menu opens, so the enabled and checked states are brought up to date
        // at that moment rather than after every change.
        case WM_INITMENUPOPUP:
            for (host::Feature* feature : features_)
                feature->BeforeMenuShown();
            actions_.SyncMenu(reinterpret_cast<HMENU>(wParam));
            result = 0;
            return true;
        case WM_MENUSELECT:
            ShowCommandHint(HIWORD(wParam) == kMenuClosed && lParam == 0 ? 0 : LOWORD(wParam));
            result = 0;
            return true;
        case WM_CONTEXTMENU:
            result = 0;
            return OnContextMenu(reinterpret_cast<HWND>(wParam), lParam);
        case WM_WINDOWPOSCHANGED:
            // Not WM_SHOWWINDOW, which a window shown maximised does not receive.
            if ((reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_SHOWWINDOW) && !firstShown_) {
                // Set before the call, so that a further show message caused by OnFirstShow cannot
                // run it a second time.
                firstShown_ = true;
                OnFirstShow();
            }
            // Left unhandled on purpose: the default processing of this message is what produces
            // WM_SIZE, on which the layout depends.
            return false;
        case WM_DROPFILES:
            documents_->DropFiles(reinterpret_cast<HDROP>(wParam));
            result = 0;
            return true;
        case WM_QUERYENDSESSION: {
            // Kept first: the session may end before the save prompt is answered.
            documents_->WriteRecoveryCopy();
            // Asks the user about unsaved work, as a close does. If the answer lets the session
            // end, the recovery copy is no longer needed and is removed; if not, it is kept and
            // FALSE is returned to refuse.
            const bool mayEnd = OnCloseQuery();
            if (mayEnd)
                documents_->DiscardRecoveryCopy();
            if (host::DebugMode())
                host::WriteDebugLine(L"Message : WM_QUERRYENDSESSION");
            result = mayEnd ? TRUE : FALSE;
            return true;
        }
        // A wParam of FALSE means that the session is not ending after all, so nothing is saved
        // and the window carries on.
        case WM_ENDSESSION:
            // The session ends without WM_CLOSE or WM_DESTROY: what a close keeps is kept now.
            if (wParam != FALSE) {
                endingSession_ = true;
                SaveSettings();
                SaveShortcutMap();
            }
            result = 0;
            return true;
        default:
            return false;
    }
}

}  // namespace quillon::app
