#!/usr/bin/env bash
# editor_window.sh WINE_RUN BUILD_PREFIX EDITOR [PICTURES]
#
# The Windows editor in a real window under Wine, on Xvfb with openbox (without a window
# manager Wine waits for one, and keys do not reach the program): its window opens, a
# click on channel button 1 selects it (the selectors below the surface show its
# message, which they do not before), and Escape ends the program with status 0.
# The program is the tests' entry point of the editor, whose folders are the test's own.
# Leaves pictures of the window before and after the click in PICTURES.
set -euo pipefail

wine_run="$1" build_prefix="$2" editor="$3" pictures="${4:-}"
here="$(cd "$(dirname "$0")" && pwd)"
title="Dorren Zave Vexa V$("$here/../../scripts/version.sh")"
source "$here/../smoke/xvfb_lib.sh"
source "$here/wine_lib.sh"

work="$(mktemp -d)"
stop_all() {
    [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null || true
    stop_xvfb
    rm -rf "$work"
}
trap stop_all EXIT
fail() { echo "$*"; cat "$work/app.log" 2>/dev/null || true; exit 1; }

start_xvfb
start_window_manager
x11_prefix "$wine_run" "$build_prefix" "$work"

VEXA_TEST_FOLDERS="$(windows_path "$work/machine")" "$wine_run" "$editor" >"$work/app.log" 2>&1 &
app_pid=$!

# Wine starts its own services in a new prefix first: a generous hang guard.
window="$(wait_for_window "$title" 90)" || fail "no window titled '$title'"
wait_until_idle "$app_pid" 30

# Positions in the window's client area: the editor's fixed layout.
channel_button_1=(255 295)
selectors=(700x60+0+580)   # message type, channel and number, below the surface
away=(690 665)             # a spot without a control (and without a tooltip)

# The framework (7.0.5) repaints a window on Windows when DXGI reports the display's
# vertical blank; Wine has no such report, so the window shows a change only when the
# system asks it to paint: after it was minimized and restored, for one.
repainted() {
    xdotool windowminimize --sync "$window" 2>/dev/null || true
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowmap --sync "$window"
    settle
}
picture() { repainted; xwd -id "$window" -silent | convert xwd:- "$1"; }
xdotool mousemove --window "$window" "${away[@]}"
settle
picture "$work/before.png"

# A busy machine may hand the window its first click before it takes clicks: click
# again until the selectors change (a second click on the selected button keeps it so).
changed=0
for _ in 1 2 3 4 5; do
    xdotool mousemove --window "$window" "${channel_button_1[@]}" click 1
    settle
    xdotool mousemove --window "$window" "${away[@]}"
    settle
    picture "$work/after.png"
    changed="$(compare -metric AE "$work/before.png[${selectors[0]}]" "$work/after.png[${selectors[0]}]" null: 2>&1 || true)"
    changed="${changed%%.*}"
    [ "$changed" -gt 0 ] 2>/dev/null && break
    changed=0
done

if [ -n "$pictures" ]; then
    mkdir -p "$pictures"
    cp "$work/before.png" "$pictures/wine-editor-before-click.png"
    cp "$work/after.png" "$pictures/wine-editor-after-click.png"
fi

echo "pixels changed in the selectors by the click: $changed"
[ "$changed" -gt 0 ] || fail "the click on channel button 1 changed nothing in the selectors"

escape_until_gone "$window" "$app_pid" || fail "Escape did not end the program"
set +e; wait "$app_pid"; status=$?; set -e
app_pid=
[ "$status" -eq 0 ] || fail "the program exited with status $status"
echo "the Windows editor opened its window, took a click and ended on Escape under Wine"
