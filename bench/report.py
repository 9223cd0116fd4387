#!/usr/bin/env python3
"""The table of bench/run: every figure beside its budget, and beside the
same work done by a plain system tool where there is one.

  report.py RESULTS KEYS_JSON BENCHMARKS_JSON

RESULTS holds lines "name value" written by bench/run (instruction counts,
milliseconds, kilobytes); KEYS_JSON is callgrind_costs.py keys of the key
tour; BENCHMARKS_JSON is Google Benchmark's JSON output.
"""
import json
import re
import sys

from window_report import tone_rows, window_rows

MILLION = 1_000_000


def read_results(path):
    results = {}
    with open(path) as f:
        for line in f:
            name, _, value = line.rstrip('\n').partition(' ')
            results[name] = value
    return results


def instructions(n):
    n = float(n)
    if n >= MILLION:
        return f'{n / MILLION:.2f} M instr'
    return f'{n / 1000:.0f} k instr'


def ms(x):
    x = float(x)
    return f'{x:.2f} ms' if x < 10 else f'{x:.0f} ms'


def mb(kilobytes):
    return f'{float(kilobytes) / 1024:.1f} MB'


def duration(ns):
    ns = float(ns)
    if ns < 1000:
        return f'{ns:.0f} ns'
    if ns < MILLION:
        return f'{ns / 1000:.1f} us'
    return f'{ns / MILLION:.2f} ms'


def verdict(ok):
    return 'yes' if ok else 'NO'


def benchmark_medians(path):
    """Median real time (ns) and counters of each benchmark."""
    with open(path) as f:
        data = json.load(f)
    units = {'ns': 1, 'us': 1e3, 'ms': 1e6, 's': 1e9}
    found = {}
    for b in data['benchmarks']:
        if b.get('run_type') == 'aggregate' and b.get('aggregate_name') != 'median':
            continue
        name = b.get('run_name', b['name'])
        found[name] = {'ns': b['real_time'] * units[b.get('time_unit', 'ns')],
                       'bytes': b.get('file_bytes')}
    return found


def print_table(headings, rows):
    widths = [max(len(str(r[i])) for r in list(rows) + [headings]) for i in range(len(headings))]

    def line(cells):
        return '| ' + ' | '.join(str(c).ljust(w) for c, w in zip(cells, widths)) + ' |'

    print(line(headings))
    print('|' + '|'.join('-' * (w + 2) for w in widths) + '|')
    for r in rows:
        print(line(r))


