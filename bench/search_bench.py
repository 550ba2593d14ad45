#!/usr/bin/env python3
"""Search benchmark: how long the running program takes to search a full library (100
libraries x 100 groups x 30 text clips) for a word that is in no clip, against `grep -rlF` of
the same word over the same companion files; the longest the main window leaves a ping
unanswered during a search; and how long the program takes to start with that store and with
an empty one (to its main window mapped).

Runs on a desktop such as the private one of tests/e2e/with_desktop.sh:
    tests/e2e/with_desktop.sh python3 bench/search_bench.py build/src/tamberclips \
        build/tests/e2e/windowping

Prints the figures and PASS/FAIL for the target. Exits 0 whatever the figures; 1 when it could
not measure (no window, no "Search complete !").
"""
import argparse
import os
import random
import re
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'e2e'))
import desktop  # noqa: E402  (found through the path above)
from bench_support import Unmeasurable, XEventWatch, time_starts  # noqa: E402
from clipfiles import write_text_clip  # noqa: E402

LIBRARIES, GROUPS, SLOTS = 100, 100, 30
STORE_VERSION = '1'
DEFAULT_STORE = os.path.join(tempfile.gettempdir(), 'tamberclips-search-bench')
# No clip holds it: the words of the clips are made of other letters.
ABSENT_WORD = 'zqxjv'
WORD_LETTERS = 'abcdefghiklmnoprstuwy'
TIME_TARGET = 1.0  # search time / grep time
PING_TARGET_MS = 50
CAPTION = r'^ Tamber Clips {10}'
MESSAGE = r'^ Tamber Clips$'
POLL_S = 0.005
# Looking for the message by its caption takes a process each time; its moment comes from the
# window's creation, seen by our own X client, so this need not be often.
MESSAGE_POLL_S = 0.05
SEARCH_TIMEOUT_S = 300.0
WINDOW_TIMEOUT_S = 30.0


def build_store(folder, libraries):
    """`libraries` full libraries of small text clips in the program's file formats, kept
    between runs: a folder whose marker names this version and this many libraries is used as
    it is."""
    marker = os.path.join(folder, 'bench-store-version')
    version = f'{STORE_VERSION} {libraries}'
    if os.path.exists(marker) and open(marker).read() == version:
        return
    shutil.rmtree(folder, ignore_errors=True)
    rng = random.Random(12)
    started = time.monotonic()
    for library in range(libraries):
        lib_folder = os.path.join(folder, 'Data', f'Lib{library}')
        os.makedirs(lib_folder)
        for group in range(GROUPS):
            for slot in range(SLOTS):
                words = (''.join(rng.choices(WORD_LETTERS, k=rng.randint(2, 9))) for _ in range(rng.randint(3, 12)))
                text = f'Clip {library}.{group}.{slot} ' + ' '.join(words)
                write_text_clip(lib_folder, f'Group{group}.{slot}', f'Thumb{group}.{slot}', text)
        print(f'\rgenerating the store: library {library + 1} of {libraries}', end='', flush=True)
    with open(marker, 'w') as f:
        f.write(version)
    print(f'\rgenerated {libraries * GROUPS * SLOTS} clips in {time.monotonic() - started:.0f} s' + ' ' * 20)


def thumb_bytes(folder, libraries):
    total = 0
    for library in range(libraries):
        with os.scandir(os.path.join(folder, 'Data', f'Lib{library}')) as entries:
            total += sum(e.stat().st_size for e in entries if e.name.startswith('Thumb'))
    return total


def time_grep(folder):
    """`grep -rlF` of the word over the companion files of every library."""
    started = time.monotonic()
    result = subprocess.run(['grep', '-rlF', '--include=Thumb*', ABSENT_WORD, os.path.join(folder, 'Data')],
                            capture_output=True)
    elapsed = time.monotonic() - started
    if result.returncode != 1 or result.stdout:
        raise Unmeasurable(f'grep found the word or failed: {result.returncode} {result.stdout[:200]!r}')
    return elapsed


def start_program(program, app_folder):
    """Starts the program and waits for its window; returns (process, window)."""
    process = subprocess.Popen([program, '--app-folder', app_folder])
    window = desktop.wait_for(lambda: desktop.find_window(CAPTION), timeout=WINDOW_TIMEOUT_S, interval=POLL_S)
    if window is None:
        desktop.stop(process)
        raise Unmeasurable('the main window did not appear')
    return process, window


class WindowCreations(XEventWatch):
    """The moment each new top-level window is created (CreateNotify on the root window)."""

    SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
    CREATE_NOTIFY = 16
    WINDOW_OFFSET = 40  # XCreateWindowEvent: type, serial, send_event, display, parent, window

    def __init__(self):
        super().__init__(None, self.SUBSTRUCTURE_NOTIFY_MASK, self.CREATE_NOTIFY)

    def created_at(self, window):
        for moment, event in list(self.events):
            if struct.unpack_from('L', event, self.WINDOW_OFFSET)[0] == window:
                return moment
        return None


