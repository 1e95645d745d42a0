#!/usr/bin/python3
"""Another workstation on a table file, for the tests of several copies on one data folder.

  dbfpeer.py hold PATH                  opens PATH as the engine's shared open does (a read lock on
                                        the open-mode byte), prints "held", keeps it until stdin ends
  dbfpeer.py setdate PATH FIELD YYYYMMDD  writes a date field of record 1 under the record's lock,
                                        prints "ok"
Locks are Linux open-file-description locks at the engine's offsets.
"""
import fcntl
import os
import struct
import sys

F_OFD_SETLK = getattr(fcntl, "F_OFD_SETLK", 37)
F_RDLCK, F_WRLCK, F_UNLCK = 0, 1, 2
OPEN_MODE = 0x7FFFFFFF
HEADER = 0x7FFFFFFE


def lock(fd, kind, start, length=1):
    fcntl.fcntl(fd, F_OFD_SETLK, struct.pack("hhqqi", kind, os.SEEK_SET, start, length, 0))


def fields(fd):
    head = os.pread(fd, 32, 0)
    header_len = struct.unpack("<H", head[8:10])[0]
    out, offset, pos = {}, 1, 32
    while pos < header_len:
        d = os.pread(fd, 32, pos)
        if not d or d[0] == 0x0D:
            break
        name = d[:11].split(b"\0")[0].decode("ascii").lower()
        width = d[16]
        out[name] = (offset, width)
        offset += width
        pos += 32
    return header_len, out


def main():
    cmd, path = sys.argv[1], sys.argv[2]
    fd = os.open(path, os.O_RDWR)
    lock(fd, F_RDLCK, OPEN_MODE)
    if cmd == "hold":
        print("held", flush=True)
        sys.stdin.read()
    elif cmd == "setdate":
        header_len, fl = fields(fd)
        offset, width = fl[sys.argv[3].lower()]
        lock(fd, F_WRLCK, HEADER - 1)
        os.pwrite(fd, sys.argv[4].encode("ascii")[:width], header_len + offset)
        lock(fd, F_UNLCK, HEADER - 1)
        print("ok", flush=True)
    os.close(fd)


main()
