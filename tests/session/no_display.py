#!/usr/bin/python3
# The game where it reaches no display it can show itself on: one line of its own on stderr and
# status 1, no abort, no core and no line of the libraries', whether no display is named, the X
# display named does not exist or refuses the game, the Wayland socket is dead or cannot be found
# without a runtime folder, or the X display has too few colours for the window to be drawn.
# Usage: no_display.py DORVIKS
import os
import random
import resource
import socket
import subprocess
import sys

from desktop import Desktop, fail, start_window_manager, start_xvfb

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


def refusing_x_display(desktop):
    """An X server that lets in only those who show its cookie; the game has none."""
    cookies = desktop.path("server.auth")
    name, cookie = b"MIT-MAGIC-COOKIE-1", os.urandom(16)
    with open(cookies, "wb") as out:
        # One entry for any address and display: family, address, number, name, data.
        out.write(b"\xff\xff" + b"\x00\x00" + b"\x00\x00")
        for field in (name, cookie):
            out.write(len(field).to_bytes(2, "big") + field)
    server, display = start_xvfb(desktop.base_env(), options=["-auth", cookies])
    desktop.processes.append(server)
    return display


def shallow_x_display(desktop):
    """An X display of 8 bits a pixel, with a window manager as a desktop has."""
    server, display = start_xvfb(desktop.base_env(), screen="320x240x8")
    desktop.processes.append(server)
    env = dict(desktop.base_env(), DISPLAY=display)
    start_window_manager(env, desktop.processes)
    return display


def allow_core():
    # A program that aborts leaves its core in its folder: the test would see it.
    resource.setrlimit(resource.RLIMIT_CORE, (resource.RLIM_INFINITY, resource.RLIM_INFINITY))


def check(desktop, name, extra):
    """extra: variables set for the run, or taken out where None."""
    env = dict(desktop.base_env(), **extra)
    env = {k: v for k, v in env.items() if v is not None}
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
        if variable in ("XDG_SESSION_TYPE", "XAUTHORITY"):
            continue
        named = "%s не задана" % variable if value is None else "%s=%s" % (variable, value)
        if named not in lines[0]:
            fail("%s: the line does not name %s: %r" % (name, named, lines[0]))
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
    # libwayland finds a socket named without a path in the runtime folder, and says so itself.
    check(desktop, "wayland_without_runtime", {"WAYLAND_DISPLAY": "wayland-0", "XDG_RUNTIME_DIR": None})
    # libxcb writes the server's refusal itself.
    check(desktop, "x_refuses", {"DISPLAY": refusing_x_display(desktop),
                                 "XAUTHORITY": desktop.path("no-cookies")})
    check(desktop, "x_8_bits", {"DISPLAY": shallow_x_display(desktop)})
print("PASS")
