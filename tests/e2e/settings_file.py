"""Builds the program's 396-byte settings file for tests that start it with chosen options."""
import struct

# name: (offset, width); widths of 2 and 4 are little-endian integers, others text.
FIELDS = {
    'BrowseSpeed': (12, 2), 'DataFolderPath': (14, 256), 'AutoMinimize': (270, 2),
    'PasteMethod': (272, 2), 'EdgeLeft': (278, 2), 'ReminderOff': (284, 2),
    'StartMinimized': (288, 2), 'Reserved2': (290, 2), 'QuickHelpOff': (292, 2),
    'ProgName1': (298, 15), 'ProgName2': (313, 15), 'ProgName3': (328, 15), 'ProgName4': (343, 15),
    'ProgExt1': (358, 3), 'ProgExt2': (361, 3), 'ProgExt3': (364, 3), 'ProgExt4': (367, 3),
    'FunctionKey': (374, 2), 'CurrentPalette': (382, 2), 'MinimizeToTray': (384, 2),
    'IndirectPaste': (388, 2), 'OnTopNoticeOff': (370, 2), 'LatestFirst': (390, 2), 'WindowTop': (4, 4), 'WindowLeft': (8, 4),
    'StripButtonsHidden': (378, 2), 'ModemPort': (394, 2), 'BoldFont': (282, 2), 'FileClips': (380, 2),
}
NEW_FILE = {
    'BrowseSpeed': 1, 'DataFolderPath': 'Default Folder', 'ReminderOff': 1, 'Reserved2': 5,
    'ProgName1': 'NotePad', 'ProgName2': 'WordPad/Word', 'ProgName3': 'Unallocated',
    'ProgName4': 'Unallocated', 'ProgExt1': 'txt', 'ProgExt2': 'doc', 'ProgExt3': '',
    'ProgExt4': '', 'FunctionKey': 1,
}


def settings_bytes(**values):
    record = bytearray(396)
    for name, value in {**NEW_FILE, **values}.items():
        offset, width = FIELDS[name]
        if isinstance(value, str):
            record[offset:offset + width] = value.encode().ljust(width, b' ')[:width]
        else:
            record[offset:offset + width] = struct.pack('<h' if width == 2 else '<i', value)
    return bytes(record)


def read_field(data, name):
    offset, width = FIELDS[name]
    raw = data[offset:offset + width]
    return struct.unpack('<h' if width == 2 else '<i', raw)[0] if width in (2, 4) else raw.decode()
