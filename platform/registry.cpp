/*
 * Reads and writes typed registry values through the W functions, widening key paths and names
 * from UTF-8 and narrowing texts on the way back. The static functions open or create a key and
 * pair its handle with a readable path, which serves as the subject of later errors. The throwing
 * readers call the Try readers and turn an empty result into a Missing error. Failed calls go
 * through Fail, which takes the reason from the status, while a type mismatch has its own path.
 */
#include "platform/registry.h"

#include <cstring>
#include <utility>
#include <vector>

#include "platform/wide.h"

namespace quillon::platform {

namespace {

std::string RootName(HKEY root) {
    if (root == HKEY_CURRENT_USER) return "HKEY_CURRENT_USER";
    if (root == HKEY_LOCAL_MACHINE) return "HKEY_LOCAL_MACHINE";
    if (root == HKEY_CLASSES_ROOT) return "HKEY_CLASSES_ROOT";
    if (root == HKEY_USERS) return "HKEY_USERS";
    return "...";  // a subkey of a key opened earlier
}

// For a subkey opened through a parent's handle only the last part is known: the path "Fonts"
// under such a handle reads "...\Fonts".
std::string KeyPath(HKEY root, std::string_view path) {
    return RootName(root) + "\\" + std::string(path);
}

// Only ERROR_FILE_NOT_FOUND counts as Missing; a refused access, for one, is Failed, so absence
// stays distinct from refusal.
RegistryError::Reason ReasonOf(LSTATUS status) {
    return status == ERROR_FILE_NOT_FOUND ? RegistryError::Reason::Missing : RegistryError::Reason::Failed;
}

// The registry functions return their status instead of setting the last error, so the code is
// passed in and GetLastError is not asked.
[[noreturn]] void Fail(LSTATUS status, const char* operation, std::string subject) {
    throw RegistryError(ReasonOf(status), operation, static_cast<DWORD>(status), std::move(subject));
}

[[noreturn]] void FailWrongType(std::string subject) {
    throw RegistryError(RegistryError::Reason::WrongType, "RegQueryValueExW", ERROR_UNSUPPORTED_TYPE,
                        std::move(subject));
}

}  // namespace

RegistryError::RegistryError(Reason reason, std::string operation, DWORD code, std::string subject)
    : SystemError(std::move(operation), code, std::move(subject)), reason_(reason) {}

std::optional<RegistryKey> RegistryKey::TryOpen(HKEY root, std::string_view path) {
    HKEY key = nullptr;
    // KEY_READ alone: the writers and DeleteValue are refused on a key opened here and throw. An
    // existing key that refuses reading throws as well, also when the call comes from Exists.
    const LSTATUS status = ::RegOpenKeyExW(root, Widen(path).c_str(), 0, KEY_READ, &key);
    if (status == ERROR_FILE_NOT_FOUND) return std::nullopt;
    if (status != ERROR_SUCCESS) Fail(status, "RegOpenKeyExW", KeyPath(root, path));
    return RegistryKey(key, KeyPath(root, path));
}

RegistryKey RegistryKey::Open(HKEY root, std::string_view path) {
    std::optional<RegistryKey> key = TryOpen(root, path);
    if (!key) Fail(ERROR_FILE_NOT_FOUND, "RegOpenKeyExW", KeyPath(root, path));
    // Moved out of the optional because a key owns its handle and cannot be copied.
    return std::move(*key);
}

RegistryKey RegistryKey::Create(HKEY root, std::string_view path) {
    HKEY key = nullptr;
    // Opens the key when it already exists and leaves its values alone; the disposition that would
    // tell the two cases apart is not asked for.
    const LSTATUS status = ::RegCreateKeyExW(root, Widen(path).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                             KEY_READ | KEY_WRITE, nullptr, &key, nullptr);
    if (status != ERROR_SUCCESS) Fail(status, "RegCreateKeyExW", KeyPath(root, path));
    return RegistryKey(key, KeyPath(root, path));
}

bool RegistryKey::Exists(HKEY root, std::string_view path) {
    return TryOpen(root, path).has_value();
}

bool RegistryKey::Delete(HKEY root, std::string_view path) {
    // Takes the subkeys along, where RegDeleteKeyW would refuse a key that has some.
    const LSTATUS status = ::RegDeleteTreeW(root, Widen(path).c_str());
    if (status == ERROR_FILE_NOT_FOUND) return false;
    if (status != ERROR_SUCCESS) Fail(status, "RegDeleteTreeW", KeyPath(root, path));
    return true;
}

// The path HKEY_CURRENT_USER\Software and the name Size give: HKEY_CURRENT_USER\Software : "Size".
// The default value shows as empty quotes.
std::string RegistryKey::Subject(std::string_view name) const {
    return path_ + " : \"" + std::string(name) + "\"";
}

bool RegistryKey::ValueExists(std::string_view name) const {
    // With no type, data or size requested, only the name matters: a value of an unexpected type
    // exists too.
    const LSTATUS status = ::RegQueryValueExW(key_.get(), Widen(name).c_str(), nullptr, nullptr, nullptr, nullptr);
    if (status == ERROR_FILE_NOT_FOUND) return false;
    if (status != ERROR_SUCCESS) Fail(status, "RegQueryValueExW", Subject(name));
    return true;
}

bool RegistryKey::DeleteValue(std::string_view name) {
    const LSTATUS status = ::RegDeleteValueW(key_.get(), Widen(name).c_str());
    if (status == ERROR_FILE_NOT_FOUND) return false;
    if (status != ERROR_SUCCESS) Fail(status, "RegDeleteValueW", Subject(name));
    return true;
}

// Shared by flags and integers. Both type and size must match: four bytes of REG_BINARY are
// refused by the type, a REG_DWORD stored with two bytes by the size.
std::optional<DWORD> RegistryKey::TryReadDword(std::string_view name) const {
    DWORD type = REG_NONE;
    DWORD value = 0;
    DWORD size = sizeof value;
    const LSTATUS status =
        ::RegQueryValueExW(key_.get(), Widen(name).c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    if (status == ERROR_FILE_NOT_FOUND) return std::nullopt;
    // A larger value of another type answers ERROR_MORE_DATA: that is a wrong type too.
    if (status == ERROR_MORE_DATA || (status == ERROR_SUCCESS && (type != REG_DWORD || size != sizeof value))) {
        FailWrongType(Subject(name));
    }
    if (status != ERROR_SUCCESS) Fail(status, "RegQueryValueExW", Subject(name));
    return value;
}

std::optional<bool> RegistryKey::TryReadBool(std::string_view name) const {
    const std::optional<DWORD> value = TryReadDword(name);
    if (!value) return std::nullopt;
    return *value != 0;
}

std::optional<std::int32_t> RegistryKey::TryReadInteger(std::string_view name) const {
    const std::optional<DWORD> value = TryReadDword(name);
    if (!value) return std::nullopt;
    // Keeps the 32 bits: 0xFFFFFFFF comes back as -1, the reverse of the cast in WriteInteger.
    return static_cast<std::int32_t>(*value);
}

std::optional<std::string> RegistryKey::TryReadString(std::string_view name) const {
    const std::wstring wideName = Widen(name);
    // Room for 127 characters and a terminator; a longer text takes at least one more turn of the
    // loop.
    std::vector<BYTE> data(256);
    for (;;) {
        DWORD type = REG_NONE;
        DWORD size = static_cast<DWORD>(data.size());
        const LSTATUS status = ::RegQueryValueExW(key_.get(), wideName.c_str(), nullptr, &type, data.data(), &size);
        if (status == ERROR_FILE_NOT_FOUND) return std::nullopt;
        if (status == ERROR_MORE_DATA) {
            // On ERROR_MORE_DATA size holds the bytes needed, so a value of 600 bytes is asked for
            // again with a buffer of 602.
            data.resize(size + sizeof(wchar_t));  // the value may change between two calls: ask again
            continue;
        }
        if (status != ERROR_SUCCESS) Fail(status, "RegQueryValueExW", Subject(name));
        if (type != REG_SZ && type != REG_EXPAND_SZ) FailWrongType(Subject(name));
        // The stored text may lack its terminator, or carry more than one.
        std::wstring text(size / sizeof(wchar_t), L'\0');
        // The size is in bytes and the division drops an odd one: 7 bytes make 3 characters. Only
        // nulls at the end are trimmed afterwards; those inside the text stay.
        std::memcpy(text.data(), data.data(), text.size() * sizeof(wchar_t));
        while (!text.empty() && text.back() == L'\0') text.pop_back();
        return Narrow(text);
    }
}

bool RegistryKey::ReadBool(std::string_view name) const {
    const std::optional<bool> value = TryReadBool(name);
    if (!value) Fail(ERROR_FILE_NOT_FOUND, "RegQueryValueExW", Subject(name));
    return *value;
}

std::int32_t RegistryKey::ReadInteger(std::string_view name) const {
    const std::optional<std::int32_t> value = TryReadInteger(name);
    if (!value) Fail(ERROR_FILE_NOT_FOUND, "RegQueryValueExW", Subject(name));
    return *value;
}

std::string RegistryKey::ReadString(std::string_view name) const {
    std::optional<std::string> value = TryReadString(name);
    if (!value) Fail(ERROR_FILE_NOT_FOUND, "RegQueryValueExW", Subject(name));
    return std::move(*value);
}

// Only the name is tested, so a value of another type is not overwritten and ReadBool then throws
// WrongType. Writing the default needs a key from Create; on a key from Open this works only while
// the value exists. The other two OrCreate readers behave alike.
bool RegistryKey::ReadBoolOrCreate(std::string_view name, bool defaultValue) {
    if (!ValueExists(name)) WriteBool(name, defaultValue);
    return ReadBool(name);
}

std::int32_t RegistryKey::ReadIntegerOrCreate(std::string_view name, std::int32_t defaultValue) {
    if (!ValueExists(name)) WriteInteger(name, defaultValue);
    return ReadInteger(name);
}

std::string RegistryKey::ReadStringOrCreate(std::string_view name, std::string_view defaultValue) {
    if (!ValueExists(name)) WriteString(name, defaultValue);
    return ReadString(name);
}

void RegistryKey::WriteBool(std::string_view name, bool value) {
    WriteInteger(name, value ? 1 : 0);
}

void RegistryKey::WriteInteger(std::string_view name, std::int32_t value) {
    const DWORD data = static_cast<DWORD>(value);
    const LSTATUS status = ::RegSetValueExW(key_.get(), Widen(name).c_str(), 0, REG_DWORD,
                                            reinterpret_cast<const BYTE*>(&data), sizeof data);
    if (status != ERROR_SUCCESS) Fail(status, "RegSetValueExW", Subject(name));
}

void RegistryKey::WriteString(std::string_view name, std::string_view value) {
    const std::wstring text = Widen(value);
    // REG_SZ sizes are in bytes and include the terminator, which c_str() supplies: "abc" is
    // stored as 8 bytes.
    const DWORD size = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    const LSTATUS status =
        ::RegSetValueExW(key_.get(), Widen(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), size);
    if (status != ERROR_SUCCESS) Fail(status, "RegSetValueExW", Subject(name));
}

}  // namespace quillon::platform