def wait_for_message(creations):
    """The message box and the moment it was created."""
    started = time.monotonic()
    while time.monotonic() - started < SEARCH_TIMEOUT_S:
        box = desktop.find_window(MESSAGE)
        if box is not None:
            created = desktop.wait_for(lambda: creations.created_at(box), timeout=5)
            if created is None:
                raise Unmeasurable('the creation of the message box was not seen')
            return box, created
        time.sleep(MESSAGE_POLL_S)
    raise Unmeasurable('no "Search complete !"')


def close_message(box):
    desktop.xdotool('windowactivate', '--sync', str(box))
    desktop.xdotool('key', 'Return')
    desktop.wait_for(lambda: desktop.find_window(MESSAGE) is None, timeout=10)


def search_once(window, creations):
    """Enter in the main window until "Search complete !"; seconds from the Enter to the
    message's creation."""
    desktop.xdotool('windowactivate', '--sync', str(window))
    started = time.monotonic()
    desktop.xdotool('key', 'Return')
    box, created = wait_for_message(creations)
    close_message(box)
    return created - started


def max_ping_during_search(windowping, window, creations, seconds):
    """The longest the main window left a ping unanswered during one more search, in ms; the
    pings go on for `seconds`, which the search must end within."""
    pinger = subprocess.Popen([windowping, str(window), str(seconds)], stdout=subprocess.PIPE, text=True)
    elapsed = search_once(window, creations)
    output = pinger.communicate(timeout=seconds + 10)[0]
    if elapsed > seconds:
        raise Unmeasurable(f'the search took {elapsed:.1f} s, longer than the pings')
    found = re.search(r'replies=(\d+) max_ms=(\d+)', output)
    if not found or int(found[1]) == 0:
        raise Unmeasurable(f'windowping: {output!r}')
    return int(found[2])


def time_searches(program, windowping, folder, runs):
    """Space, the word, then per run: Enter until "Search complete !" (each search after the
    last one's message starts again at library 0). The first search is a warm-up; a last one
    is pinged. Returns (the timed searches' seconds, the max ping in ms)."""
    process, window = start_program(program, folder)
    creations = WindowCreations()
    try:
        desktop.wait_for_tick()
        desktop.xdotool('windowactivate', '--sync', str(window))
        desktop.xdotool('key', 'space')
        desktop.xdotool('type', ABSENT_WORD)
        times = []
        for run in range(runs + 1):
            elapsed = search_once(window, creations)
            print(f'search {"warm-up" if run == 0 else run}: {elapsed * 1000:.0f} ms', flush=True)
            if run > 0:
                times.append(elapsed)
        # Pinged for well past the slowest search, so that the whole search is covered.
        ping = max_ping_during_search(windowping, window, creations, 2 * max(times) + 2)
        return times, ping
    finally:
        creations.close()
        desktop.stop(process)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('program')
    parser.add_argument('windowping', help='the windowping test helper')
    parser.add_argument('--store', default=DEFAULT_STORE, help='where the generated store is kept')
    parser.add_argument('--runs', type=int, default=3)
    parser.add_argument('--libraries', type=int, default=LIBRARIES,
                        help='how many full libraries the store has (the rest of the 100 are missing)')
    args = parser.parse_args()
    if not 1 <= args.libraries <= LIBRARIES:
        parser.error(f'--libraries must be 1 to {LIBRARIES}')
    try:
        build_store(args.store, args.libraries)
        size = thumb_bytes(args.store, args.libraries)
        time_grep(args.store)  # warms the page cache
        grep_times = [time_grep(args.store) for _ in range(args.runs)]
        search_times, ping = time_searches(args.program, args.windowping, args.store, args.runs)
        with tempfile.TemporaryDirectory() as empty:
            starts = time_starts(args.program, (('start-up, empty store', empty), ('start-up, full store', args.store)),
                                 args.runs, CAPTION, WINDOW_TIMEOUT_S)
    except (Unmeasurable, subprocess.SubprocessError) as error:
        print(f'could not measure: {error}', file=sys.stderr)
        return 1

    search, grep = statistics.median(search_times), statistics.median(grep_times)
    ratio = search / grep
    print()
    print(f'store: {args.libraries} libraries, {args.libraries * GROUPS * SLOTS} text clips, companion files {size / 1024 / 1024:.1f} MiB')
    print(f'{"measure":34} {"median ms":>10} {"min ms":>8} {"max ms":>8}')
    for label, times in (('search, Enter to message', search_times), ('grep -rlF companion files', grep_times),
                         *starts.items()):
        print(f'{label:34} {statistics.median(times) * 1000:10.0f} {min(times) * 1000:8.0f} {max(times) * 1000:8.0f}')
    print(f'search / grep = {ratio:.2f}  target <= {TIME_TARGET:g}x  {"PASS" if ratio <= TIME_TARGET else "FAIL"}')
    print(f'max ping wait during a search = {ping} ms  target <= {PING_TARGET_MS} ms  '
          f'{"PASS" if ping <= PING_TARGET_MS else "FAIL"}')
    return 0


if __name__ == '__main__':
    sys.exit(main())
