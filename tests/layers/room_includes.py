#!/usr/bin/env python3
"""Fails when a room of the tree includes a room above it.

The layers' libraries keep the linker from resolving a symbol of a layer above, but not
a header: an inline function or a type can still travel downwards and tie two rooms
into a circle. This reads every #include of the program's own sources and holds it
against the order of the rooms below, which docs/ARCHITECTURE.md draws. A room may
include itself and the rooms it lists; a new room fails until it is given its place.

Usage: room_includes.py SOURCE_DIR
"""

import os
import re
import sys

# Each room and the rooms it may include. A room's own sub-rooms are rooms of their own:
# "editor/panel" is not "editor". The order is a tree from the bottom: nothing may list a
# room that lists it (checked below), so no two rooms can include each other.
MAY_INCLUDE = {
    # The maker's modules, shared with its other programs: never the program's rooms.
    "tarvo_core": [],
    "tarvo_gui": ["tarvo_core"],
    "tarvo_firmware": ["tarvo_core", "tarvo_gui"],

    # The mapping library: no window code.
    "mapping": ["tarvo_core"],
    "upload": ["mapping", "tarvo_core"],
    "model": ["upload", "mapping", "tarvo_core"],
    "monitor": ["model", "upload", "mapping", "tarvo_core"],
    "sim": ["mapping", "tarvo_core"],

    # The editor's rooms, from the look of things up to the panel that holds them all.
    "editor/look": ["mapping", "tarvo_core", "tarvo_gui"],
    "editor/surface": ["editor/look", "model", "upload", "mapping", "tarvo_core", "tarvo_gui"],
    "editor/selectors": ["editor/surface", "editor/look", "model", "upload", "mapping", "tarvo_core", "tarvo_gui"],
    "editor/dialogs": ["editor/look", "model", "upload", "mapping", "tarvo_core", "tarvo_gui"],
    "editor/sheet": ["editor/surface", "editor/look", "model", "upload", "mapping", "tarvo_core", "tarvo_gui"],
    "editor/monitorwindow": ["editor/look", "monitor", "model", "upload", "mapping", "tarvo_core", "tarvo_gui"],
    "editor/panel": ["editor/look", "editor/surface", "editor/selectors", "editor/dialogs", "editor/sheet",
                     "editor/monitorwindow", "monitor", "model", "upload", "mapping",
                     "tarvo_core", "tarvo_gui", "tarvo_firmware"],

    "shell": ["editor/panel", "editor/look", "editor/dialogs", "model", "mapping", "tarvo_core", "tarvo_gui"],

    # The terminal tool uses the layers below the shell; the shell's window is the
    # application object's.
    "vexa-cli": ["editor/panel", "editor/sheet", "editor/monitorwindow", "editor/surface", "editor/look",
                 "sim", "monitor", "model", "upload", "mapping", "tarvo_core", "tarvo_gui", "tarvo_firmware"],
}

# Rooms with no window code, and the framework's window modules they must not include.
WITHOUT_WINDOWS = {"tarvo_core", "mapping", "upload", "model", "monitor", "sim"}
WINDOW_MODULES = ("juce_graphics/", "juce_gui_basics/", "juce_gui_extra/", "tarvo_gui/", "tarvo_firmware/")

MODULES = ("tarvo_core", "tarvo_gui", "tarvo_firmware")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')


def check_the_order_itself():
    """Fails when the order lets two rooms reach each other."""
    problems = []
    for room, below in MAY_INCLUDE.items():
        for other in below:
            if other not in MAY_INCLUDE:
                problems.append(f"{room} lists {other}, which is no room")

    def reaches(start, goal, seen):
        for nxt in MAY_INCLUDE.get(start, []):
            if nxt == goal or (nxt not in seen and reaches(nxt, goal, seen | {nxt})):
                return True
        return False

    for room in MAY_INCLUDE:
        if reaches(room, room, {room}):
            problems.append(f"{room} may reach itself through the rooms it includes")
    return problems


def rooms_of_the_tree(source_dir):
    """(room, folder of its files) for every folder of the program's own code."""
    for module in MODULES:
        yield module, os.path.join(source_dir, "modules", module)
    app = os.path.join(source_dir, "app")
    for name in sorted(os.listdir(app)):
        folder = os.path.join(app, name)
        if not os.path.isdir(folder):
            continue
        subfolders = sorted(d for d in os.listdir(folder) if os.path.isdir(os.path.join(folder, d)))
        if subfolders:
            for sub in subfolders:
                yield f"{name}/{sub}", os.path.join(folder, sub)
            loose = [f for f in os.listdir(folder) if os.path.isfile(os.path.join(folder, f))]
            if loose:
                yield name, folder   # files beside the sub-rooms belong to no sub-room: a failure below
        else:
            yield name, folder
    yield "sim", os.path.join(source_dir, "sim")
    yield "vexa-cli", os.path.join(source_dir, "tools", "vexa-cli")


def source_files(folder, whole_tree):
    if whole_tree:
        for root, _, files in os.walk(folder):
            for f in sorted(files):
                if f.endswith((".h", ".cpp")):
                    yield os.path.join(root, f)
    else:
        for f in sorted(os.listdir(folder)):
            if f.endswith((".h", ".cpp")):
                yield os.path.join(folder, f)


def room_of_include(path, including_module, source_dir, app_rooms):
    """The room an include names, or None for the framework's, the system's and the
    standard library's headers."""
    if including_module is not None:
        # A module names its own folders from its root ("devices/DeviceHelpers.h").
        if os.path.exists(os.path.join(source_dir, "modules", including_module, path)):
            return including_module
    first = path.split("/")[0]
    if first in MODULES:
        return first
    two = "/".join(path.split("/")[:2])
    if two in app_rooms:
        return two
    if first in app_rooms:
        return first
    if first == "sim":
        return "sim"
    return None


def main():
    source_dir = sys.argv[1]
    problems = check_the_order_itself()
    rooms = list(rooms_of_the_tree(source_dir))
    app_rooms = {room for room, folder in rooms if os.sep + "app" + os.sep in folder + os.sep}
    checked = 0

    for room, folder in rooms:
        if room not in MAY_INCLUDE:
            problems.append(f"{os.path.relpath(folder, source_dir)}: a room with no place in the order "
                            f"(tests/layers/room_includes.py); give it one")
            continue
        module = room if room in MODULES else None
        whole_tree = module is not None   # a module's folders are one room
        for file in source_files(folder, whole_tree):
            checked += 1
            for number, line in enumerate(open(file, encoding="utf-8", errors="replace"), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                included = match.group(1)
                where = f"{os.path.relpath(file, source_dir)}:{number}"
                if room in WITHOUT_WINDOWS and included.startswith(WINDOW_MODULES) \
                        and room_of_include(included, module, source_dir, app_rooms) != room:
                    problems.append(f"{where}: {room} has no window code, yet includes {included}")
                    continue
                target = room_of_include(included, module, source_dir, app_rooms)
                if target is None or target == room:
                    continue
                if target not in MAY_INCLUDE.get(room, []):
                    problems.append(f"{where}: {room} includes {included}, of {target}, a room above it or beside it")

    for problem in problems:
        print(problem)
    print(f"{checked} files of {len(rooms)} rooms read; {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
