#!/usr/bin/env python3
"""Capture benchmark: how long the running program takes to capture a short text and a 5 MB
picture from another program's clipboard, against the floor (floorread, a connected X client
reading the same content into a file) and against `xclip -o > file`; how long the main window
leaves a ping unanswered during a burst of picture copies, beyond an idle reference window; and
what a picture capture costs in memory.

Runs on a desktop such as the private one of tests/e2e/with_desktop.sh:
    tests/e2e/with_desktop.sh python3 bench/capture_bench.py build/src/tamberclips \\
        build/bench/floorread build/tests/e2e/windowping build/tests/e2e/pastetarget

Prints the figures and PASS/FAIL per target. Exits 0 whatever the figures; 1 when it could not
measure (no window, a capture that never came, a stored clip that is not the content).
"""
import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'e2e'))
import desktop  # noqa: E402  (found through the path above)
from bench_support import (FloorReader, FolderEvents, Unmeasurable, incompressible_png,  # noqa: E402
                           status_bytes, trailer_name)

MIB = 1024 * 1024
PICTURE_SIDE = 1322          # random RGB pixels: a PNG of about 5 MB that does not compress
PICTURE_NAME = 'Graphic Clip'
SHORT_TEXT = 'Capture benchmark short text'
# Where a regression crosses: on a quiet machine a short text takes 6x to 11x its floor of
# half a millisecond, mostly the disk syncs of the stored clip (see README.md), so a capture
# that does twice the work crosses 15x. Other programs' disk traffic makes the syncs, and so
# this figure, several times slower. The picture's target is where its capture must get to.
TEXT_TARGET = 15.0           # capture / floor
PICTURE_TARGET = 1.5         # capture / floor
PING_TARGET_MS = 16
REFERENCE_TITLE = 'ping reference'
BURST = 6
PING_S = 8.0                 # pinging time around the burst, which must end within it
MEMORY_TARGET = 4.0          # (peak RSS - idle RSS) / content size
IDLE_SETTLE_S = 3.0
CAPTURE_TIMEOUT_S = 30.0
CAPTION = r'^ Tamber Clips'


class Content:
    """What goes on the clipboard: the bytes, their target and the name the clip gets."""

    def __init__(self, label, data, target, clip_name, folder):
        self.label = label
        self.data = data
        self.target = target
        self.clip_name = clip_name
        self.path = os.path.join(folder, re.sub(r'\W', '_', label))
        with open(self.path, 'wb') as f:
            f.write(data)

    def xclip_target_args(self):
        return ['-t', self.target] if self.target != 'UTF8_STRING' else []


def check_size(label, data, expected):
    if not 0.9 * expected <= len(data) <= 1.1 * expected:
        raise Unmeasurable(f'{label} is {len(data)} bytes, not {expected} +- 10%')


class ClipboardServer:
    """An xclip that owns CLIPBOARD with a file's content until it is stopped."""

    def __init__(self, content, path=None):
        args = ['xclip', '-quiet', '-selection', 'clipboard', '-i', *content.xclip_target_args(),
                path or content.path]
        self._process = subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                         stderr=subprocess.PIPE)
        owned = threading.Event()

        def read_reports():
            for line in self._process.stderr:
                if line.startswith(b'Waiting for selection requests'):
                    owned.set()
        threading.Thread(target=read_reports, daemon=True).start()
        if not owned.wait(10):
            self.stop()
            raise Unmeasurable('xclip did not take the clipboard')

    def stop(self):
        desktop.stop(self._process)


def clip_in_slot(clips_folder, slot, name):
    """Both files of the slot are in place and the preview file carries the clip's name."""
    return (os.path.exists(os.path.join(clips_folder, f'Clip{slot}.img'))
            and trailer_name(os.path.join(clips_folder, f'Clip{slot}.tmb')) == name)


def capture_once(content, path, clips_folder, slot, owners, stored):
    """Seconds from the new owner's event, as floorread saw it, to the clip stored in the slot."""
    stored.expect(lambda: clip_in_slot(clips_folder, slot, content.clip_name))
    before = time.monotonic()
    server = ClipboardServer(content, path)
    try:
        start = owners.owner_after(before)
        end = stored.wait(CAPTURE_TIMEOUT_S)
        if end is None:
            raise Unmeasurable(f'no clip "{content.clip_name}" in slot {slot} after {CAPTURE_TIMEOUT_S:.0f} s')
    finally:
        server.stop()
    return end - start


