#pragma once
// The process-wide values fixed by start-up: the switches of the command line, set once after it has been read and
// never changed afterwards, and the personal details shown by the About box. Read from the user-interface thread.

#include <string>
#include <string_view>

namespace quillon::host {

struct ProcessFlags {
    bool debugMode = false;          // "/debug": trace lines in a console of the process
    bool compileOnStart = false;     // "/c": compile the file and quit
    bool lineByLineOnStart = false;  // "/s": run the file line by line and quit
};

// All false until start-up has read the command line.
const ProcessFlags& Flags();
void SetFlags(const ProcessFlags& flags);
inline bool DebugMode() {
    return Flags().debugMode;
}
inline bool CompileOnStart() {
    return Flags().compileOnStart;
}
inline bool LineByLineOnStart() {
    return Flags().lineByLineOnStart;
}

// `UserName` and `UserOrganization`, as "user.inf" or the personal details dialog gave them.
struct UserDetails {
    std::wstring userName;
    std::wstring userOrganization;
};
const UserDetails& CurrentUserDetails();
void SetUserDetails(UserDetails details);

// Writes one line to the console of the process, opening one the first time. Only DebugMode traces use it.
void WriteDebugLine(std::wstring_view line);

}  // namespace quillon::host
