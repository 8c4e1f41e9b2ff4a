#!/usr/bin/env python3
"""Reads the editor's settings file (DRN.conf) and prints one control of one map.

The file is the framework's compressed property file: the four bytes "CPRP", then a
zlib stream holding a little-endian 32-bit count and that many key/value pairs, each a
zero-terminated UTF-8 string. The editor stores one key, "modes": the XML of its whole
mapping document, one <map mode="..."> per control mode with a <control id="..."> per
physical control.

usage: read_settings.py DRN.conf MODE-SLUG CONTROL-ID
prints: type=... chan=... value=... value1=... value2=...

usage: read_settings.py DRN.conf --key KEY
prints the key's value (nothing when the file lacks the key)
"""
import struct
import sys
import xml.etree.ElementTree as ElementTree
import zlib


def read_properties(path):
    with open(path, "rb") as f:
        data = f.read()

    if data[:4] != b"CPRP":
        raise SystemExit(f"{path}: not a compressed property file (starts with {data[:4]!r})")

    payload = zlib.decompress(data[4:])
    (count,) = struct.unpack_from("<i", payload, 0)
    position = 4
    properties = {}

    def next_string():
        nonlocal position
        end = payload.index(b"\0", position)
        text = payload[position:end].decode("utf-8")
        position = end + 1
        return text

    for _ in range(count):
        key = next_string()
        properties[key] = next_string()

    return properties


def main():
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)

    if sys.argv[2] == "--key":
        print(read_properties(sys.argv[1]).get(sys.argv[3], ""))
        return

    path, mode, control_id = sys.argv[1], sys.argv[2], sys.argv[3]
    modes = ElementTree.fromstring(read_properties(path)["modes"])

    for mapping in modes.iter("map"):
        if mapping.get("mode") != mode:
            continue
        for control in mapping.iter("control"):
            if control.get("id") == control_id:
                print(" ".join(f"{name}={control.get(name)}" for name in ("type", "chan", "value", "value1", "value2")))
                return

    raise SystemExit(f"no control {control_id} in a map of mode {mode}")


if __name__ == "__main__":
    main()
