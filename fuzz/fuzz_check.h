#pragma once
// A property a fuzz target checks. When it does not hold, the target aborts, which libFuzzer reports as a finding
// and saves the input for.

#include <cstdio>
#include <cstdlib>

namespace quillon::fuzz {

[[noreturn]] inline void Fail(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
    std::abort();
}

}  // namespace quillon::fuzz

#define FUZZ_CHECK(condition) ((condition) ? void(0) : ::quillon::fuzz::Fail(#condition, __FILE__, __LINE__))
