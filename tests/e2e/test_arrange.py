"""Arranging clips on a real desktop: drags with the left button move, with the right copy."""
import os
import time
import unittest

import desktop
from test_capture import CaptureTestCase
from test_paste import TWIPS, slot_centre


def column_slot(column_left_twips, slot):
    x, y = slot_centre(slot)
    return column_left_twips // TWIPS + x, y


PALETTE_LEFT, TRASH_CENTRE = 2736, ((8256 + 1824) // TWIPS, (5400 + 1344) // TWIPS)


class Arrange(CaptureTestCase):
    def drag(self, start, end, button='1'):
        desktop.xdotool('mousemove', '--window', str(self.window), *map(str, start), 'mousedown', button)
        for step in range(1, 9):
            x = start[0] + (end[0] - start[0]) * step // 8
            y = start[1] + (end[1] - start[1]) * step // 8
            desktop.xdotool('mousemove', '--window', str(self.window), str(x), str(y))
            time.sleep(0.03)
        desktop.xdotool('mouseup', button)

    def assert_comes_to(self, read, expected):
        """Asserts that read() returns expected once the program has carried out the drop."""
        desktop.wait_for(lambda: read() == expected)
        self.assertEqual(read(), expected)

    def palette(self):
        result = desktop.run(os.environ['TAMBERCLIPS'], '--app-folder', self.app_folder, '--list', 'palette1')
        return result.stdout.decode().splitlines()

    def capture(self, *texts):
        for text in texts:
            count = len(self.listing())
            self.copy(text)
            self.wait_for_clips(count + 1)

    def test_a_left_drag_moves_a_clip_and_closes_the_gap_a_right_drag_copies(self):
        self.capture('first', 'second', 'third')
        self.drag(slot_centre(1), column_slot(PALETTE_LEFT, 4))
        self.assert_comes_to(self.palette, ['4\tsecond\t0x00FFFFFF'])
        self.assert_comes_to(self.listing, ['0\tfirst\t0x00FFFFFF', '1\tthird\t0x00FFFFFF'])
        clips = os.path.join(self.app_folder, 'Data', 'Clips')
        self.assertTrue(os.path.exists(os.path.join(clips, '0Pal4.img')))
        self.assertFalse(os.path.exists(os.path.join(clips, 'Clip2.img')))

        self.drag(slot_centre(0), column_slot(PALETTE_LEFT, 7), button='3')
        self.assert_comes_to(self.palette, ['4\tsecond\t0x00FFFFFF', '7\tfirst\t0x00FFFFFF'])
        self.assertEqual(len(self.listing()), 2)

    def test_a_drop_on_the_delete_area_deletes_and_a_short_drag_is_a_click(self):
        self.capture('keep', 'delete me')
        self.drag(slot_centre(1), TRASH_CENTRE)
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
        header = slot_centre(0)[0], (36 + 168) // TWIPS
        self.drag(header, column_slot(PALETTE_LEFT, 10))
        self.assert_comes_to(self.palette, [f'{n}\tclip {n}\t0x00FFFFFF' for n in range(4)])
        self.assert_comes_to(self.listing, [])

    def test_a_clipboard_of_eight_moved_onto_a_palette_with_five_gaps_fills_them_and_keeps_three(self):
        clips = [f'clip {n}' for n in range(8)]
        self.capture(*clips)
        header = slot_centre(0)[0], (36 + 168) // TWIPS
        for copies in range(1, 4):  # right drags copy: the palette fills up to slot 23
            self.drag(header, column_slot(PALETTE_LEFT, 29), button='3')
            self.assert_comes_to(lambda: len(self.palette()), 8 * copies)
        self.drag(slot_centre(0), column_slot(PALETTE_LEFT, 24), button='3')
        self.assert_comes_to(lambda: len(self.palette()), 25)

        self.drag(header, column_slot(PALETTE_LEFT, 29))
        self.assert_comes_to(lambda: self.palette()[25:], [f'{25 + n}\tclip {n}\t0x00FFFFFF' for n in range(5)])
        self.assert_comes_to(self.listing, [f'{n}\tclip {n + 5}\t0x00FFFFFF' for n in range(3)])


if __name__ == '__main__':
    unittest.main()
