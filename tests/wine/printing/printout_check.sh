#!/usr/bin/env bash
# The printout of wine_printing_tests as the PDF printer wrote it. "clean" removes earlier printouts before the
# Wine test prints, and never fails, so that the Wine test runs; "check" waits for the new one, reads its text
# (header, page count, lines) and renders its first page as a PNG into FOLDER to be looked at. Skips (77) when the
# system has no default printer.
# usage: printout_check.sh clean|check FOLDER
set -uo pipefail

mode=$1
folder=$2
home=$(getent passwd "$(id -un)" | cut -d: -f6)
output=$home/PDF
jobName=Impression_du_fichier_Bat

if [ "$mode" = clean ]; then
    rm -f "$output"/*"$jobName"*.pdf
    exit 0
fi

if ! LC_ALL=C lpstat -d 2>/dev/null | grep -q 'destination:'; then
    echo "printout: no default printer (scripts/test starts cupsd with a PDF queue)"
    exit 77
fi

fail() {
    echo "printout: $*" >&2
    exit 1
}

pdf=
for _ in $(seq 1 150); do
    pdf=$(ls -t "$output"/*"$jobName"*.pdf 2>/dev/null | head -n 1)
    # cups-pdf writes the file in place: it is whole once pdfinfo reads it.
    [ -n "$pdf" ] && pdfinfo "$pdf" >/dev/null 2>&1 && break
    pdf=
    sleep 0.2
done
[ -n "$pdf" ] || fail "no PDF named after the job in $output"

pages=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
[ "$pages" = 2 ] || fail "$pages pages instead of 2"

# Text as read back: runs of blanks as one, and the hyphen that the PostScript glyph names turn into a soft one.
readable() {
    pdftotext -layout "$@" - | sed 's/\xc2\xad/-/g' | tr -s ' '
}
text=$(readable "$pdf")
expect() {
    grep -qF -- "$1" <<<"$text" || fail "\"$1\" missing from the printout"
}
expect "Page: 1 sur 2"
expect "Page: 2 sur 2"
expect "Quillon - [C:\\quillon-printout.bat (Modifié)]"
expect "Imprimé le"
expect "par Quillon - http"
expect " 1 echo ligne 1"
expect "70 echo ligne 70"
expect "après une tabulation"
# The long line goes on below instead of being cut.
expect "wwww fin"
first=$(readable -f 1 -l 1 "$pdf")
grep -qF "echo ligne 70" <<<"$first" && fail "line 70 printed on the first page"

mkdir -p "$folder"
pdftoppm -r 60 -f 1 -l 1 -png "$pdf" "$folder/printout-page" || fail "pdftoppm could not render the first page"
echo "printout: $pdf, $pages pages; first page rendered in $folder"
