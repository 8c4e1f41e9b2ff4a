# Shared by the tests that run the Windows programs under Wine.

# beside_linux WINE_RUN WINDOWS_CLI LINUX_CLI: for a script that runs vexa-cli of both
# builds on the same input. Skips the test (77) without a Linux build, makes the folder
# "work" (gone when the script ends) and defines run_linux and run_windows, each with a
# machine of its own in that folder (the tests' entry point takes its folders from there).
beside_linux() {
    wine_run="$1" windows_cli="$2" linux_cli="$3"
    if [ ! -x "$linux_cli" ]; then
        echo "no Linux build of the tool at $linux_cli: build it first (scripts/test does)"
        exit 77
    fi
    work="$(mktemp -d)"
    trap 'rm -rf "$work"' EXIT
    run_linux()   { VEXA_TEST_FOLDERS="$work/linux-machine" "$linux_cli" "$@"; }
    run_windows() { VEXA_TEST_FOLDERS="$(windows_path "$work/windows-machine")" "$wine_run" "$windows_cli" "$@"; }
}

# windows_path PATH: a Linux path as a Windows program takes it, on Wine's drive Z:,
# which is /.
windows_path() {
    local path="${1//\//\\}"
    echo "Z:$path"
}

# x11_prefix WINE_RUN BUILD_PREFIX FOLDER: makes FOLDER/wine, a Wine prefix for a program
# that shows real windows, and exports WINEPREFIX for it. The build's prefix draws
# through Wine's null display driver (wine-run says why); this one is the same prefix
# with Wine's X11 driver, on the display in DISPLAY. Its own prefix also means a server
# and a desktop of its own: the windows of the build's other tests, running beside it on
# the null driver, never share its desktop. The programs and libraries of the build's
# prefix are linked, not copied (some 700 MB that Wine only reads); the registry and
# every other file Wine may write are copied.
x11_prefix() {
    local wine_run="$1" build_prefix="$2" folder="$3"
    # The build's prefix is made on first use.
    [ -f "$build_prefix/.made-headless" ] || "$wine_run" cmd.exe /c exit 0 >/dev/null 2>&1
    cp -al "$build_prefix" "$folder/wine"
    (
        cd "$build_prefix"
        find . -type f ! \( -iname '*.dll' -o -iname '*.exe' -o -iname '*.drv' -o -iname '*.sys' \
            -o -iname '*.ocx' -o -iname '*.acm' -o -iname '*.cpl' -o -iname '*.tlb' -o -iname '*.ax' \
            -o -iname '*.ds' -o -iname '*.nls' -o -iname '*.ttf' -o -iname '*.fon' \) -print0 |
            while IFS= read -r -d '' file; do
                cp --remove-destination "$file" "$folder/wine/$file"
            done
    )
    sed -i '/^"Graphics"="null"$/d' "$folder/wine/user.reg"
    export WINEPREFIX="$folder/wine"
}
