#!/usr/bin/env bash
# The firmware upgrade wizard closed in the middle of its steps, in the real editor under
# a window manager (openbox), with no unit plugged in. After an unsaved edit:
#  1. U, OK on the hub warning, "Connect"; the wait for a unit runs out and the chooser
#     warns that it finds none; OK, and the chooser opens; the wizard's close button.
#     The chooser has to go with the wizard (it used to stay behind, and its OK or
#     Cancel ended the program with a crash).
#  2. The same up to the warning, and the close button while the warning shows: the
#     warning goes with the wizard, and no chooser opens after it.
#  3. U again, "Connect", and the close button while the wizard waits for a unit: the
#     wizard goes at once, and nothing opens after it.
# The editor runs on; Escape and Discard end it normally, and the settings file it
# writes holds the edit.
set -euo pipefail

app="$1"
title="Dorren Zave Vexa V$("$(dirname "$0")/../../scripts/version.sh")"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/xvfb_lib.sh"

start_session
start_window_manager

fail() { echo "$*"; ended_how; echo "windows shown: $(windows_shown)"; cat "$home_dir/app.log"; exit 1; }

touch "$home_dir/started"
sleep 1   # the settings file must be strictly newer than the marker
launch "$home_dir/app.log" "$app"
window="$(wait_for_window "$title" 30)" || fail "no window titled '$title'"
wait_until_idle "$app_pid"

# The clicks below need the editor at its size. Under openbox the editor's window now and
# then stays at 128 x 128 from its start (a fault of its start-up under a window
# manager, not of the wizard): the test then gives it its size itself, and says so.
editor_sized() {
    local WIDTH HEIGHT X Y SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "$WIDTH" -eq 701 ] && [ "$HEIGHT" -eq 676 ]
}
for _ in $(seq 1 50); do editor_sized && break; nap 0.1; done
if ! editor_sized; then
    echo "note: the editor's window came up at $(xdotool getwindowgeometry "$window" | grep Geometry) under openbox; resized to 701x676"
    xdotool windowsize "$window" 701 676
    for _ in $(seq 1 50); do editor_sized && break; nap 0.1; done
    editor_sized || fail "the editor's window did not take its size"
    settle
fi

