#pragma once
// The hidden previous version kept beside a batch file: its name is the file's with ".~" in front of the
// extension's letters ("essai.bat" -> "essai.~bat", "essai" -> "essai.~").

#include <string>
#include <string_view>

namespace quillon::documents {

// The extension is taken as Windows takes it: from the last dot of the file name, the dot included; a dot in a
// folder name does not count, and a name without a dot has none.
std::u16string PreservedVersionPath(std::u16string_view path);

}  // namespace quillon::documents
