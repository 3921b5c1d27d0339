#!/usr/bin/python3
"""dorviks.exe over a long game under Wine: once its log holds more lines than it shows, its
resident memory grows by at most 100 bytes per crossing, and the log shows its last lines
exactly. The crossings are mouse presses and releases sent to
the piece and the boat, as the window system delivers a click. A crossing takes some 12 ms
under Wine, so the run is 8000 crossings, not the desktop's 1e5.
Usage: memory.py --wine WINE --game DORVIKS.EXE --probe PROBE.EXE --assets DIR"""
import os

from wine import MAIN_TITLE, Game, Probe, Session, arguments, crossing_line, fail

PIECE = "Монстр 1"
BOAT = "Planet Express: Нажмите что бы перевезти выбранных людей и/или монстров"
MOST_BYTES_PER_CROSSING = 100
# Crossings sent at a time; the game paints and takes its own messages between batches.
BATCH = 500
# Where the log shows 1000 lines and drops a hundred at a time, and the end of the run.
FROM, TO = 2000, 8000
SHOWN = 1000


def resident(pid):
    """The process's resident and anonymous resident bytes, as Linux counts them."""
    fields = {}
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            name, _, value = line.partition(":")
            fields[name] = value.split()
    return int(fields["VmRSS"][0]) * 1024, int(fields["RssAnon"][0]) * 1024


def main():
    args = arguments()
    session = Session(args.wine)
    try:
        probe = Probe(session, args.probe)
        game = Game(session, args.game)
        # Wine runs the program in the process it was started as.
        with open(f"/proc/{game.process.pid}/cmdline", "rb") as cmdline:
            if b"dorviks.exe" not in cmdline.read():
                fail("the started process is not the game")
        crossings = 0

        def play_to(until):
            nonlocal crossings
            while crossings < until:
                count = min(BATCH, until - crossings)
                answer = probe.ask(f"cross {count} {PIECE}\t{BOAT}\t{MAIN_TITLE}")
                if answer != [f"done {count}"]:
                    fail(f"the crossings were not sent: {answer}")
                crossings += count

        play_to(FROM)
        before, anon_before = resident(game.process.pid)
        play_to(TO)
        after, anon_after = resident(game.process.pid)
        per_crossing = (after - before) / (TO - FROM)
        print(f"resident memory after {FROM} crossings {before // 1024} KB (anonymous {anon_before // 1024} KB), "
              f"after {TO} {after // 1024} KB (anonymous {anon_after // 1024} KB): {per_crossing:.1f} bytes per "
              f"crossing ({(anon_after - anon_before) / (TO - FROM):.1f} anonymous)")
        # The log shows the last lines, between SHOWN and a hundred more, each as the Text has it.
        pair = crossing_line([PIECE], True) + crossing_line([PIECE], False)
        log = probe.log() or ""
        lines = log.split("\r\n")
        if not SHOWN <= len(lines) <= SHOWN + 100 or lines[-1] != "" or not (pair * crossings).endswith(log):
            fail(f"the log shows {len(lines)} lines, not the last {SHOWN} to {SHOWN + 100} of every crossing's")
        if per_crossing > MOST_BYTES_PER_CROSSING:
            fail(f"{per_crossing:.1f} bytes per crossing, more than {MOST_BYTES_PER_CROSSING}")
        game.close()
    finally:
        session.close()
    print("PASS")


if __name__ == "__main__":
    main()
