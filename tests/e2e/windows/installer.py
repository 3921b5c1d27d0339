#!/usr/bin/python3
"""The installer under Wine, as a player with the download runs it: installed silently for the
machine, its shortcut and uninstall entry read back, the game started from where it went plays
the solution row of the shared table, and the silent uninstall leaves no file, key or shortcut
of the game. Usage: installer.py --wine WINE --game STRIPPED.EXE --setup SETUP.EXE --probe PROBE.EXE
--assets DIR --scenarios JSON"""
import json
import os
import re
import subprocess

from wine import Probe, Session, arguments, fail
from harness import poll  # noqa: E402  (wine puts the shared harness on the path)
from play import play

FOLDER = r"C:\Program Files\The Dorviks"
KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\The Dorviks"
SHORTCUT = "ProgramData/Microsoft/Windows/Start Menu/Programs/The Dorviks.lnk"


def unix(session, windows_path):
    return os.path.join(session.env["WINEPREFIX"], "drive_c", windows_path[3:].replace("\\", "/"))


def files(session):
    """Every file of the prefix's drive C but Wine's own folder and the temporary ones."""
    drive = os.path.join(session.env["WINEPREFIX"], "drive_c")
    found = set()
    for root, dirs, names in os.walk(drive):
        relative = os.path.relpath(root, drive)
        if relative == "windows" or re.search(r"(^|/)Temp$", relative):
            dirs[:] = []
            continue
        found |= {os.path.join(relative, name) for name in names}
        found |= {os.path.join(relative, name) + "/" for name in dirs}
    return found


def uninstall_key(session):
    """{name: (type, value)} of the uninstall key, None while there is none."""
    result = subprocess.run([session.wine, "reg", "query", KEY], env=session.env, capture_output=True, timeout=60)
    if result.returncode != 0:
        return None
    values = {}
    for line in result.stdout.decode(errors="replace").splitlines():
        match = re.match(r"\s+(\S+)\s+(REG_\w+)\s+(.*)$", line)
        if match:
            values[match.group(1)] = (match.group(2), match.group(3).rstrip("\r"))
    return values


def check_key(values, installed_bytes):
    print("the uninstall key as read back:")
    for name, (kind, value) in sorted(values.items()):
        print(f"  {name} {kind} {value}")
    expected = {
        "DisplayName": "The Dorviks",
        "DisplayVersion": "1.0.0.13",
        "Publisher": "Harlun",
        "DisplayIcon": FOLDER + r"\dorviks.exe,0",
        "InstallLocation": FOLDER,
        "UninstallString": f'"{FOLDER}\\uninstall.exe"',
        "QuietUninstallString": f'"{FOLDER}\\uninstall.exe" /S',
    }
    for name, value in expected.items():
        if values.get(name) != ("REG_SZ", value):
            fail(f"{name} is {values.get(name)}, not {value!r}")
    kind, size = values.get("EstimatedSize", (None, "0"))
    # In kilobytes, counted per file and rounded either way.
    if kind != "REG_DWORD" or abs(int(size, 16) - installed_bytes / 1024) > 2:
        fail(f"EstimatedSize is {kind} {size}, for {installed_bytes} bytes installed")


def run_to_end(session, *args):
    """A program run to its end, its output in a file: the services that Wine starts on the way
    live on and would hold a pipe open."""
    with open(os.path.join(session.tmp, "setup.out"), "ab") as out:
        status = subprocess.run([session.wine, *args], env=session.env, stdin=subprocess.DEVNULL,
                                stdout=out, stderr=out, timeout=180).returncode
    if status != 0:
        fail(f"{args[0]} {' '.join(args[1:])} ended with status {status}: "
             + open(os.path.join(session.tmp, "setup.out"), errors="replace").read())


def main():
    args = arguments(["--setup", "--scenarios"])
    table = json.load(open(args.scenarios, encoding="utf-8"))
    solution = next(s for s in table["scenarios"] if s["name"] == "solution")
    session = Session(args.wine)
    try:
        before = files(session)
        run_to_end(session, args.setup, "/S")
        game = unix(session, FOLDER + r"\dorviks.exe")
        if not os.path.isfile(game) or open(game, "rb").read() != open(args.game, "rb").read():
            fail(f"the installer did not put the stripped program into {FOLDER}")
        made = sorted(files(session) - before)
        expected = sorted(["Program Files/The Dorviks/", "Program Files/The Dorviks/dorviks.exe",
                           "Program Files/The Dorviks/uninstall.exe", SHORTCUT])
        if made != expected:
            fail(f"the installer made {made}, expected {expected}")
        link = open(os.path.join(session.env["WINEPREFIX"], "drive_c", SHORTCUT), "rb").read()
        if (FOLDER + r"\dorviks.exe").encode("utf-16-le") not in link and (FOLDER + r"\dorviks.exe").encode() not in link:
            fail("the shortcut does not lead to the installed program")
        values = uninstall_key(session)
        if values is None:
            fail("the installer wrote no uninstall key")
        check_key(values, sum(os.path.getsize(unix(session, FOLDER + "\\" + n)) for n in ("dorviks.exe", "uninstall.exe")))

        args.game = FOLDER + r"\dorviks.exe"
        probe = Probe(session, args.probe)
        steps = play(session, probe, args, solution, table["places"])
        print(f"the installed game played {solution['name']} ({steps} steps)")

        # The uninstaller runs on from a copy of itself in the temporary folder, so its end is
        # seen in what it removes.
        run_to_end(session, FOLDER + r"\uninstall.exe", "/S")
        left = poll(lambda: not (files(session) - before) and uninstall_key(session) is None, 60)
        if not left:
            fail(f"after the uninstall remain {sorted(files(session) - before)}, key {uninstall_key(session)}")
        # The registry reaches its files when the server ends.
        session.run(session.wineserver, "-k", check=False)
        session.run(session.wineserver, "-w", check=False, timeout=60)
        for hive in ("system.reg", "user.reg"):
            text = open(os.path.join(session.env["WINEPREFIX"], hive), encoding="utf-8", errors="replace").read()
            mentions = [line for line in text.splitlines() if "dorviks" in line.lower()]
            if mentions:
                fail(f"{hive} still names the game: {mentions[:3]}")
        print("installed, played and uninstalled under Wine; nothing of the game remains")
    finally:
        session.close()


main()
