#pragma once
// Edit scripts for the document: the fuzzer's bytes become a sequence of operations, each run on a Document and on
// a plain std::string model of its bytes, and the two are compared after every step. The model knows the rules the
// document promises (lines end at CR, LF or CR LF; virtual space is padded with blanks; a loaded file's final break
// is dropped; the saving style), but none of its structures.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/document.h"
#include "fuzz/fuzz_check.h"

namespace quillon::fuzz {

using document::Document;
using document::RangeReplacement;
using document::Selection;
using document::TextPosition;
using text::LineBreak;

// Where lines start: after every LF and after every CR not followed by an LF.
inline std::vector<std::size_t> ModelLineStarts(std::string_view text) {
    std::vector<std::size_t> starts{0};
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
            starts.push_back(i + 1);
    }
    return starts;
}

// The lines of a text given to the document from outside: a final break does not start another line.
inline std::vector<std::string> ModelSplit(std::string_view text) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') {
            line += text[i];
            continue;
        }
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        lines.push_back(std::move(line));
        line.clear();
    }
    if (!line.empty() || lines.empty() || !(text.back() == '\r' || text.back() == '\n'))
        lines.push_back(std::move(line));
    return lines;
}

inline std::size_t ModelFinalBreak(std::string_view text) {
    if (text.ends_with("\r\n"))
        return 2;
    return !text.empty() && (text.back() == '\r' || text.back() == '\n') ? 1 : 0;
}

// LF alone or CR alone only when every break of the file is that one.
inline LineBreak ModelStyle(std::string_view file) {
    bool lf = false, cr = false, crLf = false;
    for (std::size_t i = 0; i < file.size(); ++i) {
        if (file[i] == '\n') {
            lf = true;
        } else if (file[i] == '\r') {
            if (i + 1 < file.size() && file[i + 1] == '\n') {
                crLf = true;
                ++i;
            } else {
                cr = true;
            }
        }
    }
    if (lf && !cr && !crLf)
        return LineBreak::Lf;
    if (cr && !lf && !crLf)
        return LineBreak::Cr;
    return LineBreak::CrLf;
}

inline std::string_view BreakBytes(LineBreak style) {
    return style == LineBreak::Lf ? "\n" : style == LineBreak::Cr ? "\r" : "\r\n";
}

// The document as plain bytes, with the undo history as the texts before and after each step.
class DocumentModel {
public:
    std::string text;  // lines separated by their own breaks, no final break
    LineBreak style = LineBreak::CrLf;

    std::size_t LineCount() const { return ModelLineStarts(text).size(); }
    std::size_t LineStart(std::size_t line) const { return ModelLineStarts(text)[line]; }
    std::size_t LineLength(std::size_t line) const {
        const std::vector<std::size_t> starts = ModelLineStarts(text);
        if (line + 1 == starts.size())
            return text.size() - starts[line];
        const std::size_t next = starts[line + 1];
        const bool crLf = next >= 2 && text[next - 1] == '\n' && text[next - 2] == '\r';
        return next - starts[line] - (crLf ? 2 : 1);
    }
    std::string Line(std::size_t line) const { return text.substr(LineStart(line), LineLength(line)); }
    std::size_t ClampLine(std::size_t line) const { return std::min(line, LineCount() - 1); }
    std::size_t OffsetOf(TextPosition at) const {
        if (at.line >= LineCount())
            return text.size();
        return LineStart(at.line) + std::min(at.column, LineLength(at.line));
    }
    TextPosition PositionOf(std::size_t offset) const {
        offset = std::min(offset, text.size());
        const std::vector<std::size_t> starts = ModelLineStarts(text);
        const std::size_t line = std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin() - 1;
        return {line, offset - starts[line]};
    }

    // A change the document records as an undo step (or adds to the open typing step).
    struct Step {
        std::string before;
        std::string after;
        // Typing that only inserted: the document may have joined it with the typing steps right below.
        bool insertingKeystroke = false;
    };
    std::vector<Step> undo;
    std::vector<Step> redo;

