#!/usr/bin/env bash
# The window fits the screen, under a window manager (openbox), on a desktop that asks
# for 200 % (GDK_SCALE=2): on a 1920 x 1080 and on a 1600 x 1200 screen the editor is
# drawn at the largest step at which the whole window, title bar and frame included,
# lies inside the screen, and it is placed there; Ctrl+= cannot push it past that,
# Ctrl+- keeps it inside too.
set -euo pipefail

app="$1"
title="Dorren Zave Vexa V$("$(dirname "$0")/../../scripts/version.sh")"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/xvfb_lib.sh"

fail() { echo "$*"; cat "$home_dir"/*.log 2>/dev/null; exit 1; }

# frame_of WINDOW: sets left, right, top, bottom from _NET_FRAME_EXTENTS (0 until the
# window manager has framed the window).
frame_of() {
    local extents
    extents="$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ' ')"
    IFS=, read -r left right top bottom <<<"${extents:-0,0,0,0}"
}

# check_inside WINDOW SCREEN_W SCREEN_H: the window and its frame lie inside the screen.
check_inside() {
    local WIDTH HEIGHT X Y SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1")"
    frame_of "$1"
    echo "window ${WIDTH}x${HEIGHT} at $X,$Y, frame $left,$right,$top,$bottom on ${2}x${3}"
    [ $((X - left)) -ge 0 ] && [ $((Y - top)) -ge 0 ] \
        && [ $((X + WIDTH + right)) -le "$2" ] && [ $((Y + HEIGHT + bottom)) -le "$3" ] \
        || fail "the window reaches out of the ${2}x${3} screen"
    shown_width=$WIDTH
    shown_height=$HEIGHT
}

# largest_fitting SCREEN_W SCREEN_H: the largest step from 200 % down at which the panel
# (701 x 676) and the frame fit the screen, as WIDTHxHEIGHT.
largest_fitting() {
    local percent w h
    for percent in 200 175 150 125 100 75 50; do
        w=$(( (701 * percent + 50) / 100 )); h=$(( (676 * percent + 50) / 100 ))
        if [ $((w + left + right)) -le "$1" ] && [ $((h + top + bottom)) -le "$2" ]; then
            echo "${w}x${h}"; return 0
        fi
    done
}

zoom() {
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool key --window "$window" "$1" 2>/dev/null || true
    wait_until_idle "$app_pid"
    nap 0.5
    wait_until_idle "$app_pid"
}

start_session
for screen in 1920x1080 1600x1200; do
    screen_w="${screen%x*}"
    screen_h="${screen#*x}"
    stop_xvfb
    xvfb_screen="${screen}x24"
    start_xvfb
    start_window_manager || fail "no window manager"

    launch "$home_dir/$screen.log" env GDK_SCALE=2 "$app"
    window="$(wait_for_window "$title" 30)" || fail "no window titled '$title' on $screen"
    wait_until_idle "$app_pid"
    nap 0.5
    wait_until_idle "$app_pid"

    check_inside "$window" "$screen_w" "$screen_h"
    expected="$(largest_fitting "$screen_w" "$screen_h")"
    [ "${shown_width}x${shown_height}" = "$expected" ] \
        || fail "on $screen the window is ${shown_width}x${shown_height}, expected $expected (the largest step that fits)"

    zoom ctrl+equal
    check_inside "$window" "$screen_w" "$screen_h"
    [ "${shown_width}x${shown_height}" = "$expected" ] || fail "Ctrl+= made the window ${shown_width}x${shown_height} on $screen"

    # A step smaller, and the panel whole at that size: a window the window manager had to
    # squeeze would lay its captions over the controls.
    zoom ctrl+minus
    check_inside "$window" "$screen_w" "$screen_h"
    percent=$(( (${expected%x*} * 100 + 350) / 701 - 25 ))
    smaller="$(( (701 * percent + 50) / 100 ))x$(( (676 * percent + 50) / 100 ))"
    [ "${shown_width}x${shown_height}" = "$smaller" ] \
        || fail "Ctrl+- made the window ${shown_width}x${shown_height} on $screen, expected $smaller ($percent %)"

    escape_until_gone "$window" "$app_pid" || fail "Escape did not end the program"
    set +e; wait "$app_pid"; status=$?; set -e
    program_pid=
    [ "$status" -eq 0 ] || fail "program exited with status $status"
    rm -f "$(user_settings_file)"   # the next screen starts from the desktop's size again
done
echo "window fits the screen: passed"
