#pragma once
// The personal details kept in "user.inf" beside the program: an INI file with the section "Registration", keys
// "User" and "Organization". They are only displayed (About box), never checked.

#include <filesystem>
#include <string>
#include <string_view>

#include "host/startup_flags.h"

namespace quillon::app {

// The details live with the other process-wide start-up values.
using host::CurrentUserDetails;
using host::SetUserDetails;
using host::UserDetails;

inline constexpr std::wstring_view kUserInfFileName = L"user.inf";
// Stored for a blank name, and read for a missing company.
inline constexpr std::string_view kPlaceholderUserName = "Utilisateur de Quillon";
// Stored for a blank company.
inline constexpr std::wstring_view kBlankCompany = L"   ";

// "User" (empty when missing) and "Organization" (the placeholder name when missing).
UserDetails ReadUserDetails(const std::filesystem::path& userInf);

// The details as the personal details dialog stores them: a name blank after trimming becomes the placeholder, a
// company blank after trimming becomes three spaces. Other texts are kept as typed.
UserDetails CompletedUserDetails(const std::wstring& name, const std::wstring& company);

// Writes both keys; false when the file cannot be written.
bool WriteUserDetails(const std::filesystem::path& userInf, const UserDetails& details);

// The owner and company the system was registered with, to prefill the dialog; empty texts when unknown.
UserDetails RegisteredOwner();

}  // namespace quillon::app