    // Every step starts from `text`; `Record` then closes it with the text after.
    void Record(std::string before, bool insertingKeystroke) {
        undo.push_back({std::move(before), text, insertingKeystroke});
        redo.clear();
    }
    void ForgetHistory() {
        undo.clear();
        redo.clear();
    }
};

// One operation of a script: run on the document, then on the model, which checks what the document returned.
struct Operation {
    std::function<void(Document&)> onDocument;
    std::function<void(DocumentModel&, Document&)> onModel;
};

// Edits of the model that follow the document's rules step by step. Each returns whether it changed anything
// (a step is recorded when it did).
class ModelEdits {
public:
    explicit ModelEdits(DocumentModel& model) : model_(model) {}

    bool Replace(std::size_t offset, std::size_t length, std::string_view inserted) {
        if (length == 0 && inserted.empty())
            return false;
        model_.text.replace(offset, length, inserted);
        return true;
    }

    // ReplaceText: the range between the positions becomes the text, padded up to a start in virtual space.
    Selection ReplaceText(TextPosition from, TextPosition to, std::string_view text, bool& changed) {
        if (to < from)
            std::swap(from, to);
        from.line = model_.ClampLine(from.line);
        const std::size_t length = model_.LineLength(from.line);
        const std::size_t offset = model_.LineStart(from.line) + std::min(from.column, length);
        const std::size_t end = std::max(offset, model_.OffsetOf(to));
        const std::string inserted =
            std::string(from.column > length ? from.column - length : 0, ' ') + std::string(text);
        changed = Replace(offset, end - offset, inserted);
        return Selection::Caret(model_.PositionOf(offset + inserted.size()));
    }

    // ReplaceSelection and typing: the selection (or the rectangle of a column selection) goes, then the text is
    // inserted where it began, padded up to a caret in virtual space.
    Selection ReplaceSelection(const Selection& current, std::string_view text, bool& changed) {
        changed = false;
        TextPosition insertAt = std::min(current.anchor, current.caret);
        if (current.isColumn && !current.IsEmpty()) {
            const std::size_t left = std::min(current.anchor.column, current.caret.column);
            const std::size_t right = std::max(current.anchor.column, current.caret.column);
            const std::size_t lastLine = model_.ClampLine(std::max(current.anchor.line, current.caret.line));
            // Each covered line loses its part of the rectangle, taken before anything is cut.
            std::string kept;
            std::size_t copied = 0;
            for (std::size_t line = model_.ClampLine(insertAt.line); line <= lastLine; ++line) {
                const std::size_t length = model_.LineLength(line);
                const std::size_t begin = model_.LineStart(line) + std::min(left, length);
                const std::size_t end = model_.LineStart(line) + std::min(right, length);
                kept.append(model_.text, copied, begin - copied);
                copied = end;
                changed |= end > begin;
            }
            kept.append(model_.text, copied);
            model_.text = std::move(kept);
            insertAt.column = left;
        } else {
            const TextPosition to = std::max(current.anchor, current.caret);
            const std::size_t line = model_.ClampLine(insertAt.line);
            const std::size_t offset = model_.LineStart(line) + std::min(insertAt.column, model_.LineLength(line));
            const std::size_t end = std::max(offset, model_.OffsetOf(to));
            changed |= Replace(offset, end - offset, {});
        }
        insertAt.line = model_.ClampLine(insertAt.line);
        const std::size_t length = model_.LineLength(insertAt.line);
        const std::size_t offset = model_.LineStart(insertAt.line) + std::min(insertAt.column, length);
        std::string inserted;
        if (!text.empty())
            inserted = std::string(insertAt.column > length ? insertAt.column - length : 0, ' ') + std::string(text);
        changed |= Replace(offset, 0, inserted);
        return Selection::Caret(text.empty() ? insertAt : model_.PositionOf(offset + inserted.size()));
    }

