#!/usr/bin/python3
# The game in a Wayland session under weston: through the X display where the session has one,
# natively where it has none, with its fixed size announced and maximize refused.
# Usage: wayland_session.py DORVIKS
import os
import re
import sys

from desktop import (CARET, CLIENT_SIZE, GAME_TITLE, PIECE0, PIECE0_BOX, Desktop, Image,
                     check_window, close, drawn_capture, fail, game_window, icons, run, wait_for)

GAME = os.path.abspath(sys.argv[1])
# libwayland 1.21 writes an object as "xdg_toplevel@15", 1.23 as "xdg_toplevel#15".
TOPLEVEL = re.compile(r"xdg_toplevel[@#]\d+\.(\w+)\(([^)]*)\)")


def wayland_env(desktop, x_display=None):
    env = dict(desktop.base_env(), WAYLAND_DISPLAY=desktop.wayland_socket, XDG_SESSION_TYPE="wayland")
    if x_display:
        env["DISPLAY"] = x_display
    return env


def toplevel_requests(desktop):
    return TOPLEVEL.findall(desktop.protocol())


def through_x():
    """With an X display in the session the window opens there, and not on the compositor.
    Returns the window's client area as a picture, for the native runs to compare with."""
    with Desktop() as desktop:
        x_display = desktop.start_x()
        desktop.start_weston("headless")
        env = wayland_env(desktop, x_display)
        desktop.start_game(GAME, env)
        x_env = dict(desktop.base_env(), DISPLAY=x_display)
        window = game_window(x_env)
        check_window(x_env, window)
        base = wait_for(lambda: dict((w, p) for w, _, p in icons(x_env, window)).get(32))
        reference = Image(drawn_capture(desktop, x_env, window, "x", base))
        if "libQt6XcbQpa" not in desktop.game_libraries():
            fail("the game does not use X")
        if toplevel_requests(desktop):
            fail("the game opened a window on the compositor too: %s" % toplevel_requests(desktop))
        close(x_env, window)
        desktop.expect_silent_exit()
        return reference


def native_window(desktop, env):
    """Starts the game natively and checks what it tells the compositor about its window."""
    desktop.start_game(GAME, desktop.wayland_sanitizers(env))
    wanted = [("set_title", '"%s"' % GAME_TITLE), ("set_min_size", "%d, %d" % CLIENT_SIZE),
              ("set_max_size", "%d, %d" % CLIENT_SIZE)]
    if not wait_for(lambda: all(request in toplevel_requests(desktop) for request in wanted)):
        fail("the window announced %s, not %s" % (toplevel_requests(desktop), wanted))
    libraries = desktop.game_libraries()
    if "libQt6WaylandClient" not in libraries or "libQt6XcbQpa" in libraries:
        fail("the game does not run natively on the compositor")


def find_client(shot_path, reference):
    """Where the game's client area lies in a picture of the screen: every pixel of the area
    as in the X window, but for the blinking caret and the first human, who may bear a mark."""
    shot = Image(shot_path)
    # A strip of ground texture right of the second human: no icon, no border, no caret.
    places = shot.find(reference, 44, 120)
    find_client.nearest = None
    left_out = [CARET, PIECE0_BOX[:2] + (PIECE0_BOX[2],) * 2]
    for left, top in places:
        count = shot.differences(reference, left, top, skip=left_out)
        if count == 0:
            return shot, (left, top)
        find_client.nearest = (count, (left, top))
    return shot, None


def not_found(case):
    """Why no client area was found: none of the texture, or how far the nearest place was off."""
    seen = find_client.nearest
    detail = "pixels differ at %s: %d" % (seen[1], seen[0]) if seen else "the ground texture is nowhere"
    return "%s: no %dx%d client area like the X window's on the compositor (%s)" % (case, *CLIENT_SIZE, detail)


def absent_display():
    return next(":%d" % n for n in range(91, 100) if not os.path.exists("/tmp/.X11-unix/X%d" % n))


