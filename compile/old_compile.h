#pragma once
// One compile, once the compile window has disabled its controls: the compiler started hidden on "file.bat" of the
// program folder, the wait for it, then either the result moved where the user saves it (and started when asked),
// or the failure message and the console that runs the compiler again so that its errors can be read.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/process.h"

namespace quillon::ui {
class Prompts;
}

namespace quillon::compile {

struct CompileRequest {
    std::size_t lineCount = 0;  // the editor's, which sets how long the compiler is given
    bool runResult = false;     // start the compiled program after the success message
    std::wstring parameters;    // its parameters
};

// `waitOver` runs as soon as the compiler has ended or its time is up, before anything is asked; messages taken
// during the wait go through `filter` first. The process's current folder is the program folder afterwards.
void OldCompile(ui::Prompts& prompts,
                const std::filesystem::path& programFolder,
                const CompileRequest& request,
                const platform::MessageFilter& filter,
                const std::function<void()>& waitOver);

}  // namespace quillon::compile
