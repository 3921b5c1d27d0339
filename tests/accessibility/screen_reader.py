# The real Orca on the private desktop, its debug output read as it is written.
import os
import re
import subprocess
import threading
import time
import tty

from session import fail

# Orca logs every utterance this way before it hands it to a speech server, with or without one;
# what flat review reads comes with its voices in a list, and what say-all reads with nothing.
# Orca 43 writes the voice right after the text ("'...'{" or "'...'[{"), Orca 48 after a space.
UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: voice=\w+)?(?: ?\[?\{|$)", re.S | re.M)


def role_word(role):
    """What Orca says for a role (pyatspi.ROLE_*): AT-SPI's name of it, which changes between
    versions ("push button" in AT-SPI 2.46, "button" in 2.56)."""
    from gi.repository import Atspi
    return Atspi.role_get_name(Atspi.Role(int(role)))


def said(role, text):
    """A test of the utterance at an index of what Orca said: the text, said after its role
    (pyatspi.ROLE_*). Orca 43 says both in one utterance ("notification Монстр 1, отмечено."),
    Orca 48 the role alone first; a full stop after a last word that ends in a letter or digit
    comes or not."""
    role = role_word(role)
    texts = (text, text + ".")

    def matches(spoken, index):
        if spoken[index] in [role + " " + t for t in texts]:
            return True
        return spoken[index] in texts and index > 0 and spoken[index - 1] == role
    return matches


def _alone():
    """A prefix that gives Orca a process list of its own where the system allows it.

    Orca will not start while any other Orca of the same user runs anywhere on the machine, so
    a second test run on a shared machine would stop this one; in a PID namespace with its own
    /proc it sees only itself. Without the right to make one, Orca runs as it is."""
    prefix = ["unshare", "--pid", "--mount-proc", "--kill-child=SIGTERM"]
    probe = subprocess.run(prefix + ["true"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return prefix if probe.returncode == 0 else []


class Orca:
    """Orca with no speech server and no braille display, so nothing is sounded; what it would
    say is in its debug log, which is kept in a file.

    The log goes through a pseudo-terminal: Python writes a terminal line by line, so each
    utterance can be waited for as Orca makes it, while a plain file would hold it in a buffer."""

    def __init__(self, session, log_path):
        self.log_path = log_path
        self.text = ""
        self.lock = threading.Lock()
        master, slave = os.openpty()
        tty.setraw(slave)
        prefs = os.path.join(session.tmp, "orca-prefs")
        os.makedirs(prefs)
        self.log_file = open(log_path, "w", encoding="utf-8")
        # Speech stays on, for Orca says nothing with it off; the speech server that it would
        # start on demand is a command that refuses, so none runs.
        environment = dict(os.environ, SPEECHD_CMD="/bin/false")
        self.process = session.spawn(
            _alone() + ["orca", "--user-prefs", prefs, "--disable", "braille", "--debug-file", os.ttyname(slave)],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=environment)
        # The terminal stays open here too: with no end open, reading it would fail at once.
        self.terminal = slave
        threading.Thread(target=self._read, args=(master,), daemon=True).start()
        if self.wait_for_utterance(lambda u: u == "Screen reader on.", 60) is None:
            fail("Orca did not start: see %s" % log_path)

    def _read(self, fd):
        while True:
            try:
                chunk = os.read(fd, 65536)
            except OSError:
                break
            if not chunk:
                break
            text = chunk.decode("utf-8", "replace")
            with self.lock:
                self.text += text
                self.log_file.write(text)
                self.log_file.flush()

    def utterances(self):
        with self.lock:
            text = self.text
        return [m.group(1) for m in UTTERANCE.finditer(text)]

    def log(self):
        with self.lock:
            return self.text

    def wait_for_quiet(self, seconds=1.0, limit=30.0):
        """Waits until Orca has said nothing for a while: done with what it was reading."""
        deadline = time.monotonic() + limit
        said = len(self.utterances())
        while time.monotonic() < deadline:
            if self.wait_for_utterance(lambda u: True, seconds, start=said) is None:
                return True
            said = len(self.utterances())
        return False

    def wait_for_utterance(self, matches, seconds=20.0, start=0):
        """The index of the first utterance from start on that matches, or None."""
        return self.wait_for(lambda spoken, index: matches(spoken[index]), seconds, start)

    def wait_for(self, matches, seconds=20.0, start=0):
        """The first index from start on at which matches(utterances, index) holds, or None."""
        deadline = time.monotonic() + seconds
        while True:
            spoken = self.utterances()
            for index in range(start, len(spoken)):
                if matches(spoken, index):
                    return index
            if time.monotonic() > deadline or self.process.poll() is not None:
                return None
            time.sleep(0.05)
