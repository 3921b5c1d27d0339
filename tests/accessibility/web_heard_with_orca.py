#!/usr/bin/python3
# Orca on the page in Chromium, over AT-SPI on a private desktop: a mark, an unmark, a crossing with
# its bank, a refusal and the win are each spoken once, in the game's words, from the page's live
# region; the buttons are activated the way Orca activates them, through their accessible action.
# Then the game is played by Orca's own keys, as a blind player plays it: B, Shift+B and the arrows
# move the reader to a piece, the boat or help in browse mode, and Enter or Space there, in browse
# mode and in focus mode (Orca+A, made sticky), is one click; each box's prompt and each announcement is said
# once, and nothing is said again once a box closes.
# Usage: web_heard_with_orca.py PAGE_DIR SERVER_MJS SCENARIOS_JSON ORCA_LOG
import os
import re
import shutil
import subprocess
import sys
import time

from session import Session, fail, load_scenario, wait_for

GAME_TITLE = "The Dorviks"
# A bank in any of the words the game or a name uses for it.
BANKS = re.compile("берег")
# The scenario and its steps that hold each kind of announcement once, and its last step played.
PLAYED = (("marks", 3), ("refusals", 2), ("solution", 22))
# The scenarios played by keys, and how many of their steps: the marks with help and a piece
# pressed twice, and the refusals' boxes.
BY_KEYS = (("marks", 17), ("refusals", 4))
# The mode and the key that clicks, each for two played steps in turn.
WAYS = (("browse", "Return"), ("browse", "space"), ("focus", "space"), ("focus", "Return"))
# Orca's modifier in its desktop layout.
ORCA_KEY = "Insert"
MODES = {"browse": "Browse mode", "focus": "Focus mode"}
STICKY = {"focus": 2, "browse": 3}


def chromium_path():
    for name in (os.environ.get("CHROMIUM"), "chromium", "chromium-browser"):
        if name and shutil.which(name):
            return shutil.which(name)
    fail("no Chromium on PATH")


def start_server(session, page_dir, server_mjs):
    server = session.spawn(["node", server_mjs, page_dir, "0"], stdout=subprocess.PIPE, text=True)
    line = server.stdout.readline()
    url = next((word for word in line.split() if word.startswith("http://127.0.0.1:")), None)
    if not url:
        fail("the page's server did not start: %r" % line)
    return url


def start_chromium(session, url):
    profile = os.path.join(session.tmp, "chromium")
    argv = [chromium_path(), "--user-data-dir=" + profile, "--no-first-run", "--disable-gpu",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            "--force-renderer-accessibility", "--window-size=520,640", "--new-window", url]
    if os.getuid() == 0:
        argv.insert(1, "--no-sandbox")
    return session.spawn(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                         env=dict(os.environ, ACCESSIBILITY_ENABLED="1"))


class Page:
    """The game's page as Orca finds it in Chromium's tree."""

    def __init__(self):
        import pyatspi
        self.pyatspi = pyatspi
        self.document = wait_for(self._document, seconds=60)
        if not self.document:
            fail("Chromium's document %r did not appear on the AT-SPI bus" % GAME_TITLE)

    def _walk(self, node, depth=0):
        if node is None or depth > 40:
            return
        yield node
        try:
            kids = [node.getChildAtIndex(i) for i in range(node.childCount)]
        except Exception:
            return
        for kid in kids:
            yield from self._walk(kid, depth + 1)

    def _document(self):
        desktop = self.pyatspi.Registry.getDesktop(0)
        for app in (desktop.getChildAtIndex(i) for i in range(desktop.childCount)):
            if app is None or "chrom" not in (app.name or "").lower():
                continue
            for node in self._walk(app):
                try:
                    if node.getRole() == self.pyatspi.ROLE_DOCUMENT_WEB and node.name == GAME_TITLE:
                        # Ready once the board's buttons are in.
                        if self.button_named("Ульвен Дорвик, левый берег", node):
                            return node
                except Exception:
                    continue
        return None

    def buttons(self, root=None):
        found = []
        for node in self._walk(root or self.document):
            try:
                if node.getRole() in (self.pyatspi.ROLE_PUSH_BUTTON, self.pyatspi.ROLE_TOGGLE_BUTTON):
                    found.append(node)
            except Exception:
                continue
        return found

    def button_named(self, prefix, root=None):
        for node in self.buttons(root):
            if (node.name or "").startswith(prefix):
                return node
        return None

    def activate(self, node):
        action = node.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        if not names:
            fail("%r has no action for a screen reader" % node.name)
        action.doAction(0)


