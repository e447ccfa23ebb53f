#pragma once
// The recovery copies on disk, in the user's local application data ("Quillon\Recovery"): this window's own copy,
// and the ones that instances which did not end normally left behind. A copy stays open, unshared for writing and
// deleting, from its first write to its removal: a copy that another instance can open for deleting belongs to an
// instance that is gone.

#include <filesystem>
#include <optional>
#include <string_view>

#include "documents/core/recovery_copy.h"
#include "platform/unique_handle.h"

namespace quillon::documents {

std::filesystem::path DefaultRecoveryFolder();

class RecoveryStore {
public:
    // An empty folder keeps no copies.
    explicit RecoveryStore(std::filesystem::path folder) : folder_(std::move(folder)) {}
    RecoveryStore(const RecoveryStore&) = delete;
    RecoveryStore& operator=(const RecoveryStore&) = delete;
    ~RecoveryStore() { Remove(); }

    // Writes this window's copy (created on the first call). Throws platform::SystemError.
    void Write(std::string_view text);
    // Deletes this window's copy, if any.
    void Remove() noexcept;

    struct Abandoned {
        std::filesystem::path file;
        RecoveredDocument document;
    };
    // The copy to offer: the newest one left behind; none when there is none. Copies that cannot be read as such
    // are left where they are.
    std::optional<Abandoned> FindAbandoned() const;
    static void Delete(const Abandoned& copy) noexcept;

private:
    std::filesystem::path folder_;
    std::filesystem::path own_;
    platform::KernelHandle file_;
};

}  // namespace quillon::documents
