"""Capture at the moment of the copy: copies in quick succession, owners that hang, and very
large contents, with the program's window never frozen meanwhile.

The ping checks catch a window that stops answering for a second or more: its thread waiting
on an owner's time-out, or a whole content handled in one piece. How fast the window answers
is a figure of bench/sidebyside_bench.py ("ping unanswered"), with its finer target: a test
that held it would fail on a busy machine with nothing wrong."""
import hashlib
import os
import re
import subprocess
import time

import desktop
from fixtures.capture import CF_TEXT, LARGE_CONTENT_GROWTH_KB, LARGE_TEXT_BYTES, CaptureTestCase, memory_kb

# A ping left unanswered this long, beyond the idle reference window, is a frozen window.
FREEZE_MS = 1000


def window_ping(window, seconds, reference):
    """Starts pinging `window` and, at the same moments, the idle `reference` window for
    `seconds`; finish with ping_result()."""
    return subprocess.Popen([os.environ['WINDOWPING'], str(window), str(seconds), str(reference)],
                            stdout=subprocess.PIPE)


def ping_result(pinger):
    """(replies, the most in ms that the window took longer to answer than the reference)
    of a window_ping run. Against the reference, because a content of hundreds of megabytes
    keeps the X server itself busy, which delays every window's answer alike."""
    out, _ = pinger.communicate(timeout=60)
    found = re.search(rb'replies=(\d+) max_ms=\d+ beyond_reference_ms=(-?\d+)', out)
    if not found:
        raise AssertionError('windowping said: ' + out.decode(errors='replace'))
    return int(found.group(1)), int(found.group(2))


class Instant(CaptureTestCase):
    def start_reference_window(self):
        """An idle window of another Qt program, to compare the window's answers with."""
        state_file = os.path.join(self.scratch.name, 'reference.state')
        self.owners.append(subprocess.Popen([os.environ['PASTETARGET'], 'ping reference', state_file]))
        reference = desktop.wait_for(lambda: desktop.find_window('^ping reference$'), timeout=10)
        self.assertIsNotNone(reference)
        return reference

    def start_owner(self, *args):
        owner = subprocess.Popen([os.environ['CLIPOWNER'], *args], stdout=subprocess.PIPE)
        self.assertEqual(owner.stdout.readline().strip(), b'ready')
        self.owners.append(owner)
        return owner

    def test_copies_50_ms_apart_each_become_a_clip_in_order(self):
        texts = [f'quick copy {n:02}' for n in range(20)]
        for text in texts:
            started = time.monotonic()
            self.copy(text)
            time.sleep(max(0.0, 0.05 - (time.monotonic() - started)))
        clips = self.wait_for_clips(len(texts), timeout=10)
        self.assertEqual([line.split('\t')[1] for line in clips], texts)
        desktop.wait_for_tick()
        self.copy('sentinel')
        self.assertEqual(len(self.wait_for_clips(len(texts) + 1)), len(texts) + 1, 'nothing taken twice')

    def test_a_hung_owner_neither_freezes_the_window_nor_delays_the_next_copy(self):
        pinger = window_ping(self.window, 4, self.start_reference_window())
        self.start_owner('--hang')
        time.sleep(1)
        copied = time.monotonic()
        self.copy('after the hung owner')
        self.assertEqual(self.wait_for_clips(1, timeout=1.0), ['0\tafter the hung owner\t0x00FFFFFF'])
        self.assertLess(time.monotonic() - copied, 1.0)
        replies, beyond_reference = ping_result(pinger)
        self.assertGreater(replies, 0)
        self.assertLess(beyond_reference, FREEZE_MS)

    def test_a_very_large_text_is_taken_whole_without_freezing_the_window_or_filling_memory(self):
        program = self.processes[0].pid
        idle_kb = memory_kb(program, 'VmRSS')
        path = os.path.join(self.scratch.name, 'large.txt')
        line = b'0123456789 the quick brown fox jumps over the lazy dog 0123456789\n'
        digest = hashlib.sha256()
        with open(path, 'wb') as f:
            written = 0
            while written < LARGE_TEXT_BYTES:
                piece = line * min(16384, (LARGE_TEXT_BYTES - written) // len(line) + 1)
                piece = piece[:LARGE_TEXT_BYTES - written]
                f.write(piece)
                digest.update(piece)
                written += len(piece)
        pinger = window_ping(self.window, 20, self.start_reference_window())
        self.start_owner(f'text/plain={path}')
        self.wait_for_clips(1, timeout=20)
        replies, beyond_reference = ping_result(pinger)
        self.assertGreater(replies, 0)
        self.assertLess(beyond_reference, FREEZE_MS)
        self.assertLess(memory_kb(program, 'VmHWM'), idle_kb + LARGE_CONTENT_GROWTH_KB)

        text = [data for kind, _, data in self.clip(0) if kind == CF_TEXT]
        self.assertEqual(len(text), 1)
        self.assertEqual(len(text[0]), LARGE_TEXT_BYTES + 1)
        self.assertEqual(text[0][-1:], b'\x00')
        self.assertEqual(hashlib.sha256(text[0][:-1]).hexdigest(), digest.hexdigest())
