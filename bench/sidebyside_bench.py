#!/usr/bin/env python3
"""Side-by-side benchmark: this program and CopyQ, each on a private desktop of its own, measured
in the same run with alternating samples: capture latency, copies kept at high copy rates,
memory, idle CPU, disk bytes and start-up; for this program alone, how long its window leaves
the window manager's ping unanswered while the clipboard owner misbehaves.

    python3 bench/sidebyside_bench.py build/src/tamberclips build/tests/e2e/windowping \\
        build/tests/e2e/clipowner build/bench/floorread [--quick]

CopyQ comes from bench/setup_competitor.sh. Needs Xvfb, openbox, xclip and xdotool. Prints the
figures and PASS/FAIL per target; exits 0 whatever the figures, 1 when it could not measure.
"""
import argparse
import ctypes
import os
import re
import select
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'e2e'))
import desktop as e2e_desktop  # noqa: E402  (found through the path above)
from bench_support import (FloorReader, FolderEvents, Unmeasurable, incompressible_png,  # noqa: E402
                           status_bytes, trailer_name, utf8_text)

MIB = 1024 * 1024
CAPTION = r'^ Tamber Clips'
POLL_S = 0.005
TIMEOUT_S = 30.0
COPYQ_SESSION = 'tcbench'
SLOTS_PER_COLUMN = 30
STARTS = 5                   # start-ups of each program, on fresh folders
PICTURE_SIDE = 1322          # random RGB pixels: a PNG of about 5 MB that does not compress


def wait_for(predicate, timeout=TIMEOUT_S):
    """The end-to-end tests' wait, polled as often as a latency measured in milliseconds needs."""
    return e2e_desktop.wait_for(predicate, timeout=timeout, interval=POLL_S)


def folder_bytes(folder):
    return sum(os.path.getsize(os.path.join(d, f)) for d, _, files in os.walk(folder) for f in files
               if os.path.isfile(os.path.join(d, f)))


def process_tree(pid):
    """The process and all its descendants: a program's helper processes are part of its cost."""
    children = {}
    for entry in filter(str.isdigit, os.listdir('/proc')):
        try:
            with open(f'/proc/{entry}/stat') as f:
                # The parent's pid follows the command's name in brackets, which may hold spaces.
                parent = int(f.read().rsplit(')', 1)[1].split()[1])
        except (OSError, ValueError, IndexError):
            continue
        children.setdefault(parent, []).append(int(entry))
    tree, waiting = [], [pid]
    while waiting:
        tree.append(waiting.pop())
        waiting.extend(children.get(tree[-1], []))
    return tree


def tree_bytes(pid, key):
    """The sum of a size from /proc/PID/status over the process tree. For VmHWM that is the sum
    of each process's own peak, at most what they held together at one time."""
    total = 0
    for p in process_tree(pid):
        try:
            total += status_bytes(p, key)
        except FileNotFoundError:
            pass  # a process that ended meanwhile
    return total


def tree_cpu_seconds(pid):
    """CPU seconds of the whole process tree, by process."""
    seconds = {}
    for p in process_tree(pid):
        try:
            seconds[p] = cpu_seconds(p)
        except FileNotFoundError:
            pass  # a process that ended meanwhile
    return seconds


def cpu_seconds(pid):
    """CPU time of all the process's threads, in nanoseconds from the scheduler: the clock-tick
    counts of /proc/PID/stat are too coarse for an idle program (10 ms a tick)."""
    total = 0
    task_dir = f'/proc/{pid}/task'
    for task in os.listdir(task_dir):
        try:
            with open(f'{task_dir}/{task}/schedstat') as f:
                total += int(f.read().split()[0])
        except FileNotFoundError:
            pass  # a thread that ended meanwhile
    return total / 1e9


# --- content -----------------------------------------------------------------------------------

class Content:
    """One copy: bytes in a file, the xclip target, the name this program gives its clip and
    what CopyQ's read returns for it."""

    def __init__(self, folder, label, data, target=None, name=None):
        self.label, self.data, self.target = label, data, target
        self.name = name or 'Graphic Clip'
        self.path = os.path.join(folder, f'content-{abs(hash(data)) % 10**9}')
        with open(self.path, 'wb') as f:
            f.write(data)

    def target_args(self):
        return ['-t', self.target] if self.target else []


