#pragma once
// The document's breakpoints: what each one does, kept by the tag of its line so that it follows the line through
// edits, and the placing mode that SoftSetBkp arms for the next gutter click.

#include <cstdint>
#include <map>
#include <vector>

#include "run/core/breakpoint.h"

namespace quillon::editor {
class BatchEditor;
}

namespace quillon::run {

class BreakpointMarks {
public:
    explicit BreakpointMarks(editor::BatchEditor& editor) : editor_(editor) {}

    void ArmPlacing();
    bool Placing() const { return placing_; }
    // Leaves the placing mode; returns whether it was armed.
    bool DisarmPlacing();

    // The breakpoint of `line` when one is known there, else null.
    const Breakpoint* At(int line) const;
    // Lines outside the document are ignored.
    void Place(int line, Breakpoint breakpoint);
    void Remove(int line);
    // The document went: every breakpoint with it.
    void Clear();

    // Lines as they are now, in line order; a mark whose choice is not known shows the line.
    std::vector<Breakpoint> DocumentBreakpoints() const;

private:
    std::uint16_t NextTag();

    editor::BatchEditor& editor_;
    std::map<std::uint16_t, Breakpoint> byTag_;  // the line field is unused here
    std::uint16_t nextTag_ = 0;
    bool placing_ = false;
};

}  // namespace quillon::run
