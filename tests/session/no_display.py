#!/usr/bin/python3
# The game where it reaches no display: one line on stderr and status 1, no abort and no core,
# whether no display is named, the X display named does not exist or the Wayland socket is dead.
# Usage: no_display.py DORVIKS
import os
import random
import resource
import socket
import subprocess
import sys

from desktop import Desktop, fail

GAME = os.path.abspath(sys.argv[1])


def absent_x_display():
    """A display number that no X server holds: no socket of that number in the X folder."""
    while True:
        number = random.randint(20000, 60000)
        if not os.path.exists("/tmp/.X11-unix/X%d" % number):
            return ":%d" % number


def dead_wayland_socket(desktop):
    """A compositor's socket left behind: the file is there, nobody listens."""
    path = os.path.join(desktop.runtime, "wayland-dead")
    listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    listener.bind(path)
    listener.close()
    return "wayland-dead"


def allow_core():
    # A program that aborts leaves its core in its folder: the test would see it.
    resource.setrlimit(resource.RLIMIT_CORE, (resource.RLIM_INFINITY, resource.RLIM_INFINITY))


def check(desktop, name, extra):
    env = dict(desktop.base_env(), **extra)
    folder = desktop.path(name)
    os.mkdir(folder)
    try:
        result = subprocess.run([GAME], env=env, cwd=folder, capture_output=True, text=True, timeout=60,
                                preexec_fn=allow_core)
    except subprocess.TimeoutExpired:
        fail("%s: the game did not end within 60 s" % name)
    lines = result.stderr.splitlines()
    if result.returncode != 1:
        fail("%s: status %d, not 1; stderr %r" % (name, result.returncode, result.stderr))
    if len(lines) != 1 or not result.stderr.endswith("\n") or not lines[0].startswith("dorviks: "):
        fail("%s: stderr is not one line of the game's: %r" % (name, result.stderr))
    if any(word in result.stderr for word in ("Qt", "plugin", "Reinstalling")):
        fail("%s: the line speaks of Qt: %r" % (name, lines[0]))
    for variable, value in extra.items():
        if variable == "XDG_SESSION_TYPE":
            continue
        if "%s=%s" % (variable, value) not in lines[0]:
            fail("%s: the line does not name %s=%s: %r" % (name, variable, value, lines[0]))
    if result.stdout:
        fail("%s: something on stdout: %r" % (name, result.stdout))
    if os.listdir(folder):
        fail("%s: the game left %s behind" % (name, os.listdir(folder)))
    print("%s: %s" % (name, lines[0]))


with Desktop() as desktop:
    check(desktop, "nothing", {})
    check(desktop, "absent_x", {"DISPLAY": absent_x_display()})
    check(desktop, "dead_wayland", {"WAYLAND_DISPLAY": dead_wayland_socket(desktop)})
    # A Wayland session's own word for itself makes Qt try Wayland first; still one line.
    check(desktop, "dead_wayland_session", {"WAYLAND_DISPLAY": "wayland-dead", "XDG_SESSION_TYPE": "wayland"})
print("PASS")
