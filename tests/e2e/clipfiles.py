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


def clip_file_bytes(records):
    """A multi-format clip file holding (id, name, data) records, as the program writes it."""
    out = [struct.pack('<ii', -1, len(records))]
    for format_id, name, data in records:
        name = name.encode()
        out.append(struct.pack('<iI', format_id, len(name)) + name + struct.pack('<I', len(data)) + data)
    return b''.join(out)


def thumb_file_bytes(body, name):
    """A companion file as the capture writes it: the body, then the name blank-filled to 50 bytes."""
    return body + name.encode()[:50].ljust(50, b' ')


def write_text_clip(folder, clip_name, thumb_name, text):
    """A text clip as the capture stores it, under the given file names in `folder`."""
    data = text.encode()
    with open(f'{folder}/{clip_name}', 'wb') as f:
        f.write(clip_file_bytes([(1, '', data + b'\x00')]))
    with open(f'{folder}/{thumb_name}', 'wb') as f:
        f.write(thumb_file_bytes(data, text))
