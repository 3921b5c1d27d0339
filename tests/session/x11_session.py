#!/usr/bin/python3
# The game in an X session: a command line that changes nothing, Qt's texts in Russian under an
# English locale, the window icon at every size, and no process of its own without a bus.
# Usage: x11_session.py DORVIKS
import os
import subprocess
import sys

from desktop import (CARET, HELP, LOG, Desktop, Image, check_window, close, drawn_capture, fail,
                     game_window, icons, run, wait_for, window_size)

GAME = os.path.abspath(sys.argv[1])
# What Qt would take as its own options, and what a program might print help for.
QT_OPTIONS = ["-qwindowtitle", "X", "-reverse", "-style", "windows", "--help"]
ICON_SIZES = [16, 32, 48, 64, 128, 256]


def check_icon(env, window):
    """The six sizes; returns the 32-pixel image."""
    images = wait_for(lambda: icons(env, window), seconds=10)
    sizes = [w for w, h, _ in images]
    if sorted(sizes) != ICON_SIZES or any(w != h for w, h, _ in images):
        fail("window icon sizes %s" % [(w, h) for w, h, _ in images])
    by_size = {w: pixels for w, _, pixels in images}
    base = by_size[32]
    opaque = sum(1 for argb in base if argb >> 24 == 255)
    if opaque < 200 or any(0 < argb >> 24 < 255 for argb in base):
        fail("the 32-pixel icon is no clean portrait: %d opaque pixels" % opaque)
    # Every other size repeats its pixels whole: each is a whole multiple of 32 enlarged, 16
    # keeps every second pixel, and 48 holds the portrait once in its middle.
    for size in ICON_SIZES:
        for y in range(size):
            for x in range(size):
                got = by_size[size][size * y + x]
                if size == 16:
                    want = base[32 * 2 * y + 2 * x]
                elif size == 48 and not (8 <= x < 40 and 8 <= y < 40):
                    if got >> 24 != 0:
                        fail("the 48-pixel icon's margin is not transparent at (%d, %d)" % (x, y))
                    continue
                elif size == 48:
                    want = base[32 * (y - 8) + x - 8]
                else:
                    factor = size // 32
                    want = base[32 * (y // factor) + x // factor]
                if got != want:
                    fail("the %d-pixel icon at (%d, %d) is %08x, not %08x" % (size, x, y, got, want))
    return base


def check_help_box(env, window):
    """The help box is as fixed as the window: no maximize, no resize."""
    run(["xdotool", "mousemove", "--window", window, str(HELP[0]), str(HELP[1]), "click", "1"], env)
    found = lambda: run(["xdotool", "search", "--onlyvisible", "--name", "^Help$"], env).stdout.split()
    boxes = wait_for(found)
    if not boxes:
        fail("the help box did not open")
    check_window(env, boxes[0], window_size(env, boxes[0]))
    close(env, boxes[0])
    if not wait_for(lambda: not found()):
        fail("the help box did not close")


def without_bus():
    """No session bus: the command line changes nothing, and nothing outlives the game."""
    with Desktop() as desktop:
        env = dict(desktop.base_env(), DISPLAY=desktop.start_x())
        shots = {}
        for name, args in (("plain", []), ("options", QT_OPTIONS)):
            desktop.start_game(GAME, env, args)
            window = game_window(env)
            check_window(env, window)
            shots[name] = drawn_capture(desktop, env, window, name, check_icon(env, window))
            if name == "options":
                check_help_box(env, window)
            if desktop.game.poll() is not None:
                fail("the game ended by itself with %s" % args)
            close(env, window)
            desktop.expect_silent_exit()
            desktop.expect_no_process_left()
        plain, options = Image(shots["plain"]), Image(shots["options"])
        changed = options.differences(plain, 0, 0, skip=[CARET])
        if (options.width, options.height) != (plain.width, plain.height) or changed:
            fail("the window looks different with %s: %d pixels" % (QT_OPTIONS, changed))


def run_until(listener, events, action, seconds):
    """Runs action beside AT-SPI's event loop, which listener ends by returning True."""
    import threading

    import pyatspi
    from gi.repository import GLib

    def heard(event):
        try:
            if listener(event):
                pyatspi.Registry.stop()
        except Exception:
            pass

    pyatspi.Registry.registerEventListener(heard, events)
    timeout = GLib.timeout_add(int(seconds * 1000), lambda: pyatspi.Registry.stop())
    threading.Thread(target=action, daemon=True).start()
    pyatspi.Registry.start()
    GLib.source_remove(timeout)
    pyatspi.Registry.deregisterEventListener(heard, events)


def context_menu_items(open_menu, seconds=30):
    """The names of the items of the first popup menu that shows on the AT-SPI bus while
    open_menu runs, and the menu. Qt lists no popup among an application's children: the menu
    is reached from the event that tells it shows."""
    import pyatspi

    items, menus = [], []

    def showing(event):
        if event.detail1 == 1 and event.source.getRole() == pyatspi.ROLE_POPUP_MENU:
            menu = event.source
            items.extend(menu.getChildAtIndex(i).name for i in range(menu.childCount))
            menus.append(menu)
            return True
        return False

    run_until(showing, "object:state-changed:showing", open_menu, seconds)
    return items, (menus[0] if menus else None)


def menu_closes(menu, close, seconds=30):
    """Whether the menu tells that it no longer shows once close has run. The menu is not asked:
    it is gone once closed, and Qt 6.8 warns of a question about an object it no longer has."""
    closed = []

    def hidden(event):
        if event.detail1 == 0 and event.source == menu:
            closed.append(menu)
            return True
        return False

    run_until(hidden, "object:state-changed:showing", close, seconds)
    return bool(closed)


def with_bus():
    """A session bus with AT-SPI: the game is on it, and its context menu speaks Russian."""
    with Desktop() as desktop:
        env = dict(desktop.base_env(), DISPLAY=desktop.start_x())
        bus = desktop.spawn(["dbus-daemon", "--session", "--nofork", "--print-address=1"], env,
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().strip()
        desktop.spawn(["/usr/libexec/at-spi-bus-launcher"], env,
                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        enable = ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                  "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:IsEnabled",
                  "variant:boolean:true"]
        if not wait_for(lambda: run(enable, env).returncode == 0):
            fail("the AT-SPI bus did not start")
        os.environ.update(env)
        desktop.start_game(GAME, env, QT_OPTIONS)
        window = game_window(env)

        def right_click_in_the_log():
            # The game is on the bus once its frame is there; then a right click opens the menu.
            import pyatspi
            wait_for(lambda: any(app.name == "dorviks" for app in pyatspi.Registry.getDesktop(0)), seconds=30)
            run(["xdotool", "mousemove", "--window", window, str(LOG[0]), str(LOG[1]), "click", "3"], env)
        items, menu = context_menu_items(right_click_in_the_log)
        names = [name.split("\t")[0].replace("&", "") for name in items if name]
        if names != ["Копировать", "Выделить всё"]:
            fail("the log's context menu reads %s" % items)
        # The window is closed only once the menu has taken its Escape, as a player would see it
        # go first: a key event still queued when the program ends is never freed, and the leak
        # check would report it.
        if not menu_closes(menu, lambda: run(["xdotool", "key", "Escape"], env)):
            fail("the log's context menu did not close on Escape")
        close(env, window)
        desktop.expect_silent_exit()


without_bus()
with_bus()
