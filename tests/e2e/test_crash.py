"""Crash consistency on a real desktop: the program is killed (SIGKILL) at chosen file events
while it stores a capture into a full column, in both orders, and while it moves whole
columns. After every restart each slot holds both of its files or neither, every label
belongs to the clip under it, and no clip's content is lost."""
import ctypes
import os
import select
import signal
import struct
import threading
import unittest
from collections import Counter

import desktop
from clipfiles import read_clip_file, read_thumb_file
from fixtures.layout import CLIPBOARD_HEADER, PALETTE_LEFT, TWIPS, drag
from fixtures.program import ProgramTestCase

IN_CREATE, IN_DELETE, IN_MOVED_TO = 0x100, 0x200, 0x80
GROUP_LEFT = 5472
SHORT_HEADER_Y = (36 + 162) // TWIPS
COLUMNS = ('clipboard', 'palette1', 'group')


class KillAtEvent:
    """Watches folders with inotify and kills a process with SIGKILL at the n-th file
    created, deleted or renamed into place there (n=None: only counts)."""

    def __init__(self, folders, pid, n):
        self.libc = ctypes.CDLL('libc.so.6', use_errno=True)
        self.fd = self.libc.inotify_init1(os.O_NONBLOCK | os.O_CLOEXEC)
        if self.fd < 0:
            raise OSError(ctypes.get_errno(), 'inotify_init1')
        for folder in folders:
            if self.libc.inotify_add_watch(self.fd, folder.encode(), IN_CREATE | IN_DELETE | IN_MOVED_TO) < 0:
                raise OSError(ctypes.get_errno(), 'inotify_add_watch ' + folder)
        self.pid, self.n, self.count, self.killed = pid, n, 0, False
        self.running = True
        self.thread = threading.Thread(target=self.watch, daemon=True)
        self.thread.start()

    def watch(self):
        while self.running:
            if not select.select([self.fd], [], [], 0.05)[0]:
                continue
            data = os.read(self.fd, 65536)
            offset = 0
            while offset < len(data):
                _, _, _, length = struct.unpack_from('iIII', data, offset)
                offset += 16 + length
                self.count += 1
                if self.n is not None and self.count >= self.n and not self.killed:
                    os.kill(self.pid, signal.SIGKILL)
                    self.killed = True

    def close(self):
        self.running = False
        self.thread.join()
        os.close(self.fd)


def clip_bytes(text):
    """A clip file with one text format."""
    data = text.encode() + b'\0'
    return struct.pack('<ii', -1, 1) + struct.pack('<iI', 1, 0) + struct.pack('<I', len(data)) + data


def thumb_bytes(text):
    return text.encode() + text.encode().ljust(46) + b'\xff\xff\xff\x00'


