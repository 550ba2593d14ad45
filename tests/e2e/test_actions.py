"""Clip actions on a real desktop: a clip naming a program or a document starts it through
the launcher, with the clip's words as exact arguments and no shell in between."""
import os
import stat
import tempfile
import time
import unittest

import desktop
from test_capture import CaptureTestCase
from test_preview import action_button_centre
from test_paste import TWIPS, slot_centre


def write_script(path, body):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8') as f:
        f.write('#!/bin/sh\n' + body)
    os.chmod(path, stat.S_IRWXU)


class ActionTestCase(CaptureTestCase):
    def setUp(self):
        # The desktop's associations come from folders of the test's own.
        self.home = tempfile.TemporaryDirectory()
        self.saved_environment = {name: os.environ.get(name) for name in ('XDG_CONFIG_HOME', 'XDG_DATA_HOME')}
        os.environ['XDG_CONFIG_HOME'] = os.path.join(self.home.name, 'config')
        os.environ['XDG_DATA_HOME'] = os.path.join(self.home.name, 'data')
        super().setUp()

    def tearDown(self):
        super().tearDown()
        for name, value in self.saved_environment.items():
            if value is None:
                os.environ.pop(name, None)
            else:
                os.environ[name] = value
        self.home.cleanup()

    def press_action_button_of(self, text):
        """Captures `text`, points at its slot and clicks the action button it gets."""
        self.copy(text.encode())
        self.wait_for_clips(1)
        desktop.xdotool('mousemove', '--window', str(self.window), *map(str, slot_centre(0)))
        time.sleep(0.3)
        desktop.xdotool('mousemove', '--window', str(self.window), *map(str, action_button_centre(0)),
                        'click', '1')

    def read_when_written(self, path):
        """The lines of the file at path once its writer has finished it: the scripts end
        every line, so a complete file ends with a line end."""
        def complete():
            try:
                with open(path, encoding='utf-8') as f:
                    text = f.read()
            except FileNotFoundError:
                return None
            return text if text.endswith('\n') else None
        text = desktop.wait_for(complete)
        self.assertIsNotNone(text, f'{path} was not written')
        return text.splitlines()

    def associate(self, mime_type, script_body):
        """Makes a script of `script_body` the desktop's program for `mime_type`."""
        opener = os.path.join(self.home.name, 'bin', 'opener')
        write_script(opener, script_body)
        os.makedirs(os.environ['XDG_CONFIG_HOME'])
        with open(os.path.join(os.environ['XDG_CONFIG_HOME'], 'mimeapps.list'), 'w') as f:
            f.write(f'[Default Applications]\n{mime_type}=tc-e2e-opener.desktop\n')
        applications = os.path.join(os.environ['XDG_DATA_HOME'], 'applications')
        os.makedirs(applications)
        with open(os.path.join(applications, 'tc-e2e-opener.desktop'), 'w') as f:
            f.write(f'[Desktop Entry]\nType=Application\nName=Opener\nExec={opener} %f\n')


class Run(ActionTestCase):
    def test_run_starts_the_program_in_its_folder_with_the_typed_arguments(self):
        tools = os.path.join(self.scratch.name, 'tools')
        write_script(os.path.join(tools, 'mark.sh'), 'printf "%s\\n" "$PWD" "$@" > "$PWD/ran"\n')
        self.press_action_button_of(os.path.join(tools, 'mark.sh') + ' "two words" $(reboot);x')
        self.assertEqual(self.read_when_written(os.path.join(tools, 'ran')), [tools, 'two words', '$(reboot);x'])
        self.assertFalse(os.path.exists(os.path.join(self.app_folder, 'lnch.dat')))


class Open(ActionTestCase):
    def test_open_hands_the_document_to_the_program_of_its_type(self):
        self.associate('text/plain', f'printf "%s\\n" "$@" > "{self.home.name}/opened"\n')
        document = os.path.join(self.scratch.name, 'my notes.txt')
        with open(document, 'w') as f:
            f.write('notes\n')

        self.press_action_button_of(document)
        self.assertEqual(self.read_when_written(os.path.join(self.home.name, 'opened')), [document])



class GoTo(ActionTestCase):
    def test_go_to_hands_the_whole_address_to_the_browser_as_one_argument(self):
        self.associate('x-scheme-handler/http', f'printf "%s\\n" "$@" > "{self.home.name}/browsed"\n')
        self.press_action_button_of('www.example.com/a b?q=$(reboot)')
        self.assertEqual(self.read_when_written(os.path.join(self.home.name, 'browsed')),
                         ['http://www.example.com/a b?q=$(reboot)'])


class EditIn(ActionTestCase):
    settings = {'IndirectPaste': 1}  # a click would only restore; Edit in pastes all the same

    def test_a_clip_dropped_on_edit_in_is_pasted_into_the_newly_started_program(self):
        # Favourite 1 is for text files; its program here is a window to paste into.
        state_file = os.path.join(self.home.name, 'editor.state')
        self.associate('text/plain', f'exec "{os.environ["PASTETARGET"]}" "edit target" "{state_file}"\n')
        self.copy(b'edited elsewhere')
        self.wait_for_clips(1)

        start = slot_centre(0)
        first_edit_in = (8220 + 3648 // 2) // TWIPS, (1650 + 3744 // 8) // TWIPS
        desktop.xdotool('mousemove', '--window', str(self.window), *map(str, start), 'mousedown', '1')
        for step in range(1, 9):
            x = start[0] + (first_edit_in[0] - start[0]) * step // 8
            y = start[1] + (first_edit_in[1] - start[1]) * step // 8
            desktop.xdotool('mousemove', '--window', str(self.window), str(x), str(y))
            time.sleep(0.03)
        desktop.xdotool('mouseup', '1')

        editor = desktop.wait_for(lambda: desktop.find_window('^edit target$'), timeout=10)
        self.assertIsNotNone(editor, 'the favourite program did not start')
        try:
            # The paste comes after the program's start-up wait; the target writes its fields.
            def first_field():
                if not os.path.exists(state_file):
                    return None
                with open(state_file, encoding='utf-8') as f:
                    fields = dict(line.rstrip('\n').split('=', 1) for line in f if '=' in line)
                return fields.get('first')
            self.assertTrue(desktop.wait_for(lambda: first_field() == 'edited elsewhere', timeout=10), first_field())
        finally:
            desktop.xdotool('windowkill', str(editor))

if __name__ == '__main__':
    unittest.main()
