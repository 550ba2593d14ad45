"""Text search on a real desktop: Space, a word and Enter show the group of the clip that holds
it with the pointer on the clip; a click pastes it; the end of the search says so and puts the
group column back."""
import os
import struct
import unittest

import desktop
from clipfiles import clip_file_bytes, write_text_clip
from fixtures.layout import TWIPS
from fixtures.paste import PasteTestCase
from fixtures.program import NOTICE, close_from_caption_bar, is_viewable

GROUP_COLUMN_LEFT = 5472
WORD = 'tamarind'
MATCH = 'the tamarind clip of library 3'
SHOWN_BEFORE = 'shown before the search'


def group_slot_rect(slot):
    """(left, top, right, bottom) of a slot of the group column, in pixels inside the window."""
    left = (GROUP_COLUMN_LEFT + 36) // TWIPS
    top = (432 + 252 * slot) // TWIPS
    return left, top, left + 2568 // TWIPS, top + 250 // TWIPS


class SearchTestCase(PasteTestCase):
    def start(self):
        # Group 2 of library 5 is shown; the word is in slot 12 of group 7 of library 3 only.
        data = os.path.join(self.app_folder, 'Data')
        for library, group in ((5, 2), (3, 7), (1, 0)):
            os.makedirs(os.path.join(data, f'Lib{library}'), exist_ok=True)
        self.write_value(struct.pack('<h', 5), 'Data', 'LastLib.dat')
        self.write_value(struct.pack('<h', 2), 'Data', 'Lib5', 'LastGroup.dat')
        write_text_clip(os.path.join(data, 'Lib5'), 'Group2.0', 'Thumb2.0', SHOWN_BEFORE)
        write_text_clip(os.path.join(data, 'Lib1'), 'Group0.0', 'Thumb0.0', 'nothing to find here')
        write_text_clip(os.path.join(data, 'Lib3'), 'Group7.0', 'Thumb7.0', 'another clip')
        write_text_clip(os.path.join(data, 'Lib3'), 'Group7.12', 'Thumb7.12', MATCH)
        return super().start()

    def write_value(self, value, *path):
        with open(os.path.join(self.app_folder, *path), 'wb') as f:
            f.write(value)

    def group_selection(self, library):
        """The group kept in a library's selection file; None when it has none."""
        try:
            return struct.unpack('<h', self.read('Data', f'Lib{library}', 'LastGroup.dat'))[0]
        except FileNotFoundError:
            return None

    def pointer_in_window(self):
        info = desktop.run('xwininfo', '-id', str(self.window)).stdout.decode()
        origin = [int(line.split(':')[1]) for line in info.splitlines()
                  if line.strip().startswith(('Absolute upper-left X', 'Absolute upper-left Y'))]
        where = dict(line.split('=', 1) for line in desktop.xdotool('getmouselocation', '--shell').split())
        return int(where['X']) - origin[0], int(where['Y']) - origin[1]

    def pointer_in_group_slot(self, slot):
        x, y = self.pointer_in_window()
        left, top, right, bottom = group_slot_rect(slot)
        return left <= x < right and top <= y < bottom

    def where(self):
        """What a failure message shows: the pointer in the window, the group of library 3."""
        return f'pointer {self.pointer_in_window()}, library 3 shows group {self.group_selection(3)}'

    def search_for(self, text):
        desktop.xdotool('windowactivate', '--sync', str(self.window))
        desktop.xdotool('key', 'space')
        desktop.xdotool('type', text)
        desktop.xdotool('key', 'Return')

    def message_box(self):
        return desktop.find_window(NOTICE)

    def complete_the_search(self):
        """Searches for the word past its one match; returns the "Search complete !" box."""
        self.search_for(WORD)
        self.assertTrue(desktop.wait_for(lambda: self.pointer_in_group_slot(12)), self.where())
        desktop.xdotool('key', 'Return')
        box = desktop.wait_for(self.message_box, timeout=10)
        self.assertIsNotNone(box, 'no "Search complete !"')
        return box


