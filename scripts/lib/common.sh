# Shared by the scripts: where things live and how Wine is run.
# shellcheck shell=bash

QUILLON_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
QUILLON_DEPS=/opt/quillon  # also named by cmake/mingw-*.cmake and CMakePresets.json
SHIPPED_FOLDER=$QUILLON_ROOT/dist/Quillon

# Quillon is a 32-bit program. Some kernels run no 32-bit programs at all, and so no 32-bit Wine: there the
# Windows build and its tests are 64-bit, under 64-bit Wine. A 93-byte 32-bit program that only exits tells which;
# it is written here byte by byte, so the answer needs no tool that a fresh machine may lack. Scripts started by a
# script that has already asked inherit its answer.
runs_32bit_programs() {
    local probe ok=1
    probe=$(mktemp)
    printf '\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00\x01\x00\x00\x00\x54\x80\x04\x08'\
'\x34\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x34\x00\x20\x00\x01\x00\x00\x00\x00\x00\x00\x00'\
'\x01\x00\x00\x00\x00\x00\x00\x00\x00\x80\x04\x08\x00\x80\x04\x08\x5d\x00\x00\x00\x5d\x00\x00\x00'\
'\x05\x00\x00\x00\x00\x10\x00\x00\xb8\x01\x00\x00\x00\x31\xdb\xcd\x80' >"$probe"
    chmod +x "$probe"
    "$probe" 2>/dev/null && ok=0
    rm -f "$probe"
    return $ok
}

if [ -z "${QUILLON_WINEARCH:-}" ]; then
    if runs_32bit_programs; then QUILLON_WINEARCH=win32; else QUILLON_WINEARCH=win64; fi
    export QUILLON_WINEARCH
fi
# PROGRAM_FOLDER is the folder scripts/quillon runs: the shipped one, or beside it the 64-bit build's.
if [ "$QUILLON_WINEARCH" = win32 ]; then
    WINDOWS_PRESET=win32
    PROGRAM_FOLDER=$SHIPPED_FOLDER
    MINGW_TRIPLET=i686-w64-mingw32
    WINE_PACKAGES=(wine wine32:i386)
else
    WINDOWS_PRESET=win64
    PROGRAM_FOLDER=$QUILLON_ROOT/dist/Quillon-win64
    MINGW_TRIPLET=x86_64-w64-mingw32
    WINE_PACKAGES=(wine wine64)
    export WINELOADER=/usr/lib/wine/wine64
    case ":$PATH:" in
        *":$QUILLON_ROOT/scripts/lib/wine64:"*) ;;
        *) PATH=$QUILLON_ROOT/scripts/lib/wine64:$PATH ;;
    esac
fi
export WINEARCH=$QUILLON_WINEARCH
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
