#pragma once
// The message dialog of KyrQl60.dll, imported by name and bound when the program loads: the program does not
// start without the library beside it.

#include <windows.h>

#include "sharedlib/kyrql60.h"

namespace quillon::app {

// Shows the library's message dialog owned by `owner` and returns what the user chose.
KyrMsgInfoOut ShowKyrMessage(HWND owner, const KyrMsgInfoIn& info);

}  // namespace quillon::app
