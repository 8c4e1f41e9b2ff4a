#!/usr/bin/env bash
# The real window at the desktop's scale and at the user's: photographs the editor at
# 100 %, starts it on a desktop that asks for 200 % (GDK_SCALE=2, which the framework
# itself does not read) and checks that the window is twice the size and photographs
# it, makes it a step smaller with Ctrl+-, and checks that the next start remembers
# that size. The two photographs go to the output folder for README.
set -euo pipefail

app="$1"
output="$2"
title="Dorren Zave Vexa V$("$(dirname "$0")/../../scripts/version.sh")"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/xvfb_lib.sh"

# Room for the window at 200 % (1402 x 1352), so that the photograph is whole.
xvfb_screen=1600x1500x24
start_session
mkdir -p "$output"

# window_size WINDOW: prints WIDTHxHEIGHT of the window's content; nothing while the
# window is being made again (the framework remakes it when its title bar changes).
window_size() {
    local WIDTH="" HEIGHT="" X Y SCREEN WINDOW geometry
    geometry="$(xdotool getwindowgeometry --shell "$1" 2>/dev/null)" || return 0
    eval "$geometry"
    echo "${WIDTH}x${HEIGHT}"
}

# start_editor LOG [ENV...]: starts the editor and prints its window once it is idle.
start_editor() {
    local log="$1"
    shift
    # Each start on an X server of its own: a new client can get the window ids of the
    # one that just ended, and with them events still meant for it.
    if [ -n "${started_once:-}" ]; then stop_xvfb; wait "$xvfb_pid" 2>/dev/null || true; start_xvfb; fi
    started_once=1
    launch "$log" env "$@" "$app"
    window="$(wait_for_window "$title" 30)" || fail "no window titled '$title' (started with: $*)"
    wait_until_idle "$app_pid"
}

# wait_for_size WINDOW SIZE [SECONDS]: the window reaches the size in time (30 s). Looks
# the editor's window up again each time, in case it was made again; sets window.
wait_for_size() {
    for _ in $(seq 1 $((${3:-30} * 10))); do
        window="$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1 || true)"
        [ -n "$window" ] && [ "$(window_size "$window")" = "$2" ] && return 0
        nap 0.1
    done
    return 1
}

# fail MESSAGE: says what went wrong, with the windows there are and the program's output.
fail() {
    echo "$1"
    local w
    for w in $(xdotool search --name "Vexa" 2>/dev/null); do
        echo "window $w: $(xdotool getwindowname "$w" 2>/dev/null) $(window_size "$w")"
    done
    if kill -0 "$app_pid" 2>/dev/null; then echo "the editor runs"; else set +e; wait "$app_pid"; echo "the editor has ended with status $?"; fi
    cat "$home_dir"/*.log
    ps -eo pid,ppid,stat,args | grep -i "[D]orren" || true
    ls -la "$(dirname "$(user_settings_file)")" 2>/dev/null || true
    exit 1
}

quit_editor() {
    escape_until_gone "$window" "$app_pid" || { echo "Escape did not end the program"; exit 1; }
    set +e; wait "$app_pid"; status=$?; set -e
    [ "$status" -eq 0 ] || { echo "program exited with status $status"; exit 1; }
}

# At the design's size.
start_editor "$home_dir/plain.log"
wait_for_size "$window" 701x676 || { echo "plain window is $(window_size "$window"), expected 701x676"; exit 1; }
import -window "$window" "$output/window-100.png"
quit_editor

# On a desktop at 200 %.
start_editor "$home_dir/doubled.log" GDK_SCALE=2
wait_for_size "$window" 1402x1352 || fail "window at GDK_SCALE=2 is $(window_size "$window"), expected 1402x1352"
import -window "$window" "$output/window-200.png"

# Ctrl+- makes it a step smaller (175 %), and the next start keeps the user's size.
marker="$home_dir/marker"
touch "$marker"
# The key is pressed again only while the window keeps its size (a key that came before
# the window took the focus is lost); once it has changed, a slow machine is still
# resizing it, and another press would take it a second step.
for _ in 1 2 3 4 5; do
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool key --window "$window" ctrl+minus 2>/dev/null || true
    settle
    wait_for_size "$window" 1227x1183 5 && break
    [ "$(window_size "$window")" = 1402x1352 ] || break
done
[ "$(window_size "$window")" = 1227x1183 ] || { echo "Ctrl+- left the window at $(window_size "$window")"; exit 1; }
quit_editor

settings="$(user_settings_file)"
[ "$settings" -nt "$marker" ] || { echo "the user's settings file was not written"; exit 1; }
start_editor "$home_dir/again.log" GDK_SCALE=2
wait_for_size "$window" 1227x1183 || fail "the next start is $(window_size "$window"), expected the user's 175 %"
quit_editor
echo "scaled window smoke test passed (settings in $settings)"
