"""The program's icon: the play screen's wheel with three of its letter tiles, as a player knows the game."""

import math

from PIL import Image

from .panels import wheel_background
from .tiles import letter_tile

SIZE = 256
TILE = 96
# Where the tiles sit round the wheel's centre, clockwise from the top, and how far out.
LETTERS = (("l", -90), ("e", 30), ("x", 150))
REACH = 62


def app_icon():
    icon = Image.new("RGBA", (SIZE, SIZE), (0, 0, 0, 0))
    icon.alpha_composite(wheel_background().resize((SIZE, SIZE), Image.LANCZOS))
    for letter, degrees in LETTERS:
        tile = letter_tile(letter).resize((TILE, TILE), Image.LANCZOS)
        a = math.radians(degrees)
        x = SIZE / 2 + REACH * math.cos(a) - TILE / 2
        y = SIZE / 2 + REACH * math.sin(a) - TILE / 2
        icon.alpha_composite(tile, (int(round(x)), int(round(y))))
    return icon
