/*
 * Turns each row of the snippet table into an action, all of them carried out by Insert. Insert
 * shows the row's warning, if there is one, and then changes the document in the way the row's
 * mode asks for.
 */
#include "codegen/snippet_commands.h"

#include <string>
#include <vector>

#include "core/ui/action.h"
#include "core/ui/prompts.h"
#include "editor/batch_editor.h"
#include "host/feature_host.h"
#include "uikit/action_list.h"

namespace quillon::codegen {

void SnippetCommands::DeclareActions(uikit::ActionList& actions) {
    for (const Snippet& snippet : Snippets()) {
        // The action keeps a reference to the table's row, not a copy, so the table must outlive
        // the actions.
        actions.Add(ui::MakeAction(std::string(snippet.action), std::string(snippet.caption), "", ui::kNoShortCut,
                                   kSnippetCategory, [this, &snippet] { Insert(snippet); }));
    }
}

void SnippetCommands::Insert(const Snippet& snippet) {
    // The warning offers only Ok and does not stop the insertion.
    if (!snippet.warning.empty())
        host_.Prompts().Message(ui::MessageKind::Warning, snippet.warning, ui::MessageButtons::Ok);
    editor::BatchEditor& editor = host_.Editor();
    document::Document& document = editor.Document();
    const int line = editor.CaretLine();
    const int column = editor.CaretColumn();
    const auto index = static_cast<std::size_t>(line - 1);
    const std::vector<std::string> lines = SnippetLines(snippet);
    switch (snippet.mode) {
        case SnippetMode::kInsertAbove:
            document.InsertLines(index, lines, editor.Selection());
            break;
        case SnippetMode::kTypeAtLineStart:
            editor.SetCaret(line, 1);
            editor.SetSelText(lines.front());
            // Returns instead of breaking, so that the caret stays where the typing left it and is
            // not sent back to `column`.
            return;
        case SnippetMode::kAppendToLine:
            document.ReplaceLine(index, document.Line(index) + lines.front(), editor.Selection());
            break;
    }
    // The line-list changes leave the caret's place alone; placing it again also reports the modified state, so
    // the title shows the change at once.
    editor.SetCaret(line, column);
}

}  // namespace quillon::codegen
