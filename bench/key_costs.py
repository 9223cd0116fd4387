#!/usr/bin/env python3
"""Instructions per key of a callgrind run of the key tour.

callgrind was run with --dump-before at the headless front end's wait for a
key, so dump k+1 holds the work from key k to the next wait (dump 1 is the
start of the process up to the title screen) and the last file, without a
number, the work after the last key. Prints, for each screen of the tour,
its number of keys, the most instructions one key took and that key.

  key_costs.py TOUR CALLGRIND_OUT
"""
import glob
import re
import sys


def keys_of(script):
    """The keys of a key script, each as written (escapes kept readable)."""
    keys, i = [], 0
    while i < len(script):
        c = script[i]
        if c == '\\' and i + 1 < len(script):
            e = script[i + 1]
            if e == 'x':
                keys.append(script[i:i + 4])
                i += 4
                continue
            if e == '+':  # typed ahead: the key that follows waits for no prompt
                i += 2
                continue
            keys.append(script[i:i + 2])
            i += 2
            continue
        keys.append('space' if c == ' ' else c)
        i += 1
    return keys


def totals(path):
    with open(path) as f:
        for line in f:
            if line.startswith('totals:') or line.startswith('summary:'):
                return int(line.split()[1])
    raise SystemExit(f'{path}: no totals')


def main():
    tour, out = sys.argv[1], sys.argv[2]
    segments = []
    with open(tour) as f:
        for line in f:
            line = line.rstrip('\n')
            if not line or line.startswith('#'):
                continue
            label, script = line.split('\t', 1)
            segments.append((label, keys_of(script)))
    numbered = sorted(glob.glob(out + '.*'), key=lambda p: int(p.rsplit('.', 1)[1]))
    costs = [totals(p) for p in numbered] + [totals(out)]
    all_keys = [k for _, ks in segments for k in ks]
    if len(costs) != len(all_keys) + 1:
        raise SystemExit(f'{len(all_keys)} keys but {len(costs)} dumps: the tour went astray')
    print(f'start\t{costs[0]}')
    n = 1
    for label, ks in segments:
        mine = costs[n:n + len(ks)]
        worst = max(range(len(ks)), key=lambda i: mine[i])
        print(f'{label}\t{len(ks)}\t{mine[worst]}\t{ks[worst]}\t{sum(mine)}')
        n += len(ks)


if __name__ == '__main__':
    main()
