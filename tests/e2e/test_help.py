"""The help and about windows on a real desktop: F1 or "Help" opens the help window, whose
buttons open the help pages installed with the program in the desktop's program for web pages."""
import os
import unittest

import desktop
from fixtures.actions import ActionTestCase
from fixtures.layout import TWIPS
from fixtures.program import NOTICE, is_minimized
from settings_file import read_field

# Both windows are captioned with the program's title alone.
HELP_CAPTION = NOTICE
# Pixels inside the help window (views/dialogs/FAQForm.h): the "Pictorial Help Files" button.
PICTORIAL_HELP = (12 + 190 + 90, 306 + 15)
# Main menu buttons inside the control panel, which stands at 8256, 1656 twips.
HELP_BUTTON = ((8256 + 1900 + 1656 // 2) // TWIPS, (1656 + 60 + 336 // 2) // TWIPS)
UPGRADES_BUTTON = ((8256 + 1900 + 1656 // 2) // TWIPS, (1656 + 448 + 336 // 2) // TWIPS)


class HelpTestCase(ActionTestCase):
    def setUp(self):
        super().setUp()
        self.shown = os.path.join(self.home.name, 'shown')
        self.associate('text/html', f'printf "%s\\n" "$@" > "{self.shown}"\n')

    def help_window(self):
        window = desktop.wait_for(lambda: desktop.find_window(HELP_CAPTION))
        self.assertIsNotNone(window, 'the window did not open')
        return window

    def press_menu_button(self, position):
        window = desktop.click_main_menu_button(self.window, position,
                                                lambda: desktop.find_window(HELP_CAPTION))
        self.assertIsNotNone(window, 'the window did not open')
        return window

    def closes_on_escape(self, window):
        desktop.xdotool('windowactivate', '--sync', str(window))
        desktop.xdotool('key', 'Escape')
        return desktop.wait_for(lambda: desktop.window_name(window) is None
                                or desktop.find_window(HELP_CAPTION) is None)


class HelpWindow(HelpTestCase):
    def test_f1_opens_it_its_pictorial_help_shows_page_1_and_esc_closes_it(self):
        desktop.xdotool('windowactivate', '--sync', str(self.window))
        desktop.xdotool('key', 'F1')
        window = self.help_window()

        desktop.xdotool('mousemove', '--window', str(window), *map(str, PICTORIAL_HELP), 'click', '1')
        page = self.read_when_written(self.shown)
        self.assertEqual(len(page), 1, page)
        self.assertTrue(page[0].endswith('/Help/1.htm'), page)
        with open(page[0], encoding='utf-8') as f:
            self.assertIn('Pictorial Help Files', f.read())

        self.assertTrue(self.closes_on_escape(window), 'Esc left the help window open')

    def test_the_help_button_opens_it(self):
        window = self.press_menu_button(HELP_BUTTON)
        self.assertTrue(self.closes_on_escape(window))


class AboutWindow(HelpTestCase):
    def test_upgrades_opens_it_and_its_esc_does_not_also_put_the_main_window_away(self):
        window = self.press_menu_button(UPGRADES_BUTTON)
        desktop.xdotool('windowactivate', '--sync', str(window))
        # As a person types: the window goes on the press, the release reaches the main window.
        desktop.xdotool('keydown', 'Escape')
        self.assertTrue(desktop.wait_for(lambda: desktop.find_window(HELP_CAPTION) is None),
                        'Esc left the about window open')
        self.assertTrue(desktop.wait_for(lambda: desktop.active_window() == self.window),
                        'the main window did not get the focus back')
        desktop.xdotool('keyup', 'Escape')
        # That release was swallowed: Shift, the next key, switches the palette of a window
        # that is still up.
        desktop.xdotool('key', 'shift')
        self.assertTrue(desktop.wait_for(lambda: read_field(self.read('ClipZarn.ini'), 'CurrentPalette') == 1),
                        'Shift after the about window did not switch the palette')
        self.assertFalse(is_minimized(self.window), 'the Esc of the about window also put the main window away')


if __name__ == '__main__':
    unittest.main()
