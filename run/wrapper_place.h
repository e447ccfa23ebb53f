#pragma once
// The file-system facts behind a wrapper's place: the temporary folder and whether the document's folder takes a
// wrapper beside the document.

#include <string>
#include <string_view>

#include "run/core/wrapper_path.h"

namespace quillon::run {

// The system's temporary folder without trailing backslash; "c:" when that is not an existing folder.
std::wstring GetWinTempDir();

// ChooseWrapperPath for `documentName` (a full path or the untitled name) with what the file system says now: a
// saved document's folder is avoided up front only on a read-only medium.
WrapperPathChoice ChooseWrapperPathFor(std::wstring_view documentName, std::u16string_view fallbackName);

}  // namespace quillon::run
