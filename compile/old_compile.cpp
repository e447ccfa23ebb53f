/*
 * Runs one compile from start to finish on the calling thread. OldCompile clears the previous
 * output, has RunCompiler start the compiler and wait, then branches on whether an output file
 * exists: Succeeded moves it to the path the user picks, Failed writes and opens the console. The
 * steps communicate through files in the program folder rather than return values, so the order of
 * deleting, compiling and testing matters.
 */
#include "compile/old_compile.h"

#include <windows.h>

#include <chrono>
#include <optional>

#include "compile/compiler_wait.h"
#include "compile/core/compile_files.h"
#include "compile/core/compile_texts.h"
#include "core/ui/prompts.h"
#include "host/core/dialog_filters.h"
#include "platform/files.h"
#include "platform/system_error.h"
#include "platform/wide.h"

namespace quillon::compile {
namespace {

using platform::ToWide;

// Gives no result: a file that cannot be deleted stays, and the caller goes on.
void DeleteIfPresent(const std::filesystem::path& path) {
    if (platform::FileExists(path))
        ::DeleteFileW(path.c_str());
}

// Started and let go: nobody waits for these programs, and one that cannot start is not reported.
std::optional<platform::Process> StartUnwatched(const std::u16string& commandLine,
                                                const std::filesystem::path& folder,
                                                WORD showWindow) {
    // A failed start becomes an empty result, which RunCompiler uses to skip the wait; the other
    // callers ignore it. Exceptions of other types still pass through.
    try {
        return platform::Process::Start(ToWide(commandLine), folder, showWindow);
    } catch (const platform::SystemError&) {
        return std::nullopt;
    }
}

void RunCompiler(const std::filesystem::path& programFolder,
                 std::size_t lineCount,
                 const platform::MessageFilter& filter) {
    const std::filesystem::path compiler = programFolder / L"bat2exec.com";
    const auto process = StartUnwatched(CompilerCommandLine(compiler.u16string()), programFolder, SW_HIDE);
    if (!process)
        return;
    const std::chrono::seconds limit(CompileWaitSeconds(lineCount));
    // The answer is dropped because OldCompile judges by the output file. The process object stays
    // in scope so that its handle is valid throughout the wait.
    WaitForProcessWithin(process->Handle(), limit, filter);
}

void Succeeded(ui::Prompts& prompts, const std::filesystem::path& programFolder, const CompileRequest& request) {
    const host::DialogFilters filters = host::DialogFiltersFor(host::DialogFileKind::DosProgram);
    ui::FileDialogRequest save;
    save.caption = kSaveCaption;
    save.filter = filters.filter;
    save.defaultExtension = std::string(filters.defaultExtension);
    save.overwritePrompt = true;
    save.pathMustExist = true;
    const std::optional<std::filesystem::path> target = prompts.SaveFile(save);
    // On cancel the output stays in the program folder until the next compile deletes it.
    if (!target)
        return;

    const std::filesystem::path output = programFolder / ToWide(kOutputName);
    // MoveFileW does not replace an existing file, so the old one goes first; the save dialog has
    // already asked about overwriting.
    DeleteIfPresent(*target);
    ::MoveFileW(output.c_str(), target->c_str());
    DeleteIfPresent(output);
    prompts.Message(ui::MessageKind::Information, SuccessMessage(platform::Narrow(target->wstring())),
                    ui::MessageButtons::Ok);

    if (request.runResult) {
        ::SetCurrentDirectoryW(programFolder.c_str());
        StartUnwatched(ResultCommandLine(target->u16string(), platform::ToU16(request.parameters)), programFolder,
                       SW_SHOWNORMAL);
    }
}

void Failed(ui::Prompts& prompts, const std::filesystem::path& programFolder) {
    prompts.Message(ui::MessageKind::Error, kCompileFailedMessage, ui::MessageButtons::Ok);
    ::SetCurrentDirectoryW(programFolder.c_str());
    const std::filesystem::path console = programFolder / ToWide(kFailureConsoleName);
    // Written anew at each failure and before the start. Its commands name the compiler and the
    // source without a path, so it has to run in the program folder.
    platform::WriteFileBytes(console, FailureConsoleBytes());
    StartUnwatched(u"\"" + console.u16string() + u"\"", programFolder, SW_SHOWNORMAL);
}

}  // namespace

void OldCompile(ui::Prompts& prompts,
                const std::filesystem::path& programFolder,
                const CompileRequest& request,
                const platform::MessageFilter& filter,
                const std::function<void()>& waitOver) {
    ::SetCurrentDirectoryW(programFolder.c_str());
    const std::filesystem::path output = programFolder / ToWide(kOutputName);
    // An output left by an earlier compile would otherwise pass for the success of this one.
    DeleteIfPresent(output);
    RunCompiler(programFolder, request.lineCount, filter);
    // Called on both outcomes, and also when the compiler could not be started, so the caller can
    // end its waiting state before a message or dialog opens.
    waitOver();
    // Only the output counts: the compiler's exit code says nothing reliable.
    if (platform::FileExists(output))
        Succeeded(prompts, programFolder, request);
    else
        Failed(prompts, programFolder);
}

}  // namespace quillon::compile
