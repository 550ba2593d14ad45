"""Paste on a real desktop: a click on a clip types it into the program the user came from."""
import os
import subprocess
import tempfile
import time
import unittest

import desktop
from clipfiles import clip_file_bytes
from test_capture import CaptureTestCase, png

TWIPS = 15  # per pixel at 96 DPI


def slot_centre(slot):
    """Where slot `slot` of the first column is, in pixels inside the main window."""
    return (36 + 2568 // 2) // TWIPS, (432 + 252 * slot + 125) // TWIPS


def read_state(path):
    """What a paste target wrote to its state file: field name to content; {} before it wrote."""
    try:
        with open(path, encoding='utf-8') as f:
            return dict(line.rstrip('\n').split('=', 1) for line in f if '=' in line)
    except FileNotFoundError:
        return {}


class PasteTestCase(CaptureTestCase):
    target_platform = 'xcb'  # the target's Qt platform; 'wayland' for a native Wayland one

    def setUp(self):
        super().setUp()
        self.state_file = os.path.join(self.scratch.name, 'target.state')
        self.target = subprocess.Popen([os.environ['PASTETARGET'], 'paste target', self.state_file],
                                       env=dict(os.environ, QT_QPA_PLATFORM=self.target_platform))
        self.owners.append(self.target)
        if self.target_platform == 'xcb':
            self.target_window = desktop.wait_for(lambda: desktop.find_window('^paste target$'), timeout=10)
            self.assertIsNotNone(self.target_window)

    def state(self):
        return read_state(self.state_file)

    def focus_target_field(self, x=60, y=20):
        """Clicks into a field of the target (the first one by default); the next capture
        tick then takes the target as the window to paste into."""
        desktop.xdotool('windowactivate', '--sync', str(self.target_window))
        desktop.xdotool('mousemove', '--window', str(self.target_window), str(x), str(y), 'click', '1')
        desktop.wait_for_tick()

    def click_slot(self, slot, *keys_held):
        x, y = slot_centre(slot)
        for key in keys_held:
            desktop.xdotool('keydown', key)
        desktop.xdotool('mousemove', '--window', str(self.window), str(x), str(y), 'click', '1')
        for key in keys_held:
            desktop.xdotool('keyup', key)

    def targets(self):
        """The targets the clipboard's owner offers; [] when there is no owner."""
        return (desktop.xclip_get('TARGETS') or b'').decode().split()

    def capture(self, text):
        count = len(self.listing())
        self.copy(text)
        self.wait_for_clips(count + 1)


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
        header = ((36 + 2568 // 2) // TWIPS, (36 + 168) // TWIPS)
        using_last_spacing = ((8256 + 120 + 1700) // TWIPS, (1650 + 1920 + 750) // TWIPS)
        desktop.xdotool('mousemove', '--window', str(self.window), *map(str, header), 'mousedown', '1')
        for step in range(1, 11):  # a real drag: the pointer travels with the button held
            x = header[0] + (using_last_spacing[0] - header[0]) * step // 10
            y = header[1] + (using_last_spacing[1] - header[1]) * step // 10
            desktop.xdotool('mousemove', '--window', str(self.window), str(x), str(y))
            time.sleep(0.03)
        desktop.xdotool('mouseup', '1')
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
