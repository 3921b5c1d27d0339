"""The Wine side of the Windows tests: a display of their own with a window manager, a Wine
prefix of their own, the game started as a player starts it, the mouse and keyboard through
xdotool, the screen through ImageMagick, and the probe that reads the game's windows."""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../support"))
from harness import crossing_line, fail, poll, start_xvfb, stop, wait_for  # noqa: E402,F401

FRAME = (255, 244, 214)  # the light frame of a marked piece or a pressed button
BOX_TITLES = ("Так низзя...", "Поздравляю!!!", "Help")
MAIN_TITLE = "The Dorviks"


def arguments(extra=(), optional=None):
    """The options every Windows test takes, those it adds, and those with a default."""
    parser = argparse.ArgumentParser()
    for name in ("--wine", "--game", "--probe", "--assets") + tuple(extra):
        parser.add_argument(name, required=True)
    for name, default in (optional or {}).items():
        parser.add_argument(name, default=default)
    return parser.parse_args()


class Session:
    """Xvfb, openbox and a fresh prefix with a running wineserver; DPI as Wine's LogPixels."""

    def __init__(self, wine, dpi=96, screen="1024x768", decorated=True):
        self.wine = wine
        self.screen = screen
        self.started = []
        self.tmp = tempfile.mkdtemp(prefix="wine-win-", dir="/tmp")
        # Wine's menu builder would copy the prefix's shortcuts into the real home's menus.
        self.env = dict(os.environ, WINEPREFIX=os.path.join(self.tmp, "prefix"), WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d", LANG="C.UTF-8", LC_ALL="C.UTF-8",
                        XDG_RUNTIME_DIR=self.tmp, WINEARCH="win64")
        for name in ("WAYLAND_DISPLAY", "WINESERVER", "WINELOADER"):
            self.env.pop(name, None)
        self.wineserver = os.path.join(os.path.dirname(os.path.realpath(wine)), "wineserver")
        try:
            self.prepare(dpi, decorated)
        except BaseException:
            self.close()
            raise

    def prepare(self, dpi, decorated):
        wine = self.wine
        for _ in range(5):
            if self.start_display():
                break
        else:
            fail("no display with a window manager could be started")
        # The prefix is made before the game runs, so that its start is not a first start.
        self.run(wine, "wineboot", "-i", timeout=180)
        if dpi != 96:
            self.run(wine, "reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels", "/t", "REG_DWORD",
                     "/d", str(dpi), "/f", timeout=60)
        if not decorated:
            # Wine draws the frame and title bar itself, as Windows does, instead of the window manager.
            self.run(wine, "reg", "add", r"HKCU\Software\Wine\X11 Driver", "/v", "Decorated", "/t", "REG_SZ",
                     "/d", "N", "/f", timeout=60)
        if dpi != 96 or not decorated:
            # Wine reads these settings when its server starts.
            self.run(self.wineserver, "-k", check=False)
            self.run(self.wineserver, "-w", check=False, timeout=60)
        # A server that stays between the programs, as on a desktop where Wine is in use; it
        # runs in the background, so it must not hold our pipes.
        subprocess.run([self.wineserver, "-p"], env=self.env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60, check=True)

    def start_display(self):
        """Xvfb on a free display, openbox on it; False when either ended at once."""
        server_log = os.path.join(self.tmp, "xvfb.log")
        server, self.env["DISPLAY"] = start_xvfb(self.env, self.screen + "x24", open(server_log, "wb"))
        self.started.append(server)
        manager_log = os.path.join(self.tmp, "openbox.log")
        manager = self.spawn(["openbox"], stderr=open(manager_log, "wb"))
        wait_for(lambda: self.run("wmctrl", "-m", check=False, code=True) == 0 or manager.poll() is not None,
                 "the window manager did not start", 60)
        if manager.poll() is None:
            return True
        # Then the display was not ours to use: report it and try another.
        print(f"the window manager ended with status {manager.returncode} on {self.env['DISPLAY']} (Xvfb "
              f"{'running' if server.poll() is None else 'ended'}): " + open(manager_log, errors="replace").read()
              + open(server_log, errors="replace").read(), file=sys.stderr)
        server.terminate()
        server.wait()
        return False

    def spawn(self, args, **options):
        options.setdefault("stderr", subprocess.DEVNULL)
        process = subprocess.Popen(args, env=self.env, stdout=subprocess.DEVNULL, **options)
        self.started.append(process)
        return process

    def run(self, *args, check=True, code=False, timeout=60):
        result = subprocess.run(args, env=self.env, capture_output=True, timeout=timeout)
        if check and result.returncode != 0:
            fail(f"{os.path.basename(args[0])} {' '.join(args[1:3])} failed: "
                 f"{result.stderr.decode(errors='replace').strip()}")
        return result.returncode if code else result.stdout.decode(errors="replace")

    def windows_titled(self, title):
        ids = self.run("xdotool", "search", "--onlyvisible", "--name", "^" + re.escape(title) + "$", check=False)
        return [w for w in ids.split() if self.run("xdotool", "getwindowname", w, check=False).rstrip("\n") == title]

    def close(self):
        # Wine first, while its display is still there; the display's server last, asked to end
        # so that it takes its lock and socket with it.
        subprocess.run([self.wineserver, "-k"], env=self.env, capture_output=True)
        stop(self.started, grace=10)
        shutil.rmtree(self.tmp, ignore_errors=True)


