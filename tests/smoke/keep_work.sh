#!/usr/bin/env bash
# The user's work in the real window: edits the User Define MCP map, saves it with
# Ctrl+S under a name typed without extension (the file must get ".vexa"), loads it back
# through Ctrl+O, hands a second file to the running window from a second launch
# ("Dorren Zave Vexa other.vexa"), edits twice, undoes once with Ctrl+Z, and quits with
# Escape, which must ask about the unsaved change; Discard ends the program.
# The choosers are driven by keys alone: the name typed, Return, and Escape to cancel.
# The all-users settings file holds another user's last folder, with a file of the name
# this test saves in it: the choosers must open in this user's home all the same.
# The settings file written at the end holds the maps as they were at the end.
# Saves pictures of the editor and of the question (argument 2, a folder).
set -euo pipefail

app="$1"
pictures="${2:-}"
title="Dorren Zave Vexa V$("$(dirname "$0")/../../scripts/version.sh")"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/xvfb_lib.sh"

start_session
fail() { echo "$*"; ended_how; echo "windows shown: $(windows_shown)"; cat "$home_dir/app.log"; exit 1; }

# This user's home on the test machine, where the choosers open the first time; and
# another user's folder, named as the last one in the all-users file.
user_home="$VEXA_TEST_FOLDERS/home"
others="$home_dir/other-user"
mkdir -p "$others"
echo "another user's map" >"$others/mymap.vexa"
python3 "$here/write_settings.py" "$VEXA_TEST_FOLDERS/machine/Tarvo/DRN/DRN.conf" \
    "lastFolder=$others" "midiOutput=Another user's synth"

touch "$home_dir/started"
sleep 1   # the settings file must be strictly newer than the marker
cd "$home_dir"
launch "$home_dir/app.log" "$app"

window="$(wait_for_window "$title" 30)" || fail "no window titled '$title'"
wait_until_idle "$app_pid"
xdotool windowfocus --sync "$window" 2>/dev/null || true
sleep 0.5

click_at() { xdotool mousemove --window "$window" "$1" "$2" click 1; settle; }
picture() {
    [ -n "$pictures" ] || return 0
    mkdir -p "$pictures"
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xwd -root -silent | convert xwd:- -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$pictures/$2" || echo "could not save $2"
}
# Keys as the keyboard sends them, to the window with the focus: events sent to a window
# (xdotool key --window) can arrive twice, which would open a chooser twice.
keys() { xdotool windowfocus --sync "$window" 2>/dev/null || true; sleep 0.3; xdotool key "$@"; settle; }
# A dialog of the program: its window, once it shows, gets the keys typed next.
dialog() {
    local found
    found="$(wait_for_window "$1" 10)" || return 1
    xdotool windowfocus --sync "$found" 2>/dev/null || true
    sleep 0.5
    echo "$found"
}
# dialog_after KEYS TITLE: the keys, again while no such dialog shows: on a busy machine a
# key can reach the window before it takes keys. (A second key cannot open a second
# dialog: the first one, modal, blocks the window's keys.)
dialog_after() {
    local found
    for _ in 1 2 3 4 5; do
        wait_until_idle "$app_pid" 10
        keys $1
        if found="$(dialog "$2")"; then echo "$found"; return 0; fi
    done
    return 1
}
# type_file_name TITLE NAME: the framework's own chooser (no desktop chooser here) opens
# with the focus in its name field: the name typed over what the field holds, then
# Return. The Load chooser names the last file and selects it once its list of the folder
# is read, which puts that name in the field again: when that happens while the name is
# typed (a slow machine, the sanitizers), the field holds both and the chooser stays.
# Then the name is typed again.
type_file_name() {
    settle   # the chooser lists its folder first; a name typed meanwhile may be lost
    for _ in 1 2 3; do
        xdotool key ctrl+a
        xdotool type --delay 50 "$2"; settle
        xdotool key Return; settle
        window_goes "$1" 3 && return 0
    done
}
channel_button_1=(255 295)
mode_selector=(238 592)
number_selector=(416 627)

# Channel button 1 of User Define MCP: note 50 -> 53.
click_at "${channel_button_1[@]}"
pick_in_selector "$window" "${mode_selector[@]}" Down Down Down Return || fail "no mode chosen"
pick_in_selector "$window" "${number_selector[@]}" Down Down Down Return || fail "no number chosen"

