#!/usr/bin/env python3
"""Prints the include graph between the source tree's folders and fails on
an edge that points up or sideways, or on a Qt header in the folders of
logic that must build without Qt.

Each folder has a layer; a file may include files of its own folder and of
folders on lower layers only. platform/ counts as its subfolders, since its
core is below the rest of it. Usage: scripts/include-graph.py [source dir]
"""

import pathlib
import re
import sys
from collections import Counter

# Lowest first. Folders on one layer never include each other.
LAYERS = [
    ["platform/core"],
    ["platform/gdi", "platform/sound", "platform/shell", "platform/win16", "platform/printsupport",
     "platform/svgsupport"],
    # Windows paint through the drawing layer and beep through the sound layer.
    ["platform/ui"],
    # The program manager's stand-in sits on the DDE transport of win16.
    ["platform/progman"],
    ["platform/framework"],
    ["applogic", "picture", "resources", "dosutil"],
    ["model", "installer", "launcher"],
    ["dialogs", "selector"],
    ["view"],
    ["app"],
    ["tools"],
    ["tests", "bench", "fuzz"],
]
# Logic that needs no window and is tested as plain C++: no Qt header at all.
QT_FREE = {"platform/core", "applogic", "model", "picture", "dosutil", "installer", "launcher"}
QT_INCLUDE = re.compile(r'^\s*#\s*include\s+<Q')
RANK = {folder: rank for rank, folder_list in enumerate(LAYERS) for folder in folder_list}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCES = (".cpp", ".h", ".hpp", ".cc")


def folder_of(path):
    """The layered folder a repository path lies in, or None outside them."""
    parts = pathlib.PurePosixPath(path).parts
    if len(parts) >= 2 and parts[0] == "platform":
        key = "platform/" + parts[1]
    elif parts:
        key = parts[0]
    else:
        return None
    return key if key in RANK else None


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    edges = Counter()
    examples = {}
    unknown = set()
    qt_in_logic = []
    for path in sorted(root.rglob("*")):
        rel = path.relative_to(root).as_posix()
        if path.suffix not in SOURCES or rel.startswith(("build/", ".")):
            continue
        source = folder_of(rel)
        if source is None:
            unknown.add(rel.split("/")[0])
            continue
        for line in path.read_text(errors="replace").splitlines():
            if source in QT_FREE and QT_INCLUDE.match(line):
                qt_in_logic.append(f"{rel}: {line.strip()}")
            match = INCLUDE.match(line)
            if not match:
                continue
            target = folder_of(match.group(1))
            if target is None or target == source:
                continue
            edges[(source, target)] += 1
            examples.setdefault((source, target), f"{rel}: {match.group(1)}")

    bad = []
    for (source, target), count in sorted(edges.items(), key=lambda e: (RANK[e[0][0]], e[0])):
        ok = RANK[source] > RANK[target]
        print(f"{source:20} -> {target:20} {count:4}{'' if ok else '   POINTS UP'}")
        if not ok:
            bad.append(examples[(source, target)])
    for folder in sorted(unknown):
        print(f"{folder}: a folder with sources but no layer; give it one in {pathlib.Path(__file__).name}")
    for example in bad:
        print(f"upward include: {example}")
    for example in qt_in_logic:
        print(f"Qt in code that must not need it: {example}")
    if bad or unknown or qt_in_logic:
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
