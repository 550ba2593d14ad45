"""Helpers for the end-to-end tests, which run on the private desktop of with_desktop.sh.

The program under test is the executable named by the environment variable TAMBERCLIPS.
"""
import contextlib
import ctypes
import os
import re
import signal
import subprocess
import threading
import time

COMMAND_TIMEOUT_S = 10
# Long enough for at least one run of the program's one-second tick, also on a busy machine.
TICK_WAIT_S = 2.1


def wait_for_tick():
    """Waits until the program's one-second tick has run at least once since the call."""
    time.sleep(TICK_WAIT_S)


def run(*args, input=None, check=True):
    """Runs a command to its end; returns the CompletedProcess (stdout and stderr as bytes)."""
    return subprocess.run(list(args), input=input, capture_output=True, check=check,
                          timeout=COMMAND_TIMEOUT_S)


def xdotool(*args):
    """Runs xdotool; returns its output as text."""
    return run('xdotool', *args).stdout.decode().strip()


def wait_for(predicate, timeout=5.0, interval=0.05):
    """Calls predicate until it returns a true value and returns that value; after timeout
    seconds returns the last (false) value."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value or time.monotonic() >= deadline:
            return value
        time.sleep(interval)


def pixels(window, x, y, width, height):
    """The colours (r, g, b) of a rectangle inside a window, as shown on the screen, row by
    row; [] when they cannot be read."""
    result = run('import', '-window', str(window), '-crop', f'{width}x{height}+{x}+{y}', '+repage',
                 '-depth', '8', 'txt:-', check=False)
    found = re.findall(r'^\d+,\d+: \((\d+),(\d+),(\d+)', result.stdout.decode(), re.MULTILINE)
    return [tuple(int(v) for v in colour) for colour in found]


def find_window(name_regex):
    """The id of a window whose caption matches the regular expression, or None."""
    ids = run('xdotool', 'search', '--name', name_regex, check=False).stdout.split()
    return int(ids[0]) if ids else None


def window_name(window):
    """The caption of a window, or None when it no longer exists."""
    result = run('xdotool', 'getwindowname', str(window), check=False)
    return result.stdout.decode().rstrip('\n') if result.returncode == 0 else None


def focused_window():
    """The id of the top-level window that has the keyboard focus, or None."""
    result = run('xdotool', 'getwindowfocus', check=False)
    return int(result.stdout) if result.returncode == 0 and result.stdout.strip() else None


@contextlib.contextmanager
def window_manager_paused():
    """Stops the window manager for the block: what it does in answer to events and requests
    (noting a focus change, activating a window) waits until the block ends."""
    pid = int(os.environ['TC_WM_PID'])
    os.kill(pid, signal.SIGSTOP)
    try:
        yield
    finally:
        os.kill(pid, signal.SIGCONT)


def active_window():
    """The id of the active window, or None."""
    result = run('xdotool', 'getactivewindow', check=False)
    return int(result.stdout) if result.returncode == 0 and result.stdout.strip() else None


class _ClientMessage(ctypes.Structure):
    _fields_ = [('type', ctypes.c_int), ('serial', ctypes.c_ulong), ('send_event', ctypes.c_int),
                ('display', ctypes.c_void_p), ('window', ctypes.c_ulong), ('message_type', ctypes.c_ulong),
                ('format', ctypes.c_int), ('data', ctypes.c_long * 5)]


class _Event(ctypes.Union):
    _fields_ = [('message', _ClientMessage), ('size', ctypes.c_long * 24)]  # an XEvent's size


def close_window(window):
    """Asks the window manager to close a window, as a click on its close box does: it sends the
    program WM_DELETE_WINDOW. A close key can be lost: the first key sent on a new display
    changes the keyboard's map, the window manager then lets go of its key grabs and takes them
    again, and a key that comes in between reaches the window in front as a plain key."""
    x = ctypes.CDLL('libX11.so.6')
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x.XInternAtom.restype = ctypes.c_ulong
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x.XDefaultRootWindow.restype = ctypes.c_ulong
    x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x.XOpenDisplay(None)
    if not display:
        raise RuntimeError('cannot open the display')
    try:
        event = _Event()
        message = event.message
        message.type = 33  # ClientMessage
        message.send_event = 1
        message.window = window
        message.message_type = x.XInternAtom(display, b'_NET_CLOSE_WINDOW', 0)
        message.format = 32
        message.data[0] = 0  # now
        message.data[1] = 2  # from a pager: the user's own request
        substructure_notify_and_redirect = (1 << 19) | (1 << 20)
        x.XSendEvent(display, x.XDefaultRootWindow(display), 0, substructure_notify_and_redirect,
                     ctypes.byref(event))
        x.XSync(display, 0)
    finally:
        x.XCloseDisplay(display)


def xclip_set(data, target=None):
    """Puts data (str or bytes) on the CLIPBOARD selection, under target when given. Returns
    the xclip process, which serves the selection until it is stopped or another client
    takes the selection; stop it with stop()."""
    if isinstance(data, str):
        data = data.encode()
    args = ['xclip', '-quiet', '-selection', 'clipboard', '-i']
    if target:
        args += ['-t', target]
    server = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                              stderr=subprocess.PIPE)
    server.stdin.write(data)
    server.stdin.close()
    # xclip says "Waiting for selection requests" once it owns the selection.
    first_line = server.stderr.readline()
    if not first_line.startswith(b'Waiting'):
        stop(server)
        raise RuntimeError('xclip failed: ' + first_line.decode(errors='replace'))
    # It reports every request it answers; drain that so it never blocks on a full pipe.
    threading.Thread(target=server.stderr.read, daemon=True).start()
    return server


def xclip_get(target=None):
    """The CLIPBOARD selection's content (of target when given) as bytes, or None when
    there is none."""
    args = ['xclip', '-o', '-selection', 'clipboard']
    if target:
        args += ['-t', target]
    result = run(*args, check=False)
    return result.stdout if result.returncode == 0 else None


def start_program(args=(), **popen_options):
    """Starts the program under test with the given arguments; returns its Popen."""
    return subprocess.Popen([os.environ['TAMBERCLIPS'], *args], **popen_options)


def stop(process, timeout=5.0):
    """Ends a started process: politely first, then by force. Returns its exit code."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout)
        except subprocess.TimeoutExpired:
            process.kill()
    code = process.wait()
    for pipe in (process.stdin, process.stdout, process.stderr):
        if pipe:
            pipe.close()
    return code


def click_main_menu_button(main_window, position, opened_window, timeout=10.0):
    """Points at the main window's preview panel, which brings up the control panel, and clicks
    the main-menu button at `position` (pixels inside the main window). A click that came
    before the panel was up is made again until `opened_window()` names a window, which is
    returned (None when none opened)."""
    def click():
        if opened_window() is None:
            xdotool('windowactivate', '--sync', str(main_window))
            xdotool('mousemove', '--window', str(main_window), '550', '120')
            xdotool('mousemove', '--window', str(main_window), '560', '130')
            time.sleep(0.2)
            xdotool('mousemove', '--window', str(main_window), *map(str, position), 'click', '1')
        return wait_for(opened_window, timeout=1)
    return wait_for(click, timeout=timeout)
