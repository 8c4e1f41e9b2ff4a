#!/usr/bin/env bash
# stream_matches_linux.sh WINE_RUN WINDOWS_CLI LINUX_CLI MAP...
#
# vexa-cli stream of the Windows build under Wine writes the same bytes as the Linux
# build, for every map named (saved maps of the five modes and the tests' edited and bare
# ones): the upload's stream and its Standard MIDI File, with --toggle once, both to an
# -o file and to standard output. A map that does not load (the edited ones hold values
# out of range) both refuse alike. Standard output is where Windows' text mode would
# turn each 0A into 0D 0A; the streams hold 0A bytes, which this checks too, so that the
# comparison can see that fault.
#
# Both sides are the tests' entry point of vexa-cli, whose folders are the test's own.
set -euo pipefail

[ "$#" -gt 3 ] || { echo "no maps named"; exit 2; }
source "$(dirname "$0")/wine_lib.sh"
beside_linux "$1" "$2" "$3"
shift 3

failures=0
line_feeds=0
number=0
for map in "$@"; do
    name="$(basename "$map")"
    for options in "" "--smf" "--toggle"; do
        number=$((number + 1))
        what="stream $name${options:+ $options}"
        read -r -a extra <<<"$options"
        linux_file="$work/$number-linux.bin"
        windows_file="$work/$number-windows.bin"

        # A map that does not load is refused by both, with the same status and no bytes.
        set +e
        run_linux stream "$map" "${extra[@]}" >"$work/$number-linux.out" 2>"$work/$number-linux.err"
        linux_status=$?
        run_windows stream "$(windows_path "$map")" "${extra[@]}" >"$work/$number-windows.out" 2>"$work/$number-windows.err"
        windows_status=$?
        set -e
        if [ "$linux_status" -ne "$windows_status" ]; then
            echo "$what: status $windows_status on Windows, $linux_status on Linux"
            head -3 "$work/$number-windows.err" "$work/$number-linux.err"
            failures=$((failures + 1))
            continue
        fi
        if [ "$linux_status" -ne 0 ]; then
            if [ -s "$work/$number-linux.out" ] || [ -s "$work/$number-windows.out" ]; then
                echo "$what: refused, but bytes went to standard output"; failures=$((failures + 1))
            else
                echo "$what: refused by both with status $linux_status"
            fi
            break   # the other forms of the same map are refused the same way
        fi

        # Standard output, where Windows' text mode would add a 0D before each 0A.
        if cmp "$work/$number-linux.out" "$work/$number-windows.out"; then
            echo "$what to standard output: the same $(stat -c %s "$work/$number-linux.out") bytes"
        else
            echo "$what to standard output: $(stat -c %s "$work/$number-windows.out") bytes from Windows, $(stat -c %s "$work/$number-linux.out") from Linux"
            failures=$((failures + 1))
        fi
        line_feeds=$((line_feeds + $(tr -cd '\n' <"$work/$number-linux.out" | wc -c)))

        # The -o file once per map: each Wine start costs a second or two.
        if [ -z "$options" ]; then
            run_linux stream "$map" -o "$linux_file" && run_windows stream "$(windows_path "$map")" -o "$(windows_path "$windows_file")" \
                || { echo "$what -o: a tool failed"; failures=$((failures + 1)); continue; }
            if cmp "$linux_file" "$windows_file" && cmp -s "$linux_file" "$work/$number-linux.out"; then
                echo "$what -o: the same $(stat -c %s "$linux_file") bytes, as on standard output"
            else
                echo "$what -o: the files differ"; failures=$((failures + 1))
            fi
        fi
    done
done

[ "$line_feeds" -gt 0 ] || { echo "no stream held a 0A byte: the comparison cannot see text mode's 0D 0A"; failures=$((failures + 1)); }
[ "$failures" -eq 0 ] || { echo "$failures difference(s)"; exit 1; }
echo "the Windows and Linux tools streamed the same bytes for $number streams of $# maps ($line_feeds 0A bytes among them)"
