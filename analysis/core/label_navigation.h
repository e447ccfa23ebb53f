#pragma once
// Label navigation: where a jump lands, which lines jump to a label, and the file's labels for the chooser. Names
// compare without case and with or without their colon, as the command interpreter reads them.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::analysis {

struct LabelLine {
    std::string name;  // as declared, without its colon
    std::int32_t lineIndex = 0;
};

// The label a "goto" or "call :label" of `line` targets when `column` (0-based) lies on that jump, from its word to
// the end of its target; none for the end-of-file target or a computed one ("goto %choix%").
std::optional<std::string> JumpTargetAt(std::string_view line, std::size_t column);

// The label a line declares, or none.
std::optional<std::string> DeclaredLabel(std::string_view line);

// The first line declaring `name`, or none.
std::optional<std::int32_t> FindLabelDeclaration(std::span<const std::string> lines, std::string_view name);

// Every line whose "goto" or "call :label" targets `name`, in order.
std::vector<std::int32_t> FindJumpsTo(std::span<const std::string> lines, std::string_view name);

// The file's labels in order, and those whose name contains `typed` (without case, colon ignored).
std::vector<LabelLine> ListLabels(std::span<const std::string> lines);
std::vector<LabelLine> FilterLabels(const std::vector<LabelLine>& labels, std::string_view typed);

}  // namespace quillon::analysis
