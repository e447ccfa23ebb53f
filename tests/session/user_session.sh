#!/usr/bin/env bash
# A user's session with the real program, driven from outside as a user would: start Quillon.exe on a file, type
# at the top of the document, save with Ctrl+S, close with Alt+F4; then check the file's bytes, the settings the
# program wrote and the recent-files file beside it. Needs a display and a Wine prefix (the Wine tests' own).
set -uo pipefail

programFolder=$1
work=$(mktemp -d)
quillon=
finish() {
    [ -n "$quillon" ] && kill "$quillon" 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT
fail() {
    echo "user session: $*" >&2
    exit 1
}

cp "$programFolder/Quillon.exe" "$programFolder/KyrQl60.dll" "$work/"
# Not a first start: no welcome window.
printf '[Registration]\r\nUser=Test\r\nOrganization=Essais\r\n' >"$work/user.inf"
printf 'echo avant\r\n' >"$work/essai.bat"

# The settings this session checks are written by this session.
wine reg delete 'HKCU\Software\Norvane\Quillon' /f >/dev/null 2>&1

cd "$work"
wine Quillon.exe /nosplashscreen essai.bat >/dev/null 2>&1 &
quillon=$!

# The main window, titled after the file.
window=
for _ in $(seq 150); do
    window=$(xdotool search --name '^Quillon - \[.*essai\.bat\]$' 2>/dev/null | head -1)
    [ -n "$window" ] && break
    sleep 0.2
done
[ -n "$window" ] || fail "no main window titled after essai.bat"

# A click in the editor gives it the keyboard; Ctrl+Home puts the caret at the start of the text.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
sleep 0.5
xdotool key --clearmodifiers ctrl+Home
xdotool type --delay 30 'rem Bonjour '
sleep 0.5
modified=$(xdotool getwindowname "$window")
case "$modified" in
*"(Modifié)]") ;;
*) fail "the title does not show the change: $modified" ;;
esac

xdotool key --clearmodifiers ctrl+s
saved=
for _ in $(seq 50); do
    saved=$(xdotool getwindowname "$window")
    [[ "$saved" != *"(Modifié)]" ]] && break
    sleep 0.2
done
[[ "$saved" == *"essai.bat]" ]] || fail "the title still shows a change after Ctrl+S: $saved"

xdotool key --clearmodifiers alt+F4
for _ in $(seq 100); do
    kill -0 "$quillon" 2>/dev/null || break
    sleep 0.2
done
kill -0 "$quillon" 2>/dev/null && fail "the program did not end after Alt+F4"
quillon=

expected=$(printf 'rem Bonjour echo avant\r\n' | od -An -tx1)
actual=$(od -An -tx1 "$work/essai.bat")
[ "$expected" = "$actual" ] || fail "saved bytes differ: $actual"

# Written at the first show and at the close.
query() { wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | grep -E "^\s+$2\s"; }
query 'HKCU\Software\Norvane\Quillon' Version | grep -q 'REG_SZ\s*6100$' || fail "no Version 6100 in the product key"
query 'HKCU\Software\Norvane\Quillon\6' TBStandard | grep -q 'REG_DWORD\s*0x1$' || fail "TBStandard not stored at close"
query 'HKCU\Software\Norvane\Quillon\6\Shortcuts 6' FileSave | grep -q 'REG_SZ\s*Ctrl+S$' ||
    fail "the shortcuts were not stored"
[ -f "$work/recents.ini" ] || fail "recents.ini was not written at close"
echo "user session: typed, saved and closed as expected"
