#!/usr/bin/env python3
"""Writes a settings file (DRN.conf) in the framework's compressed property format: the
four bytes "CPRP", then a zlib stream (level 9) holding a little-endian 32-bit count and
that many key/value pairs, each a zero-terminated UTF-8 string. The smoke tests use it to
put another user's settings where the program must not take them from.

usage: write_settings.py DRN.conf KEY=VALUE...
"""
import os
import struct
import sys
import zlib


def main():
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)

    path, pairs = sys.argv[1], [argument.split("=", 1) for argument in sys.argv[2:]]
    payload = struct.pack("<i", len(pairs))
    for key, value in pairs:
        payload += key.encode("utf-8") + b"\0" + value.encode("utf-8") + b"\0"

    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path, "wb") as f:
        f.write(b"CPRP" + zlib.compress(payload, 9))


if __name__ == "__main__":
    main()
