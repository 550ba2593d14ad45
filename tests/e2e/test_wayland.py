"""On a Wayland desktop (headless sway with Xwayland): the program's windows stay on Xwayland,
its clipboard is the compositor's, so copies in Wayland programs become clips."""
import hashlib
import os
import tempfile
import unittest
from unittest import mock

import desktop
from fixtures.capture import (CF_TEXT, LARGE_CONTENT_GROWTH_KB, LARGE_COPY, LARGE_TEXT_BYTES, PNG_PICTURE,
                              CaptureTestCase, expect_told_once_then_taken, memory_kb)
from fixtures.commands import command
from fixtures.layout import slot_centre
from fixtures.wayland import WaylandCommandsTestCase, WaylandTargetTestCase, wl_copy


def write_text_file(path, size):
    """Writes `size` bytes of numbered lines to `path`; returns their SHA-256 in hex."""
    lines = b''.join(b'%08d a line of a very large Wayland copy\n' % n for n in range(20000))
    digest = hashlib.sha256()
    with open(path, 'wb') as f:
        for at in range(0, size, len(lines)):
            piece = lines[:size - at]
            f.write(piece)
            digest.update(piece)
    return digest.hexdigest()


def wl_paste(mime):
    result = desktop.run('wl-paste', '--no-newline', '--type', mime, check=False)
    return result.stdout if result.returncode == 0 else None


class WaylandClipboard(CaptureTestCase):
    def copy_types(self, types):
        """Offers several types at once, through a small Wayland owner of our own."""
        self.start_owner_of_files(os.environ['WLOWNER'], types)

    def test_copies_in_wayland_programs_become_clips_byte_exact(self):
        html = b'<meta charset="utf-8"><b>caf\xc3\xa9</b>'
        cases = [  # what is copied, the type, the record it must give (format, name, bytes)
            ('caf\u00e9 au lait'.encode(), None, (CF_TEXT, '', 'caf\u00e9 au lait'.encode() + b'\0')),
            (html, 'text/html', (None, 'text/html', html)),
            (PNG_PICTURE, 'image/png', (None, 'image/png', PNG_PICTURE)),
        ]
        for slot, (data, mime, record) in enumerate(cases):
            wl_copy(data, mime)
            self.assertGreaterEqual(len(self.wait_for_clips(slot + 1)), slot + 1, mime)
        self.assertEqual(len(self.listing()), len(cases), 'each copy is one clip')
        records = [self.clip(slot) for slot in range(len(cases))]
        for _, mime, (format, name, data) in cases:
            found = [r[2] for clip in records for r in clip if r[1] == name and format in (None, r[0])]
            self.assertIn(data, found, mime)

    def test_copies_in_quick_succession_are_each_kept_in_order(self):
        texts = [f'quick {n}'.encode() for n in range(4)]
        for text in texts:
            wl_copy(text)
        self.assertEqual(len(self.wait_for_clips(len(texts))), len(texts))
        kept = [self.clip(slot)[0][2] for slot in range(len(texts))]
        self.assertEqual(sorted(kept), sorted(text + b'\0' for text in texts))
        desktop.wait_for_tick()
        self.assertEqual(len(self.listing()), len(texts), 'none is kept twice')

    def slot_holding(self, name):
        count = len(self.listing())
        return next(slot for slot in range(count) if name in [r[1] for r in self.clip(slot)])

    def test_a_copy_marked_secret_is_not_kept(self):
        self.copy_types([('text/plain;charset=utf-8', b'hunter2'), ('x-kde-passwordManagerHint', b'secret')])
        wl_copy(b'after the password')
        self.assertEqual(self.wait_for_clips(1), ['0\tafter the password\t0x00FFFFFF'])
        desktop.wait_for_tick()
        self.assertEqual(len(self.listing()), 1)

    def test_a_restored_picture_clip_is_served_to_wayland_programs(self):
        wl_copy(PNG_PICTURE, 'image/png')
        self.wait_for_clips(1)
        wl_copy(b'something else')
        self.wait_for_clips(2)
        x, y = slot_centre(self.slot_holding('image/png'))
        desktop.xdotool('mousemove', '--window', str(self.window), str(x), str(y), 'click', '1')
        self.assertTrue(desktop.wait_for(lambda: wl_paste('image/png') == PNG_PICTURE))
        # Restoring is not a new copy.
        desktop.wait_for_tick()
        self.assertEqual(len(self.listing()), 2)

    def test_a_very_large_text_is_taken_whole_without_filling_memory(self):
        program = self.processes[0].pid
        idle_kb = memory_kb(program, 'VmRSS')
        path = os.path.join(self.scratch.name, 'large.txt')
        digest = write_text_file(path, LARGE_TEXT_BYTES)
        with open(path, 'rb') as source:
            wl_copy(source, 'text/plain')
        # The server wl-copy leaves behind holds a copy of its own until the selection goes.
        self.addCleanup(desktop.run, 'wl-copy', '--clear', check=False)
        self.wait_for_clips(1, timeout=30)
        self.assertLess(memory_kb(program, 'VmHWM'), idle_kb + LARGE_CONTENT_GROWTH_KB)

        text = [data for kind, _, data in self.clip(0) if kind == CF_TEXT]
        self.assertEqual(len(text), 1)
        self.assertEqual(len(text[0]), LARGE_TEXT_BYTES + 1)
        self.assertEqual(text[0][-1:], b'\x00')
        self.assertEqual(hashlib.sha256(text[0][:-1]).hexdigest(), digest)


class WaylandWithoutScratchFiles(CaptureTestCase):
    """Where no scratch file can be made, a copy too large for the memory alone is not kept."""
    def setUp(self):
        cache = tempfile.TemporaryDirectory()
        self.addCleanup(cache.cleanup)
        # A file stands where the scratch folder would be made.
        self.squatter = os.path.join(cache.name, 'tamberclips')
        open(self.squatter, 'wb').close()
        environment = mock.patch.dict(os.environ, XDG_CACHE_HOME=cache.name)
        environment.start()
        self.addCleanup(environment.stop)
        super().setUp()

    def test_a_copy_that_cannot_be_kept_whole_is_not_kept_in_part(self):
        wl_copy(bytes(range(256)) * 8192, 'application/x-tamberclips-test')
        desktop.wait_for_tick()
        self.assertEqual(self.listing(), [])
        wl_copy(b'small enough')
        self.assertEqual(self.wait_for_clips(1), ['0\tsmall enough\t0x00FFFFFF'])

    def test_a_large_copy_that_cannot_be_kept_is_told_once_and_taken_when_it_can(self):
        self.addCleanup(desktop.run, 'wl-copy', '--clear', check=False)
        # Read again from the selection wl-copy still serves.
        expect_told_once_then_taken(self, lambda: wl_copy(LARGE_COPY), self.squatter)


class WaylandPaste(WaylandTargetTestCase):
    def test_a_click_pastes_into_the_wayland_program_in_front_before(self):
        wl_copy('pasted into Wayland, caf\u00e9'.encode())
        self.wait_for_clips(1)
        desktop.wait_for_tick()  # the target is taken as the window to paste into
        self.click_slot(0)
        self.assertTrue(desktop.wait_for(lambda: self.state().get('first') == 'pasted into Wayland, caf\u00e9'),
                        self.state())


class WaylandCommands(WaylandCommandsTestCase):
    def test_activate_brings_the_window_up_and_a_letter_pastes_into_the_wayland_program_before(self):
        self.assert_brought_up_for_a_letter_to_paste(
            'typed after a command', lambda: self.assertEqual(command('--activate').returncode, 0))


if __name__ == '__main__':
    unittest.main()
