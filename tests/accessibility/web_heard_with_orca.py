#!/usr/bin/python3
# Orca on the page in Chromium, over AT-SPI on a private desktop: a mark, an unmark, a crossing with
# its bank, a refusal and the win are each spoken once, in the game's words, from the page's live
# region; the buttons are activated the way Orca activates them, through their accessible action.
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
        print("\n".join(heard))
        print("Orca spoke %d expected utterances; its log: %s" % (len(heard), orca_log))


if __name__ == "__main__":
    if len(sys.argv) != 5:
        fail("usage: web_heard_with_orca.py PAGE_DIR SERVER_MJS SCENARIOS_JSON ORCA_LOG")
    main(*sys.argv[1:])
