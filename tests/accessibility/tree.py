# What a screen reader finds of the game on the AT-SPI bus, and its actions, each call timed.
import time

import pyatspi

from session import GAME_TITLE, fail, wait_for

LEFT_BANK = "левый берег"
RIGHT_BANK = "правый берег"
# An action must answer at once, whatever the click it makes opens.
ACTION_SECONDS = 1.0


def bank(node):
    """The bank a piece or the boat names after a comma, or None for a control that tells none."""
    name = node.name or ""
    for words in (LEFT_BANK, RIGHT_BANK):
        if name.endswith(", " + words):
            return words
    return None


def children(node):
    try:
        return [node.getChildAtIndex(i) for i in range(node.childCount)]
    except Exception:
        return []


def role(node):
    """The node's AT-SPI role as its value: the names change between versions ("push button" in
    AT-SPI 2.46 is "button" in 2.56)."""
    return node.getRole()


def role_name(value):
    """A role value as one name on every version, for messages: pyatspi's, ROLE_PUSH_BUTTON."""
    return str(pyatspi.Role(int(value)))


def states(node):
    return set(node.getState().getStates())


def game_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        if app is not None and any(child is not None and role(child) == pyatspi.ROLE_FRAME
                                   and child.name == GAME_TITLE for child in children(app)):
            return app
    return None


class Game:
    def __init__(self):
        self.app = wait_for(game_app, seconds=30)
        if not self.app:
            fail("the game's frame %r did not appear on the AT-SPI bus" % GAME_TITLE)
        self.frame = next(c for c in children(self.app) if role(c) == pyatspi.ROLE_FRAME and c.name == GAME_TITLE)
        self.slowest_action = 0.0

    def controls(self):
        return children(self.frame)

    def pieces_and_buttons(self):
        return [c for c in self.controls() if role(c) in (pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_PUSH_BUTTON)]

    def at(self, x, y):
        """The control whose extents, in window coordinates, hold the point a player would click."""
        for control in self.pieces_and_buttons():
            box = control.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
            if box.x <= x < box.x + box.width and box.y <= y < box.y + box.height:
                return control
        fail("no control of the tree at (%d, %d)" % (x, y))

    def pieces(self):
        """The six check boxes, top to bottom as they stand on screen."""
        found = [c for c in self.controls() if role(c) == pyatspi.ROLE_CHECK_BOX]
        if len(found) != 6:
            fail("%d check boxes in the tree, not 6" % len(found))
        return sorted(found, key=lambda c: c.queryComponent().getExtents(pyatspi.WINDOW_COORDS).y)

    def boat(self):
        boats = [c for c in self.controls() if role(c) == pyatspi.ROLE_PUSH_BUTTON and bank(c)]
        if len(boats) != 1:
            fail("%d push buttons that tell a bank, not 1" % len(boats))
        return boats[0]

    def help_button(self):
        helps = [c for c in self.controls() if role(c) == pyatspi.ROLE_PUSH_BUTTON and not bank(c)]
        if len(helps) != 1:
            fail("%d push buttons that tell no bank, not 1" % len(helps))
        return helps[0]

    def log(self):
        logs = [c for c in self.controls() if role(c) == pyatspi.ROLE_TEXT]
        if len(logs) != 1:
            fail("%d text nodes in the window, not 1" % len(logs))
        return logs[0]

    def log_text(self):
        text = self.log().queryText()
        return text.getText(0, text.characterCount)

    def press(self, node, name="Press"):
        action = node.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        if name not in names:
            fail("%r (%s) has no action %r, only %r" % (node.name, role_name(role(node)), name, names))
        started = time.monotonic()
        try:
            action.doAction(names.index(name))
        except Exception as error:
            fail("the %r action of %r had no answer after %.1f s: %s"
                 % (name, node.name, time.monotonic() - started, error))
        took = time.monotonic() - started
        self.slowest_action = max(self.slowest_action, took)
        if took > ACTION_SECONDS:
            fail("the %r action of %r took %.2f s" % (name, node.name, took))

    def box(self):
        """The open message box: a top-level node of the app other than the game's frame."""
        for node in children(self.app):
            try:
                if node is not None and not (role(node) == pyatspi.ROLE_FRAME and node.name == GAME_TITLE):
                    if pyatspi.STATE_SHOWING in states(node):
                        return node
            except Exception:
                # A box that is going away can vanish between listing and asking: it is gone.
                continue
        return None

    def box_texts(self, box):
        texts = []

        def walk(node):
            for child in children(node):
                if role(child) == pyatspi.ROLE_LABEL and child.name:
                    texts.append(child.name)
                walk(child)

        walk(box)
        return texts

    def box_button(self, box, label="OK"):
        found = []

        def walk(node):
            for child in children(node):
                if role(child) == pyatspi.ROLE_PUSH_BUTTON and child.name.replace("&", "") == label:
                    found.append(child)
                walk(child)

        walk(box)
        if len(found) != 1:
            fail("%d %r buttons in the box %r" % (len(found), label, box.name))
        return found[0]
