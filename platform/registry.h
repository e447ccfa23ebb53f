#pragma once
// Registry keys opened for one use and closed on every path, with typed values:
// - a flag is a REG_DWORD written as 1 or 0 and read as true when non-zero;
// - an integer is a REG_DWORD (its 32 bits read as a signed number);
// - a text is a REG_SZ (REG_EXPAND_SZ is read as it is stored, unexpanded), UTF-8 here, UTF-16 in the registry.
// Key paths and value names are UTF-8; an empty value name is the key's default value.
// Reading a value that is missing or of another type throws; the Try readers return nothing for a missing value
// (and still throw for one of another type); the OrCreate readers write the default first when it is missing.

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/system_error.h"
#include "platform/unique_handle.h"

namespace quillon::platform {

class RegistryError : public SystemError {
public:
    enum class Reason {
        Failed,     // the registry refused the call; Code() says why
        Missing,    // no such key or value (Code() is ERROR_FILE_NOT_FOUND)
        WrongType,  // the value exists with another type (Code() is ERROR_UNSUPPORTED_TYPE)
    };

    RegistryError(Reason reason, std::string operation, DWORD code, std::string subject);

    Reason GetReason() const { return reason_; }

private:
    Reason reason_;
};

class RegistryKey {
public:
    // `root` is a predefined key (HKEY_CURRENT_USER) or any open key (`parent.Handle()`) for a subkey.
    // An existing key, for reading only; throws RegistryError (Missing) when there is none.
    static RegistryKey Open(HKEY root, std::string_view path);
    // The same, without a key when there is none.
    static std::optional<RegistryKey> TryOpen(HKEY root, std::string_view path);
    // The key for reading and writing; the missing keys of the path are created.
    static RegistryKey Create(HKEY root, std::string_view path);
    static bool Exists(HKEY root, std::string_view path);
    // Deletes the key with all its subkeys and values; false when there was no such key.
    static bool Delete(HKEY root, std::string_view path);

    HKEY Handle() const { return key_.get(); }

    bool ValueExists(std::string_view name) const;
    // False when there was no such value.
    bool DeleteValue(std::string_view name);

    bool ReadBool(std::string_view name) const;
    std::int32_t ReadInteger(std::string_view name) const;
    std::string ReadString(std::string_view name) const;

    std::optional<bool> TryReadBool(std::string_view name) const;
    std::optional<std::int32_t> TryReadInteger(std::string_view name) const;
    std::optional<std::string> TryReadString(std::string_view name) const;

    bool ReadBoolOrCreate(std::string_view name, bool defaultValue);
    std::int32_t ReadIntegerOrCreate(std::string_view name, std::int32_t defaultValue);
    std::string ReadStringOrCreate(std::string_view name, std::string_view defaultValue);

    void WriteBool(std::string_view name, bool value);
    void WriteInteger(std::string_view name, std::int32_t value);
    void WriteString(std::string_view name, std::string_view value);

private:
    RegistryKey(HKEY key, std::string path) : key_(key), path_(std::move(path)) {}

    std::optional<DWORD> TryReadDword(std::string_view name) const;
    std::string Subject(std::string_view name) const;

    RegistryKeyHandle key_;
    std::string path_;  // for error messages only
};

}  // namespace quillon::platform
