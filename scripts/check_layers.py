#!/usr/bin/env python3
"""Fails when a file under src/ includes a header of a layer it may not use.

The layers run one way: platform and store at the bottom, core (App and the shared records)
and columns (the column and slot model) above them, the features above those, the windows
above the features, and startup, the composition root, on top. A feature reaches another
feature only through core or columns.

Each include is resolved as the compiler resolves it: a quoted name in the including file's
own folder first, then (quoted or in angle brackets) in the include folders the build gives,
which for src/ is src/ itself. So `<core/App.h>`, `"../core/App.h"`, `"store/../core/App.h"`
and a name relative to the file's folder are all seen for what they reach, and every C or C++
file is read, whatever its extension. A name found nowhere in src/ is not ours (Qt, the
system, a header generated into the build folder).

Usage: check_layers.py [SRC_FOLDER]   (default: the src/ beside this script's folder)
"""
import os
import pathlib
import re
import sys

LOWEST = {"platform", "store"}
CORE = LOWEST | {"core"}
COLUMNS = CORE | {"columns"}
FEATURES = {"capture", "paste", "clipedit", "chooser", "actions", "window", "phone"}

# What each layer may include besides itself. A key with a slash is a part of a folder with
# rules of its own; a file belongs to the longest key its path starts with.
ALLOWED = {
    "platform": set(),             # the interfaces: no backend
    "platform/sim": {"platform"},
    "platform/x11": {"platform"},
    "platform/wayland": {"platform"},
    "platform/win32": {"platform"},
    "platform/desktop": {"platform", "platform/x11", "platform/wayland", "platform/win32"},  # picks the backends
    "store": set(),
    "core": LOWEST,
    "columns": CORE,
    **{feature: COLUMNS for feature in FEATURES},
    "views": COLUMNS | FEATURES,
    "startup": None,               # may include everything
    "main.cpp": None,
}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)
SOURCE_SUFFIXES = {".h", ".hh", ".hpp", ".hxx", ".inl", ".ipp", ".tpp", ".c", ".cc", ".cpp", ".cxx"}


def layer_of(relative):
    """The key of ALLOWED that a path relative to src/ belongs to."""
    matches = [key for key in ALLOWED if relative == key or relative.startswith(key + "/")]
    return max(matches, key=len) if matches else None


def resolve(src, including, name, quoted):
    """The path relative to src/ of the file an include reaches, or None when it reaches no file
    of src/. The build's only include folder of ours is src/ itself."""
    folders = ([including.parent] if quoted else []) + [src]
    for folder in folders:
        candidate = pathlib.Path(os.path.normpath(folder / name))
        if candidate.is_file():
            try:
                return candidate.relative_to(src).as_posix()
            except ValueError:
                return None  # outside src/: "../" past its top
    return None


def violations(src):
    found = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
            continue
        relative = path.relative_to(src).as_posix()
        layer = layer_of(relative)
        if layer is None:
            found.append(f"{relative}: in no known layer (add its folder to ALLOWED)")
            continue
        allowed = ALLOWED[layer]
        if allowed is None:
            continue
        for quote, name in INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace")):
            reached = resolve(src, path, name, quoted=quote == '"')
            target = layer_of(reached) if reached else None
            if target is None or target == layer:
                continue  # a file of its own folder, or not one of ours
            if target not in allowed:
                spelled = f"{quote}{name}{'>' if quote == '<' else quote}"
                found.append(f"{relative}: includes {spelled}, which is {reached} ({layer} may not use {target})")
    return found


def main():
    src = (pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent / "src").resolve()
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
