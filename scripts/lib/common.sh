# Shared by the scripts: where things live and how Wine is run.
# shellcheck shell=bash

QUILLON_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
QUILLON_DEPS=/opt/quillon  # also named by cmake/mingw-i686.cmake and CMakePresets.json
MINGW_TRIPLET=i686-w64-mingw32
MINGW_PREFIX=$QUILLON_DEPS/$MINGW_TRIPLET
WINE_TEMPLATE=$QUILLON_DEPS/wineprefix-template
PROGRAM_FOLDER=$QUILLON_ROOT/dist/Quillon

# Wine as the French system Quillon targets, quiet and offline.
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree=;mshtml="
export WINEARCH=win32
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
