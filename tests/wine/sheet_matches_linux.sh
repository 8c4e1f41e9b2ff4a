#!/usr/bin/env bash
# sheet_matches_linux.sh WINE_RUN WINDOWS_CLI LINUX_CLI MAP
#
# The mapping sheet's PDF of the Windows build, drawn by its own cairo through Windows'
# fonts, read back by Poppler as the Linux one is: one A4 page, the same title, and the
# same words as the Linux build's sheet, named after the map's file or after the mode's
# factory map. The unit tests that read a PDF back run pdftotext themselves, which a
# Windows program cannot start; this is where the Windows build's PDF is read.
set -euo pipefail

source "$(dirname "$0")/wine_lib.sh"
beside_linux "$1" "$2" "$3"
cp "$4" "$work/desk.vexa"
cd "$work"

# The page and its title, and the sheet's words in order of their letters: the two
# systems' fonts differ in width, so the text's lines may break differently.
page_of()  { pdfinfo "$1" | grep -E '^(Title|Pages|Page size):'; }
words_of() { pdftotext "$1" - | tr -s ' \t\n\f' '\n' | sed '/^$/d' | sort; }

failures=0
check() {
    local name="$1"
    shift
    local what="sheet $*"
    run_linux sheet "$@" -o linux.pdf && run_windows sheet "$@" -o windows.pdf \
        || { echo "$what: a tool failed"; failures=$((failures + 1)); return; }
    if ! head -c 5 windows.pdf | grep -q '^%PDF-'; then
        echo "$what: the Windows build wrote no PDF"; failures=$((failures + 1)); return
    fi
    if [ "$(page_of windows.pdf)" != "$(page_of linux.pdf)" ]; then
        echo "$what: the page differs"; diff <(page_of linux.pdf) <(page_of windows.pdf) || true
        failures=$((failures + 1))
    fi
    if ! page_of windows.pdf | grep -qx 'Page size: *841.89 x 595.276 pts (A4)'; then
        echo "$what: not one A4 page"; failures=$((failures + 1))
    fi
    if ! pdftotext windows.pdf - | grep -qF "$name"; then
        echo "$what: \"$name\" is not on the sheet"; failures=$((failures + 1))
    fi
    if cmp -s <(words_of linux.pdf) <(words_of windows.pdf); then
        echo "$what: the same $(words_of windows.pdf | wc -l) words as Linux's sheet"
    else
        echo "$what: the words differ (Linux <, Windows >)"
        diff <(words_of linux.pdf) <(words_of windows.pdf) | head -20 || true
        failures=$((failures + 1))
    fi
}

check "desk.vexa" desk.vexa
check "Logic Pro factory map" --mode logic
check "Mackie factory map"

[ "$failures" -eq 0 ] || { echo "$failures difference(s)"; exit 1; }
