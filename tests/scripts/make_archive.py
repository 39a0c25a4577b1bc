#!/usr/bin/env python3
"""Writes a ZIP archive with Python's zipfile, an implementation independent of the engine.

make_archive.py OUTPUT [--deflate] [--zip64] [--comment TEXT] NAME=CONTENT ...
A NAME ending in "/" makes a folder entry. CONTENT "@N" stands for N pseudo-random bytes
(fixed seed), "#N" for N repetitions of a short text.
"""
import random
import sys
import zipfile


def content_of(spec):
    if spec.startswith("@"):
        rng = random.Random(int(spec[1:]))
        return bytes(rng.getrandbits(8) for _ in range(int(spec[1:])))
    if spec.startswith("#"):
        return (b"The quick brown fox jumps over the lazy dog. " * int(spec[1:]))
    return spec.encode("utf-8")


def main(argv):
    output, rest = argv[0], argv[1:]
    method = zipfile.ZIP_STORED
    zip64 = False
    comment = b""
    entries = []
    i = 0
    while i < len(rest):
        arg = rest[i]
        if arg == "--deflate":
            method = zipfile.ZIP_DEFLATED
        elif arg == "--zip64":
            zip64 = True
        elif arg == "--comment":
            i += 1
            comment = rest[i].encode("utf-8")
        else:
            name, _, spec = arg.partition("=")
            entries.append((name, spec))
        i += 1
    with zipfile.ZipFile(output, "w", compression=method) as z:
        z.comment = comment
        for name, spec in entries:
            info = zipfile.ZipInfo(name, date_time=(2020, 3, 25, 14, 36, 58))
            info.compress_type = method
            if name.endswith("/"):
                info.external_attr = 0x10
                z.writestr(info, b"")
            else:
                info.external_attr = 0x20
                with z.open(info, "w", force_zip64=zip64) as f:
                    f.write(content_of(spec))


if __name__ == "__main__":
    main(sys.argv[1:])
