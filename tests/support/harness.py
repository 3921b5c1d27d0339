"""What every end-to-end driver needs: a failure told in one line, polling up to a deadline,
and an end to the processes it started, by their process ids."""
import signal
import subprocess
import sys
import time


def fail(message):
    print("FAIL: " + message, file=sys.stderr, flush=True)
    sys.exit(1)


def poll(predicate, seconds=20.0, step=0.1):
    """The predicate's first true value, or its last value once the time is up."""
    deadline = time.monotonic() + seconds
    while True:
        value = predicate()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(step)


def wait_for(predicate, what, seconds=20.0):
    """The predicate's first true value; fails with what if none comes in time."""
    value = poll(predicate, seconds)
    if not value:
        fail(what)
    return value


def stop(processes, grace=5.0):
    """Ends the processes, last started first: asked to end, then killed after grace seconds."""
    for process in reversed(processes):
        if process.poll() is None:
            process.send_signal(signal.SIGTERM)
            try:
                process.wait(timeout=grace)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
