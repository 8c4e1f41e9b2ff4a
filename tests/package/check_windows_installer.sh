#!/usr/bin/env bash
# The Windows installer and the portable zip as a Windows machine sees them, under Wine.
# Takes build-windows/packages/DorrenZaveVexa-<version>-win64.{exe,zip} (made by
# scripts/package-windows unless a folder holding them is given) and, in a throw-away
# Wine prefix: installs silently (/S), checks the files in Program Files, the Start-menu
# shortcut, the .vexa file type and the Add/Remove Programs entry in the registry, runs
# the installed vexa-cli, opens a mapping whose path has spaces through its file type
# (the editor on an Xvfb with openbox), then uninstalls silently and checks that
# everything the installer made is gone while the user's settings and mapping files
# stay. The zip must hold the two programs and the licence, the same bytes the installer
# installs.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
source "$root/tests/smoke/xvfb_lib.sh"
version="$("$root/scripts/version.sh")"
name="DorrenZaveVexa-$version-win64"

packages="${1:-}"
if [ -z "$packages" ]; then
    "$root/scripts/package-windows" >/dev/null
    packages="$root/build-windows/packages"
fi
installer="$packages/$name.exe"
zip="$packages/$name.zip"
for file in "$installer" "$zip"; do
    [ -f "$file" ] || { echo "no package at '$file'"; exit 1; }
done

work="$(mktemp -d)"
# Nothing below may touch the real home: Wine keeps its prefix's user folders, menus and
# file types there.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_CACHE_HOME="$work/home/.cache"
mkdir -p "$HOME"
export WINEPREFIX="$work/wine" WINEDEBUG=-all
# No Mono or Gecko to offer; and no winemenubuilder, which would copy the Start-menu
# shortcut and the file type into the Linux desktop's menus and MIME database.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# A silent installer opens no window: no display is needed until the editor is opened
# through the file type, on an Xvfb of the script's own.
export DISPLAY=":none"
unset WAYLAND_DISPLAY
trap 'wineserver -k >/dev/null 2>&1 || true; stop_xvfb; rm -rf "$work"' EXIT

# What Wine says on its standard error, shown when a check fails.
wine_log="$work/wine.log"
touch "$wine_log"
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# seconds_since START: whole and tenths of seconds since START (date +%s%N).
seconds_since() {
    local tenths=$((($(date +%s%N) - $1) / 100000000))
    echo "$((tenths / 10)).$((tenths % 10))"
}

echo "== $(basename "$installer") ($(stat -c %s "$installer") bytes), $(basename "$zip") ($(stat -c %s "$zip") bytes)"

# --- the installer is a 64-bit program ----------------------------------------------
# CPack's NSIS default is a 32-bit installer, which machines without 32-bit support
# refuse; the machine type of its PE header must be x86-64 (0x8664), PE32+ (0x20b).
pe="$(python3 -c '
import struct, sys
data = open(sys.argv[1], "rb").read(4096)
pe = struct.unpack_from("<I", data, 0x3c)[0]
ok = data[:2] == b"MZ" and data[pe:pe + 4] == b"PE\0\0"
print("%04x %03x" % (struct.unpack_from("<H", data, pe + 4)[0], struct.unpack_from("<H", data, pe + 24)[0]) if ok else "not a PE file")
' "$installer")"
[ "$pe" = "8664 20b" ] || fail "the installer is not an x86-64 program (machine and magic: $pe)"

# --- the portable zip -----------------------------------------------------------------
portable="$work/portable"
listing="$(python3 -c '
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as archive:
    for entry in archive.namelist():
        if not entry.endswith("/"):
            print(entry)
    archive.extractall(sys.argv[2])
' "$zip" "$portable" | sort)"
expected_listing="$(printf '%s\n' "$name/Dorren Zave Vexa.exe" "$name/LICENSE.txt" "$name/vexa-cli.exe" | sort)"
[ "$listing" = "$expected_listing" ] || fail "the zip holds:
$listing
and should hold:
$expected_listing"

# --- a fresh Windows --------------------------------------------------------------------
start=$(date +%s%N)
wineboot --init >/dev/null 2>&1
wineserver -w
echo "== Wine prefix made in $(seconds_since "$start") s"

