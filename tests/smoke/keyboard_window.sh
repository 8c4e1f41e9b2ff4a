#!/usr/bin/env bash
# The keyboard in the real window: from the panel, Shift+Tab goes round the command
# buttons backwards (Save File, Load File, Send Data, Connect) and Space presses the one
# with the focus ring, which opens Connect's dialog; Escape closes it and the editor runs on.
set -euo pipefail

app="$1"
title="Dorren Zave Vexa V$("$(dirname "$0")/../../scripts/version.sh")"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/xvfb_lib.sh"

start_session

launch "$home_dir/app.log" "$app"
window="$(wait_for_window "$title" 30)" || { echo "no window titled '$title'"; cat "$home_dir/app.log"; exit 1; }
wait_until_idle "$app_pid"

connect="Select your device to connect"
dialog=""
for _ in 1 2 3 4 5; do
    # A click on the panel's background gives it the focus, from where the round starts.
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool mousemove --window "$window" 4 600 click 1 2>/dev/null || true
    xdotool key --window "$window" --delay 100 shift+Tab shift+Tab shift+Tab shift+Tab space 2>/dev/null || true
    dialog="$(wait_for_window "$connect" 3)" && break
done
[ -n "$dialog" ] || { echo "Shift+Tab four times and Space did not press Connect"; exit 1; }

for _ in 1 2 3 4 5; do
    xdotool windowfocus --sync "$dialog" 2>/dev/null || true
    xdotool key --window "$dialog" Escape 2>/dev/null || true
    for _ in $(seq 1 20); do
        xdotool search --onlyvisible --name "^${connect}\$" >/dev/null 2>&1 || break 2
        nap 0.1
    done
done
if xdotool search --onlyvisible --name "^${connect}\$" >/dev/null 2>&1; then echo "Escape did not close Connect's dialog"; exit 1; fi
kill -0 "$app_pid" 2>/dev/null || { echo "the editor ended with the dialog"; exit 1; }

escape_until_gone "$window" "$app_pid" || { echo "Escape did not end the program"; exit 1; }
set +e; wait "$app_pid"; status=$?; set -e
[ "$status" -eq 0 ] || { echo "program exited with status $status"; exit 1; }
echo "keyboard window smoke test passed"
