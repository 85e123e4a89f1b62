"""Round candy buttons with white symbols, the next-level pill, the title's Play button, coins, the lock."""

from . import icons
from . import palette as p
from .drawing import (
    Canvas,
    candy,
    circle,
    emblem,
    fit_font_size,
    rounded_rect,
    shrink,
    star_points,
    polygon,
    subtract,
    text_mask,
    union,
    vertical_gradient,
)

PLAY_SIZE = 76  # the play layer's and the popups' buttons
FAN_SIZE = 84  # the title's settings fan: buttons 100 apart

ROUND_BUTTONS = {
    # name: (size, colour, symbol, symbol scale)
    "Setting_Pause.png": (PLAY_SIZE, p.VIOLET, icons.pause, 1.0),
    "Setting_HInt.png": (PLAY_SIZE, p.YELLOW, icons.bulb, 1.05),
    "ResetWords.png": (PLAY_SIZE, p.TEAL, icons.shuffle, 0.95),
    "Setting_Close_new.png": (PLAY_SIZE, p.RED, icons.close, 0.95),
    "Setting_Retry.png": (PLAY_SIZE, p.ORANGE, icons.retry, 1.0),
    "play_btn.png": (PLAY_SIZE, p.GREEN, icons.play, 0.95),
    "Setting_Menu.png": (PLAY_SIZE, p.BLUE, icons.menu, 0.95),
    "Setting_Home.png": (PLAY_SIZE, p.PINK, icons.home, 1.0),
    "Setting_Setting.png": (FAN_SIZE, p.VIOLET, icons.gear, 1.05),
    "Setting_Rate-Us.png": (FAN_SIZE, p.PINK, icons.star, 1.0),
    "Setting_Sound-On.png": (FAN_SIZE, p.BLUE, icons.sound_on, 1.0),
    "Setting_Sound-Off.png": (FAN_SIZE, p.darker(p.BLUE, 0.25), icons.sound_off, 1.0),
    "Setting_More.png": (FAN_SIZE, p.GREEN, icons.more, 0.95),
    "Setting_Share.png": (FAN_SIZE, p.ORANGE, icons.share, 1.0),
}


def round_button(size, colour, symbol, symbol_scale):
    c = Canvas(size, size)
    depth = size * 0.05
    r = size / 2 - depth - 2.5
    cx, cy = size / 2, size / 2 - depth / 2 - 0.5
    body = circle(c, cx, cy, r)
    candy(c, body, colour, depth=depth)
    emblem(c, symbol(c, cx, cy, r * 0.62 * symbol_scale), shadow_colour=p.darker(colour, 0.5))
    return c.finish()


def round_buttons():
    return {name: round_button(*look) for name, look in ROUND_BUTTONS.items()}


def next_level_button():
    w, h = 150, 76
    c = Canvas(w, h)
    depth = 4
    body = rounded_rect(c, (5, 4, w - 5, h - depth - 4), (h - depth - 8) / 2)
    candy(c, body, p.GREEN, depth=depth)
    size = fit_font_size("NEXT", p.HEAVY, 34, 80)
    word = text_mask(c, "NEXT", p.HEAVY, size, (62, (h - depth) / 2 - 1))
    emblem(
        c,
        union(word, icons.arrow_right(c, 120, (h - depth) / 2 - 1, 13)),
        shadow_colour=p.darker(p.GREEN, 0.5),
    )
    return c.finish()


def title_play_button():
    """Drawn at 0.3 and spun three turns at a time, so everything is centred (a halo, not a cast shadow) and
    the whole stays small enough that its spin never reaches 75 units from its centre."""
    size = 380
    c = Canvas(size, size, ss=2)
    cx = cy = size / 2
    c.shadow(circle(c, cx, cy, 176), offset=(0, 0), blur=6, opacity=0.4)
    c.paint(circle(c, cx, cy, 178), vertical_gradient(c, [(0.0, p.WHITE), (1.0, (222, 214, 255))], 12, 368))
    candy(c, circle(c, cx, cy, 154), p.GREEN, depth=0, shadow=False, gloss=0.5)
    emblem(c, icons.play(c, cx + 8, cy, 88), shadow_colour=p.darker(p.GREEN, 0.5))
    return c.finish()


def small_play_button():
    w, h = 90, 70
    c = Canvas(w, h)
    depth = 4
    body = rounded_rect(c, (5, 4, w - 5, h - depth - 4), 18)
    candy(c, body, p.GREEN, depth=depth)
    emblem(c, icons.play(c, w / 2 + 2, (h - depth) / 2 - 1, 19), shadow_colour=p.darker(p.GREEN, 0.5))
    return c.finish()


def lock():
    """Light greys only: the level list tints the lock pink, and greys keep its shading under any tint."""
    w, h = 70, 80
    c = Canvas(w, h)
    cx, cy, r = w / 2, h / 2 + 1, 33
    shape = icons.padlock(c, cx, cy, r)
    c.shadow(shape, offset=(0, 3), blur=2.5, colour=(20, 10, 40), opacity=0.5)
    c.paint(shape, (120, 120, 128))
    c.paint(shrink(c, shape, 3), vertical_gradient(c, [(0.0, p.WHITE), (1.0, (200, 200, 210))], 8, 75))
    c.paint(icons.keyhole(c, cx, cy, r), (96, 96, 106))
    return c.finish()


def _coin(c, cx, cy, r):
    """A gold rim; returns the mask of the face inside it, which the caller colours."""
    c.shadow(circle(c, cx, cy, r), offset=(0, r * 0.08), blur=r * 0.08, opacity=0.35)
    c.paint(circle(c, cx, cy + r * 0.06, r), p.darker(p.GOLD, 0.35))
    candy(c, circle(c, cx, cy, r), p.GOLD, depth=0, shadow=False, gloss=0.4)
    inner = circle(c, cx, cy, r * 0.76)
    c.paint(subtract(circle(c, cx, cy, r * 0.82), inner), p.darker(p.GOLD, 0.25))
    return inner


def coin_counter():
    """The top bar's coin. The game writes the white balance across most of its width, so the deep amber
    face fills all but a thin gold rim."""
    size = 110
    c = Canvas(size, size)
    cx, cy, r = 55, 55, 51
    c.shadow(circle(c, cx, cy, r), offset=(0, 3), blur=3, opacity=0.35)
    candy(c, circle(c, cx, cy, r), p.GOLD, depth=0, shadow=False, gloss=0.3)
    face = circle(c, cx, cy, r - 2.5)
    c.paint(face, vertical_gradient(c, [(0.0, (150, 76, 8)), (1.0, (104, 48, 4))], cy - r, cy + r))
    c.paint(subtract(face, circle(c, cx, cy, r - 5)), (190, 112, 24), 0.6)
    c.paint(polygon(c, star_points(cx, cy - r * 0.66, r * 0.13, r * 0.055)), p.lighter(p.GOLD, 0.3), 0.9)
    return c.finish()


def money():
    size = 80
    c = Canvas(size, size)
    cx, cy, r = 40, 39, 34
    inner = _coin(c, cx, cy, r)
    c.paint(
        inner,
        vertical_gradient(c, [(0.0, p.lighter(p.GOLD, 0.25)), (1.0, p.darker(p.GOLD, 0.1))], cy - r, cy + r),
    )
    mark = polygon(c, star_points(cx, cy + 1, r * 0.5, r * 0.22))
    c.paint(mark, p.darker(p.GOLD, 0.3))
    c.paint(polygon(c, star_points(cx, cy - 1, r * 0.5, r * 0.22)), p.lighter(p.GOLD, 0.55))
    return c.finish()
