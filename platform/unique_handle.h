/*
 * Provides a move-only owner whose behaviour for a given handle type comes from a traits struct:
 * the empty value, the test for a real handle and the function that closes it. Closing happens in
 * reset, which the destructor and move assignment both use, and release hands ownership back to
 * the caller. The aliases pair a handle type with its traits, so the right closing function is
 * chosen at compile time.
 */
#pragma once
// One owner for every kernel, GDI and module handle: released exactly once, on every path.

#include <windows.h>

#include <utility>

namespace quillon::platform {

template <typename Handle, typename Traits>
class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(Handle handle) : handle_(handle) {}
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        // The source is emptied before the old handle is closed, so moving an object onto itself
        // keeps its handle.
        reset(other.release());
        return *this;
    }
    ~UniqueHandle() { reset(); }

    Handle get() const { return handle_; }
    explicit operator bool() const { return Traits::IsValid(handle_); }
    // Gives the handle up without closing it; the caller must close it from then on.
    Handle release() { return std::exchange(handle_, Traits::Invalid()); }
    // Must not be given the handle already held: that one is closed before the new value is
    // stored.
    void reset(Handle handle = Traits::Invalid()) {
        if (Traits::IsValid(handle_)) Traits::Close(handle_);
        handle_ = handle;
    }

private:
    Handle handle_ = Traits::Invalid();
};

struct KernelHandleTraits {
    static HANDLE Invalid() { return nullptr; }
    // Win32 reports failure as null (CreateMutexW) or as INVALID_HANDLE_VALUE (CreateFileW), so
    // neither is ever closed.
    static bool IsValid(HANDLE h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
    static void Close(HANDLE h) { ::CloseHandle(h); }
};
using KernelHandle = UniqueHandle<HANDLE, KernelHandleTraits>;

struct FindHandleTraits {
    // FindFirstFileW fails with this value, not with null.
    static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
    static bool IsValid(HANDLE h) { return h != INVALID_HANDLE_VALUE; }
    static void Close(HANDLE h) { ::FindClose(h); }
};
using FindHandle = UniqueHandle<HANDLE, FindHandleTraits>;

template <typename GdiObject>
struct GdiObjectTraits {
    static GdiObject Invalid() { return nullptr; }
    static bool IsValid(GdiObject h) { return h != nullptr; }
    // The object must no longer be selected into a device context at this point.
    static void Close(GdiObject h) { ::DeleteObject(h); }
};
using FontHandle = UniqueHandle<HFONT, GdiObjectTraits<HFONT>>;
using BitmapHandle = UniqueHandle<HBITMAP, GdiObjectTraits<HBITMAP>>;
using BrushHandle = UniqueHandle<HBRUSH, GdiObjectTraits<HBRUSH>>;
using PenHandle = UniqueHandle<HPEN, GdiObjectTraits<HPEN>>;
using RegionHandle = UniqueHandle<HRGN, GdiObjectTraits<HRGN>>;

struct ModuleTraits {
    static HMODULE Invalid() { return nullptr; }
    static bool IsValid(HMODULE h) { return h != nullptr; }
    // Gives back one reference, so a module from GetModuleHandleW, which adds none, must not be
    // stored here.
    static void Close(HMODULE h) { ::FreeLibrary(h); }
};
using ModuleHandle = UniqueHandle<HMODULE, ModuleTraits>;

struct MenuTraits {
    static HMENU Invalid() { return nullptr; }
    static bool IsValid(HMENU h) { return h != nullptr; }
    // A menu attached to a window is destroyed with it; release it from here once it is attached.
    static void Close(HMENU h) { ::DestroyMenu(h); }
};
using MenuHandle = UniqueHandle<HMENU, MenuTraits>;

struct IconTraits {
    static HICON Invalid() { return nullptr; }
    static bool IsValid(HICON h) { return h != nullptr; }
    static void Close(HICON h) { ::DestroyIcon(h); }
};
using IconHandle = UniqueHandle<HICON, IconTraits>;

struct AcceleratorTraits {
    static HACCEL Invalid() { return nullptr; }
    static bool IsValid(HACCEL h) { return h != nullptr; }
    static void Close(HACCEL h) { ::DestroyAcceleratorTable(h); }
};
using AcceleratorHandle = UniqueHandle<HACCEL, AcceleratorTraits>;

struct RegistryKeyTraits {
    static HKEY Invalid() { return nullptr; }
    static bool IsValid(HKEY h) { return h != nullptr; }
    // For keys that were opened; the predefined roots are not owned.
    static void Close(HKEY h) { ::RegCloseKey(h); }
};
using RegistryKeyHandle = UniqueHandle<HKEY, RegistryKeyTraits>;

}  // namespace quillon::platform