def ping_during_burst(windowping, pastetarget, window, content, clips_folder, first_slot, owners, stored,
                      scratch):
    """The longest the main window left a ping unanswered while BURST distinct pictures were
    copied one right after the other's capture, and the most it took longer than an idle
    reference window pinged at the same moments, in ms."""
    paths = []
    for i in range(BURST):
        paths.append(os.path.join(scratch, f'burst{i}.png'))
        with open(paths[-1], 'wb') as f:
            f.write(incompressible_png(PICTURE_SIDE, note=f'burst {i}'))
    # An idle window of another client, pinged at the same moments: while the X server moves a
    # 5 MB transfer it answers every client late, and that delay is not the program's.
    reference = subprocess.Popen([pastetarget, REFERENCE_TITLE, os.path.join(scratch, 'reference.state')],
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        reference_window = desktop.wait_for(lambda: desktop.find_window(f'^{REFERENCE_TITLE}$'), timeout=10)
        if not reference_window:
            raise Unmeasurable('the reference window did not appear')
        pinger = subprocess.Popen([windowping, str(window), str(PING_S), str(reference_window)],
                                  stdout=subprocess.PIPE, text=True)
        started = time.monotonic()
        for i, path in enumerate(paths):
            capture_once(content, path, clips_folder, first_slot + i, owners, stored)
        finished = time.monotonic()
        output = pinger.communicate(timeout=PING_S + 10)[0]
    finally:
        desktop.stop(reference)
    if finished - started > PING_S:
        raise Unmeasurable(f'the burst took {finished - started:.1f} s, longer than the pings')
    found = re.search(r'replies=(\d+) max_ms=(\d+) beyond_reference_ms=(-?\d+)', output)
    if not found or int(found[1]) == 0:
        raise Unmeasurable(f'windowping: {output!r}')
    return int(found[2]), int(found[3])


def check_stored(program, app_folder, clips_folder, content, count):
    listing = desktop.run(program, '--app-folder', app_folder, '--list', 'clipboard').stdout.decode()
    names = [line.split('\t')[1] for line in listing.splitlines()]
    if names != [content.clip_name] * count:
        raise Unmeasurable(f'the column holds {names}, not {count} x "{content.clip_name}"')
    with open(os.path.join(clips_folder, f'Clip{count - 1}.img'), 'rb') as f:
        last = f.read()
    if count == 1 or content.clip_name != PICTURE_NAME:
        if content.data not in last:
            raise Unmeasurable(f'the last clip does not hold the {content.label}')
    elif b'\x89PNG' not in last:
        raise Unmeasurable('the last clip holds no PNG')


def measure_captures(args, content, owners, scratch):
    """Captures the content runs + 1 times in a fresh program (the first is a warm-up that also
    makes Qt create the window its clipboard reads arrive on); for the picture, pings the main
    window during a burst of copies too."""
    result = {'captures': []}
    with tempfile.TemporaryDirectory(prefix='tc-bench-app-') as app_folder:
        clips_folder = os.path.join(app_folder, 'Data', 'Clips')
        process = subprocess.Popen([args.program, '--app-folder', app_folder],
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        stored = None
        try:
            window = desktop.wait_for(lambda: desktop.find_window(CAPTION), timeout=15)
            if not window or not desktop.wait_for(lambda: os.path.isdir(clips_folder)):
                raise Unmeasurable("the program's window did not appear")
            time.sleep(IDLE_SETTLE_S)
            result['idle'] = status_bytes(process.pid, 'VmRSS')
            stored = FolderEvents(clips_folder)
            for slot in range(args.runs + 1):
                elapsed = capture_once(content, content.path, clips_folder, slot, owners, stored)
                if slot:
                    result['captures'].append(elapsed)
                print(f'  {content.label} capture {slot}: {elapsed * 1000:8.3f} ms', flush=True)
            count = args.runs + 1
            if content.clip_name == PICTURE_NAME:
                result['peak'] = status_bytes(process.pid, 'VmHWM')
                result['ping'] = ping_during_burst(args.windowping, args.pastetarget, window, content,
                                                   clips_folder, count, owners, stored, scratch)
                count += BURST
            check_stored(args.program, app_folder, clips_folder, content, count)
        finally:
            if stored:
                stored.close()
            desktop.stop(process)
    return result


def time_xclip_read(content, out_path):
    """Seconds for `xclip -o > file`, started as a new process like a shell would."""
    args = ['xclip', '-o', '-selection', 'clipboard', *content.xclip_target_args()]
    with open(out_path, 'wb') as out:
        start = time.monotonic()
        subprocess.run(args, stdout=out, stderr=subprocess.DEVNULL, timeout=CAPTURE_TIMEOUT_S, check=True)
        elapsed = time.monotonic() - start
    check_file(out_path, content, 'xclip -o')
    return elapsed


def check_file(path, content, reader):
    with open(path, 'rb') as f:
        if f.read() != content.data:
            raise Unmeasurable(f'{reader} did not read back the {content.label}')


def measure_floors(args, content, scratch):
    """With no program running: the floor reader's time from the owner change to the file
    complete, then `xclip -o`, for runs + 1 copies (the first a warm-up)."""
    result = {'floors': [], 'xclips': []}
    floor_out = os.path.join(scratch, 'floor-out')
    reader = FloorReader(args.floorread, content.target, floor_out)
    try:
        for i in range(args.runs + 1):
            before = time.monotonic()
            server = ClipboardServer(content)
            try:
                floor = reader.read_after(before)
                check_file(floor_out, content, 'floorread')
                xclip = time_xclip_read(content, os.path.join(scratch, 'xclip-out'))
            finally:
                server.stop()
            if i:
                result['floors'].append(floor)
                result['xclips'].append(xclip)
            print(f'  {content.label} floor {i}: {floor * 1000:8.3f} ms, xclip -o {xclip * 1000:7.2f} ms',
                  flush=True)
    finally:
        reader.stop()
    return result


def verdict(passed):
    return 'PASS' if passed else 'FAIL'


def report(rows):
    print(f'\n{"content":<12} {"bytes":>8} {"capture ms":>10} {"floor ms":>8} {"xclip -o ms":>11} '
          f'{"/floor":>7} {"/xclip":>7}  target')
    for content, target, r in rows:
        capture, floor, xclip = (statistics.median(r[key]) for key in ('captures', 'floors', 'xclips'))
        ratio = capture / floor
        print(f'{content.label:<12} {len(content.data):8} {capture * 1000:10.3f} {floor * 1000:8.3f} '
              f'{xclip * 1000:11.2f} {ratio:7.2f} {capture / xclip:7.2f}  '
              f'<= {target:g}x floor {verdict(ratio <= target)}')
    for content, _, r in rows:
        if 'ping' in r:
            longest, beyond = r['ping']
            print(f'\nmax ping wait during {BURST} captures of {content.label} (one right after the other): '
                  f'{longest} ms, {beyond} ms beyond an idle reference window  '
                  f'target beyond the reference <= {PING_TARGET_MS} ms {verdict(beyond <= PING_TARGET_MS)}')
            growth = (r['peak'] - r['idle']) / len(content.data)
            print(f'memory: idle {r["idle"] / MIB:.1f} MiB, peak after the timed captures '
                  f'{r["peak"] / MIB:.1f} MiB, (peak-idle)/size {growth:.2f}  '
                  f'target < {MEMORY_TARGET:g}x {verdict(growth < MEMORY_TARGET)}')
    print('\ncapture: from the XFixes owner-change event, as floorread saw it, to both clip files in '
          'place (inotify);\nfloor: floorread from the same event to the content in a file, no '
          'program running; medians of the timed runs.')


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('program', help='the tamberclips executable')
    parser.add_argument('floorread', help='the floor reader (build/bench/floorread)')
    parser.add_argument('windowping', help='the windowping test helper')
    parser.add_argument('pastetarget', help='the pastetarget test helper (the idle reference window)')
    parser.add_argument('--runs', type=int, default=7, help='timed captures and reads per content (default 7)')
    args = parser.parse_args()
    for name in ('program', 'floorread', 'windowping', 'pastetarget'):
        setattr(args, name, os.path.abspath(getattr(args, name)))
    rows = []
    try:
        with tempfile.TemporaryDirectory(prefix='tc-bench-') as scratch:
            picture = incompressible_png(PICTURE_SIDE)
            check_size('the picture', picture, 5 * MIB)
            contents = [(Content('short text', SHORT_TEXT.encode(), 'UTF8_STRING', SHORT_TEXT, scratch),
                         TEXT_TARGET),
                        (Content('5 MB PNG', picture, 'image/png', PICTURE_NAME, scratch), PICTURE_TARGET)]
            for content, target in contents:
                owners = FloorReader(args.floorread, content.target)
                try:
                    result = measure_captures(args, content, owners, scratch)
                finally:
                    owners.stop()
                result.update(measure_floors(args, content, scratch))
                rows.append((content, target, result))
    except (Unmeasurable, OSError, subprocess.SubprocessError) as error:
        print(f'capture_bench: could not measure: {error}', file=sys.stderr)
        return 1
    report(rows)
    return 0


if __name__ == '__main__':
    sys.exit(main())