# Ctrl+S: the chooser opens in this user's home (not the other user's folder); the name
# is typed without extension.
chooser="$(dialog_after ctrl+s "Save Mapping")" || fail "Ctrl+S opened no chooser"
type_file_name "Save Mapping" mymap
window_goes "Save Mapping" 10 || fail "Return in the name field did not save"
[ -f "$user_home/mymap.vexa" ] || fail "Save File did not write mymap.vexa in the user's home: $(ls "$user_home")"
[ ! -e "$user_home/mymap" ] || fail "a file without extension was written"
grep -q 'value="53"' "$user_home/mymap.vexa" || fail "the saved map lacks the edit"
grep -q "another user's map" "$others/mymap.vexa" || fail "the other user's file was replaced"
echo "saved: mymap.vexa"

# Ctrl+O, and Escape cancels the chooser.
xdotool windowfocus --sync "$window" 2>/dev/null || true
chooser="$(dialog_after ctrl+o "Load Mapping")" || fail "Ctrl+O opened no chooser"
xdotool key Escape; settle
window_goes "Load Mapping" 10 || fail "Escape did not cancel the Load chooser"

# Ctrl+O again: the saved map loads back, by its name and Return.
xdotool windowfocus --sync "$window" 2>/dev/null || true
chooser="$(dialog_after ctrl+o "Load Mapping")" || fail "Ctrl+O opened no chooser"
type_file_name "Load Mapping" mymap.vexa
window_goes "Load Mapping" 10 || fail "the Load chooser did not open the file"
if wait_for_window "Could not load mapping data" 1 >/dev/null; then fail "the saved map did not load"; fi

# A second launch with a file: the running window loads it (channel button 2: 74 -> 99).
sed 's/<control id="2" kind="button" type="note" chan="1" value="74"/<control id="2" kind="button" type="note" chan="1" value="99"/' \
    "$user_home/mymap.vexa" >"$home_dir/other.vexa"
grep -q 'value="99"' "$home_dir/other.vexa" || fail "could not make other.vexa"
timeout 20 "$app" other.vexa >"$home_dir/app2.log" 2>&1 || fail "the second launch did not hand over"
settle
kill -0 "$app_pid" 2>/dev/null || fail "the first instance died when the second started"

# Two edits, one undone: 53 -> 55 -> 54.
xdotool windowfocus --sync "$window" 2>/dev/null || true
click_at "${channel_button_1[@]}"
pick_in_selector "$window" "${number_selector[@]}" Down Return || fail "no number chosen"
pick_in_selector "$window" "${number_selector[@]}" Down Return || fail "no number chosen"
keys ctrl+z
picture "$window" keep-work-editor.png

# Escape asks; Discard ends the program. (The question is 420 x 130 with its buttons at
# the bottom right: Save, Discard, Cancel.)
question="$(dialog_after Escape "Unsaved changes")" || fail "Escape did not ask about the unsaved change"
kill -0 "$app_pid" 2>/dev/null || fail "Escape ended the program without asking"
picture "$question" keep-work-question.png
discard_until_ended "$question" || fail "Discard did not end the program"
set +e; wait "$app_pid"; status=$?; set -e
program_pid=
[ "$status" -eq 0 ] || fail "program exited with status $status"

settings="$(settings_file_written "$home_dir/started")" || fail "the program wrote no settings file"
check() {
    local mode="$1" id="$2" expected="$3" found
    found="$(python3 "$here/read_settings.py" "$settings" "$mode" "$id")"
    echo "$mode control $id: $found"
    [[ "$found" == "$expected "* ]] || fail "expected $expected"
}
check usrdef-mcp 1 "type=note chan=1 value=54"
check usrdef-mcp 2 "type=note chan=1 value=99"

# The folder this user chose is in this user's file; the all-users file keeps the other's.
[ "$(python3 "$here/read_settings.py" "$(user_settings_file)" --key lastFolder)" = "$user_home" ] \
    || fail "the user's settings do not hold the folder the user chose"
[ "$(python3 "$here/read_settings.py" "$settings" --key lastFolder)" = "$others" ] \
    || fail "the all-users settings lost the other user's folder"
echo "keeping the user's work in the real window passed"