def key(name):
    subprocess.run(["xdotool", "key", name], check=True)


class Reader:
    """Orca's keys on the page, each press waited for until Orca has said what it brings."""

    def __init__(self, orca, page):
        self.orca, self.page = orca, page
        self.place = None
        self.mode = None

    def press(self, name, matches, what, seconds=20):
        start = len(self.orca.utterances())
        key(name)
        found = self.orca.wait_for_utterance(matches, seconds, start=start)
        if found is None:
            fail("%s: Orca said %r" % (what, self.orca.utterances()[start:]))
        return start, found

    def switch(self, mode):
        """Orca+A pressed twice makes focus mode sticky, three times browse mode, whatever the mode
        was: the first press toggles it. Orca goes from one to the other on its own as the focus
        moves (after a click in focus mode, out of a box), and Orca 48 says nothing of that."""
        if self.mode == mode:
            return
        start = len(self.orca.utterances())
        subprocess.run(["xdotool", "key", "--delay", "50"] + [ORCA_KEY + "+a"] * STICKY[mode], check=True)
        if self.orca.wait_for_utterance(lambda u: u.startswith(MODES[mode] + " is sticky"), start=start) is None:
            fail("Orca+A did not make %s mode sticky: %r" % (mode, self.orca.utterances()[start:]))
        self.mode = mode

    def go_to(self, index):
        """Moves the reader in browse mode to the button at index (the pieces, the boat, help):
        the arrows a line up or down between pieces, B and Shift+B by buttons otherwise, as far
        as Orca reads the button's name."""
        self.switch("browse")
        for _ in range(len(self.page.buttons()) + 1):
            name = self.page.buttons()[index].name
            if self.place == index:
                return
            if self.place is not None and max(self.place, index) < 6 and abs(self.place - index) == 1:
                move = "Down" if index > self.place else "Up"
            else:
                move = "b" if self.place is None or index > self.place else "shift+b"
            names = [b.name for b in self.page.buttons()]
            _, found = self.press(move, lambda u: any(u.startswith(n) for n in names), "%s toward %r" % (move, name))
            self.place = next(i for i, n in enumerate(names) if self.orca.utterances()[found].startswith(n))
        fail("the reader never reached %r" % self.page.buttons()[index].name)


