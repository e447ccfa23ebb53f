/*
 * Calls a component's exports and brings their results back as owned strings. Calls go through
 * RunGuarded, which turns a fault report into a ComponentFault exception for the caller to catch.
 * CallRaw fetches a text as the library gives it, and CallText adds the conversion to UTF-8 for
 * display. Name gathers a probe of the library step by step, and the other public methods return
 * an empty result when it is not loaded.
 */
#include "components/component_library.h"

#include <windows.h>

#include <cstdint>

#include "components/guarded_call.h"
#include "platform/wide.h"

namespace quillon::components {
namespace {

// The exports take nothing and return one value; with no argument the calling conventions agree.
using TextExport = const char* WINAPI();
using IntegerExport = std::int32_t WINAPI();

void RunGuarded(const std::function<void()>& call) {
    if (std::optional<errorreport::Report> fault = CallGuarded(call))
        throw ComponentFault(std::move(*fault));
}

}  // namespace

// A missing export and a null text both give nothing, while an empty text is a value of its own.
// The bytes stay in the Windows code page.
std::optional<std::string> ComponentLibrary::CallRaw(const char* exportName) const {
    TextExport* function = library_.Export<TextExport>(exportName);
    if (function == nullptr)
        return std::nullopt;
    // Copied inside the guard: reading the text may fault as well.
    std::optional<std::string> text;
    bool returnedNull = false;
    RunGuarded([&] {
        const char* result = function();
        if (result == nullptr)
            returnedNull = true;
        else
            text = std::string(result);
    });
    if (returnedNull)
        return std::nullopt;
    return text;
}

// Goes through UTF-16, as the text is in the Windows code page and the interface uses UTF-8.
std::optional<std::string> ComponentLibrary::CallText(const char* exportName) const {
    std::optional<std::string> text = CallRaw(exportName);
    if (text)
        text = platform::Narrow(platform::WidenAnsi(*text));
    return text;
}

std::optional<std::string> ComponentLibrary::Name() const {
    if (!IsLoaded())
        return std::nullopt;
    LibraryProbe probe;
    // Without this export the probe keeps its default version. The call is guarded like the
    // others, so a fault here leaves Name as an exception, not as an empty result.
    if (IntegerExport* protocol = library_.Export<IntegerExport>(kExportProtocol)) {
        std::int32_t version = 0;
        RunGuarded([&] { version = protocol(); });
        probe.protocolVersion = version;
    }
    probe.hasInitialize = library_.Export<TextExport>(kExportInitialize) != nullptr;
    probe.hasExecute = library_.Export<TextExport>(kExportExecute) != nullptr;
    // The library is asked for its name only once the version and both required exports fit, so a
    // library that merely matches the file pattern does not have its initialize export run.
    if (probe.protocolVersion == kProtocolVersion && probe.hasInitialize && probe.hasExecute)
        probe.name = CallText(kExportInitialize);
    return ComponentName(probe);
}

// Uses CallRaw, not CallText, because the text goes into a document and must keep the document's
// code page.
std::string ComponentLibrary::Execute() const {
    return IsLoaded() ? CallRaw(kExportExecute).value_or(std::string()) : std::string();
}

std::optional<std::string> ComponentLibrary::About() const {
    return IsLoaded() ? CallText(kExportAbout) : std::nullopt;
}

std::optional<std::string> ComponentLibrary::Author() const {
    return IsLoaded() ? CallText(kExportAuthor) : std::nullopt;
}

}  // namespace quillon::components
