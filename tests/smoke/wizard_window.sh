#!/usr/bin/env bash
# The firmware upgrade wizard in real windows, on a simulated Dorren Zave
# (vexa-cli wizard --simulate): the hub warning, the wizard's window and its keys while
# the window holds the focus, step 1's chooser, step 2, and Esc with nothing running,
# which closes the wizard and so brings the device back out of its boot loader.
set -euo pipefail

cli="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/xvfb_lib.sh"

start_session
python3 "$here/wm.py" prepare

"$cli" wizard --simulate --offline >"$home_dir/cli.log" 2>&1 &
cli_pid=$!
program_pid="$cli_pid"

fail() { echo "$1"; cat "$home_dir/cli.log"; exit 1; }
alive() { kill -0 "$cli_pid" 2>/dev/null; }
# Sends keys to a window; the key-up may find the window changed, which xdotool reports.
keys() { local window="$1"; shift; xdotool key --window "$window" "$@" 2>/dev/null || true; }
click_at() { xdotool mousemove --window "$1" "$2" "$3" click 1 2>/dev/null || true; }

warning="$(wait_for_window "Firmware Upgrader about to start" 30)" || fail "no hub warning"
# Return on the warning, again while it is still there: a slow build (the sanitizers) may
# not take keys yet when the window first shows.
wait_until_idle "$cli_pid"
wizard=
for _ in 1 2 3 4 5; do
    if xdotool search --onlyvisible --name "^Firmware Upgrader about to start\$" >/dev/null 2>&1; then
        xdotool windowfocus --sync "$warning" 2>/dev/null || true
        keys "$warning" Return
    fi
    if wizard="$(wait_for_window "Firmware Upgrade" 10)"; then break; fi
done
[ -n "$wizard" ] || fail "no wizard after the hub warning"
wait_until_idle "$cli_pid"

# The factory's key T shows test mode in the title: keys reach the wizard although the
# dialog window holds the focus. Once the wizard has handled the key, the title says
# whether it arrived; only a lost key is sent again.
toggle_test_mode() {
    for _ in 1 2 3; do
        keys "$wizard" t
        wait_until_idle "$cli_pid"
        wait_for_window "$1" 5 >/dev/null && return 0
    done
    return 1
}
toggle_test_mode "Firmware Upgrade\\." || fail "the key T did not reach the wizard"
toggle_test_mode "Firmware Upgrade" || fail "the key T did not turn test mode off"

# Step 1: "Connect", then "OK" in the chooser, which has picked the device.
click_at "$wizard" 62 102
chooser="$(wait_for_window "Choose Your Tarvo Device" 10)" || fail "\"Connect\" opened no chooser"
# On a busy machine the first click can reach the chooser before it takes input: click
# again while it is still there.
wait_until_idle "$cli_pid"
accepted=no
for _ in 1 2 3 4 5; do
    xdotool search --onlyvisible --name "^Choose Your Tarvo Device\$" >/dev/null 2>&1 && click_at "$chooser" 140 203
    if wait_for_window "Firmware Upgrade: DorrenZuza" 4 >/dev/null; then accepted=yes; break; fi
done
[ "$accepted" = yes ] || fail "the device was not accepted"

# Step 2: "Enter" sends the device into its boot loader (it answers within a second).
click_at "$wizard" 158 102
sleep 2
wait_until_idle "$cli_pid"

# Esc with nothing running closes the wizard (sent again only while the wizard is there:
# a key may reach the window before it takes keys).
for _ in 1 2 3; do
    keys "$wizard" Escape
    for _ in $(seq 1 30); do
        alive || break 2
        nap 0.1
    done
done
alive && fail "Esc did not close the wizard"
set +e; wait "$cli_pid"; status=$?; set -e
[ "$status" -eq 0 ] || fail "vexa-cli exited with status $status"

# Closing swept the device out of its boot loader.
grep -q "received 1 upgrade request(s), left its boot loader 1 time(s)" "$home_dir/cli.log" \
    || fail "the device did not enter and leave its boot loader once"
! grep -q "protocol error" "$home_dir/cli.log" || fail "the device saw protocol errors"
echo "wizard window smoke test passed"
