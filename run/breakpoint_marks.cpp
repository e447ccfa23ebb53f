/*
 * Keeps what each breakpoint does in a map keyed by a tag that the editor stores with the line, so
 * a lookup goes from the line to its tag and from there to the entry. The editor holds the marks
 * and this class the choices: Place and Remove change both sides together, while At and
 * DocumentBreakpoints start from the marks and allow for a tag without an entry. Tag 0 means no
 * tag and is never a key.
 */
#include "run/breakpoint_marks.h"

#include "editor/batch_editor.h"

namespace quillon::run {

void BreakpointMarks::ArmPlacing() {
    placing_ = true;
    editor_.SetPlacingPointer(true);
}

bool BreakpointMarks::DisarmPlacing() {
    const bool was = placing_;
    placing_ = false;
    editor_.SetPlacingPointer(false);
    return was;
}

const Breakpoint* BreakpointMarks::At(int line) const {
    if (!editor_.HasBreakpoint(line))
        return nullptr;
    const auto found = byTag_.find(editor_.LineTag(line));
    return found != byTag_.end() ? &found->second : nullptr;
}

void BreakpointMarks::Place(int line, Breakpoint breakpoint) {
    if (line < 1 || static_cast<std::size_t>(line) > editor_.Document().LineCount())
        return;
    std::uint16_t tag = editor_.HasBreakpoint(line) ? editor_.LineTag(line) : 0;
    // A marked line with a known tag keeps it and has its entry overwritten; otherwise a new tag
    // is taken, and nothing changes when none is free.
    if (tag == 0 || !byTag_.contains(tag)) {
        tag = NextTag();
        if (tag == 0)
            return;
    }
    byTag_[tag] = std::move(breakpoint);
    editor_.SetLineTag(line, tag);
    editor_.SetBreakpoint(line, true);
}

void BreakpointMarks::Remove(int line) {
    byTag_.erase(editor_.LineTag(line));
    editor_.SetLineTag(line, 0);
    editor_.SetBreakpoint(line, false);
}

void BreakpointMarks::Clear() {
    byTag_.clear();
    DisarmPlacing();
}

std::uint16_t BreakpointMarks::NextTag() {
    // The breakpoints of deleted lines keep their tags until the document is replaced: plenty are left for one
    // document.
    for (int tries = 0; tries < 0xFFFF; ++tries) {
        // Goes from 65535 back to 1, so that 0 is never handed out.
        nextTag_ = static_cast<std::uint16_t>(nextTag_ == 0xFFFF ? 1 : nextTag_ + 1);
        if (!byTag_.contains(nextTag_))
            return nextTag_;
    }
    return 0;
}

std::vector<Breakpoint> BreakpointMarks::DocumentBreakpoints() const {
    std::vector<Breakpoint> result;
    for (const int line : editor_.BreakpointLines()) {
        // A mark always acts: one whose choice is not known shows the line.
        const auto found = byTag_.find(editor_.LineTag(line));
        Breakpoint breakpoint = found != byTag_.end() ? found->second : Breakpoint{};
        breakpoint.line = static_cast<std::size_t>(line - 1);
        result.push_back(std::move(breakpoint));
    }
    return result;
}

}  // namespace quillon::run
