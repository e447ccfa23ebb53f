/*
 * Checks that error reports name the right exception and the right stack. C++ exceptions are
 * thrown from a known depth, and their recorded throw site is read inside the catch block, while
 * the exception is still being handled. Addresses are then resolved to module and offset, with a
 * SymbolSession open. Structured exceptions take another path: a vectored handler builds the
 * report from the fault context and lets the test go on.
 */
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "core/errorreport/report_text.h"
#include "errorreport/call_stack.h"
#include "errorreport/error_handler.h"
#include "errorreport/symbol_session.h"
#include "errorreport/throw_site.h"
#include "platform/wide.h"

namespace quillon::errorreport {
namespace {

// Frames carry a module's file name without its folder, so the expected name is cut from the full
// path in the same way.
std::string TestProgramName() {
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    return platform::Narrow(std::filesystem::path(path).filename().wstring());
}

std::uintptr_t TestProgramBase() {
    return reinterpret_cast<std::uintptr_t>(::GetModuleHandleW(nullptr));
}

std::string Describe(const std::vector<StackFrame>& frames) {
    std::string text;
    for (const auto& frame : frames)
        text += "\n  " + FormatFrame(frame);
    return text;
}

bool HasFrameIn(const std::vector<StackFrame>& frames, const std::string& module) {
    for (const auto& frame : frames) {
        if (frame.module == module)
            return true;
    }
    return false;
}

// Kept out of line so that each level has a stack frame of its own: depth 3 gives four frames, for
// 3, 2, 1 and 0.
[[gnu::noinline]] void ThrowFromDeepInside(int depth) {
    if (depth == 0)
        throw std::runtime_error("profond");
    ThrowFromDeepInside(depth - 1);
    asm volatile("");  // keeps the recursion from becoming a loop
}

TEST(ResolveFrames, AddressInsideTheProgramMapsToItsModuleAndOffset) {
    // Four bytes past the entry is an address inside the code, as a return address would be.
    const auto address = reinterpret_cast<std::uintptr_t>(&ThrowFromDeepInside) + 4;
    const SymbolSession symbols;
    const std::vector<StackFrame> frames = ResolveFrames({address}, symbols);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].module, TestProgramName());
    // The offset is relative to where the program was loaded, so it does not change when the load
    // address does.
    EXPECT_EQ(frames[0].offset, address - TestProgramBase());
    EXPECT_GT(frames[0].offset, 0x1000u) << "code starts after the headers";
    EXPECT_EQ(frames[0].address, address);
}

TEST(ResolveFrames, AddressOutsideEveryModuleKeepsOnlyTheAddress) {
    const SymbolSession symbols;
    // The lowest addresses are never given to a module on Windows, so 0x10 has none to be found.
    const std::vector<StackFrame> frames = ResolveFrames({0x10}, symbols);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].module, "");
    // rfind with position 0 returns 0 only when the text starts with this prefix, whatever follows
    // it.
    EXPECT_EQ(FormatFrame(frames[0]).rfind("0x00000010", 0), 0u) << FormatFrame(frames[0]);
}

TEST(ThrowSite, StackOfTheThrowIsKeptAfterUnwinding) {
    try {
        ThrowFromDeepInside(3);
    } catch (const std::exception&) {
        const SymbolSession symbols;
        const std::vector<StackFrame> frames = ResolveFrames(ThrowSiteOfHandledException(), symbols);
        // The thrower's four frames, this test, and gtest's callers, all in the test program.
        ASSERT_GE(frames.size(), 5u) << Describe(frames);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(frames[i].module, TestProgramName()) << "frame " << i << Describe(frames);
    }
}

TEST(ThrowSite, RuntimeThrowsAreRecordedToo) {
    try {
        // The throw happens inside the standard library's own code, not in a throw statement of
        // this program.
        std::string().at(1);
    } catch (const std::out_of_range&) {
        EXPECT_FALSE(ThrowSiteOfHandledException().empty());
    }
}

TEST(ThrowSite, AnExceptionThrownSinceIsNotMistakenForTheHandledOne) {
    try {
        ThrowFromDeepInside(0);
    } catch (const std::runtime_error&) {
        try {
            throw std::runtime_error("autre");
        } catch (const std::runtime_error&) {
        }
        // The inner throw replaced the recorded site, while the outer exception is the one handled
        // again here. An empty stack is expected, since the inner one would point to the wrong
        // place.
        EXPECT_TRUE(ThrowSiteOfHandledException().empty()) << "same type, different object";
    }
}

TEST(BuildCurrentExceptionReport, MessageTypeAndFramesOfTheThrow) {
    try {
        ThrowFromDeepInside(1);
    } catch (...) {
        const Report report = BuildCurrentExceptionReport();
        EXPECT_EQ(report.kind, ErrorKind::CppException);
        EXPECT_EQ(report.typeName, "std::runtime_error");
        EXPECT_EQ(report.message, "profond");
        EXPECT_TRUE(HasFrameIn(report.frames, TestProgramName())) << Describe(report.frames);
        EXPECT_TRUE(report.time.has_value());
        EXPECT_FALSE(report.system.modules.empty());
    }
}

// A structured exception that the test continues past: its filter sees exactly what the unhandled filter would.
constexpr DWORD kAccessViolation = EXCEPTION_ACCESS_VIOLATION;
// Filled by the handler during RaiseException and read once that call has returned, on the same
// thread.
Report capturedReport;

LONG CALLBACK CaptureReport(EXCEPTION_POINTERS* exception) {
    // A vectored handler sees the exceptions of the whole process, so other codes are passed on
    // untouched.
    if (exception->ExceptionRecord->ExceptionCode != kAccessViolation)
        return EXCEPTION_CONTINUE_SEARCH;
    capturedReport = BuildStructuredExceptionReport(*exception);
    // Execution resumes after RaiseException, which is possible because the exception is raised
    // without the noncontinuable flag.
    return EXCEPTION_CONTINUE_EXECUTION;
}

[[gnu::noinline]] void RaiseAccessViolation() {
    // An access violation carries two values: 1 for a write, then the address. The expected
    // message below is built from both.
    const ULONG_PTR information[2] = {1, 0x1234};
    ::RaiseException(kAccessViolation, 0, 2, information);
    // Code after the call keeps it from becoming a tail call, so this function's frame stays on
    // the stack.
    asm volatile("");
}

TEST(BuildStructuredExceptionReport, CodeMessageAndStackFromTheFaultContext) {
    // A nonzero first argument puts this handler ahead of those already registered.
    PVOID handler = ::AddVectoredExceptionHandler(1, CaptureReport);
    ASSERT_NE(handler, nullptr);
    RaiseAccessViolation();
    ::RemoveVectoredExceptionHandler(handler);

    EXPECT_EQ(capturedReport.kind, ErrorKind::StructuredException);
    EXPECT_EQ(capturedReport.code, kAccessViolation);
    EXPECT_EQ(capturedReport.typeName, "EXCEPTION_ACCESS_VIOLATION");
    EXPECT_EQ(capturedReport.message, "Violation d'accès en écriture à l'adresse 0x00001234.");
    EXPECT_TRUE(HasFrameIn(capturedReport.frames, TestProgramName())) << Describe(capturedReport.frames);
}

}  // namespace
}  // namespace quillon::errorreport
