"""The keyboard on a real desktop: the activation key brings the window up from another
program and puts it away again, a letter pastes, a tray click does what the key does."""
import os
import time
import unittest

import desktop
from clipfiles import write_text_clip
from fixtures.paste import PasteTestCase
from fixtures.program import NOTICE, close_from_caption_bar, is_viewable, net_wm_state, tray_icon, wait_active
from settings_file import read_field


class ActivationKey(PasteTestCase):
    settings = {'FunctionKey': 9}

    def test_the_key_brings_the_window_up_without_reaching_the_program_and_a_letter_pastes(self):
        self.capture('typed by key')
        self.focus_target_field()
        self.assertTrue(wait_active(self.target_window))
        desktop.xdotool('key', 'F9')
        self.assertTrue(wait_active(self.window), 'the main window did not come up')
        desktop.xdotool('key', 'a')
        self.assertTrue(desktop.wait_for(lambda: self.state().get('first') == 'typed by key'), self.state())
        self.assertEqual(self.state().get('fkeys'), '', 'the activation key reached the program')

    def test_the_key_with_the_window_in_front_minimizes_it(self):
        desktop.xdotool('windowactivate', '--sync', str(self.window))
        time.sleep(0.3)
        desktop.xdotool('key', 'F9')
        self.assertTrue(desktop.wait_for(lambda: not is_viewable(self.window)), 'the window stayed up')
        self.assertEqual(self.state().get('fkeys'), '')


class NoActivationKey(PasteTestCase):
    settings = {'FunctionKey': 1}

    def test_function_keys_reach_the_program(self):
        self.focus_target_field()
        desktop.xdotool('key', 'F9')
        self.assertTrue(desktop.wait_for(lambda: self.state().get('fkeys') == 'F9'), self.state())
        # The program took no focus: the next key reaches the same program.
        desktop.xdotool('key', 'F8')
        self.assertTrue(desktop.wait_for(lambda: self.state().get('fkeys') == 'F9,F8'), self.state())
        self.assertEqual(desktop.active_window(), self.target_window)


class TrayClick(PasteTestCase):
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
        self.assertTrue(wait_active(self.window), 'the main window did not come up')
        desktop.wait_for_tick()  # the tick sees it in front
        self.click_tray_icon()
        self.assertTrue(desktop.wait_for(lambda: not is_viewable(self.window)), 'the window stayed up')



class FullClipboardReminder(PasteTestCase):
    settings = {'ReminderOff': 0}

    def start(self):
        # 29 clips: the next copy fills the column and brings the reminder.
        clips = os.path.join(self.app_folder, 'Data', 'Clips')
        os.makedirs(clips)
        for n in range(29):
            write_text_clip(clips, f'Clip{n}.img', f'Clip{n}.tmb', f'clip {n}')
        return super().start()

    def test_esc_closes_it_and_does_not_also_put_the_main_window_away(self):
        desktop.xdotool('windowactivate', '--sync', str(self.window))
        self.copy('the thirtieth')
        reminder = desktop.wait_for(lambda: desktop.find_window(NOTICE), timeout=10)
        self.assertIsNotNone(reminder, 'no reminder')
        desktop.wait_for(lambda: desktop.active_window() == reminder)
        # As a person types: the reminder goes on the press, the release reaches the main window.
        desktop.xdotool('keydown', 'Escape')
        self.assertTrue(desktop.wait_for(lambda: desktop.find_window(NOTICE) is None), 'Esc left the reminder open')
        self.assertTrue(desktop.wait_for(lambda: desktop.active_window() == self.window),
                        'the main window did not get the focus back')
        desktop.xdotool('keyup', 'Escape')
        # That release was swallowed: Shift, the next key, switches the palette of a window
        # that is still up.
        desktop.xdotool('key', 'shift')
        self.assertTrue(desktop.wait_for(lambda: read_field(self.read('ClipZarn.ini'), 'CurrentPalette') == 1),
                        'Shift after the reminder did not switch the palette')
        self.assertNotIn('_NET_WM_STATE_HIDDEN', net_wm_state(self.window))

if __name__ == '__main__':
    unittest.main()
