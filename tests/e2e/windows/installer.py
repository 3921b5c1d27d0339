#!/usr/bin/python3
"""The installer under Wine, as a player and an administrator run it. Installed through its
pages, each page read off its window (the title, the header every page shares) and kept as a
screenshot; the shortcut and uninstall entry read back; the installed game plays the solution
row of the shared table. While the game runs, a silent install and a silent uninstall end with
status 2 and change nothing, the installer asks the player to close the game (Cancel ends it with
status 1), and the uninstaller asks too and goes on once the game is closed. Then silently
installed and uninstalled twice more, by the entry's silent command and by the plain /S: each
uninstall leaves only its copy in the temporary folder, which goes at the next restart, after
which nothing of the game remains.
Usage: installer.py --wine WINE --game STRIPPED.EXE --setup SETUP.EXE --probe PROBE.EXE
--assets DIR --scenarios JSON [--shots DIR]"""
import argparse
import json
import os
import re
import subprocess
import sys
import time

from wine import Game, Probe, Session, fail
from harness import poll, wait_for  # noqa: E402  (wine puts the shared harness on the path)
from play import play

FOLDER = r"C:\Program Files\The Dorviks"
UNINSTALLER = FOLDER + r"\uninstall.exe"
KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\The Dorviks"
SHORTCUT = "ProgramData/Microsoft/Windows/Start Menu/Programs/The Dorviks.lnk"
INSTALLED = sorted(["Program Files/The Dorviks/", "Program Files/The Dorviks/dorviks.exe",
                    "Program Files/The Dorviks/uninstall.exe", SHORTCUT])
SETUP_TITLE, UNINSTALL_TITLE = "Установка The Dorviks", "Удаление The Dorviks"
DONE = ": Операция завершена"
RUNNING = "Игра The Dorviks запущена. Закройте её, чтобы продолжить."
PENDING = r"HKLM\System\CurrentControlSet\Control\Session Manager"


def arguments():
    parser = argparse.ArgumentParser()
    for name in ("--wine", "--game", "--probe", "--assets", "--setup", "--scenarios"):
        parser.add_argument(name, required=True)
    parser.add_argument("--shots")
    return parser.parse_args()


def unix(session, windows_path):
    return os.path.join(session.env["WINEPREFIX"], "drive_c", windows_path[3:].replace("\\", "/"))


def files(session):
    """Every file and folder of the prefix's drive C but Wine's own folder, the temporary ones included."""
    drive = os.path.join(session.env["WINEPREFIX"], "drive_c")
    found = set()
    for root, dirs, names in os.walk(drive):
        relative = os.path.relpath(root, drive)
        if relative == "windows":
            dirs[:] = []
            continue
        found |= {os.path.join(relative, name) for name in names}
        found |= {os.path.join(relative, name) + "/" for name in dirs}
    return found


def stamps(session):
    """The installed files' sizes and times: what a run that changes nothing leaves as it was."""
    paths = [os.path.join(session.env["WINEPREFIX"], "drive_c", p) for p in INSTALLED if not p.endswith("/")]
    return {p: (os.stat(p).st_size, os.stat(p).st_mtime_ns) for p in paths if os.path.exists(p)}


def query(session, key, value=None):
    """{name: (type, value)} of a registry key, None while there is none."""
    extra = ["/v", value] if value else []
    result = subprocess.run([session.wine, "reg", "query", key, *extra], env=session.env, capture_output=True,
                            stdin=subprocess.DEVNULL, timeout=60)
    if result.returncode != 0:
        return None
    values = {}
    for line in result.stdout.decode(errors="replace").splitlines():
        match = re.match(r"\s+(\S+)\s+(REG_\w+)\s*(.*)$", line)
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
        "UninstallString": f'"{UNINSTALLER}" _?={FOLDER}',
        "QuietUninstallString": f'"{UNINSTALLER}" /S _?={FOLDER}',
    }
    for name, value in expected.items():
        if values.get(name) != ("REG_SZ", value):
            fail(f"{name} is {values.get(name)}, not {value!r}")
    kind, size = values.get("EstimatedSize", (None, "0"))
    # In kilobytes, counted per file and rounded either way.
    if kind != "REG_DWORD" or abs(int(size, 16) - installed_bytes / 1024) > 2:
        fail(f"EstimatedSize is {kind} {size}, for {installed_bytes} bytes installed")


