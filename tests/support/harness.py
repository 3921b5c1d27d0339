"""What every end-to-end driver needs: a failure told in one line, polling up to a deadline, an
X display of its own, and an end to the processes it started, by their process ids."""
import fcntl
import os
import signal
import subprocess
import sys
import time


def crossing_line(names, right):
    """A crossing's line of the move log with its CR LF: "A & B ->" to the right bank, "<- A & B" back."""
    joined = " & ".join(names)
    return (joined + " ->" if right else "<- " + joined) + "\r\n"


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


# X servers that look for a free display at the same moment can unlink each other's sockets,
# leaving a running server that no client reaches; the tests start theirs one at a time.
X_START_LOCK = "/tmp/.dorviks-x-start.lock"


def start_xvfb(env, screen="1024x768x24", stderr=subprocess.DEVNULL, options=()):
    """Xvfb on the first free display, ready for clients; returns (process, ':N')."""
    with open(X_START_LOCK, "a") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        read, write = os.pipe()
        argv = ["Xvfb", "-displayfd", str(write), "-screen", "0", screen, "-nolisten", "tcp", *options]
        process = subprocess.Popen(argv, env=env, pass_fds=[write], stdout=subprocess.DEVNULL, stderr=stderr)
        os.close(write)
        # The server writes its number once it takes connections, or closes the pipe on failure.
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read, 16)
            if not chunk:
                break
            number += chunk
        os.close(read)
    number = number.decode().strip()
    if not number.isdigit():
        process.wait()
        fail(f"Xvfb did not start (status {process.returncode})")
    return process, ":" + number


def start_window_manager(env, started, seconds=20.0):
    """openbox on env's display, once it answers as the window manager; its process is added to
    started. When several start at once, one now and then ends at once with status 1 and says
    nothing (seen with two to four at a time, never alone); started again, it runs."""
    for _ in range(3):
        manager = subprocess.Popen(["openbox"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        started.append(manager)
        ready = poll(lambda: manager.poll() is not None
                     or subprocess.run(["wmctrl", "-m"], env=env, capture_output=True).returncode == 0, seconds)
        if ready and manager.poll() is None:
            return manager
    fail("the window manager did not start")
