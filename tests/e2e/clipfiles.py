"""Reads the program's clip files, for end-to-end tests that check what a capture stored."""
import struct


def read_clip_file(path):
    """The format records of a multi-format clip file: a list of (id, name, data)."""
    with open(path, 'rb') as f:
        data = f.read()
    marker, count = struct.unpack_from('<ii', data, 0)
    assert marker == -1, 'not a multi-format clip file'
    records, offset = [], 8
    for _ in range(count):
        format_id, name_length = struct.unpack_from('<iI', data, offset)
        offset += 8
        name = data[offset:offset + name_length].decode()
        offset += name_length
        (size,) = struct.unpack_from('<I', data, offset)
        offset += 4
        records.append((format_id, name, data[offset:offset + size]))
        offset += size
    return records


def read_thumb_file(path):
    """The body and the trailer's name of a clip's companion file."""
    with open(path, 'rb') as f:
        data = f.read()
    return data[:-50], data[-50:-4].decode(errors='replace').rstrip(' ')
