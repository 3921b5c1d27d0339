#!/usr/bin/python3
"""Zips a folder so that the same files always give the same bytes: names in sorted order, every
entry stamped with SOURCE_DATE_EPOCH, fixed permissions, no extra fields; names that are not
ASCII are marked as UTF-8. With TOP, every file is inside one folder of that name, which
unpacking makes. Usage: zip_folder.py FOLDER OUT.ZIP [TOP]"""
import os
import sys
import time
import zipfile


def main():
    folder, out = sys.argv[1], sys.argv[2]
    top = sys.argv[3] + "/" if len(sys.argv) > 3 else ""
    if "SOURCE_DATE_EPOCH" not in os.environ:
        sys.exit("zip_folder.py: SOURCE_DATE_EPOCH is not set")
    # A zip's times start in 1980 and count in two-second steps.
    stamp = time.gmtime(max(int(os.environ["SOURCE_DATE_EPOCH"]), 315532800))[:6]
    files = []
    for root, dirs, names in os.walk(folder):
        dirs.sort()
        files += [os.path.join(root, name) for name in names]
    if not files:
        sys.exit(f"zip_folder.py: {folder} holds no files")
    with zipfile.ZipFile(out + ".part", "w") as archive:
        for path in sorted(files, key=lambda p: os.path.relpath(p, folder).encode()):
            entry = zipfile.ZipInfo(top + os.path.relpath(path, folder).replace(os.sep, "/"), stamp)
            entry.compress_type = zipfile.ZIP_DEFLATED
            entry.create_system = 3
            entry.external_attr = (0o100755 if os.access(path, os.X_OK) else 0o100644) << 16
            with open(path, "rb") as data:
                archive.writestr(entry, data.read(), compresslevel=9)
    os.replace(out + ".part", out)


main()