def play_by_keys(session, url, table, orca, heard):
    """Plays BY_KEYS by Orca's keys and checks each click acted once and each sentence was said once."""
    for name, steps in BY_KEYS:
        scenario = load_scenario(table, name)
        chromium = start_chromium(session, url)
        page = Page()
        quiet(orca)
        reader = Reader(orca, page)
        position = scenario_start = len(orca.utterances())
        played = [s for s in scenario["steps"][:steps] if s["target"] in ("piece", "boat", "help")]
        for number, step in enumerate(played):
            mode, click = WAYS[number // 2 % len(WAYS)]
            where = "%s by keys, %s (%s %s %d), %s mode %s" % (
                name, number + 1, step["action"], step["target"], step["index"], mode, click)
            reader.go_to({"piece": step["index"], "boat": 6, "help": 7}[step["target"]])
            reader.switch(mode)
            pressed_at = len(orca.utterances())
            key(click)
            expected = []
            for box in step["boxes"]:
                expected += box["toldBefore"]
                first_line = box["prompt"].split("\r\n")[0]
                found = orca.wait_for_utterance(lambda u: first_line in u, start=position)
                if found is None:
                    fail(where + ": Orca did not read the box %r; it said %r" % (box["title"], orca.utterances()[position:]))
                # Enter on the box's OK closes it, whichever mode Orca is in.
                key("Return")
                if not wait_for(lambda: page.button_named("OK") is None, seconds=20):
                    fail(where + ": the box did not close")
            expected += step["told"]
            for text in expected:
                found = orca.wait_for_utterance(lambda u: u.rstrip(".") == text, start=position)
                if found is None:
                    fail("%s: Orca did not say %r; it said %r since" % (where, text, orca.utterances()[position:]))
                position = found + 1
            if mode == "browse" and step["target"] == "piece" and not step["boxes"] and step["told"]:
                heard.append("%s: %s" % (where, " | ".join(orca.utterances()[pressed_at:position])))
            # One click: the marks are the table's after it, not one press more or less.
            pieces = page.buttons()[:6]
            marked = [bool({page.pyatspi.STATE_PRESSED, page.pyatspi.STATE_CHECKED} & set(p.getState().getStates()))
                      for p in pieces]
            if marked != step["marked"]:
                fail("%s: the pieces are marked %r, not %r" % (where, marked, step["marked"]))
        # Each sentence was said once: the announcements, and each box's prompt once a box.
        orca.wait_for_quiet(1.5, 60)
        spoken = orca.utterances()[scenario_start:]
        told = [t for s in played for b in s["boxes"] for t in b["toldBefore"]] + [t for s in played for t in s["told"]]
        for text in set(told):
            times = sum(1 for u in spoken if u.rstrip(".") == text)
            if times != told.count(text):
                fail("%s by keys: Orca said %r %d times, not %d: %r" % (name, text, times, told.count(text), spoken))
        prompts = [b["prompt"].split("\r\n")[0] for s in played for b in s["boxes"]]
        for line in set(prompts):
            times = sum(u.count(line) for u in spoken)
            if times != prompts.count(line):
                fail("%s by keys: Orca read the prompt %r %d times, not %d: %r" % (name, line, times, prompts.count(line), spoken))
        chromium.terminate()
        chromium.wait(timeout=20)
        session.processes.remove(chromium)


def quiet(orca, seconds=1.5, limit=60):
    """Waits until Orca has said nothing for a while."""
    deadline = time.monotonic() + limit
    said = len(orca.utterances())
    while time.monotonic() < deadline:
        if orca.wait_for_utterance(lambda u: True, seconds, start=said) is None:
            return
        said = len(orca.utterances())
    fail("Orca never fell silent after the page loaded")


def main(page_dir, server_mjs, table, orca_log):
    with Session(None, window_manager=True) as session:
        from screen_reader import Orca
        orca = Orca(session, orca_log)
        url = start_server(session, page_dir, server_mjs)
        heard = []
        for name, steps in PLAYED:
            scenario = load_scenario(table, name)
            chromium = start_chromium(session, url)
            page = Page()
            # Orca reads a page it has loaded from top to bottom; the play starts once it is done.
            quiet(orca)
            position = scenario_start = len(orca.utterances())
            previous = None
            for number, step in enumerate(scenario["steps"][:steps], 1):
                where = "%s step %d (%s %s %d)" % (name, number, step["action"], step["target"], step["index"])
                if step["target"] not in ("piece", "boat"):
                    continue
                names = {"piece": step["index"], "boat": 6}
                target = page.buttons()[names[step["target"]]]
                page.activate(target)
                expected = []
                for box in step["boxes"]:
                    expected += box["toldBefore"]
                    ok = wait_for(lambda: page.button_named("OK"), seconds=20)
                    if not ok:
                        fail(where + ": the box %r did not come up" % box["title"])
                    found = orca.wait_for_utterance(lambda u: box["prompt"].split("\r\n")[0] in u, start=position)
                    if found is None:
                        fail(where + ": Orca did not read the box %r" % box["title"])
                    page.activate(ok)
                    if not wait_for(lambda: page.button_named("OK") is None, seconds=20):
                        fail(where + ": the box did not close")
                expected += step["told"]
                step_start = position
                for text in expected:
                    found = orca.wait_for_utterance(lambda u: u.rstrip(".") == text, start=position)
                    if found is None:
                        fail("%s: Orca did not say %r; it said %r since" % (where, text, orca.utterances()[position:]))
                    heard.append("%s: %s" % (where, orca.utterances()[found]))
                    position = found + 1
                # A crossing's bank is said once, by its announcement, not again by the piece.
                if step["log"] != (previous or {}).get("log", "") and not step["boxes"]:
                    banks = [u for u in orca.utterances()[step_start:position] if BANKS.search(u)]
                    if len(banks) != 1:
                        fail("%s: the bank was said %d times: %r" % (where, len(banks), banks))
                previous = step
            # Each was said once: the words never come again, from the region or elsewhere.
            told = [t for s in scenario["steps"][:steps] for b in s["boxes"] for t in b["toldBefore"]] \
                + [t for s in scenario["steps"][:steps] for t in s["told"]]
            spoken = orca.utterances()[scenario_start:]
            for text in set(told):
                times = sum(1 for u in spoken if u.rstrip(".") == text)
                if times != told.count(text):
                    fail("%s: Orca said %r %d times, not %d" % (name, text, times, told.count(text)))
            chromium.terminate()
            chromium.wait(timeout=20)
            session.processes.remove(chromium)
        play_by_keys(session, url, table, orca, heard)
        print("\n".join(heard))
        print("Orca spoke %d expected utterances; its log: %s" % (len(heard), orca_log))


if __name__ == "__main__":
    if len(sys.argv) != 5:
        fail("usage: web_heard_with_orca.py PAGE_DIR SERVER_MJS SCENARIOS_JSON ORCA_LOG")
    main(*sys.argv[1:])
