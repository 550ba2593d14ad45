#!/usr/bin/env python3
"""Writes the starting corpus of every fuzz target into fuzz/corpus/<target>/: a few valid files
and edge cases, small enough to keep in the repository. Run it again after changing a seed."""
import os
import shutil
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def i16(v):
    return struct.pack('<h', v)


def i32(v):
    return struct.pack('<i', v)


def settings_record():
    text = lambda s, w: s.encode().ljust(w, b' ')[:w]
    # The new-file record: mostly zeros, the texts at their places is enough to reach every
    # field; the reader takes any 396 bytes.
    record = bytearray(396)
    record[14:14 + 256] = text('C:/Clips', 256)
    return {
        'new': bytes(record),
        'short': bytes(record[:37]),
        'high': b'\xff' * 396,
        'empty': b'',
    }


def clip_record(fid, name, data):
    return i32(fid) + i32(len(name)) + name + i32(len(data)) + data


def clip_file():
    return {
        'text-only': i32(-1) + i32(-1) + i32(5) + b'hello',
        'multi': i32(-1) + i32(2) + clip_record(1, b'', b'text\0') + clip_record(49161, b'text/html', b'<b>x</b>'),
        'earlier': i32(1) + i32(1) + i32(3) + b'abc',
        'damaged': i32(-1) + i32(3) + clip_record(7, b'OLE Link', b'') + i32(1) + i32(0x7fffffff),
        'huge-text': i32(-1) + i32(-1) + i32(-2),
    }


def clip_thumb_file():
    trailer = b'Graphic Clip'.ljust(46, b' ') + i32(0xC0C0FF)
    return {
        'named': b'No Clip' + trailer,
        'capture': b'\x89PNG' + b'Some text'.ljust(50, b' '),
        'trailer-only': trailer,
        'one-byte-body': b'x' + trailer,
    }


def name_record(name, bold=0, italic=0, colour=0xFFFFFF):
    return name.ljust(58, b' ') + i16(bold) + i16(italic) + i32(colour)


def name_files():
    blank = name_record(b'') * 100
    return {
        'named': name_record(b'Work', 1, 0, 0xC0C0FF) + name_record(b'z - Library 2') + blank[132:],
        'zeros': bytes(6600),
        'short': name_record(b'Only one'),
        'empty': b'',
    }


def name_file_migration():
    # First byte: whether the highlight file has its exact size; then the 6000-byte names.
    names = b''.join(b'Name %d' % k + b' ' * (58 - len(b'Name %d' % k)) + b'%2d' % k for k in range(100))
    highlights = b''.join(i16(k % 2) + i16(0) + i32(0xC0FFC0) for k in range(100))
    return {
        'with-highlights': b'\x01' + names + highlights,
        'no-highlights': b'\x00' + names,
        'bad-numbers': b'\x00' + (b'x' * 58 + b'ab') * 100,
    }


def selection_files():
    # Bytes: has LastLib2.dat; length and bytes of LastLib.dat, of LastLib2.dat; LastGroup.dat.
    return {
        'two-byte': b'\x01' + b'\x02' + i16(7) + b'\x02' + i16(3) + i16(12),
        'old-four-byte': b'\x00' + b'\x04' + i16(0) + i16(42) + b'\x00' + i32(5),
        'out-of-range': b'\x01' + b'\x02' + i16(100) + b'\x01' + b'\x07' + i16(-1),
    }


def bulk_file():
    def prefixed(b):
        return i16(len(b)) + b
    return {
        'default': prefixed(b'\r\r') + prefixed(b'ENTER ENTER') + i16(0),
        'strip': prefixed(b'{TAB}+{INSERT}') + prefixed(b'TAB SHIFT+INSERT') + i16(1),
        'cut-off': prefixed(b'abc') + i16(40),
        'negative': i16(-1),
    }


def hdrop(paths, wide=True):
    header = i32(20) + i32(0) + i32(0) + i32(0) + i32(1 if wide else 0)
    enc = (lambda p: p.encode('utf-16-le') + b'\0\0') if wide else (lambda p: p.encode('latin-1') + b'\0')
    return header + b''.join(enc(p) for p in paths) + (b'\0\0' if wide else b'\0')


def file_drop():
    return {
        'wide': hdrop(['/home/ann/a.txt', '/tmp/b c']),
        'narrow': hdrop(['/home/ann/a.txt'], wide=False),
        'unterminated': hdrop(['/x'])[:-3],
        'uri-list': b'file:///home/ann/a%20b.txt\r\nhttp://example.org/\nfile:///tmp/c\n',
    }


def key_notation():
    return {
        'named': b'{ENTER}{tab}+{INSERT}^v%{F4}~',
        'braces': b'{+}{{}{}}{unknown}{',
        'modifiers': b'+^%',
        'text': 'Grüße\r\n'.encode(),
    }


def command_line():
    return {
        'quoted': b'"C:\\Program Files\\x.exe" "a b" c\\\\"d"',
        'backslashes': b'prog a\\\\\\"b "c""d" \\\\',
        'blanks': b'prog \t a\tb  ',
    }


def instance_command():
    return {
        'paste': b'paste B\n',
        'capture': b'capture off',
        'answer': b'ok Pasted slot B.',
        'garbage': b'\xff\x00paste \xc3\xa9',
    }


def thumb_search():
    trailer = 'Graphic Clip'.encode().ljust(50, b' ')
    return {
        'picture': b'\x05clip ' + b'\xff\xd8jpeg' + trailer,
        'text': b'\x04gr\xc3\xbc Gr\xc3\xbc\xc3\x9fe aus dem Text' + 'Greeting'.encode().ljust(50, b' '),
        'short': b'\x01a' + b'abc',
    }


TARGETS = {f.__name__: f for f in (
    settings_record, clip_file, clip_thumb_file, name_files, name_file_migration, selection_files,
    bulk_file, file_drop, key_notation, command_line, instance_command, thumb_search)}

if __name__ == '__main__':
    for target, seeds in TARGETS.items():
        folder = os.path.join(HERE, 'corpus', target)
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        for name, data in seeds().items():
            with open(os.path.join(folder, name), 'wb') as f:
                f.write(data)
