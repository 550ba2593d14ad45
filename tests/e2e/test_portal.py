"""The activation key registered with the desktop's global-shortcuts portal, on a Wayland
desktop (headless sway with Xwayland) whose session bus holds a fake portal alone."""
import os
import subprocess
import threading
import unittest

import desktop
from fixtures.commands import command
from fixtures.wayland import WaylandCommandsTestCase, wl_copy

# The title of what the user is told about this desktop.
DESKTOP_NOTICE = r'^Tamber Clips on this desktop$'


def desktop_notices():
    return desktop.run('xdotool', 'search', '--name', DESKTOP_NOTICE, check=False).stdout.split()


class FakePortal:
    """A fake portal on the bus before the program starts, with F9 as the activation key in the
    options."""
    settings = {'FunctionKey': 9}
    portal_options = []

    def setUp(self):
        self.portal = subprocess.Popen([os.environ['FAKEPORTAL'], *self.portal_options],
                                       stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self.assertEqual(self.portal.stdout.readline().strip(), b'ready')
        self.portal_said = []

        def collect():
            for line in self.portal.stdout:
                self.portal_said.append(line.decode().strip())
        threading.Thread(target=collect, daemon=True).start()
        super().setUp()

    def tearDown(self):
        super().tearDown()
        desktop.stop(self.portal)

    def tell_portal(self, *lines):
        self.portal.stdin.write(''.join(line + '\n' for line in lines).encode())
        self.portal.stdin.flush()

    def wait_for_portal(self, line):
        self.assertTrue(desktop.wait_for(lambda: line in self.portal_said, timeout=10), self.portal_said)


class ActivateCommand:
    """The --activate command works whatever the portal answers."""
    def test_activate_brings_the_window_up_and_a_letter_pastes_into_the_wayland_program_before(self):
        self.assert_brought_up_for_a_letter_to_paste(
            'typed after a command', lambda: self.assertEqual(command('--activate').returncode, 0))


class PortalShortcut(ActivateCommand, FakePortal, WaylandCommandsTestCase):
    def test_the_key_is_bound_there_and_its_press_brings_the_window_up_for_a_letter_to_paste(self):
        self.wait_for_portal('bound activate F9')
        self.assert_brought_up_for_a_letter_to_paste('typed after the shortcut',
                                                     lambda: self.tell_portal('press', 'release'))
        self.assertEqual(self.portal_said.count('bound activate F9'), 1, 'bound once')
        self.assertEqual(self.portal_said[0], 'registered tamberclips', 'named by its desktop entry, first')
        self.assertEqual(desktop_notices(), [], 'nothing to tell')


class RefusedPortalShortcut(ActivateCommand, FakePortal, WaylandCommandsTestCase):
    portal_options = ['--refuse']

    def test_the_refusal_is_told_once(self):
        self.wait_for_portal('refused activate F9')
        self.assertEqual(len(desktop.wait_for(desktop_notices, timeout=10) or []), 1, 'the user is told')
        # Whatever was to come from the refusal has come once the program has taken a new copy.
        wl_copy(b'after the refusal')
        self.wait_for_clips(1)
        desktop.wait_for_tick()
        self.assertEqual(len(desktop_notices()), 1, 'told once')


if __name__ == '__main__':
    unittest.main()
