"""Arranging clips on a real desktop: drags with the left button move, with the right copy."""
import os
import unittest

import desktop
from fixtures.capture import CaptureTestCase
from fixtures.layout import CLIPBOARD_HEADER, PALETTE_LEFT, TWIPS, column_slot, drag, slot_centre

TRASH_CENTRE = (8256 + 1824) // TWIPS, (5400 + 1344) // TWIPS


class Arrange(CaptureTestCase):
    def assert_comes_to(self, read, expected):
        """Asserts that read() returns expected once the program has carried out the drop."""
        desktop.wait_for(lambda: read() == expected)
        self.assertEqual(read(), expected)

    def palette(self):
        return self.list_column('palette1')

    def test_a_left_drag_moves_a_clip_and_closes_the_gap_a_right_drag_copies(self):
        self.capture('first', 'second', 'third')
        drag(self.window, slot_centre(1), column_slot(PALETTE_LEFT, 4))
        self.assert_comes_to(self.palette, ['4\tsecond\t0x00FFFFFF'])
        self.assert_comes_to(self.listing, ['0\tfirst\t0x00FFFFFF', '1\tthird\t0x00FFFFFF'])
        clips = os.path.join(self.app_folder, 'Data', 'Clips')
        self.assertTrue(os.path.exists(os.path.join(clips, '0Pal4.img')))
        self.assertFalse(os.path.exists(os.path.join(clips, 'Clip2.img')))

        drag(self.window, slot_centre(0), column_slot(PALETTE_LEFT, 7), button='3')
        self.assert_comes_to(self.palette, ['4\tsecond\t0x00FFFFFF', '7\tfirst\t0x00FFFFFF'])
        self.assertEqual(len(self.listing()), 2)

    def test_a_drop_on_the_delete_area_deletes_and_a_short_drag_is_a_click(self):
        self.capture('keep', 'delete me')
        drag(self.window, slot_centre(1), TRASH_CENTRE)
        self.assert_comes_to(self.listing, ['0\tkeep\t0x00FFFFFF'])
        # Less than 50 twips (3 pixels) of travel: a click, which restores the clip.
        start = slot_centre(0)
        desktop.xdotool('mousemove', '--window', str(self.window), *map(str, start), 'mousedown', '1')
        desktop.xdotool('mousemove', '--window', str(self.window), str(start[0] + 3), str(start[1]))
        desktop.xdotool('mouseup', '1')
        self.assertTrue(desktop.wait_for(lambda: desktop.xclip_get() == b'keep'))
        self.assertEqual(self.listing(), ['0\tkeep\t0x00FFFFFF'])

    def test_the_clipboard_header_dragged_to_an_empty_palette_moves_every_clip_to_its_slot(self):
        self.capture(*[f'clip {n}' for n in range(4)])
        drag(self.window, CLIPBOARD_HEADER, column_slot(PALETTE_LEFT, 10))
        self.assert_comes_to(self.palette, [f'{n}\tclip {n}\t0x00FFFFFF' for n in range(4)])
        self.assert_comes_to(self.listing, [])

    def test_a_clipboard_of_eight_moved_onto_a_palette_with_five_gaps_fills_them_and_keeps_three(self):
        clips = [f'clip {n}' for n in range(8)]
        self.capture(*clips)
        for copies in range(1, 4):  # right drags copy: the palette fills up to slot 23
            drag(self.window, CLIPBOARD_HEADER, column_slot(PALETTE_LEFT, 29), button='3')
            self.assert_comes_to(lambda: len(self.palette()), 8 * copies)
        drag(self.window, slot_centre(0), column_slot(PALETTE_LEFT, 24), button='3')
        self.assert_comes_to(lambda: len(self.palette()), 25)

        drag(self.window, CLIPBOARD_HEADER, column_slot(PALETTE_LEFT, 29))
        self.assert_comes_to(lambda: self.palette()[25:], [f'{25 + n}\tclip {n}\t0x00FFFFFF' for n in range(5)])
        self.assert_comes_to(self.listing, [f'{n}\tclip {n + 5}\t0x00FFFFFF' for n in range(3)])


if __name__ == '__main__':
    unittest.main()
