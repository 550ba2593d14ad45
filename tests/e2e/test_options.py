"""The options dialog on a real desktop: the activation key, bold names, the clip folder and
the favourite programs change at once, and what was chosen holds after a restart."""
import os
import tempfile
import unittest

import desktop
from fixtures.capture import CaptureTestCase
from fixtures.layout import TWIPS, slot_centre
from fixtures.paste import PasteTestCase
from fixtures.program import CAPTION, NOTICE, wait_active
from settings_file import read_field

OPTIONS = '^ Options$'
# Where the "Options" button of the control panel is, in pixels inside the main window.
OPTIONS_BUTTON = ((8256 + 60 + 1704 // 2) // TWIPS, (1656 + 836 + 336 // 2) // TWIPS)

# The dialog's controls in the order the Tab key visits them, starting from its focus holder
# (which takes the focus back after every choice).
TAB_ORDER = (
    ['Enable', 'Disable', 'Show', 'Hide', 'QuickHelpOn', 'QuickHelpOff', 'AutoMinimizeNo', 'AutoMinimizeYes',
     'RemindYes', 'RemindNo', 'StartMinimizedNo', 'StartMinimizedYes', 'Normal', 'Bold', 'PlainColumns',
     'ColouredColumns', 'Direct', 'Indirect', 'Last', 'First',
     'FolderBox', 'SelectFolder', 'DefaultFolder', 'Apply']
    + [box for i in range(1, 5) for box in (f'Name{i}', f'Type{i}')]
    + ['Auto-Find'] + [f'Com{i}' for i in range(1, 8)]
    + ['None'] + [f'F{i}' for i in range(2, 13)]
    + ['Top', 'Left', 'Right', 'Bottom', 'TaskBar', 'Tray', 'Primary', 'Secondary', 'Close'])


class OptionsTestCase(PasteTestCase):
    def stored(self, name):
        return read_field(self.read('ClipZarn.ini'), name)

    def open_options(self):
        dialog = desktop.click_main_menu_button(self.window, OPTIONS_BUTTON,
                                                lambda: desktop.find_window(OPTIONS))
        self.assertIsNotNone(dialog, 'the options dialog did not open')
        desktop.xdotool('windowactivate', '--sync', str(dialog))
        return dialog

    def focus(self, control):
        """Moves the focus from the focus holder to a control."""
        desktop.xdotool('key', '--delay', '30', *['Tab'] * (TAB_ORDER.index(control) + 1))

    def press(self, control):
        self.focus(control)
        desktop.xdotool('key', 'space')

    def close_options(self):
        desktop.xdotool('key', 'Escape')
        self.assertTrue(desktop.wait_for(lambda: desktop.find_window(OPTIONS) is None), 'Escape closes')

    def choose(self, control, field, value):
        """Presses an option button and waits until its choice is saved."""
        dialog = self.open_options()
        self.press(control)
        self.assertTrue(desktop.wait_for(lambda: self.stored(field) == value), (field, self.stored(field)))
        return dialog

    def restart(self):
        desktop.stop(self.processes.pop())
        self.assertTrue(desktop.wait_for(lambda: desktop.find_window(CAPTION) is None))
        self.start()
        self.window = self.main_window()
        desktop.wait_for_tick()


class ActivationKey(OptionsTestCase):
    def press_f5_in_target(self):
        self.focus_target_field()
        self.assertTrue(wait_active(self.target_window))
        desktop.xdotool('key', 'F5')

    def test_f5_chosen_brings_the_window_up_also_after_a_restart_and_none_lets_it_through(self):
        self.choose('F5', 'FunctionKey', 5)
        self.close_options()
        self.press_f5_in_target()
        self.assertTrue(wait_active(self.window), 'F5 did not bring the window up')
        self.assertEqual(self.state().get('fkeys'), '', 'the activation key reached the program')

        self.restart()
        self.press_f5_in_target()
        self.assertTrue(wait_active(self.window), 'F5 did not bring the window up after a restart')

        self.choose('None', 'FunctionKey', 1)
        self.close_options()
        self.press_f5_in_target()
        self.assertTrue(desktop.wait_for(lambda: self.state().get('fkeys') == 'F5'), self.state())
        self.assertEqual(desktop.active_window(), self.target_window)


class Fonts(OptionsTestCase):
    def dark_pixels_of_first_slot(self):
        x, y = slot_centre(0)
        return sum(1 for r, g, b in desktop.pixels(self.window, x - 80, y - 7, 160, 14) if r + g + b < 200)

    def test_bold_thickens_the_slot_names_at_once(self):
        self.capture('Some words in a slot')
        normal = desktop.wait_for(self.dark_pixels_of_first_slot)
        self.assertGreater(normal, 0, 'the slot name is not on the screen')
        self.choose('Bold', 'BoldFont', 1)
        self.close_options()  # it may cover the slot
        # Bold strokes are wider: the same name covers more of its slot.
        self.assertTrue(desktop.wait_for(lambda: self.dark_pixels_of_first_slot() > normal * 1.15),
                        (normal, self.dark_pixels_of_first_slot()))


class ClipFolder(OptionsTestCase):
    def apply_folder(self, path):
        self.open_options()
        self.focus('FolderBox')
        desktop.xdotool('key', 'ctrl+a', 'BackSpace')
        desktop.xdotool('type', '--delay', '20', path)
        desktop.xdotool('key', '--delay', '30', 'Tab', 'Tab', 'Tab', 'space')  # on to "Apply"

    def test_a_new_folder_starts_empty_takes_the_next_copy_and_stays_after_a_restart(self):
        self.capture('kept in the old folder')
        store = os.path.join(self.scratch.name, "my 'clip' \"store\"")
        self.apply_folder(store)
        self.assertTrue(desktop.wait_for(lambda: self.stored('DataFolderPath').rstrip() == store),
                        self.stored('DataFolderPath'))
        self.close_options()
        self.assertTrue(os.path.isdir(os.path.join(store, 'Clips')))
        self.assertEqual(self.listing(), [], 'the columns are read from the new folder')

        self.capture('lands in the new folder')
        self.assertTrue(os.path.exists(os.path.join(store, 'Clips', 'Clip0.img')))
        self.assertTrue(os.path.exists(os.path.join(self.app_folder, 'Data', 'Clips', 'Clip0.img')),
                        'the old clips stay where they were')
        self.restart()
        self.assertEqual(self.listing(), ['0\tlands in the new folder\t0x00FFFFFF'])

    def test_a_folder_whose_parent_is_missing_or_a_named_pipe_is_refused_and_changes_nothing(self):
        pipe = os.path.join(self.scratch.name, 'pipe')
        os.mkfifo(pipe)
        for path in ('/no/such/parent/store', pipe):
            with self.subTest(path):
                self.apply_folder(path)
                notice = desktop.wait_for(lambda: desktop.find_window(NOTICE), timeout=5)
                self.assertIsNotNone(notice, 'no message')
                desktop.xdotool('windowactivate', '--sync', str(notice))
                desktop.xdotool('key', 'Return')
                self.assertTrue(desktop.wait_for(lambda: desktop.find_window(NOTICE) is None))
                self.close_options()
                self.assertEqual(self.stored('DataFolderPath').rstrip(), 'Default Folder')
        self.assertFalse(os.path.exists('/no/such/parent'))
        self.capture('still in the old folder')  # the sentinel: capture goes on where it was
        self.assertTrue(os.path.exists(os.path.join(self.app_folder, 'Data', 'Clips', 'Clip0.img')))


class UnusableSavedFolder(CaptureTestCase):
    """The saved clip folder is a named pipe: the start says so and keeps the clips in Data,
    and the listing reads them there too."""
    def setUp(self):
        elsewhere = tempfile.TemporaryDirectory()
        self.addCleanup(elsewhere.cleanup)
        self.pipe = os.path.join(elsewhere.name, 'pipe')
        os.mkfifo(self.pipe)
        self.settings = {'DataFolderPath': self.pipe}
        super().setUp()

    def test_the_start_says_so_and_the_window_and_the_listing_read_the_same_clips(self):
        self.assertIsNotNone(desktop.wait_for(lambda: desktop.find_window(NOTICE), timeout=5), 'no word of it')
        self.copy('kept in the default folder')
        self.assertEqual(self.wait_for_clips(1), ['0\tkept in the default folder\t0x00FFFFFF'])
        self.assertTrue(os.path.exists(os.path.join(self.app_folder, 'Data', 'Clips', 'Clip0.img')))
        listing = desktop.run(os.environ['TAMBERCLIPS'], '--app-folder', self.app_folder, '--list', 'clipboard')
        self.assertIn(f'The clip folder {self.pipe}/ cannot be used', listing.stderr.decode(), 'the listing says so too')
        self.assertEqual(read_field(self.read('ClipZarn.ini'), 'DataFolderPath').rstrip(), self.pipe,
                         'the choice stays for when the folder can be used again')


class FavouritePrograms(OptionsTestCase):
    def test_an_emptied_program_name_becomes_unallocated_when_the_dialog_closes(self):
        self.open_options()
        self.focus('Name1')
        desktop.xdotool('key', 'ctrl+a', 'BackSpace')
        self.close_options()
        self.assertTrue(desktop.wait_for(lambda: self.stored('ProgName1').rstrip() == 'Unallocated'),
                        self.stored('ProgName1'))
        self.assertEqual(self.stored('ProgName2').rstrip(), 'WordPad/Word', 'the others are kept')


if __name__ == '__main__':
    unittest.main()
