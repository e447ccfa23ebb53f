/*
 * Connects the three printing actions to one print engine and one printer choice, both held by the
 * object so that a printer picked in one command serves the next. Printing and preview each start
 * from a fresh copy of the editor's lines, and taking that copy also passes the editor's current
 * font to the engine. The options follow another path: ApplySettings reads them from the store at
 * the first show, and again when called.
 */
#include "printing/print_commands.h"

#include "core/encoding/utf.h"
#include "core/ui/action.h"
#include "documents/core/document_settings.h"
#include "editor/batch_editor.h"
#include "host/feature_host.h"
#include "platform/wide.h"
#include "printing/print_preview_window.h"
#include "settings/settings_store.h"
#include "uikit/action_rows.h"

namespace quillon::printing {
namespace {

using ui::kCtrlFlag;
using ui::MakeShortCut;
using Row = uikit::ActionRow<PrintCommands>;

const Row kRows[] = {
    {"FilePrint", "&Imprimer...", "Imprime le fichier en cours.", MakeShortCut('P', kCtrlFlag), "Fichier",
     &PrintCommands::FilePrint},
    {"FileConfigPrint", "Configuration de l'imprimante...", "Affiche la fenêtre de configuration de l'imprimante",
     ui::kNoShortCut, "Fichier", &PrintCommands::FileConfigPrint},
    {"FileApercu", "Apercu avant impression", "Affiche l'apercu du document en vue de l'impression", ui::kNoShortCut,
     "Fichier", &PrintCommands::FileApercu},
};

}  // namespace

void PrintCommands::DeclareActions(uikit::ActionList& actions) {
    uikit::DeclareActions<PrintCommands>(actions, *this, kRows);
}

void PrintCommands::OnFirstShow() {
    ApplySettings();
}

void PrintCommands::ApplySettings() {
    settings::SettingsStore& store = host_.Settings();
    // The values fill PrintChoices by position, so they must stay in the order of its fields:
    // header, syntax, line numbers, colours, wrap.
    engine_.Apply(
        {store.ReadOrCreate(documents::kPrintHeaderSetting), store.ReadOrCreate(documents::kPrintKeepSyntaxSetting),
         store.ReadOrCreate(documents::kPrintLineNumbersSetting), store.ReadOrCreate(documents::kPrintUseColorsSetting),
         store.ReadOrCreate(documents::kPrintWrapTextSetting)});
}

std::vector<std::string> PrintCommands::TakeEditor() {
    const editor::BatchEditor& editor = host_.Editor();
    engine_.SetBodyFont({platform::Narrow(editor.FontName()), editor.FontPoints()});
    const document::Document& document = editor.Document();
    std::vector<std::string> lines;
    lines.reserve(document.LineCount());
    for (std::size_t i = 0; i < document.LineCount(); ++i)
        lines.push_back(document.Line(i));
    return lines;
}

void PrintCommands::FilePrint() {
    // The context is owned here and deleted on return; a cancelled dialog gives null and nothing
    // is printed.
    const PrinterDc printer = printer_.AskPrinter(host_.Owner());
    if (printer)
        PrintDocument(printer.get());
}

void PrintCommands::PrintDocument(HDC printer) {
    // TakeEditor runs before the body of Print, being one of its arguments, so the body font is
    // already set when the layout starts.
    engine_.Print(printer, TakeEditor(), platform::Narrow(uikit::WindowText(host_.Owner())));
}

void PrintCommands::FileConfigPrint() {
    printer_.AskSetup(host_.Owner());
}

void PrintCommands::FileApercu() {
    const std::string title = encoding::Utf16ToUtf8(host_.File().DisplayName());
    // The preview keeps references to the engine and the printer choice, which outlive it because
    // ShowModal ends before this method returns.
    TTestPrintPreviewDlg preview(engine_, printer_, TakeEditor(), title);
    preview.ShowModal(host_.Owner());
}

}  // namespace quillon::printing
