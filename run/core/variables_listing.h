#pragma once
// The variable inspector: the wrapper that lists the interpreter's variables into a file, and the reading of that
// listing.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::run {

// The listing file in the temporary folder (no trailing backslash): ordinary users cannot write in the root of C:.
std::u16string VariablesListingPath(std::u16string_view tempFolder);

// "tmpvars.bat": "@echo off", "cls", "set >\"<listing path>\"", "cls", each ended by CR LF. The path is written in
// code page 850, the code page the interpreter reads the batch in, inside double quotes so that blanks, "&", "^" or
// parentheses in it stay part of the name; each "%" is doubled, which the interpreter reads back as one "%". Nothing
// when the path cannot be written safely: a character code page 850 does not hold exactly, a double quote or a
// control character.
std::optional<std::string> VariablesWrapperBytes(std::u16string_view listingPath);

struct EnvironmentVariable {
    std::string name;
    std::string value;
};

// One entry per line of the listing, in file order (lines end at CR, LF or both): the name is the text before the
// first "=", the value everything after it; a line without "=" gives an empty name and the whole line as value.
// Bytes stay as the interpreter wrote them.
std::vector<EnvironmentVariable> ParseVariableListing(std::string_view listingBytes);

}  // namespace quillon::run
