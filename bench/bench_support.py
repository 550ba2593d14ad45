"""What the capture benchmarks share: the contents they copy (made here, nothing is read from
disk) and readings of a running program."""
import os
import random
import struct
import zlib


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
