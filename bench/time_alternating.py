#!/usr/bin/env python3
"""Median wall times of two commands run N times each, taking turns, in
milliseconds: "MEDIAN_A MEDIAN_B". Taking turns keeps a busy machine's
changing load from favouring one of them.

  time_alternating.py N OUTPUT_A OUTPUT_B -- COMMAND_A... -- COMMAND_B...

Each run opens its OUTPUT afresh (created or emptied) as the command's
standard output, inside the time measured, as a shell's "COMMAND > OUTPUT"
does. A run that fails stops the measurement.
"""
import statistics
import subprocess
import sys
import time


def timed(command, output):
    start = time.perf_counter()
    with open(output, 'wb') as out:
        subprocess.run(command, stdout=out, stdin=subprocess.DEVNULL, check=True)
    return time.perf_counter() - start


def main():
    args = sys.argv[1:]
    if len(args) < 6 or args[3] != '--' or '--' not in args[4:]:
        raise SystemExit(__doc__)
    runs, out_a, out_b = int(args[0]), args[1], args[2]
    split = args.index('--', 4)
    a, b = args[4:split], args[split + 1:]
    times_a, times_b = [], []
    for _ in range(runs):
        times_a.append(timed(a, out_a))
        times_b.append(timed(b, out_b))
    print(f'{statistics.median(times_a) * 1000:.3f} {statistics.median(times_b) * 1000:.3f}')


if __name__ == '__main__':
    main()
