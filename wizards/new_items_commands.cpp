/*
 * Replaces the open document with a blank one, a template, a generated batch skeleton or a user's
 * file. FileOthersExecute reads the saved paths, scans the plug-ins and runs the gallery, which
 * calls back into Choose; the ChoiceOutcome returned tells it to close, stay open or drop an
 * entry. Text reaches the document through host_.ReplaceDocument, once SaveIfModified has agreed.
 * The gallery and the handlers work on the same `paths` vector and the same galleryState_, so what
 * the window changes there is what gets used and saved here.
 */
#include "wizards/new_items_commands.h"

#include <commctrl.h>

#include "codegen/core/templates.h"
#include "core/ui/prompts.h"
#include "host/feature_host.h"
#include "platform/files.h"
#include "platform/wide.h"
#include "uikit/action_rows.h"
#include "wizards/core/new_items_entries.h"
#include "wizards/core/new_items_resources.h"
#include "wizards/new_items_plugins.h"

namespace quillon::wizards {
namespace {

using Row = uikit::ActionRow<NewItemsCommands>;

// clang-format off
const Row kRows[] = {
    {"FileOthers", "&Autres...", "Créé un nouveau document à partir d'autres types pré-installés", ui::kNoShortCut,
     "Fichier", &NewItemsCommands::FileOthersExecute},
    {"WizardNewBatch", "Assistant nouveau b&atch", "", ui::kNoShortCut, "Assistants",
     &NewItemsCommands::WizardNewBatchExecute},
    {"WizardConvert", "Assistant de conversion noms &courts",
     "Transforme un nom de fichier long en nom de fichier court MS-DOS", ui::kNoShortCut, "Assistants",
     &NewItemsCommands::WizardConvertExecute},
};
// clang-format on

// A template as a document: every line followed by a break, so that a last empty line stays a line.
std::string TemplateText(const std::vector<std::string>& lines) {
    // The lines "a" and "" give "a\r\n\r\n"; no lines at all give an empty text.
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

}  // namespace

// `host` is kept by reference and must outlive this object. `openOriginal` may be empty, which is
// why OpenUserResource tests it before calling.
NewItemsCommands::NewItemsCommands(host::FeatureHost& host,
                                   std::filesystem::path programFolder,
                                   OpenOriginal openOriginal)
    : host_(host), programFolder_(std::move(programFolder)), openOriginal_(std::move(openOriginal)) {}

void NewItemsCommands::DeclareActions(uikit::ActionList& actions) {
    uikit::DeclareActions<NewItemsCommands>(actions, *this, kRows);
}

// No save prompt here: the converter receives the owner, the prompts and its fields but not the
// host, so it has no means of replacing the document.
void NewItemsCommands::WizardConvertExecute() {
    ShowShortNameConverter(host_.Owner(), host_.Prompts(), shortNameFields_);
}

// A refusal here keeps the wizard from opening at all. The gallery skips this step and goes
// straight to RunNewBatchWizard, which has its own check.
void NewItemsCommands::WizardNewBatchExecute() {
    if (!host_.SaveIfModified())
        return;
    RunNewBatchWizard(host_.Owner());
}

void NewItemsCommands::RunNewBatchWizard(HWND owner) {
    const auto choices = AskNewBatchChoices(owner, newBatchForm_);
    // The order matters: a cancelled wizard leaves `choices` empty and returns before the save
    // prompt can appear.
    if (!choices || !host_.SaveIfModified())
        return;
    // A new untitled document, so that the skeleton never takes the place of the file that was open.
    host_.ReplaceDocument(NewBatchSkeleton(*choices), host::CurrentFile());
}

// Callers with text to load call this first, then replace the empty document a second time. The
// save prompt therefore comes before the old text is touched.
bool NewItemsCommands::StartNewDocument() {
    if (!host_.SaveIfModified())
        return false;
    host_.ReplaceDocument({}, host::CurrentFile());
    return true;
}

// `paths` stays empty when the list file does not exist yet, and the file is then created on the
// way out.
void NewItemsCommands::FileOthersExecute() {
    const std::filesystem::path listFile = programFolder_ / kUserResourcesFileName;
    std::vector<std::string> paths;
    if (platform::FileExists(listFile))
        paths = ReadUserResources(platform::ReadFileBytes(listFile));
    ScanPluginFolder(programFolder_ / L"Plugins", host_.Prompts(), plugins_);

    // The list view and tab classes must be registered before ShowModal creates the dialog, whose
    // rows name them.
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES | ICC_TAB_CLASSES};
    ::InitCommonControlsEx(&controls);
    // The gallery edits `paths` while the callback reads it, both by reference. That holds because
    // ShowModal returns before this frame ends.
    TWndNewItems gallery(host_.Prompts(), galleryState_, paths,
                         [&](HWND window, NewItemsPage page, int index) { return Choose(window, page, index, paths); });
    gallery.ShowModal(host_.Owner());

