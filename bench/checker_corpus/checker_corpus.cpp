// Usage: quillon_checker_corpus FOLDER [--show RULE COUNT]
// Checks every file of FOLDER, prints the files, lines and findings per rule and the time taken; with --show,
// prints up to COUNT findings of rule number RULE (0-based, as CheckRule orders them) spread over the files, each
// with its file, line and the line's text.

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/core/check_rules.h"

namespace {

using quillon::analysis::CheckFinding;
using quillon::analysis::kCheckRuleCount;

// Indexed by the numeric value of CheckRule, so the order must match it. A list that is too short
// still compiles and leaves null pointers at its end.
constexpr std::array<const char*, kCheckRuleCount> kRuleNames = {"block variable",   "!name! without delayed expansion",
                                                                 "parenthesis",      "set name = value",
                                                                 "if empty operand", "exit without /b",
                                                                 "vanishing !",      "console code page"};

// Reads in binary mode so that the CR LF pairs arrive unchanged, then splits at LF and drops one
// CR before it. "a\r\nb" and "a\r\nb\r\n" both give two lines, as a final break adds no empty
// line. A file that cannot be opened gives no lines.
std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    std::vector<std::string> lines;
    std::string line;
    for (const char c : bytes.str()) {
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(std::move(line));
            // A moved-from string has an unspecified content, so it is emptied before the next
            // line is collected.
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(std::move(line));
    return lines;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: quillon_checker_corpus FOLDER [--show RULE COUNT]\n";
        return 2;
    }
    // No rule has the number -1, so without --show nothing is gathered for the listing.
    int showRule = -1;
    std::size_t showCount = 0;
    if (argc == 5 && std::string(argv[2]) == "--show") {
        showRule = std::atoi(argv[3]);
        showCount = static_cast<std::size_t>(std::atoi(argv[4]));
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
        if (entry.is_regular_file())
            files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting makes the sample printed by --show repeatable.
    std::sort(files.begin(), files.end());

    std::array<std::size_t, kCheckRuleCount> counts{};
    std::array<std::size_t, kCheckRuleCount> filesWith{};
    std::size_t lineCount = 0;
    std::chrono::steady_clock::duration spent{};
    struct Shown {
        std::string file;
        std::int32_t line;
        std::string text;
    };
    std::vector<Shown> shown;
    for (const std::filesystem::path& path : files) {
        const std::vector<std::string> lines = ReadLines(path);
        lineCount += lines.size();
        // The clock runs around CheckScript alone, leaving file reading out of the reported time.
        const auto start = std::chrono::steady_clock::now();
        const std::vector<CheckFinding> findings = quillon::analysis::CheckScript(lines);
        spent += std::chrono::steady_clock::now() - start;
        // Reset for each file: five findings of one rule in a file add five to counts but one to
        // filesWith.
        std::array<bool, kCheckRuleCount> seen{};
        for (const CheckFinding& finding : findings) {
            const auto rule = static_cast<std::size_t>(finding.rule);
            ++counts[rule];
            seen[rule] = true;
            // The line's text is copied because `lines` ends with this pass of the loop, while the
            // listing is printed after all files.
            if (static_cast<int>(rule) == showRule)
                shown.push_back(
                    {path.filename().string(), finding.lineIndex, lines[static_cast<std::size_t>(finding.lineIndex)]});
        }
        for (std::size_t rule = 0; rule < kCheckRuleCount; ++rule)
            filesWith[rule] += seen[rule] ? 1 : 0;
    }
    std::printf("%zu files, %zu lines, checked in %.1f ms\n", files.size(), lineCount,
                std::chrono::duration<double, std::milli>(spent).count());
    for (std::size_t rule = 0; rule < kCheckRuleCount; ++rule)
        std::printf("%d %-34s %5zu findings in %4zu files\n", static_cast<int>(rule), kRuleNames[rule], counts[rule],
                    filesWith[rule]);
    if (showRule >= 0 && !shown.empty()) {
        // Spread over the whole list, so that one file with many findings does not fill the sample.
        const std::size_t step = std::max<std::size_t>(1, shown.size() / std::max<std::size_t>(showCount, 1));
        // With 100 findings and a count of 8 the step is 12, giving indexes 0, 12 and so on up to
        // 84; `printed` then stops the loop before 96. With 5 findings the step is 1 and all are
        // printed. Indexes are 0-based, hence the + 1 for the line number.
        for (std::size_t i = 0, printed = 0; i < shown.size() && printed < showCount; i += step, ++printed)
            std::printf("%s:%d: %s\n", shown[i].file.c_str(), shown[i].line + 1, shown[i].text.c_str());
    }
    return 0;
}
