"""Timing helpers for the benchmark scripts: runs contenders in alternation.

A machine shared with other work is noisy, and the noise drifts: a program
timed for a minute and then its baseline for a minute may see different
machines. The contenders here take turns, one run each per round with the
order rotated every round, and each is summed up by its median, so that a
ratio compares runs made side by side.

    import os, sys
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import alternate

    times = alternate.alternate({"tool": run_tool, "baseline": run_c}, rounds=15)
    alternate.print_ratio("tool / baseline", times["tool"], times["baseline"])

A contender is a callable that does its own untimed set-up and returns the
seconds of its timed part (run_command and run_until_output return those).
"""

import errno
import os
import pty
import select
import signal
import statistics
import struct
import subprocess
import tempfile
import termios
import fcntl
import time


def run_command(argv, cwd=None, env=None):
    """Seconds of one run of argv (start, run, exit), output discarded.

    Raises RuntimeError when the program ends with a status other than 0.
    """
    start = time.perf_counter()
    status = subprocess.call(argv, cwd=cwd, env=env, stdin=subprocess.DEVNULL,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    elapsed = time.perf_counter() - start
    if status != 0:
        raise RuntimeError("%s ended with status %d" % (" ".join(map(str, argv)), status))
    return elapsed


def _stop(pid):
    """Ends a child started on a pseudo-terminal and reaps it."""
    for sig in (signal.SIGTERM, signal.SIGKILL):
        try:
            os.kill(pid, sig)
        except ProcessLookupError:
            break
        deadline = time.monotonic() + 1.0
        while time.monotonic() < deadline:
            done, _ = os.waitpid(pid, os.WNOHANG)
            if done:
                return
            time.sleep(0.005)
    try:
        os.waitpid(pid, 0)
    except ChildProcessError:
        pass


def run_until_output(argv, marker, cwd=None, env=None, rows=25, columns=80, limit=30.0):
    """Seconds from starting argv on a fresh pseudo-terminal of rows x columns
    until the bytes `marker` have appeared in what it writes.

    The program is then ended (SIGTERM, then SIGKILL) and reaped. Raises
    RuntimeError when the marker does not come within `limit` seconds or the
    program ends first.
    """
    if isinstance(marker, str):
        marker = marker.encode()
    start = time.perf_counter()
    pid, fd = pty.fork()
    if pid == 0:
        try:
            if cwd is not None:
                os.chdir(cwd)
            os.execve(argv[0], list(argv), env if env is not None else os.environ)
        finally:
            os._exit(127)
    try:
        fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
        seen = b""
        while True:
            remaining = limit - (time.perf_counter() - start)
            if remaining <= 0:
                raise RuntimeError("%s: no %r within %.0f s" % (argv[0], marker, limit))
            ready, _, _ = select.select([fd], [], [], remaining)
            if not ready:
                continue
            try:
                chunk = os.read(fd, 65536)
            except OSError as error:
                if error.errno != errno.EIO:
                    raise
                chunk = b""
            if not chunk:
                raise RuntimeError("%s ended before writing %r" % (argv[0], marker))
            # Keep just enough of the old bytes for a marker split across reads.
            seen = seen[-len(marker):] + chunk
            if marker in seen:
                return time.perf_counter() - start
    finally:
        _stop(pid)
        os.close(fd)


def drain(fd, quiet, limit=120.0, wait_output=False, answers=()):
    """What the program on pseudo-terminal `fd` writes until it has been
    quiet for `quiet` seconds (counted from its first bytes when
    `wait_output`), for at most `limit` seconds.

    `answers` holds (query, reply) byte pairs: a chunk that holds a query
    gets its reply written back, as a terminal answers.
    """
    got = b""
    start = last = time.monotonic()
    while time.monotonic() - start < limit:
        if (got or not wait_output) and time.monotonic() - last >= quiet:
            break
        ready, _, _ = select.select([fd], [], [], 0.05)
        if not ready:
            continue
        try:
            chunk = os.read(fd, 1 << 20)
        except OSError:
            break
        if not chunk:
            break
        got += chunk
        last = time.monotonic()
        for query, reply in answers:
            if query in chunk:
                os.write(fd, reply)
    return got


def instructions(argv, cwd=None, env=None, stdin_bytes=None):
    """Instructions executed by one run of argv under callgrind (all threads)."""
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "callgrind.out")
        result = subprocess.run(
            ["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out] + list(argv),
            cwd=cwd, env=env, input=stdin_bytes,
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        if result.returncode != 0:
            raise RuntimeError("%s ended with status %d: %s" %
                               (argv[0], result.returncode, result.stderr.decode(errors="replace")[-500:]))
        return callgrind_total(out)


def callgrind_total(path):
    """The instructions a callgrind output file counts in all."""
    with open(path) as profile:
        for line in profile:
            if line.startswith("summary:") or line.startswith("totals:"):
                return int(line.split()[1])
    raise RuntimeError("callgrind wrote no summary in " + path)


def alternate(contenders, rounds):
    """Runs every contender once per round, the order rotated each round;
    returns name -> median seconds.

    One round first, not counted, warms the caches for everyone.
    """
    names = list(contenders)
    for name in names:
        contenders[name]()
    times = {name: [] for name in names}
    for round_number in range(rounds):
        shift = round_number % len(names)
        for name in names[shift:] + names[:shift]:
            times[name].append(contenders[name]())
    return {name: statistics.median(values) for name, values in times.items()}


def print_ratio(label, value, baseline, width=52):
    """One line: the label, then value / baseline."""
    if baseline <= 0:
        print("%-*s    n/a" % (width, label))
    else:
        print("%-*s %6.2fx" % (width, label, value / baseline))
