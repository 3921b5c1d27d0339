#!/usr/bin/env bash
# The Windows build's figures: the size of the stripped dorviks.exe, and under Wine its start to
# a mapped window against a bare Win32 window built the same way, both on one running
# wineserver, alternating, as medians and their ratio. Where the build made the installer, the
# program measured is the one it installs into Program Files.
# Usage: bench/windows/run.sh [BUILD-DIR [RUNS]]   (default build/windows, 11 runs each)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/windows}
runs=${2:-11}
game=$build/windows/dorviks.exe
bare=$build/bench/windows/bare_window.exe
[ -f "$game" ] && [ -f "$bare" ] || {
  echo "build first: cmake --preset windows && cmake --build --preset windows" >&2
  exit 1
}

stripped=$(mktemp --suffix=.exe)
trap 'rm -f "$stripped"' EXIT
x86_64-w64-mingw32-strip -o "$stripped" "$game"
size=$(stat -c %s "$stripped")
echo "stripped dorviks.exe: $size bytes ($((size / 1024)) KiB; target at most 400 KiB)"

wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
setup=$(ls "$build"/dorviks-*-setup.exe 2>/dev/null | head -1)
PYTHONDONTWRITEBYTECODE=1 PYTHONPATH=tests/e2e/windows /usr/bin/python3 - "$wine" "$game" "$bare" "$runs" "$setup" <<'EOF'
import os
import statistics
import subprocess
import sys
import time

from wine import Session, fail

wine, game, bare, runs, setup = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), sys.argv[5]
session = Session(wine)
if setup:
    # Its output into a file: the services Wine starts on the way would hold a pipe open.
    with open(os.path.join(session.tmp, "setup.out"), "wb") as out:
        if subprocess.run([wine, setup, "/S"], env=session.env, stdin=subprocess.DEVNULL, stdout=out,
                          stderr=out, timeout=180).returncode != 0:
            fail(f"{setup} /S failed")
    game = r"C:\Program Files\The Dorviks\dorviks.exe"
    print(f"measured as {os.path.basename(setup)} installs it: {game}")


def start(exe, title):
    """Seconds from starting the program to its window being mapped, then closes it."""
    began = time.monotonic()
    process = subprocess.Popen([wine, exe], env=session.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    session.started.append(process)
    while True:
        found = session.windows_titled(title)
        if found:
            break
        if time.monotonic() - began > 60:
            fail(f"{exe} showed no window")
        time.sleep(0.005)
    elapsed = time.monotonic() - began
    session.run("wmctrl", "-i", "-c", found[0])
    process.wait(timeout=30)
    return elapsed


try:
    # One start of each first, so neither pays for the first load of Wine's own DLLs.
    start(game, "The Dorviks")
    start(bare, "Bare Window")
    times = {"game": [], "bare": []}
    for _ in range(runs):
        times["game"].append(start(game, "The Dorviks"))
        times["bare"].append(start(bare, "Bare Window"))
    game_median = statistics.median(times["game"])
    bare_median = statistics.median(times["bare"])
    print(f"start to mapped window under Wine, median of {runs}: dorviks.exe {game_median * 1000:.0f} ms, "
          f"bare window {bare_median * 1000:.0f} ms")
    print(f"ratio {game_median / bare_median:.2f} x (target at most 1.3 x)")
finally:
    session.close()
EOF
