"""The browsing panel on a real desktop: its recorder buttons step and play through the groups
that hold clips, "Next Empty Group" wraps, a group named with blanks is "Untitled", and Up and
Down step as ">" and "<" do."""
import os
import struct
import time
import unittest

import desktop
from fixtures.layout import TWIPS
from fixtures.program import ProgramTestCase

PANEL = (8256, 5400)  # the panel's top-left corner in the window, twips
# The centres of the panel's buttons, twips inside the panel.
RECORDER_LEFT, RECORDER_PITCH, RECORDER_TOP = 120 + 320, 690, 810 + 165
RECORDER = {'<': 0, '<<': 1, 'Stop': 2, '>>': 3, '>': 4}
BUTTONS = {
    'Fast': (2420 + 550, 1200 + 150),
    'Next Empty Group': (120 + 1700, 1560 + 150),
    'Name Group': (2140 + 690, 420 + 150),
}


class Browsing(ProgramTestCase):
    def start_showing(self, group, holding=(2, 5, 90)):
        for g in holding:
            self.put_group_clip(0, g, 0, f'clip of {g}'.encode())
        os.makedirs(os.path.join(self.app_folder, 'Data', 'Lib0'), exist_ok=True)
        with open(os.path.join(self.app_folder, 'Data', 'Lib0', 'LastGroup.dat'), 'wb') as f:
            f.write(struct.pack('<h', group))
        self.start()
        self.window = self.main_window()
        desktop.xdotool('windowactivate', '--sync', str(self.window))
        self.assertTrue(desktop.wait_for(lambda: desktop.active_window() == self.window))

    def selected_group(self):
        data = self.read('Data', 'Lib0', 'LastGroup.dat')
        return struct.unpack('<h', data)[0] if len(data) == 2 else None

    def click(self, x, y):
        desktop.xdotool('mousemove', '--window', str(self.window), str((PANEL[0] + x) // TWIPS),
                        str((PANEL[1] + y) // TWIPS), 'click', '1')

    def press(self, caption):
        if caption in RECORDER:
            self.click(RECORDER_LEFT + RECORDER[caption] * RECORDER_PITCH, RECORDER_TOP)
        else:
            self.click(*BUTTONS[caption])

    def assert_steps_to(self, group, why):
        self.assertTrue(desktop.wait_for(lambda: self.selected_group() == group),
                        f'{why}: the selection file holds {self.selected_group()}, not {group}')

    def test_next_and_previous_skip_empty_groups_and_wrap(self):
        self.start_showing(5)
        self.press('>')
        self.assert_steps_to(90, '">" from 5')
        self.press('>')
        self.assert_steps_to(2, '">" from 90 wraps past 99')
        self.press('<')
        self.assert_steps_to(90, '"<" from 2 wraps past 0')
        self.assertEqual(self.list_column('group'), ['0\tclip of 90\t0x00FFFFFF'])

    def test_fast_play_steps_about_every_half_second_until_stop(self):
        self.start_showing(5)
        self.press('Fast')
        self.assertTrue(desktop.wait_for(lambda: self.read('ClipZarn.ini')[12:14] == b'\x02\x00'),
                        'the speed was not saved')
        self.press('>>')
        changes = []  # (time, group) at each change of the selection file
        last = 5
        deadline = time.monotonic() + 3.0
        while time.monotonic() < deadline:
            group = self.selected_group()
            if group != last:
                changes.append((time.monotonic(), group))
                last = group
            time.sleep(0.02)
        self.press('Stop')
        groups = [g for _, g in changes]
        self.assertGreaterEqual(len(groups), 4, groups)
        self.assertEqual(groups[:4], [90, 2, 5, 90][:4], groups)
        gaps = sorted(b[0] - a[0] for a, b in zip(changes, changes[1:]))
        median = gaps[len(gaps) // 2]
        self.assertTrue(0.35 <= median <= 0.8, f'steps {gaps} s apart')

        # Stopped: the file keeps the group the column shows, for two play intervals.
        self.assertTrue(desktop.wait_for(lambda: self.list_column('group') ==
                                         [f'0\tclip of {self.selected_group()}\t0x00FFFFFF']))
        stopped_at = self.selected_group()
        time.sleep(1.2)
        self.assertEqual(self.selected_group(), stopped_at, 'playing went on after "Stop"')
        # The program is still listening: ">" steps once.
        expected = {2: 5, 5: 90, 90: 2}[stopped_at]
        self.press('>')
        self.assert_steps_to(expected, '">" after "Stop"')

    def test_next_empty_group_from_99_tries_0_first(self):
        self.start_showing(99, holding=(2, 99))
        self.press('Next Empty Group')
        self.assert_steps_to(0, '"Next Empty Group" from 99')

    def test_a_group_named_with_blanks_is_untitled(self):
        self.start_showing(5)
        self.press('Name Group')
        dialog = desktop.wait_for(lambda: (desktop.active_window() or self.window) != self.window
                                  and desktop.active_window())
        self.assertTrue(dialog, 'the highlights dialog did not open')
        width = int(desktop.xdotool('getwindowgeometry', '--shell', str(dialog)).split('WIDTH=')[1].split()[0])
        # Into the name box at the dialog's top, which selects its text; blanks replace it.
        desktop.xdotool('mousemove', '--window', str(dialog), str(width // 2), '18', 'click', '1')
        desktop.xdotool('key', 'ctrl+a', 'space', 'space', 'space', 'Return')
        self.assertTrue(desktop.wait_for(lambda: desktop.active_window() == self.window), 'the dialog stayed open')
        names = os.path.join('Data', 'Lib0', 'GroupNames.dat')
        self.assertTrue(desktop.wait_for(lambda: self.read(names)[5 * 66:5 * 66 + 58] == b'Untitled'.ljust(58)),
                        self.read(names)[5 * 66:5 * 66 + 58])

    def test_up_and_down_keys_step_as_next_and_previous(self):
        self.start_showing(5)
        desktop.xdotool('key', 'Up')
        self.assert_steps_to(90, 'Up from 5')
        desktop.xdotool('key', 'Up')
        self.assert_steps_to(2, 'Up from 90')
        desktop.xdotool('key', 'Down')
        self.assert_steps_to(90, 'Down from 2')


if __name__ == '__main__':
    unittest.main()
