#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes font subsets into the program folder: for each installed face named on the
command line, a small font with only the characters the suite's own texts use.

A CJK face holds some 65,000 glyphs in a 20-30 MB file. The programs draw a few hundred of
them, scattered through the file, and every glyph read from a mapped font file brings about
64 KiB of it into the process (the kernel maps the pages around each one read; on a cold
disk it reads them too). The subsets keep the glyphs, outlines, hints and metrics of the
installed face unchanged, under a family name of their own, so that text draws the same; a
character a subset lacks (a tip a teacher typed) is drawn from the installed face.

    make_font_subsets.py --list-characters FILE --sources DIR ... --texts FILE ...
    make_font_subsets.py --characters FILE --out DIR --face "Noto Serif CJK SC:Regular" ...

The first writes the characters into FILE, and only when they differ from what FILE holds,
so that the build cuts the faces again (some 20 seconds) only when the characters change,
not at every edit of a source. The second cuts the faces to the characters of FILE.

Characters: printable ASCII, those the auto-hinter measures a face by, every non-ASCII
character in the string literals of the .cpp and .h files under the --sources folders (test
folders left out), and every character of the --texts files. A face that is not installed
fails the build: the programs would draw with the whole installed face, at several times the
memory.

Output file names: the family without blanks, "-", the style, and .otf (CFF outlines) or
.ttf (TrueType outlines), e.g. NotoSerifCJKSC-Regular.otf. The family inside is the
installed one followed by SUBSET_SUFFIX.
"""
import argparse
import logging
import os
import re
import subprocess
import sys

SUBSET_SUFFIX = " XSM"
# Shaping tables for vertical text and for the Japanese, Korean and traditional forms of
# the same characters: the programs draw simplified Chinese across, so these glyphs would
# only take room.
DROPPED_FEATURES = {"vert", "vrt2", "vkna", "vkrn", "vpal", "vhal", "valt", "locl"}
# The characters FreeType's auto-hinter measures a CJK face by (its standard characters and
# the strings it finds the blue zones in). It hints from these a face without hints of its
# own, and any face on a desktop whose font settings ask for it; missing from a subset, they
# would give other zones, and glyphs drawn a pixel apart from the installed face's.
AUTOHINTER_CJK = ("田囗"
                  "他们你來們到和地对對就席我时時會来為能舰說说这這齊军同已愿既星是景民照现現理用置要軍那配里開雷露面顾"
                  "个为人他以们你來個們到和大对對就我时時有来為要說说主些因它想意理生當看着置者自著裡过还进進過道還里面")
STRING_LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def source_characters(folders):
    chars = set()
    for folder in folders:
        for root, dirs, files in os.walk(folder):
            dirs[:] = sorted(d for d in dirs if d != "tests")
            for name in sorted(files):
                if not name.endswith((".cpp", ".h")):
                    continue
                with open(os.path.join(root, name), encoding="utf-8") as f:
                    for literal in STRING_LITERAL.finditer(f.read()):
                        chars.update(c for c in literal.group(1) if ord(c) > 0x7F)
    return chars


def text_characters(files):
    chars = set()
    for path in files:
        with open(path, encoding="utf-8") as f:
            chars.update(c for c in f.read() if not c.isspace() or c == " ")
    return chars


def suite_characters(sources, texts):
    return ({chr(c) for c in range(0x20, 0x7F)} | set(AUTOHINTER_CJK) | source_characters(sources)
            | text_characters(texts))


def write_if_changed(path, text):
    """Writes `text` into `path` unless it holds that already; True when it wrote."""
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return False
    except FileNotFoundError:
        pass
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return True


def installed_face(family, style):
    """The file and face index fontconfig gives for family:style, when that family is installed."""
    out = subprocess.run(["fc-match", "-f", "%{file}\n%{index}\n%{family}\n", f"{family}:style={style}"],
                         capture_output=True, text=True, check=False).stdout.split("\n")
    if len(out) < 3 or family not in out[2].split(","):
        return None
    return out[0], int(out[1])


def file_stem(family, style):
    return family.replace(" ", "") + "-" + style


def rename(font, family, style):
    """Gives the subset a family of its own, so it never stands in for the installed face."""
    new_family = family + SUBSET_SUFFIX
    postscript = (new_family + "-" + style).replace(" ", "")
    names = font["name"]
    for record in list(names.names):
        if record.nameID in (1, 16):
            names.setName(new_family, record.nameID, record.platformID, record.platEncID, record.langID)
        elif record.nameID in (3, 4):
            names.setName(new_family + " " + style, record.nameID, record.platformID, record.platEncID, record.langID)
        elif record.nameID == 6:
            names.setName(postscript, 6, record.platformID, record.platEncID, record.langID)
    if "CFF " in font:
        font["CFF "].cff.fontNames = [postscript]


def write_subset(path, index, family, style, chars, out_dir):
    # Imported here: listing the characters, which runs at every edit of a source, needs
    # none of fontTools.
    from fontTools import subset
    from fontTools.ttLib import TTFont

    font = TTFont(path, fontNumber=index, lazy=False)
    options = subset.Options()
    options.name_IDs = ["*"]  # keeps the copyright and licence records
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.layout_features = sorted(set(options.layout_features) - DROPPED_FEATURES)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(ord(c) for c in chars))
    subsetter.subset(font)
    rename(font, family, style)
    name = file_stem(family, style) + (".otf" if "CFF " in font else ".ttf")
    font.save(os.path.join(out_dir, name))
    return name


def cut_faces(faces, chars, out_dir):
    os.makedirs(out_dir, exist_ok=True)
    missing = []
    for face in faces:
        family, style = face.rsplit(":", 1)
        # An earlier subset of the face goes, also when the face is no longer installed.
        for extension in (".otf", ".ttf"):
            old = os.path.join(out_dir, file_stem(family, style) + extension)
            if os.path.exists(old):
                os.remove(old)
        found = installed_face(family, style)
        if not found:
            missing.append(f"{family} {style}")
            continue
        write_subset(found[0], found[1], family, style, chars, out_dir)
    for face in missing:
        print(f"error: the face {face} is not installed (Debian: fonts-noto-cjk), so it cannot be cut",
              file=sys.stderr)
    return 1 if missing else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--list-characters", metavar="FILE", help="write the suite's characters into FILE")
    parser.add_argument("--sources", nargs="*", default=[])
    parser.add_argument("--texts", nargs="*", default=[])
    parser.add_argument("--characters", metavar="FILE", help="cut the faces to the characters of FILE")
    parser.add_argument("--out")
    parser.add_argument("--face", action="append", default=[], help="FAMILY:STYLE")
    args = parser.parse_args()
    if args.list_characters:
        chars = suite_characters(args.sources, args.texts)
        write_if_changed(args.list_characters, "".join(sorted(chars)))
        return 0
    if not args.characters or not args.out:
        parser.error("either --list-characters, or --characters and --out")
    # fontTools reports each table it drops or repairs (an old Apple table, a padded glyph
    # table): nothing the subsets need.
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    with open(args.characters, encoding="utf-8") as f:
        chars = set(f.read())
    return cut_faces(args.face, chars, args.out)


if __name__ == "__main__":
    sys.exit(main())