def headless(reference):
    """Natively on weston's headless output, where the session's environment asks for it: the
    window shows the client area of the X run, whole."""
    for case, with_x, extra in (("the platform the user chose", True, {"QT_QPA_PLATFORM": "wayland"}),
                                ("an X display that is gone", False, {"DISPLAY": absent_display()})):
        with Desktop() as desktop:
            x_display = desktop.start_x(window_manager=False) if with_x else None
            desktop.start_weston("headless")
            native_window(desktop, dict(wayland_env(desktop, x_display), **extra))

            def located():
                shot = desktop.wayland_shot("native-%d" % len(os.listdir(desktop.tmp)))
                return find_client(shot, reference)[1]
            if not wait_for(located, seconds=30, step=0.5):
                fail(not_found(case))
            if desktop.game.poll() is not None:
                fail("%s: the game ended" % case)
            desktop.game.terminate()
            desktop.game.wait(timeout=10)
            for name in (desktop.game_out, desktop.game_err):
                if desktop.read(name):
                    fail("%s: the game printed %r" % (case, desktop.read(name)))


def pointer_to(x_env, x, y):
    # weston's X11 output moves its own pointer by the X pointer's moves, not to where the X
    # pointer is: a move far up and left pins it to the corner, the next one takes it to (x, y).
    run(["xdotool", "mousemove", "1023", "767", "sleep", "0.1", "mousemove", "0", "0", "sleep", "0.1",
         "mousemove", str(x), str(y), "sleep", "0.2"], x_env)


def clicked(x_env, x, y):
    pointer_to(x_env, x, y)
    run(["xdotool", "click", "1"], x_env)
    # Away from the window, so that neither the pointer nor a tool tip hides a part of it.
    pointer_to(x_env, 1000, 750)


def with_input(reference):
    """Natively, on weston's X11 output, where the mouse reaches it: a click marks a piece, the
    title bar's maximize leaves the window as it is, and its close button ends the game."""
    with Desktop() as desktop:
        outer = desktop.start_x(window_manager=False)
        desktop.start_weston("x11", outer)
        x_env = dict(desktop.base_env(), DISPLAY=outer)
        native_window(desktop, wayland_env(desktop))
        screen = desktop.path("screen.png")

        def shot():
            run(["import", "-window", "root", screen], x_env)
            return find_client(screen, reference)
        # The pointer may start where the window opens; it is kept off the client area.
        pointer_to(x_env, 1000, 750)
        found = wait_for(lambda: shot()[1], seconds=30, step=0.5)
        if not found:
            fail(not_found("input"))
        left, top = found

        # The first human gets a mark: its box changes, and only its box.
        clicked(x_env, left + PIECE0[0], top + PIECE0[1])
        box_left, box_top, size = PIECE0_BOX
        box = (box_left, box_top, size, size)

        def marked():
            picture, place = shot()
            return place == (left, top) and \
                picture.differences(reference.region(*box), left + box_left, top + box_top) > 0
        if not wait_for(marked, seconds=20, step=0.5):
            fail("a click on the first human did not mark it")

        # Qt's title bar draws maximize left of close, at the window's top right; the window
        # asks to be maximized, is put back at once, and keeps its place and its size.
        title_y = top - 16
        right = left + CLIENT_SIZE[0] + 3
        requests = lambda: [name for name, _ in toplevel_requests(desktop)]
        # On a busy machine weston may miss a move of the pointer; a player whose click did
        # nothing clicks again.
        for _ in range(3):
            clicked(x_env, right - 39, title_y)
            if wait_for(lambda: "set_maximized" in requests(), seconds=5):
                break
        if not wait_for(lambda: "unset_maximized" in requests()):
            fail("maximize was not taken back: %s" % requests())
        if "set_maximized" not in requests():
            fail("no maximize was asked: %s" % requests())
        if not wait_for(lambda: shot()[1] == (left, top), seconds=20, step=0.5):
            fail("the window changed after maximize: client area now at %s" % (shot()[1],))

        for _ in range(3):
            clicked(x_env, right - 16, title_y)
            if wait_for(lambda: desktop.game.poll() is not None, seconds=5):
                break
        desktop.expect_silent_exit()
        desktop.expect_no_process_left()


reference = through_x()
headless(reference)
with_input(reference)
