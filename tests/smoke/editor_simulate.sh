#!/usr/bin/env bash
# The whole editor on a simulated Dorren Zave (vexa-cli editor --simulate), in a real
# window: Connect, Send Data ("Done!"), the monitor (key M) with Learn on, then the
# device's hand presses a channel button of layer 2 while the surface shows layer 1:
# the editor must show layer 2 with that control selected. The editor reports its
# selection on the script's "state" line; the monitor's picture goes to test-output.
# The screen is a common desktop's: the monitor must open beside the editor, not over it.
set -euo pipefail

cli="$1"
pictures="$2"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/xvfb_lib.sh"

xvfb_screen=2560x1440x24
start_session
mkdir -p "$pictures"
python3 "$here/wm.py" prepare

script_in="$home_dir/hand"
mkfifo "$script_in"
"$cli" editor --simulate <"$script_in" >"$home_dir/cli.log" 2>&1 &
cli_pid=$!
program_pid="$cli_pid"
exec 3>"$script_in"   # the hand's lines; open until the end

fail() { echo "$1"; cat "$home_dir/cli.log"; exit 1; }
hand() { echo "$1" >&3; }
click_at() { xdotool mousemove --window "$1" "$2" "$3" click 1 2>/dev/null || true; }
keys() { local window="$1"; shift; xdotool key --window "$window" "$@" 2>/dev/null || true; }
# expect_state TEXT: asks for the state until its line holds the text (5 s at most).
expect_state() {
    for _ in $(seq 1 25); do
        hand state
        sleep 0.2
        if tail -n 1 "$home_dir/cli.log" | grep -q "$1"; then return 0; fi
    done
    return 1
}

editor="$(wait_for_window "Dorren Zave Vexa - simulated Dorren Zave" 30)" || fail "no editor window"
wait_until_idle "$cli_pid"

# Connect: the chooser lists the simulated device first; "Select" takes it.
accepted=no
for _ in 1 2 3; do
    click_at "$editor" 297 657
    chooser="$(wait_for_window "Select your device to connect" 10)" || continue
    wait_until_idle "$cli_pid"
    click_at "$chooser" 140 203
    if expect_state "input Input: DorrenZuza"; then accepted=yes; break; fi
done
[ "$accepted" = yes ] || fail "Connect did not choose the simulated device"

# Send Data: the device takes the map, and the editor says "Done!".
click_at "$editor" 403 657
alert="$(wait_for_window "Send Mapping" 20)" || fail "Send Data showed no result"
expect_state "uploads 1," || fail "the device took no upload"
# In the editor's look: its icon sits inside the box (the framework's own look draws a
# large one cut off at the top left corner), so the box's edge shows its background.
wait_until_idle "$cli_pid"
pixel() { convert "$home_dir/alert.png" -format "%[pixel:p{$1,$2}]" info:; }
import -window "$alert" "$home_dir/alert.png"
[ "$(pixel 4 40)" = "$(pixel $(( $(identify -format %w "$home_dir/alert.png") - 5 )) 40)" ] \
    || fail "the Send Mapping box is not drawn in the editor's look (its icon reaches the box's edge)"
keys "$alert" Return
wait_until_idle "$cli_pid"

# The monitor, and Learn in it. M shows and hides it: it is pressed again only once the
# editor has handled the one before and the state still says the monitor is hidden (on a
# busy machine a key can reach the window before it takes keys).
shown=no
for _ in 1 2 3; do
    xdotool windowfocus --sync "$editor" 2>/dev/null || true
    keys "$editor" m
    wait_until_idle "$cli_pid"
    if expect_state "monitor shown"; then shown=yes; break; fi
done
[ "$shown" = yes ] || fail "the key M opened no monitor"
monitor="$(wait_for_window "Device Monitor" 10)" || fail "the monitor says it shows, but no window shows it"
wait_until_idle "$cli_pid"
geometry_of "$editor" editor_ || fail "the editor's window has gone"
geometry_of "$monitor" monitor_ || fail "the monitor's window has gone"
if [ $((monitor_X < editor_X + editor_WIDTH && editor_X < monitor_X + monitor_WIDTH \
        && monitor_Y < editor_Y + editor_HEIGHT && editor_Y < monitor_Y + monitor_HEIGHT)) -eq 1 ]; then
    fail "the monitor (${monitor_WIDTH}x${monitor_HEIGHT}+${monitor_X}+${monitor_Y}) covers the editor (${editor_WIDTH}x${editor_HEIGHT}+${editor_X}+${editor_Y})"
fi
# On a busy machine the window may still be finding its place when the first click
# comes; the state line says whether Learn took it.
learning=no
for _ in 1 2 3; do
    wait_until_idle "$cli_pid"
    click_at "$monitor" 40 21
    wait_until_idle "$cli_pid"
    if expect_state "learn on"; then learning=yes; break; fi
done
[ "$learning" = yes ] || fail "Learn did not switch on"
expect_state "layer 1," || fail "the surface does not start on layer 1"

# Channel button 3 of layer 2 is control 11.
hand "press 11"
expect_state "selected 11, layer 2," || fail "Learn did not select control 11 on layer 2"

wait_until_idle "$cli_pid"
geometry_of "$monitor" || fail "the monitor's window has gone"
xwd -root -silent | convert xwd:- -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$pictures/device-monitor.png" \
    || fail "no picture of the monitor"
geometry_of "$editor" || fail "the editor's window has gone"
xwd -root -silent | convert xwd:- -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$pictures/editor-learned.png" \
    || fail "no picture of the editor"

hand quit
for _ in $(seq 1 100); do
    kill -0 "$cli_pid" 2>/dev/null || break
    nap 0.1
done
kill -0 "$cli_pid" 2>/dev/null && fail "the editor did not end on quit"
set +e; wait "$cli_pid"; status=$?; set -e
[ "$status" -eq 0 ] || fail "vexa-cli exited with status $status"
echo "editor on the simulated device: smoke test passed"