class Helper:
    """A Win32 program of the tests beside the game, kept running: a command a line, its answer
    the lines up to one that holds a lone dot."""

    def __init__(self, session, exe, *args):
        self.what = os.path.basename(exe)
        self.process = subprocess.Popen([session.wine, exe, *args], env=session.env, stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        session.started.append(self.process)

    def ask(self, command):
        self.process.stdin.write((command + "\n").encode())
        self.process.stdin.flush()
        lines = []
        while True:
            line = self.process.stdout.readline()
            if not line:
                fail(f"{self.what} ended at {command!r}")
            line = line.decode("utf-8").rstrip("\r\n")
            if line == ".":
                return lines
            lines.append(line)


class Probe(Helper):
    """The Win32 helper that reads the game's windows as the window system has them."""

    @staticmethod
    def unescape(text):
        return re.sub(r"\\(.)", lambda m: {"r": "\r", "n": "\n", "t": "\t"}.get(m.group(1), m.group(1)), text)

    def children(self, title):
        """(class, text, left, top, width, height, visible) of each child window."""
        rows = []
        for line in self.ask("children " + title):
            if line == "none":
                return None
            kind, text, *numbers = line.split("\t")
            rows.append((kind, self.unescape(text), *map(int, numbers)))
        return rows

    def frame(self, title):
        """On screen: the window's left, top, width, height, its client origin, its close button."""
        lines = self.ask("frame " + title)
        return None if lines == ["none"] else tuple(map(int, lines[0].split("\t")))

    def tips(self, title):
        tools, shown = [], None
        for line in self.ask("tips " + title):
            fields = [self.unescape(f) for f in line.split("\t")]
            if fields[0] == "tool":
                tools.append(tuple(fields[1:]))
            elif fields[0] == "shown":
                shown = fields[1]
        return tools, shown

    def zorder(self):
        """The titled top-level windows, topmost first, and the title of the one with the keyboard."""
        lines = self.ask("zorder")
        return lines[:-1], lines[-1].split("\t")[1]

    def focus(self):
        """The title of the window with the keyboard, and the class of its control with the focus."""
        title, control = self.ask("zorder")[-1].split("\t")[1:3]
        return title, control.lower()

    def first_line(self, title):
        lines = self.ask("firstline " + title)
        return None if lines in ([], ["none"]) else int(lines[0])

    def log(self):
        rows = self.children(MAIN_TITLE) or []
        edits = [r[1] for r in rows if r[0].lower() == "edit"]
        return edits[0] if len(edits) == 1 else None


class Game:
    """dorviks.exe started under Wine, its output kept to be read at the end."""

    def __init__(self, session, exe):
        self.session = session
        self.last_press = (0, 0, 0, 0.0)
        self.origin = (0, 0)  # of the client area in the X window: not 0, 0 where Wine draws the frame
        self.out = open(os.path.join(session.tmp, "game.out"), "w+b")
        self.process = subprocess.Popen([session.wine, exe], env=session.env, stdout=self.out, stderr=self.out)
        session.started.append(self.process)
        self.window = wait_for(lambda: session.windows_titled(MAIN_TITLE), "the game's window did not appear", 60)[0]
        wait_for(lambda: self.screen()(24, 76) != (0, 0, 0), "the game's window was not drawn")

    def xdo(self, *args):
        self.session.run("xdotool", *args)

    def space(self, x, y, button):
        """Waits out the double-click time after a press of the button near the point: two presses
        on one spot within it (500 ms) are a double click, and a player's separate clicks come
        further apart. Presses on other spots are never a pair."""
        last_x, last_y, last_button, at = self.last_press
        if button == last_button and abs(x - last_x) < 8 and abs(y - last_y) < 8:
            time.sleep(max(0.0, at + 0.7 - time.monotonic()))
        self.last_press = (x, y, button, time.monotonic())

    def click(self, x, y, repeat=1, button=1):
        self.space(x, y, button)
        self.xdo("mousemove", "--window", self.window, str(x + self.origin[0]), str(y + self.origin[1]),
                 "click", "--repeat", str(repeat),
                 "--delay", "80", str(button))

    def press(self, x, y, button=1):
        self.space(x, y, button)
        self.xdo("mousemove", "--window", self.window, str(x), str(y), "mousedown", str(button))

    def release(self, button=1):
        self.xdo("mouseup", str(button))

    def screen(self, window=None):
        """The window's client area as a function of (x, y) giving (r, g, b); .size is (w, h)."""
        data = subprocess.run(["import", "-window", window or self.window, "-depth", "8", "ppm:-"],
                              env=self.session.env, capture_output=True).stdout
        header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", data)
        if not header:
            fail("no screenshot of the window")
        width, height = int(header.group(1)), int(header.group(2))
        pixels = data[header.end():]

        def pixel(x, y):
            at = (y * width + x) * 3
            return tuple(pixels[at:at + 3])

        pixel.size = (width, height)
        return pixel

    def clipboard_log(self, x, y):
        """The log as the player copies it: a click in it, Ctrl+A, Ctrl+C, read with xclip."""
        env = self.session.env
        # Wine keeps what a program copied: an empty selection of our own comes first.
        subprocess.run(["xclip", "-selection", "clipboard", "/dev/null"], env=env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.click(x, y)
        self.xdo("key", "ctrl+a", "ctrl+c")
        deadline = time.monotonic() + 5
        text = ""
        while time.monotonic() < deadline:
            text = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=env,
                                  capture_output=True).stdout.decode()
            if text:
                break
            time.sleep(0.1)
        return text

    def end(self, what="closing the window"):
        """Waits for the program to end with status 0 and to have printed nothing."""
        try:
            status = self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            fail(f"the program still runs after {what}")
        if status != 0:
            fail(f"the program ended with status {status} after {what}")
        self.out.seek(0)
        printed = self.out.read()
        if printed:
            fail("the program printed: " + printed.decode(errors="replace"))

    def close(self):
        self.session.run("wmctrl", "-i", "-c", self.window)
        self.end()


class Reader(Helper):
    """wine_access.exe, what a screen reader reads of the game."""

    def controls(self):
        """{name: (msaa fields, uia fields)} of each picture control."""
        found, last = {}, None
        for line in self.ask("controls"):
            fields = line.split("\t")
            if fields[0] == "msaa":
                last = fields[1:]
            elif fields[0] == "uia" and last is not None:
                found[last[0]] = (last, fields[1:])
        return found

    def told(self, count, seconds=10):
        """The announcements' words by their events, once `count` have come or time is up."""
        heard = []
        deadline = time.monotonic() + seconds
        while True:
            heard += self.ask("told")
            if sum(1 for h in heard if h.startswith("msaa\t")) >= count or time.monotonic() > deadline:
                return heard
            time.sleep(0.1)
