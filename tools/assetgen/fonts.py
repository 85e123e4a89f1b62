"""The two fonts the game loads, copied unchanged from Debian's packages, and the record of where every
typeface came from."""

import shutil
import subprocess
from dataclasses import dataclass
from pathlib import Path

from . import palette as p


@dataclass(frozen=True)
class Typeface:
    path: str
    package: str
    family: str
    copyright: str
    use: str


SHIPPED = {
    # Game's file name: the typeface copied under it.
    "MyFont.ttf": Typeface(
        p.ROUNDED,
        "fonts-quicksand",
        "Quicksand Bold",
        "Copyright 2011 The Quicksand Project Authors",
        "word label, level label, coin balance, level list labels",
    ),
    "Marker Felt.ttf": Typeface(
        p.HANDWRITTEN,
        "fonts-comic-neue",
        "Comic Neue Bold",
        "Copyright 2014-2016 Craig Rozynski, 2014 Hrant Papazian, 2016 Brandon Schoech",
        "messages and the play clock",
    ),
}

DRAWN_ONLY = [
    Typeface(
        p.HEAVY,
        "fonts-cantarell",
        "Cantarell ExtraBold",
        "Copyright 2009-2011 Understanding Limited, 2010-2011 Jakub Steiner",
        "letters on the tiles, banner and ribbon words",
    ),
    Typeface(
        p.DISPLAY,
        "fonts-league-spartan",
        "League Spartan Black",
        "Copyright 2011-2020 Micah Rich, 2011-2018 Caroline Hadilaksono, 2011-2020 Tyler Finck",
        "the title, the letters on the level list's backdrop",
    ),
]


def _version(package):
    return subprocess.run(
        ["dpkg-query", "-W", "-f=${Version}", package], capture_output=True, text=True, check=True
    ).stdout


def copy_fonts(out):
    """Copies the game's fonts byte for byte and each package's licence file beside them."""
    licences = out / "licenses"
    licences.mkdir(exist_ok=True)
    for name, face in SHIPPED.items():
        shutil.copyfile(face.path, out / name)
        shutil.copyfile(f"/usr/share/doc/{face.package}/copyright", licences / f"{face.package}.txt")


RECORD = """# Where the assets come from

Every image, sprite sheet, particle file and sound here is drawn or synthesised for this game by
`tools/make_assets.py` (no third-party artwork, samples or recordings) and is part of the project. Run the
tool to make them again.

## Fonts shipped with the game

Copied unchanged from Debian's packages under the names the game loads. Both are under the SIL Open Font
License 1.1, which allows bundling them with software as long as the copyright and the licence go with
them: the full text of each package's copyright file is in `licenses/`. The files keep their own internal
font names; only the file names differ, so no Reserved Font Name is used for anything else.

| file | typeface | Debian package (version) | copyright | licence | used for |
|---|---|---|---|---|---|
{shipped}

"Marker Felt.ttf" holds Comic Neue's OpenType (CFF) font file; FreeType reads a font by its content, not
by its name.

## Typefaces drawn into pictures (not shipped)

Text baked into the images was set in these fonts. Pictures made with a font are not covered by the
font's licence; they are credited here all the same.

| typeface | Debian package (version) | copyright | licence | used for |
|---|---|---|---|---|
{drawn}

## Tools

Pillow and NumPy (python3-pil, python3-numpy) draw and synthesise; LAME (lame) encodes the MP3 files.
"""


def _package(face):
    return f"{face.package} ({_version(face.package)})"


def licence_record():
    shipped = [
        f"| {name} | {face.family} ({Path(face.path).name}) | {_package(face)} | {face.copyright} | OFL-1.1 "
        f"| {face.use} |"
        for name, face in SHIPPED.items()
    ]
    drawn = [
        f"| {face.family} | {_package(face)} | {face.copyright} | OFL-1.1 | {face.use} |"
        for face in DRAWN_ONLY
    ]
    return RECORD.format(shipped="\n".join(shipped), drawn="\n".join(drawn))
