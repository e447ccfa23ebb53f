#pragma once
// The compiler's files beside the program, how long the compiler is given, its command lines and the failure
// console that shows its errors. The compiler itself is an outside DOS program: it reads "file.bat" in its current
// folder and writes "file.com" there, or prints its errors and writes nothing.

#include <cstddef>
#include <string>
#include <string_view>

namespace quillon::compile {

inline constexpr std::u16string_view kCompilerName = u"Bat2exec.com";
inline constexpr std::u16string_view kSourceName = u"file.bat";
inline constexpr std::u16string_view kOutputName = u"file.com";
inline constexpr std::u16string_view kFailureConsoleName = u"qlcpl.bat";

// The longest the compiler is given, in whole seconds, for an editor of `lineCount` lines: a tenth of a second per
// line, at least 50 lines' worth; past 500 lines the count falls back to 300, so 501 lines get less than 500.
int CompileWaitSeconds(std::size_t lineCount);

// The compiler started on the source: its path quoted (`compilerPath` names it in lower case, as the command line
// always has), then the source's name.
std::u16string CompilerCommandLine(std::u16string_view compilerPath);
// The compiled program started with the user's parameters: the path quoted, then the parameters when there are any.
std::u16string ResultCommandLine(std::u16string_view resultPath, std::u16string_view parameters);

// The 12 lines of "qlcpl.bat" in code page 850, each ended by CR LF: a frame saying the compiler refused the file,
// the compiler run again on it, a separator and the advice, then a pause for a key.
std::string FailureConsoleBytes();

}  // namespace quillon::compile