alive() { kill -0 "$app_pid" 2>/dev/null; }
# Under a window manager a window takes the focus through it.
activate() { xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1" 2>/dev/null || true; }
click_at() { xdotool mousemove --window "$1" "$2" "$3" click 1; settle; }
shows() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
# gone PATTERN SECONDS: no visible window whose title matches (a regular expression).
gone() {
    for _ in $(seq 1 $(($2 * 10))); do
        nudge_program
        shows "$1" || return 0
        nap 0.1
    done
    return 1
}
# A visible window of the program without a title: the chooser's warning.
untitled_window() {
    local w
    for w in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
        [ -z "$(xdotool getwindowname "$w" 2>/dev/null)" ] && { echo "$w"; return 0; }
    done
    return 1
}
untitled_gone() {
    for _ in $(seq 1 $(($1 * 10))); do
        nudge_program
        untitled_window >/dev/null || return 0
        nap 0.1
    done
    return 1
}

# U and OK on the hub warning; prints the wizard's window. A key sent before the window
# takes keys is sent again while no warning shows.
open_wizard() {
    local warning="" wizard=""
    for _ in 1 2 3 4 5; do
        activate "$window"
        xdotool key u
        settle
        warning="$(wait_for_window "Firmware Upgrader about to start" 5)" && break
    done
    [ -n "$warning" ] || return 1
    for _ in 1 2 3 4 5; do
        if shows "^Firmware Upgrader about to start\$"; then
            activate "$warning"
            xdotool key Return
        fi
        wizard="$(wait_for_window "Firmware Upgrade" 5)" && break
    done
    [ -n "$wizard" ] || return 1
    wait_until_idle "$app_pid"
    echo "$wizard"
}

connect() { click_at "$1" 62 102; }

# The chooser's warning that it finds no unit, once the wait for one has run out (15 s);
# prints its window. Where a unit is plugged in after all, the chooser opens instead.
await_warning() {
    local warning
    for _ in $(seq 1 400); do
        nudge_program
        warning="$(untitled_window)" && { echo "$warning"; return 0; }
        shows '^Choose Your Tarvo Device$' && return 1
        nap 0.1
    done
    return 1
}

# Escape in the editor with an unsaved edit: prints the question about it. (Escape is sent
# again only while no question shows: on a busy machine the first one can reach the window
# before it takes keys.)
ask_about_the_edit() {
    local question=""
    for _ in 1 2 3; do
        activate "$window"
        settle
        xdotool key Escape 2>/dev/null || true
        question="$(wait_for_window "Unsaved changes" 10)" && break
        alive || return 1
    done
    [ -n "$question" ] || return 1
    activate "$question"
    sleep 0.5
    echo "$question"
}

# An unsaved edit: channel button 1 of User Define MCP from note 50 to note 53. The
# question about it shows that it took; Escape in the question is its Cancel.
activate "$window"
click_at "$window" 255 295
pick_in_selector "$window" 238 592 Down Down Down Return || fail "no mode chosen"
pick_in_selector "$window" 416 627 Down Down Down Return || fail "no number chosen"
question="$(ask_about_the_edit)" || fail "the edit did not take (Escape asked nothing)"
xdotool key Escape
gone '^Unsaved changes$' 20 || fail "Escape did not cancel the question"
alive || fail "cancelling the question ended the program"

# 1. The chooser after the wait, and the close button of the wizard behind it.
wizard="$(open_wizard)" || fail "U opened no wizard"
connect "$wizard"
if warning="$(await_warning)"; then
    activate "$warning"
    xdotool key Return
    settle
fi
chooser="$(wait_for_window "Choose Your Tarvo Device" 10)" || fail "\"Connect\" opened no chooser"
wait_until_idle "$app_pid"
python3 "$here/wm.py" close "$wizard"

if ! gone '^Choose Your Tarvo Device$' 20; then
    # What crashed: OK in the chooser left behind.
    click_at "$chooser" 140 203
    alive || fail "OK in the chooser left behind the wizard ended the program"
    fail "the chooser stayed open after the wizard was closed"
fi
gone '^Firmware Upgrade' 20 || fail "the wizard did not close over its chooser"
alive || fail "closing the wizard over its chooser ended the program"
echo "closed over the chooser: the chooser went with the wizard"

# 2. The close button while the chooser's warning shows (where a unit is plugged in the
# chooser opens at once and this round has nothing to show).
wizard="$(open_wizard)" || fail "U opened no wizard the second time"
connect "$wizard"
if warning="$(await_warning)"; then
    wait_until_idle "$app_pid"
    python3 "$here/wm.py" close "$wizard"
    gone '^Firmware Upgrade' 20 || fail "the wizard did not close over the chooser's warning"
    # The warning goes as its loop returns, which may be a moment after the wizard.
    untitled_gone 20 || fail "the chooser's warning stayed open after the wizard was closed"
    wait_for_window "Choose Your Tarvo Device" 2 >/dev/null && fail "the chooser opened after the wizard was closed"
    alive || fail "closing the wizard over the chooser's warning ended the program"
    echo "closed over the chooser's warning: the warning went with the wizard, no chooser followed"
else
    python3 "$here/wm.py" close "$wizard"
    gone '^Choose Your Tarvo Device$' 20 && gone '^Firmware Upgrade' 20 || fail "the wizard did not close over its chooser"
fi

# 3. The close button while the wizard waits for a unit.
wizard="$(open_wizard)" || fail "U opened no wizard the third time"
connect "$wizard"
wait_for_window 'Firmware Upgrade: \([0-9]+\)' 10 >/dev/null || fail "\"Connect\" did not wait for a unit"
closed_at="$(date +%s%N)"
python3 "$here/wm.py" close "$wizard"
gone '^Firmware Upgrade' 10 || fail "the close button did not close the wizard while it waited"
echo "[ figure ] close button to the wizard gone, during the wait: $(( ($(date +%s%N) - closed_at) / 1000000 )) ms"
if wait_for_window "Choose Your Tarvo Device" 2 >/dev/null || untitled_window >/dev/null; then
    fail "a dialog of the wizard opened after it was closed"
fi
alive || fail "closing the wizard during its wait ended the program"
echo "closed during the wait: the wizard went at once"

# The editor runs on with the edit: Escape asks about it, Discard ends the program.
question="$(ask_about_the_edit)" || fail "after the wizard Escape did not ask about the unsaved edit"
discard_until_ended "$question" || fail "Discard did not end the program"
set +e; wait "$app_pid"; status=$?; set -e
program_pid=
[ "$status" -eq 0 ] || fail "the program exited with status $status"

settings="$(settings_file_written "$home_dir/started")" || fail "the program wrote no settings file"
found="$(python3 "$here/read_settings.py" "$settings" usrdef-mcp 1)"
echo "usrdef-mcp control 1: $found"
[[ "$found" == "type=note chan=1 value=53 "* ]] || fail "the settings lost the edit"
echo "closing the wizard in the middle of its steps passed"
