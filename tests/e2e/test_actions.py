"""Clip actions on a real desktop: a clip naming a program or a document starts it through
the launcher, with the clip's words as exact arguments and no shell in between."""
import os
import unittest

import desktop
from fixtures.actions import ActionTestCase, write_script
from fixtures.layout import TWIPS, drag, slot_centre
from fixtures.paste import read_state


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

        first_edit_in = (8220 + 3648 // 2) // TWIPS, (1650 + 3744 // 8) // TWIPS
        drag(self.window, slot_centre(0), first_edit_in)

        editor = desktop.wait_for(lambda: desktop.find_window('^edit target$'), timeout=10)
        self.assertIsNotNone(editor, 'the favourite program did not start')
        try:
            # The paste comes after the program's start-up wait; the target writes its fields.
            def first_field():
                return read_state(state_file).get('first')
            self.assertTrue(desktop.wait_for(lambda: first_field() == 'edited elsewhere', timeout=10), first_field())
        finally:
            desktop.xdotool('windowkill', str(editor))

if __name__ == '__main__':
    unittest.main()
