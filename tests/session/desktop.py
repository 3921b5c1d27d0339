# A private desktop for the session tests: X displays, weston, a session bus, the game, pixels.
import os
import re
import shutil
import subprocess
import sys
import tempfile
import uuid

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../support"))
from harness import fail, poll, start_window_manager, start_xvfb, stop  # noqa: E402

GAME_TITLE = "The Dorviks"
CLIENT_SIZE = (371, 446)
# Displays kept for these tests, so that they never meet another test's display.
# Every process the game starts inherits this variable; a test finds them by it.
MARKER = "DORVIKS_SESSION_TEST"
# Where a player clicks, in client pixels: the first human on the left bank, the log, help.
PIECE0 = (24, 76)
LOG = (100, 380)
HELP = (356, 20)
# The first human's box on the left bank: left, top, size.
PIECE0_BOX = (8, 60, 32)
# The log's caret blinks; this strip of its first line is left out when pictures are compared.
CARET = (0, 336, 24, 30)


def wait_for(predicate, seconds=20.0, step=0.1):
    return poll(predicate, seconds, step)


def run(argv, env=None, **kwargs):
    return subprocess.run(argv, env=env, capture_output=True, text=True, **kwargs)


class Desktop:
    """Starts what a test needs and, on exit, ends what it started, by process id."""

    def __init__(self):
        self.tmp = tempfile.mkdtemp(prefix="dorviks-session-")
        self.processes = []
        self.marker = uuid.uuid4().hex
        self.runtime = self.path("runtime")
        os.mkdir(self.runtime, 0o700)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        stop(self.processes)
        shutil.rmtree(self.tmp, ignore_errors=True)
        return False

    def path(self, name):
        return os.path.join(self.tmp, name)

    def spawn(self, argv, env, **kwargs):
        process = subprocess.Popen(argv, env=env, **kwargs)
        self.processes.append(process)
        return process

    def base_env(self):
        """The environment of a user's session stripped of everything a test decides itself."""
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("QT_", "WAYLAND_", "DBUS_", "XDG_", "AT_SPI")) and k != "DISPLAY"}
        env.update({"XDG_RUNTIME_DIR": self.runtime, "HOME": self.tmp, "LANG": "C.UTF-8",
                    "LC_ALL": "", "LANGUAGE": ""})
        return env

    # X displays -----------------------------------------------------------------------------

    def start_x(self, window_manager=True):
        """A new Xvfb on a free display, optionally with openbox; returns ':N'."""
        server, display = start_xvfb(self.base_env())
        self.processes.append(server)
        env = dict(self.base_env(), DISPLAY=display)
        if window_manager:
            start_window_manager(env, self.processes)
        return display

    # weston ---------------------------------------------------------------------------------

    def start_weston(self, backend, x_display=None):
        """weston on its own socket, logging every request of its clients; returns the socket."""
        socket = "dorviks-" + self.marker[:8]
        env = self.base_env()
        env["WAYLAND_DEBUG"] = "server"
        if x_display:
            env["DISPLAY"] = x_display
        self.weston_log = self.path("weston.log")
        argv = ["weston", "--backend=%s-backend.so" % backend, "--socket=" + socket, "--use-pixman",
                "--width=1024", "--height=768", "--idle-time=0", "--debug",
                "--log=" + self.path("weston.messages")]
        self.spawn(argv, env, stdout=subprocess.DEVNULL, stderr=open(self.weston_log, "w"))
        if not wait_for(lambda: os.path.exists(os.path.join(self.runtime, socket))):
            fail("weston did not start: " + self.read(self.path("weston.messages")))
        # The shell is ready once its panel has drawn; before that a window may still move.
        wait_for(lambda: "weston_desktop_shell" in self.protocol(), seconds=10)
        self.wayland_socket = socket
        return socket

    def protocol(self):
        return self.read(self.weston_log)

    def wayland_shot(self, name):
        """The whole output of a headless weston, as a PNG file."""
        env = dict(self.base_env(), WAYLAND_DISPLAY=self.wayland_socket)
        folder = self.path("shots-" + name)
        os.mkdir(folder)
        result = run(["weston-screenshooter"], env, cwd=folder, timeout=30)
        shots = os.listdir(folder)
        if result.returncode != 0 or not shots:
            fail("weston-screenshooter: %s %s" % (result.stdout, result.stderr))
        return os.path.join(folder, shots[0])

    # The game -------------------------------------------------------------------------------

    def start_game(self, game, env, args=()):
        env = dict(env)
        env[MARKER] = self.marker
        self.game_out = self.path("game.out")
        self.game_err = self.path("game.err")
        self.game = self.spawn([game, *args], env, stdout=open(self.game_out, "w"),
                               stderr=open(self.game_err, "w"))
        return self.game

    def wayland_sanitizers(self, env):
        """Under the sanitizers, what a native run needs: Qt's Wayland plugin leaks a little at
        exit, and those leaks are told from the game's by full stacks and narrow suppressions
        added to the project's own."""
        if "ASAN_OPTIONS" not in env:
            return env
        env = dict(env, ASAN_OPTIONS=env["ASAN_OPTIONS"] + ":fast_unwind_on_malloc=0")
        options = [o for o in env.get("LSAN_OPTIONS", "").split(":") if o]
        merged = self.path("lsan.supp")
        with open(merged, "w") as out:
            for option in options:
                if option.startswith("suppressions="):
                    out.write(self.read(option.split("=", 1)[1]) + "\n")
            out.write(self.read(os.path.join(os.path.dirname(os.path.abspath(__file__)), "wayland.supp")))
        options = [o for o in options if not o.startswith("suppressions=")] + ["suppressions=" + merged]
        env["LSAN_OPTIONS"] = ":".join(options)
        return env

    def game_libraries(self):
        try:
            with open("/proc/%d/maps" % self.game.pid) as maps:
                return maps.read()
        except OSError:
            return ""

    def expect_silent_exit(self, seconds=10):
        """The game ends by itself within the time, with status 0 and nothing printed."""
        try:
            status = self.game.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            fail("the game still runs")
        if status != 0:
            fail("exit status %d; stderr: %s" % (status, self.read(self.game_err)))
        for name in (self.game_out, self.game_err):
            if self.read(name):
                fail("the game printed: %r" % self.read(name))

    def expect_no_process_left(self):
        """No process that inherited the game's environment outlives it."""
        left = []
        for pid in os.listdir("/proc"):
            if not pid.isdigit():
                continue
            try:
                with open("/proc/%s/environ" % pid, "rb") as environ:
                    if (MARKER + "=" + self.marker).encode() in environ.read().split(b"\0"):
                        with open("/proc/%s/cmdline" % pid, "rb") as cmdline:
                            left.append(cmdline.read().replace(b"\0", b" ").decode(errors="replace"))
            except OSError:
                continue
        if left:
            fail("processes outlive the game: %s" % left)

    @staticmethod
    def read(name):
        try:
            with open(name, encoding="utf-8", errors="replace") as f:
                return f.read()
        except OSError:
            return ""


