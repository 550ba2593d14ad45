"""The hover preview on a real desktop: pointing at a clip offers its action button."""
import time
import unittest

import desktop
from fixtures.layout import action_button_centre, slot_centre
from fixtures.paste import PasteTestCase


class PreviewTestCase(PasteTestCase):
    def click_at_the_button_of_a_rich_clip(self):
        """Captures a text with formatting, points at its slot, then clicks where its action
        button stands; returns the clipboard's targets once the target received the text."""
        self.copy_targets([('text/plain', b'plain words'), ('text/html', b'<b>rich</b> words')])
        self.wait_for_clips(1)
        self.focus_target_field()
        desktop.xdotool('mousemove', '--window', str(self.window), *map(str, slot_centre(0)))
        time.sleep(0.3)
        desktop.xdotool('mousemove', '--window', str(self.window), *map(str, action_button_centre(0)),
                        'click', '1')
        self.assertTrue(desktop.wait_for(lambda: self.state().get('first') == 'plain words'), self.state())
        return (desktop.xclip_get('TARGETS') or b'').decode().split()


class Strip(PreviewTestCase):
    def test_strip_pastes_the_pointed_clip_as_plain_text_only(self):
        targets = self.click_at_the_button_of_a_rich_clip()
        self.assertIn('text/plain', targets)
        self.assertNotIn('text/html', targets)


class StripHidden(PreviewTestCase):
    settings = {'StripButtonsHidden': 1}

    def test_without_the_button_its_place_is_the_slot_which_pastes_every_format(self):
        self.assertIn('text/html', self.click_at_the_button_of_a_rich_clip())


if __name__ == '__main__':
    unittest.main()
