#include <windows.h>

// The updater's window and flow come with their own work; the program ends with exit code 0 as it always will.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return 0; }
