"""A compositor that offers only the standard data-control protocol (a small fake one of ours):
the program's windows stay on the X desktop, its clipboard is the compositor's."""
import os
import subprocess
import tempfile
import unittest
from unittest import mock

import desktop
from fixtures.capture import CF_TEXT, PNG_PICTURE, CaptureTestCase
from fixtures.layout import slot_centre

SOCKET_NAME = 'fake-compositor-0'


class ExtDataControl(CaptureTestCase):
    def setUp(self):
        runtime = tempfile.TemporaryDirectory()
        self.addCleanup(runtime.cleanup)
        self.compositor = subprocess.Popen([os.environ['FAKECOMPOSITOR'], SOCKET_NAME],
                                           stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                           env={**os.environ, 'XDG_RUNTIME_DIR': runtime.name})
        self.addCleanup(self.compositor.stdout.close)
        self.addCleanup(self.compositor.stdin.close)
        self.addCleanup(desktop.stop, self.compositor)
        self.assertEqual(self.compositor.stdout.readline().strip(), b'ready')
        # The program keeps its own runtime folder; the compositor is named by its full path.
        environment = mock.patch.dict(os.environ, WAYLAND_DISPLAY=os.path.join(runtime.name, SOCKET_NAME))
        environment.start()
        self.addCleanup(environment.stop)
        super().setUp()

    def tell(self, line):
        self.compositor.stdin.write(line.encode() + b'\n')
        self.compositor.stdin.flush()

    def compositor_copy(self, mime, data):
        """Makes the compositor's own selection: `data` offered as `mime`."""
        path = os.path.join(self.scratch.name, f'copy{len(os.listdir(self.scratch.name))}')
        with open(path, 'wb') as f:
            f.write(data)
        self.tell(f'copy {mime} {path}')

    def compositor_paste(self, mime):
        """What the program's selection gives for `mime`, None when it gives nothing."""
        path = os.path.join(self.scratch.name, 'pasted')
        self.tell(f'paste {mime} {path}')
        if not self.compositor.stdout.readline().startswith(b'pasted '):
            return None
        with open(path, 'rb') as f:
            return f.read()

    def test_copies_become_clips_byte_exact(self):
        text = 'caf\u00e9 from the compositor'.encode()
        cases = [  # the type offered, its bytes, the record they give (format, name, bytes)
            ('text/plain;charset=utf-8', text, (CF_TEXT, '', text + b'\0')),
            ('image/png', PNG_PICTURE, (None, 'image/png', PNG_PICTURE)),
        ]
        for count, (mime, data, (format, name, stored)) in enumerate(cases, start=1):
            self.compositor_copy(mime, data)
            self.assertEqual(len(self.wait_for_clips(count)), count, mime)
            records = [r for slot in range(count) for r in self.clip(slot)]
            self.assertIn(stored, [r[2] for r in records if r[1] == name and format in (None, r[0])], mime)
        desktop.wait_for_tick()
        self.assertEqual(len(self.listing()), len(cases), 'each copy is one clip')

    def test_a_selection_with_no_type_worth_reading_holds_up_no_copy_after_it(self):
        for mime in ('SAVE_TARGETS', 'application/x-qt-image'):
            self.compositor_copy(mime, b'nothing to keep')
            desktop.wait_for_tick()  # read, and looked at by the capture
        self.compositor_copy('text/plain', b'copied after it')
        self.assertEqual(self.wait_for_clips(1), ['0\tcopied after it\t0x00FFFFFF'])

    def test_a_restored_clip_is_pasted_back_through_the_compositor(self):
        self.compositor_copy('text/plain', b'restore me')
        self.wait_for_clips(1)
        self.compositor_copy('text/plain', b'something else')
        names = [line.split('\t')[1] for line in self.wait_for_clips(2)]
        x, y = slot_centre(names.index('restore me'))
        desktop.xdotool('mousemove', '--window', str(self.window), str(x), str(y), 'click', '1')
        self.assertTrue(desktop.wait_for(lambda: self.compositor_paste('text/plain') == b'restore me'))
        # Taking our own selection back is not a new copy.
        desktop.wait_for_tick()
        self.assertEqual(len(self.listing()), 2)

    def test_the_x11_clipboard_is_not_watched(self):
        self.copy('copied on X11')
        desktop.wait_for_tick()
        self.compositor_copy('text/plain', b'copied on Wayland')
        self.assertEqual(self.wait_for_clips(1), ['0\tcopied on Wayland\t0x00FFFFFF'])
        desktop.wait_for_tick()
        self.assertEqual(len(self.listing()), 1)


if __name__ == '__main__':
    unittest.main()
