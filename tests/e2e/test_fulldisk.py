"""A full disk: the real program with its folder on a small tmpfs that is filled up."""
import errno
import os
import subprocess
import tempfile
import unittest

import desktop
from fixtures.capture import LARGE_COPY, CaptureTestCase, expect_told_once_then_taken
from fixtures.program import CAPTION, notice_windows


class FullDiskTestCase(CaptureTestCase):
    """Starts the program with its application folder on a tmpfs of its own."""

    def setUp(self):
        self.mount_point = tempfile.mkdtemp()
        mounted = subprocess.run(['mount', '-t', 'tmpfs', '-o', 'size=1m', 'tmpfs', self.mount_point],
                                 capture_output=True)
        if mounted.returncode != 0:
            os.rmdir(self.mount_point)
            self.skipTest('mounting a tmpfs is not permitted here (run as root for the full-disk tests): '
                          + mounted.stderr.decode(errors='replace').strip())
        self.filler = os.path.join(self.mount_point, 'filler')
        super().setUp()

    def tearDown(self):
        super().tearDown()
        subprocess.run(['umount', '-l', self.mount_point], check=False)
        os.rmdir(self.mount_point)

    def start(self):
        # The program's folder lies on the small file system; the test's own folder (from the
        # base class) stays on the real disk and is not used.
        self.app_folder = os.path.join(self.mount_point, 'app')
        os.mkdir(self.app_folder)
        return super().start()

    def fill_disk(self):
        with open(self.filler, 'wb', buffering=0) as f:
            for size in (64 * 1024, 4096, 1):
                try:
                    while True:
                        f.write(b'\0' * size)
                except OSError as error:
                    self.assertEqual(error.errno, errno.ENOSPC)

    def free_disk(self):
        os.remove(self.filler)


class FullDisk(FullDiskTestCase):
    def test_a_capture_that_does_not_fit_is_told_once_and_taken_when_there_is_room(self):
        self.copy('kept from before')
        self.assertEqual(self.wait_for_clips(1), ['0\tkept from before\t0x00FFFFFF'])
        old_clip = self.read('Data', 'Clips', 'Clip0.img')
        old_thumb = self.read('Data', 'Clips', 'Clip0.tmb')

        self.fill_disk()
        self.copy('copied on a full disk\n' + 'x' * 20000)
        notice = desktop.wait_for(notice_windows, timeout=10)
        self.assertEqual(len(notice), 1, 'the user is told that the clip was not saved')
        desktop.wait_for_tick()
        self.assertEqual(len(notice_windows()), 1, 'told once, not at every tick')
        self.assertEqual(self.read('Data', 'Clips', 'Clip0.img'), old_clip)
        self.assertEqual(self.read('Data', 'Clips', 'Clip0.tmb'), old_thumb)
        left = os.listdir(os.path.join(self.app_folder, 'Data', 'Clips'))
        self.assertEqual([name for name in left if not name.startswith(('Clip0.', '0Pal', '1Pal', '2Pal', '4Pal'))],
                         [], 'no part of the new clip stays behind')
        # The main window kept running while the box stands.
        self.assertRegex(desktop.window_name(self.window), CAPTION)

        self.free_disk()
        self.assertEqual(self.wait_for_clips(2, timeout=6),
                         ['0\tkept from before\t0x00FFFFFF', '1\tcopied on a full disk\t0x00FFFFFF'])
        self.assertEqual(self.clip(1)[0][2], b'copied on a full disk\n' + b'x' * 20000 + b'\x00')

    def test_a_settings_save_that_does_not_fit_keeps_the_old_settings(self):
        saved = self.read('ClipZarn.ini')
        self.fill_disk()
        # A moved window is saved by the next tick.
        desktop.xdotool('windowmove', str(self.window), '137', '91')
        notice = desktop.wait_for(notice_windows, timeout=10)
        self.assertEqual(len(notice), 1, 'the user is told that the settings were not saved')
        self.assertEqual(self.read('ClipZarn.ini'), saved)
        self.assertEqual([name for name in os.listdir(self.app_folder) if name.endswith('.new')], [])


class UnwritableScratchFolder(CaptureTestCase):
    """Formats past their first MiB go to the cache folder's scratch files, which cannot be made
    here: a file stands where the folder would be."""

    def start(self):
        self.cache = tempfile.TemporaryDirectory()
        self.squatter = os.path.join(self.cache.name, 'tamberclips')
        open(self.squatter, 'wb').close()
        process = desktop.start_program(['--app-folder', self.app_folder],
                                        env=dict(os.environ, XDG_CACHE_HOME=self.cache.name))
        self.processes.append(process)
        return process

    def tearDown(self):
        super().tearDown()
        self.cache.cleanup()

    def test_a_large_copy_that_cannot_be_kept_is_told_once_and_taken_when_it_can(self):
        expect_told_once_then_taken(self, lambda: self.copy(LARGE_COPY.decode()), self.squatter)


if __name__ == '__main__':
    unittest.main()
