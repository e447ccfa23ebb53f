/*
 * Creates a file and fills it, letting CREATE_NEW test the name and take it in one step, and
 * deletes the file again when a write fails.
 */
#include "platform/new_file.h"

#include <windows.h>

#include <algorithm>
#include <string>

#include "platform/system_error.h"
#include "platform/unique_handle.h"
#include "platform/wide.h"

namespace quillon::platform {

bool CreateNewFileBytes(const std::filesystem::path& path, std::string_view bytes) {
    const std::string subject = Narrow(path.wstring());
    {
        KernelHandle file(::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                        CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) {
            const DWORD error = ::GetLastError();
            if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS)
                return false;
            // A folder of that name, or a file being deleted, refuses with "access denied": the name is taken.
            if (error == ERROR_ACCESS_DENIED && ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES)
                return false;
            throw SystemError("CreateFileW", error, subject);
        }
        std::string_view rest = bytes;
        // Empty bytes skip the loop and still leave a new, empty file.
        while (!rest.empty()) {
            DWORD written = 0;
            // WriteFile takes a 32-bit count, so 3 GiB goes out as three writes of 1 GiB when each
            // is complete.
            const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(rest.size(), 1u << 30));
            if (!::WriteFile(file.get(), rest.data(), chunk, &written, nullptr) || written == 0) {
                // Read before the clean-up calls below, which can overwrite it.
                const DWORD error = ::GetLastError();
                // Closed before the deletion, because an open handle could keep the deleted name
                // in place.
                file.reset();
                ::DeleteFileW(path.c_str());
                throw SystemError("WriteFile", error, subject);
            }
            rest.remove_prefix(written);
        }
    }
    return true;
}

}  // namespace quillon::platform
