#!/usr/bin/env python3
"""Paste benchmark: from the click on a slot to the clip's text being in the target's field,
for a 1 KB and a 1 MB text clip, against a plain Ctrl+V of the same content into the same field.

Runs on a desktop such as the private one of tests/e2e/with_desktop.sh:
    tests/e2e/with_desktop.sh python3 bench/paste_bench.py build/src/tamberclips build/tests/e2e/pastetarget

Prints the figures and PASS/FAIL per target. Exits 0 whatever the figures; 1 when it could not
measure (no window, a capture or paste that never came, a field that holds something else).
"""
import argparse
import ctypes
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'e2e'))
import desktop  # noqa: E402  (found through the path above)
from bench_support import Unmeasurable  # noqa: E402
from fixtures.layout import slot_centre  # noqa: E402
from fixtures.paste import read_state  # noqa: E402
from fixtures.program import CAPTION  # noqa: E402

KIB = 1024
MIB = 1024 * KIB
# (label, size, target): the median paste must stay within ratio x the median Ctrl+V of the
# same run + slack seconds. The target's own cost (Ctrl+V) moves with the load, so the bound is
# set against it. A 1 KB paste adds about 4 ms to Ctrl+V today; looking for the activation every
# 5 ms and a fixed wait after the keys made it 10 ms. At 1 MB the target's own work dominates
# and the paste measures about 0.9 to 1.0 x Ctrl+V: a second copy of the clip or a fixed wait of
# a few tens of milliseconds crosses 1.25x.
SIZES = [('1 KB text', KIB, (1.0, 0.008)), ('1 MB text', MIB, (1.25, 0.0))]
TARGET_CAPTION = 'paste bench target'
# Inside the target's window: its multi-line field. Its one-line fields stop at 32767
# characters, too few for the large clip.
MULTI_FIELD_AT = (220, 200)
TICK_WAIT_S = 1.3            # the program takes the window in front as paste target once a second
POLL_S = 0.002
PASTE_TIMEOUT_S = 10.0
CAPTURE_TIMEOUT_S = 10.0
LINE_WIDTH = 72


def text_of(size, seed):
    """Printable UTF-8 lines of words, some characters of two and three bytes, exactly `size`
    bytes with no final newline. No backslash: the target's state file writes newlines as \\n."""
    rng = random.Random(seed)
    letters = 'abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789äöüéñ€'
    lines, total = [], 0
    while total < size:
        line = ' '.join(''.join(rng.choices(letters, k=rng.randint(2, 9))) for _ in range(rng.randint(6, 12)))
        line = line[:LINE_WIDTH].strip()
        lines.append(line)
        total += len(line.encode()) + 1
    data = '\n'.join(lines).encode()
    # Cut to size on a character boundary, then pad with letters.
    data = data[:size].decode(errors='ignore').encode()
    return (data + b'x' * (size - len(data))).decode()


class FakeInput:
    """Clicks and keys typed through XTest from this process, so that a timing starts right
    before the event reaches the server instead of before a tool's process starts."""

    XK_CONTROL_L = 0xffe3
    XK_V = 0x0076

    def __init__(self):
        x = ctypes.CDLL('libX11.so.6')
        xtst = ctypes.CDLL('libXtst.so.6')
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        for name in ('XFlush', 'XCloseDisplay'):
            getattr(x, name).argtypes = [ctypes.c_void_p]
        x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x.XKeysymToKeycode.restype = ctypes.c_ubyte
        xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self._x, self._xtst = x, xtst
        self._display = x.XOpenDisplay(None)
        if not self._display:
            raise Unmeasurable('cannot open the X display')
        self._control = x.XKeysymToKeycode(self._display, self.XK_CONTROL_L)
        self._v = x.XKeysymToKeycode(self._display, self.XK_V)

    def click(self):
        """Left click where the pointer is; returns the moment just before it was sent."""
        start = time.monotonic()
        for down in (1, 0):
            self._xtst.XTestFakeButtonEvent(self._display, 1, down, 0)
        self._x.XFlush(self._display)
        return start

    def control_v(self):
        """Ctrl+V to the focused window; returns the moment just before it was sent."""
        start = time.monotonic()
        for code, down in ((self._control, 1), (self._v, 1), (self._v, 0), (self._control, 0)):
            self._xtst.XTestFakeKeyEvent(self._display, code, down, 0)
        self._x.XFlush(self._display)
        return start

    def close(self):
        self._x.XSync(self._display, 0)
        self._x.XCloseDisplay(self._display)


class Target:
    """The paste target: a pastetarget window that rewrites its state file on every change."""

    def __init__(self, executable, state_file):
        self.state_file = state_file
        self.process = subprocess.Popen([executable, TARGET_CAPTION, state_file])
        self.window = desktop.wait_for(lambda: desktop.find_window(f'^{TARGET_CAPTION}$'), timeout=10)
        if not self.window:
            raise Unmeasurable("the target's window did not appear")

    def state(self):
        return read_state(self.state_file)

    def clear_field(self):
        """Activates the target and empties its multi-line field, which keeps the focus."""
        desktop.xdotool('windowactivate', '--sync', str(self.window))
        desktop.xdotool('mousemove', '--window', str(self.window), *map(str, MULTI_FIELD_AT), 'click', '1')
        desktop.xdotool('key', 'ctrl+a', 'Delete')
        if not desktop.wait_for(lambda: self.state().get('multi') == '' and self.state().get('focus') == 'multi'):
            raise Unmeasurable(f'the target field did not clear: {str(self.state())[:200]}')

    def wait_for_text(self, text, start):
        """Seconds from `start` to the state file holding exactly `text` in the field. Only the
        file's size is polled until it is large enough: reading 1 MB every few ms would
        compete with the programs being timed."""
        expected = text.replace('\n', '\\n')
        large_enough = len(expected.encode())
        deadline = start + PASTE_TIMEOUT_S
        while time.monotonic() < deadline:
            try:
                size = os.stat(self.state_file).st_size
            except FileNotFoundError:
                size = 0
            if size >= large_enough:
                seen = time.monotonic()
                multi = self.state().get('multi')
                if multi == expected:
                    return seen - start
                if multi and len(multi) >= len(expected):
                    raise Unmeasurable(f'the field holds {len(multi)} characters, not the {len(expected)} pasted')
            time.sleep(POLL_S)
        raise Unmeasurable(f'the text did not arrive in {PASTE_TIMEOUT_S:.0f} s')


