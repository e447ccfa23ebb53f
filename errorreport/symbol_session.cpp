/*
 * Turns code addresses into function names through DbgHelp: the constructor opens the symbol
 * handler for this process, NameAt queries it, and the destructor closes it only if opening
 * succeeded.
 */
#include "errorreport/symbol_session.h"

#include <windows.h>

#include <dbghelp.h>

#include <cstddef>

#include "platform/wide.h"

namespace quillon::errorreport {

SymbolSession::SymbolSession() {
    ::SymSetOptions(::SymGetOptions() | SYMOPT_UNDNAME | SYMOPT_DEFERRED_LOADS | SYMOPT_FAIL_CRITICAL_ERRORS);
    ready_ = ::SymInitializeW(::GetCurrentProcess(), nullptr, TRUE) != FALSE;
}

SymbolSession::~SymbolSession() {
    if (ready_)
        ::SymCleanup(::GetCurrentProcess());
}

std::string SymbolSession::NameAt(std::uintptr_t address) const {
    if (!ready_)
        return {};
    constexpr std::size_t kMaximumName = 512;
    // SYMBOL_INFOW ends in a one-character Name array, so a longer name runs on into the extra
    // bytes behind it; MaxNameLen tells the library how many characters fit.
    alignas(SYMBOL_INFOW) std::byte buffer[sizeof(SYMBOL_INFOW) + kMaximumName * sizeof(wchar_t)] = {};
    auto* symbol = reinterpret_cast<SYMBOL_INFOW*>(buffer);
    symbol->SizeOfStruct = sizeof(SYMBOL_INFOW);
    symbol->MaxNameLen = kMaximumName;
    DWORD64 displacement = 0;
    if (!::SymFromAddrW(::GetCurrentProcess(), address, &displacement, symbol))
        return {};
    return platform::Narrow(std::wstring_view(symbol->Name, symbol->NameLen));
}

}  // namespace quillon::errorreport
