#!/usr/bin/env bash
# Edits a mapping in the real program with real mouse and key events: selects channel
# button 1, switches the mode to "User Define", moves the button's message number three
# entries down, and ends the program with Escape, discarding the unsaved edit when asked.
# The settings file the program writes at its end must hold the edit in the User Define
# MCP map and nowhere else.
# Saves a picture of the editor just before Escape (argument 2, a folder).
set -euo pipefail

app="$1"
pictures="${2:-}"
title="Dorren Zave Vexa V$("$(dirname "$0")/../../scripts/version.sh")"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/xvfb_lib.sh"

start_session
fail() { echo "$*"; ended_how; echo "windows shown: $(windows_shown)"; cat "$home_dir/app.log"; exit 1; }

touch "$home_dir/started"
sleep 1   # the settings file must be strictly newer than the marker
launch "$home_dir/app.log" "$app"

window="$(wait_for_window "$title" 30)" || fail "no window titled '$title'"
wait_until_idle "$app_pid"
# There is no window manager on Xvfb: the window gets the keyboard focus directly.
xdotool windowfocus --sync "$window" 2>/dev/null || true

# Positions in the window (the editor's fixed layout; the window has no frame here).
click_at() { xdotool mousemove --window "$window" "$1" "$2" click 1; settle; }
channel_button_1=(255 295)
mode_selector=(238 592)
number_selector=(416 627)

click_at "${channel_button_1[@]}"

# A selector opens its list as a window of its own over the editor, with the current
# entry highlighted; the arrow keys move the highlight and Return picks the entry.
# "1) Mackie" ... "4) User Define", then note 50 ... note 53.
pick_in_selector "$window" "${mode_selector[@]}" Down Down Down Return || fail "no mode chosen"
pick_in_selector "$window" "${number_selector[@]}" Down Down Down Return || fail "no number chosen"

if [ -n "$pictures" ]; then
    mkdir -p "$pictures"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xwd -root -silent | convert xwd:- -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$pictures/editor-window.png" \
        || echo "could not save the picture"
fi

# The edit was never saved to a file: Escape asks first, and Discard ends the program
# (the middle one of the question's three buttons at the bottom right).
# Escape again only while no question shows (in the question, Escape means Cancel): on a
# busy machine the first one can reach the window before it takes keys.
question=""
for _ in 1 2 3; do
    settle
    xdotool key Escape 2>/dev/null || true
    question="$(wait_for_window "Unsaved changes" 10)" && break
    kill -0 "$app_pid" 2>/dev/null || fail "Escape ended the program without asking about the unsaved edit"
done
[ -n "$question" ] || fail "Escape did not ask about the unsaved edit"
xdotool windowfocus --sync "$question" 2>/dev/null || true
sleep 0.5
discard_until_ended "$question" || fail "Escape did not end the program"
set +e; wait "$app_pid"; status=$?; set -e
program_pid=
[ "$status" -eq 0 ] || fail "program exited with status $status"

settings="$(settings_file_written "$home_dir/started")" || fail "the program wrote no settings file"
echo "settings: $settings"

check() {
    local mode="$1" id="$2" expected="$3" found
    found="$(python3 "$here/read_settings.py" "$settings" "$mode" "$id")"
    echo "$mode control $id: $found"
    [[ "$found" == "$expected "* ]] || fail "expected $expected"
}

# Channel button 1 sends note 50 on channel 1 in every Mackie-protocol map; the edit
# made it note 53 in the User Define MCP map only. ("value1" and "value2" of these maps
# are refreshed only when the map is next regenerated, so they are not compared.)
check usrdef-mcp 1 "type=note chan=1 value=53"
check mackie 1 "type=note chan=1 value=50"
check usrdef-mcp 2 "type=note chan=1 value=74"
echo "editing in the real window passed"
