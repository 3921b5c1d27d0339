"""The real desktop program under a private Xvfb display with a window manager, driven as a
player drives it: xdotool clicks, boxes found by their titles, marks read off the screen, the log
through the clipboard. Shared by the desktop end-to-end drivers."""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../support"))
from harness import fail, start_window_manager, start_xvfb, stop, wait_for  # noqa: E402,F401

GAME_TITLE = "The Dorviks"
# The light frame of a marked piece, read just inside its left edge.
FRAME = (255, 244, 214)
FRAME_OFFSET = 16
# Longer than the desktop's double-click interval (400 ms by default).
DOUBLE_CLICK_SECONDS = 0.6


def fail(message):

    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def wait_for(predicate, what, seconds=10):
    deadline = time.monotonic() + seconds
    while True:
        value = predicate()
        if value or time.monotonic() > deadline:
            break
        time.sleep(0.1)
    if not value:
        fail(what)
    return value


def load_table(path):
    return json.load(open(path, encoding="utf-8"))


def scenario(table, name):
    return next(s for s in table["scenarios"] if s["name"] == name)


class Display:
    """Xvfb and openbox of this test alone, so tests may run side by side; Qt scales its windows
    by `scale`, on a screen large enough for them."""

    def __init__(self, scale=1):
        self.tmp = tempfile.mkdtemp()
        self.scale = scale
        self.env = dict(os.environ, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=self.tmp)
        for name in ("WAYLAND_DISPLAY", "QT_SCALE_FACTOR"):
            self.env.pop(name, None)
        if scale != 1:
            self.env["QT_SCALE_FACTOR"] = str(scale)
        self.started = []

    def __enter__(self):
        server, self.env["DISPLAY"] = start_xvfb(self.env, "1024x768x24" if self.scale == 1 else "1600x1200x24")
        self.started.append(server)
        try:
            start_window_manager(self.env, self.started)
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        stop(self.started)
        shutil.rmtree(self.tmp, ignore_errors=True)

    def run(self, *args, check=True):
        result = subprocess.run(args, env=self.env, capture_output=True)
        if check and result.returncode != 0:
            fail(f"{args[0]} failed: {result.stderr.decode(errors='replace').strip()}")
        return result.stdout.decode(errors="replace")

    def windows_titled(self, title):
        ids = self.run("xdotool", "search", "--onlyvisible", "--name", ".", check=False).split()
        return [w for w in ids if self.run("xdotool", "getwindowname", w, check=False).rstrip("\n") == title]

    def wait_for_box(self, title, where):
        return wait_for(lambda: self.windows_titled(title), f"{where}: no box titled {title!r}")[0]

    def close_box(self, window, title, where):
        # Return as the player presses it, into the box once it has the focus.
        self.run("xdotool", "windowactivate", "--sync", window, check=False)
        self.run("xdotool", "key", "Return")
        wait_for(lambda: not self.windows_titled(title), f"{where}: the box {title!r} did not close")


class Game:
    """One run of the program, from its window's appearance to a clean close."""

    def __init__(self, display, program, places):
        self.display = display
        self.places = places
        self.out = tempfile.TemporaryFile(dir=display.tmp)
        self.err = tempfile.TemporaryFile(dir=display.tmp)
        self.process = subprocess.Popen([program], env=display.env, stdout=self.out, stderr=self.err)
        display.started.append(self.process)
        self.window = wait_for(lambda: display.windows_titled(GAME_TITLE), "the game's window did not appear")[0]
        self.last_click = None

    def device(self, x, y):
        """A point of the client area in layout pixels, as X has it: the middle of its device pixels."""
        scale = self.display.scale
        return str(int((x + 0.5) * scale)), str(int((y + 0.5) * scale))

    def click(self, x, y, repeat=1, hold=False):
        # Two clicks on one spot within the double-click interval are one double click; the
        # table's separate clicks are a player's, who waits longer between them.
        if self.last_click and self.last_click[0] == (x, y):
            time.sleep(max(0.0, self.last_click[1] + DOUBLE_CLICK_SECONDS - time.monotonic()))
        press = ["mousedown"] if hold else ["click", "--repeat", str(repeat), "--delay", "80"]
        self.display.run("xdotool", "mousemove", "--window", self.window, *self.device(x, y), *press, "1")
        self.last_click = ((x, y), time.monotonic())
        time.sleep(0.15)

    def play(self, step):
        self.click(step["x"], step["y"], 2 if step["action"] == "double" else 1)

    def hold(self, step):
        """Presses the mouse button on the step's control and keeps it down."""
        self.click(step["x"], step["y"], hold=True)

    def release(self):
        self.display.run("xdotool", "mouseup", "1")
        time.sleep(0.15)

    def rest(self):
        """Moves the pointer onto the log, where no tip shows over the pictures."""
        self.display.run("xdotool", "mousemove", "--window", self.window, *self.device(self.places["log"]["x"],
                                                                                       self.places["log"]["y"]))

    def grab(self):
        """The window's client area as a PPM file's bytes."""
        return subprocess.run(["import", "-window", self.window, "-depth", "8", "ppm:-"],
                              env=self.display.env, capture_output=True).stdout

    def screen(self):
        """The window's client area, as a function of (x, y) in layout pixels to (r, g, b)."""
        data = self.grab()
        header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", data)
        if not header:
            fail("no screenshot of the window")
        width = int(header.group(1))
        pixels = data[header.end():]
        scale = self.display.scale

        def pixel(x, y):
            at = (int((y + 0.5) * scale) * width + int((x + 0.5) * scale)) * 3
            return tuple(pixels[at:at + 3])
        return pixel

    def marks(self, right):
        pixel = self.screen()
        return [pixel(place["right" if on_right else "left"]["x"] - FRAME_OFFSET,
                      place["right" if on_right else "left"]["y"]) == FRAME
                for place, on_right in zip(self.places["pieces"], right)]

    def log(self):
        """The whole log as the player copies it: LF line ends, as the desktop copies text."""
        # xclip stays behind to own the selection, so it must not hold our pipes.
        subprocess.run(["xclip", "-selection", "clipboard", "/dev/null"], env=self.display.env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.click(self.places["log"]["x"], self.places["log"]["y"])
        self.display.run("xdotool", "key", "--window", self.window, "ctrl+a", "ctrl+c")
        time.sleep(0.2)
        return subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=self.display.env,
                              capture_output=True).stdout.decode()

    def expect_log(self, text, where, seconds=10):
        """Waits for the log to read the table's Text; a slow machine may still be at the clicks."""
        expected = text.replace("\r\n", "\n")
        deadline = time.monotonic() + seconds
        seen = self.log()
        while seen != expected and time.monotonic() < deadline:
            time.sleep(0.2)
            seen = self.log()
        if seen != expected:
            fail(f"{where}: the log reads {seen!r}, expected {expected!r}")

    def close_and_expect_clean_exit(self):
        """Closes the window as its close button does: the program ends at once, status 0, silent."""
        self.display.run("wmctrl", "-i", "-c", self.window)
        try:
            status = self.process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            fail("the program still runs after its window was closed")
        if status != 0:
            fail(f"exit status {status}")
        for name, stream in (("standard output", self.out), ("standard error", self.err)):
            stream.seek(0)
            printed = stream.read()
            if printed:
                fail(f"printed on {name}: {printed.decode(errors='replace')}")
