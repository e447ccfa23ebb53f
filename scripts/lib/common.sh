# Shared by the scripts: where things live and how Wine is run.
# shellcheck shell=bash

QUILLON_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
QUILLON_DEPS=/opt/quillon  # also named by cmake/mingw-*.cmake and CMakePresets.json
PROGRAM_FOLDER=$QUILLON_ROOT/dist/Quillon

# Quillon is a 32-bit program. Some kernels run no 32-bit programs at all, and so no 32-bit Wine: there the
# Windows build and its tests are 64-bit, under 64-bit Wine. A three-instruction 32-bit program tells which.
runs_32bit_programs() {
    local dir ok=1
    dir=$(mktemp -d)
    printf '.globl _start\n_start:\n movl $1, %%eax\n xorl %%ebx, %%ebx\n int $0x80\n' >"$dir/probe.s"
    if as --32 -o "$dir/probe.o" "$dir/probe.s" 2>/dev/null && ld -m elf_i386 -o "$dir/probe" "$dir/probe.o" 2>/dev/null &&
        "$dir/probe" 2>/dev/null; then
        ok=0
    fi
    rm -rf "$dir"
    return $ok
}

if runs_32bit_programs; then
    WINDOWS_PRESET=win32
    MINGW_TRIPLET=i686-w64-mingw32
    WINE_PACKAGES=(wine wine32:i386)
    export WINEARCH=win32
else
    WINDOWS_PRESET=win64
    MINGW_TRIPLET=x86_64-w64-mingw32
    WINE_PACKAGES=(wine wine64)
    export WINEARCH=win64
    export WINELOADER=/usr/lib/wine/wine64
    PATH=$QUILLON_ROOT/scripts/lib/wine64:$PATH
fi
MINGW_PREFIX=$QUILLON_DEPS/$MINGW_TRIPLET
WINE_TEMPLATE=$QUILLON_DEPS/wineprefix-template-$WINEARCH

# Wine as the French system Quillon targets, quiet and offline.
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree=;mshtml="
export LC_ALL=fr_FR.UTF-8
export LANG=fr_FR.UTF-8

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

log() { printf '== %s\n' "$*" >&2; }

# A fresh copy of the prepared prefix, so each run starts from a clean registry.
new_wine_prefix() {
    local dir
    dir=$(mktemp -d "${TMPDIR:-/tmp}/quillon-wine.XXXXXX")
    cp -a "$WINE_TEMPLATE/." "$dir/"
    printf '%s\n' "$dir"
}
