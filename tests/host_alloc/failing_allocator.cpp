/*
 * Replaces the global operator new and delete of the program with versions built on malloc,
 * aligned_alloc and free that can refuse memory. The forms of new go through Allocate or
 * AllocateAligned, which first ask MayAllocate; the plain forms turn a null result into
 * std::bad_alloc, the nothrow forms return it. An AllocationFailure sets the countdown when built
 * and switches it off when destroyed. The countdown is one global, so guards must not be nested:
 * the inner one would disarm the outer.
 */
#include "tests/host_alloc/failing_allocator.h"

#include <cstdlib>
#include <limits>
#include <new>

namespace quillon::testing {
namespace {

// Stands for no failure planned, so this count is left as it is and not decremented.
constexpr std::size_t kNever = std::numeric_limits<std::size_t>::max();

std::size_t allocationsBeforeFailure = kNever;
bool failed = false;

// False when this allocation is to fail.
bool MayAllocate() {
    if (allocationsBeforeFailure == kNever)
        return true;
    // Starting from 2, two allocations pass and bring the count to 0. The third fails and leaves
    // it at 0, so those after it fail too.
    if (allocationsBeforeFailure > 0) {
        --allocationsBeforeFailure;
        return true;
    }
    failed = true;
    return false;
}

void* Allocate(std::size_t size) {
    if (!MayAllocate())
        return nullptr;
    // malloc(0) may return null, which would be taken for a failure; operator new must give a real
    // pointer even for size 0.
    return std::malloc(size == 0 ? 1 : size);
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    if (!MayAllocate())
        return nullptr;
    const auto align = static_cast<std::size_t>(alignment);
    // Rounds the size up to a multiple of the alignment, as aligned_alloc expects: 20 bytes
    // aligned on 16 become 35 / 16 * 16 = 32.
    return std::aligned_alloc(align, (size + align - 1) / align * align);
}

void* OrThrow(void* memory) {
    if (memory == nullptr)
        throw std::bad_alloc();
    return memory;
}

}  // namespace

AllocationFailure::AllocationFailure(std::size_t failingAllocation) {
    failed = false;
    allocationsBeforeFailure = failingAllocation;
}

AllocationFailure::~AllocationFailure() {
    // `failed` is left alone; the next guard resets it.
    allocationsBeforeFailure = kNever;
}

bool AllocationFailure::Failed() const {
    return failed;
}

}  // namespace quillon::testing

using quillon::testing::Allocate;
using quillon::testing::AllocateAligned;
using quillon::testing::OrThrow;

void* operator new(std::size_t size) {
    return OrThrow(Allocate(size));
}
void* operator new[](std::size_t size) {
    return OrThrow(Allocate(size));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return OrThrow(AllocateAligned(size, alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return OrThrow(AllocateAligned(size, alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, alignment);
}

// free accepts memory from malloc and aligned_alloc alike, and ignores null, so each form of
// delete comes down to the same call.
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}
