// The variable inspector on any bytes: the listing gives one entry per line, each splitting its line at the first
// "="; the wrapper for a path (the same bytes read as UTF-16) is its four CR LF lines with the path spelled so that
// the interpreter reads back exactly that path, or nothing when no spelling does.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/encoding/codepages.h"
#include "run/core/variables_listing.h"

namespace {

using namespace quillon;

void Check(bool condition) {
    if (!condition)
        std::abort();
}

// Lines end at CR LF, CR or LF; a break at the very end starts no line; no bytes, no line.
std::vector<std::string_view> ListingLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        lines.push_back(bytes.substr(start, i - start));
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size())
        lines.push_back(bytes.substr(start));
    return lines;
}

void CheckListing(std::string_view bytes) {
    const std::vector<run::EnvironmentVariable> variables = run::ParseVariableListing(bytes);
    const std::vector<std::string_view> lines = ListingLines(bytes);
    Check(variables.size() == lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const run::EnvironmentVariable& variable = variables[i];
        Check(variable.name.find('=') == std::string::npos);
        if (lines[i].find('=') == std::string_view::npos)
            Check(variable.name.empty() && variable.value == lines[i]);
        else
            Check(variable.name + "=" + variable.value == lines[i]);
    }
}

void CheckWrapper(std::u16string_view path) {
    const std::optional<std::string> wrapper = run::VariablesWrapperBytes(path);
    bool writable = true;
    for (const char16_t unit : path) {
        if (unit < u' ' || unit == u'"' || encoding::Cp850ToUnicode(encoding::UnicodeToCp850(unit)) != unit)
            writable = false;
    }
    Check(wrapper.has_value() == writable);
    if (!wrapper)
        return;
    const std::string_view head = "@echo off\r\ncls\r\nset >\"";
    const std::string_view tail = "\"\r\ncls\r\n";
    Check(wrapper->starts_with(head) && wrapper->ends_with(tail) && wrapper->size() >= head.size() + tail.size());
    const std::string_view spelled =
        std::string_view(*wrapper).substr(head.size(), wrapper->size() - head.size() - tail.size());
    // What the interpreter reads back: "%%" is one "%", and a lone "%" would start a variable.
    std::u16string readBack;
    for (std::size_t i = 0; i < spelled.size(); ++i) {
        Check(spelled[i] != '\r' && spelled[i] != '\n' && spelled[i] != '"');
        if (spelled[i] == '%') {
            Check(i + 1 < spelled.size() && spelled[i + 1] == '%');
            ++i;
        }
        readBack += encoding::Cp850ToUnicode(static_cast<unsigned char>(spelled[i]));
    }
    Check(readBack == path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckListing(bytes);
    std::u16string path;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        path += static_cast<char16_t>(data[i] | data[i + 1] << 8);
    CheckWrapper(path);
    return 0;
}
