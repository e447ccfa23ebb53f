/*
 * Chooses the shown name by testing whether the stored path is empty.
 */
#include "host/core/current_file.h"

namespace quillon::host {

std::u16string CurrentFile::DisplayName() const {
    return IsUntitled() ? std::u16string(kUntitledName) : path_.u16string();
}

}  // namespace quillon::host