def main():
    results = read_results(sys.argv[1])
    with open(sys.argv[2]) as f:
        keys = json.load(f)
    benchmarks = benchmark_medians(sys.argv[3])
    rows = []

    def row(measure, figure, budget='-', met='-', tool='-', tool_figure='-'):
        rows.append((measure, figure, budget, met, tool, tool_figure))

    # Start-up and the whole runs.
    startup = int(results['startup_instructions'])
    row('Start-up to the main menu, largest data set (our code, no loader)', instructions(startup),
        '< 5 M instr', verdict(startup < 5 * MILLION))
    process = int(results['startup_process_instructions'])
    row('Start-up to the main menu and out, whole process with the dynamic loader', instructions(process),
        '< 4 M instr', verdict(process < 4 * MILLION))
    wall = float(results['startup_wall_ms'])
    cat_five = float(results['cat_five_ms'])
    row(f'Start-up to the main menu and out, wall (median of {results["startup_runs"]}, taking turns with cat)',
        f'{ms(wall)} ({wall / cat_five:.2f} x cat)', '< 20 ms, < 2 x cat',
        verdict(wall < 20 and wall < 2 * cat_five),
        f'cat of the five data-set files into a file (median of {results["startup_runs"]})', ms(cat_five))
    row('Start-up to the main menu and out, whole run (our code, no loader)',
        instructions(results['startup_run_instructions']))
    peak = float(results['startup_peak_kb'])
    row('Peak memory, start-up to the main menu and out (headless)', mb(peak), '< 10 MB', verdict(peak < 10 * 1024))
    questions = int(results['drill_questions'])
    drill = int(results['drill_instructions'])
    row(f'Reading drill of {questions} questions, whole run (our code, no loader)',
        f'{instructions(drill)} ({instructions(drill / questions)} a question)')
    row(f'Reading drill of {questions} questions, wall (median of {results["drill_runs"]})',
        ms(results['drill_wall_ms']))
    peak = float(results['drill_peak_kb'])
    row(f'Peak memory, reading drill of {questions} questions (headless)', mb(peak), '< 10 MB',
        verdict(peak < 10 * 1024))
    sdl = results.get('sdl_peak_kb', '')
    if sdl and sdl[0].isdigit():
        row('Peak memory, SDL window under Xvfb: start-up, kana chart, word page, out', mb(sdl), '< 80 MB',
            verdict(float(sdl) < 80 * 1024))
    else:
        row('Peak memory, SDL window', 'not measurable: ' + (sdl or 'no SDL front end in this build'), '< 80 MB', '-')
    window_rows(results, row, verdict)
    tone_rows(results, row, verdict)

    # Review on a history of 100,000 answers.
    if 'review_choose_each' in results:
        due = results['review_due']
        each = int(results['review_choose_each'])
        row(f'Review: choosing the next word, 100,000 answers, {due} reading cards due (each after the first)',
            instructions(each), '< 1 M instr', verdict(each < MILLION))
        row("Review: the drill's first choice in a run (finds where the new words go on)",
            instructions(results['review_choose_first']))
        each = int(results['review_record_each'])
        row('Review: recording an answer, one transaction (no wait for the disk)', instructions(each),
            '< 1 M instr', verdict(each < MILLION))
        away = int(results['review_away_choose_each'])
        row(f'Review: choosing the next word after 60 days away, {results["review_away_due"]} reading cards due',
            instructions(away), '< 1 M instr', verdict(away < MILLION))
        row("Review: the drill's first choice after 60 days away (reads and orders the due cards)",
            instructions(results['review_away_choose_first']))
        first = int(results['review_progress_first'])
        row('Progress figures (GatherProgress), first after opening the history', instructions(first),
            '< 10 M instr with drawing', verdict(first < 10 * MILLION))
        each = int(results['review_progress_each'])
        row('Progress figures (GatherProgress), each later call', instructions(each),
            '< 10 M instr with drawing', verdict(each < 10 * MILLION))
        if 'review_menu_each' in results:
            first = int(results['review_menu_first'])
            row("Review: the main menu's counts of the three drills (CountReviewDay), first after opening",
                instructions(first))
            each = int(results['review_menu_each'])
            row("Review: the main menu's counts of the three drills, each later drawing", instructions(each),
                '< 1 M instr', verdict(each < MILLION))

    # Judging an answer in review: the tolerant reader and the other-word look-up.
    if 'judge_right' in results:
        for kind, what in (('right', 'right in another spelling'), ('other', "another word's reading"),
                           ('wrong', 'wrong')):
            each = int(results[f'judge_{kind}'])
            row(f'Review: judging an English-to-Japanese answer, {what} (reader and other-word look-up)',
                instructions(each), '< 0.1 M instr', verdict(each < MILLION / 10))
        row("Review: the other-word look-up's index of every reading, made once",
            instructions(results['judge_index']))

    # Every key of the tour.
    for s in keys['screens']:
        what = f'Key, {s["label"]} (worst of {s["keys"]}: {s["worst_key"]})'
        if s['budget'] == 'key':
            row(what, instructions(s['worst']), '< 1 M instr', verdict(s['worst'] < MILLION))
        elif s['budget'] == 'step':
            phrase = re.search(r'"([^"]*)"', s['label']).group(1)
            grep = int(results[f'grep_instructions_{phrase}'])
            ratio = s['worst'] / grep
            row(what, f'{instructions(s["worst"])} ({ratio:.2f} x grep)', '<= 1 x grep', verdict(ratio <= 1),
                f'LC_ALL=C grep -c -F {phrase} (no loader)', instructions(grep))
        else:
            row(what, instructions(s['worst']), '(speed, below)')

    # The look-up phrase table: each phrase in a run of its own.
    names = sorted((k for k in results if k.startswith('lookup_')), key=lambda k: int(k[len('lookup_'):]))
    lookups = [results[k].split('\t') for k in names]
    phrase_rows = []
    for field, phrase, first, nxt, grep, floor, matches, floor_found in lookups:
        worst = max(int(first), int(nxt))
        to_grep, to_floor = worst / int(grep), worst / int(floor)
        where = 'readings' if field == 'j' else 'meanings'
        row(f'Look-up step, "{phrase}" in the {where} (worst of Return, n)',
            f'{instructions(worst)} ({to_grep:.2f} x grep, {to_floor:.2f} x floor)', '<= 1 x grep, <= 3 x floor',
            verdict(to_grep <= 1 and to_floor <= 3), f'LC_ALL=C grep -c -F (no loader); in-place floor',
            f'{instructions(grep)}; {instructions(floor)}')
        phrase_rows.append((f'"{phrase}"', where, instructions(first), instructions(nxt), instructions(grep),
                            matches, instructions(floor), f'{to_grep:.2f}', f'{to_floor:.2f}'))

    # Print files against cat, in time.
    for name, label in (('WordListFileOf40Words', 'Writing the word list print file, 40 words'),
                        ('KanjiChartFileOf99Lines', 'Writing the kanji chart print file, 99 lines')):
        b = benchmarks[name]
        size = int(b['bytes'])
        cat = float(results[f'cat_ms_{size}'])
        ours = b['ns'] / 1e6
        speed = cat / ours
        row(f'{label} ({size} bytes), wall', f'{ms(ours)} ({speed:.1f} x the speed of cat)', '>= 0.5 x cat',
            verdict(speed >= 0.5), f'cat of {size} bytes into a file (median of {results["cat_runs"]})', ms(cat))

    # The benchmarks themselves.
    described = {
        'FindGlyphOnFullTable': 'FindGlyph, every code of the full table in turn',
        'FindGlyphMissing': 'FindGlyph, a code no slot holds (whole table)',
        'DrawGlyphLargeOnFullTable': 'DrawGlyphLarge, every glyph of the full table in turn',
        'WordPage': 'Word pages viewer: page number, page of 160 glyphs, back',
        'ShowHiraganaOf20Characters': 'ShowHiragana of a 20-character reading',
        'MatchMeaningOfAnAnswer': 'MatchMeaning, two answers against a meaning',
        'LookUpStepFindingNothing': 'Look-up: "zebra", one step through 32767 words, back',
        'LoadLargestDataSet': 'LoadDataSet of the largest data set',
        'WordListFileOf40Words': 'Word list print file of 40 words, dialogue to file',
        'KanjiChartFileOf99Lines': 'Kanji chart print file of 99 lines, dialogue to file',
    }
    for name, text in described.items():
        if name in benchmarks:
            row(f'Benchmark: {text}', duration(benchmarks[name]['ns']))

    print_table(('Measure', 'Figure', 'Budget', 'Met', 'Plain tool', 'Its figure'), rows)
    failed = [r[0] for r in rows if r[3] == 'NO']
    if phrase_rows:
        print()
        print_table(('Phrase', 'Field', 'Our step: Return', 'Our step: n', 'grep -c -F', 'grep count',
                     'In-place floor', 'Worst x grep', 'Worst x floor'), phrase_rows)
    print()
    print('All budgets met.' if not failed else f'{len(failed)} budget(s) not met: ' + '; '.join(failed))


if __name__ == '__main__':
    main()
