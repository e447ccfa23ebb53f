#include <windows.h>

// The library's exports arrive with the dialogs they show; it already loads and carries its version.
BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
