"""The Windows desktop backend under Wine, on a private X desktop: Windows programs and an X11
program copy, a Windows edit control takes a paste, keys pressed on the X display reach the
hooks. backenddriver runs the backend and reports what it sees; see its source for the lines."""
import os
import shlex
import subprocess
import threading
import unittest

import desktop

CF_UNICODETEXT = 13
STARTUP_S = 90  # a new Wine prefix is made on the first start
WAIT_S = 10


def wine(program, *args, **options):
    """Starts a Windows program under Wine, its output read line by line."""
    command = [*shlex.split(os.environ['WINE_RUN']), program, *args]
    return subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, **options)


def collect(process):
    """The lines a process prints, in a list that fills as they come."""
    lines = []

    def read():
        for line in process.stdout:
            lines.append(line.decode(errors='replace').rstrip('\r\n'))
    threading.Thread(target=read, daemon=True).start()
    return lines


def copy_in_windows_program(*args):
    """Runs clipsource to its end; returns the (id, name, hex) lines it put."""
    result = subprocess.run([*shlex.split(os.environ['WINE_RUN']), os.environ['CLIPSOURCE'], *args],
                            capture_output=True, timeout=STARTUP_S)
    if result.returncode != 0:
        raise AssertionError('clipsource failed: ' + result.stderr.decode(errors='replace'))
    return result.stdout.decode().splitlines()


def clips(lines):
    """The captured contents so far: each the list of its "ID NAME HEX" lines, or "secret"."""
    found, current = [], None
    for line in list(lines):
        if line == 'clip':
            current = []
        elif line == 'end' and current is not None:
            found.append(current)
            current = None
        elif line == 'secret':
            found.append('secret')
        elif current is not None:
            current.append(line)
    return found


def stop_wine():
    """Ends the Wine server of the test's prefix and the programs it still runs."""
    prefix = shlex.split(os.environ['WINE_RUN'])[2]
    subprocess.run(['wineserver', '-k'], env={**os.environ, 'WINEPREFIX': prefix}, check=False)


def setUpModule():
    # The prefix is made before the tests: the services Wine starts while it makes one hold
    # the runner's lock on the prefix as long as they live, which would stop the next program
    # that starts beside the first.
    # No pipes: Wine's server would hold them open for a while after the program.
    subprocess.run([*shlex.split(os.environ['WINE_RUN']), os.environ['CLIPSOURCE']], stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=STARTUP_S, check=False)
    stop_wine()


def tearDownModule():
    # Wine's server stays a while after its last program; this desktop ends with the test.
    stop_wine()


class Win32Desktop(unittest.TestCase):
    def setUp(self):
        self.processes = []
        self.driver = self.start(os.environ['BACKENDDRIVER'])
        self.said = collect(self.driver)
        self.assertTrue(desktop.wait_for(lambda: 'ready' in self.said, timeout=STARTUP_S), 'the driver did not start')

    def tearDown(self):
        for process in self.processes:
            desktop.stop(process)

    def start(self, program, *args):
        process = wine(program, *args)
        self.processes.append(process)
        return process

    def tell(self, command):
        self.driver.stdin.write(command.encode() + b'\n')
        self.driver.stdin.flush()

    def activate(self, caption):
        window = desktop.wait_for(lambda: desktop.find_window(caption))
        self.assertIsNotNone(window, caption)
        desktop.xdotool('windowactivate', '--sync', str(window))

    def wait_said(self, line, timeout=WAIT_S):
        return desktop.wait_for(lambda: line in self.said, timeout=timeout)

    def next_clip(self, count):
        """Waits for the count-th captured content and returns it."""
        self.assertTrue(desktop.wait_for(lambda: len(clips(self.said)) >= count, timeout=WAIT_S),
                        f'content {count} was not captured: {self.said}')
        return clips(self.said)[count - 1]

    def test_a_windows_programs_copy_is_captured_byte_exact_and_a_secret_one_is_not(self):
        put = copy_in_windows_program('Gr\u00fc\u00dfe <b>5</b>')
        # "ID NAME HEX", the name holding blanks.
        self.assertEqual([line.rsplit(' ', 1)[0].split(' ', 1)[1] for line in put], ['-', 'HTML Format', '-'])
        self.assertEqual([line.split(' ')[0] for line in put][0::2], ['13', '8'])
        captured = self.next_clip(1)
        for line in put:
            self.assertIn(line, captured)

        copy_in_windows_program('a password', '--hint', 'ExcludeClipboardContentFromMonitorProcessing')
        self.assertEqual(self.next_clip(2), 'secret')
        # The next copy is captured: the secret one was seen and let go.
        after = copy_in_windows_program('after the password')
        self.assertIn(after[0], self.next_clip(3))
        self.assertNotIn('a password'.encode('utf-16-le').hex(), '\n'.join(self.said))

    def test_an_x11_copy_becomes_a_clip(self):
        owner = desktop.xclip_set('copied in X11')
        self.processes.append(owner)
        captured = self.next_clip(1)
        unicode = [c.rsplit(' ', 1)[1] for c in captured if c.split(' ')[0] == str(CF_UNICODETEXT)]
        self.assertEqual(unicode, [('copied in X11' + '\0').encode('utf-16-le').hex()])

    def test_a_paste_reaches_a_windows_edit_control(self):
        target = self.start(os.environ['W32PASTETARGET'])
        typed = collect(target)
        self.assertTrue(desktop.wait_for(lambda: 'ready' in typed, timeout=STARTUP_S))
        # As the user does: the target window was in front, then a click in ours.
        self.activate('^Win32 paste target$')
        self.activate('^Backend driver$')
        self.tell('paste ' + 'pasted from the clipboard'.encode().hex())
        self.assertTrue(self.wait_said('pasted 1 1'), self.said)
        self.assertTrue(desktop.wait_for(lambda: 'pasted from the clipboard' in typed), typed)

    def test_the_activation_key_and_the_copy_keys_reach_the_hooks(self):
        target = self.start(os.environ['W32PASTETARGET'])
        typed = collect(target)
        self.assertTrue(desktop.wait_for(lambda: 'ready' in typed, timeout=STARTUP_S))
        self.tell('keys 120')  # F9
        self.assertTrue(self.wait_said('watching 1'), self.said)
        self.activate('^Win32 paste target$')

        desktop.xdotool('key', 'ctrl+c')
        self.assertTrue(self.wait_said('key copy up 67'), self.said)
        self.assertIn('key copy down 67', self.said)

        desktop.xdotool('key', 'F9')
        self.assertTrue(self.wait_said('key activation up 120'), self.said)
        self.assertIn('key activation down 120', self.said)
        # In front for Windows programs (Wine does not ask the X window manager to follow).
        self.assertTrue(self.wait_said('front 1'), self.said)


if __name__ == '__main__':
    unittest.main()