# The game's X window -----------------------------------------------------------------------

def game_window(env):
    def find():
        found = run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % GAME_TITLE], env)
        return found.stdout.split()
    windows = wait_for(find)
    if not windows:
        fail("no window titled %r; windows: %s" % (GAME_TITLE, run(["wmctrl", "-l"], env).stdout))
    return windows[0]


def close(env, window):
    run(["wmctrl", "-i", "-c", window], env)


def icons(env, window):
    """The images of _NET_WM_ICON as (width, height, [ARGB pixels])."""
    out = run(["xprop", "-len", "100000000", "-id", window, "-f", "_NET_WM_ICON", "32c", "=$0+", "_NET_WM_ICON"], env).stdout
    numbers = [int(n) for n in out.split("=", 1)[1].replace(",", " ").split()] if "=" in out else []
    images = []
    while len(numbers) >= 2:
        width, height = numbers[0], numbers[1]
        images.append((width, height, numbers[2:2 + width * height]))
        numbers = numbers[2 + width * height:]
    return images


def portrait_mismatch(base, client_png):
    """Where the 32-pixel icon and the first human on the left bank differ, or None: each opaque
    pixel of the icon must equal the window's pixel; the transparent ones show the ground."""
    left, top, size = PIECE0_BOX
    client = Image(client_png, (left, top, size, size))
    for y in range(32):
        for x in range(32):
            argb = base[32 * y + x]
            if argb >> 24 == 255 and client.pixel(x, y) != ((argb >> 16) & 255, (argb >> 8) & 255, argb & 255):
                return (x, y)
    return None