# The folders of the prefix's user, as Windows names them (one start of cmd for all).
IFS=';' read -r program_files program_data app_data user_profile < <(
    wine cmd /c 'echo %ProgramW6432%;%ProgramData%;%APPDATA%;%USERPROFILE%' 2>>"$wine_log" | tr -d '\r')
# unix_path WINDOWS_PATH: where Wine keeps a path of drive C: (each start of a Wine
# program costs seconds on a busy machine; this costs none).
unix_path() {
    local path="${1#[Cc]:}"
    echo "$WINEPREFIX/drive_c${path//\\//}"
}
install_dir="$program_files\\Dorren Zave Vexa"
editor="$install_dir\\Dorren Zave Vexa.exe"
install_path="$(unix_path "$install_dir")"
start_menu_path="$(unix_path "$program_data\\Microsoft\\Windows\\Start Menu\\Programs\\Dorren Zave Vexa")"
# What the editor and its user make: the settings (the user's own and the machine's), a
# mapping in the user's documents and one saved in the program's own folder.
user_files=(
    "$(unix_path "$app_data\\Tarvo\\DRN\\DRN.conf")"
    "$(unix_path "$program_data\\Tarvo\\DRN\\DRN.conf")"
    "$(unix_path "$user_profile\\Documents\\My Mappings\\Studio A.vexa")"
    "$install_path/Saved here.vexa"
)
for folder in "$install_path" "$start_menu_path" "${user_files[@]}"; do
    [[ "$folder" == /* ]] || { echo "Wine gave no folders:"; cat "$wine_log"; exit 1; }
done

# reg_dump FILE KEY...: what `reg query KEY /s` shows of each key and all below it, one
# cmd running them all (a key that is not there shows nothing). The keys have no spaces.
reg_dump() {
    local file="$1" key
    local commands=()
    shift
    for key in "$@"; do
        [ "${#commands[@]}" -eq 0 ] || commands+=("&")
        commands+=(reg query "$key" /s)
    done
    wine cmd /c "${commands[@]}" 2>/dev/null | tr -d '\r' >"$file" || true
}
# keys_in FILE: the keys a dump shows, with their short root names.
keys_in() { sed -n 's/^HKEY_LOCAL_MACHINE/HKLM/p; s/^HKEY_CLASSES_ROOT/HKCR/p' "$1"; }
# value_in FILE KEY NAME: prints the value NAME ("(Default)": the key's own) of KEY, as
# a dump of reg_dump shows it; fails when it is not there.
value_in() {
    awk -v key="$2" -v name="$3" '
        /^HKEY_/ { sub(/^HKEY_LOCAL_MACHINE/, "HKLM"); sub(/^HKEY_CLASSES_ROOT/, "HKCR")
                   here = (tolower($0) == tolower(key)); next }
        here && index($0, "    " name "    REG_") == 1 {
            sub(/^    .*    REG_[A-Z_]*(    |$)/, ""); print; found = 1; exit }
        END { exit !found }' "$1"
}
# expect_value FILE KEY NAME EXPECTED: the value must be exactly EXPECTED.
expect_value() {
    local actual
    actual="$(value_in "$1" "$2" "$3")" || { fail "no value $3 in $2"; return; }
    [ "$actual" = "$4" ] || fail "$2 $3 is '$actual', not '$4'"
}

# Every registry key of the prefix, as Wine keeps them on disk (without time stamps).
registry_keys() {
    cat "$WINEPREFIX/system.reg" "$WINEPREFIX/user.reg" | sed -n 's/^\[\(.*\)\] [0-9]*$/\1/p' | sort
}
files_of_prefix() {
    (cd "$WINEPREFIX/drive_c" && find . | sort)
}
wineserver -w
registry_keys >"$work/keys-before"
files_of_prefix >"$work/files-before"

# --- silent install ---------------------------------------------------------------------
# run_silently PROGRAM WHAT: runs an installer or uninstaller with /S and waits for all
# of Wine's processes (an uninstaller copies itself out of the folder and goes on there).
run_silently() {
    local start status
    start=$(date +%s%N)
    set +e
    wine "$1" /S 2>>"$wine_log"
    status=$?
    set -e
    wineserver -w
    echo "== $2 in $(seconds_since "$start") s"
    [ "$status" -eq 0 ] || fail "the silent run ($2) exited with status $status"
}
run_installer() { run_silently "$installer" "$1"; }
run_installer installed
# Installed again, as a newer version would be: the installer finds the installation
# under its key, uninstalls it silently first and installs in its place. What follows
# checks the installation that results.
run_installer "installed again"

for file in "Dorren Zave Vexa.exe" vexa-cli.exe LICENSE.txt Uninstall.exe; do
    [ -f "$install_path/$file" ] || fail "missing $install_dir\\$file"
done
# The same programs as in the zip: one build, two packages.
for file in "Dorren Zave Vexa.exe" vexa-cli.exe LICENSE.txt; do
    if [ -f "$install_path/$file" ] && [ -f "$portable/$name/$file" ]; then
        cmp -s "$install_path/$file" "$portable/$name/$file" || fail "the installed $file differs from the zip's"
    fi
done

answer="$(wine "$install_dir\\vexa-cli.exe" --version 2>&1 | tr -d '\r' || true)"
[[ "$answer" == *"$version"* ]] || fail "the installed vexa-cli.exe --version says '$answer', not $version"

# The Start-menu folder holds the editor and the uninstaller; the editor's shortcut leads
# to the installed editor (a shell link keeps its target's path in the local code page
# and, for the Unicode part, in UTF-16).
shortcut="$start_menu_path/Dorren Zave Vexa.lnk"
[ -f "$start_menu_path/Uninstall.lnk" ] || fail "no Uninstall shortcut in the Start menu"
if [ -f "$shortcut" ]; then
    python3 -c '
import sys
data, target = open(sys.argv[1], "rb").read(), sys.argv[2]
sys.exit(0 if target.encode("cp1252") in data or target.encode("utf-16-le") in data else 1)
' "$shortcut" "$editor" || fail "the Start-menu shortcut does not lead to $editor"
else
    fail "no Start-menu shortcut at $shortcut"
fi

# The .vexa file type: the editor opens a mapping, given as one quoted argument so that
# a path with spaces arrives whole.
progid=Tarvo.DorrenZaveVexa.Mapping
classes='HKLM\Software\Classes'
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\DorrenZaveVexa'
# Explorer reads the merged view, HKEY_CLASSES_ROOT: .vexa must show there too.
installed_keys=("$classes\\.vexa" "$classes\\$progid" "$uninstall_key" 'HKLM\Software\Tarvo' 'HKCR\.vexa')
reg_dump "$work/installed.reg" "${installed_keys[@]}"
open_command="\"$editor\" \"%1\""
expect_value "$work/installed.reg" "$classes\\.vexa" "(Default)" "$progid"
expect_value "$work/installed.reg" 'HKCR\.vexa' "(Default)" "$progid"
value_in "$work/installed.reg" "$classes\\.vexa\\OpenWithProgids" "$progid" >/dev/null \
    || fail "$progid is not among .vexa's OpenWithProgids"
expect_value "$work/installed.reg" "$classes\\$progid" "(Default)" "Dorren Zave mapping"
expect_value "$work/installed.reg" "$classes\\$progid\\shell\\open\\command" "(Default)" "$open_command"
expect_value "$work/installed.reg" "$classes\\$progid\\DefaultIcon" "(Default)" "\"$editor\",0"

# Add/Remove Programs.
expect_value "$work/installed.reg" "$uninstall_key" DisplayName "Dorren Zave Vexa"
expect_value "$work/installed.reg" "$uninstall_key" DisplayVersion "$version"
expect_value "$work/installed.reg" "$uninstall_key" Publisher Tarvo
expect_value "$work/installed.reg" "$uninstall_key" UninstallString "\"$install_dir\\Uninstall.exe\""
expect_value "$work/installed.reg" "$uninstall_key" InstallLocation "$install_dir"
expect_value "$work/installed.reg" "$uninstall_key" DisplayIcon "$editor"
size="$(value_in "$work/installed.reg" "$uninstall_key" EstimatedSize || true)"
[ -n "$size" ] && [ $((size)) -gt 0 ] || fail "EstimatedSize is '$size'"

# --- a mapping opened through its file type ---------------------------------------------
# As Explorer opens a double-clicked file: `start` looks the type up and runs its open
# command. The path has spaces; the editor must get it whole and open it. The mapping's
# first control sends CC 20 on channel 3 (no factory map does): the editor keeps that in
# the settings it writes at its end.
mapping="$user_profile\\Documents\\My Mappings\\Studio A.vexa"
mkdir -p "$(dirname "$(unix_path "$mapping")")"
cat >"$(unix_path "$mapping")" <<'MAP'
<?xml version="1.0" encoding="UTF-8"?>
<map mode="usrdef-mcp" name="User Define" protocol="0" mck="midi-values">
  <controls>
    <control id="1" kind="button" type="cc" chan="3" value="20" value1="0" value2="0"/>
  </controls>
</map>
MAP
start_xvfb
start_window_manager
touch "$work/started"
sleep 1   # the settings file must be strictly newer than the marker
# /wait: the start program ends when the editor does.
start=$(date +%s%N)
wine start /wait "$mapping" 2>>"$wine_log" &
opener=$!
title="Dorren Zave Vexa V$version"
if window="$(wait_for_window "$title" 120)"; then
    # Escape ends the editor; a key sent while it still sets up its window can be lost,
    # so it is sent again until the editor has gone (a hang guard of two minutes).
    for _ in $(seq 1 24); do
        xdotool windowfocus --sync "$window" 2>/dev/null || true
        xdotool key --window "$window" Escape 2>/dev/null || true
        for _ in $(seq 1 50); do
            kill -0 "$opener" 2>/dev/null || break 2
            nap 0.1
        done
    done
    if kill -0 "$opener" 2>/dev/null; then
        fail "Escape did not end the editor opened through the file type"
    fi
else
    fail "opening $mapping showed no window titled '$title'"
fi
wait "$opener" 2>/dev/null || true
wineserver -w
echo "== opened through the file type and closed in $(seconds_since "$start") s"
stop_xvfb
export DISPLAY=":none"
opened=""
for settings in "$(unix_path "$program_data\\Tarvo\\DRN\\DRN.conf")" "$(unix_path "$app_data\\Tarvo\\DRN\\DRN.conf")"; do
    if [ "$settings" -nt "$work/started" ]; then
        opened="$(python3 "$root/tests/smoke/read_settings.py" "$settings" usrdef-mcp 1 || true)"
        break
    fi
done
[[ "$opened" == "type=cc chan=3 value=20 "* ]] \
    || fail "the editor did not open $mapping through its file type: control 1 is '$opened'"

# --- the user's files -------------------------------------------------------------------
for file in "${user_files[@]}"; do
    mkdir -p "$(dirname "$file")"
    echo "kept by the user" >"$file"
done

# --- silent uninstall -------------------------------------------------------------------
# As Add/Remove Programs does it.
run_silently "$install_dir\\Uninstall.exe" uninstalled

for file in "${user_files[@]}"; do
    [ "$(cat "$file" 2>/dev/null)" = "kept by the user" ] || fail "the uninstaller took the user's $file"
done
left="$(cd "$install_path" 2>/dev/null && ls -A)"
[ "$left" = "Saved here.vexa" ] || fail "the program's folder holds '$left', not only the user's file"
[ ! -e "$start_menu_path" ] || fail "the Start-menu folder is still there: $(ls -A "$start_menu_path")"
reg_dump "$work/uninstalled.reg" "${installed_keys[@]}"
left="$(keys_in "$work/uninstalled.reg")"
[ -z "$left" ] || fail "the uninstaller left these registry keys:
$left"

# Nothing else is left: the prefix's keys and files are those of before the install, but
# for the user's files (and their folders) and Wine's temporary files.
wineserver -w
registry_keys >"$work/keys-after"
if ! diff "$work/keys-before" "$work/keys-after" >"$work/keys-diff"; then
    fail "the registry's keys differ from before the install:"
    cat "$work/keys-diff"
fi
for file in "${user_files[@]}"; do
    rm -f "$file"
done
rmdir "$install_path" 2>/dev/null || true
files_of_prefix | grep -v -e '/Temp\b' -e '^./windows/temp\b' -e '/Tarvo\b' -e '/My Mappings\b' >"$work/files-after" || true
grep -v -e '/Temp\b' -e '^./windows/temp\b' "$work/files-before" >"$work/files-before-kept" || true
if ! diff "$work/files-before-kept" "$work/files-after" >"$work/files-diff"; then
    fail "the prefix's files differ from before the install:"
    cat "$work/files-diff"
fi

if [ "$failures" -ne 0 ]; then
    if [ -s "$wine_log" ]; then
        echo "Wine said:"
        cat "$wine_log"
    fi
    echo "Windows installer checks: $failures failed"
    exit 1
fi
echo "Windows installer checks passed"
