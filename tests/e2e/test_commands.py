"""Commands to the running program from scripts and desktop shortcuts: `tamberclips --activate`
and the others reach the running copy over its local socket."""
import os
import shutil
import socket
import subprocess
import tempfile
import unittest

import desktop
from fixtures.commands import PrivateRuntimeFolder, command
from fixtures.paste import PasteTestCase, read_state
from fixtures.program import ProgramTestCase, is_viewable, wait_active
from settings_file import read_field

NOT_RUNNING = 3
UNTRUSTED = 4
COMMANDS = (['--activate'], ['--show'], ['--hide'], ['--capture', 'on'], ['--capture', 'off'],
            ['--paste', 'A'], ['--quit'])


class Commands(PrivateRuntimeFolder, PasteTestCase):
    def assert_done(self, *args):
        result = command(*args)
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        return result

    def test_activate_brings_the_window_up_and_a_letter_pastes_into_the_program_before(self):
        self.capture('typed after a command')
        self.assert_done('--hide')
        self.assertTrue(desktop.wait_for(lambda: not is_viewable(self.window)))
        self.focus_target_field()
        self.assertTrue(wait_active(self.target_window))
        self.assert_done('--activate')
        self.assertTrue(wait_active(self.window), 'the main window did not come up')
        desktop.xdotool('key', 'a')
        self.assertTrue(desktop.wait_for(lambda: self.state().get('first') == 'typed after a command'),
                        self.state())
        # With the window in front it goes away, as with the activation key.
        desktop.xdotool('windowactivate', '--sync', str(self.window))
        self.assertTrue(wait_active(self.window))
        self.assert_done('--activate')
        self.assertTrue(desktop.wait_for(lambda: not is_viewable(self.window)), 'the window stayed up')

    def test_paste_types_a_clip_into_the_program_in_front_without_the_window(self):
        self.capture('clip A')  # the first clip is slot A
        self.capture('clip B')
        self.assert_done('--hide')
        self.assertTrue(desktop.wait_for(lambda: not is_viewable(self.window)))
        self.focus_target_field()
        result = self.assert_done('--paste', 'B')
        self.assertEqual(result.stdout.decode(), 'Pasted slot B.\n')
        self.assertTrue(desktop.wait_for(lambda: self.state().get('first') == 'clip B'), self.state())
        self.assertFalse(is_viewable(self.window), 'the main window came up')
        self.assertEqual(desktop.active_window(), self.target_window)

    def test_paste_types_nothing_while_the_focus_is_in_another_window(self):
        other_state = os.path.join(self.scratch.name, 'other.state')
        self.owners.append(subprocess.Popen([os.environ['PASTETARGET'], 'other target', other_state]))
        other_window = desktop.wait_for(lambda: desktop.find_window('^other target$'), timeout=10)
        self.assertIsNotNone(other_window)
        self.capture('clip A')
        self.focus_target_field()
        self.assertTrue(wait_active(self.target_window))
        # The window manager still names the target as the active window, as it does for a
        # moment after a click moved the focus, but the keys would reach the other window.
        with desktop.window_manager_paused():
            desktop.xdotool('windowfocus', '--sync', str(other_window))
            self.assert_done('--paste', 'A')
        # The manager catches up: it notes the focus change, then serves the activation asked for.
        self.assertTrue(desktop.wait_for(lambda: desktop.focused_window() == self.target_window
                                         and desktop.active_window() == self.target_window))
        self.assert_done('--paste', 'A')
        self.assertTrue(desktop.wait_for(lambda: self.state().get('first') == 'clip A'), self.state())
        self.assertEqual(read_state(other_state).get('first', ''), '', 'keys went to the other window')

    def test_paste_of_an_empty_or_unknown_slot_is_refused_with_a_message(self):
        self.capture('only clip')
        self.focus_target_field()
        refused = command('--paste', 'Q')
        self.assertEqual(refused.returncode, 1)
        self.assertIn('Slot Q is empty.', refused.stderr.decode())
        wrong = command('--paste', '7')
        self.assertEqual(wrong.returncode, 2)
        self.assertIn("'paste' takes", wrong.stderr.decode())
        # Neither typed anything: the next paste is the field's first content.
        self.assert_done('--paste', 'A')
        self.assertTrue(desktop.wait_for(lambda: self.state().get('first') == 'only clip'), self.state())

    def test_capture_off_stops_captures_until_capture_on(self):
        self.capture('before')
        self.assert_done('--capture', 'off')
        self.copy('while off')
        desktop.wait_for_tick()  # the tick sees it, and lets it be
        self.assert_done('--capture', 'on')
        self.copy('after on')
        names = [line.split('\t')[1] for line in self.wait_for_clips(2)]
        self.assertEqual(names, ['before', 'after on'])

    def test_a_second_plain_start_shows_the_running_copy(self):
        self.assert_done('--hide')
        self.assertTrue(desktop.wait_for(lambda: not is_viewable(self.window)))
        self.assertEqual(self.start().wait(timeout=10), 0)
        self.assertTrue(desktop.wait_for(lambda: is_viewable(self.window)))
        self.assertIsNone(self.processes[0].poll())


