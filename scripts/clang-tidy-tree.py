#!/usr/bin/env python3
"""Runs clang-tidy over every source file of ours in a build's compile
database, with run-clang-tidy -j, and fails on any finding.

A file that passed is remembered (in BUILD/clang-tidy-passed) under a key
made of its compile command, the contents of every file of ours it
includes (as ninja recorded them when it built the file), the stamps of the system
headers, the .clang-tidy files and clang-tidy's version; it is checked
again only when one of those changed. So after the first run only what
changed is checked.

Usage: scripts/clang-tidy-tree.py BUILD_DIR [-j JOBS]
"""

import argparse
import hashlib
import json
import os
import pathlib
import re
import shlex
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
ANSI = re.compile(r"\x1b\[[0-9;]*m")
FINDING = re.compile(r"^(/\S+?):\d+:\d+: (warning|error): ")
# run-clang-tidy prints the command of each file before that file's findings.
FILE_HEADER = re.compile(r"^clang-tidy\S*\s.*\s(/\S+)$")


def our_entries(build):
    entries = json.loads((build / "compile_commands.json").read_text())
    build_prefix = str(ROOT / "build") + os.sep
    ours = {}
    for entry in entries:
        path = str(pathlib.Path(entry["directory"], entry["file"]).resolve())
        if path.startswith(str(ROOT) + os.sep) and not path.startswith(build_prefix):
            ours[path] = entry
    return ours


def object_of(entry):
    args = shlex.split(entry["command"]) if "command" in entry else entry.get("arguments", [])
    return args[args.index("-o") + 1] if "-o" in args else None


def recorded_dependencies(build, entries):
    """The inputs that ninja recorded for each object file (ninja -t deps), by object."""
    objects = [o for o in (object_of(e) for e in entries) if o]
    deps = {}
    current = None
    run = subprocess.run(["ninja", "-C", str(build), "-t", "deps", *objects], capture_output=True, text=True)
    for line in run.stdout.splitlines():
        if not line.startswith(" ") and ": #deps" in line:
            current = line.split(": #deps")[0] if "(VALID)" in line else None
            if current:
                deps[current] = []
        elif current and line.strip():
            deps[current].append(pathlib.Path(build, line.strip()).resolve())
    return deps


def key_of(entry, deps, common):
    if deps is None:
        return None
    digest = hashlib.sha256(common)
    digest.update(entry.get("command", " ".join(entry.get("arguments", []))).encode())
    for dep in sorted(set(deps)):
        try:
            if str(dep).startswith(str(ROOT) + os.sep):
                digest.update(str(dep).encode() + dep.read_bytes())
            else:
                stat = dep.stat()
                digest.update(f"{dep}:{stat.st_size}:{stat.st_mtime_ns}".encode())
        except OSError:
            return None
    return digest.hexdigest()


def common_key(tidy):
    version = subprocess.run([tidy, "--version"], capture_output=True, text=True).stdout
    parts = [version.encode()]
    for config in sorted(ROOT.glob("**/.clang-tidy")):
        if "build" not in config.relative_to(ROOT).parts:
            parts.append(str(config).encode() + config.read_bytes())
    return b"\0".join(parts)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("-j", type=int, default=os.cpu_count() or 2)
    options = parser.parse_args()
    build = pathlib.Path(options.build).resolve()
    tidy = "clang-tidy"
    passed_dir = build / "clang-tidy-passed"
    passed_dir.mkdir(exist_ok=True)

    entries = our_entries(build)
    common = common_key(tidy)
    recorded = recorded_dependencies(build, entries.values())
    keys = {path: key_of(entry, recorded.get(object_of(entry)), common) for path, entry in entries.items()}
    stale = sorted(p for p, k in keys.items() if k is None or not (passed_dir / k).exists())
    if not stale:
        print(f"clang-tidy: {len(entries)} files, none changed since they passed")
        return 0
    print(f"clang-tidy: checking {len(stale)} of {len(entries)} files with {options.j} jobs")

    files_regex = "^(" + "|".join(re.escape(p) for p in stale) + ")$"
    run = subprocess.run(
        ["run-clang-tidy", "-p", str(build), "-j", str(options.j), "-quiet",
         "-extra-arg=-Wno-unknown-warning-option", files_regex],
        capture_output=True, text=True)
    output = ANSI.sub("", run.stdout + run.stderr)

    failed = set()
    findings = []
    current = None
    for line in output.splitlines():
        header = FILE_HEADER.match(line)
        if header:
            current = header.group(1)
            continue
        finding = FINDING.match(line)
        if finding:
            findings.append(line)
            if current:
                failed.add(current)
    # A crash of clang-tidy without findings tells nothing about the files.
    if findings or run.returncode == 0:
        for path in stale:
            if path not in failed and keys[path]:
                (passed_dir / keys[path]).touch()

    if findings or run.returncode != 0:
        for line in sorted(set(findings)):
            print(line.replace(str(ROOT) + os.sep, ""))
        if not findings:
            print(output[-4000:])
        print(f"clang-tidy: {len(set(findings))} findings")
        return 1
    print("clang-tidy: no findings")
    return 0


if __name__ == "__main__":
    sys.exit(main())