def command(text):
    """A command line as the uninstall entry holds it, as arguments that Wine joins back into
    that line: it quotes an argument with a blank, and _?= takes the rest of the line unquoted."""
    program, rest = re.match(r'"([^"]+)"\s*(.*)$', text).groups()
    return [program, *rest.split()]


def run(session, *args):
    """A program run to its end, its status; its output in a file, since the services that
    Wine starts on the way live on and would hold a pipe open."""
    with open(os.path.join(session.tmp, "setup.out"), "ab") as out:
        return subprocess.run([session.wine, *args], env=session.env, stdin=subprocess.DEVNULL,
                              stdout=out, stderr=out, timeout=180).returncode


def run_to_end(session, *args):
    status = run(session, *args)
    if status != 0:
        fail(f"{args[0]} {' '.join(args[1:])} ended with status {status}: "
             + open(os.path.join(session.tmp, "setup.out"), errors="replace").read())


class Wizard:
    """An installer or uninstaller on the screen, driven through its pages by their buttons."""

    def __init__(self, session, probe, shots, *args):
        self.session, self.probe, self.shots = session, probe, shots
        self.out = open(os.path.join(session.tmp, "wizard.out"), "ab")
        self.process = subprocess.Popen([session.wine, *args], env=session.env, stdin=subprocess.DEVNULL,
                                        stdout=self.out, stderr=self.out)
        session.started.append(self.process)

    def window(self, title, button, what):
        """The visible controls of the window titled exactly `title` once it shows `button`."""
        def shown():
            rows = self.probe.children(title) or []
            visible = [r for r in rows if r[6]]
            return visible if any(r[0] == "Button" and r[1].replace("&", "") == button for r in visible) else None
        found = poll(shown, 60)
        if not found:
            self.out.flush()
            ended = self.process.poll()
            fail(f"{what}: no window titled {title!r} with the button {button!r}, only {self.probe.zorder()[0]}; "
                 f"the program {'runs' if ended is None else f'ended with status {ended}'}, its output: "
                 + open(self.out.name, errors="replace").read())
        return found

    def page(self, title, header, button, name):
        """A page of the wizard: its title exact, the shared header with the page's heading, a
        screenshot; then its button pressed."""
        rows = self.window(title, button, name)
        statics = [r[1] for r in rows if r[0] == "Static"]
        # The header is the white band along the top that every page shares; a page of its own
        # (the wizard's welcome or finish page) hides it and shows a large picture instead.
        if header not in statics:
            fail(f"{name}: the page shows no header {header!r}; its texts are {statics}")
        wide = [r for r in rows if r[0] == "Static" and not r[1] and r[4] >= 150 and r[5] >= 290]
        if wide:
            fail(f"{name}: the page shows a large picture of its own beside the header: {wide}")
        self.shoot(title, name)
        self.press(title, button)

    def shoot(self, title, name):
        if not self.shots:
            return
        os.makedirs(self.shots, exist_ok=True)
        window = self.session.windows_titled(title)[0]
        path = os.path.join(self.shots, name + ".png")
        subprocess.run(["import", "-window", window, path], env=self.session.env, check=True)
        print(f"{name}: {path}")

    def press(self, title, button):
        """A click on the button, placed on the screen from the window the probe read: a box
        bears the title of the wizard behind it."""
        rows = self.window(title, button, f"pressing {button!r}")
        _, _, left, top, width, height, _ = next(r for r in rows if r[0] == "Button" and r[1].replace("&", "") == button)
        x, y = self.probe.frame(title)[4:6]
        self.session.run("xdotool", "mousemove", str(x + left + width // 2), str(y + top + height // 2), "click", "1")

    def box(self, title, text, what):
        """The message box titled `title` that says `text`, once it is up: its buttons."""
        def shown():
            rows = self.probe.children(title) or []
            return rows if any(r[1] == text for r in rows if r[6]) else None
        rows = wait_for(shown, f"{what}: no box saying {text!r}, only {self.probe.zorder()[0]}", 60)
        return [r[1].replace("&", "") for r in rows if r[0] == "Button" and r[6]]

    def end(self, what):
        try:
            status = self.process.wait(timeout=60)
        except subprocess.TimeoutExpired:
            fail(f"{what} still runs")
        if status != 0:
            fail(f"{what} ended with status {status}")


def install_by_pages(session, probe, shots, setup):
    wizard = Wizard(session, probe, shots, setup)
    wizard.page(SETUP_TITLE, "Выбор папки установки", "Установить", "setup-1-folder")
    wizard.page(SETUP_TITLE + DONE, "Установка завершена", "Закрыть", "setup-2-done")
    wizard.end("the installer")


def refused_while_running(session, args):
    """With the game running from the folder, neither a silent install nor a silent uninstall
    changes anything, and each says so by its status."""
    before, kept, key = files(session), stamps(session), query(session, KEY)
    game = Game(session, FOLDER + r"\dorviks.exe")
    for what, line in (("the silent install", [args.setup, "/S"]),
                       ("the silent uninstall", command(key["QuietUninstallString"][1]))):
        status = run(session, *line)
        if status != 2:
            fail(f"{what} while the game runs ended with status {status}, not 2")
        if files(session) != before or stamps(session) != kept or query(session, KEY) != key:
            fail(f"{what} while the game runs changed the installation: "
                 f"{sorted(files(session) ^ before)}, key {query(session, KEY)}")
    print("while the game runs: the silent install and the silent uninstall end with status 2, nothing changed")
    return game


def install_cancelled_while_running(session, probe, args):
    """Through its pages, with the game running: the installer asks to close it once the folder
    is chosen, and Cancel there ends it with status 1, nothing changed."""
    before, kept, key = files(session), stamps(session), query(session, KEY)
    wizard = Wizard(session, probe, None, args.setup)
    wizard.press(SETUP_TITLE, "Установить")
    buttons = wizard.box(SETUP_TITLE, RUNNING, "the install while the game runs")
    cancel = next((b for b in buttons if b in ("Cancel", "Отмена")), None)
    if cancel is None or len(buttons) != 2:
        fail(f"the installer's box about the running game offers {buttons}, not a retry and a cancel")
    wizard.press(SETUP_TITLE, cancel)
    try:
        status = wizard.process.wait(timeout=60)
    except subprocess.TimeoutExpired:
        fail("the installer still runs after Cancel in its box about the running game")
    changed = sorted(p for p in files(session) ^ before if not is_temporary(p))
    if status != 1 or changed or stamps(session) != kept or query(session, KEY) != key:
        fail(f"the installer cancelled while the game runs ended with status {status}, changed {changed}")
    print("while the game runs: the installer asks to close it, and Cancel ends it with status 1, nothing changed")


def uninstall_by_pages(session, probe, shots, game):
    """The uninstall entry's command, as Settings runs it, while the game is still open: the
    player is asked to close it, retries once too early, closes it and retries."""
    before, kept, key = files(session), stamps(session), query(session, KEY)
    wizard = Wizard(session, probe, shots, *command(key["UninstallString"][1]))
    buttons = wizard.box(UNINSTALL_TITLE, RUNNING, "the uninstall while the game runs")
    retry = next((b for b in buttons if b in ("Retry", "Повтор", "Повторить")), None)
    if retry is None or len(buttons) != 2:
        fail(f"the box about the running game offers {buttons}, not a retry and a cancel")
    wizard.shoot(UNINSTALL_TITLE, "uninstall-0-running")
    wizard.press(UNINSTALL_TITLE, retry)
    time.sleep(1)
    wizard.box(UNINSTALL_TITLE, RUNNING, "a retry while the game still runs")
    # A running NSIS program keeps a file of its own in the temporary folder.
    changed = sorted(p for p in files(session) ^ before if not is_temporary(p))
    if changed or stamps(session) != kept or query(session, KEY) != key:
        fail(f"the uninstaller changed the installation while the game runs: {changed}, "
             f"key {query(session, KEY)}")
    game.close()
    wizard.press(UNINSTALL_TITLE, retry)
    wizard.page(UNINSTALL_TITLE, "Удаление The Dorviks", "Удалить", "uninstall-1-confirm")
    wizard.page(UNINSTALL_TITLE + DONE, "Удаление завершено", "Закрыть", "uninstall-2-done")
    wizard.end("the uninstaller")


def installed(session, args):
    """What the installer made: the program, the uninstaller, the shortcut, the entry."""
    game = unix(session, FOLDER + r"\dorviks.exe")
    if not os.path.isfile(game) or open(game, "rb").read() != open(args.game, "rb").read():
        fail(f"the installer did not put the stripped program into {FOLDER}")
    made = sorted(p for p in files(session) - BEFORE if not is_temporary(p))
    if made != INSTALLED:
        fail(f"the installer made {made}, expected {INSTALLED}")
    link = open(os.path.join(session.env["WINEPREFIX"], "drive_c", SHORTCUT), "rb").read()
    target = FOLDER + r"\dorviks.exe"
    if target.encode("utf-16-le") not in link and target.encode() not in link:
        fail("the shortcut does not lead to the installed program")
    values = query(session, KEY)
    if values is None:
        fail("the installer wrote no uninstall key")
    check_key(values, sum(os.path.getsize(unix(session, FOLDER + "\\" + n)) for n in ("dorviks.exe", "uninstall.exe")))


def is_temporary(path):
    return bool(re.search(r"(^|/)Temp/.", path))


def left_after_uninstall(session, what):
    """Once the uninstall is over, only its own copy in the temporary folder is left, and it
    is to go at the next restart; after one, nothing of the game remains."""
    def copy_alone():
        # The copy keeps a file of its own in the temporary folder until it has ended.
        left = files(session) - BEFORE
        copies = [p for p in left if p.endswith(".exe")]
        alone = len(copies) == 1 and left == {copies[0], os.path.dirname(copies[0]) + "/"}
        return copies[0] if alone and is_temporary(copies[0]) and query(session, KEY) is None else None
    copy = poll(copy_alone, 60)
    if not copy:
        fail(f"after {what} remain {sorted(files(session) - BEFORE)}, key {query(session, KEY)}: "
             "not one copy of the uninstaller in a temporary folder of its own")
    pending = (query(session, PENDING, "PendingFileRenameOperations") or {}).get("PendingFileRenameOperations")
    name = copy.split("/")[-2:]
    if pending is None or "\\".join(name).lower() not in pending[1].lower():
        fail(f"after {what}, {copy} is not to go at the next restart: {pending}")
    print(f"after {what} only {copy} is left, to go at the next restart")
    run_to_end(session, "wineboot", "-r")
    if files(session) - BEFORE:
        fail(f"after {what} and a restart remain {sorted(files(session) - BEFORE)}")


def main():
    global BEFORE
    args = arguments()
    table = json.load(open(args.scenarios, encoding="utf-8"))
    solution = next(s for s in table["scenarios"] if s["name"] == "solution")
    session = Session(args.wine)
    try:
        BEFORE = files(session)
        probe = Probe(session, args.probe)
        install_by_pages(session, probe, args.shots, args.setup)
        installed(session, args)

        played = argparse.Namespace(**vars(args))
        played.game = FOLDER + r"\dorviks.exe"
        steps = play(session, probe, played, solution, table["places"])
        print(f"the installed game played {solution['name']} ({steps} steps)")

        game = refused_while_running(session, args)
        install_cancelled_while_running(session, probe, args)
        uninstall_by_pages(session, probe, args.shots, game)
        left_after_uninstall(session, "the uninstall through its pages")

        # An administrator's: the entry's silent command, then the uninstaller's plain /S,
        # which starts a copy of itself in the temporary folder and ends at once.
        for how in ("QuietUninstallString", "/S"):
            run_to_end(session, args.setup, "/S")
            installed(session, args)
            line = command(query(session, KEY)["QuietUninstallString"][1]) if how != "/S" else [UNINSTALLER, "/S"]
            run_to_end(session, *line)
            left_after_uninstall(session, f"the silent uninstall by {' '.join(line[1:])}")

        # The registry reaches its files when the server ends.
        session.run(session.wineserver, "-k", check=False)
        session.run(session.wineserver, "-w", check=False, timeout=60)
        for hive in ("system.reg", "user.reg"):
            text = open(os.path.join(session.env["WINEPREFIX"], hive), encoding="utf-8", errors="replace").read()
            mentions = [line for line in text.splitlines() if "dorviks" in line.lower()]
            if mentions:
                fail(f"{hive} still names the game: {mentions[:3]}")
        print("installed, played and uninstalled under Wine three times; nothing of the game remains")
    finally:
        session.close()
    sys.exit(0)


main()
