#!/usr/bin/env python3
"""Start-up benchmark: how long the program takes from its start to its main window mapped,
with a full library (100 libraries x 100 groups x 30 clips, 600,000 files) against an empty
store. A start must not grow with the store.

Runs on a desktop such as the private one of tests/e2e/with_desktop.sh:
    tests/e2e/with_desktop.sh python3 bench/startup_bench.py build/src/tamberclips

Prints the figures and PASS/FAIL for the target. Exits 0 whatever the figures; 1 when it could
not measure (no window, no map seen).
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'e2e'))
from bench_support import Unmeasurable, time_starts  # noqa: E402

LIBRARIES, GROUPS, SLOTS = 100, 100, 30
STORE_VERSION = '1'
DEFAULT_STORE = os.path.join(tempfile.gettempdir(), 'tamberclips-startup-bench')
TARGET = 1.2  # full-store start-up / empty-store start-up
CAPTION = r'^ Tamber Clips {10}'
NAME_FILE_SIZE = 6600
WINDOW_TIMEOUT_S = 30.0


def build_full_store(app_folder):
    """Every clip file and companion file of a full library under its real name, empty: a
    start reads the names, not the clips. Kept between runs: a folder that holds the marker
    of this version is used as it is."""
    marker = os.path.join(app_folder, 'bench-store-version')
    if os.path.exists(marker) and open(marker).read() == STORE_VERSION:
        return
    started = time.monotonic()
    flags = os.O_WRONLY | os.O_CREAT | os.O_TRUNC
    for library in range(LIBRARIES):
        folder = os.path.join(app_folder, 'Data', f'Lib{library}')
        os.makedirs(folder, mode=0o700, exist_ok=True)
        with open(os.path.join(folder, 'GroupNames.dat'), 'wb') as f:
            f.write(bytes(NAME_FILE_SIZE))
        for group in range(GROUPS):
            for slot in range(SLOTS):
                for name in (f'Group{group}.{slot}', f'Thumb{group}.{slot}'):
                    os.close(os.open(os.path.join(folder, name), flags, 0o600))
        print(f'\rgenerating the store: library {library + 1} of {LIBRARIES}', end='', flush=True)
    with open(marker, 'w') as f:
        f.write(STORE_VERSION)
    print(f'\rgenerated {LIBRARIES * GROUPS * SLOTS * 2} files in {time.monotonic() - started:.0f} s' + ' ' * 20)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('program')
    parser.add_argument('--store', default=DEFAULT_STORE, help='where the generated full store is kept')
    parser.add_argument('--runs', type=int, default=7)
    args = parser.parse_args()
    try:
        build_full_store(args.store)
        with tempfile.TemporaryDirectory() as empty:
            times = time_starts(args.program, (('empty store', empty), ('full store', args.store)), args.runs,
                                CAPTION, WINDOW_TIMEOUT_S)
    except (Unmeasurable, subprocess.SubprocessError) as error:
        print(f'could not measure: {error}', file=sys.stderr)
        return 1

    print(f'{"start to window mapped":24} {"median ms":>10} {"min ms":>8} {"max ms":>8}')
    for label, samples in times.items():
        print(f'{label:24} {statistics.median(samples) * 1000:10.1f} {min(samples) * 1000:8.1f} '
              f'{max(samples) * 1000:8.1f}')
    ratio = statistics.median(times['full store']) / statistics.median(times['empty store'])
    print(f'full / empty = {ratio:.2f}  target <= {TARGET:g}x  {"PASS" if ratio <= TARGET else "FAIL"}')
    return 0


if __name__ == '__main__':
    sys.exit(main())
