"""The real program on a real (virtual) desktop: first start, single instance, closing."""
import os
import re
import tempfile
import time
import unittest

import desktop
from fixtures.program import CAPTION, ProgramTestCase, close_from_caption_bar, is_viewable, tray_icon
from settings_file import settings_bytes

class FirstStart(ProgramTestCase):
    def test_a_first_start_creates_the_store_and_shows_the_window(self):
        self.start()
        window = self.main_window()
        self.assertRegex(desktop.window_name(window), CAPTION)
        geometry = desktop.xdotool('getwindowgeometry', str(window))
        self.assertIn('Geometry: 796x543', geometry)

        settings = self.read('ClipZarn.ini')
        self.assertEqual(len(settings), 396)
        self.assertEqual(settings, settings_bytes())
        self.assertEqual(self.read('Clips.dat'), b'\x02\x00')
        self.assertEqual(self.read('Data', 'LastLib.dat'), b'\x00\x00')
        self.assertEqual(self.read('Data', 'LastLib2.dat'), b'\x00\x00')
        self.assertEqual(self.read('Data', 'Lib0', 'LastGroup.dat'), b'\x00\x00')
        blank = b' ' * 58 + b'\x00\x00\x00\x00\xff\xff\xff\x00'
        self.assertEqual(self.read('Data', 'LibNames.dat'), blank * 100)
        self.assertEqual(self.read('Data', 'Lib0', 'GroupNames.dat'), blank * 100)
        self.assertTrue(os.path.isdir(os.path.join(self.app_folder, 'Data', 'Clips')))

    def test_list_prints_a_column_without_a_window(self):
        clips = os.path.join(self.app_folder, 'Data', 'Clips')
        os.makedirs(clips)
        for slot, name in ((0, b'first'), (1, b'second')):
            with open(os.path.join(clips, f'Clip{slot}.img'), 'wb') as f:
                f.write(b'\xff\xff\xff\xff\x00\x00\x00\x00')
            with open(os.path.join(clips, f'Clip{slot}.tmb'), 'wb') as f:
                f.write(b'text' + name.ljust(46) + b'\xff\x00\x00\x00')
        result = desktop.run('env', '-u', 'DISPLAY', os.environ['TAMBERCLIPS'],
                             '--app-folder', self.app_folder, '--list', 'clipboard')
        self.assertEqual(result.stdout.decode().splitlines(),
                         ['0\tfirst\t0x000000FF', '1\tsecond\t0x000000FF'])

    def test_list_leaves_the_store_as_it_was(self):
        # A store that a start would change: no marker file and no library folder of the
        # centre view, a clip without its companion file, palette files, a library selection
        # and a library name file in their old forms.
        def put(data, *path):
            os.makedirs(os.path.join(self.app_folder, *path[:-1]), exist_ok=True)
            with open(os.path.join(self.app_folder, *path), 'wb') as f:
                f.write(data)

        def thumb(name, colour=b'\xff\xff\xff\x00'):
            return b'text' + name.ljust(46) + colour

        self.write_settings()
        put(b'\xff\xff\xff\xff\x00\x00\x00\x00', 'Data', 'Clips', 'Clip0.img')
        put(thumb(b'first', b'\xff\x00\x00\x00'), 'Data', 'Clips', 'Clip0.tmb')
        put(b'\xff\xff\xff\xff\x00\x00\x00\x00', 'Data', 'Clips', 'Clip1.img')
        put(thumb(b'old palette 1'), 'Data', 'Clips', 'Pal5.tmb')
        put(thumb(b'old palette 2', b'\xff\x00\x00\x00'), 'Data', 'Clips', 'Key3.tmb')
        put(b'\x00\x00\x02\x00', 'Data', 'LastLib.dat')
        put(b'\x00\x00\x07\x00', 'Data', 'Lib2', 'LastGroup.dat')
        put(thumb(b'grouped'), 'Data', 'Lib2', 'Thumb7.4')
        put((b'Work'.ljust(58) + b' 3').ljust(6000, b' '), 'Data', 'LibNames.dat')
        before = tree_snapshot(self.app_folder)

        cases = {
            'clipboard': ['0\tfirst\t0x000000FF', '1\t\t0x00FFFFFF'],
            'palette1': ['5\told palette 1\t0x00FFFFFF'],
            'palette2': ['3\told palette 2\t0x000000FF'],
            'group': ['4\tgrouped\t0x00FFFFFF'],
        }
        for column, expected in cases.items():
            result = desktop.run('env', '-u', 'DISPLAY', os.environ['TAMBERCLIPS'],
                                 '--app-folder', self.app_folder, '--list', column)
            self.assertEqual(result.stdout.decode().splitlines(), expected, column)
        after = tree_snapshot(self.app_folder)
        self.assertEqual(sorted(path for path in before.keys() | after.keys()
                                if before.get(path) != after.get(path)), [])


def tree_snapshot(root):
    """Every file and folder under root: its name, mode, size, modification time and bytes."""
    entries = {}
    for folder, _, files in os.walk(root):
        for name in [None] + files:
            path = folder if name is None else os.path.join(folder, name)
            info = os.lstat(path)
            content = None
            if name is not None:
                with open(path, 'rb') as f:
                    content = f.read()
            entries[os.path.relpath(path, root)] = (info.st_mode, info.st_size, info.st_mtime_ns, content)
    return entries


