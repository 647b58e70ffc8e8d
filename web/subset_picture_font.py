#!/usr/bin/python3
"""Writes the part of the colour picture font that the game uses: the characters named
in the given folders' content and sources (the whole font is about 11 MB; the page
downloads only these).

    subset_picture_font.py FONT OUT FOLDER...
"""

import pathlib
import sys

from fontTools import subset

SUFFIXES = {".json", ".xml", ".cpp", ".h"}


def used_characters(folders):
    found = set()
    for folder in folders:
        for path in pathlib.Path(folder).rglob("*"):
            if path.suffix in SUFFIXES and path.is_file():
                found.update(ch for ch in path.read_text(encoding="utf-8", errors="ignore") if ord(ch) >= 0x2000)
    return "".join(sorted(found))


def main(font, out, *folders):
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    loaded = subset.load_font(font, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=used_characters(folders))
    subsetter.subset(loaded)
    subset.save_font(loaded, out, options)


if __name__ == "__main__":
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
