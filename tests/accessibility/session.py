# A private desktop for the screen-reader tests: X display, session bus, AT-SPI bus, the game.
import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../support"))
from harness import fail, poll, start_window_manager, start_xvfb, stop  # noqa: E402

GAME_TITLE = "The Dorviks"


def wait_for(predicate, seconds=10.0, step=0.05):
    return poll(predicate, seconds, step)


class Session:
    """Starts everything on entry and ends what it started on exit, by process id."""

    def __init__(self, game, window_manager=False):
        self.game = game
        self.window_manager = window_manager
        self.tmp = tempfile.mkdtemp(prefix="dorviks-a11y-")
        self.processes = []
        self.game_process = None

    def __enter__(self):
        for name in ("runtime", "home", "config", "data", "cache"):
            os.makedirs(os.path.join(self.tmp, name), mode=0o700)
        os.environ.update({
            "XDG_RUNTIME_DIR": os.path.join(self.tmp, "runtime"),
            "HOME": os.path.join(self.tmp, "home"),
            "XDG_CONFIG_HOME": os.path.join(self.tmp, "config"),
            "XDG_DATA_HOME": os.path.join(self.tmp, "data"),
            "XDG_CACHE_HOME": os.path.join(self.tmp, "cache"),
            "QT_QPA_PLATFORM": "xcb",
            "LANG": "C.UTF-8",
            "NO_AT_BRIDGE": "0",
        })
        for name in ("WAYLAND_DISPLAY", "QT_SCALE_FACTOR", "AT_SPI_BUS", "QT_ACCESSIBILITY",
                     "QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "DBUS_SESSION_BUS_ADDRESS"):
            os.environ.pop(name, None)
        try:
            self._start_display()
            self._start_buses()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        stop(self.processes)
        shutil.rmtree(self.tmp, ignore_errors=True)
        return False

    def spawn(self, argv, **kwargs):
        process = subprocess.Popen(argv, **kwargs)
        self.processes.append(process)
        return process

    def _start_display(self):
        server, os.environ["DISPLAY"] = start_xvfb(os.environ)
        self.processes.append(server)
        if self.window_manager:
            start_window_manager(os.environ, self.processes)

    def _start_buses(self):
        bus = self.spawn(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        address = bus.stdout.readline().strip()
        if not address:
            fail("the session bus did not start")
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
        self.spawn(["/usr/libexec/at-spi-bus-launcher"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Toolkits make their objects reachable once the AT-SPI bus says assistive technology is on.
        # dbus-send comes with the bus itself, where gdbus would need a package of its own.
        enabled = lambda: subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
             "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:IsEnabled",
             "variant:boolean:true"],
            capture_output=True).returncode == 0
        if not wait_for(enabled):
            fail("the AT-SPI bus did not start")

    def start_game(self):
        self.game_stderr = open(os.path.join(self.tmp, "game.stderr"), "w+")
        self.game_process = self.spawn([self.game], stdout=subprocess.DEVNULL, stderr=self.game_stderr)
        return self.game_process

    def check_game(self, where):
        """Fails when the game has ended or a sanitizer in it has spoken."""
        self.game_stderr.flush()
        with open(self.game_stderr.name, encoding="utf-8", errors="replace") as err:
            faults = [line for line in err if "Sanitizer" in line or "runtime error:" in line]
        if faults:
            fail("%s: the game reported %s" % (where, "".join(faults[:5])))
        if self.game_process.poll() is not None:
            fail("%s: the game ended with status %d" % (where, self.game_process.returncode))


def load_scenario(path, name):
    with open(path, encoding="utf-8") as table:
        scenarios = json.load(table)["scenarios"]
    for scenario in scenarios:
        if scenario["name"] == name:
            return scenario
    fail("no scenario %r in %s" % (name, path))
