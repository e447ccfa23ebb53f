/*
 * Gives a run's batch file one owner: Create writes it under a free name, and the destructor
 * deletes it.
 */
#include "run/owned_wrapper.h"

#include <windows.h>

#include <optional>

#include "platform/new_file.h"
#include "platform/system_error.h"
#include "platform/wide.h"
#include "run/core/wrapper_path.h"

namespace quillon::run {

OwnedWrapper OwnedWrapper::Create(std::u16string_view path, std::string_view bytes) {
    const std::optional<std::u16string> created =
        CreateFirstFreeWrapper(path, [bytes](const std::u16string& candidate) {
            return platform::CreateNewFileBytes(platform::ToWide(candidate), bytes);
        });
    // Running out of numbers is reported as a system error too, so a caller needs no separate case
    // for it.
    if (!created)
        throw platform::SystemError("CreateFileW", ERROR_FILE_EXISTS, platform::Narrow(platform::ToWide(path)));
    return OwnedWrapper(platform::ToWide(*created));
}

OwnedWrapper::~OwnedWrapper() {
    // A moved-from object has an empty path, so only the last owner deletes.
    if (!path_.empty())
        ::DeleteFileW(path_.c_str());
}

}  // namespace quillon::run
