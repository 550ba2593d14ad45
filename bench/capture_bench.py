#!/usr/bin/env python3
"""Capture benchmark: how long the running program takes to capture a large picture and a large
text from another program's clipboard, against xclip reading the same content into a file, and
how much memory the capture costs.

Runs on a desktop such as the private one of tests/e2e/with_desktop.sh:
    tests/e2e/with_desktop.sh python3 bench/capture_bench.py build/src/tamberclips

Prints the figures and PASS/FAIL per target. Exits 0 whatever the figures; 1 when it could not
measure (no window, a capture that never came, a stored clip that is not the content).
"""
import argparse
import os
import statistics
import struct
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'e2e'))
import desktop  # noqa: E402  (found through the path above)
from bench_support import (Unmeasurable, XEventWatch, incompressible_png, status_bytes, trailer_name,  # noqa: E402
                           utf8_text)

MIB = 1024 * 1024
PICTURE_SIDE = 1850          # random RGB pixels: a PNG of about 10 MB that does not compress
TEXT_SIZE = MIB
TEXT_NAME = 'Capture benchmark text'
PICTURE_NAME = 'Graphic Clip'
TIME_TARGET = 3.0            # capture time / xclip read time
MEMORY_TARGET = 4.0          # (peak RSS - idle RSS) / content size
IDLE_SETTLE_S = 3.0
POLL_S = 0.005
CAPTURE_TIMEOUT_S = 30.0
CAPTION = r'^ Tamber Clips'
REQUESTOR_CAPTION = r'^Tamber Clips clipboard reader$'


class Content:
    """What goes on the clipboard: the bytes, their xclip target and the name the clip gets."""

    def __init__(self, label, data, target, clip_name, folder):
        self.label = label
        self.data = data
        self.target = target
        self.clip_name = clip_name
        self.path = os.path.join(folder, label.replace(' ', '_'))
        with open(self.path, 'wb') as f:
            f.write(data)

    def xclip_target_args(self):
        return ['-t', self.target] if self.target else []


def check_size(label, data, expected):
    if not 0.9 * expected <= len(data) <= 1.1 * expected:
        raise Unmeasurable(f'{label} is {len(data)} bytes, not {expected} +- 10%')


class PropertyWatch(XEventWatch):
    """Times the property changes on one window, seen from a client of our own.

    A clipboard owner answers a request by writing a property on the requestor's window, so
    the first change after a new owner appears is the answer to the program's first request."""

    PROPERTY_CHANGE_MASK = 1 << 22
    PROPERTY_NOTIFY = 28

    def __init__(self, window):
        self._times = []
        super().__init__(self.PROPERTY_CHANGE_MASK, window)

    def on_event(self, event, moment):
        if struct.unpack_from('i', event)[0] == self.PROPERTY_NOTIFY:
            self._times.append(moment)

    def first_after(self, moment):
        return next((t for t in list(self._times) if t > moment), None)


class ClipboardServer:
    """An xclip that owns CLIPBOARD with a file's content. In the foreground it reports each
    data request it has finished serving (not TARGETS) by the line that waits for the next one;
    those lines are timed here to count the program's full reads."""

    def __init__(self, content):
        args = ['xclip', '-quiet', '-selection', 'clipboard', '-i', *content.xclip_target_args(), content.path]
        self._process = subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                         stderr=subprocess.PIPE)
        self._finished = []
        self._owned = threading.Event()
        threading.Thread(target=self._read_reports, daemon=True).start()
        if not self._owned.wait(10):
            self.stop()
            raise Unmeasurable('xclip did not take the clipboard')
        self.owned_at = time.monotonic()

    def _read_reports(self):
        for line in self._process.stderr:
            if line.startswith(b'Waiting for selection requests'):
                self._owned.set()
            elif line.strip().startswith(b'Waiting for selection request number'):
                self._finished.append(time.monotonic())

    def finished_between(self, start, end):
        return sum(start <= t <= end for t in list(self._finished))

    def stop(self):
        desktop.stop(self._process)


def wait_for_clip(clips_folder, slot, name):
    """The moment both files of the slot exist and the preview file carries the clip's name."""
    img = os.path.join(clips_folder, f'Clip{slot}.img')
    tmb = os.path.join(clips_folder, f'Clip{slot}.tmb')
    deadline = time.monotonic() + CAPTURE_TIMEOUT_S
    while time.monotonic() < deadline:
        if os.path.exists(img) and trailer_name(tmb) == name:
            return time.monotonic()
        time.sleep(POLL_S)
    raise Unmeasurable(f'no clip "{name}" in slot {slot} after {CAPTURE_TIMEOUT_S:.0f} s')


def time_xclip_read(content, out_path):
    """Seconds for `xclip -o > file`, started as a new process like a shell would."""
    args = ['xclip', '-o', '-selection', 'clipboard', *content.xclip_target_args()]
    with open(out_path, 'wb') as out:
        start = time.monotonic()
        subprocess.run(args, stdout=out, stderr=subprocess.DEVNULL, timeout=CAPTURE_TIMEOUT_S, check=True)
        elapsed = time.monotonic() - start
    with open(out_path, 'rb') as f:
        if f.read() != content.data:
            raise Unmeasurable(f'xclip -o did not read back the {content.label}')
    return elapsed


