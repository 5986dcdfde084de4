"""Times vor programs against their python3 twins; run by bignum.sh.

For each NAME it runs bench/programs/NAME.vor with vor and, when NAME.py is there, NAME.py
with python3, the two in turn, RUNS times each. Every run must end with the status of
NAME.status and, when NAME.stdout is there, write exactly that; vor and python3 must also
write the same bytes. A run that takes longer than LIMIT seconds is stopped, and that side
is not run again. The table shows the median wall time of each side, the ratio vor/python3
and the goal for that ratio from NAME.goal. The exit status is 1 when any run gave a wrong
status or output.

Usage: pairs.py VOR PYTHON RUNS LIMIT NAME...
"""

import os
import statistics
import subprocess
import sys
import time

PROGRAMS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "programs")


def read(name, suffix, binary=False):
    path = os.path.join(PROGRAMS, name + suffix)
    if not os.path.exists(path):
        return None
    with open(path, "rb" if binary else "r") as f:
        return f.read() if binary else f.read().strip()


class Side:
    """The runs of one program under one interpreter."""

    def __init__(self, command):
        self.command = command
        self.seconds = []
        self.timed_out = False
        self.faults = []

    def run(self, limit, status, stdout):
        start = time.perf_counter()
        try:
            done = subprocess.run(self.command, stdin=subprocess.DEVNULL,
                                  stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                  timeout=limit)
        except subprocess.TimeoutExpired:
            self.timed_out = True
            return None
        self.seconds.append(time.perf_counter() - start)
        if done.returncode != status:
            self.faults.append(f"status {done.returncode}, not {status}")
        if stdout is not None and done.stdout != stdout:
            self.faults.append(f"wrote {done.stdout[:40]!r}, not {stdout[:40]!r}")
        return done.stdout

    def median(self):
        return None if self.timed_out or not self.seconds else statistics.median(self.seconds)

    def shown(self, limit):
        if self.timed_out:
            return f">{limit:g}"
        return f"{self.median():.3f}"


def ratio_text(vor, python, limit):
    if python.median() is None:
        return "-"
    if vor.timed_out:
        return f">{limit / python.median():.0f}"
    ratio = vor.median() / python.median()
    return f"{ratio:.0f}" if ratio >= 10 else f"{ratio:.2f}"


def bench(name, vor_binary, python_binary, runs, limit):
    status = int(read(name, ".status"))
    stdout = read(name, ".stdout", binary=True)
    vor = Side([vor_binary, os.path.join(PROGRAMS, name + ".vor")])
    twin = os.path.join(PROGRAMS, name + ".py")
    python = Side([python_binary, twin]) if os.path.exists(twin) else None
    for _ in range(runs):
        if not vor.timed_out:
            written = vor.run(limit, status, stdout)
            # Without a file of the expected output, python3 must write what vor wrote.
            if stdout is None and written is not None:
                stdout = written
        if python and not python.timed_out:
            python.run(limit, status, stdout)
    faults = [f"vor: {f}" for f in vor.faults]
    if python:
        faults += [f"python3: {f}" for f in python.faults]
    row = [name, str(status) if not faults else "WRONG", vor.shown(limit),
           python.shown(limit) if python else "-",
           ratio_text(vor, python, limit) if python else "-", read(name, ".goal") or "-"]
    print("%-12s %-6s %10s %10s %8s %6s" % tuple(row), flush=True)
    for fault in sorted(set(faults)):
        print(f"    {fault}", flush=True)
    return not faults


def main():
    if len(sys.argv) < 6:
        sys.exit(__doc__.strip().splitlines()[-1])
    vor_binary, python_binary = sys.argv[1], sys.argv[2]
    runs, limit = int(sys.argv[3]), float(sys.argv[4])
    print("%-12s %-6s %10s %10s %8s %6s" %
          ("program", "status", "vor_s", "python3_s", "ratio", "goal"), flush=True)
    ok = True
    for name in sys.argv[5:]:
        ok = bench(name, vor_binary, python_binary, runs, limit) and ok
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