    Selection PasteColumnBlock(TextPosition at, std::string_view block, bool& changed) {
        changed = false;
        at.line = model_.ClampLine(at.line);
        const std::vector<std::string> pieces = ModelSplit(block);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const std::size_t line = at.line + i;
            if (line >= model_.LineCount()) {
                std::string added(BreakBytes(model_.style));
                if (!pieces[i].empty())
                    added += std::string(at.column, ' ') + pieces[i];
                changed |= Replace(model_.text.size(), 0, added);
            } else if (!pieces[i].empty()) {
                const std::size_t length = model_.LineLength(line);
                changed |= Replace(model_.LineStart(line) + std::min(at.column, length), 0,
                                   std::string(at.column > length ? at.column - length : 0, ' ') + pieces[i]);
            }
        }
        return Selection::Caret({at.line + pieces.size() - 1, at.column + pieces.back().size()});
    }

    bool InsertLines(std::size_t index, const std::vector<std::string>& lines) {
        if (lines.empty())
            return false;
        const std::string_view lineBreak = BreakBytes(model_.style);
        std::string joined;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i > 0)
                joined += lineBreak;
            joined += lines[i];
        }
        if (model_.text.empty())
            return Replace(0, 0, joined);
        if (index >= model_.LineCount())
            return Replace(model_.text.size(), 0, std::string(lineBreak) + joined);
        return Replace(model_.LineStart(index), 0, joined + std::string(lineBreak));
    }

private:
    DocumentModel& model_;
};

// A position on an existing line (the editor never passes others), its column now and then in virtual space.
inline TextPosition ConsumePosition(FuzzedDataProvider& input, const DocumentModel& model) {
    const std::size_t line = input.ConsumeIntegralInRange<std::size_t>(0, model.LineCount() - 1);
    const std::size_t length = model.LineLength(line);
    const std::size_t column = input.ConsumeIntegralInRange<std::size_t>(0, length + (input.ConsumeBool() ? 4 : 0));
    return {line, column};
}

inline Selection ConsumeSelection(FuzzedDataProvider& input, const DocumentModel& model) {
    const TextPosition anchor = ConsumePosition(input, model);
    const TextPosition caret = input.ConsumeBool() ? anchor : ConsumePosition(input, model);
    return {anchor, caret, input.ConsumeIntegralInRange<int>(0, 3) == 0};
}

// Text to insert: short, with breaks of every kind often.
inline std::string ConsumeText(FuzzedDataProvider& input, std::size_t maxLength = 24) {
    std::string text = input.ConsumeRandomLengthString(maxLength);
    for (char& c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0xF0)
            c = byte >= 0xF8 ? '\r' : '\n';
    }
    return text;
}

inline void ExpectSameSelection(const Selection& actual, const Selection& expected) {
    FUZZ_CHECK(actual == expected);
}

// Text-changing operations record a step exactly when they changed something; the model checks that through the
// document's change notifications.
class Script {
public:
    Script(FuzzedDataProvider& input, DocumentModel& model) : input_(input), model_(model) {}

    Operation Next() {
        switch (input_.ConsumeIntegralInRange<int>(0, 19)) {
            case 0:
                return Load();
            case 1:
                return ReplaceText();
            case 2:
            case 3:
                return ReplaceSelection(false);
            case 4:
            case 5:
                return ReplaceSelection(true);
            case 6:
                return ReplaceRanges();
            case 7:
                return PasteColumnBlock();
            case 8:
                return InsertLines();
            case 9:
                return ReplaceLine();
            case 10:
                return ReplaceWholeText();
            case 11:
            case 12:
                return Undo();
            case 13:
                return Redo();
            case 14:
                return Clear();
            case 15:
                return CloseTypingGroup();
            case 16:
                return ReadBack();
            case 17:
            case 18:
                return KeepTyping();
            default:
                return Marks();
        }
    }

    // Whether the last operation's document side notified a change.
    bool& notified() { return notified_; }

private:
    // The document's step bookkeeping after a text-changing operation: a change records a step, nothing else does.
    void AfterChange(DocumentModel& model, std::string before, bool changed, bool insertingKeystroke) {
        FUZZ_CHECK(notified_ == changed);
        if (changed)
            model.Record(std::move(before), insertingKeystroke);
    }

    Operation Load() {
        const std::string file = ConsumeText(input_, 200);
        return {[file](Document& d) { d.Load(file); },
                [file](DocumentModel& m, Document&) {
                    m.text = file.substr(0, file.size() - ModelFinalBreak(file));
                    m.style = ModelStyle(file);
                    m.ForgetHistory();
                }};
    }

