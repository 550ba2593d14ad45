#!/usr/bin/env python3
"""Takes the pictures of the help pages from the real program; run through help_screenshots.sh,
which provides the desktop. Each picture is one window, as the screen shows it.

usage: help_screenshots.py OUTPUT_FOLDER
"""
import os
import pathlib
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / 'tests' / 'e2e'))
import desktop  # noqa: E402

MAIN_CAPTION = r'^ Tamber Clips {10}'
HELP_CAPTION = r'^ Tamber Clips$'
TWIPS = 15
CLIPS = ['Dear Sam, thank you for the quick reply', 'https://www.debian.org/',
         'Meeting on Tuesday at 10:00', '(020) 7946-0958', 'Remember to water the plants']
PALETTE_LEFT = 2736


def slot_centre(slot, column_left=0):
    return (column_left + 36 + 2568 // 2) // TWIPS, (432 + 252 * slot + 125) // TWIPS


def listing(app_folder, column):
    result = desktop.run(os.environ['TAMBERCLIPS'], '--app-folder', app_folder, '--list', column)
    return result.stdout.decode().splitlines()


def settle(condition, what):
    if not desktop.wait_for(condition, timeout=10):
        sys.exit(f'help_screenshots: {what}')


def shoot(window, path):
    desktop.run('import', '-window', str(window), str(path))
    print(f'wrote {path}')


def drag(window, start, end):
    desktop.xdotool('mousemove', '--window', str(window), *map(str, start), 'mousedown', '1')
    for step in range(1, 9):
        x = start[0] + (end[0] - start[0]) * step // 8
        y = start[1] + (end[1] - start[1]) * step // 8
        desktop.xdotool('mousemove', '--window', str(window), str(x), str(y))
        time.sleep(0.03)
    desktop.xdotool('mouseup', '1')


def main(output):
    owners = []
    with tempfile.TemporaryDirectory() as app_folder:
        program = desktop.start_program(['--app-folder', app_folder])
        try:
            window = desktop.wait_for(lambda: desktop.find_window(MAIN_CAPTION), timeout=10)
            if not window:
                sys.exit('help_screenshots: the main window did not appear')
            desktop.wait_for_tick()
            for count, text in enumerate(CLIPS, start=1):
                owners.append(desktop.xclip_set(text))
                settle(lambda: len(listing(app_folder, 'clipboard')) >= count, f'"{text}" was not captured')

            # A clip moved onto the palette, and the pointer on another one to preview it.
            drag(window, slot_centre(2), slot_centre(0, PALETTE_LEFT))
            settle(lambda: listing(app_folder, 'palette1'), 'the drag did not reach the palette')
            desktop.xdotool('mousemove', '--window', str(window), *map(str, slot_centre(0)))
            time.sleep(1)
            shoot(window, output / 'drag.png')
            desktop.xdotool('mousemove', '--window', str(window), *map(str, slot_centre(1)))
            time.sleep(1)
            shoot(window, output / 'main-window.png')

            desktop.xdotool('windowactivate', '--sync', str(window))
            desktop.xdotool('key', 'F1')
            help_window = desktop.wait_for(lambda: desktop.find_window(HELP_CAPTION), timeout=10)
            if not help_window:
                sys.exit('help_screenshots: F1 did not open the help window')
            # Pointing at the first question shows its answer.
            desktop.xdotool('mousemove', '--window', str(help_window), '60', '43')
            time.sleep(1)
            shoot(help_window, output / 'help-window.png')
        finally:
            for owner in owners:
                desktop.stop(owner)
            desktop.stop(program)


if __name__ == '__main__':
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(pathlib.Path(sys.argv[1]))
