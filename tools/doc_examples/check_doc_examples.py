#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that the code examples of the project's Markdown guides are read from the code.

A fenced block preceded by a line `<!-- example: path/to/file -->` must appear in that file:
its lines, with leading and trailing blanks ignored, in the same order and one after another;
a line of the block that is only `…` stands for any number of lines of the file. A guide
whose example drifted from the code fails with the block and the file named.

    check_doc_examples.py SOURCE_DIR GUIDE.md...
"""
import re
import sys
from pathlib import Path

MARKER = re.compile(r"<!--\s*example:\s*(\S+)\s*-->")
GAP = "…"


def blocks(text):
    """(line number, file, block lines) for each marked block of a guide."""
    lines = text.splitlines()
    i = 0
    while i < len(lines):
        m = MARKER.search(lines[i])
        if m and i + 1 < len(lines) and lines[i + 1].startswith("```"):
            start = i + 2
            end = start
            while end < len(lines) and not lines[end].startswith("```"):
                end += 1
            yield i + 1, m.group(1), lines[start:end]
            i = end
        i += 1


def pieces(block):
    """The block split at its gap lines into runs of stripped, non-empty lines."""
    runs, run = [], []
    for line in block:
        s = line.strip()
        if s == GAP:
            runs.append(run)
            run = []
        elif s:
            run.append(s)
    runs.append(run)
    return [r for r in runs if r]


def found_in(runs, source_lines):
    """True when the runs appear in the source in order, each as consecutive lines."""
    stripped = [s.strip() for s in source_lines]
    stripped = [s for s in stripped if s]
    at = 0
    for run in runs:
        for start in range(at, len(stripped) - len(run) + 1):
            if stripped[start:start + len(run)] == run:
                at = start + len(run)
                break
        else:
            return False
    return True


def check(source_dir, guide):
    failures, count = [], 0
    for line_no, path, block in blocks(guide.read_text(encoding="utf-8")):
        count += 1
        source = source_dir / path
        if not source.is_file():
            failures.append(f"{guide.name}:{line_no}: {path} does not exist")
        elif not found_in(pieces(block), source.read_text(encoding="utf-8").splitlines()):
            failures.append(f"{guide.name}:{line_no}: the example is no longer in {path}")
    if count == 0:
        failures.append(f"{guide.name}: no marked example")
    return failures


def main(argv):
    source_dir = Path(argv[1])
    failures = [f for g in argv[2:] for f in check(source_dir, Path(g))]
    for f in failures:
        print(f, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
