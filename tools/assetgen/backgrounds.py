"""The two full-screen backdrops (768 x 1024): kept light so the game's dark and blue texts read on them."""

import math
import random

from PIL import Image, ImageFilter

from . import palette as p
from .drawing import (
    Canvas,
    circle,
    polygon,
    radial_gradient,
    star_points,
    text_mask,
    union,
    vertical_gradient,
)

WIDTH, HEIGHT = 768, 1024


def _bokeh(c, rng, count, colours):
    for _ in range(count):
        r = rng.uniform(18, 80)
        spot = circle(c, rng.uniform(-40, WIDTH + 40), rng.uniform(-40, HEIGHT + 40), r)
        c.paint(
            spot.filter(ImageFilter.GaussianBlur(c.px(r * 0.25))), rng.choice(colours), rng.uniform(0.12, 0.3)
        )


def _twinkles(c, rng, count):
    for _ in range(count):
        x, y, r = rng.uniform(20, WIDTH - 20), rng.uniform(20, HEIGHT - 20), rng.uniform(4, 9)
        c.paint(
            polygon(c, star_points(x, y, r, r * 0.3, tips=4, rotation=0)), p.WHITE, rng.uniform(0.5, 0.85)
        )


def _rays(c, origin, count, opacity):
    rays = []
    for i in range(count):
        a0 = -20 + i * 220 / count
        rays.append(
            polygon(
                c,
                [
                    origin,
                    (origin[0] + 2000 * _cos_deg(a0), origin[1] + 2000 * _sin_deg(a0)),
                    (origin[0] + 2000 * _cos_deg(a0 + 8), origin[1] + 2000 * _sin_deg(a0 + 8)),
                ],
            )
        )
    c.paint(union(*rays).filter(ImageFilter.GaussianBlur(c.px(6))), p.WHITE, opacity)


def _cos_deg(deg):
    return math.cos(math.radians(deg))


def _sin_deg(deg):
    return math.sin(math.radians(deg))


def _finish(c):
    return c.finish().convert("RGB")


def play_background():
    """Sky to peach, light from the top, soft bokeh: behind the title and the play screen."""
    rng = random.Random(11)
    c = Canvas(WIDTH, HEIGHT, ss=1)
    c.paint(
        c.blank().point(lambda _: 255),
        vertical_gradient(c, [(0.0, p.SKY_TOP), (0.5, p.SKY_MIDDLE), (1.0, p.PEACH_BOTTOM)]),
    )
    _rays(c, (WIDTH / 2, -80), 9, 0.12)
    glow = radial_gradient(
        c,
        (WIDTH / 2, HEIGHT * 0.52),
        520,
        [(0.0, (255, 255, 255, 110)), (1.0, (255, 255, 255, 0))],
        squash=0.8,
    )
    c.paint(c.blank().point(lambda _: 255), glow)
    _bokeh(c, rng, 26, [p.WHITE, p.lighter(p.PINK, 0.6), p.lighter(p.VIOLET, 0.6)])
    _twinkles(c, rng, 22)
    return _finish(c)


def chapter_background():
    """Mint to lavender behind the level list, strewn with faint letters."""
    rng = random.Random(7)
    c = Canvas(WIDTH, HEIGHT, ss=1)
    c.paint(
        c.blank().point(lambda _: 255),
        vertical_gradient(c, [(0.0, (176, 232, 226)), (0.55, (206, 222, 255)), (1.0, (230, 212, 255))]),
    )
    # One letter to each cell of a loose grid, so they strew evenly instead of clumping.
    columns, rows = 5, 7
    for i in range(columns * rows):
        letter = rng.choice("ABCDEFGHIJKLMNOPRSTUVWY")
        size = rng.uniform(60, 130)
        cell_w, cell_h = WIDTH / columns, HEIGHT / rows
        centre = (
            (i % columns + rng.uniform(0.2, 0.8)) * cell_w,
            (i // columns + rng.uniform(0.2, 0.8)) * cell_h,
        )
        mask = text_mask(c, letter, p.DISPLAY, size, centre)
        c.paint(
            mask.rotate(rng.uniform(-30, 30), resample=Image.BICUBIC, center=centre),
            p.WHITE,
            rng.uniform(0.18, 0.32),
        )
    _bokeh(c, rng, 18, [p.WHITE, p.lighter(p.TEAL, 0.6), p.lighter(p.VIOLET, 0.6)])
    _twinkles(c, rng, 18)
    return _finish(c)