class CrashConsistency(ProgramTestCase):
    def setUp(self):
        super().setUp()
        self.data = os.path.join(self.app_folder, 'Data')
        self.clips = os.path.join(self.data, 'Clips')
        self.library = os.path.join(self.data, 'Lib0')
        self.owners = []
        self.process = None
        self.tries = self.kills = 0
        self.failures = []
        self.lost = 0
        self.serial = 0

    def tearDown(self):
        for owner in self.owners:
            desktop.stop(owner)
        print(f'\ncrash consistency: {self.tries} tries, {self.kills} kills, '
              f'{len(self.failures)} failures, {self.lost} clips lost')
        super().tearDown()

    # --- the store as files -------------------------------------------------------------

    def slot_files(self, column, slot):
        if column == 'clipboard':
            return os.path.join(self.clips, f'Clip{slot}.img'), os.path.join(self.clips, f'Clip{slot}.tmb')
        if column == 'palette1':
            return os.path.join(self.clips, f'0Pal{slot}.img'), os.path.join(self.clips, f'0Pal{slot}.tmb')
        return os.path.join(self.library, f'Group0.{slot}'), os.path.join(self.library, f'Thumb0.{slot}')

    def fill(self, column, texts):
        """Writes clips straight into the store, while the program is not running."""
        os.makedirs(self.clips, exist_ok=True)
        os.makedirs(self.library, exist_ok=True)
        for slot, text in enumerate(texts):
            clip, thumb = self.slot_files(column, slot)
            with open(clip, 'wb') as f:
                f.write(clip_bytes(text))
            with open(thumb, 'wb') as f:
                f.write(thumb_bytes(text))

    def clear_columns(self):
        """Removes every clip of the three columns, while the program is not running."""
        for column in COLUMNS:
            for slot in range(30):
                for path in self.slot_files(column, slot):
                    if os.path.exists(path):
                        os.remove(path)

    def column_empty(self, column):
        return not any(os.path.exists(self.slot_files(column, slot)[0]) for slot in range(30))

    def new_texts(self, count):
        self.serial += count
        return [f'clip {n}' for n in range(self.serial - count, self.serial)]

    def contents(self):
        """Every clip's text in the three columns, with how often it is there."""
        found = Counter()
        for column in COLUMNS:
            for slot in range(30):
                clip, _ = self.slot_files(column, slot)
                if os.path.exists(clip):
                    found[read_clip_file(clip)[0][2].rstrip(b'\0').decode()] += 1
        return found

    def listing(self, column):
        return {int(line.split('\t')[0]): line.split('\t')[1] for line in self.list_column(column)}

    def check(self, what, before, new=None, dropped=None):
        """Checks the store after a restart; `before` the contents before the change, `new`
        the clip a capture adds, `dropped` the clip the order rules drop when it does."""
        problems = []
        for column in COLUMNS:
            labels = self.listing(column)
            for slot in range(30):
                clip, thumb = self.slot_files(column, slot)
                if os.path.exists(clip) != os.path.exists(thumb):
                    problems.append(f'{column} {slot}: one file of the pair')
                elif os.path.exists(clip):
                    text = read_clip_file(clip)[0][2].rstrip(b'\0').decode()
                    name = read_thumb_file(thumb)[1]
                    if name != text or labels.get(slot) != text:
                        problems.append(f'{column} {slot}: clip {text!r} named {name!r}, label {labels.get(slot)!r}')
                elif column != 'clipboard' and slot in labels:
                    problems.append(f'{column} {slot}: label {labels[slot]!r} without a clip')
            if column == 'clipboard' and sorted(labels) != list(range(len(labels))):
                problems.append(f'clipboard labels with gaps: {sorted(labels)}')
            if column == 'clipboard' and any(not os.path.exists(self.slot_files(column, s)[0]) for s in labels):
                problems.append('a clipboard label without a clip')
        after = self.contents()
        lost = [text for text in before if text not in after and text != dropped]
        if new is not None and dropped is not None and (new in after) == (dropped in after):
            problems.append(f'new clip stored {new in after}, oldest kept {dropped in after}')
        self.lost += len(lost)
        problems += [f'lost {text!r}' for text in lost]
        if problems:
            self.failures.append((what, problems))

    # --- the program ----------------------------------------------------------------------

    def restart(self):
        self.process = self.start()
        self.window = self.main_window()

    def kill_during(self, action, done, n, folders):
        """Runs `action` with a watch that kills the program at the n-th file event; waits
        for the kill, or for `done` and then kills it. Returns the event count."""
        watch = KillAtEvent(folders, self.process.pid, n)
        journal = os.path.join(self.data, 'Moves.jnl')
        try:
            action()
            finished = desktop.wait_for(lambda: self.process.poll() is not None
                                        or (not os.path.exists(journal) and done()), timeout=10)
            self.assertTrue(finished, 'the change neither ended nor was killed')
        finally:
            watch.close()
        self.tries += 1
        if watch.killed:
            self.kills += 1
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGKILL)
        self.process.wait()
        return watch.count

    def capture(self, text):
        def copy():
            self.owners.append(desktop.xclip_set(text))
        return copy

    def drag(self, start, end):
        def move():
            drag(self.window, start, end)
        return move

    def spread(self, span, tries):
        """Kill points spread over a change of `span` file events."""
        return [1 + (k * span) // tries for k in range(tries)]

    # --- the runs -------------------------------------------------------------------------

    def captures_into_a_full_column(self, latest_first, tries):
        self.write_settings(LatestFirst=latest_first)
        column = self.new_texts(30)
        self.fill('clipboard', column)
        self.restart()
        # A first capture, not killed, measures how many file events a capture makes.
        points = [None]
        while points:
            n = points.pop(0)
            before = self.contents()
            labels = self.listing('clipboard')
            order = [labels.get(s) for s in range(30)]
            dropped = order[-1] if latest_first else order[0]
            text = self.new_texts(1)[0]
            count = self.kill_during(self.capture(text), lambda: text in self.contents(), n,
                                     [self.clips, self.data])
            if n is None:
                points = self.spread(count, tries)
            self.restart()
            self.check(f'capture {text} (newest {"first" if latest_first else "last"}), kill at {n}',
                       before, new=text, dropped=dropped)
        desktop.stop(self.process)

    def test_kills_during_captures_and_column_moves_leave_a_consistent_store(self):
        self.captures_into_a_full_column(latest_first=1, tries=9)
        self.captures_into_a_full_column(latest_first=0, tries=9)

        # Whole columns moved between the palette and the group column, back and forth.
        self.write_settings()
        self.clear_columns()
        self.fill('palette1', self.new_texts(8))
        self.restart()
        to_group = self.drag((PALETTE_LEFT // TWIPS + 90, SHORT_HEADER_Y), (GROUP_LEFT // TWIPS + 90, 200))
        to_palette = self.drag((GROUP_LEFT // TWIPS + 90, SHORT_HEADER_Y), (PALETTE_LEFT // TWIPS + 90, 200))
        for k, n in enumerate(self.spread(80, 9)):
            before = self.contents()
            source = 'palette1' if k % 2 == 0 else 'group'
            self.kill_during(to_group if source == 'palette1' else to_palette,
                             lambda: self.column_empty(source), n, [self.clips, self.data, self.library])
            self.restart()
            self.check(f'palette/group column move {k}, kill at {n}', before)
            if sum(self.contents().values()) > 12:
                # Kills while copying leave copies in both columns; start again from one
                # copy of each, so that the columns never fill up.
                desktop.stop(self.process)
                texts = sorted(self.contents())
                self.clear_columns()
                self.fill('palette1' if source == 'group' else 'group', texts)
                self.restart()
        desktop.stop(self.process)

        # The clipboard column moved onto an empty palette: the clipboard closes up as it goes.
        for n in self.spread(150, 5):
            self.clear_columns()
            self.fill('clipboard', self.new_texts(10))
            self.restart()
            before = self.contents()
            self.kill_during(self.drag(CLIPBOARD_HEADER, (PALETTE_LEFT // TWIPS + 90, 200)),
                             lambda: self.column_empty('clipboard'), n, [self.clips, self.data])
            self.restart()
            self.check(f'clipboard column move, kill at {n}', before)
            desktop.stop(self.process)

        for what, problems in self.failures:
            print(what, *problems, sep='\n  ')
        self.assertGreaterEqual(self.kills, 30)
        self.assertEqual(self.failures, [])


if __name__ == '__main__':
    unittest.main()