    Operation Clear() {
        return {[](Document& d) { d.Clear(); },
                [](DocumentModel& m, Document&) {
                    m.text.clear();
                    m.style = LineBreak::CrLf;
                    m.ForgetHistory();
                }};
    }

    Operation ReplaceText() {
        const TextPosition from = ConsumePosition(input_, model_);
        const TextPosition to = ConsumePosition(input_, model_);
        const std::string text = ConsumeText(input_);
        auto result = std::make_shared<Selection>();
        return {[=](Document& d) { *result = d.ReplaceText(from, to, text, Selection::Caret(from)); },
                [=, this](DocumentModel& m, Document&) {
                    std::string before = m.text;
                    bool changed = false;
                    ExpectSameSelection(*result, ModelEdits(m).ReplaceText(from, to, text, changed));
                    AfterChange(m, std::move(before), changed, false);
                }};
    }

    Operation ReplaceSelection(bool typing) {
        const Selection current = ConsumeSelection(input_, model_);
        const std::string text = typing ? ConsumeText(input_, 3) : ConsumeText(input_);
        auto result = std::make_shared<Selection>();
        return {[=](Document& d) {
                    *result = typing ? d.Type(current, text) : d.ReplaceSelection(current, text);
                    // Typing over a selection starts a step of its own; closing it keeps steps the model cannot tell
                    // apart from being joined.
                    if (typing && !current.IsEmpty())
                        d.CloseTypingGroup();
                },
                [=, this](DocumentModel& m, Document&) {
                    std::string before = m.text;
                    if (typing && text.empty()) {
                        ExpectSameSelection(*result, current);
                        AfterChange(m, std::move(before), false, false);
                        return;
                    }
                    bool changed = false;
                    ExpectSameSelection(*result, ModelEdits(m).ReplaceSelection(current, text, changed));
                    if (typing)
                        typingCaret_ = result->caret;
                    AfterChange(m, std::move(before), changed, typing && current.IsEmpty());
                }};
    }

    // The next keystroke at the caret the last one left, as the editor types: the document joins such keystrokes
    // into one step.
    Operation KeepTyping() {
        const bool valid =
            typingCaret_.line < model_.LineCount() && typingCaret_.column <= model_.LineLength(typingCaret_.line);
        if (!valid)
            return ReplaceSelection(true);
        const Selection current = Selection::Caret(typingCaret_);
        const std::string text = ConsumeText(input_, 8);
        auto result = std::make_shared<Selection>();
        return {[=](Document& d) { *result = d.Type(current, text); },
                [=, this](DocumentModel& m, Document&) {
                    std::string before = m.text;
                    bool changed = false;
                    if (!text.empty())
                        ExpectSameSelection(*result, ModelEdits(m).ReplaceSelection(current, text, changed));
                    typingCaret_ = result->caret;
                    AfterChange(m, std::move(before), changed, changed);
                }};
    }

    Operation ReplaceRanges() {
        const std::size_t size = model_.text.size();
        std::vector<std::size_t> cuts;
        const std::size_t count = input_.ConsumeIntegralInRange<std::size_t>(0, 6);
        for (std::size_t i = 0; i < 2 * count; ++i)
            cuts.push_back(input_.ConsumeIntegralInRange<std::size_t>(0, size));
        std::sort(cuts.begin(), cuts.end());
        auto texts = std::make_shared<std::vector<std::string>>();
        std::vector<std::size_t> offsets;
        std::vector<std::size_t> lengths;
        for (std::size_t i = 0; i < count; ++i) {
            offsets.push_back(cuts[2 * i]);
            lengths.push_back(cuts[2 * i + 1] - cuts[2 * i]);
            texts->push_back(ConsumeText(input_, 8));
        }
        return {[=](Document& d) {
                    std::vector<RangeReplacement> ranges;
                    for (std::size_t i = 0; i < offsets.size(); ++i)
                        ranges.push_back({offsets[i], lengths[i], (*texts)[i]});
                    d.ReplaceRanges(ranges, {}, {});
                },
                [=, this](DocumentModel& m, Document&) {
                    std::string before = m.text;
                    bool changed = false;
                    for (std::size_t i = offsets.size(); i-- > 0;)
                        changed |= ModelEdits(m).Replace(offsets[i], lengths[i], (*texts)[i]);
                    AfterChange(m, std::move(before), changed, false);
                }};
    }

