#pragma once
// The program's global operator new can be told to throw std::bad_alloc at the n-th allocation from now, so that a
// test can make every allocation of an operation fail in turn.

#include <cstddef>

namespace quillon::testing {

// While it lives, allocation number `failingAllocation` (0 for the next one) throws, and so does every later one:
// code that catches the first failure and allocates again must not get away with it.
class AllocationFailure {
public:
    explicit AllocationFailure(std::size_t failingAllocation);
    ~AllocationFailure();
    AllocationFailure(const AllocationFailure&) = delete;
    AllocationFailure& operator=(const AllocationFailure&) = delete;

    // Whether an allocation failed while this object lived.
    bool Failed() const;
};

}  // namespace quillon::testing
