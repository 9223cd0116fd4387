#!/usr/bin/env python3
"""Median wall time of a command run N times, in milliseconds.

  time_runs.py N OUTPUT -- COMMAND...

Each run opens OUTPUT afresh (created or emptied) as the command's standard
output, inside the time measured, as a shell's "COMMAND > OUTPUT" does.
A run that fails stops the measurement.
"""
import statistics
import subprocess
import sys
import time


def main():
    if len(sys.argv) < 5 or sys.argv[3] != '--':
        raise SystemExit(__doc__)
    runs, output, command = int(sys.argv[1]), sys.argv[2], sys.argv[4:]
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        with open(output, 'wb') as out:
            subprocess.run(command, stdout=out, stdin=subprocess.DEVNULL, check=True)
        times.append(time.perf_counter() - start)
    print(f'{statistics.median(times) * 1000:.3f}')


if __name__ == '__main__':
    main()
