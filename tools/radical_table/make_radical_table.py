#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the table of CJK radicals and the unified ideographs they stand for, from
Unicode's character data, as lines of a C++ array: {0x2F29, 0x5C0F},  // KANGXI RADICAL SMALL

    make_radical_table.py --unicode-data DIR --out FILE

A CJK face draws a radical (U+2E80-U+2FDF) with the glyph of its ideograph, and a PDF
writer that names each glyph's character by the lowest code point the face maps to it names
the radical: the PDF's text reads ⼩树苗 for 小树苗. The table lets the PDF be mended.

Each code point of the blocks "CJK Radicals Supplement" and "Kangxi Radicals" (Blocks.txt)
gets the ideograph of its decomposition (UnicodeData.txt) when that is a single unified
ideograph, else the one of EquivalentUnifiedIdeograph.txt; a code point with neither (an
unassigned one) is left out.
"""
import argparse
import os
import sys

RADICAL_BLOCKS = ("CJK Radicals Supplement", "Kangxi Radicals")
IDEOGRAPH_BLOCK_PREFIX = "CJK Unified Ideographs"


def data_lines(path):
    """The fields of each line of a Unicode data file, comments and blank lines left out."""
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                yield [field.strip() for field in line.split(";")]


def code_range(text):
    first, _, last = text.partition("..")
    return range(int(first, 16), int(last or first, 16) + 1)


def blocks(folder):
    ranges = {}
    for fields in data_lines(os.path.join(folder, "Blocks.txt")):
        ranges[fields[1]] = code_range(fields[0])
    return ranges


def radical_table(folder):
    ranges = blocks(folder)
    radicals = [c for name in RADICAL_BLOCKS for c in ranges[name]]
    ideographs = [r for name, r in ranges.items() if name.startswith(IDEOGRAPH_BLOCK_PREFIX)]

    def is_ideograph(c):
        return any(c in r for r in ideographs)

    names, decomposed = {}, {}
    for fields in data_lines(os.path.join(folder, "UnicodeData.txt")):
        code = int(fields[0], 16)
        names[code] = fields[1]
        parts = [p for p in fields[5].split() if not p.startswith("<")]
        if len(parts) == 1 and is_ideograph(int(parts[0], 16)):
            decomposed[code] = int(parts[0], 16)
    equivalent = {}
    for fields in data_lines(os.path.join(folder, "EquivalentUnifiedIdeograph.txt")):
        for code in code_range(fields[0]):
            equivalent[code] = int(fields[1], 16)

    table = []
    for code in radicals:
        ideograph = decomposed.get(code, equivalent.get(code))
        if ideograph is not None:
            table.append((code, ideograph, names.get(code, "")))
    return table


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--unicode-data", required=True, help="the folder of UnicodeData.txt")
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    table = radical_table(args.unicode_data)
    if not table:
        print("error: no radical found in " + args.unicode_data, file=sys.stderr)
        return 1
    text = "// Made by tools/radical_table/make_radical_table.py from Unicode's character data.\n"
    text += "".join(f"{{0x{c:04X}, 0x{i:04X}}},  // {name}\n" for c, i, name in table)
    with open(args.out, "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
