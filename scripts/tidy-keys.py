#!/usr/bin/env python3
"""Prints "KEY FILE" for each source FILE that the build in BUILD_DIR has compiled: a hash of
everything clang-tidy's verdict on FILE depends on, that is the clang-tidy version, the .clang-tidy
file, the compile command and the contents of the file and of every header it includes (as the
build's dependency log lists them). Paths are taken relative to the checkout, so another clone of
the same sources gets the same keys. A file the build has no dependency record of gets no line,
and is checked afresh.

Usage: scripts/tidy-keys.py BUILD_DIR FILE...
"""
import hashlib
import json
import os
import shlex
import subprocess
import sys


def main():
    build, files = sys.argv[1], sys.argv[2:]
    root = os.getcwd() + "/"
    common = hashlib.sha256()
    common.update(subprocess.run(["clang-tidy", "--version"], capture_output=True, check=True).stdout)
    with open(".clang-tidy", "rb") as config:
        common.update(config.read())

    # The compile command and the object of each file, with the checkout's path taken out.
    commands = {}
    with open(os.path.join(build, "compile_commands.json")) as database:
        for entry in json.load(database):
            args = shlex.split(entry["command"])
            if "-o" not in args:
                continue
            path = os.path.relpath(entry["file"], root)
            commands[path] = (entry["command"].replace(root, ""), args[args.index("-o") + 1])

    wanted = [f for f in files if f in commands]
    objects = [commands[f][1] for f in wanted]
    deps = subprocess.run(["ninja", "-C", build, "-t", "deps", *objects], capture_output=True, text=True).stdout
    headers = {}
    current = None
    for line in deps.splitlines():
        if line and not line.startswith(" "):
            current = line.split(":")[0]
            # "#deps N, deps mtime M (STALE)": the build has changed since, so no key.
            headers[current] = None if "STALE" in line or "deps not found" in line else []
        elif line.strip() and current is not None and headers[current] is not None:
            headers[current].append(line.strip())

    sums = {}

    def summed(path):
        """The name of `path` as the checkout knows it and a hash of its contents; None if unreadable."""
        full = os.path.normpath(path if os.path.isabs(path) else os.path.join(build, path))
        if full not in sums:
            try:
                with open(full, "rb") as source:
                    sums[full] = (full.removeprefix(root) + " " + hashlib.sha256(source.read()).hexdigest()).encode()
            except OSError:
                sums[full] = None
        return sums[full]

    for path in wanted:
        command, obj = commands[path]
        included = headers.get(obj)
        if not included:
            continue
        key = common.copy()
        key.update(command.encode())
        for header in [os.path.join(root, path)] + included:
            value = summed(header)
            if value is None:
                break
            key.update(value)
        else:
            print(key.hexdigest(), path)

if __name__ == "__main__":
    main()