class SingleInstance(ProgramTestCase):
    def test_a_second_copy_brings_the_first_forward_and_ends(self):
        first = self.start()
        window = self.main_window()
        second = self.start()
        self.assertEqual(second.wait(timeout=10), 0)
        self.assertIsNone(first.poll(), 'the first copy must go on running')
        self.assertEqual(desktop.wait_for(desktop.active_window), window)
        self.assertEqual(len(desktop.run('xdotool', 'search', '--name', CAPTION).stdout.split()), 1)


    def test_a_second_copy_restores_a_first_copy_hidden_in_the_tray(self):
        self.write_settings(MinimizeToTray=1)
        first = self.start()
        window = self.main_window()
        close_from_caption_bar(window)
        self.assertTrue(desktop.wait_for(lambda: not is_viewable(window)))
        self.assertEqual(self.start().wait(timeout=10), 0)
        self.assertTrue(desktop.wait_for(lambda: is_viewable(window)))
        self.assertIsNone(first.poll())


class Closing(ProgramTestCase):

    def test_caption_bar_close_ends_the_program_when_it_minimizes_to_the_task_bar(self):
        process = self.start()
        window = self.main_window()
        close_from_caption_bar(window)
        self.assertTrue(desktop.wait_for(lambda: not is_viewable(window)), 'the window did not close')
        self.assertEqual(process.wait(timeout=5), 0)

    def test_with_the_tray_the_caption_bar_only_hides_and_the_tray_menu_closes(self):
        self.write_settings(MinimizeToTray=1)
        process = self.start()
        window = self.main_window()
        close_from_caption_bar(window)
        self.assertTrue(desktop.wait_for(lambda: not is_viewable(window)),
                        'the window should be hidden to the tray')
        self.assertIn('_NET_WM_STATE_SKIP_TASKBAR',
                      desktop.run('xprop', '-id', str(window), '_NET_WM_STATE').stdout.decode())
        self.assertIsNone(process.poll())

        self.assertTrue(desktop.wait_for(open_tray_menu, timeout=15), 'the tray menu did not open')
        closed_at = time.monotonic()
        desktop.xdotool('key', 'Down', 'Return')  # the menu's first entry, "Close"
        self.assertEqual(process.wait(timeout=5), 0)
        self.assertLess(time.monotonic() - closed_at, 2.0)


class StartWithTheSession(ProgramTestCase):
    def setUp(self):
        super().setUp()
        self.config = tempfile.TemporaryDirectory()
        self.saved_config = os.environ.get('XDG_CONFIG_HOME')
        os.environ['XDG_CONFIG_HOME'] = self.config.name
        self.entry = os.path.join(self.config.name, 'autostart', 'tamberclips.desktop')

    def tearDown(self):
        super().tearDown()
        if self.saved_config is None:
            os.environ.pop('XDG_CONFIG_HOME', None)
        else:
            os.environ['XDG_CONFIG_HOME'] = self.saved_config
        self.config.cleanup()

    def choose_the_switch_in_the_tray_menu(self):
        self.assertTrue(desktop.wait_for(open_tray_menu, timeout=15), 'the tray menu did not open')
        # Close, Cancel, then (past the separator) the switch.
        desktop.xdotool('key', 'Down', 'Down', 'Down', 'Return')
        self.assertTrue(desktop.wait_for(lambda: not popup_menu()), 'the tray menu stayed open')

    def test_the_tray_menu_switch_writes_and_removes_the_autostart_entry(self):
        self.write_settings(MinimizeToTray=1)
        process = self.start()
        self.main_window()
        self.assertFalse(os.path.exists(self.entry))  # off by default

        self.choose_the_switch_in_the_tray_menu()
        self.assertTrue(desktop.wait_for(lambda: os.path.exists(self.entry)), 'no autostart entry')
        with open(self.entry, encoding='utf-8') as f:
            self.assertIn(f"\nExec={os.path.realpath(os.environ['TAMBERCLIPS'])} --app-folder {self.app_folder}\n",
                          f.read())

        self.choose_the_switch_in_the_tray_menu()
        self.assertTrue(desktop.wait_for(lambda: not os.path.exists(self.entry)), 'the entry stayed')
        self.assertIsNone(process.poll())


def open_tray_menu():
    """Right-clicks our tray icon; returns the menu's window once it is open, or None. The
    icon is put in the tray again whenever the window comes and goes, and a click in between
    is lost: callers try again."""
    icon = tray_icon()
    if icon is None:
        return None
    # A window that is not on the screen yet cannot be pointed at: xdotool fails, and we try again.
    desktop.run('xdotool', 'mousemove', '--window', str(icon), '5', '5', 'click', '3', check=False)
    return desktop.wait_for(popup_menu, timeout=2.0)


def popup_menu():
    """The window of an open pop-up menu of ours, or None: a top-level window of the
    program that the window manager does not frame."""
    children = desktop.run('xwininfo', '-root', '-children').stdout.decode()
    for window in re.findall(r'^\s+(0x[0-9a-f]+) "tamberclips": \("tamberclips" "tamberclips"\)', children,
                             re.MULTILINE):
        info = desktop.run('xwininfo', '-id', window, check=False).stdout.decode()
        if 'IsViewable' in info and 'Override Redirect State: yes' in info:
            return int(window, 16)
    return None


if __name__ == '__main__':
    unittest.main()