    Operation PasteColumnBlock() {
        const TextPosition at = ConsumePosition(input_, model_);
        const std::string block = ConsumeText(input_, 40);
        auto result = std::make_shared<Selection>();
        return {[=](Document& d) { *result = d.PasteColumnBlock(at, block, {}); },
                [=, this](DocumentModel& m, Document&) {
                    std::string before = m.text;
                    bool changed = false;
                    ExpectSameSelection(*result, ModelEdits(m).PasteColumnBlock(at, block, changed));
                    AfterChange(m, std::move(before), changed, false);
                }};
    }

    Operation InsertLines() {
        const std::size_t index = input_.ConsumeIntegralInRange<std::size_t>(0, model_.LineCount() + 1);
        std::vector<std::string> lines(input_.ConsumeIntegralInRange<std::size_t>(0, 4));
        for (std::string& line : lines)
            line = ConsumeText(input_, 10);
        return {[=](Document& d) { d.InsertLines(index, lines); },
                [=, this](DocumentModel& m, Document&) {
                    std::string before = m.text;
                    const bool changed = ModelEdits(m).InsertLines(index, lines);
                    AfterChange(m, std::move(before), changed, false);
                }};
    }

    Operation ReplaceLine() {
        const std::size_t index = input_.ConsumeIntegralInRange<std::size_t>(0, model_.LineCount() - 1);
        const std::string text = ConsumeText(input_, 16);
        return {[=](Document& d) { d.ReplaceLine(index, text); },
                [=, this](DocumentModel& m, Document&) {
                    std::string before = m.text;
                    const bool changed = ModelEdits(m).Replace(m.LineStart(index), m.LineLength(index), text);
                    AfterChange(m, std::move(before), changed, false);
                }};
    }

    Operation ReplaceWholeText() {
        const std::string text = ConsumeText(input_, 60);
        return {[=](Document& d) { d.ReplaceWholeText(text); },
                [=, this](DocumentModel& m, Document&) {
                    std::string before = m.text;
                    const bool changed =
                        ModelEdits(m).Replace(0, m.text.size(), text.substr(0, text.size() - ModelFinalBreak(text)));
                    AfterChange(m, std::move(before), changed, false);
                }};
    }

    // Undo restores the text before the top step or, when the top steps are keystrokes that only inserted, before
    // one of them: the document joins such keystrokes into one step, and the text before each differs in length.
    Operation Undo() {
        auto result = std::make_shared<std::optional<Selection>>();
        return {[=](Document& d) { *result = d.Undo(); },
                [=](DocumentModel& m, Document& d) {
                    FUZZ_CHECK(result->has_value() == !m.undo.empty());
                    if (m.undo.empty())
                        return;
                    const std::string undone(d.View());
                    std::size_t first = m.undo.size() - 1;
                    while (m.undo[first].before != undone && m.undo[first].insertingKeystroke && first > 0 &&
                           m.undo[first - 1].insertingKeystroke) {
                        --first;
                    }
                    FUZZ_CHECK(m.undo[first].before == undone);
                    m.redo.push_back({undone, m.text, false});
                    m.undo.resize(first);
                    m.text = undone;
                }};
    }

    Operation Redo() {
        auto result = std::make_shared<std::optional<Selection>>();
        return {[=](Document& d) { *result = d.Redo(); },
                [=](DocumentModel& m, Document&) {
                    FUZZ_CHECK(result->has_value() == !m.redo.empty());
                    if (m.redo.empty())
                        return;
                    DocumentModel::Step step = std::move(m.redo.back());
                    m.redo.pop_back();
                    m.text = step.after;
                    m.undo.push_back(std::move(step));
                }};
    }

    Operation CloseTypingGroup() {
        return {[](Document& d) { d.CloseTypingGroup(); }, [](DocumentModel&, Document&) {}};
    }

