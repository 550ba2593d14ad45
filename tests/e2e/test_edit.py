"""The clip edit dialog on a real desktop: a right click on a slot opens it, "Save" writes the clip."""
import os
import re
import struct
import unittest

import desktop
from clipfiles import read_thumb_file
from fixtures.layout import PALETTE_LEFT, column_slot, slot_centre
from fixtures.paste import PasteTestCase

DIALOG = '^ Clip Edit$'
NAME_BOX = (-95, 75)  # from the dialog's top right corner, in pixels


class EditClip(PasteTestCase):
    def open_dialog(self, point):
        desktop.xdotool('mousemove', '--window', str(self.window), *map(str, point), 'click', '3')
        dialog = desktop.wait_for(lambda: desktop.find_window(DIALOG), timeout=5)
        self.assertIsNotNone(dialog, 'the edit dialog did not open')
        self.assertTrue(desktop.wait_for(lambda: desktop.active_window() == dialog))
        return dialog

    def click_name_box(self, dialog):
        geometry = desktop.xdotool('getwindowgeometry', str(dialog))
        width = int(re.search(r'Geometry: (\d+)x', geometry).group(1))
        x, y = width + NAME_BOX[0], NAME_BOX[1]
        desktop.xdotool('mousemove', '--window', str(dialog), str(x), str(y), 'click', '1')

    def palette(self):
        return self.list_column('palette1')

    def clips_folder(self, *name):
        return os.path.join(self.app_folder, 'Data', 'Clips', *name)

    def test_a_text_typed_into_an_empty_palette_slot_becomes_a_named_clip_that_pastes(self):
        self.focus_target_field()
        slot = column_slot(PALETTE_LEFT, 3)
        dialog = self.open_dialog(slot)
        desktop.xdotool('type', '--delay', '20', 'typed in the dialog')  # the text box has the focus
        self.click_name_box(dialog)
        desktop.xdotool('key', 'ctrl+a')
        desktop.xdotool('type', '--delay', '20', 'My Note')
        desktop.xdotool('key', 'Return')
        self.assertTrue(desktop.wait_for(lambda: desktop.find_window(DIALOG) is None), 'Enter saves and closes')

        self.assertEqual(self.palette(), ['3\tMy Note\t0x00FFFFFF'])
        self.assertEqual(read_thumb_file(self.clips_folder('0Pal3.tmb')), (b'typed in the dialog', 'My Note'))
        with open(self.clips_folder('0Pal3.img'), 'rb') as f:
            self.assertEqual(f.read(), struct.pack('<iii', -1, -1, 19) + b'typed in the dialog')

        self.focus_target_field()
        desktop.xdotool('mousemove', '--window', str(self.window), *map(str, slot), 'click', '1')
        self.assertTrue(desktop.wait_for(lambda: self.state().get('first') == 'typed in the dialog'), self.state())

    def test_escape_on_a_clipboard_clip_writes_nothing_and_capture_goes_on(self):
        self.capture('captured first')
        before = [open(self.clips_folder(name), 'rb').read() for name in ('Clip0.img', 'Clip0.tmb')]
        dialog = self.open_dialog(slot_centre(0))
        self.click_name_box(dialog)
        desktop.xdotool('type', '--delay', '20', 'never saved')
        desktop.xdotool('key', 'Escape')
        self.assertTrue(desktop.wait_for(lambda: desktop.find_window(DIALOG) is None), 'Escape closes')
        after = [open(self.clips_folder(name), 'rb').read() for name in ('Clip0.img', 'Clip0.tmb')]
        self.assertEqual(after, before)
        self.capture('captured after')
        self.assertEqual([line.split('\t')[1] for line in self.listing()], ['captured first', 'captured after'])


if __name__ == '__main__':
    unittest.main()
