#!/usr/bin/env bash
# One editor per user, not one per machine: root and a throw-away user (65534, nobody)
# each start an editor, each with the folders of its own account on the test machine;
# both windows come up, and a second launch of either user hands over to that user's own
# editor and exits.
# Skipped (status 77) where the test cannot switch to another user.
set -euo pipefail

app="$1"
title="Dorren Zave Vexa V$("$(dirname "$0")/../../scripts/version.sh")"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/xvfb_lib.sh"

other_uid=65534
[ "$(id -u)" -eq 0 ] || { echo "SKIP: switching to another user needs root"; exit 77; }
setpriv --reuid=$other_uid --regid=$other_uid --clear-groups true 2>/dev/null \
    || { echo "SKIP: setpriv cannot switch to user $other_uid here"; exit 77; }
setpriv --reuid=$other_uid --regid=$other_uid --clear-groups test -x "$app" \
    || { echo "SKIP: user $other_uid cannot run $app"; exit 77; }

start_session
other_home="$(mktemp -d)"
chown "$other_uid:$other_uid" "$other_home"
other_pid=""
trap 'stop_program; [ -n "$other_pid" ] && kill "$other_pid" 2>/dev/null; stop_xvfb; rm -rf "$home_dir" "$other_home"' EXIT

as_other=(setpriv --reuid=$other_uid --regid=$other_uid --clear-groups
          env -u XDG_RUNTIME_DIR HOME="$other_home" VEXA_TEST_FOLDERS="$other_home/machine")

windows() { xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | wc -l; }
wait_for_windows() {
    for _ in $(seq 1 300); do
        [ "$(windows)" -eq "$1" ] && return 0
        nap 0.1
    done
    return 1
}

launch "$home_dir/root1.log" "$app"
wait_for_windows 1 || { echo "root's editor did not come up"; cat "$home_dir/root1.log"; exit 1; }

"${as_other[@]}" "$app" >"$home_dir/other1.log" 2>&1 &
other_pid=$!
wait_for_windows 2 || { echo "user $other_uid's editor did not come up beside root's: $(windows) windows"; cat "$home_dir/other1.log"; exit 1; }

for who in other root; do
    if [ "$who" = other ]; then runner=("${as_other[@]}"); else runner=(env); fi
    timeout 20 "${runner[@]}" "$app" >"$home_dir/$who-2.log" 2>&1 \
        || { echo "the second launch of $who did not exit cleanly"; cat "$home_dir/$who-2.log"; exit 1; }
    sleep 0.5
    [ "$(windows)" -eq 2 ] || { echo "after the second launch of $who: expected two windows, found $(windows)"; exit 1; }
done

kill -0 "$program_pid" 2>/dev/null || { echo "root's editor died"; exit 1; }
kill -0 "$other_pid" 2>/dev/null || { echo "user $other_uid's editor died"; exit 1; }
echo "two users smoke test passed"