class Search(SearchTestCase):
    def test_enter_shows_the_match_under_the_pointer_and_a_click_pastes_it(self):
        self.focus_target_field()
        self.search_for(WORD.upper())
        self.assertTrue(desktop.wait_for(lambda: self.pointer_in_group_slot(12)), self.where())
        self.assertEqual(self.group_selection(3), 7)
        desktop.xdotool('click', '1')
        self.assertTrue(desktop.wait_for(lambda: self.state().get('first') == MATCH), self.state())

    def test_after_the_last_match_the_search_is_complete_and_the_column_is_put_back(self):
        box = self.complete_the_search()
        # A search that the closing key started would show the match's group again.
        self.write_value(struct.pack('<h', 0), 'Data', 'Lib3', 'LastGroup.dat')
        desktop.xdotool('windowactivate', '--sync', str(box))
        desktop.xdotool('key', 'Return')
        self.assertTrue(desktop.wait_for(lambda: self.message_box() is None), 'the message stayed')
        self.assertTrue(desktop.wait_for(lambda: self.group_selection(5) == 2))
        self.assertEqual(struct.unpack_from('<h', self.read('ClipZarn.ini'), 0)[0], 5, 'library 5 is saved')
        # Then a search for a word of slot 0 of group 0 of library 1, which comes before it.
        desktop.xdotool('windowactivate', '--sync', str(self.window))
        desktop.xdotool('key', 'Escape')
        desktop.xdotool('mousemove', '--window', str(self.window), '5', '5')
        self.search_for('NOTHING to find')
        self.assertTrue(desktop.wait_for(lambda: self.pointer_in_group_slot(0)), 'the second search found nothing')
        self.assertEqual(self.group_selection(1), 0)
        self.assertEqual(self.group_selection(3), 0, 'the key that closed the message started a search')

    def test_a_message_closed_by_its_close_box_leaves_the_next_key_to_the_user(self):
        close_from_caption_bar(self.complete_the_search())
        self.assertTrue(desktop.wait_for(lambda: self.message_box() is None), 'the message stayed')
        desktop.xdotool('windowactivate', '--sync', str(self.window))
        # No key closed the message: the first Esc closes the panel, the second puts the window away.
        desktop.xdotool('key', 'Escape', 'Escape')
        self.assertTrue(desktop.wait_for(lambda: not is_viewable(self.window)), 'a key of the user was swallowed')

    def test_escape_closes_the_panel_and_the_next_space_opens_it_empty(self):
        self.search_for(WORD)
        self.assertTrue(desktop.wait_for(lambda: self.pointer_in_group_slot(12)), self.where())
        desktop.xdotool('key', 'Escape')
        desktop.xdotool('mousemove', '--window', str(self.window), '5', '5')
        # Typed into an empty box, "arind" alone finds the clip from library 0 again.
        self.search_for('arind')
        self.assertTrue(desktop.wait_for(lambda: self.pointer_in_group_slot(12)), 'the box was not emptied')
        self.assertIsNone(self.message_box())


class NamedPipesInTheStore(SearchTestCase):
    """Named pipes that a sync tool or an archive left under store files' names: opened as
    files, one would hold the window's thread for good."""
    def start(self):
        data = os.path.join(self.app_folder, 'Data')
        clips = os.path.join(data, 'Clips')
        for folder in (clips, os.path.join(data, 'Lib3')):
            os.makedirs(folder, exist_ok=True)
        write_text_clip(clips, 'Clip0.img', 'Clip0.tmb', 'before the pipe')
        self.write_value(clip_file_bytes([(1, '', b'its companion file is a pipe\0')]), 'Data', 'Clips', 'Clip1.img')
        os.mkfifo(os.path.join(clips, 'Clip1.tmb'))
        # A clip of the searched group before the match, whose companion file is a pipe.
        self.write_value(clip_file_bytes([(1, '', WORD.encode() + b'\0')]), 'Data', 'Lib3', 'Group7.5')
        os.mkfifo(os.path.join(data, 'Lib3', 'Thumb7.5'))
        return super().start()

    def test_the_start_the_listing_and_a_search_pass_over_them(self):
        self.assertEqual(self.listing(), ['0\tbefore the pipe\t0x00FFFFFF', '1\t\t0x00FFFFFF'])
        self.search_for(WORD)
        self.assertTrue(desktop.wait_for(lambda: self.pointer_in_group_slot(12)), self.where())


if __name__ == '__main__':
    unittest.main()
