"""What the benchmarks share: the contents they copy (made here, nothing is read from disk),
readings of a running program, and the moments of its X events."""
import ctypes
import os
import random
import select
import struct
import subprocess
import threading
import time
import zlib

import desktop  # tests/e2e, on the path every benchmark sets before importing this


def incompressible_png(side, seed=1, note=None):
    """Random RGB pixels, which do not compress; a note in a text chunk makes a copy distinct."""
    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))
    pixels = random.Random(seed).randbytes(side * side * 3)
    row = side * 3
    raw = b''.join(b'\x00' + pixels[y * row:(y + 1) * row] for y in range(side))
    header = struct.pack('>IIBBBBB', side, side, 8, 2, 0, 0, 0)
    text = chunk(b'tEXt', b'Comment\x00' + note.encode()) if note is not None else b''
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + text + chunk(b'IDAT', zlib.compress(raw, 1))
            + chunk(b'IEND', b''))


def utf8_text(size, first_line, seed=2):
    """Printable lines of words, some with characters of two and three bytes."""
    rng = random.Random(seed)
    letters = 'abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789äöüéèñßøå€–'
    lines, total = [first_line], len(first_line) + 1
    while total < size:
        words = (''.join(rng.choices(letters, k=rng.randint(2, 10))) for _ in range(rng.randint(5, 15)))
        line = ' '.join(words)
        lines.append(line)
        total += len(line.encode()) + 1
    return ('\n'.join(lines) + '\n').encode()


class Unmeasurable(Exception):
    """The benchmark could not measure: a figure would mean nothing."""


def status_bytes(pid, key):
    """A size from /proc/PID/status (VmRSS, VmHWM, ...) in bytes."""
    with open(f'/proc/{pid}/status') as f:
        for line in f:
            if line.startswith(key + ':'):
                return int(line.split()[1]) * 1024
    raise Unmeasurable(f'no {key} in /proc/{pid}/status')


def trailer_name(path):
    """The clip's name as its companion file's trailer carries it; None while it cannot be read."""
    try:
        with open(path, 'rb') as f:
            f.seek(-50, os.SEEK_END)
            return f.read(46).rstrip(b' ').decode(errors='replace')
    except OSError:
        return None


class XEventWatch:
    """The moments one kind of event reaches a window (the root window when None), seen by an
    X client of our own and stamped with the monotonic clock as it reads them: the clock starts
    at the event itself, not at a poll. `events` holds (moment, the raw XEvent bytes)."""

    EVENT_SIZE = 192  # XEvent: 24 longs

    def __init__(self, window, mask, event_type):
        self.x = x = ctypes.CDLL('libX11.so.6')
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        for name in ('XPending', 'XConnectionNumber', 'XFlush', 'XCloseDisplay'):
            getattr(x, name).argtypes = [ctypes.c_void_p]
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        # A window gone while we watch must not end this process (Xlib's default would).
        handler_type = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
        self._ignore_errors = handler_type(lambda display, error: 0)
        x.XSetErrorHandler(self._ignore_errors)
        self._display = x.XOpenDisplay(None)
        if not self._display:
            raise Unmeasurable('cannot open the X display')
        if window is None:
            window = x.XDefaultRootWindow(self._display)
        x.XSelectInput(self._display, window, mask)
        x.XFlush(self._display)
        self._event_type = event_type
        self.events = []
        self._stopping = threading.Event()
        self._thread = threading.Thread(target=self._run, daemon=True)
        self._thread.start()

    def _run(self):
        x, display = self.x, self._display
        fd = x.XConnectionNumber(display)
        event = ctypes.create_string_buffer(self.EVENT_SIZE)
        while not self._stopping.is_set():
            select.select([fd], [], [], 0.1)
            now = time.monotonic()
            while x.XPending(display):
                x.XNextEvent(display, event)
                if struct.unpack_from('i', event.raw)[0] == self._event_type:
                    self.events.append((now, event.raw))

    def close(self):
        self._stopping.set()
        self._thread.join()
        self.x.XCloseDisplay(self._display)


class FolderEvents:
    """Says when a condition on one folder's files first holds: it is checked each time inotify
    reports a file of the folder written and closed, or renamed into it, and the moment is
    stamped with the monotonic clock right after the check holds, so it is never before the
    files were in place (at most the check's tens of microseconds after)."""

    IN_CLOSE_WRITE = 0x8
    IN_MOVED_TO = 0x80

    def __init__(self, folder):
        libc = ctypes.CDLL(None, use_errno=True)
        self._fd = libc.inotify_init1(os.O_CLOEXEC)
        if self._fd < 0 or libc.inotify_add_watch(self._fd, os.fsencode(folder),
                                                  self.IN_CLOSE_WRITE | self.IN_MOVED_TO) < 0:
            raise Unmeasurable(f'cannot watch {folder}: {os.strerror(ctypes.get_errno())}')
        self._condition = None
        self._held = threading.Event()
        self._moment = None
        self._stopping = threading.Event()
        self._thread = threading.Thread(target=self._run, daemon=True)
        self._thread.start()

    def expect(self, condition):
        """Starts watching for the condition (a callable); call before causing the change."""
        self._held.clear()
        self._condition = condition

    def wait(self, timeout):
        """The moment the expected condition first held, or None after timeout seconds."""
        return self._moment if self._held.wait(timeout) else None

    def _run(self):
        while not self._stopping.is_set():
            if not select.select([self._fd], [], [], 0.1)[0]:
                continue
            os.read(self._fd, 65536)
            condition = self._condition
            if condition is not None and not self._held.is_set() and condition():
                self._moment = time.monotonic()
                self._condition = None
                self._held.set()

    def close(self):
        self._stopping.set()
        self._thread.join()
        os.close(self._fd)


