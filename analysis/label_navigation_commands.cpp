/*
 * Turns the word under the caret or a click into a jump target, then searches a fresh copy of the
 * document's lines for the label's declaration or its jumps. F12 and Ctrl+click share
 * GoToTargetAt, which moves the caret. The jump listing hands its results to the showList
 * callback, and the chooser reports back through the box's onChoose. The analysis functions use
 * 0-based lines and columns while the editor uses 1-based ones, so each crossing adds or subtracts
 * one. CreateWindows must succeed before the label box can move the caret.
 */
#include "analysis/label_navigation_commands.h"

#include "analysis/core/batch_statements.h"
#include "analysis/core/label_navigation.h"
#include "core/encoding/utf.h"
#include "editor/batch_editor.h"
#include "host/feature_host.h"
#include "platform/wide.h"
#include "uikit/action_rows.h"

namespace quillon::analysis {
namespace {

using encoding::Utf8ToCp1252;

// clang-format off
const uikit::ActionRow<LabelNavigationCommands> kRows[] = {
    {"FindLabelDeclaration", "Aller à la &déclaration du label",
     "Va au label que vise le goto ou le call sous le curseur", ui::MakeShortCut(VK_F12), "Chercher",
     &LabelNavigationCommands::FindLabelDeclarationExecute},
    {"FindLabelJumps", "Lister les &sauts vers ce label",
     "Liste sous l'éditeur les lignes qui sautent au label sous le curseur",
     ui::MakeShortCut(VK_F12, ui::kShiftFlag), "Chercher", &LabelNavigationCommands::FindLabelJumpsExecute},
    {"FindGotoLabel", "Aller au label...", "Choisit un label du fichier dans une liste filtrée à la frappe",
     ui::kNoShortCut, "Chercher", &LabelNavigationCommands::FindGotoLabelExecute},
};
// clang-format on

std::vector<std::string> EditorLines(const document::Document& document) {
    // The copy is a snapshot in document order, so an index found in it is also the document's
    // 0-based line number.
    std::vector<std::string> lines;
    lines.reserve(document.LineCount());
    for (std::size_t i = 0; i < document.LineCount(); ++i)
        lines.push_back(document.Line(i));
    return lines;
}

std::string Quoted(std::string_view name) {
    return "'" + std::string(name) + "'";
}

}  // namespace

// The host is kept by reference and must outlive this object.
LabelNavigationCommands::LabelNavigationCommands(host::FeatureHost& host, ShowList showList)
    : host_(host), showList_(std::move(showList)) {}

void LabelNavigationCommands::DeclareActions(uikit::ActionList& actions) {
    uikit::DeclareActions<LabelNavigationCommands>(actions, *this, kRows);
}

bool LabelNavigationCommands::CreateWindows() {
    if (!box_.Create(host_.Owner()))
        return false;
    box_.onChoose = [this](std::int32_t lineIndex) {
        editor::BatchEditor& editor = host_.Editor();
        editor.SetCaret(lineIndex + 1, 1);
        ::SetFocus(editor.Handle());
    };
    return true;
}

bool LabelNavigationCommands::PreTranslateMessage(const MSG& message) {
    return box_.PreTranslateMessage(message);
}

// True also covers a jump whose label is missing, since GoToTargetAt answers that click with a
// message.
bool LabelNavigationCommands::OnCtrlClick(int line, int column) {
    return GoToTargetAt(line, column);
}

void LabelNavigationCommands::ShowStatus(const std::string& cp1252) {
    host_.ShowHint(platform::WidenAnsi(cp1252));
}

// False means there was no jump at that place, or the line is outside the document; callers rely
// on this to decide whether to show their own hint.
bool LabelNavigationCommands::GoToTargetAt(int line, int column) {
    editor::BatchEditor& editor = host_.Editor();
    const document::Document& document = editor.Document();
    if (line < 1 || static_cast<std::size_t>(line) > document.LineCount())
        return false;
    // A column below 1 counts as the first: column 0 and column 1 both give offset 0.
    const std::optional<std::string> target = JumpTargetAt(document.Line(static_cast<std::size_t>(line - 1)),
                                                           static_cast<std::size_t>(std::max(column, 1) - 1));
    if (!target)
        return false;
    const std::vector<std::string> lines = EditorLines(document);
    const std::optional<std::int32_t> declaration = FindLabelDeclaration(lines, *target);
    if (!declaration) {
        // Only the literals are converted; the name comes from the document and is joined as it
        // stands.
        ShowStatus(Utf8ToCp1252("Le label ") + Quoted(*target) + Utf8ToCp1252(" n'est déclaré nulle part."));
        return true;
    }
    editor.SetCaret(*declaration + 1, 1);
    return true;
}

void LabelNavigationCommands::FindLabelDeclarationExecute() {
    const editor::BatchEditor& editor = host_.Editor();
    if (!GoToTargetAt(editor.CaretLine(), editor.CaretColumn()))
        ShowStatus(Utf8ToCp1252("Placez le curseur sur un goto ou un call :label pour aller à son label."));
}

void LabelNavigationCommands::FindLabelJumpsExecute() {
    const editor::BatchEditor& editor = host_.Editor();
    const document::Document& document = editor.Document();
    const auto caretLine = static_cast<std::size_t>(editor.CaretLine() - 1);
    // A caret line of 0 wraps to a huge unsigned value in the subtraction above, so this one test
    // covers both ends.
    if (caretLine >= document.LineCount())
        return;
    const std::string line = document.Line(caretLine);
    // A declaration on the caret line wins wherever the caret stands; only without one does the
    // column matter.
    std::optional<std::string> name = DeclaredLabel(line);
    if (!name)
        name = JumpTargetAt(line, static_cast<std::size_t>(editor.CaretColumn() - 1));
    if (!name) {
        ShowStatus(Utf8ToCp1252("Placez le curseur sur un label ou sur un saut vers un label."));
        return;
    }
    const std::vector<std::string> lines = EditorLines(document);
    std::vector<std::int32_t> jumps = FindJumpsTo(lines, *name);
    if (jumps.empty()) {
        ShowStatus(Utf8ToCp1252("Aucune ligne ne saute au label ") + Quoted(*name) + ".");
        return;
    }
    std::vector<ErrorListItem> items;
    for (const std::int32_t jump : jumps) {
        // With the name "fin", index 11 and the text "goto fin", the item reads "[:fin] Ligne 12 :
        // goto fin".
        const std::string text = "[:" + *name + "] Ligne " + std::to_string(jump + 1) + " : " +
                                 std::string(TrimBlanks(lines[static_cast<std::size_t>(jump)]));
        items.push_back({text, false, true});
    }
    // Built before the call below, which moves jumps away. Items and jumps were filled in step, so
    // item i belongs to jumps[i].
    const std::string hint =
        std::to_string(jumps.size()) + Utf8ToCp1252(" ligne(s) sautent au label ") + Quoted(*name) + ".";
    showList_(items, std::move(jumps), hint);
    ShowStatus(hint);
}

void LabelNavigationCommands::FindGotoLabelExecute() {
    const std::vector<std::string> lines = EditorLines(host_.Editor().Document());
    box_.Open(ListLabels(lines), host_.Editor().Handle());
}

}  // namespace quillon::analysis