def find_requestor():
    windows = desktop.run('xdotool', 'search', '--name', REQUESTOR_CAPTION, check=False).stdout.split()
    if len(windows) != 1:
        raise Unmeasurable(f'expected one clipboard requestor window, found {len(windows)}')
    return int(windows[0])


def check_stored(program, app_folder, clips_folder, content, count):
    listing = desktop.run(program, '--app-folder', app_folder, '--list', 'clipboard').stdout.decode()
    names = [line.split('\t')[1] for line in listing.splitlines()]
    if names != [content.clip_name] * count:
        raise Unmeasurable(f'the column holds {names}, not {count} x "{content.clip_name}"')
    with open(os.path.join(clips_folder, f'Clip{count - 1}.img'), 'rb') as f:
        if content.data not in f.read():
            raise Unmeasurable(f'the last clip does not hold the {content.label}')


def measure(program, content, runs, scratch):
    """Captures the content runs + 1 times in a fresh program; the first capture is a warm-up
    that also makes Qt create the window its clipboard reads arrive on."""
    result = {'label': content.label, 'size': len(content.data), 'captures': [], 'reads': [], 'baselines': []}
    with tempfile.TemporaryDirectory(prefix='tc-bench-app-') as app_folder:
        clips_folder = os.path.join(app_folder, 'Data', 'Clips')
        process = subprocess.Popen([program, '--app-folder', app_folder],
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        watch = None
        try:
            if not desktop.wait_for(lambda: desktop.find_window(CAPTION), timeout=15):
                raise Unmeasurable("the program's window did not appear")
            time.sleep(IDLE_SETTLE_S)
            result['idle'] = status_bytes(process.pid, 'VmRSS')
            for slot in range(runs + 1):
                server = ClipboardServer(content)
                try:
                    end = wait_for_clip(clips_folder, slot, content.clip_name)
                    if watch is None:
                        watch = PropertyWatch(find_requestor())
                        continue
                    start = watch.first_after(server.owned_at)
                    if start is None or start > end:
                        raise Unmeasurable('saw no clipboard request from the program')
                    result['captures'].append(end - start)
                    result['reads'].append(server.finished_between(start, end))
                    result['baselines'].append(time_xclip_read(content, os.path.join(scratch, 'xclip-out')))
                finally:
                    server.stop()
                print(f'  {content.label} run {slot}: capture {result["captures"][-1] * 1000:7.1f} ms '
                      f'({result["reads"][-1]} full reads served), '
                      f'xclip -o {result["baselines"][-1] * 1000:6.1f} ms', flush=True)
            result['peak'] = status_bytes(process.pid, 'VmHWM')
            check_stored(program, app_folder, clips_folder, content, runs + 1)
        finally:
            if watch:
                watch.close()
            desktop.stop(process)
    return result


def verdict(passed):
    return 'PASS' if passed else 'FAIL'


def report(results):
    print(f'\n{"content":<12} {"size MiB":>8} {"capture ms":>10} {"xclip -o ms":>11} {"ratio":>6}  '
          f'target <= {TIME_TARGET:g}x')
    for r in results:
        capture, baseline = statistics.median(r['captures']), statistics.median(r['baselines'])
        ratio = capture / baseline
        print(f'{r["label"]:<12} {r["size"] / MIB:8.2f} {capture * 1000:10.1f} {baseline * 1000:11.1f} '
              f'{ratio:6.2f}  {verdict(ratio <= TIME_TARGET)}')
    print(f'\n{"content":<12} {"idle MiB":>8} {"peak MiB":>8} {"(peak-idle)/size":>16}  '
          f'target < {MEMORY_TARGET:g}x')
    for r in results:
        growth = (r['peak'] - r['idle']) / r['size']
        print(f'{r["label"]:<12} {r["idle"] / MIB:8.1f} {r["peak"] / MIB:8.1f} {growth:16.2f}  '
              f'{verdict(growth < MEMORY_TARGET)}')
    print('\ncapture: from the owner\'s answer to the program\'s first clipboard request to both clip '
          'files in place;\nmedians of the timed runs. Memory: VmRSS 3 s after start, VmHWM after the '
          'runs, one program per content.')


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('program', help='the tamberclips executable')
    parser.add_argument('--runs', type=int, default=5, help='timed captures per content (default 5)')
    args = parser.parse_args()
    program = os.path.abspath(args.program)
    try:
        with tempfile.TemporaryDirectory(prefix='tc-bench-') as scratch:
            picture = incompressible_png(PICTURE_SIDE)
            check_size('the picture', picture, 10 * MIB)
            text = utf8_text(TEXT_SIZE, TEXT_NAME)
            check_size('the text', text, TEXT_SIZE)
            contents = [Content('PNG picture', picture, 'image/png', PICTURE_NAME, scratch),
                        Content('UTF-8 text', text, None, TEXT_NAME, scratch)]
            results = [measure(program, content, args.runs, scratch) for content in contents]
    except (Unmeasurable, OSError, subprocess.SubprocessError) as error:
        print(f'capture_bench: could not measure: {error}', file=sys.stderr)
        return 1
    report(results)
    return 0


if __name__ == '__main__':
    sys.exit(main())
