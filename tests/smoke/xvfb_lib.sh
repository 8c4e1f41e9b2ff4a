# Shared by the scripts that run the real program: an Xvfb on a free display.
# Sets DISPLAY and xvfb_pid. A script may set xvfb_screen first for a larger screen.

# The helper scripts run on the system's Python, not through a version manager's shim
# (pyenv's costs a third of a second per start).
python3() {
    if [ -x /usr/bin/python3 ]; then /usr/bin/python3 "$@"; else command python3 "$@"; fi
}

# nap SECONDS: a sleep without a process of its own (the smoke tests poll every tenth of
# a second, side by side): a read that times out on a pipe that never gets data.
exec {nap_pipe}<> <(:)
nap() {
    read -r -t "$1" -u "$nap_pipe" _ || true
}

# start_xvfb: the server picks a free display itself (-displayfd) and names it once it
# takes connections, so that smoke tests starting side by side never pick the same one.
start_xvfb() {
    local number_file number
    number_file="$(mktemp)"
    # -noreset: atoms created before the program starts (wm.py prepare) stay.
    Xvfb -displayfd 3 -screen 0 "${xvfb_screen:-1280x1024x24}" -nolisten tcp -noreset \
        3>"$number_file" >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 1 100); do
        number="$(head -n 1 "$number_file")"
        if [ -n "$number" ]; then
            rm -f "$number_file"
            export DISPLAY=":${number}"
            return 0
        fi
        kill -0 "$xvfb_pid" 2>/dev/null || break
        nap 0.1
    done
    rm -f "$number_file"
    kill "$xvfb_pid" 2>/dev/null || true
    echo "could not start Xvfb" >&2
    return 1
}

