"""The layer check passes on the source tree and catches includes against the layers."""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
SCRIPT = ROOT / "scripts" / "check_layers.py"


def check(src):
    return subprocess.run([sys.executable, str(SCRIPT), str(src)], capture_output=True, text=True)


class CheckLayersTest(unittest.TestCase):
    def test_source_tree_keeps_the_layers(self):
        result = check(ROOT / "src")
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_wrong_includes_fail(self):
        cases = [
            # (file, include): each goes against the direction of the layers
            ("store/ClipFile.cpp", '"core/App.h"'),                  # bottom reaching up
            ("core/EditState.cpp", '"columns/SlotFiles.h"'),         # core reaching up
            ("columns/SlotFiles.cpp", '"paste/SlotClick.h"'),        # model reaching a feature
            ("paste/SlotClick.cpp", '"clipedit/ClipEdit.h"'),        # feature reaching a feature
            ("capture/ClipCapture.cpp", '"views/dialogs/RemindForm.h"'),  # behaviour reaching a window
            ("views/dialogs/RemindForm.cpp", '"startup/Program.h"'),  # a window reaching the root
            ("platform/Clipboard.h", '"platform/x11/X11Clipboard.h"'),  # interface reaching a backend
            ("platform/x11/X11Clipboard.cpp", '"platform/win32/Win32Clipboard.h"'),  # a backend reaching another
            ("capture/ClipCapture.cpp", '"platform/win32/Win32Clipboard.h"'),  # behaviour reaching a backend
            ("newfolder/Thing.cpp", '"core/App.h"'),                  # a folder with no layer
            # The same reach written as the compiler also finds it:
            ("store/ClipFile.cpp", "<core/App.h>"),                  # angle brackets
            ("platform/Clipboard.h", '"x11/X11Clipboard.h"'),        # relative to the file's folder
            ("store/ClipFile.cpp", '"../core/App.h"'),               # up out of the folder
            ("columns/SlotFiles.cpp", '"columns/../paste/SlotClick.h"'),  # through its own folder
            ("store/Shared.hpp", '"core/App.h"'),                    # in a file that is not .h/.cpp
        ]
        with tempfile.TemporaryDirectory() as scratch:
            src = pathlib.Path(scratch) / "src"
            shutil.copytree(ROOT / "src", src)
            for file, include in cases:
                with self.subTest(file=file, include=include):
                    path = src / file
                    path.parent.mkdir(parents=True, exist_ok=True)
                    original = path.read_text() if path.exists() else None
                    path.write_text((original or "") + f"\n#include {include}\n")
                    result = check(src)
                    self.assertEqual(result.returncode, 1, result.stdout)
                    self.assertIn(file, result.stdout)
                    if original is None:
                        path.unlink()
                    else:
                        path.write_text(original)

    def test_allowed_includes_pass(self):
        files = {
            "views/dialogs/Form.cpp": '#include "paste/SlotClick.h"\n#include <columns/SlotFiles.h>\n'
                                      '#include "../widgets/PlainLabel.h"\n#include <QDialog>\n',
            "startup/Root.cpp": '#include "views/dialogs/Form.h"\n#include "platform/x11/X11Shell.h"\n',
            "platform/x11/X11Shell.cpp": '#include "X11Shell.h"\n#include "../Shell.h"\n',
            "platform/desktop/Win32Desktop.cpp": '#include "platform/win32/Win32Clipboard.h"\n',
            "platform/win32/Win32Clipboard.cpp": '#include "Win32Clipboard.h"\n#include "platform/Clipboard.h"\n',
        }
        headers = ["paste/SlotClick.h", "columns/SlotFiles.h", "views/widgets/PlainLabel.h",
                   "views/dialogs/Form.h", "platform/x11/X11Shell.h", "platform/Shell.h",
                   "platform/win32/Win32Clipboard.h", "platform/Clipboard.h"]
        with tempfile.TemporaryDirectory() as scratch:
            src = pathlib.Path(scratch) / "src"
            for name, text in [*files.items(), *((header, "") for header in headers)]:
                (src / name).parent.mkdir(parents=True, exist_ok=True)
                (src / name).write_text(text)
            result = check(src)
            self.assertEqual(result.returncode, 0, result.stdout)


if __name__ == "__main__":
    unittest.main()
