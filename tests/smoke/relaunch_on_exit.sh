#!/usr/bin/env bash
# A launch that comes while the editor leaves: twenty times, Escape ends the running
# editor and a new launch follows 0 to 10 ms later. Each time exactly one editor window
# must remain, the new one's: the leaving editor must neither refuse the launch nor take
# its command line with it.
set -euo pipefail

app="$1"
rounds="${2:-20}"
title="Dorren Zave Vexa V$("$(dirname "$0")/../../scripts/version.sh")"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/xvfb_lib.sh"

start_session

show_logs() { tail -n +1 "$home_dir"/app-*.log; }
windows() { xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | wc -l; }

launch "$home_dir/app-0.log" "$app"
window="$(wait_for_window "$title" 30)" || { echo "no window titled '$title'"; cat "$home_dir/app-0.log"; exit 1; }

for round in $(seq 1 "$rounds"); do
    leaving_pid=$app_pid
    delay_ms=$(( (round - 1) % 11 ))

    wait_until_idle "$app_pid"

    # The key goes down on the editor's window and up wherever the focus is then: an
    # up sent to the window that Escape just closed fails, and the key would stay down
    # and repeat into the next editor.
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool keydown --window "$window" Escape 2>/dev/null || true
    xdotool keyup Escape 2>/dev/null || true
    sleep "0.$(printf '%03d' "$delay_ms")"
    launch "$home_dir/app-$round.log" "$app"

    # The leaving one goes.
    for _ in $(seq 1 100); do
        kill -0 "$leaving_pid" 2>/dev/null || break
        nap 0.1
    done
    if kill -0 "$leaving_pid" 2>/dev/null; then echo "round $round: Escape did not end the editor"; exit 1; fi
    set +e; wait "$leaving_pid"; status=$?; set -e
    [ "$status" -eq 0 ] || { echo "round $round: the leaving editor exited with status $status"; exit 1; }

    # The new launch runs the editor: its window comes up and stays the only one.
    window=""
    for _ in $(seq 1 300); do
        kill -0 "$app_pid" 2>/dev/null || break
        if [ "$(windows)" -eq 1 ]; then window="$(wait_for_window "$title" 1)" && break; fi
        nap 0.1
    done
    if ! kill -0 "$app_pid" 2>/dev/null; then
        set +e; wait "$app_pid"; status=$?; set -e
        echo "the new launch's status: $status"
        echo "round $round (launch ${delay_ms} ms after Escape): the new launch exited, no editor is left"
        show_logs
        exit 1
    fi
    [ -n "$window" ] || { echo "round $round: expected one window, found $(windows)"; show_logs; exit 1; }
    sleep 0.2
    [ "$(windows)" -eq 1 ] || { echo "round $round: expected one window, found $(windows)"; show_logs; exit 1; }
    echo "round $round: launch ${delay_ms} ms after Escape left one editor"
done

echo "relaunch smoke test passed"
