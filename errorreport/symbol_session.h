#pragma once
// The debugging help library, initialised for this process while the session lives.

#include <cstdint>
#include <string>

namespace quillon::errorreport {

class SymbolSession {
public:
    SymbolSession();
    ~SymbolSession();
    SymbolSession(const SymbolSession&) = delete;
    SymbolSession& operator=(const SymbolSession&) = delete;

    bool IsReady() const { return ready_; }

    // The name of the function holding `address`; empty when no debug information covers it.
    std::string NameAt(std::uintptr_t address) const;

private:
    bool ready_ = false;
};

}  // namespace quillon::errorreport
