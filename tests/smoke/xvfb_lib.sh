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
    # -noreset: atoms created before the program starts (wm.py prepare) stay. -r: no key
    # repeats: on a busy machine xdotool can be held up between a key's press and its
    # release for longer than the repeat delay, and the key would count twice or more.
    Xvfb -displayfd 3 -screen 0 "${xvfb_screen:-1280x1024x24}" -nolisten tcp -noreset -r \
        3>"$number_file" >"$(xvfb_log)" 2>&1 &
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

# What the X server says (its fatal errors), kept in the session's folder; nowhere
# outside a session.
xvfb_log() {
    if [ -n "${home_dir:-}" ]; then echo "$home_dir/xvfb.log"; else echo /dev/null; fi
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
        nudge_program
        window="$(xdotool search --onlyvisible --limit 1 --name "^${title}\$" 2>/dev/null || true)"
        if [ -n "$window" ]; then
            echo "$window"
            return 0
        fi
        nap 0.1
    done
    return 1
}

# geometry_of WINDOW [PREFIX]: sets PREFIX{X,Y,WIDTH,HEIGHT} to the window's place and
# size; fails, setting nothing, when the window does not exist (any more).
geometry_of() {
    local found
    found="$(xdotool getwindowgeometry --shell "$1" 2>/dev/null)" && [ -n "$found" ] || return 1
    eval "$(sed "s/^/${2:-}/" <<<"$found")"
}

# window_goes TITLE SECONDS: succeeds once no visible window has exactly that title; a
# dialog closed by a key may linger a moment on a busy machine (or under the sanitizers).
window_goes() {
    local title="$1" seconds="$2"
    for _ in $(seq 1 $((seconds * 10))); do
        nudge_program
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

# ended_how: how the program under test (app_pid) ended, when it has: for the report of
# a test that fails.
ended_how() {
    local status
    [ -n "${app_pid:-}" ] && ! kill -0 "$app_pid" 2>/dev/null || return 0
    wait "$app_pid" 2>/dev/null && status=0 || status=$?
    if [ "$status" -gt 128 ]; then
        echo "the program ended by signal $((status - 128))"
    else
        echo "the program ended with status $status"
    fi
}

# windows_shown: the titles of the visible windows of the program under test, quoted.
windows_shown() {
    local w
    for w in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
        printf '"%s" ' "$(xdotool getwindowname "$w" 2>/dev/null)"
    done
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
# keys and clicks xdotool sends reach the program only once the server has handled them;
# then the program is nudged (below). Gives up quietly after SECONDS (default 30).
wait_until_idle() {
    local pid="$1" seconds="${2:-30}"
    if [ -n "${xvfb_pid:-}" ] && [ "$pid" != "$xvfb_pid" ]; then
        quiet_for "$xvfb_pid" 1 5
        nudge "$pid"
    fi
    quiet_for "$pid" 3 "$seconds"
}

# nudge PID: one harmless event (a property of the test's own) on each visible window of
# the process. The framework reads X events when its connection has data; events that a
# round trip of its own (while it paints) has already read in wait until the next event
# comes. A user's next mouse move brings them; here nothing would, and a key typed into a
# list just shown stayed unread on a busy machine.
nudge() {
    local window
    for window in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
        xprop -id "$window" -f _VEXA_TEST_NUDGE 8s -set _VEXA_TEST_NUDGE 1 2>/dev/null || true
    done
}

# nudge_program: nudges the program under test, once one runs. The waits for what an
# input should bring (a window, a window gone) nudge at every look: an input read in while
# the program painted is handled only then.
nudge_program() {
    local pid="${app_pid:-${program_pid:-}}"
    [ -z "$pid" ] || nudge "$pid"
}

# quiet_for PID CHECKS SECONDS: the checks of wait_until_idle, CHECKS in a row. They
# start no processes: bash reads /proc itself. A process that has ended is quiet; it is
# named once on stderr, so that a test that fails next says why.
quiet_for() {
    local pid="$1" checks="$2" seconds="$3" quiet=0 tries last_ticks
    read_activity "$pid" || { report_ended "$pid"; return 0; }
    last_ticks="$activity_ticks"
    for tries in $(seq 1 $((seconds * 10))); do
        nap 0.1
        read_activity "$pid" || { report_ended "$pid"; return 0; }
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
    { read -r line <"/proc/$1/stat"; } 2>/dev/null || return 1
    read -r -a fields <<<"${line##*) }"
    activity_state="${fields[0]}"
    activity_ticks=$((fields[11] + fields[12]))
}

# report_ended PID: says once which process of the session has ended, with the X
# server's last words when it was the server.
report_ended() {
    case " ${reported_ended:-} " in *" $1 "*) return 0 ;; esac
    reported_ended="${reported_ended:-} $1"
    if [ "$1" = "${xvfb_pid:-}" ]; then
        echo "the X server (pid $1) has ended; it said:" >&2
        cat "$(xvfb_log)" >&2 2>/dev/null || true
    else
        echo "the process $1 has ended (the program under test is ${app_pid:-${program_pid:-unknown}})" >&2
    fi
}

# settle: waits until the program under test (app_pid) has handled what it was sent, so
# that the next key or click finds the window ready for it (a popup menu open, a dialog
# shown), however slow the build or busy the machine (under the sanitizers, on a machine
# loaded three times over, ten seconds were not always enough).
settle() {
    wait_until_idle "$app_pid" 30
}

# pick_in_selector WINDOW X Y KEYS...: clicks the drop-down selector at X,Y of the window
# until its list shows (a window of its own, titled "menu"), then types the keys (the
# arrow keys move the highlight and Return picks the entry) and waits for the list to go.
# On a busy machine a click can come before the window takes clicks, and keys typed while
# no list shows would reach the editor instead.
pick_in_selector() {
    local window="$1" x="$2" y="$3"
    shift 3
    for _ in 1 2 3 4 5; do
        xdotool mousemove --window "$window" "$x" "$y" click 1 2>/dev/null || true
        settle
        if wait_for_window menu 10 >/dev/null; then
            xdotool key "$@"
            settle
            window_goes menu 30
            return
        fi
    done
    echo "the selector at $x,$y showed no list" >&2
    return 1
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

# discard_until_ended QUESTION: "Discard" in the question about unsaved changes, clicked
# again while the question still shows after a while (a click can reach a window that
# has just opened before it takes clicks); succeeds once the program under test (app_pid)
# has ended. Its end, with the sanitizers' leak check, takes a while on a busy machine.
discard_until_ended() {
    local question="$1"
    for _ in 1 2 3; do
        click_discard "$question" 2>/dev/null || true
        for _ in $(seq 1 100); do
            nudge_program
            kill -0 "$app_pid" 2>/dev/null || return 0
            nap 0.1
        done
        [ -n "$(xdotool search --onlyvisible --name '^Unsaved changes$' 2>/dev/null || true)" ] || break
    done
    for _ in $(seq 1 300); do
        kill -0 "$app_pid" 2>/dev/null || return 0
        nap 0.1
    done
    return 1
}
