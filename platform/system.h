#pragma once
// Raw facts and services of the running system that the program asks for by name: the Windows family, environment
// variables, a named mutex other instances can find, and the shell's Run box.

#include <windows.h>

#include <string>

#include "platform/unique_handle.h"

namespace quillon::platform {

// The NT family (every Windows since XP), as opposed to Windows 9x.
bool IsNtFamily();

// The value of the variable, empty when it is not set.
std::wstring EnvironmentVariable(const wchar_t* name);

// A mutex of that name, created or opened; held, never waited on, by whoever keeps the handle.
KernelHandle CreateNamedMutex(const wchar_t* name);

// The shell's Run box, exported by ordinal only: whether this system has it, and showing it modally.
bool RunBoxAvailable();
void ShowRunBox(HWND owner, HICON icon);

}  // namespace quillon::platform
