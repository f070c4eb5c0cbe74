#!/usr/bin/env python3
"""The access listing as a sysop would script it, to compare plimb with."""
import sys

RECORD_SIZE = 239
NAME_SIZE = 179     # the name field ends where the access field begins
ACCESS_OFFSET = 179


def main():
    if len(sys.argv) < 2:
        sys.stdout.write("plimbview, 1.1, (c) 2026 the plimb developers\n")
        sys.stdout.write("usage: plimb vornusr.dat")
        return 1
    out = sys.stdout.buffer
    out.write(b"plimbview, 1.1, (c) 2026 the plimb developers\n")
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
