#!/usr/bin/python3
"""Prints each entry of a zip as one line: name, compression, CRC and a
digest of its stored (still compressed) bytes; fails on a damaged zip."""
import hashlib
import struct
import sys
import zipfile

with open(sys.argv[1], "rb") as f:
    data = f.read()
with zipfile.ZipFile(sys.argv[1]) as z:
    bad = z.testzip()
    if bad:
        sys.exit("damaged entry " + bad)
    for info in z.infolist():
        name_len, extra_len = struct.unpack("<HH", data[info.header_offset + 26:info.header_offset + 30])
        start = info.header_offset + 30 + name_len + extra_len
        stored = data[start:start + info.compress_size]
        print(info.filename, info.compress_type, info.CRC, hashlib.sha256(stored).hexdigest())
