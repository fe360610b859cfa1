#!/usr/bin/env python3
"""Runs clang-tidy over every source file of ours in a build's compile
database, with run-clang-tidy -j, and fails on any finding.

A file that passed is remembered under a key made of its compile command,
the contents of every file it includes (as ninja recorded them when it
built the file), the .clang-tidy files and clang-tidy's version; it is
checked again only when one of those changed. The key names the files of
ours relative to the checkout, so it is the same in every clone and on
every machine with the same system headers. Passes are remembered in the
user's cache folder (so a fresh clone on this machine checks only what
changed) and may be read from a committed record, which --record rewrites
with the keys of the tree as it stands, so a fresh machine skips what
passed before it was committed.

Usage: scripts/clang-tidy-tree.py BUILD_DIR [-j JOBS] [--record]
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
RECORD = ROOT / "scripts" / "clang-tidy-passed.txt"


def cache_dir():
    base = os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache")
    return pathlib.Path(base, "pipwik", "clang-tidy-passed")


def portable(data):
    """The text with the checkout's own path taken out."""
    return data.replace(str(ROOT).encode(), b"@ROOT@")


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


def system_digest(path, memo):
    """A system header's contents, hashed once per run however many files include it."""
    if path not in memo:
        memo[path] = hashlib.sha256(path.read_bytes()).digest()
    return memo[path]


def key_of(entry, deps, common, memo):
    if deps is None:
        return None
    digest = hashlib.sha256(common)
    digest.update(portable(entry.get("command", " ".join(entry.get("arguments", []))).encode()))
    # By name as the key sees it, so that the order is the same wherever the
    # checkout lies.
    inputs = []
    try:
        for dep in set(deps):
            if str(dep).startswith(str(ROOT) + os.sep):
                inputs.append((str(dep.relative_to(ROOT)), hashlib.sha256(portable(dep.read_bytes())).digest()))
            else:
                inputs.append((str(dep), system_digest(dep, memo)))
    except OSError:
        return None
    for name, contents in sorted(inputs):
        digest.update(name.encode() + b"\0" + contents)
    return digest.hexdigest()


def known_passes(cache):
    known = {p.name for p in cache.iterdir()} if cache.is_dir() else set()
    if RECORD.exists():
        known.update(line.strip() for line in RECORD.read_text().splitlines() if line.strip())
    return known


def write_record(keys):
    RECORD.write_text("".join(f"{k}\n" for k in sorted(set(keys))))
    print(f"clang-tidy: recorded {len(set(keys))} passes in {RECORD.relative_to(ROOT)}")


def common_key(tidy):
    version = subprocess.run([tidy, "--version"], capture_output=True, text=True).stdout
    parts = [version.encode()]
    for config in sorted(ROOT.glob("**/.clang-tidy")):
        if "build" not in config.relative_to(ROOT).parts:
            parts.append(str(config.relative_to(ROOT)).encode() + config.read_bytes())
    return b"\0".join(parts)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("-j", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--record", action="store_true",
                        help="rewrite the committed record when every file passes")
    parser.add_argument("--stale", action="store_true",
                        help="only list the files that would be checked")
    options = parser.parse_args()
    build = pathlib.Path(options.build).resolve()
    tidy = "clang-tidy"
    passed_dir = cache_dir()
    passed_dir.mkdir(parents=True, exist_ok=True)

    entries = our_entries(build)
    common = common_key(tidy)
    recorded = recorded_dependencies(build, entries.values())
    memo = {}
    keys = {path: key_of(entry, recorded.get(object_of(entry)), common, memo) for path, entry in entries.items()}
    known = known_passes(passed_dir)
    stale = sorted(p for p, k in keys.items() if k is None or k not in known)
    if not stale:
        print(f"clang-tidy: {len(entries)} files, none changed since they passed")
        if options.record:
            write_record(keys.values())
        return 0
    if options.stale:
        print("\n".join(str(pathlib.Path(p).relative_to(ROOT)) for p in stale))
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
    if options.record and all(keys.values()):
        write_record(keys.values())
    return 0


if __name__ == "__main__":
    sys.exit(main())
