#!/usr/bin/env python3
"""Fails when a file under src/ includes a header of a layer it may not use.

The layers run one way: platform and store at the bottom, core (App and the shared records)
and columns (the column and slot model) above them, the features above those, the windows
above the features, and startup, the composition root, on top. A feature reaches another
feature only through core or columns.

Usage: check_layers.py [SRC_FOLDER]   (default: the src/ beside this script's folder)
"""
import pathlib
import re
import sys

LOWEST = {"platform", "store"}
CORE = LOWEST | {"core"}
COLUMNS = CORE | {"columns"}
FEATURES = {"capture", "paste", "clipedit", "chooser", "actions", "mainwindow", "phone"}

# What each layer may include besides itself. A key with a slash is a part of a folder with
# rules of its own; a file belongs to the longest key its path starts with.
ALLOWED = {
    "platform": set(),             # the interfaces: no backend
    "platform/sim": {"platform"},
    "platform/x11": {"platform"},
    "platform/wayland": {"platform"},
    "platform/desktop": {"platform", "platform/x11", "platform/wayland"},  # picks the backends
    "store": set(),
    "core": LOWEST,
    "columns": CORE,
    **{feature: COLUMNS for feature in FEATURES},
    "views": COLUMNS | FEATURES,
    "startup": None,               # may include everything
    "main.cpp": None,
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def layer_of(relative):
    """The key of ALLOWED that a path (relative to src/, or an include) belongs to."""
    matches = [key for key in ALLOWED if relative == key or relative.startswith(key + "/")]
    return max(matches, key=len) if matches else None


def violations(src):
    found = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        relative = path.relative_to(src).as_posix()
        layer = layer_of(relative)
        if layer is None:
            found.append(f"{relative}: in no known layer (add its folder to ALLOWED)")
            continue
        allowed = ALLOWED[layer]
        if allowed is None:
            continue
        for included in INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace")):
            target = layer_of(included)
            if target is None or target == layer:
                continue  # a file of its own folder, or not one of ours
            if target not in allowed:
                found.append(f"{relative}: includes {included} ({layer} may not use {target})")
    return found


def main():
    src = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent / "src"
    if not src.is_dir():
        print(f"no such folder: {src}", file=sys.stderr)
        return 2
    found = violations(src)
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} include(s) against the direction of the layers", file=sys.stderr)
        return 1
    print("layers: every include goes one way")
    return 0


if __name__ == "__main__":
    sys.exit(main())
