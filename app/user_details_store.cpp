#include "app/user_details_store.h"

#include <windows.h>

#include <optional>

#include "platform/files.h"
#include "platform/registry.h"
#include "platform/wide.h"

namespace quillon::app {
namespace {

constexpr wchar_t kSection[] = L"Registration";
constexpr wchar_t kUserKey[] = L"User";
constexpr wchar_t kOrganizationKey[] = L"Organization";

std::wstring ReadProfileText(const std::filesystem::path& file, const wchar_t* key, const std::wstring& fallback) {
    std::wstring value(1024, L'\0');
    for (;;) {
        const DWORD length = ::GetPrivateProfileStringW(kSection, key, fallback.c_str(), value.data(),
                                                        static_cast<DWORD>(value.size()), file.c_str());
        if (length + 2 < value.size()) {
            value.resize(length);
            return value;
        }
        value.resize(value.size() * 2);
    }
}

bool IsBlank(const std::wstring& text) {
    return text.find_first_not_of(L" \t\r\n") == std::wstring::npos;
}

std::wstring RegistryText(const char* path, const char* name) {
    try {
        if (const std::optional<platform::RegistryKey> key = platform::RegistryKey::TryOpen(HKEY_LOCAL_MACHINE, path)) {
            if (const std::optional<std::string> value = key->TryReadString(name))
                return platform::Widen(*value);
        }
    } catch (const platform::SystemError&) {
        // A value of another type prefills nothing.
    }
    return {};
}

}  // namespace

UserDetails ReadUserDetails(const std::filesystem::path& userInf) {
    return {ReadProfileText(userInf, kUserKey, L""),
            ReadProfileText(userInf, kOrganizationKey, platform::Widen(kPlaceholderUserName))};
}

UserDetails CompletedUserDetails(const std::wstring& name, const std::wstring& company) {
    return {IsBlank(name) ? platform::Widen(kPlaceholderUserName) : name,
            IsBlank(company) ? std::wstring(kBlankCompany) : company};
}

bool WriteUserDetails(const std::filesystem::path& userInf, const UserDetails& details) {
    // Written whole rather than through the profile functions, some of which drop the leading blanks of a value:
    // the blank company must be stored as its three spaces. ANSI, as the profile functions read it.
    const std::string text = "[Registration]\r\nUser=" + platform::NarrowAnsi(details.userName) +
                             "\r\nOrganization=" + platform::NarrowAnsi(details.userOrganization) + "\r\n";
    try {
        if (platform::FileExists(userInf))
            platform::ReplaceFileBytes(userInf, text);
        else
            platform::WriteFileBytes(userInf, text);
    } catch (const platform::SystemError&) {
        return false;
    }
    return true;
}

UserDetails RegisteredOwner() {
    // The Windows 9x place first; the NT family keeps the same values under "Windows NT".
    for (const char* path :
         {"Software\\Microsoft\\Windows\\CurrentVersion", "Software\\Microsoft\\Windows NT\\CurrentVersion"}) {
        UserDetails details{RegistryText(path, "RegisteredOwner"), RegistryText(path, "RegisteredOrganization")};
        if (!details.userName.empty() || !details.userOrganization.empty())
            return details;
    }
    return {};
}

}  // namespace quillon::app
