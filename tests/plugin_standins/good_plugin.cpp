// A plug-in as the gallery expects one: it loads and exports InitializePlugin.
#include <windows.h>

extern "C" __declspec(dllexport) void InitializePlugin() {}
