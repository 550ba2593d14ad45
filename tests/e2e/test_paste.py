"""Paste on a real desktop: a click on a clip types it into the program the user came from."""
import os
import time
import unittest

import desktop
from clipfiles import clip_file_bytes
from fixtures.capture import png
from fixtures.layout import CLIPBOARD_HEADER, TWIPS, drag, slot_centre
from fixtures.paste import PasteTestCase


class DirectPaste(PasteTestCase):
    def test_a_click_types_the_clip_into_the_program_in_front_before(self):
        self.capture('pasted by a click')
        self.focus_target_field()
        self.click_slot(0)
        self.assertTrue(desktop.wait_for(lambda: self.state().get('first') == 'pasted by a click'),
                        self.state())

    def test_alt_click_only_puts_the_clip_on_the_clipboard(self):
        self.capture('only restored')
        self.capture('newer content')
        self.focus_target_field()
        self.click_slot(0, 'alt')
        self.assertTrue(desktop.wait_for(lambda: desktop.xclip_get() == b'only restored'))
        # A plain click pastes: the field then holds that paste alone, nothing typed before.
        self.click_slot(1)
        self.assertTrue(desktop.wait_for(lambda: self.state().get('first') == 'newer content'), self.state())

    def test_every_captured_target_is_served_back_byte_exact_and_not_captured_again(self):
        html = b'<b>rich</b> \xc3\xa9'
        blob = bytes(range(256)) * 3
        self.copy_targets([('text/plain', b'rich text'), ('text/html', html), ('application/x-tamber-test', blob)])
        self.wait_for_clips(1)
        for owner in self.owners[1:]:
            desktop.stop(owner)
        self.click_slot(0, 'alt')
        expected = {'text/plain', 'text/html', 'application/x-tamber-test', 'TamberClipData'}
        self.assertTrue(desktop.wait_for(lambda: expected <= set(self.targets())), self.targets())
        self.assertEqual(desktop.xclip_get('text/html'), html)
        self.assertEqual(desktop.xclip_get('application/x-tamber-test'), blob)
        self.assertEqual(desktop.xclip_get('text/plain'), b'rich text')
        desktop.wait_for_tick()  # ticks that could take the restored content again
        self.copy('copied afterwards')
        self.assertEqual(self.wait_for_clips(2), ['0\trich text\t0x00FFFFFF', '1\tcopied afterwards\t0x00FFFFFF'],
                         'the restored content is not captured again')

    def test_a_picture_clip_also_offers_html_pointing_at_its_jpeg_copy(self):
        picture = png(30, 20)
        self.copy(picture, 'image/png')
        self.wait_for_clips(1)
        desktop.stop(self.owners[-1])
        self.click_slot(0, 'alt')
        self.assertTrue(desktop.wait_for(lambda: desktop.xclip_get('image/png') == picture))
        html = desktop.xclip_get('text/html')
        self.assertIsNotNone(html)
        copy = os.path.join(self.app_folder, 'Data', 'OL1.jpg')
        self.assertIn(b'<IMG Height=20 src="file://' + copy.encode() + b'" width=30>', html)
        with open(copy, 'rb') as f:
            self.assertEqual(f.read(2), b'\xff\xd8')

    def test_a_picture_kept_only_encoded_pastes_its_own_bytes_and_gains_its_other_forms(self):
        picture = png(30, 20, (20, 120, 200))
        self.copy(picture, 'image/png')
        self.wait_for_clips(1)
        desktop.stop(self.owners[-1])
        # The clip as a picture is kept once: the owner's PNG and nothing beside it.
        with open(os.path.join(self.app_folder, 'Data', 'Clips', 'Clip0.img'), 'wb') as f:
            f.write(clip_file_bytes([(0xC000, 'image/png', picture)]))
        self.click_slot(0, 'alt')
        self.assertTrue(desktop.wait_for(lambda: 'image/bmp' in self.targets()), self.targets())
        self.assertEqual(desktop.xclip_get('image/png'), picture)
        self.assertTrue((desktop.xclip_get('image/bmp') or b'').startswith(b'BM'))
        copy = os.path.join(self.app_folder, 'Data', 'OL1.jpg')
        self.assertIn(b'<IMG Height=20 src="file://' + copy.encode() + b'" width=30>',
                      desktop.xclip_get('text/html') or b'')

    def test_with_no_target_known_nothing_is_typed_and_nothing_breaks(self):
        self.capture('nowhere to go')
        desktop.stop(self.target)  # the only other window is gone
        self.click_slot(0)
        self.assertTrue(desktop.wait_for(lambda: desktop.xclip_get() == b'nowhere to go'))
        self.capture('still capturing')


