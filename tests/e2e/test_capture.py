"""Capture on a real desktop: other programs copy, the running program stores clips."""
import os
import subprocess
import time
import unittest

import desktop
from fixtures.capture import CF_TEXT, PNG_PICTURE, CaptureTestCase, requests_of

CF_HDROP = 15


class Capture(CaptureTestCase):
    def test_text_becomes_a_named_clip_and_its_owner_keeps_the_clipboard(self):
        self.copy('Hello from xclip\nsecond line')
        self.assertEqual(self.wait_for_clips(1), ['0\tHello from xclip\t0x00FFFFFF'])
        records = self.clip(0)
        self.assertEqual(records[0], (CF_TEXT, '', b'Hello from xclip\nsecond line\x00'))
        self.assertEqual(self.thumb(0), (b'Hello from xclip\nsecond line', 'Hello from xclip'))
        self.assertIsNone(self.owners[0].poll(), 'xclip still owns the clipboard')
        self.assertEqual(desktop.xclip_get(), b'Hello from xclip\nsecond line')

    def test_every_target_is_stored_byte_exact_in_the_owners_order(self):
        html = b'<meta charset="utf-8"><b>bold</b> text'
        self.copy_targets([('text/plain', b'bold text'), ('text/html', html),
                           ('application/x-tamber-test', bytes(range(256)))])
        self.wait_for_clips(1)
        records = self.clip(0)
        by_name = {name: data for _, name, data in records}
        self.assertEqual(records[0][0], CF_TEXT)
        self.assertEqual(by_name['text/html'], html)
        self.assertEqual(by_name['application/x-tamber-test'], bytes(range(256)))
        names = [name for _, name, _ in records]
        self.assertLess(names.index('text/html'), names.index('application/x-tamber-test'))
        self.assertFalse({'TARGETS', 'MULTIPLE', 'TIMESTAMP', 'SAVE_TARGETS'} & set(names))

    def test_a_picture_is_stored_once_with_its_exact_bytes_and_a_thumbnail(self):
        self.copy(PNG_PICTURE, 'image/png')
        self.assertEqual(self.wait_for_clips(1), ['0\tGraphic Clip\t0x00FFFFFF'])
        # The owner's encoded bytes only: the bitmap form is made when a paste needs it.
        self.assertEqual([(name, data) for _, name, data in self.clip(0)], [('image/png', PNG_PICTURE)])
        body, name = self.thumb(0)
        self.assertTrue(body.startswith(b'\xff\xd8'), 'the thumbnail is a JPEG')

    def test_a_large_text_is_stored_whole_and_named_by_its_head(self):
        lines = b''.join(b'line %07d of a long text that is copied at once\n' % i for i in range(60000))
        text = b'Large text head\n' + lines  # about 3 MB, well over what is read whole
        self.copy(text)
        self.assertEqual(self.wait_for_clips(1, timeout=30), ['0\tLarge text head\t0x00FFFFFF'])
        self.assertEqual(self.clip(0)[0], (CF_TEXT, '', text + b'\x00'))
        body, _ = self.thumb(0)
        self.assertTrue(text.startswith(body) and len(body) == 1000, len(body))

    def test_a_list_of_files_gets_its_paths_as_text(self):
        self.copy('file:///tmp/one%20file.txt\r\nfile:///tmp/two.txt\r\n', 'text/uri-list')
        self.assertEqual(self.wait_for_clips(1), ['0\t/tmp/one file.txt\t0x00FFFFFF'])
        records = self.clip(0)
        self.assertEqual([r[0] for r in records][0], CF_HDROP)
        self.assertEqual(records[1][1], 'FileName')
        self.assertEqual(records[2], (CF_TEXT, '', b'/tmp/one file.txt\r\n/tmp/two.txt\x00'))

    def test_the_same_text_twice_gives_two_clips(self):
        self.copy('again')
        self.wait_for_clips(1)
        self.copy('again')
        self.assertEqual(self.wait_for_clips(2), ['0\tagain\t0x00FFFFFF', '1\tagain\t0x00FFFFFF'])
        desktop.wait_for_tick()  # ticks that could take it a third time
        self.copy('something else')
        self.assertEqual(self.wait_for_clips(3), ['0\tagain\t0x00FFFFFF', '1\tagain\t0x00FFFFFF',
                                                  '2\tsomething else\t0x00FFFFFF'])

    def capture_is_off(self):
        """Whether the red face that tells that capture is off shows on the clipboard column."""
        return any(r > 200 and 20 < g < 110 and 20 < b < 110
                   for r, g, b in desktop.pixels(self.window, 24, 4, 16, 16))

    def switch_capture(self, off):
        """Clicks the capture switch until its face tells that capture is off (or on)."""
        def click():
            # Pointing at the preview panel brings up the control panel with the switch; a
            # click that comes before the panel is clicked again.
            if self.capture_is_off() != off:
                desktop.xdotool('mousemove', '--window', str(self.window), '550', '120')
                desktop.xdotool('mousemove', '--window', str(self.window), '560', '130')
                time.sleep(0.2)
                desktop.xdotool('mousemove', '--window', str(self.window), '670', '340', 'click', '1')
            return desktop.wait_for(lambda: self.capture_is_off() == off, timeout=1)
        self.assertTrue(desktop.wait_for(click, timeout=10), 'the capture switch did not turn')

    def test_with_capture_off_nothing_is_taken_not_even_after_it_is_on_again(self):
        self.switch_capture(off=True)
        self.copy('while capture is off')
        desktop.wait_for_tick()  # ticks that could take it
        self.switch_capture(off=False)
        desktop.wait_for_tick()  # ticks that could take it now
        self.copy('after it is on again')
        self.assertEqual(self.wait_for_clips(1), ['0\tafter it is on again\t0x00FFFFFF'],
                         'content that came while off is never taken')

    def test_secret_content_reaches_no_file(self):
        owners = [  # what says it is a secret: a hint beside the text, the owner's options
            ('a hint that says so', [('x-kde-passwordManagerHint', b'SECRET')], []),
            # A hint that cannot be read is taken at its word.
            ('a hint its owner lists but refuses', [], ['--refuse', 'x-kde-passwordManagerHint']),
        ]
        for count, (what, hint, options) in enumerate(owners, start=1):
            requests = self.copy_targets([('text/plain', b'hunter2-top-secret')] + hint, options)
            self.assertTrue(desktop.wait_for(lambda: 'request x-kde-passwordManagerHint' in requests),
                            f'{what}: the program never read the hint')
            self.copy(f'after secret {count}')
            self.assertEqual(len(self.wait_for_clips(count)), count, what)
        self.assertEqual(self.listing(), ['0\tafter secret 1\t0x00FFFFFF', '1\tafter secret 2\t0x00FFFFFF'])
        for root, _, files in os.walk(self.app_folder):
            for name in files:
                with open(os.path.join(root, name), 'rb') as f:
                    self.assertNotIn(b'hunter2', f.read(), name)

    def test_a_name_that_looks_like_markup_is_shown_as_typed(self):
        # As rich text, the label would read /dev/zero as a picture and never answer again.
        self.copy('<img src=/dev/zero>')
        self.assertEqual(self.wait_for_clips(1), ['0\t<img src=/dev/zero>\t0x00FFFFFF'])
        self.copy('<b>still answering</b>')
        self.assertEqual(self.wait_for_clips(2), ['0\t<img src=/dev/zero>\t0x00FFFFFF',
                                                  '1\t<b>still answering</b>\t0x00FFFFFF'])


