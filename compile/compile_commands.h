#pragma once
// The compile command: "&Compiler..." writes the editor's text to "file.bat" beside the program and opens the
// compile window over it. The "/c" start-up mode runs the same command with the main window never shown.

#include <filesystem>

#include "compile/compile_window.h"
#include "host/feature.h"

namespace quillon::host {
class FeatureHost;
}

namespace quillon::compile {

class CompileCommands : public host::Feature {
public:
    // The compiler, its input and its output live in `programFolder`.
    CompileCommands(host::FeatureHost& host, std::filesystem::path programFolder);

    void DeclareActions(uikit::ActionList& actions) override;

    void FileCompileExecute();
    // The check for the compiler, "file.bat", then the window, modal; returns once it has closed.
    void StartCompile();

private:
    void Compile(const CompileOptions& options,
                 const platform::MessageFilter& filter,
                 const std::function<void()>& waitOver);

    host::FeatureHost& host_;
    std::filesystem::path programFolder_;
    TfrmCpl frmCpl_;
};

}  // namespace quillon::compile