    // The reading side: the contiguous view, line views, saving, selections' text, positions and offsets.
    Operation ReadBack() {
        const Selection selection = ConsumeSelection(input_, model_);
        const TextPosition position = ConsumePosition(input_, model_);
        const std::size_t offset = input_.ConsumeIntegralInRange<std::size_t>(0, model_.text.size() + 2);
        const std::size_t line = input_.ConsumeIntegralInRange<std::size_t>(0, model_.LineCount() - 1);
        return {[](Document&) {},
                [=](DocumentModel& m, Document& d) {
                    FUZZ_CHECK(d.LineView(line) == m.Line(line));
                    FUZZ_CHECK(d.View() == m.text);
                    std::string saved;
                    for (std::size_t i = 0; i < m.LineCount(); ++i)
                        saved += m.Line(i) + std::string(BreakBytes(m.style));
                    FUZZ_CHECK(d.SaveBytes() == saved);
                    FUZZ_CHECK(d.OffsetOf(position) == m.OffsetOf(position));
                    FUZZ_CHECK(d.PositionOf(offset) == m.PositionOf(offset));
                    FUZZ_CHECK(d.SelectionText(selection) == ModelSelectionText(m, selection));
                }};
    }

    // Marks and lexer states: set here so that the allocation failure script can see them kept; their moves with
    // the text are the editor tests' business.
    Operation Marks() {
        const std::size_t line = input_.ConsumeIntegralInRange<std::size_t>(0, model_.LineCount() - 1);
        const auto marks = input_.ConsumeIntegral<document::LineMarks>();
        const auto state = input_.ConsumeIntegral<document::LexerState>();
        return {[=](Document& d) {
                    d.SetMarks(line, marks);
                    if (d.LexerStatesValidBefore() < d.LineCount())
                        d.SetLineLexerState(d.LexerStatesValidBefore(), state);
                },
                [=](DocumentModel&, Document& d) { FUZZ_CHECK(d.Marks(line) == marks); }};
    }

    static std::string ModelSelectionText(const DocumentModel& m, const Selection& selection) {
        const TextPosition from = std::min(selection.anchor, selection.caret);
        const TextPosition to = std::max(selection.anchor, selection.caret);
        const std::size_t left = std::min(selection.anchor.column, selection.caret.column);
        const std::size_t right = std::max(selection.anchor.column, selection.caret.column);
        std::string out;
        for (std::size_t line = m.ClampLine(from.line); line <= m.ClampLine(to.line); ++line) {
            const std::string text = m.Line(line);
            std::size_t begin = 0;
            std::size_t end = text.size();
            if (selection.isColumn) {
                begin = std::min(left, text.size());
                end = std::min(right, text.size());
            } else {
                if (line == from.line)
                    begin = std::min(from.column, text.size());
                if (line == to.line)
                    end = std::min(to.column, text.size());
            }
            if (line > m.ClampLine(from.line))
                out += "\r\n";
            out += text.substr(begin, end - begin);
        }
        return out;
    }

    FuzzedDataProvider& input_;
    const DocumentModel& model_;
    bool notified_ = false;
    TextPosition typingCaret_;
};

// The document against the model, line by line, without moving the document's gap (reading a line through Line
// copies around it): a fault that only shows with the gap in a given place stays visible.
inline void ExpectSameText(const Document& document, const DocumentModel& model) {
    const std::vector<std::size_t> starts = ModelLineStarts(model.text);
    FUZZ_CHECK(document.Size() == model.text.size());
    FUZZ_CHECK(document.LineCount() == starts.size());
    for (std::size_t line = 0; line < starts.size(); ++line) {
        FUZZ_CHECK(document.LineStart(line) == starts[line]);
        FUZZ_CHECK(document.Line(line) == model.Line(line));
    }
    FUZZ_CHECK(document.LineBreakStyle() == model.style);
    FUZZ_CHECK(document.CanUndo() == !model.undo.empty());
    FUZZ_CHECK(document.CanRedo() == !model.redo.empty());
}

}  // namespace quillon::fuzz
