// The document as an HTML page or an RTF file, in the editor's colours.

#include <string>
#include <vector>

#include "core/syntax/token_styles.h"
#include "core/ui/prompts.h"
#include "documents/core/html_export.h"
#include "documents/core/rtf_export.h"
#include "documents/document_commands.h"
#include "editor/batch_editor.h"
#include "host/feature_host.h"
#include "platform/wide.h"

namespace quillon::documents {
namespace {

// Copies the text into strings of its own, one per line and in document order, as both exporters
// take it. The count is known beforehand, so the list is allocated once.
std::vector<std::string> LinesOf(const editor::BatchEditor& editor) {
    const document::Document& document = editor.Document();
    std::vector<std::string> lines;
    lines.reserve(document.LineCount());
    for (std::size_t line = 0; line < document.LineCount(); ++line)
        lines.push_back(document.Line(line));
    return lines;
}

}  // namespace

// Asks for the file first and the page title second, and writes only after both answers:
// cancelling either box leaves the disk as it was. The document's display name is the proposed
// title.
void DocumentCommands::FileExportHtml() {
    const std::string proposedTitle = platform::Narrow(platform::ToWide(host_.File().DisplayName()));
    ui::FileDialogRequest request = KindDialogRequest(host::DialogFileKind::WebPage, "Enregistrer un fichier");
    request.overwritePrompt = true;
    request.pathMustExist = true;
    const auto chosen = host_.Prompts().SaveFile(request);
    if (!chosen)
        return;
    const auto title = host_.Prompts().InputBox("Titre de la page", "Inscrivez le titre du document :", proposedTitle);
    // Only a cancelled box stops here; a title left empty is still an answer and the export goes
    // on.
    if (!title)
        return;
    // The result can be ignored because a failed write has already been told to the user.
    WriteChosenFile(*chosen, ExportHtml(LinesOf(host_.Editor()), syntax::DefaultBatchStyles(), *title));
}

// Needs no title, so the file dialog is the only question. The font is left to the exporter's
// default.
void DocumentCommands::FileExportRtf() {
    ui::FileDialogRequest request = KindDialogRequest(host::DialogFileKind::FormattedText, "Enregistrer un fichier");
    request.overwritePrompt = true;
    request.pathMustExist = true;
    const auto chosen = host_.Prompts().SaveFile(request);
    if (chosen)
        WriteChosenFile(*chosen, ExportRtf(LinesOf(host_.Editor()), syntax::DefaultBatchStyles()));
}

}  // namespace quillon::documents