def listing(program, app_folder):
    return desktop.run(program, '--app-folder', app_folder, '--list', 'clipboard').stdout.decode().splitlines()


def capture(program, app_folder, text):
    """Copies the text with xclip and waits for its clip; returns its slot."""
    slot = len(listing(program, app_folder))
    owner = desktop.xclip_set(text)
    try:
        if not desktop.wait_for(lambda: len(listing(program, app_folder)) > slot, timeout=CAPTURE_TIMEOUT_S):
            raise Unmeasurable(f'the {len(text.encode())}-byte text was not captured')
    finally:
        desktop.stop(owner)
    return slot


def measure(target, main_window, fake, label, slot, text, runs):
    """Per run: a click on the slot, then, with the same content now on the clipboard, a plain
    Ctrl+V; both into the emptied multi-line field of the target."""
    result = {'label': label, 'size': len(text.encode()), 'pastes': [], 'baselines': []}
    x, y = slot_centre(slot)
    for run in range(runs):
        target.clear_field()
        desktop.xdotool('mousemove', '--window', str(main_window), str(x), str(y))
        time.sleep(TICK_WAIT_S)
        result['pastes'].append(target.wait_for_text(text, fake.click()))
        target.clear_field()
        time.sleep(0.3)
        result['baselines'].append(target.wait_for_text(text, fake.control_v()))
        print(f'  {label} run {run}: click to text {result["pastes"][-1] * 1000:7.1f} ms, '
              f'Ctrl+V to text {result["baselines"][-1] * 1000:7.1f} ms', flush=True)
    return result


def run_benchmark(program, pastetarget, runs):
    contents = [(label, text_of(size, seed), limit) for seed, (label, size, limit) in enumerate(SIZES)]
    with tempfile.TemporaryDirectory(prefix='tc-bench-app-') as app_folder, \
            tempfile.TemporaryDirectory(prefix='tc-bench-') as scratch:
        process = subprocess.Popen([program, '--app-folder', app_folder],
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        target = None
        fake = None
        try:
            main_window = desktop.wait_for(lambda: desktop.find_window(CAPTION), timeout=15)
            if not main_window:
                raise Unmeasurable("the program's window did not appear")
            time.sleep(1.2)  # the start-up has marked what was there; ticks are running
            slots = [capture(program, app_folder, text) for _, text, _ in contents]
            target = Target(pastetarget, os.path.join(scratch, 'target.state'))
            fake = FakeInput()
            results = []
            for (label, text, limit), slot in zip(contents, slots):
                result = measure(target, main_window, fake, label, slot, text, runs)
                result['limit'] = limit
                results.append(result)
            return results
        finally:
            if fake:
                fake.close()
            if target:
                desktop.stop(target.process)
            desktop.stop(process)


def report(results):
    print(f'\n{"content":<10} {"bytes":>8} {"median ms":>9} {"min ms":>7} {"max ms":>7} '
          f'{"Ctrl+V ms":>9} {"own ms":>7}  target')
    for r in results:
        pastes = r['pastes']
        median, baseline = statistics.median(pastes), statistics.median(r['baselines'])
        ratio, slack = r['limit']
        verdict = 'PASS' if median <= ratio * baseline + slack else 'FAIL'
        bound = f'{ratio:g}x Ctrl+V' + (f' + {slack * 1000:g} ms' if slack else '')
        print(f'{r["label"]:<10} {r["size"]:8d} {median * 1000:9.1f} {min(pastes) * 1000:7.1f} '
              f'{max(pastes) * 1000:7.1f} {baseline * 1000:9.1f} {(median - baseline) * 1000:7.1f}  '
              f'<= {bound} {verdict}')
    print(f'\nmedian/min/max: from the click on the slot to the target\'s state file holding the '
          f'whole text, {len(results[0]["pastes"])} runs.\nCtrl+V: median of the same paste typed '
          'straight into the target with the content already on the clipboard (the target\'s own '
          'cost:\nfetching the clipboard, inserting, writing its state file). own: median - Ctrl+V.')


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('program', help='the tamberclips executable')
    parser.add_argument('pastetarget', help='the pastetarget test program')
    parser.add_argument('--runs', type=int, default=7, help='timed pastes per size (default 7)')
    args = parser.parse_args()
    try:
        results = run_benchmark(os.path.abspath(args.program), os.path.abspath(args.pastetarget), args.runs)
    except (Unmeasurable, OSError, subprocess.SubprocessError, RuntimeError) as error:
        print(f'paste_bench: could not measure: {error}', file=sys.stderr)
        return 1
    report(results)
    return 0


if __name__ == '__main__':
    sys.exit(main())
