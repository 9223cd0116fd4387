"""The window's rows of the table of bench/run (bench/window_run's figures)."""


def window_rows(results, row, verdict):
    """Adds the window's start and idle rows, from the results of window_run."""
    if 'window_start_ms_dummy' not in results:
        row('The window (start, idle)', 'not measured: ' + results.get('window_skipped', 'no window'), '-', '-')
        return
    for way, label in (('dummy', 'with a sound device (SDL_AUDIODRIVER=dummy)'),
                       ('default', 'with no sound device (SDL audio by default)')):
        median = results[f'window_start_ms_{way}']
        runs = results[f'window_start_runs_{way}']
        if median == 'failed':
            row(f'Window: start to the first screen fully drawn, {label}', 'failed (see watch.log)', '< 50 ms', 'NO')
            continue
        mnemosyne = results.get('window_start_ms_mnemosyne', 'not installed')
        tool = 'Mnemosyne, start to its window drawn' if way == 'default' else '-'
        tool_figure = ('-' if way != 'default' else
                       mnemosyne if not mnemosyne[0].isdigit() else f'{float(mnemosyne):.0f} ms')
        row(f'Window: start to the first screen fully drawn, {label} (median of {runs}; '
            f'range {results[f"window_start_range_{way}"]} ms)',
            f'{float(median):.1f} ms', '< 50 ms', verdict(float(median) < 50), tool, tool_figure)
    peak = float(results['window_start_peak_kb_default'])
    mnemosyne_peak = results.get('window_start_peak_kb_mnemosyne', '')
    measured = mnemosyne_peak[:1].isdigit()
    row('Window: peak memory, start to the title screen blinking', f'{peak / 1024:.1f} MB', '< 80 MB',
        verdict(peak < 80 * 1024), 'Mnemosyne, start to its window drawn' if mnemosyne_peak else '-',
        f'{float(mnemosyne_peak) / 1024:.1f} MB' if measured else mnemosyne_peak or '-')
    for screen, label in (('title', 'the title screen'), ('menu', 'the main menu'),
                          ('drill', "a reading drill's question")):
        wakeups = float(results[f'idle_wakeups_{screen}'])
        cpu = float(results[f'idle_cpu_{screen}'])
        xcpu = float(results[f'idle_xcpu_{screen}'])
        involuntary = float(results[f'idle_involuntary_{screen}'])
        row(f'Window idle on {label}: wake-ups a second (context switches, all threads, 10 s)',
            f'{wakeups:.1f} ({involuntary:.1f} of them involuntary)', '<= 15', verdict(wakeups <= 15))
        row(f'Window idle on {label}: CPU of the program + the X server', f'{cpu:.3f} % + {xcpu:.3f} %',
            '< 0.3 % of a core', verdict(cpu + xcpu < 0.3))


def tone_rows(results, row, verdict):
    """Adds how soon a tone sounds, from tangocho-tone-latency."""
    if 'tone_opened_max_ms' not in results:
        return
    for way, label in (('opened', 'after a silence of 2.5 s (the device opened for it)'),
                       ('open', 'soon after another (the device open)')):
        worst = float(results[f'tone_{way}_max_ms'])
        row(f'Tone: asked to first buffer played, {label}, SDL dummy driver (worst of 5; median '
            f'{float(results[f"tone_{way}_median_ms"]):.1f} ms)', f'{worst:.1f} ms', '<= 20 ms', verdict(worst <= 20))