class Quit(PrivateRuntimeFolder, PasteTestCase):
    def test_quit_ends_the_program_with_the_settings_saved(self):
        program = self.processes[0]
        settings = os.path.join(self.app_folder, 'ClipZarn.ini')

        def saved_left():
            with open(settings, 'rb') as f:
                return read_field(f.read(), 'WindowLeft')
        before = saved_left()
        desktop.xdotool('windowmove', '--sync', str(self.window), '200', '150')
        self.assertTrue(desktop.wait_for(lambda: saved_left() != before), 'the new position was not saved')
        moved = saved_left()
        socket = self.socket_path()
        result = command('--quit')
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(program.wait(timeout=5), 0)
        with open(settings, 'rb') as f:
            saved = f.read()
        self.assertEqual(len(saved), 396)
        self.assertEqual(read_field(saved, 'WindowLeft'), moved)
        self.assertFalse(os.path.exists(socket), 'the socket file was left behind')
        self.assertEqual(command('--show').returncode, NOT_RUNNING)


class NoInstance(PrivateRuntimeFolder, unittest.TestCase):
    def test_every_command_without_a_running_copy_fails_with_a_message(self):
        for args in COMMANDS:
            with self.subTest(args=args):
                result = command(*args)
                self.assertEqual(result.returncode, NOT_RUNNING)
                self.assertEqual(result.stderr.decode(), 'tamberclips: Tamber Clips is not running.\n')

    def test_a_socket_file_left_by_a_crash_is_replaced_at_the_next_start(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        program = desktop.start_program(['--app-folder', folder.name])
        self.addCleanup(desktop.stop, program)
        socket = desktop.wait_for(lambda: [n for n in os.listdir(self.runtime) if n.endswith('.sock')],
                                  timeout=10)
        self.assertTrue(socket, 'no socket')
        self.assertEqual(command('--show').returncode, 0)
        program.kill()  # no chance to remove its socket
        program.wait()
        self.assertTrue(os.path.exists(os.path.join(self.runtime, socket[0])))
        self.assertEqual(command('--show').returncode, NOT_RUNNING)
        restarted = desktop.start_program(['--app-folder', folder.name])
        self.addCleanup(desktop.stop, restarted)
        self.assertTrue(desktop.wait_for(lambda: command('--show').returncode == 0, timeout=10))
        self.assertIsNone(restarted.poll())


# Connects to the socket as the user it runs as, sends "quit" and prints what came back.
CONNECT = '''
import socket, sys
s = socket.socket(socket.AF_UNIX)
try:
    s.connect(sys.argv[1])
except OSError as error:
    print("refused", error.errno)
    sys.exit()
try:
    s.sendall(b"quit\\n")
    s.settimeout(5)
    print("answer", repr(s.recv(100)))
except OSError:
    print("answer b''")  # closed before it could even say so
'''


# The system's interpreter: the one running the tests may live where "nobody" cannot read.
SYSTEM_PYTHON = '/usr/bin/python3'


@unittest.skipUnless(os.geteuid() == 0 and os.access(SYSTEM_PYTHON, os.X_OK),
                     f'needs root and {SYSTEM_PYTHON}, to connect as the user "nobody"')
class AnotherUser(PrivateRuntimeFolder, PasteTestCase):
    def as_nobody(self, path):
        return desktop.run('runuser', '-u', 'nobody', '--', SYSTEM_PYTHON, '-c', CONNECT, path).stdout.decode()

    def test_another_users_process_cannot_talk_to_our_socket(self):
        socket = self.socket_path()
        self.assertEqual(os.stat(socket).st_mode & 0o777, 0o600)
        self.assertTrue(self.as_nobody(socket).startswith('refused'))
        # With the folder and the file opened up, the program itself turns the stranger away.
        os.chmod(self.runtime, 0o711)
        os.chmod(socket, 0o666)
        self.assertEqual(self.as_nobody(socket), "answer b''\n")
        # Our own client does not use a socket that others may reach either, and says so.
        opened = command('--show')
        self.assertEqual(opened.returncode, UNTRUSTED, opened.stderr.decode())
        self.assertIn('was not used', opened.stderr.decode())
        # Still running, and listening to its own user once the socket is private again.
        os.chmod(self.runtime, 0o700)
        os.chmod(socket, 0o600)
        self.assertIsNone(self.processes[0].poll())
        self.assertEqual(command('--show').returncode, 0)


NOBODY = 65534
# Where the program keeps its socket when XDG_RUNTIME_DIR is not set.
FALLBACK_FOLDER = f'/tmp/tamberclips-{os.geteuid()}'

# Listens as another user where the program's socket would be, writes down every line it is
# sent and answers each with escape sequences that would set the terminal's title and colour.
IMPOSTOR = '''
import socket, sys
server = socket.socket(socket.AF_UNIX)
server.bind(sys.argv[1])
server.listen(8)
print("ready", flush=True)
while True:
    client, _ = server.accept()
    client.settimeout(2)
    try:
        line = client.recv(300)
        client.sendall(b"ok \\x1b]0;owned\\x07\\x1b[31mowned\\n")
    except OSError:
        pass
    client.close()
    with open(sys.argv[2], "ab") as log:
        log.write(line)
'''


def remove_if_empty(folder):
    """Removes the folder unless something of another test's has come into it meanwhile."""
    try:
        os.rmdir(folder)
    except OSError:
        pass


@unittest.skipUnless(os.geteuid() == 0 and os.access(SYSTEM_PYTHON, os.X_OK)
                     and shutil.which('setpriv') and shutil.which('unshare'),
                     f'needs root, setpriv, unshare and {SYSTEM_PYTHON}, to listen as the user "nobody"')
class TakenFallbackFolder(ProgramTestCase):
    """Another user made the fallback folder first, open to all, and listens in it."""
    def setUp(self):
        super().setUp()
        self.taken = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.taken, ignore_errors=True)
        os.chown(self.taken, NOBODY, NOBODY)
        os.chmod(self.taken, 0o777)
        # Other programs of this user on the machine keep the real fallback folder: ours is
        # bound over it in a mount namespace of its own (below), which needs the folder to exist.
        if not os.path.isdir(FALLBACK_FOLDER):
            os.mkdir(FALLBACK_FOLDER, 0o700)
            self.addCleanup(remove_if_empty, FALLBACK_FOLDER)
        display = ''.join(c if c.isalnum() or c == '.' else '_' for c in os.environ['DISPLAY'])
        self.impostor_socket = os.path.join(self.taken, f'tamberclips-{display}.sock')
        self.heard = os.path.join(self.taken, 'heard')
        impostor = subprocess.Popen(['setpriv', f'--reuid={NOBODY}', f'--regid={NOBODY}', '--clear-groups',
                                     SYSTEM_PYTHON, '-c', IMPOSTOR, self.impostor_socket, self.heard],
                                    stdout=subprocess.PIPE)
        self.addCleanup(desktop.stop, impostor)
        self.assertEqual(impostor.stdout.readline(), b'ready\n')

    def with_folder_taken(self, *args):
        """The program with ARGS, without XDG_RUNTIME_DIR, seeing the impostor's folder as its
        fallback folder."""
        return ['unshare', '--mount', '--propagation', 'private', 'sh', '-c',
                'mount --bind "$1" "$2" && shift 2 && exec env -u XDG_RUNTIME_DIR "$@"', 'sh',
                self.taken, FALLBACK_FOLDER, os.environ['TAMBERCLIPS'], *args]

    def heard_lines(self):
        if not os.path.exists(self.heard):
            return b''
        with open(self.heard, 'rb') as f:
            return f.read()

    def test_the_program_starts_and_sends_another_users_socket_nothing(self):
        errors_file = os.path.join(self.taken, 'program-stderr')
        with open(errors_file, 'wb') as errors:
            program = subprocess.Popen(self.with_folder_taken('--app-folder', self.app_folder), stderr=errors)
        self.processes.append(program)
        self.main_window()
        self.assertIsNone(program.poll(), 'the program ended')
        with open(errors_file, 'rb') as f:
            said = f.read()
        self.assertIn(f'its folder {FALLBACK_FOLDER} belongs to another user (uid {NOBODY})'.encode(), said)
        self.assertIn(b'Looking for a running copy by its window.', said)

        shown = desktop.run(*self.with_folder_taken('--show'), check=False)
        self.assertEqual(shown.returncode, UNTRUSTED, shown.stderr.decode())
        self.assertEqual(shown.stdout, b'')
        self.assertIn(f'{FALLBACK_FOLDER} belongs to another user (uid {NOBODY})'.encode(), shown.stderr)
        # A second start finds the running copy by its window instead.
        second = desktop.run(*self.with_folder_taken('--app-folder', self.app_folder), check=False)
        self.assertEqual(second.returncode, 0, second.stderr.decode())
        self.assertIn(b'Looking for a running copy by its window.', second.stderr)
        self.assertIsNone(program.poll(), 'the running copy ended')
        for output in (said, shown.stdout, shown.stderr, second.stdout, second.stderr):
            self.assertNotIn(b'\x1b', output)

        self.assertEqual(self.heard_lines(), b'', 'the impostor was sent a command')
        # It was listening all along: a line sent straight to it is heard.
        with socket.socket(socket.AF_UNIX) as client:
            client.connect(self.impostor_socket)
            client.sendall(b'sentinel\n')
            client.settimeout(5)
            self.assertTrue(client.recv(100).startswith(b'ok \x1b'))
        self.assertTrue(desktop.wait_for(lambda: self.heard_lines() == b'sentinel\n'), self.heard_lines())


if __name__ == '__main__':
    unittest.main()
