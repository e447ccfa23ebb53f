/*
 * Writes standard opening lines, a standard closing line or a counted loop into the document. The
 * first two check the document's first or last line and do nothing if the text is not needed. The
 * loop is built in full from two answers before the editor is touched. Each command notes the
 * caret's line and column, changes the line list and then sets the caret to the same numbers.
 */
#include "codegen/sample_commands.h"

#include <chrono>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>

#include "codegen/core/templates.h"
#include "core/ui/prompts.h"
#include "editor/batch_editor.h"
#include "host/feature_host.h"
#include "uikit/action_rows.h"

namespace quillon::codegen {
namespace {

using Row = uikit::ActionRow<SampleCommands>;
constexpr char kCategory[] = "Exemples";

const Row kRows[] = {
    {"SampleStartBatch", "&Début de Batch Standard", "", ui::kNoShortCut, kCategory,
     &SampleCommands::SampleStartBatchExecute},
    {"SampleEndBatch", "&Fin de Batch Standard", "", ui::kNoShortCut, kCategory,
     &SampleCommands::SampleEndBatchExecute},
    {"SampleFOR", "Boucle &For...", "", ui::kNoShortCut, kCategory, &SampleCommands::SampleFORExecute},
};

}  // namespace

void SampleCommands::DeclareActions(uikit::ActionList& actions) {
    uikit::DeclareActions<SampleCommands>(actions, *this, kRows);
}

// Lines written into the line list leave the caret's place alone: each command places it again, which also reports
// the modified state to the title.

void SampleCommands::SampleStartBatchExecute() {
    editor::BatchEditor& editor = host_.Editor();
    if (!NeedsStandardStart(editor.Document().Line(0)))
        return;
    const int line = editor.CaretLine();
    const int column = editor.CaretColumn();
    editor.Document().InsertLines(0, StandardStartLines(), editor.Selection());
    editor.SetCaret(line, column);
}

void SampleCommands::SampleEndBatchExecute() {
    editor::BatchEditor& editor = host_.Editor();
    document::Document& document = editor.Document();
    // Relies on the document having at least one line, since the last index is LineCount() - 1.
    if (!NeedsStandardEnd(document.Line(document.LineCount() - 1)))
        return;
    const int line = editor.CaretLine();
    const int column = editor.CaretColumn();
    document.AppendLines({StandardEndLine()}, editor.Selection());
    editor.SetCaret(line, column);
}

void SampleCommands::SampleFORExecute() {
    ui::Prompts& prompts = host_.Prompts();
    const std::optional<std::string> count = prompts.InputBox(kLoopCaption, kLoopCountPrompt, "");
    // No value ends the command with nothing changed. An empty string is still an answer and goes
    // on to MakeCountedLoop.
    if (!count)
        return;
    const std::optional<std::string> variable = prompts.InputBox(kLoopCaption, kLoopVariablePrompt, "");
    if (!variable)
        return;
    // Seeded afresh on every use, so that two loops of one file rarely share a label.
    std::mt19937 random(
        static_cast<std::mt19937::result_type>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    // Both bounds are included, giving 1000 possible numbers. The two draws are independent and
    // may be equal.
    std::uniform_int_distribution<int> number(0, 999);
    const int loopNumber = number(random);
    const int endNumber = number(random);
    const CountedLoop loop = MakeCountedLoop(*count, *variable, loopNumber, endNumber);
    // Thrown before any edit, so a refused answer leaves the document and the caret as they were.
    if (!loop.error.empty())
        throw std::invalid_argument(loop.error);

    editor::BatchEditor& editor = host_.Editor();
    const int line = editor.CaretLine();
    const int column = editor.CaretColumn();
    editor.Document().InsertLines(static_cast<std::size_t>(line - 1), loop.lines, editor.Selection());
    editor.SetCaret(line, column);
}

}  // namespace quillon::codegen
