#include "compile/compile_commands.h"

#include "compile/core/compile_files.h"
#include "compile/core/compile_texts.h"
#include "compile/old_compile.h"
#include "core/ui/prompts.h"
#include "editor/batch_editor.h"
#include "host/feature_host.h"
#include "platform/files.h"
#include "platform/wide.h"
#include "uikit/action_rows.h"

namespace quillon::compile {
namespace {

// clang-format off
const uikit::ActionRow<CompileCommands> kRows[] = {
    {"FileCompile", "&Compiler...",
     "Compile le fichier en cours de manière à ce qu'il s'exécute plus rapidement.",
     ui::MakeShortCut(VK_F9, ui::kCtrlFlag), "Fichier", &CompileCommands::FileCompileExecute},
};
// clang-format on

}  // namespace

CompileCommands::CompileCommands(host::FeatureHost& host, std::filesystem::path programFolder)
    : host_(host),
      programFolder_(std::move(programFolder)),
      frmCpl_(host.Prompts(),
              [this](const CompileOptions& options,
                     const platform::MessageFilter& filter,
                     const std::function<void()>& waitOver) { Compile(options, filter, waitOver); }) {}

void CompileCommands::DeclareActions(uikit::ActionList& actions) {
    uikit::DeclareActions<CompileCommands>(actions, *this, kRows);
}

void CompileCommands::FileCompileExecute() {
    StartCompile();
}

void CompileCommands::StartCompile() {
    const std::filesystem::path source = programFolder_ / platform::ToWide(kSourceName);
    if (platform::FileExists(programFolder_ / platform::ToWide(kCompilerName))) {
        if (platform::FileExists(source))
            ::DeleteFileW(source.c_str());
    } else {
        // The window opens all the same: its compile then takes the failure path.
        host_.Prompts().Message(ui::MessageKind::Error, kMissingCompilerMessage, ui::MessageButtons::Ok);
    }
    // The document's own bytes and breaks, as saving writes them. A folder that refuses the file is an error for
    // the application's handler, and the window does not open.
    platform::WriteFileBytes(source, host_.Editor().Document().SaveBytes());
    frmCpl_.Show(host_.Owner());
}

void CompileCommands::Compile(const CompileOptions& options,
                              const platform::MessageFilter& filter,
                              const std::function<void()>& waitOver) {
    CompileRequest request;
    request.lineCount = host_.Editor().Document().LineCount();
    request.runResult = options.runResult;
    request.parameters = options.parameters;
    OldCompile(host_.Prompts(), programFolder_, request, filter, waitOver);
}

}  // namespace quillon::compile
