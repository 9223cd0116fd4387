#!/usr/bin/env python3
"""Instruction counts from callgrind output files.

  callgrind_costs.py own OUT...        instructions in all the files but those
                                       of the dynamic loader (ld-linux)
  callgrind_costs.py all OUT...        all instructions in the files, the
                                       dynamic loader's too
  callgrind_costs.py keys TOUR OUT     instructions per key of a run of the
                                       key tour, as JSON

For `keys`, callgrind ran with --dump-before at the headless front end's
wait for a key, so dump k+1 holds the work from key k to the next wait (dump
1 is the start of the process up to the title screen) and the file OUT
itself, without a number, the work after the last key. Run callgrind with
--compress-strings=no so that each file names its own objects.
"""
import collections
import glob
import json
import sys


def parts(out):
    numbered = sorted(glob.glob(out + '.*'), key=lambda p: int(p.rsplit('.', 1)[1]))
    return numbered + [out]


def costs_by_object(path):
    """Instructions per object file, each function's own work only."""
    costs = collections.Counter()
    obj, after_call = None, False
    with open(path) as f:
        for line in f:
            if line.startswith('ob='):
                obj = line[3:].strip()
            elif line.startswith('calls='):
                after_call = True  # the next line is the call's inclusive cost
            elif line[:1].isdigit() or line[:1] in '+-*':
                if after_call:
                    after_call = False
                    continue
                fields = line.split()
                if len(fields) >= 2:
                    costs[obj] += int(fields[1])
    return costs


def total(path):
    with open(path) as f:
        for line in f:
            if line.startswith('totals:') or line.startswith('summary:'):
                return int(line.split()[1])
    raise SystemExit(f'{path}: no totals')


def own(paths):
    """All instructions but the dynamic loader's."""
    result = 0
    for p in paths:
        by_object = costs_by_object(p)
        result += sum(c for o, c in by_object.items() if 'ld-linux' not in (o or ''))
    return result


NAMES = {'\\r': 'Return', '\\b': 'Backspace', '\\e': 'Esc', '\\t': 'Tab', '\\\\': 'backslash'}


def keys_of(script):
    """The keys of a key script, each by a readable name."""
    keys, i = [], 0
    while i < len(script):
        c = script[i]
        if c == '\\' and i + 1 < len(script):
            e = script[i + 1]
            if e == 'x':
                keys.append(script[i:i + 4])
                i += 4
            elif e == '+':  # typed ahead: the key that follows is no wait
                i += 2
            else:
                keys.append(NAMES.get(script[i:i + 2], script[i:i + 2]))
                i += 2
            continue
        keys.append('space' if c == ' ' else c)
        i += 1
    return keys


def tour(path):
    lines = []
    with open(path) as f:
        for line in f:
            line = line.rstrip('\n')
            if line and not line.startswith('#'):
                label, budget, script = line.split('\t', 2)
                lines.append((label, budget, keys_of(script)))
    return lines


def key_costs(tour_path, out):
    lines = tour(tour_path)
    costs = [total(p) for p in parts(out)]
    keys = sum(len(ks) for _, _, ks in lines)
    if len(costs) != keys + 1:
        raise SystemExit(f'{keys} keys but {len(costs)} waits for a key: the tour went astray')
    screens = {}
    n = 1
    for label, budget, ks in lines:
        s = screens.setdefault(label, {'label': label, 'budget': budget, 'keys': 0, 'worst': 0, 'worst_key': '', 'total': 0})
        for k in ks:
            s['keys'] += 1
            s['total'] += costs[n]
            if costs[n] > s['worst']:
                s['worst'], s['worst_key'] = costs[n], k
            n += 1
    return {'before_first_key': costs[0], 'screens': list(screens.values())}


def main():
    if len(sys.argv) >= 3 and sys.argv[1] == 'own':
        print(own(sys.argv[2:]))
    elif len(sys.argv) >= 3 and sys.argv[1] == 'all':
        print(sum(total(p) for p in sys.argv[2:]))
    elif len(sys.argv) == 4 and sys.argv[1] == 'keys':
        print(json.dumps(key_costs(sys.argv[2], sys.argv[3]), indent=1))
    else:
        raise SystemExit(__doc__)


if __name__ == '__main__':
    main()