class FloorReader:
    """A running floorread: the owner changes it saw (owner window, monotonic moment) and, when
    it reads into a file, the outcome of each read, in order."""

    TIMEOUT_S = 30.0

    def __init__(self, floorread, target, out_path=None, env=None):
        self._process = subprocess.Popen([floorread, target] + ([out_path] if out_path else []), env=env,
                                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self._lines = []
        self._changed = threading.Condition()
        self._reader = threading.Thread(target=self._read_lines, daemon=True)
        self._reader.start()
        if not self._wait(lambda: 'ready' in self._lines, 10):
            self.stop()
            raise Unmeasurable('floorread did not start watching the clipboard')

    def _read_lines(self):
        for line in self._process.stdout:
            with self._changed:
                self._lines.append(line.strip())
                self._changed.notify_all()

    def _wait(self, found, timeout):
        with self._changed:
            return self._changed.wait_for(found, timeout)

    def _new_owner_index(self, after):
        """The index of the line of the first new owner (not None) seen after the moment."""
        for i, line in enumerate(self._lines):
            fields = line.split()
            if fields[0] == 'owner' and fields[1] != '0' and float(fields[2]) > after:
                return i
        return None

    def owner_after(self, moment):
        """The moment a new owner was seen after the given one."""
        if not self._wait(lambda: self._new_owner_index(moment) is not None, self.TIMEOUT_S):
            raise Unmeasurable('floorread saw no new clipboard owner')
        return float(self._lines[self._new_owner_index(moment)].split()[2])

    def read_after(self, moment):
        """Seconds from the first new owner after the moment to its content in the file."""
        def outcome():
            i = self._new_owner_index(moment)
            return i is not None and i + 1 < len(self._lines)
        if not self._wait(outcome, self.TIMEOUT_S):
            raise Unmeasurable('floorread did not read the clipboard')
        fields = self._lines[self._new_owner_index(moment) + 1].split()
        if fields[0] != 'read':
            raise Unmeasurable(f'floorread: {" ".join(fields)}')
        return float(fields[2]) / 1000

    def stop(self):
        self._process.terminate()
        try:
            self._process.wait(5)
        except subprocess.TimeoutExpired:
            self._process.kill()
            self._process.wait()
        self._reader.join()
        self._process.stdout.close()


class MapWatch(XEventWatch):
    """The moments top-level windows are mapped: the MapNotify events that the root window's
    SubstructureNotify brings, each with the window mapped."""

    SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
    MAP_NOTIFY = 19
    WINDOW_OFFSET = 40  # XMapEvent.window on a 64-bit system

    def __init__(self):
        super().__init__(None, self.SUBSTRUCTURE_NOTIFY_MASK, self.MAP_NOTIFY)
        x = self.x
        x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                 ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p),
                                 ctypes.POINTER(ctypes.c_uint)]
        x.XFree.argtypes = [ctypes.c_void_p]
        # The events are read on the watch's thread; the tree is asked on a connection of ours.
        self._queries = x.XOpenDisplay(None)
        if not self._queries:
            raise Unmeasurable('cannot open the X display')

    def top_level(self, window):
        """The child of the root that holds `window` (the window manager's frame around it)."""
        x = self.x
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.c_void_p(), ctypes.c_uint()
        while True:
            if not x.XQueryTree(self._queries, window, ctypes.byref(root), ctypes.byref(parent),
                                ctypes.byref(children), ctypes.byref(count)):
                return None
            if children:
                x.XFree(children)
            if parent.value == root.value:
                return window
            window = parent.value

    def mapped_after(self, moment, window):
        return next((t for t, raw in list(self.events)
                     if t > moment and struct.unpack_from('L', raw, self.WINDOW_OFFSET)[0] == window), None)

    def close(self):
        super().close()
        self.x.XCloseDisplay(self._queries)


def time_start(program, app_folder, watch, caption, timeout):
    """Seconds from the program's start to its main window (found by `caption`) mapped on the
    screen, as `watch` saw it."""
    started = time.monotonic()
    process = subprocess.Popen([program, '--app-folder', app_folder])
    try:
        window = desktop.wait_for(lambda: desktop.find_window(caption), timeout=timeout, interval=0.01)
        if window is None:
            raise Unmeasurable('the main window did not appear')
        frame = watch.top_level(window)
        mapped = desktop.wait_for(lambda: watch.mapped_after(started, frame), timeout=5, interval=0.01)
        if mapped is None:
            raise Unmeasurable('the main window was not seen mapped')
        return mapped - started
    finally:
        desktop.stop(process)


def time_starts(program, stores, runs, caption, timeout):
    """Start-up times with each of `stores` ((label, app folder) pairs): one untimed start of
    each first (it creates the files a start creates and warms the cache), then `runs` timed
    starts of each, alternating so that all see the same load. Returns {label: [seconds]}."""
    watch = MapWatch()
    try:
        for _, folder in stores:
            time_start(program, folder, watch, caption, timeout)
        times = {label: [] for label, _ in stores}
        for _ in range(runs):
            for label, folder in stores:
                times[label].append(time_start(program, folder, watch, caption, timeout))
        return times
    finally:
        watch.close()