    // Additions and removals last, whichever way the gallery was closed.
    platform::WriteFileBytes(listFile, WriteUserResources(paths));
}

// `index` is the entry's position in its page's list. The gallery's OnOK has already turned away
// negative values, so the upper bound is what remains to be tested here.
ChoiceOutcome NewItemsCommands::Choose(HWND gallery,
                                       NewItemsPage page,
                                       int index,
                                       const std::vector<std::string>& paths) {
    switch (page) {
        case NewItemsPage::kNew:
            switch (static_cast<NewPageEntry>(index)) {
                case NewPageEntry::kBlank:
                    StartNewDocument();
                    return ChoiceOutcome::kClose;
                case NewPageEntry::kWindows9x:
                case NewPageEntry::kWindowsNt:
                    if (!StartNewDocument())
                        return ChoiceOutcome::kStayOpen;
                    host_.ReplaceDocument(
                        TemplateText(codegen::TemplateLines(static_cast<NewPageEntry>(index) == NewPageEntry::kWindows9x
                                                                ? codegen::TemplateId::kWindows9x
                                                                : codegen::TemplateId::kWindowsNt)),
                        host::CurrentFile());
                    return ChoiceOutcome::kClose;
                case NewPageEntry::kNewBatchWizard:
                    // The wizard asks to save itself, when "&Créer" is pressed.
                    RunNewBatchWizard(gallery);
                    return ChoiceOutcome::kClose;
            }
            // An index that matches none of the entries above ends up here and changes nothing.
            return ChoiceOutcome::kStayOpen;
        case NewItemsPage::kTemplates: {
            // The bound is tested first, so an index past the end never brings up the save prompt.
            if (index >= static_cast<int>(kTemplatePageEntries.size()) || !StartNewDocument())
                return ChoiceOutcome::kStayOpen;
            const codegen::TemplateId id = kTemplatePageEntries[static_cast<std::size_t>(index)];
            std::vector<std::string> lines;
            if (id == codegen::TemplateId::kFolderBackup) {
                // Asked once the new document has started: cancelled, the gallery stays open on it, empty.
                auto asked = codegen::AskFolderBackupLines(host_.Prompts());
                if (!asked)
                    return ChoiceOutcome::kStayOpen;
                lines = std::move(*asked);
            } else {
                lines = codegen::TemplateLines(id);
            }
            host_.ReplaceDocument(TemplateText(lines), host::CurrentFile());
            return ChoiceOutcome::kClose;
        }
        case NewItemsPage::kUserResources:
            // Same order as for the templates: bound, save prompt, then the file. When the file
            // turns out to be missing, the new empty document is already in place.
            if (index >= static_cast<int>(paths.size()) || !StartNewDocument())
                return ChoiceOutcome::kStayOpen;
            return OpenUserResource(paths[static_cast<std::size_t>(index)]);
    }
    return ChoiceOutcome::kStayOpen;
}

// Returning kRemoveEntry makes the gallery take the entry out of both its list and `paths`;
// nothing is erased here, where `paths` is const.
ChoiceOutcome NewItemsCommands::OpenUserResource(const std::string& pathCp1252) {
    const std::filesystem::path path = platform::WidenAnsi(pathCp1252);
    if (!platform::FileExists(path)) {
        host_.Prompts().Message(
            ui::MessageKind::Error,
            "Impossible de continuer, car \"" + platform::Narrow(path.wstring()) + "\" n'existe pas.",
            ui::MessageButtons::Ok);
        return ChoiceOutcome::kRemoveEntry;
    }
    // The gallery stores the state of its radio buttons just before calling back, so openOriginal
    // is the current choice. A copy gets an empty CurrentFile and so stays untitled, while the
    // original keeps its path.
    if (!galleryState_.openOriginal) {
        host_.ReplaceDocument(platform::ReadFileBytes(path), host::CurrentFile());
    } else if (openOriginal_) {
        openOriginal_(path);
    } else {
        host_.ReplaceDocument(platform::ReadFileBytes(path), host::CurrentFile(path));
        host_.PreserveErrors(true);
    }
    return ChoiceOutcome::kClose;
}

}  // namespace quillon::wizards
