# Shared by the scripts that run the real program: an Xvfb on a free display.
# Sets DISPLAY and xvfb_pid. A script may set xvfb_screen first for a larger screen.

start_xvfb() {
    local display
    for display in $(seq 91 140); do
        if [ ! -e "/tmp/.X${display}-lock" ] && [ ! -e "/tmp/.X11-unix/X${display}" ]; then
            # -noreset: atoms created before the program starts (wm.py prepare) stay.
            Xvfb ":${display}" -screen 0 "${xvfb_screen:-1280x1024x24}" -nolisten tcp -noreset >/dev/null 2>&1 &
            xvfb_pid=$!
            export DISPLAY=":${display}"
            for _ in $(seq 1 50); do
                if xdpyinfo >/dev/null 2>&1 || xdotool getmouselocation >/dev/null 2>&1; then
                    return 0
                fi
                sleep 0.1
            done
            kill "$xvfb_pid" 2>/dev/null || true
        fi
    done
    echo "could not start Xvfb" >&2
    return 1
}

stop_xvfb() {
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
}

# wait_for_window TITLE SECONDS: prints the id of the visible window with exactly that title.
wait_for_window() {
    local title="$1" seconds="$2" window
    for _ in $(seq 1 $((seconds * 10))); do
        window="$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1 || true)"
        if [ -n "$window" ]; then
            echo "$window"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# The framework loads the X libraries at run time and unloads them at exit, which
# leaves LeakSanitizer with nameless frames for leaks inside them. Keeping them
# loaded lets the suppressions (tests/sanitizers/lsan.supp) recognise those leaks.
# start_session: a throw-away HOME and an Xvfb of our own for one smoke test, both gone
# when the script ends, whatever way it ends; the program under test goes first, through
# the script's stop_program.
start_session() {
    home_dir="$(mktemp -d)"
    export HOME="$home_dir"
    start_xvfb
    keep_x_libraries_loaded
    trap 'stop_program; stop_xvfb; rm -rf "$home_dir"' EXIT
}

# Scripts that start a program give its pid here.
stop_program() {
    [ -n "${program_pid:-}" ] && kill "$program_pid" 2>/dev/null || true
}

keep_x_libraries_loaded() {
    export LD_PRELOAD="libX11.so.6 libXext.so.6 libXrandr.so.2 libXinerama.so.1 libXcursor.so.1 libXrender.so.1${LD_PRELOAD:+ $LD_PRELOAD}"
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
}

# launch_keeping_machine_settings LOG PROGRAM [ARGS...]: starts the program in the
# background (sets app_pid and program_pid) so that it cannot write the machine's
# all-users settings folder (/var/Tarvo/DRN). The settings store writes there when it can and falls back to
# the user's folder ($HOME/Tarvo/DRN) when it cannot; a test run must neither leave a
# file in /var nor depend on one left there. An ordinary user cannot write /var anyway;
# root gets a private mount namespace in which /var is mounted read-only. Where that is
# not allowed (a container without the capability), the program runs as it is and
# settings_file_written finds the file in /var.
launch_keeping_machine_settings() {
    local log="$1"
    shift
    # /var/tmp stays writable: the framework keeps its single-instance lock there.
    local readonly_var='mount --bind /var/tmp /var/tmp && mount --rbind /var /var && mount -o remount,bind,ro /var'
    if [ "$(id -u)" -eq 0 ] && unshare --mount sh -c "$readonly_var" 2>/dev/null; then
        unshare --mount sh -c "$readonly_var"' && exec "$@"' sh "$@" >"$log" 2>&1 &
    else
        "$@" >"$log" 2>&1 &
    fi
    app_pid=$!
    program_pid=$app_pid
}

# settings_file_written MARKER: prints the settings file the program wrote after the
# marker file was made: the user's, else the all-users one.
settings_file_written() {
    local marker="$1" candidate
    for candidate in "$HOME/Tarvo/DRN/DRN.conf" "/var/Tarvo/DRN/DRN.conf"; do
        if [ -f "$candidate" ] && [ "$candidate" -nt "$marker" ]; then
            echo "$candidate"
            return 0
        fi
    done
    return 1
}

# wait_until_idle PID [SECONDS]: waits until the process has used no more than a tick of
# CPU time in each of three checks 0.2 s apart, so that a slow build (the sanitizers) has
# finished starting before keys are sent: a key that arrives while the program is still
# setting up its window can be lost. Gives up quietly after SECONDS (default 30).
wait_until_idle() {
    local pid="$1" seconds="${2:-30}" last now quiet=0 tries
    cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null; }
    last="$(cpu_ticks "$pid")" || return 0
    for tries in $(seq 1 $((seconds * 5))); do
        sleep 0.2
        now="$(cpu_ticks "$pid")" || return 0
        [ -n "$now" ] || return 0
        if [ $((now - last)) -le 1 ]; then quiet=$((quiet + 1)); else quiet=0; fi
        [ "$quiet" -ge 3 ] && return 0
        last="$now"
    done
}

# settle: waits until the program under test (app_pid) has handled what it was sent, so
# that the next key or click finds the window ready for it (a popup menu open, a dialog
# shown), however slow the build or busy the machine.
settle() {
    wait_until_idle "$app_pid" 10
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
            sleep 0.1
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
