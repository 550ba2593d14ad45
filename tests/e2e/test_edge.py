"""The activation aids on a real desktop: the button at the screen's edge and the column that
floats above the program the user works in."""
import unittest

import desktop
from fixtures.layout import CLIPBOARD_HEADER, TWIPS
from fixtures.paste import PasteTestCase
from fixtures.program import is_minimized, net_wm_state
from settings_file import read_field

SCREEN = (1280, 1024)
EDGE_BUTTON = (1056 // TWIPS, 336 // TWIPS)
FULL_WIDTH, FLOATING_WIDTH = 796, 185  # 11940 and 2772 twips


def geometry(window):
    """(x, y, width, height) of a window, or None once it is gone."""
    result = desktop.run('xdotool', 'getwindowgeometry', '--shell', str(window), check=False)
    if result.returncode != 0:
        return None
    values = dict(line.split('=', 1) for line in result.stdout.decode().split() if '=' in line)
    return tuple(int(values[k]) for k in ('X', 'Y', 'WIDTH', 'HEIGHT'))


def stacking_order():
    """Managed windows from the bottom to the top."""
    text = desktop.run('xprop', '-root', '_NET_CLIENT_LIST_STACKING').stdout.decode()
    return [int(w.strip(), 16) for w in text.split('#', 1)[1].split(',')]


class ActivationAidTestCase(PasteTestCase):
    def program_windows(self):
        """The program's visible windows with their geometries."""
        ids = desktop.run('xdotool', 'search', '--onlyvisible', '--pid', str(self.processes[0].pid),
                          check=False).stdout.split()
        return {int(w): geometry(int(w)) for w in ids}

    def width(self):
        rect = geometry(self.window)
        return rect[2] if rect else None


class EdgeButton(ActivationAidTestCase):
    settings = {'EdgeLeft': 1}

    def edge_button(self):
        for window, rect in self.program_windows().items():
            if rect and rect[2:] == EDGE_BUTTON:
                return window, rect
        return None

    def test_the_left_edge_brings_up_the_button_and_its_click_brings_up_the_main_window(self):
        desktop.xdotool('windowminimize', '--sync', str(self.window))
        desktop.xdotool('windowactivate', '--sync', str(self.target_window))
        desktop.wait_for_tick()  # a tick has seen another program in front: the edge is watched
        middle = SCREEN[1] // 2
        desktop.xdotool('mousemove', '0', str(middle))
        shown = desktop.wait_for(self.edge_button, timeout=3)
        self.assertTrue(shown, 'no button at the left edge')
        x, y, width, height = shown[1]
        self.assertEqual(x, 0)
        self.assertLessEqual(abs(y + height // 2 - middle), 1)
        self.assertEqual(desktop.active_window(), self.target_window, 'the button takes no focus')

        desktop.xdotool('mousemove', '300', str(middle))
        self.assertTrue(desktop.wait_for(lambda: self.edge_button() is None, timeout=2), 'the button stayed')

        desktop.wait_for_tick()  # the touch paused the watch until the next tick
        desktop.xdotool('mousemove', '0', str(middle + 100))
        shown = desktop.wait_for(self.edge_button, timeout=3)
        self.assertTrue(shown, 'no button at the second touch')
        desktop.xdotool('mousemove', '10', str(middle + 100), 'click', '1')
        self.assertTrue(desktop.wait_for(lambda: desktop.active_window() == self.window, timeout=5),
                        'the main window did not come to the front')
        self.assertFalse(is_minimized(self.window))
        self.assertIsNone(self.edge_button())

    def test_no_button_while_the_main_window_is_in_front(self):
        desktop.xdotool('windowactivate', '--sync', str(self.window))
        desktop.wait_for_tick()
        middle = SCREEN[1] // 2
        desktop.xdotool('mousemove', '0', str(middle))
        desktop.wait_for_tick()  # ticks that could bring the button up
        self.assertIsNone(self.edge_button())
        # The same touch brings it up once another program is in front.
        desktop.xdotool('mousemove', '300', str(middle))
        desktop.xdotool('windowminimize', '--sync', str(self.window))
        desktop.xdotool('windowactivate', '--sync', str(self.target_window))
        desktop.wait_for_tick()
        desktop.xdotool('mousemove', '0', str(middle))
        self.assertTrue(desktop.wait_for(self.edge_button, timeout=3), 'no button with another program in front')


class FloatingColumn(ActivationAidTestCase):
    settings = {'AutoMinimize': 1, 'OnTopNoticeOff': 1}

    def click_header(self):
        desktop.xdotool('mousemove', '--window', str(self.window), *map(str, CLIPBOARD_HEADER), 'click', '1')

    def test_the_clipboard_column_floats_above_the_target_pastes_into_it_and_comes_back(self):
        self.capture('pasted while floating')
        full = geometry(self.window)
        self.focus_target_field()
        self.click_header()
        self.assertTrue(desktop.wait_for(lambda: self.width() == FLOATING_WIDTH), geometry(self.window))
        x, _, width, _ = geometry(self.window)
        self.assertLessEqual(abs(x + width - SCREEN[0]), 4, 'at the right edge of the screen')
        self.assertIn('_NET_WM_STATE_ABOVE', net_wm_state(self.window))
        self.assertTrue(desktop.wait_for(lambda: desktop.active_window() == self.target_window),
                        'the target was not brought back to the front')

        desktop.xdotool('windowactivate', '--sync', str(self.target_window))
        desktop.xdotool('windowraise', str(self.target_window))
        above = lambda: stacking_order().index(self.window) > stacking_order().index(self.target_window)
        self.assertTrue(desktop.wait_for(above), 'the column went below the target')

        self.click_slot(0)
        self.assertTrue(desktop.wait_for(lambda: self.state().get('first') == 'pasted while floating'),
                        self.state())
        desktop.wait_for_tick()  # ticks that could put it away
        self.assertFalse(is_minimized(self.window), 'a floating column stays up after a paste')

        self.click_header()  # which only a column still up answers
        self.assertTrue(desktop.wait_for(lambda: self.width() == FULL_WIDTH), geometry(self.window))
        self.assertTrue(desktop.wait_for(lambda: geometry(self.window)[:2] == full[:2]),
                        (geometry(self.window), full))
        self.assertNotIn('_NET_WM_STATE_ABOVE', net_wm_state(self.window))


class OnTopNotice(ActivationAidTestCase):
    def test_the_first_float_explains_itself_until_told_not_to(self):
        desktop.xdotool('mousemove', '--window', str(self.window), *map(str, CLIPBOARD_HEADER), 'click', '1')
        notice = desktop.wait_for(lambda: desktop.find_window('^ Tamber Clips$'), timeout=5)
        self.assertIsNotNone(notice, 'no notice')
        self.assertIn('_NET_WM_STATE_ABOVE', net_wm_state(notice))
        x, y, width, height = geometry(notice)
        self.assertLessEqual(abs(x + width - SCREEN[0]), 8, 'at the right edge of the screen')
        # "Don't show this again" is the right one of the two buttons along the bottom.
        desktop.xdotool('mousemove', '--window', str(notice), str(width * 3 // 4), str(height - 16), 'click', '1')
        self.assertTrue(desktop.wait_for(lambda: geometry(notice) is None or not desktop.run(
            'xdotool', 'search', '--onlyvisible', '--name', '^ Tamber Clips$', check=False).stdout.strip()))
        self.assertTrue(desktop.wait_for(
            lambda: read_field(self.read('ClipZarn.ini'), 'OnTopNoticeOff') == 1))

        # A click on the header now changes the window at once, with no notice before it.
        for _ in range(2):
            before = self.width()
            desktop.xdotool('mousemove', '--window', str(self.window), *map(str, CLIPBOARD_HEADER), 'click', '1')
            self.assertTrue(desktop.wait_for(lambda: self.width() not in (before, None)), geometry(self.window))
            self.assertIsNone(desktop.find_window('^ Tamber Clips$'), 'the notice came back')


if __name__ == '__main__':
    unittest.main()
