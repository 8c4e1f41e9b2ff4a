#!/usr/bin/env bash
# The Debian package as a desktop sees it. Unpacks build/dorren-zave-vexa_*.deb (made
# by scripts/package unless a .deb is given) into a temporary root and checks it with
# the desktop's own tools: every installed file is there, the desktop entry, the
# metainfo and the package pass their validators, the icons have the sizes their
# folders say, the .vexa type is recognised, and the editor started the way the desktop
# entry says opens its window and the mapping file it is given.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
source "$root/tests/smoke/xvfb_lib.sh"

version="$("$root/scripts/version.sh")"
app_id=example.tarvo.DorrenZaveVexa
mime_type=application/x-dorren-zave-vexa

deb="${1:-}"
if [ -z "$deb" ]; then
    deb="$("$root/scripts/package" | tail -n 1)"
fi
[ -f "$deb" ] || { echo "no package at '$deb'"; exit 1; }

work="$(mktemp -d)"
trap 'stop_program; stop_xvfb; rm -rf "$work"' EXIT
# Nothing below may touch the real home: the editor writes its settings there.
export HOME="$work/home"
mkdir -p "$HOME"
unpacked="$work/root"
share="$unpacked/usr/share"
dpkg-deb -x "$deb" "$unpacked"

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

echo "== $(basename "$deb")"

# --- the package's control fields ---------------------------------------------------
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = dorren-zave-vexa ] || fail "package name is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "package version is '$(field Version)', the project's is $version"
[ "$(field Section)" = sound ] || fail "section is '$(field Section)'"
# dpkg-shlibdeps ran (libc6 comes only from it); the X libraries the framework opens
# at run time are named by hand.
for dependency in libc6 libasound2 libx11-6 libxext6; do
    field Depends | grep -q "\b$dependency\b" || fail "Depends lacks $dependency: $(field Depends)"
done