# --- desktops and programs ---------------------------------------------------------------------

class Desktop:
    """Xvfb and openbox on a free display, as tests/e2e/with_desktop.sh starts them."""

    def __init__(self, floorread):
        self.dir = tempfile.mkdtemp(prefix='tc-sbs-desktop-')
        self.owners = None
        read_end, write_end = os.pipe()
        self.processes = [subprocess.Popen(
            ['Xvfb', '-displayfd', str(write_end), '-screen', '0', '1280x1024x24', '-nolisten', 'tcp',
             '-noreset'], pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)]
        os.close(write_end)
        with os.fdopen(read_end) as r:
            number = r.readline().strip()
        if not number:
            raise Unmeasurable('Xvfb did not start')
        self.env = dict(os.environ, DISPLAY=f':{number}', QT_QPA_PLATFORM='xcb')
        for key in ('WAYLAND_DISPLAY', 'XAUTHORITY'):
            self.env.pop(key, None)
        self.processes.append(subprocess.Popen(['openbox', '--sm-disable'], env=self.env,
                                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        if not wait_for(lambda: b'window id' in self.run('xprop', '-root', '_NET_SUPPORTING_WM_CHECK').stdout):
            raise Unmeasurable('openbox did not start')
        # The clocks of the captures start at the owner-change event this client sees.
        self.owners = FloorReader(floorread, 'UTF8_STRING', env=self.env)

    def run(self, *args, timeout=TIMEOUT_S, env=None):
        return subprocess.run(list(args), capture_output=True, env=env or self.env, timeout=timeout)

    def popen(self, args, env=None, **options):
        return subprocess.Popen(args, env=env or self.env, **options)

    def windows(self, *search):
        return self.run('xdotool', 'search', *search).stdout.split()

    def copy(self, content):
        """An xclip owning CLIPBOARD with the content; returns it once it owns the selection."""
        server = self.popen(['xclip', '-quiet', '-selection', 'clipboard', '-i', *content.target_args(),
                             content.path], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE)
        if not server.stderr.readline().startswith(b'Waiting'):
            raise Unmeasurable('xclip did not take the clipboard')
        threading.Thread(target=server.stderr.read, daemon=True).start()
        return server

    def time_xclip_read(self, content, out_path):
        with open(out_path, 'wb') as out:
            start = time.monotonic()
            subprocess.run(['xclip', '-o', '-selection', 'clipboard', *content.target_args()], stdout=out,
                           stderr=subprocess.DEVNULL, env=self.env, timeout=TIMEOUT_S, check=True)
            elapsed = time.monotonic() - start
        with open(out_path, 'rb') as f:
            if f.read() != content.data:
                raise Unmeasurable(f'xclip -o did not read back the {content.label}')
        return elapsed

    def close(self):
        if self.owners:
            self.owners.stop()
        for process in reversed(self.processes):
            e2e_desktop.stop(process)
        shutil.rmtree(self.dir, ignore_errors=True)


class Ours:
    label = 'ours'

    def __init__(self, program, desktop):
        self.program, self.desktop = program, desktop
        self.folder = tempfile.mkdtemp(prefix='tc-sbs-ours-')
        self.clips = os.path.join(self.folder, 'Data', 'Clips')
        self.slot = 0
        start = time.monotonic()
        self.process = desktop.popen([program, '--app-folder', self.folder],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.window = wait_for(lambda: desktop.windows('--onlyvisible', '--name', CAPTION))
        if not self.window:
            raise Unmeasurable("this program's window did not appear")
        self.window = int(self.window[0])
        self.startup = time.monotonic() - start
        if not wait_for(lambda: os.path.isdir(self.clips)):
            raise Unmeasurable('this program made no clips folder')
        self.stored = FolderEvents(self.clips)

    def names(self):
        listing = self.desktop.run(self.program, '--app-folder', self.folder, '--list', 'clipboard')
        return [line.split('\t')[1] for line in listing.stdout.decode().splitlines() if '\t' in line]

    def prepare(self, content):
        """Watches for the copy stored: the clip file is in its slot and its companion file,
        written last, carries the clip's name (inotify on the clips folder). A full column drops
        its oldest clip and takes the new one in its last slot."""
        self.slot = min(len(self.names()), SLOTS_PER_COLUMN - 1)
        img, tmb = (os.path.join(self.clips, f'Clip{self.slot}.{ext}') for ext in ('img', 'tmb'))
        self.stored.expect(lambda: os.path.exists(img) and trailer_name(tmb) == content.name)

    def stored_at(self):
        """The moment the prepared copy was stored, or None."""
        return self.stored.wait(TIMEOUT_S)

    def check(self, content):
        with open(os.path.join(self.clips, f'Clip{self.slot}.img'), 'rb') as f:
            return content.data in f.read()

    def count_new_clips(self):
        return NewClipCounter(self.clips)

    def disk_bytes(self):
        return folder_bytes(self.folder)

    def close(self):
        self.stored.close()
        e2e_desktop.stop(self.process)
        shutil.rmtree(self.folder, ignore_errors=True)


class NewClipCounter:
    """The names of the clips this program stores while it runs, however many its column
    holds: each new clip's companion file arrives in the clips folder written in place or
    renamed from a scratch name, and its trailer is read as it arrives; the column's shifts
    only rename slot files, through names of their own (Clip<n>.tmb.moving)."""
    CLOSE_WRITE, MOVED_FROM, MOVED_TO = 0x8, 0x40, 0x80
    SLOT_FILE = re.compile(r'^Clip\d+\.tmb$')
    SHIFTED = re.compile(r'^Clip\d+\.tmb(\.moving)?$')

    def __init__(self, folder):
        self._libc = ctypes.CDLL(None, use_errno=True)
        self._fd = self._libc.inotify_init1(os.O_NONBLOCK)
        if self._fd < 0 or self._libc.inotify_add_watch(
                self._fd, folder.encode(), self.CLOSE_WRITE | self.MOVED_FROM | self.MOVED_TO) < 0:
            raise Unmeasurable(f'cannot watch {folder}')
        self.names = set()
        self._folder = folder
        self._moved_from = {}
        self._stopping = threading.Event()
        self._thread = threading.Thread(target=self._run, daemon=True)
        self._thread.start()

    def _run(self):
        while not self._stopping.is_set():
            select.select([self._fd], [], [], 0.1)
            try:
                data = os.read(self._fd, 65536)
            except BlockingIOError:
                continue
            offset = 0
            while offset < len(data):
                _, mask, cookie, length = struct.unpack_from('iIII', data, offset)
                name = data[offset + 16:offset + 16 + length].rstrip(b'\0').decode(errors='replace')
                offset += 16 + length
                if mask & self.MOVED_FROM:
                    self._moved_from[cookie] = name
                elif self.SLOT_FILE.match(name) and (
                        mask & self.CLOSE_WRITE
                        or (mask & self.MOVED_TO and not self.SHIFTED.match(self._moved_from.get(cookie, '')))):
                    self.names.add(trailer_name(os.path.join(self._folder, name)))

    def close(self):
        self._stopping.set()
        self._thread.join()
        os.close(self._fd)
        return self.names


class CopyQ:
    """CopyQ with a home of its own. Its stored items are watched from inside: an `eval` script
    started before the copy polls size() every 2 ms and prints when the new item is there, so the
    command line's own start-up is not in the time."""
    label = 'CopyQ'

    def __init__(self, desktop):
        self.desktop = desktop
        self.home = tempfile.mkdtemp(prefix='tc-sbs-copyq-')
        self.env = dict(desktop.env, HOME=self.home, XDG_CONFIG_HOME=os.path.join(self.home, 'config'),
                        XDG_DATA_HOME=os.path.join(self.home, 'data'),
                        XDG_CACHE_HOME=os.path.join(self.home, 'cache'))
        self.watcher = None
        start = time.monotonic()
        self.process = desktop.popen(['copyq', '-s', COPYQ_SESSION], env=self.env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Start-up: the server answers its command line (a client's own start-up, some 10s of ms,
        # is in this figure).
        if not e2e_desktop.wait_for(lambda: self.cli('eval', '1').returncode == 0, timeout=TIMEOUT_S, interval=0.02):
            raise Unmeasurable('CopyQ did not start')
        self.startup = time.monotonic() - start

    @property
    def pid(self):
        return self.process.pid

    def cli(self, *args):
        return self.desktop.run('copyq', '-s', COPYQ_SESSION, *args, env=self.env)

    def size(self):
        return int(self.cli('size').stdout.decode().strip() or 0)

    def prepare(self, content):
        size = self.size()
        self.watcher = self.desktop.popen(
            ['copyq', '-s', COPYQ_SESSION, 'eval',
             f'var nl = String.fromCharCode(10); print("ready" + nl); '
             f'while (size() <= {size}) sleep(2); print("stored" + nl)'],
            env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        if self.watcher.stdout.readline().strip() != b'ready':
            raise Unmeasurable('the CopyQ watcher did not start')
        self._stored = []

        def read_watcher():
            for line in self.watcher.stdout:
                self._stored.append(time.monotonic())
        self.watcher_reader = threading.Thread(target=read_watcher, daemon=True)
        self.watcher_reader.start()

    def stored_at(self):
        """The moment the watcher told of the new item, or None."""
        self.watcher_reader.join(TIMEOUT_S)
        return self._stored[0] if self._stored else None

    def check(self, content):
        # The watcher has ended (stored_at read its output to the end).
        e2e_desktop.stop(self.watcher)
        data = self.cli('read', *([content.target] if content.target else []), '0').stdout
        # CopyQ hands a picture back encoded anew, not byte for byte.
        return data.startswith(b'\x89PNG') if content.target == 'image/png' else data == content.data

    def texts(self):
        # The command line would take a backslash escape in the script for a real line break.
        script = ('var nl = String.fromCharCode(10); '
                  'for (var i = 0; i < size(); ++i) print(str(read(i)).split(nl)[0] + nl)')
        return self.cli('eval', script).stdout.decode(errors='replace').splitlines()

    def disk_bytes(self):
        self.cli('exit')
        self.process.wait(TIMEOUT_S)
        return folder_bytes(self.home)

    def close(self):
        if self.process.poll() is None:
            self.cli('exit')
        e2e_desktop.stop(self.process)
        shutil.rmtree(self.home, ignore_errors=True)


# --- measures ----------------------------------------------------------------------------------

def capture_once(program, content):
    """Seconds from the copy (the owner-change event of the new xclip, as the desktop's floorread
    saw it) to the clip stored."""
    program.prepare(content)
    before = time.monotonic()
    server = program.desktop.copy(content)
    try:
        start = program.desktop.owners.owner_after(before)
        end = program.stored_at()
        if end is None:
            raise Unmeasurable(f'{program.label}: the {content.label} was not stored')
        elapsed = end - start
        if not program.check(content):
            raise Unmeasurable(f'{program.label}: the stored {content.label} is not the content')
        # The floor is read on this program's desktop only: CopyQ may take the clipboard over
        # once it has the content.
        floor = (program.desktop.time_xclip_read(content, os.path.join(program.desktop.dir, 'out'))
                 if isinstance(program, Ours) else None)
    finally:
        e2e_desktop.stop(server)
    return elapsed, floor


def rate_kept(program, interval, count, scratch):
    """Copies `count` distinct texts one every `interval` seconds; how many distinct ones of them
    the program kept. This program's column holds 30 clips, so its new clips' names are read as
    they come; CopyQ's are read from its list at the end."""
    prefix = f'rate{int(interval * 1000)} copy'
    contents = [Content(scratch, 'rate text', f'{prefix} {i}'.encode(), name=f'{prefix} {i}')
                for i in range(count)]
    counter = program.count_new_clips() if isinstance(program, Ours) else None
    servers = []
    next_at = time.monotonic()
    for content in contents:
        time.sleep(max(0.0, next_at - time.monotonic()))
        servers.append(program.desktop.copy(content))
        next_at += interval
    time.sleep(3.0)  # the last copy settles
    names = counter.close() if counter else program.texts()
    kept = len({n for n in names if n and n.startswith(prefix + ' ')})
    for server in servers:
        e2e_desktop.stop(server)
    return kept


def idle_cpu(pid, seconds):
    """Per cent of a core over the time, for the process tree; a helper started meanwhile
    counts from its start."""
    before = tree_cpu_seconds(pid)
    time.sleep(seconds)
    after = tree_cpu_seconds(pid)
    return sum(t - before.get(p, 0) for p, t in after.items()) / seconds * 100


def ping_gap(ours, windowping, seconds, start_owner):
    """The longest ms the window left the ping unanswered while an owner started by start_owner
    held the clipboard."""
    pinger = ours.desktop.popen([windowping, str(ours.window), str(seconds)], stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL)
    time.sleep(0.3)
    owner = start_owner()
    try:
        out = pinger.communicate(timeout=seconds + TIMEOUT_S)[0].decode()
    finally:
        for process in owner if isinstance(owner, list) else [owner]:
            e2e_desktop.stop(process)
    fields = dict(f.split('=') for f in out.split())
    return int(fields['max_ms'])


def slow_incr_owner(desktop, path):
    """xclip serving a large text (in increments), but running only 10 ms of every 100 ms."""
    server = desktop.popen(['xclip', '-quiet', '-selection', 'clipboard', '-i', path],
                           stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    stopping = threading.Event()

    def throttle():
        while not stopping.is_set() and server.poll() is None:
            server.send_signal(signal.SIGSTOP)
            time.sleep(0.09)
            server.send_signal(signal.SIGCONT)
            time.sleep(0.01)
    thread = threading.Thread(target=throttle, daemon=True)
    thread.start()

    class Slow:
        stdin = stdout = stderr = None  # no pipes of its own to close

        def poll(self):
            return server.poll()

        def terminate(self):
            stopping.set()
            thread.join()
            server.send_signal(signal.SIGCONT)
            server.terminate()

        def wait(self, timeout=None):
            return server.wait(timeout)

        def kill(self):
            server.kill()
    return Slow()


# --- run ---------------------------------------------------------------------------------------

def verdict(ok):
    return 'PASS' if ok else 'FAIL'


def median_ms(values):
    return statistics.median(values) * 1000


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('program', help='the tamberclips executable')
    parser.add_argument('windowping', help='the windowping test helper')
    parser.add_argument('clipowner', help='the clipowner test helper')
    parser.add_argument('floorread', help='the floor reader (build/bench/floorread)')
    parser.add_argument('--quick', action='store_true', help='fewer samples, 10 s of idle CPU')
    args = parser.parse_args()
    program, windowping, clipowner, floorread = (os.path.abspath(p) for p in (args.program, args.windowping,
                                                                              args.clipowner, args.floorread))
    if not shutil.which('copyq'):
        print('sidebyside_bench: CopyQ is not installed; run bench/setup_competitor.sh', file=sys.stderr)
        return 1
    samples = 3 if args.quick else 5
    idle_s = 10 if args.quick else 30
    scratch = tempfile.mkdtemp(prefix='tc-sbs-')
    desktops, programs = [], []
    try:
        desktops = [Desktop(floorread), Desktop(floorread)]
        ours = Ours(program, desktops[0])
        programs.append(ours)
        copyq = CopyQ(desktops[1])
        programs.append(copyq)
        rows = {}
        pids = {'ours': ours.process.pid, 'CopyQ': copyq.pid}

        time.sleep(3)
        memory = {p: (tree_bytes(pid, 'VmRSS'), tree_bytes(pid, 'VmHWM')) for p, pid in pids.items()}
        print(f'idle CPU over {idle_s} s ...', flush=True)
        cpu = {}
        threads = [threading.Thread(target=lambda p=p, pid=pid: cpu.__setitem__(p, idle_cpu(pid, idle_s)))
                   for p, pid in pids.items()]
        for t in threads:
            t.start()
        for t in threads:
            t.join()

        kinds = [('short text', lambda i: Content(scratch, 'short text', f'short copy {i}'.encode(),
                                                 name=f'short copy {i}')),
                 ('1 MiB text', lambda i: Content(scratch, '1 MiB text', utf8_text(MIB, f'large copy {i}'),
                                                  name=f'large copy {i}')),
                 ('5 MB PNG', lambda i: Content(scratch, '5 MB PNG', incompressible_png(PICTURE_SIDE, 7, f'copy {i}'), 'image/png'))]
        for label, make in kinds:
            rows[label] = {'ours': [], 'CopyQ': [], 'xclip': []}
            for i in range(samples + 1):  # the first sample of each program warms up
                content = make(i)
                took = {}
                for p in (ours, copyq):
                    took[p.label], floor = capture_once(p, content)
                    if i:
                        rows[label][p.label].append(took[p.label])
                        if floor is not None:
                            rows[label]['xclip'].append(floor)
                print(f'  {label} sample {i}: ' + ', '.join(f'{k} {v * 1000:.0f} ms' for k, v in took.items()),
                      flush=True)

        kept = {}
        for interval in (0.1, 0.05, 0.02):
            kept[interval] = {p.label: rate_kept(p, interval, 100, scratch) for p in (ours, copyq)}
            print(f'  one copy every {interval * 1000:.0f} ms: {kept[interval]}', flush=True)
        loaded = {p: (tree_bytes(pid, 'VmRSS'), tree_bytes(pid, 'VmHWM')) for p, pid in pids.items()}

        big = os.path.join(scratch, 'big.txt')
        with open(big, 'wb') as f:
            block = utf8_text(MIB, 'big text')
            for _ in range(200):
                f.write(block)
        incr = os.path.join(scratch, 'incr.txt')
        with open(incr, 'wb') as f:
            f.write(block * 20)
        owner_args = [clipowner] + [f'application/x-bench-{i}={os.path.join(scratch, "t")}' for i in range(2000)]
        with open(os.path.join(scratch, 't'), 'wb') as f:
            f.write(b'target')
        d = ours.desktop
        ping_png = Content(scratch, 'ping PNG', incompressible_png(PICTURE_SIDE, 9, 'ping'), 'image/png')

        def started_owner(args):
            process = d.popen(args, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
            process.stdout.readline()  # "ready"
            threading.Thread(target=process.stdout.read, daemon=True).start()
            return process
        pings = [('hung owner', lambda: started_owner([clipowner, '--hang'])),
                 ('slow INCR owner (20 MiB)', lambda: slow_incr_owner(d, incr)),
                 ('2000 targets', lambda: started_owner(owner_args)),
                 ('200 MiB text', lambda: d.popen(['xclip', '-quiet', '-selection', 'clipboard', '-i', big],
                                                  stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                                  stderr=subprocess.DEVNULL)),
                 # The one case that stalls the window today: a picture read back and decoded.
                 ('5 MB PNG', lambda: d.copy(ping_png))]
        ping = {}
        for label, start_owner in pings:
            ping[label] = ping_gap(ours, windowping, 4 if args.quick else 7, start_owner)
            print(f'  ping with {label}: {ping[label]} ms', flush=True)
            # The next one starts on a program that has let go of that owner.
            capture_once(ours, Content(scratch, 'sentinel', f'sentinel {label}'.encode(), name=f'sentinel {label}'))

        for p in programs:
            p.close()
        programs = []
        ours = Ours(program, desktops[0])
        programs.append(ours)
        copyq = CopyQ(desktops[1])
        programs.append(copyq)
        pngs = [Content(scratch, 'PNG', incompressible_png(PICTURE_SIDE, 100 + i, f'disk {i}'), 'image/png')
                for i in range(10)]
        disk_before = {p.label: p.disk_bytes() if p is ours else folder_bytes(copyq.home) for p in programs}
        for content in pngs:
            for p in programs:
                capture_once(p, content)
        time.sleep(1)
        disk = {p.label: p.disk_bytes() - disk_before[p.label] for p in programs}
        png_bytes = sum(len(c.data) for c in pngs)
        for p in programs:
            p.close()
        programs = []
        startup = {'ours': [], 'CopyQ': []}
        for _ in range(STARTS):  # fresh folders, the two programs taking turns
            for start in (lambda: Ours(program, desktops[0]), lambda: CopyQ(desktops[1])):
                programs.append(start())
                startup[programs[-1].label].append(programs[-1].startup)
                programs.pop().close()
    except (Unmeasurable, OSError, subprocess.SubprocessError, ValueError, KeyError) as error:
        print(f'sidebyside_bench: could not measure: {error}', file=sys.stderr)
        return 1
    finally:
        for p in programs:
            p.close()
        for d in desktops:
            d.close()
        shutil.rmtree(scratch, ignore_errors=True)

    print(f'\n{"capture latency":<18} {"ours ms":>8} {"CopyQ ms":>8} {"xclip ms":>8} {"ours/CopyQ":>10} '
          f'{"ours/xclip":>10}  target <= 0.5x CopyQ and <= 3x xclip')
    for label, r in rows.items():
        o, c, x = median_ms(r['ours']), median_ms(r['CopyQ']), median_ms(r['xclip'])
        print(f'{label:<18} {o:8.1f} {c:8.1f} {x:8.1f} {o / c:10.2f} {o / x:10.2f}  '
              f'{verdict(o <= 0.5 * c and o <= 3 * x)}')
    print(f'\n{"copies kept of 100":<18} {"ours":>8} {"CopyQ":>8}  target >= CopyQ, >= 95 at 50 ms')
    for interval, k in kept.items():
        ok = k['ours'] >= k['CopyQ'] and (interval != 0.05 or k['ours'] >= 95)
        print(f'{"every %d ms" % (interval * 1000):<18} {k["ours"]:8d} {k["CopyQ"]:8d}  {verdict(ok)}')
    print(f'\n{"resource":<22} {"ours":>9} {"CopyQ":>9} {"ratio":>6}  target')
    lines = [('idle VmRSS MiB', memory['ours'][0] / MIB, memory['CopyQ'][0] / MIB, ''),
             ('idle VmHWM MiB', memory['ours'][1] / MIB, memory['CopyQ'][1] / MIB, ''),
             ('loaded VmRSS MiB', loaded['ours'][0] / MIB, loaded['CopyQ'][0] / MIB, ''),
             ('loaded VmHWM MiB', loaded['ours'][1] / MIB, loaded['CopyQ'][1] / MIB, ''),
             # No ratio: two figures near zero make a ratio of noise.
             (f'idle CPU % ({idle_s} s)', cpu['ours'], cpu['CopyQ'], f'< 0.1 % {verdict(cpu["ours"] < 0.1)}'),
             ('disk / PNG bytes', disk['ours'] / png_bytes, disk['CopyQ'] / png_bytes,
              f'<= 1.05 {verdict(disk["ours"] <= 1.05 * png_bytes)}'),
             ('start-up ms', median_ms(startup['ours']), median_ms(startup['CopyQ']), '')]
    for label, o, c, target in lines:
        ratio = f'{o / c:6.2f}' if c and not label.startswith('idle CPU') else '     -'
        print(f'{label:<22} {o:9.2f} {c:9.2f} {ratio}  {target}')
    print(f'\n{"ping unanswered (ours)":<26} {"max ms":>7}  target < 100 ms')
    for label, gap in ping.items():
        print(f'{label:<26} {gap:7d}  {verdict(gap < 100)}')
    print(f'\nmedians of {samples} samples after a warm-up; the 10 PNGs: {png_bytes} bytes; start-up: '
          f'median of {STARTS} starts, CopyQ\'s\nto its first answer on the command line, ours to the window '
          'shown. Memory and CPU: all processes of each program.\nCapture: from the owner-change event to '
          'the clip stored (ours: inotify; CopyQ: its item count, looked at every 2 ms).')
    return 0


if __name__ == '__main__':
    sys.exit(main())