stop_xvfb() {
    [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
    wm_pid=""
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
}

# start_window_manager: openbox on the session's display, for what only a window manager
# does (a frame and title bar around each window, stacking, the work area it publishes
# as _NET_WORKAREA); returns once the work area is published. Stopped with the display.
start_window_manager() {
    openbox --sm-disable >/dev/null 2>&1 &
    wm_pid=$!
    for _ in $(seq 1 100); do
        xprop -root _NET_WORKAREA 2>/dev/null | grep -q "=" && return 0
        kill -0 "$wm_pid" 2>/dev/null || break
        nap 0.1
    done
    echo "openbox did not start" >&2
    return 1
}

# wait_for_window TITLE SECONDS: prints the id of the visible window with exactly that title.
wait_for_window() {
    local title="$1" seconds="$2" window
    for _ in $(seq 1 $((seconds * 10))); do
        window="$(xdotool search --onlyvisible --limit 1 --name "^${title}\$" 2>/dev/null || true)"
        if [ -n "$window" ]; then
            echo "$window"
            return 0
        fi
        nap 0.1
    done
    return 1
}

# window_goes TITLE SECONDS: succeeds once no visible window has exactly that title; a
# dialog closed by a key may linger a moment on a busy machine (or under the sanitizers).
window_goes() {
    local title="$1" seconds="$2"
    for _ in $(seq 1 $((seconds * 10))); do
        [ -n "$(xdotool search --onlyvisible --limit 1 --name "^${title}\$" 2>/dev/null || true)" ] || return 0
        nap 0.1
    done
    return 1
}

# start_session: a throw-away machine for one smoke test, gone when the script ends,
# whatever way it ends, and an Xvfb of its own; the program under test goes first,
# through the script's stop_program. The programs the smoke tests run are the test entry
# points of the editor and of vexa-cli (tests/entry), which take every folder of the
# machine (home, settings, the single-instance lock and pipe) from VEXA_TEST_FOLDERS: so
# smoke tests run side by side, need no privilege, and neither read nor write what the
# machine keeps, whatever earlier runs left in its settings.
start_session() {
    home_dir="$(mktemp -d)"
    export HOME="$home_dir"
    export VEXA_TEST_FOLDERS="$home_dir/machine"
    start_xvfb
    keep_x_libraries_loaded
    trap 'stop_program; stop_xvfb; rm -rf "$home_dir"' EXIT
}

# Scripts that start a program give its pid here.
stop_program() {
    [ -n "${program_pid:-}" ] && kill "$program_pid" 2>/dev/null || true
}

# The framework loads the X libraries at run time and unloads them at exit, which
# leaves LeakSanitizer with nameless frames for leaks inside them. Keeping them
# loaded lets the suppressions (tests/sanitizers/lsan.supp) recognise those leaks.
keep_x_libraries_loaded() {
    export LD_PRELOAD="libX11.so.6 libXext.so.6 libXrandr.so.2 libXinerama.so.1 libXcursor.so.1 libXrender.so.1${LD_PRELOAD:+ $LD_PRELOAD}"
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
}

# launch LOG PROGRAM [ARGS...]: starts the program in the background with its output in
# LOG; sets app_pid and program_pid.
launch() {
    local log="$1"
    shift
    "$@" >"$log" 2>&1 &
    app_pid=$!
    program_pid=$app_pid
}

# settings_file_written MARKER: prints the settings file with the mapping document that
# the program wrote after the marker file was made: the test machine's all-users file,
# else the user's.
settings_file_written() {
    local marker="$1" candidate
    for candidate in "$VEXA_TEST_FOLDERS/machine/Tarvo/DRN/DRN.conf" "$VEXA_TEST_FOLDERS/home/Tarvo/DRN/DRN.conf"; do
        if [ -f "$candidate" ] && [ "$candidate" -nt "$marker" ]; then
            echo "$candidate"
            return 0
        fi
    done
    return 1
}

# user_settings_file: the user's own settings file of the test machine (the last folder,
# the output and the size live there).
user_settings_file() {
    echo "$VEXA_TEST_FOLDERS/home/Tarvo/DRN/DRN.conf"
}

# wait_until_idle PID [SECONDS]: waits until, in three checks 0.1 s apart, the process's
# main thread (the message thread) sleeps waiting for events and the process has used no
# more than a tick of CPU time since the check before, so that a slow build (the
# sanitizers) has finished starting, or handling a key, before the next key is sent: a
# key that arrives while the program is still setting up its window can be lost. The
# thread's state matters on a busy machine: a thread that waits for a CPU uses none
# either, but it is not done. First the X server must have gone quiet the same way: the
# keys and clicks xdotool sends reach the program only once the server has handled them.
# Gives up quietly after SECONDS (default 30).
wait_until_idle() {
    local pid="$1" seconds="${2:-30}"
    if [ -n "${xvfb_pid:-}" ] && [ "$pid" != "$xvfb_pid" ]; then quiet_for "$xvfb_pid" 1 5; fi
    quiet_for "$pid" 3 "$seconds"
}

# quiet_for PID CHECKS SECONDS: the checks of wait_until_idle, CHECKS in a row. They
# start no processes: bash reads /proc itself.
quiet_for() {
    local pid="$1" checks="$2" seconds="$3" quiet=0 tries last_ticks
    read_activity "$pid" || return 0
    last_ticks="$activity_ticks"
    for tries in $(seq 1 $((seconds * 10))); do
        nap 0.1
        read_activity "$pid" || return 0
        if [ "$activity_state" = S ] && [ $((activity_ticks - last_ticks)) -le 1 ]; then
            quiet=$((quiet + 1))
        else
            quiet=0
        fi
        [ "$quiet" -ge "$checks" ] && return 0
        last_ticks="$activity_ticks"
    done
}

# read_activity PID: sets activity_state, the state of the process's main thread, and
# activity_ticks, the CPU time of the process in ticks, from /proc/PID/stat after the
# command name (which may hold spaces). Fails when the process is gone.
read_activity() {
    local line fields
    read -r line <"/proc/$1/stat" 2>/dev/null || return 1
    read -r -a fields <<<"${line##*) }"
    activity_state="${fields[0]}"
    activity_ticks=$((fields[11] + fields[12]))
}

# settle: waits until the program under test (app_pid) has handled what it was sent, so
# that the next key or click finds the window ready for it (a popup menu open, a dialog
# shown), however slow the build or busy the machine (under the sanitizers, on a machine
# loaded three times over, ten seconds were not always enough).
settle() {
    wait_until_idle "$app_pid" 30
}

# escape_until_gone WINDOW PID: presses Escape in the window, up to five times two
# seconds apart, until the process ends (a window's modal state may hold the first key
# for a moment). Succeeds when the process is gone.
escape_until_gone() {
    local window="$1" pid="$2"
    for _ in 1 2 3 4 5; do
        xdotool windowfocus --sync "$window" 2>/dev/null || true
        xdotool key --window "$window" Escape 2>/dev/null || true
        for _ in $(seq 1 20); do
            kill -0 "$pid" 2>/dev/null || return 0
            nap 0.1
        done
    done
    ! kill -0 "$pid" 2>/dev/null
}

# click_discard WINDOW: "Discard" in the editor's question about unsaved changes, the
# middle one of its three 90 x 26 buttons 14 pixels above the bottom right corner.
click_discard() {
    local WIDTH HEIGHT X Y SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove --window "$1" $((WIDTH - 162)) $((HEIGHT - 28)) click 1
}
