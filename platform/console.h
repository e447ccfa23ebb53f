#pragma once
// The console a windowed program opens for its traces ("/debug"). Attached to it, the program would end with it: its
// close box and Ctrl+C end every process attached, without the program's own close sequence.

namespace quillon::platform {

// Takes the close box (and its Alt+F4) away from this process's console and ignores Ctrl+C and Ctrl+Break, so that
// the program ends only through its own windows, and the console with it.Does nothing without a console.
void KeepConsoleFromEndingProcess();

}  // namespace quillon::platform
