"""Dialling a telephone-number clip on a real desktop, through pseudo-terminals that socat
joins to small fake modems. The modems are named to the program as "Com n" the way a user
names one: TAMBERCLIPS_COM<n>=<device>. Every other "Com" is pointed at a missing device,
so that the serial ports of the machine running the tests play no part."""
import os
import subprocess
import tempfile
import time
import unittest
from unittest import mock

import desktop
from fixtures.capture import CaptureTestCase
from fixtures.layout import action_button_centre, slot_centre
from fixtures.program import net_wm_state, notice_windows
from settings_file import read_field

FAKE_MODEM = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'fakemodem.py')
NUMBER_CLIP = '(020) 7946-0958, 12'
DIALLED = b'ATDT02079460958,12;\r'
PORTS = range(1, 17)


def notice_window():
    ids = notice_windows()
    return int(ids[0]) if ids else None


class DialTestCase(CaptureTestCase):
    modems = {}  # "Com" number: 'answer' or 'silent'

    def setUp(self):
        self.lines = tempfile.TemporaryDirectory()
        self.addCleanup(self.lines.cleanup)
        ports = {f'TAMBERCLIPS_COM{n}': os.path.join(self.lines.name, f'missing{n}') for n in PORTS}
        for n, mode in self.modems.items():
            ports[f'TAMBERCLIPS_COM{n}'] = self.start_modem(n, mode)
        # The program started by the base class inherits these; they are undone at the end.
        environment = mock.patch.dict(os.environ, ports)
        environment.start()
        self.addCleanup(environment.stop)
        super().setUp()

    def start_modem(self, n, mode):
        """A pseudo-terminal with a fake modem at its far end; returns the device to open."""
        device = os.path.join(self.lines.name, f'com{n}')
        relay = subprocess.Popen(['socat', f'PTY,link={device},raw,echo=0',
                                  f'EXEC:python3 {FAKE_MODEM} {self.log_path(n)} {mode}'],
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(desktop.stop, relay)
        self.assertTrue(desktop.wait_for(lambda: os.path.exists(device)), f'socat made no terminal for Com {n}')
        return device

    def log_path(self, n):
        return os.path.join(self.lines.name, f'received{n}')

    def received(self, n):
        try:
            with open(self.log_path(n), 'rb') as f:
                return f.read()
        except FileNotFoundError:
            return b''

    def wait_until_received(self, n, ending):
        """Waits until the modem of Com n has received bytes that end with `ending`; returns them all."""
        got = desktop.wait_for(lambda: self.received(n).endswith(ending) and self.received(n), timeout=10)
        self.assertTrue(got, f'Com {n} received {self.received(n)!r}, not ending in {ending!r}')
        return got

    def dial(self, text=NUMBER_CLIP):
        """Captures `text`, points at its slot and clicks its Dial button."""
        self.copy(text.encode())
        self.wait_for_clips(1)
        x, y = action_button_centre(0)
        before = desktop.pixels(self.window, x - 8, y - 3, 16, 6)
        desktop.xdotool('mousemove', '--window', str(self.window), *map(str, slot_centre(0)))
        # The button shows once the pointer rests on the slot: wait until it is drawn.
        self.assertTrue(desktop.wait_for(lambda: desktop.pixels(self.window, x - 8, y - 3, 16, 6) != before),
                        'no Dial button')
        desktop.xdotool('mousemove', '--window', str(self.window), *map(str, action_button_centre(0)), 'click', '1')

    def close_notice_by_its_close_box(self, notice):
        desktop.wait_for(lambda: desktop.active_window() == notice)  # the window manager has it
        desktop.close_window(notice)
        self.assertTrue(desktop.wait_for(lambda: notice_window() is None), 'the notice stayed')


class AutoFind(DialTestCase):
    modems = {2: 'silent', 3: 'answer', 5: 'answer'}

    def test_the_first_modem_in_com_order_dials_and_hangs_up_when_the_notice_is_closed(self):
        self.dial()
        start = time.monotonic()
        self.wait_until_received(3, DIALLED)
        silent_cost = time.monotonic() - start
        notice = desktop.wait_for(notice_window)
        self.assertIsNotNone(notice, 'no "Dialing" notice')
        self.assertEqual(self.received(3), b'AT\r\n' + DIALLED)

        self.close_notice_by_its_close_box(notice)
        self.assertEqual(self.wait_until_received(3, b'ATH\r'), b'AT\r\n' + DIALLED + b'ATH\r')
        # The silent port was asked once and left after about a second; Com 5 was never used.
        self.assertEqual(self.received(2), b'AT\r\n')
        self.assertGreater(silent_cost, 0.9)
        self.assertLess(silent_cost, 4)
        self.assertEqual(self.received(5), b'')
        self.assertIsNone(notice_window(), 'a message followed the call')

    def test_the_notice_closes_by_itself_and_the_modem_hangs_up(self):
        self.dial('555,1')
        self.wait_until_received(3, b'ATDT555,1;\r')
        self.assertIsNotNone(desktop.wait_for(notice_window), 'no "Dialing" notice')
        shown = time.monotonic()
        hung_up = desktop.wait_for(lambda: self.received(3).endswith(b'ATH\r'), timeout=20)
        self.assertTrue(hung_up, 'no hang-up within 20 s')
        self.assertGreater(time.monotonic() - shown, 12, 'the notice closed too soon')
        self.assertIsNone(notice_window())


class FixedPort(DialTestCase):
    modems = {1: 'answer', 3: 'answer'}
    settings = {'ModemPort': 2}

    def test_a_fixed_port_without_a_modem_is_told_and_no_other_is_tried(self):
        self.dial()
        message = desktop.wait_for(notice_window, timeout=5)
        self.assertIsNotNone(message, 'no message')
        desktop.wait_for(lambda: desktop.active_window() == message)
        desktop.xdotool('key', 'Return')
        self.assertTrue(desktop.wait_for(lambda: notice_window() is None), 'the message stayed')
        self.assertEqual(self.received(1) + self.received(3), b'')


class FixedModem(DialTestCase):
    modems = {1: 'silent', 3: 'answer'}
    settings = {'ModemPort': 3}

    def test_a_fixed_port_with_a_modem_is_used_alone(self):
        self.dial()
        notice = desktop.wait_for(notice_window)
        self.assertIsNotNone(notice, 'no "Dialing" notice')
        self.assertEqual(self.received(3), b'AT\r\n' + DIALLED)
        self.close_notice_by_its_close_box(notice)
        self.wait_until_received(3, b'ATH\r')
        self.assertEqual(self.received(1), b'')

    def test_esc_closes_the_notice_and_does_not_also_put_the_main_window_away(self):
        self.dial()
        notice = desktop.wait_for(notice_window)
        self.assertIsNotNone(notice, 'no "Dialing" notice')
        desktop.wait_for(lambda: desktop.active_window() == notice)
        # As a person types: the notice goes on the press, the release reaches the main window.
        desktop.xdotool('keydown', 'Escape')
        self.assertTrue(desktop.wait_for(lambda: notice_window() is None), 'Esc left the notice open')
        self.assertTrue(desktop.wait_for(lambda: desktop.active_window() == self.window),
                        'the main window did not get the focus back')
        desktop.xdotool('keyup', 'Escape')
        self.wait_until_received(3, b'ATH\r')
        # That release was swallowed: Shift, the next key, switches the palette of a window
        # that is still up.
        desktop.xdotool('key', 'shift')
        self.assertTrue(desktop.wait_for(lambda: read_field(self.read('ClipZarn.ini'), 'CurrentPalette') == 1),
                        'Shift after the notice did not switch the palette')
        self.assertNotIn('_NET_WM_STATE_HIDDEN', net_wm_state(self.window))


class PortTable(unittest.TestCase):
    def test_the_user_sees_which_device_each_com_is(self):
        environment = {**os.environ, 'TAMBERCLIPS_COM3': '/dev/rfcomm0', 'TAMBERCLIPS_COM16': '/dev/pts/7'}
        result = subprocess.run([os.environ['TAMBERCLIPS'], '--modem-ports'], env=environment,
                                capture_output=True, check=True, timeout=desktop.COMMAND_TIMEOUT_S)
        lines = result.stdout.decode().splitlines()
        self.assertIn('Com 3\t/dev/rfcomm0', lines)
        self.assertEqual(lines[-1], 'Com 16\t/dev/pts/7')


if __name__ == '__main__':
    unittest.main()
