"""The keyboard on a real desktop: the activation key brings the window up from another
program and puts it away again, a letter pastes, a tray click does what the key does."""
import time
import unittest

import desktop
from test_paste import PasteTestCase
from test_startup import close_from_caption_bar, is_viewable, tray_icon


class KeysTestCase(PasteTestCase):
    def wait_active(self, window):
        return desktop.wait_for(lambda: desktop.active_window() == window, timeout=5)


class ActivationKey(KeysTestCase):
    settings = {'FunctionKey': 9}

    def test_the_key_brings_the_window_up_without_reaching_the_program_and_a_letter_pastes(self):
        self.capture('typed by key')
        self.focus_target_field()
        self.assertTrue(self.wait_active(self.target_window))
        desktop.xdotool('key', 'F9')
        self.assertTrue(self.wait_active(self.window), 'the main window did not come up')
        desktop.xdotool('key', 'a')
        self.assertTrue(desktop.wait_for(lambda: self.state().get('first') == 'typed by key'), self.state())
        self.assertEqual(self.state().get('fkeys'), '', 'the activation key reached the program')

    def test_the_key_with_the_window_in_front_minimizes_it(self):
        desktop.xdotool('windowactivate', '--sync', str(self.window))
        time.sleep(0.3)
        desktop.xdotool('key', 'F9')
        self.assertTrue(desktop.wait_for(lambda: not is_viewable(self.window)), 'the window stayed up')
        self.assertEqual(self.state().get('fkeys'), '')


class NoActivationKey(KeysTestCase):
    settings = {'FunctionKey': 1}

    def test_function_keys_reach_the_program(self):
        self.focus_target_field()
        desktop.xdotool('key', 'F9')
        self.assertTrue(desktop.wait_for(lambda: self.state().get('fkeys') == 'F9'), self.state())
        # The program took no focus: the next key reaches the same program.
        desktop.xdotool('key', 'F8')
        self.assertTrue(desktop.wait_for(lambda: self.state().get('fkeys') == 'F9,F8'), self.state())
        self.assertEqual(desktop.active_window(), self.target_window)


class TrayClick(KeysTestCase):
    settings = {'MinimizeToTray': 1}

    def click_tray_icon(self):
        # The icon is put in the tray again whenever the window comes and goes.
        time.sleep(0.3)
        icon = desktop.wait_for(tray_icon)
        self.assertIsNotNone(icon, 'no tray icon')
        desktop.xdotool('mousemove', '--window', str(icon), '5', '5', 'click', '1')

    def test_a_left_click_on_the_tray_icon_brings_the_window_up_and_the_next_puts_it_away(self):
        close_from_caption_bar(self.window)
        self.assertTrue(desktop.wait_for(lambda: not is_viewable(self.window)))
        self.focus_target_field()
        self.click_tray_icon()
        self.assertTrue(self.wait_active(self.window), 'the main window did not come up')
        desktop.wait_for_tick()  # the tick sees it in front
        self.click_tray_icon()
        self.assertTrue(desktop.wait_for(lambda: not is_viewable(self.window)), 'the window stayed up')


if __name__ == '__main__':
    unittest.main()
