/*
 * Builds the batch text that redirects the interpreter's `set` output to a listing file, and turns
 * the bytes of such a listing into name and value pairs. Nothing here touches the disk: paths and
 * bytes come in and strings or entries go out.
 */
#include "run/core/variables_listing.h"

#include "core/encoding/codepages.h"
#include "core/text/lines.h"
#include "run/core/batch_lines.h"
#include "run/core/wrapper_path.h"

namespace quillon::run {

namespace {

// The path as the batch must spell it, or nothing when no spelling names exactly that file.
std::optional<std::string> PathForBatch(std::u16string_view path) {
    std::string bytes;
    // Only an estimate: each doubled "%" takes one byte more.
    bytes.reserve(path.size());
    for (const char16_t unit : path) {
        if (unit < u' ' || unit == u'"')
            return std::nullopt;
        const unsigned char oem = encoding::UnicodeToCp850(unit);
        // The conversion may substitute another character, so only a unit that converts back to
        // itself is accepted; otherwise the batch would name a different file.
        if (encoding::Cp850ToUnicode(oem) != unit)
            return std::nullopt;
        if (oem == '%')
            bytes += '%';
        bytes += static_cast<char>(oem);
    }
    return bytes;
}

}  // namespace

std::u16string VariablesListingPath(std::u16string_view tempFolder) {
    return PathInFolder(tempFolder, kVariablesListingName);
}

std::optional<std::string> VariablesWrapperBytes(std::u16string_view listingPath) {
    const std::optional<std::string> path = PathForBatch(listingPath);
    if (!path)
        return std::nullopt;
    std::string wrapper;
    AppendAddedLine(wrapper, "@echo off");
    AppendAddedLine(wrapper, "cls");
    // No digit stands before ">", so it redirects standard output, and a listing left by an
    // earlier run is replaced.
    wrapper += "set >\"";
    wrapper += *path;
    wrapper += "\"\r\n";
    AppendAddedLine(wrapper, "cls");
    return wrapper;
}

std::vector<EnvironmentVariable> ParseVariableListing(std::string_view listingBytes) {
    std::vector<EnvironmentVariable> variables;
    if (listingBytes.empty())
        return variables;
    text::SplitText split = text::SplitLines(listingBytes);
    variables.reserve(split.lines.size());
    for (std::string& line : split.lines) {
        // "A=b=c" gives "A" and "b=c"; "=C:=C:\dir" gives an empty name and "C:=C:\dir".
        const auto equals = line.find('=');
        if (equals == std::string::npos)
            variables.push_back({{}, std::move(line)});
        else
            variables.push_back({line.substr(0, equals), line.substr(equals + 1)});
    }
    return variables;
}

}  // namespace quillon::run