def drawn_capture(desktop, env, window, name, base):
    """The window's client area once it shows the first human; a slow machine may need a while."""
    path = desktop.path(name + ".png")
    if not wait_for(lambda: run(["import", "-window", window, path], env).returncode == 0
                    and portrait_mismatch(base, path) is None):
        fail("the 32-pixel icon differs from the first human at %s" % (portrait_mismatch(base, path),))
    return path


def check_window(env, window, size=CLIENT_SIZE):
    """The window has its client size, announces it as its least and greatest size, and the
    window manager offers neither maximize nor resize."""
    info = run(["xwininfo", "-id", window], env).stdout
    width = int(info.split("Width:")[1].split()[0])
    height = int(info.split("Height:")[1].split()[0])
    if (width, height) != size:
        fail("client area %dx%d, not %dx%d" % (width, height, *size))
    hints = run(["xprop", "-id", window, "WM_NORMAL_HINTS"], env).stdout
    for kind in ("minimum", "maximum"):
        if "program specified %s size: %d by %d" % (kind, *size) not in hints:
            fail("no %s size of %dx%d: %s" % (kind, *size, hints))
    actions = run(["xprop", "-id", window, "_NET_WM_ALLOWED_ACTIONS"], env).stdout
    if "MAXIMIZE" in actions or "_NET_WM_ACTION_RESIZE" in actions:
        fail("the window manager offers: %s" % actions)


def window_size(env, window):
    info = run(["xwininfo", "-id", window], env).stdout
    return int(info.split("Width:")[1].split()[0]), int(info.split("Height:")[1].split()[0])


# Pictures ---------------------------------------------------------------------------------------

class Image:
    """An RGB picture as ImageMagick writes it in PPM, with its pixels as (r, g, b) tuples."""

    def __init__(self, path, crop=None):
        argv = ["convert", path]
        if crop:
            x, y, width, height = crop
            argv += ["-crop", "%dx%d+%d+%d" % (width, height, x, y), "+repage"]
        data = subprocess.run(argv + ["-depth", "8", "ppm:-"], capture_output=True, check=True).stdout
        match = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", data)
        self.width, self.height = int(match.group(1)), int(match.group(2))
        self.data = data[match.end():]

    def region(self, x, y, width, height):
        part = Image.__new__(Image)
        part.width, part.height = width, height
        part.data = b"".join(self.row(x, y + row, width) for row in range(height))
        return part

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.data[i:i + 3])

    def row(self, x, y, length):
        i = 3 * (y * self.width + x)
        return self.data[i:i + 3 * length]

    def find(self, reference, rx, ry, length=24):
        """Every place where reference's row segment at (rx, ry) lies in this picture, as the
        top-left corner reference would have there."""
        needle = reference.row(rx, ry, length)
        places = []
        for y in range(self.height):
            start = 3 * y * self.width
            line = self.data[start:start + 3 * self.width]
            i = line.find(needle)
            while i >= 0:
                if i % 3 == 0:
                    places.append((i // 3 - rx, y - ry))
                i = line.find(needle, i + 1)
        return places

    def differences(self, reference, left, top, skip=()):
        """Pixels of reference that differ from this picture with reference put at (left, top);
        pixels inside any (x, y, w, h) of skip are not compared."""
        count = 0
        for y in range(reference.height):
            for x in range(reference.width):
                if any(sx <= x < sx + sw and sy <= y < sy + sh for sx, sy, sw, sh in skip):
                    continue
                px, py = left + x, top + y
                if not (0 <= px < self.width and 0 <= py < self.height) or \
                        self.pixel(px, py) != reference.pixel(x, y):
                    count += 1
        return count