class CaptureAtStart(CaptureTestCase):
    def setUp(self):
        self.addCleanup(desktop.stop, desktop.xclip_set('was here before'))
        super().setUp()  # starts the program and lets its ticks run

    def test_content_present_at_start_is_never_captured(self):
        self.copy('copied after the start')
        self.assertEqual(self.wait_for_clips(1), ['0\tcopied after the start\t0x00FFFFFF'])


class HungOwner(CaptureTestCase):
    def test_an_owner_that_never_answers_costs_one_timeout_and_capture_goes_on(self):
        hung = subprocess.Popen([os.environ['CLIPOWNER'], '--hang'], stdout=subprocess.PIPE)
        self.owners.append(hung)
        self.assertEqual(hung.stdout.readline().strip(), b'ready')
        requests = requests_of(hung)
        self.assertTrue(desktop.wait_for(lambda: requests, timeout=5), 'the program never asked the owner')
        self.copy('after the hang')
        self.assertEqual(self.wait_for_clips(1, timeout=10), ['0\tafter the hang\t0x00FFFFFF'])
        clips = os.listdir(os.path.join(self.app_folder, 'Data', 'Clips'))
        self.assertEqual(sorted(name for name in clips if not name.endswith('.tmb')), ['Clip0.img'])


if __name__ == '__main__':
    unittest.main()
