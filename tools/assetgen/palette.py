"""The game's colours and typefaces, shared by every picture so the screens read as one set."""

VIOLET = (138, 88, 240)
INK = (52, 28, 96)
PINK = (255, 96, 150)
ORANGE = (255, 146, 48)
YELLOW = (255, 196, 46)
GOLD = (250, 184, 30)
GREEN = (58, 196, 92)
BLUE = (58, 152, 240)
TEAL = (32, 184, 176)
RED = (238, 76, 88)
CREAM = (255, 250, 240)
LAVENDER = (236, 230, 255)
WHITE = (255, 255, 255)

# The board and wheel stand on a light sky-to-peach wash; dark text and pale panels both read on it.
SKY_TOP = (186, 200, 255)
SKY_MIDDLE = (222, 214, 255)
PEACH_BOTTOM = (255, 226, 208)

# What the game writes over our pictures (it colours its labels itself); used for the contrast checks.
WORD_LABEL_BLUE = (0, 0, 255)
PAGE_LABEL_PINK = (255, 182, 193)

FONT_DIRS = {
    "quicksand": "/usr/share/fonts/truetype/quicksand/",
    "comic-neue": "/usr/share/fonts/opentype/comic-neue/",
    "cantarell": "/usr/share/fonts/opentype/cantarell/",
    "league-spartan": "/usr/share/fonts/opentype/league-spartan/",
}
ROUNDED = FONT_DIRS["quicksand"] + "Quicksand-Bold.ttf"
HANDWRITTEN = FONT_DIRS["comic-neue"] + "ComicNeue-Bold.otf"
HEAVY = FONT_DIRS["cantarell"] + "Cantarell-ExtraBold.otf"
DISPLAY = FONT_DIRS["league-spartan"] + "LeagueSpartan-Black.otf"


def mix(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def lighter(colour, amount):
    return mix(colour[:3], WHITE, amount)


def darker(colour, amount):
    return mix(colour[:3], (0, 0, 0), amount)
