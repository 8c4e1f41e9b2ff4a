#!/usr/bin/env bash
# The real program in a real window: starts it under its own Xvfb, finds its one
# top-level window by title, checks the window's size, checks that a second launch
# exits while the first stays, checks that the panel's keys work at once (F1), then
# ends the first with Escape and checks its status.
set -euo pipefail

app="$1"
title="Dorren Zave Vexa V$("$(dirname "$0")/../../scripts/version.sh")"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/xvfb_lib.sh"

start_session

launch "$home_dir/app1.log" "$app"

window="$(wait_for_window "$title" 30)" || { echo "no window titled '$title'"; cat "$home_dir/app1.log"; exit 1; }
# The window shows before the program has given it its size.
wait_until_idle "$app_pid"
count="$(xdotool search --onlyvisible --name "^${title}\$" | wc -l)"
[ "$count" -eq 1 ] || { echo "expected one window, found $count"; exit 1; }

eval "$(xdotool getwindowgeometry --shell "$window")"
echo "window $window: ${WIDTH}x${HEIGHT} at $X,$Y"
[ "$WIDTH" -eq 701 ] && [ "$HEIGHT" -eq 676 ] || { echo "content size is ${WIDTH}x${HEIGHT}, expected 701x676"; exit 1; }

# A second launch hands over to the first and exits by itself.
timeout 20 "$app" >"$home_dir/app2.log" 2>&1 || { echo "second instance did not exit cleanly"; exit 1; }
kill -0 "$app_pid" 2>/dev/null || { echo "first instance died when the second started"; exit 1; }
count="$(xdotool search --onlyvisible --name "^${title}\$" | wc -l)"
[ "$count" -eq 1 ] || { echo "expected one window after the second launch, found $count"; exit 1; }

# The panel's keys work as soon as the window is up, without a click first: F1 opens
# the about box. (The window hands its focus to the panel when the focus arrives, which
# the program learns a moment after xdotool set it: try again for a few seconds.)
xdotool windowfocus --sync "$window" 2>/dev/null || true
about=""
for _ in 1 2 3 4 5; do
    xdotool key --window "$window" F1 2>/dev/null || true
    about="$(wait_for_window "About This Vexa" 1)" && break
done
[ -n "$about" ] || { echo "F1 did not open the about box"; exit 1; }

# Escape in the about box closes it and leaves the editor running. The key goes to the
# about box's own window: while the box is up, the editor's window takes no keys. (A
# slow build may show the box before it listens: try again for a few seconds.)
about_open() { xdotool search --onlyvisible --name "^About This Vexa\$" >/dev/null 2>&1; }
for _ in 1 2 3 4 5; do
    xdotool windowfocus --sync "$about" 2>/dev/null || true
    xdotool key --window "$about" Escape 2>/dev/null || true
    for _ in $(seq 1 10); do
        about_open || break
        nap 0.1
    done
    about_open || break
done
if about_open; then echo "Escape did not close the about box"; exit 1; fi
kill -0 "$app_pid" 2>/dev/null || { echo "Escape in the about box ended the program"; exit 1; }

# Escape ends the program at once, with status 0.
# There is no window manager on Xvfb: focus the window directly. The key-up may find
# the window already gone, which xdotool reports as an error.
# Right after the about box, its modal state may still hold the keys for a moment.
escape_until_gone "$window" "$app_pid" || { echo "Escape did not end the program"; exit 1; }
set +e; wait "$app_pid"; status=$?; set -e
[ "$status" -eq 0 ] || { echo "program exited with status $status"; cat "$home_dir/app1.log"; exit 1; }
echo "real window smoke test passed"