class BulkPaste(PasteTestCase):
    def test_a_column_dropped_on_using_last_spacing_types_every_clip_with_two_enters(self):
        for text in ('one', 'two', 'three'):
            self.capture(text)
        multi_field = (60, 200)
        self.focus_target_field(*multi_field)
        using_last_spacing = ((8256 + 120 + 1700) // TWIPS, (1650 + 1920 + 750) // TWIPS)
        drag(self.window, CLIPBOARD_HEADER, using_last_spacing, steps=10)
        self.assertTrue(desktop.wait_for(lambda: self.state().get('multi') == 'one\\n\\ntwo\\n\\nthree\\n\\n',
                                         timeout=8), self.state())


class IndirectPaste(PasteTestCase):
    settings = {'IndirectPaste': 1}

    def test_a_click_only_restores_and_alt_click_pastes_after_alt_is_released(self):
        self.capture('first clip')
        self.capture('second clip')
        self.focus_target_field()
        self.click_slot(0)
        self.assertTrue(desktop.wait_for(lambda: desktop.xclip_get() == b'first clip'))
        self.click_slot(1, 'alt')
        # The field holds this paste alone: the plain click typed nothing.
        self.assertTrue(desktop.wait_for(lambda: self.state().get('first') == 'second clip'), self.state())

    def test_of_several_alt_clicks_only_the_last_pastes(self):
        self.capture('not me')
        self.capture('me')
        self.focus_target_field()
        desktop.xdotool('keydown', 'alt')
        for slot in (0, 1):
            x, y = slot_centre(slot)
            desktop.xdotool('mousemove', '--window', str(self.window), str(x), str(y), 'click', '1')
        time.sleep(0.3)
        desktop.xdotool('keyup', 'alt')
        self.assertTrue(desktop.wait_for(lambda: self.state().get('first') == 'me'), self.state())


class FormFillAndSecondary(PasteTestCase):
    settings = {'PasteMethod': 1}

    def test_secondary_pastes_with_shift_insert(self):
        self.capture('by shift insert')
        self.focus_target_field()
        self.click_slot(0)
        self.assertTrue(desktop.wait_for(lambda: self.state().get('first') == 'by shift insert'), self.state())

    def test_form_fill_replaces_the_field_and_moves_on(self):
        self.capture('replacement')
        desktop.xdotool('windowactivate', '--sync', str(self.target_window))
        desktop.xdotool('mousemove', '--window', str(self.target_window), '60', '20', 'click', '1')
        desktop.xdotool('type', 'old text')
        desktop.wait_for_tick()
        # "F" stands right of the first column's header.
        desktop.xdotool('mousemove', '--window', str(self.window), str(2340 // TWIPS + 8), str(66 // TWIPS + 9), 'click', '1')
        self.focus_target_field()
        self.click_slot(0)
        self.assertTrue(desktop.wait_for(lambda: self.state().get('first') == 'replacement'), self.state())
        self.assertTrue(desktop.wait_for(lambda: self.state().get('focus') == 'second'), self.state())



class FileCopyTestCase(PasteTestCase):
    """A file manager's copy, captured and put back with Alt+click."""
    FILE_FORMS = {'x-special/gnome-copied-files', 'text/uri-list'}
    COPY = [('x-special/gnome-copied-files', b'copy\nfile:///tmp/one%20file.txt\nfile:///tmp/two.txt'),
            ('text/uri-list', b'file:///tmp/one%20file.txt\r\nfile:///tmp/two.txt\r\n'),
            ('text/plain', b'/tmp/one file.txt\n/tmp/two.txt')]

    def restored_targets(self):
        """Copies the file list, restores its clip and returns what the clipboard then offers."""
        self.copy_targets(self.COPY)
        self.wait_for_clips(1)
        for owner in self.owners[1:]:
            desktop.stop(owner)
        self.click_slot(0, 'alt')
        self.assertTrue(desktop.wait_for(lambda: 'TamberClipData' in self.targets()), self.targets())
        return set(self.targets())


class FileClipsOff(FileCopyTestCase):
    # "File and Folder Clips: Disable", the new settings' choice.
    def test_a_file_copy_comes_back_as_its_text_without_a_file_list(self):
        targets = self.restored_targets()
        self.assertFalse(self.FILE_FORMS & targets, targets)
        self.assertIn(b'/tmp/two.txt', desktop.xclip_get() or b'')


class FileClipsOn(FileCopyTestCase):
    settings = {'FileClips': 1}

    def test_a_file_copy_comes_back_with_its_file_lists(self):
        targets = self.restored_targets()
        self.assertLessEqual(self.FILE_FORMS, targets)
        self.assertEqual(desktop.xclip_get('x-special/gnome-copied-files'), self.COPY[0][1])
        self.assertIn(b'file:///tmp/two.txt', desktop.xclip_get('text/uri-list'))

if __name__ == '__main__':
    unittest.main()
