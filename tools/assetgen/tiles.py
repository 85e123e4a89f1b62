"""Letter tiles, the empty answer cell and the finger probe."""

import string

from . import palette as p
from .drawing import Canvas, candy, circle, rounded_rect, shrink, subtract, text_mask, vertical_gradient

TILE = 160
# The tile leaves a margin for its shadow, so cells set edge to edge at the tightest scale still show a gap.
TILE_BODY = (8, 5, 152, 145)
TILE_RADIUS = 34


def letter_tile(letter):
    c = Canvas(TILE, TILE)
    body = rounded_rect(c, TILE_BODY, TILE_RADIUS)
    candy(c, body, p.ORANGE, depth=6, gloss=0.5)
    glyph = text_mask(c, letter.upper(), p.HEAVY, 104, (80, 77))
    c.shadow(glyph, offset=(0, 4), blur=1.5, colour=p.darker(p.ORANGE, 0.45), opacity=0.7)
    c.paint(glyph, p.WHITE)
    return c.finish()


def letter_tiles():
    return {f"{letter}.png": letter_tile(letter) for letter in string.ascii_lowercase}


def answer_cell():
    """An empty slot pressed into the board: pale face, darker upper lip where the light does not reach."""
    c = Canvas(TILE, TILE)
    body = rounded_rect(c, TILE_BODY, TILE_RADIUS)
    c.shadow(body, offset=(0, 3), blur=2, colour=(255, 255, 255), opacity=0.9)
    c.paint(body, vertical_gradient(c, [(0.0, (200, 186, 246)), (1.0, p.LAVENDER)], 5, 145))
    inner = shrink(c, body, 7)
    c.paint(inner, vertical_gradient(c, [(0.0, (226, 218, 255)), (1.0, (246, 243, 255))], 12, 140))
    c.paint(subtract(body, shrink(c, body, 2)), (176, 158, 236), 0.9)
    return c.finish()


def finger_probe():
    """Never drawn; its 40 x 40 size is how far a fingertip reaches on the wheel."""
    c = Canvas(40, 40)
    c.paint(
        circle(c, 20, 20, 16), vertical_gradient(c, [(0.0, p.lighter(p.VIOLET, 0.4)), (1.0, p.VIOLET)]), 0.6
    )
    return c.finish()
