"""The library chooser on a real desktop: Ctrl+L in the main window opens it, a typed number
and Enter pick that library for the group column."""
import time
import unittest

import desktop
from fixtures.program import ProgramTestCase

CHOOSER = r'^ Tamber Clips - Selecting library for right column$'


class LibraryChooser(ProgramTestCase):
    def test_ctrl_l_then_7_and_enter_picks_library_7(self):
        self.put_group_clip(6, 0, 0, b'in library 7')
        self.start()
        window = self.main_window()
        desktop.xdotool('windowactivate', '--sync', str(window))
        time.sleep(0.3)
        # The key acts on its release, with Ctrl still held (xdotool's "key ctrl+l" lets go of
        # Ctrl first).
        desktop.xdotool('keydown', 'ctrl', 'key', 'l', 'keyup', 'ctrl')
        chooser = desktop.wait_for(lambda: desktop.find_window(CHOOSER), timeout=5)
        self.assertIsNotNone(chooser, 'the library chooser did not open')
        self.assertTrue(desktop.wait_for(lambda: desktop.active_window() == chooser), 'the chooser has no focus')
        desktop.xdotool('key', '7')
        desktop.xdotool('key', 'Return')
        self.assertTrue(desktop.wait_for(lambda: desktop.find_window(CHOOSER) is None), 'the chooser stayed open')
        self.assertEqual(self.read('Data', 'LastLib.dat'), b'\x06\x00')
        self.assertEqual(self.list_column('group'), ['0\tin library 7\t0x00FFFFFF'])


if __name__ == '__main__':
    unittest.main()
