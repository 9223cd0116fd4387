#!/usr/bin/env python3
"""What a program costs while it waits: wake-ups and CPU over a period.

  window_idle.py SECONDS PROGRAM_PID XSERVER_PID

Reads, at the start and the end of the period, every thread's context
switches (voluntary and not, /proc/PID/task/*/status: each one is the thread
going to sleep or being put aside, so each follows a wake-up) and the CPU
time every thread has run (/proc/PID/task/*/schedstat, nanoseconds), of the
program and of the X server. Prints one line:
  wakeups_per_s W program_cpu_percent P xserver_cpu_percent X threads T involuntary_per_s I
(I: the part of W where a thread was put aside by the scheduler rather than
going to sleep itself; it grows with the machine's other work.)
"""
import glob
import os
import sys
import time


def switches(pid, kinds=('voluntary_ctxt_switches', 'nonvoluntary_ctxt_switches')):
    """Context switches of each thread of the process, by thread id."""
    found = {}
    for status in glob.glob(f'/proc/{pid}/task/*/status'):
        tid = status.split('/')[4]
        count = 0
        try:
            with open(status) as f:
                for line in f:
                    if line.startswith(kinds):
                        count += int(line.split()[1])
        except FileNotFoundError:
            continue
        found[tid] = count
    return found


def cpu_ns(pid):
    """Nanoseconds each thread of the process has run, by thread id."""
    found = {}
    for stat in glob.glob(f'/proc/{pid}/task/*/schedstat'):
        try:
            with open(stat) as f:
                found[stat.split('/')[4]] = int(f.read().split()[0])
        except FileNotFoundError:
            continue
    return found


def grown(before, after):
    """How much the figures grew; a thread that started meanwhile counts whole."""
    return sum(value - before.get(tid, 0) for tid, value in after.items())


def main():
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    seconds, program, xserver = float(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
    start = time.monotonic()
    involuntary = ('nonvoluntary_ctxt_switches',)
    s0, i0, p0, x0 = switches(program), switches(program, involuntary), cpu_ns(program), cpu_ns(xserver)
    time.sleep(seconds)
    s1, i1, p1, x1 = switches(program), switches(program, involuntary), cpu_ns(program), cpu_ns(xserver)
    elapsed = time.monotonic() - start
    if not os.path.exists(f'/proc/{program}'):
        raise SystemExit('window_idle.py: the program ended during the period')
    print(f'wakeups_per_s {grown(s0, s1) / elapsed:.1f} '
          f'program_cpu_percent {grown(p0, p1) / elapsed / 1e7:.3f} '
          f'xserver_cpu_percent {grown(x0, x1) / elapsed / 1e7:.3f} threads {len(s1)} '
          f'involuntary_per_s {grown(i0, i1) / elapsed:.1f}')


if __name__ == '__main__':
    main()