# --- every installed file -----------------------------------------------------------
expected_files=(
    usr/bin/dorren-zave-vexa
    usr/bin/vexa-cli
    "usr/share/applications/$app_id.desktop"
    "usr/share/metainfo/$app_id.metainfo.xml"
    usr/share/mime/packages/dorren-zave-vexa.xml
    "usr/share/icons/hicolor/scalable/apps/$app_id.svg"
    usr/share/man/man1/dorren-zave-vexa.1.gz
    usr/share/man/man1/vexa-cli.1.gz
    usr/share/doc/dorren-zave-vexa/LICENSE
    usr/share/doc/dorren-zave-vexa/copyright
    usr/share/doc/dorren-zave-vexa/changelog.gz
)
icon_sizes=(16 22 24 32 48 64 128 256 512)
for size in "${icon_sizes[@]}"; do
    expected_files+=("usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
for file in "${expected_files[@]}"; do
    [ -f "$unpacked/$file" ] || fail "missing /$file"
done
for program in dorren-zave-vexa vexa-cli; do
    [ -x "$unpacked/usr/bin/$program" ] || fail "/usr/bin/$program is not executable"
done
# configure_file filled in every placeholder (version, date, names).
if leftover="$(cd "$unpacked" && zgrep -l '@[A-Z_]*@' $(find usr/share -type f \( -name '*.xml' -o -name '*.gz' -o -name '*.desktop' \)))"; then
    fail "placeholders left in: $leftover"
fi
grep -q "<release version=\"$version\"" "$share/metainfo/$app_id.metainfo.xml" \
    || fail "the metainfo's release is not $version"
zcat "$share/man/man1/dorren-zave-vexa.1.gz" | grep -q "^\.TH .*\"Dorren Zave Vexa $version\"" \
    || fail "the editor's manual page does not name version $version"
"$unpacked/usr/bin/vexa-cli" --version | grep -qF "$version" || fail "the installed vexa-cli does not report $version"

# Each PNG holds the size its folder names (the width and height of the PNG header).
for size in "${icon_sizes[@]}"; do
    png="$share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    [ -f "$png" ] || continue
    actual="$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]) if d[:8]==b"\x89PNG\r\n\x1a\n" else "not a PNG")' "$png")"
    [ "$actual" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $actual"
done

# --- the desktop's validators -------------------------------------------------------
desktop_file="$share/applications/$app_id.desktop"
desktop-file-validate "$desktop_file" || fail "desktop-file-validate rejects the desktop entry"
appstreamcli validate --no-net "$share/metainfo/$app_id.metainfo.xml" \
    || fail "appstreamcli rejects the metainfo"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$share/metainfo/$app_id.metainfo.xml" \
    || fail "the metainfo does not launch $app_id.desktop"
desktop_key() { sed -n "s/^$1=//p" "$desktop_file"; }
[ "$(desktop_key MimeType)" = "$mime_type;" ] || fail "the desktop entry's MimeType is '$(desktop_key MimeType)'"
[ "$(desktop_key Icon)" = "$app_id" ] || fail "the desktop entry's Icon is '$(desktop_key Icon)'"
# Errors and warnings fail; a warning that stays needs its reason in packaging/linux/lintian/.
if ! lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1; then
    fail "lintian reports errors or warnings"
fi
grep -v 'root privileges' "$work/lintian.log" || true
for page in dorren-zave-vexa vexa-cli; do
    warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$share/man/man1/$page.1.gz" 2>&1 >/dev/null || true)"
    [ -z "$warnings" ] || fail "man warns about $page.1: $warnings"
done

# --- the .vexa type -----------------------------------------------------------------
# A User Define map whose first control sends CC 20 on channel 3 (no factory map does):
# the editor that opens it keeps that in the settings file it writes at its end.
mapping="$work/x.vexa"
cat >"$mapping" <<'MAP'
<?xml version="1.0" encoding="UTF-8"?>
<map mode="usrdef-mcp" name="User Define" protocol="0" mck="midi-values">
  <controls>
    <control id="1" kind="button" type="cc" chan="3" value="20" value1="0" value2="0"/>
  </controls>
</map>
MAP
export XDG_DATA_DIRS="$share" XDG_DATA_HOME="$work/data-home"
update-mime-database "$share/mime"
update-desktop-database "$share/applications"
answer="$(xdg-mime query filetype "$mapping" 2>&1 || true)"
[ "$answer" = "$mime_type" ] || fail "xdg-mime calls x.vexa '$answer'"
answer="$(xdg-mime query default "$mime_type" 2>&1 || true)"
[ "$answer" = "$app_id.desktop" ] || fail "xdg-mime opens $mime_type with '$answer'"
# A mapping saved under another name is still known by its root element.
grep -q "^ map $mime_type\$" "$share/mime/XMLnamespaces" \
    || fail "the MIME database has no root-XML rule for <map>"

# --- the editor, started as the desktop entry says ----------------------------------
read -r -a command <<<"$(desktop_key Exec)"
for i in "${!command[@]}"; do
    [ "${command[$i]}" = "%f" ] && command[$i]="$mapping"
done
[ "${command[0]}" = dorren-zave-vexa ] || fail "the desktop entry runs '${command[0]}'"
start_xvfb
touch "$work/started"
sleep 1   # the settings file must be strictly newer than the marker
# The installed editor is the shipped program, with no test entry point: it keeps its
# settings where the machine keeps them. Run as root, it would write the machine's
# all-users file; so root runs it as a throw-away user (65534), who cannot, and whose
# home is the test's: the settings it writes land there.
as_user=()
if [ "$(id -u)" -eq 0 ] && setpriv --reuid=65534 --regid=65534 --clear-groups true 2>/dev/null; then
    chmod -R a+rX "$work"
    chown -R 65534:65534 "$HOME"
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups env -u XDG_RUNTIME_DIR)
fi
launch "$work/editor.log" "${as_user[@]}" env PATH="$unpacked/usr/bin:$PATH" "${command[@]}"
title="Dorren Zave Vexa V$version"
if window="$(wait_for_window "$title" 30)"; then
    wait_until_idle "$app_pid"
    if ! escape_until_gone "$window" "$app_pid"; then
        fail "Escape did not end the installed editor"
    else
        set +e; wait "$app_pid"; status=$?; set -e
        [ "$status" -eq 0 ] || fail "the installed editor exited with status $status"
        # The file given on the command line was opened: its map is the one kept.
        settings="$HOME/Tarvo/DRN/DRN.conf"
        if [ "$settings" -nt "$work/started" ]; then
            found="$(python3 "$root/tests/smoke/read_settings.py" "$settings" usrdef-mcp 1)"
            [[ "$found" == "type=cc chan=3 value=20 "* ]] || fail "the editor did not open $mapping: control 1 is $found"
        else
            fail "the installed editor wrote no settings file"
        fi
    fi
else
    fail "the installed editor opened no window titled '$title'"
    cat "$work/editor.log"
fi

if [ "$failures" -ne 0 ]; then
    echo "package checks: $failures failed"
    exit 1
fi
echo "package checks passed"
