#!/usr/bin/env python3
"""The access listing as a sysop would script it, to compare plimb with."""
import os
import re
import sys

RECORD_SIZE = 239
NAME_SIZE = 179     # the name field ends where the access field begins
ACCESS_OFFSET = 179

# The banner's version is the project's, as the program's is.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "CMakeLists.txt"),
          encoding="utf-8") as cmake_lists:
    VERSION = re.search(r"^project\(plimb VERSION (\S+) ", cmake_lists.read(), re.M).group(1)
BANNER = "plimbview, %s, (c) 2026 the plimb developers\n" % VERSION


def main():
    if len(sys.argv) < 2:
        sys.stdout.write(BANNER)
        sys.stdout.write("usage: plimb vornusr.dat")
        return 1
    out = sys.stdout.buffer
    out.write(BANNER.encode())
    with open(sys.argv[1], "rb") as f:
        while True:
            record = f.read(RECORD_SIZE)
            if len(record) < RECORD_SIZE:
                break
            level = record[ACCESS_OFFSET]
            if level == 0:
                continue
            name = record[:NAME_SIZE].split(b"\0", 1)[0]
            out.write(name.ljust(30) + b" -> Access: %d\n" % level)
    out.flush()
    return 0


if __name__ == "__main__":
    sys.exit(main())
