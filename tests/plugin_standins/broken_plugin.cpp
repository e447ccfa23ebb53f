// A plug-in whose loading fails: its entry point refuses to attach, as a library missing what it needs would.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    return reason == DLL_PROCESS_ATTACH ? FALSE : TRUE;
}

extern "C" __declspec(dllexport) void InitializePlugin() {}
