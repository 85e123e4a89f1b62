"""Boards, popups, ribbons and the title art: the larger pieces that frame the play."""

import math

from PIL import Image, ImageFilter, ImageFont

from . import palette as p
from .drawing import (
    Canvas,
    arc_points,
    candy,
    circle,
    ellipse,
    fill_holes,
    fit_font_size,
    intersect,
    polygon,
    radial_gradient,
    rounded_rect,
    shift,
    shrink,
    star_points,
    stroke,
    subtract,
    text_mask,
    union,
    vertical_gradient,
)


def framed_panel(c, box, radius, frame_colour, face_stops, frame=10):
    """A soft-shadowed frame in `frame_colour` around a gradient face. The shadow needs 15 free on the sides,
    9 above and 21 below the box."""
    outer = rounded_rect(c, box, radius)
    c.shadow(outer, offset=(0, 6), blur=5, opacity=0.35)
    candy(c, outer, frame_colour, depth=0, shadow=False, gloss=0.0)
    inner_box = (box[0] + frame, box[1] + frame, box[2] - frame, box[3] - frame)
    inner = rounded_rect(c, inner_box, max(radius - frame, 4))
    c.paint(inner, vertical_gradient(c, face_stops, inner_box[1], inner_box[3]))
    # A thin dark line where the face meets the frame gives the face depth.
    c.paint(subtract(inner, shrink(c, inner, 2)), p.darker(frame_colour, 0.25), 0.5)
    return inner


def board_behind_grid():
    w, h = 600, 420
    c = Canvas(w, h, ss=2)
    framed_panel(
        c,
        (15, 9, w - 15, h - 21),
        36,
        p.lighter(p.VIOLET, 0.55),
        [(0.0, (255, 255, 255, 235)), (1.0, (246, 242, 255, 235))],
        frame=8,
    )
    return c.finish()


def _ring_of_lights(c, cx, cy, radius, count, size, start=0.0, gap=()):
    """Gold bulbs evenly round a rim, alternately bright and pale; `gap` holds the places left dark."""
    for i in range(count):
        if i in gap:
            continue
        a = math.radians(start + i * 360 / count)
        x, y = cx + radius * math.cos(a), cy + radius * math.sin(a)
        c.paint(circle(c, x, y, size), p.darker(p.GOLD, 0.3))
        c.paint(circle(c, x, y - size / 9, size * 5 / 6), p.lighter(p.YELLOW, 0.4) if i % 2 else p.YELLOW)


# Deep enough that the finger's half-clear white path stands out on every part of the face.
WHEEL_FACE = [(0.0, (78, 46, 172)), (0.55, (66, 38, 154)), (1.0, (46, 24, 112))]


def wheel_background():
    """The wheel the letters sit on: a deep violet face inside a light rim with a ring of lights, as on the
    title's wheel. The tiles reach a little past the rim at their corners, like beads."""
    size, r, rim = 480, 232, 20
    c = Canvas(size, size, ss=2)
    cx = cy = size / 2
    disc = circle(c, cx, cy, r)
    c.shadow(disc, offset=(0, 5), blur=4, opacity=0.3)
    # Light at the top, where the blue word label comes down onto it.
    candy(c, disc, p.lighter(p.VIOLET, 0.4), depth=0, shadow=False, gloss=0.3)
    face = circle(c, cx, cy, r - rim)
    c.paint(circle(c, cx, cy, r - rim + 2), p.darker(p.VIOLET, 0.3))
    c.paint(face, radial_gradient(c, (cx, cy - 60), r, WHEEL_FACE))
    for i in range(0, 8, 2):
        wedge = polygon(c, [(cx, cy)] + arc_points(cx, cy, r, i * 45 - 90, i * 45 - 45, 12))
        c.paint(intersect(face, wedge), p.INK, 0.16)
    # The rim's shadow falling on the top of the face.
    rim_shade = subtract(face, shift(face, 0, c.px(10))).filter(ImageFilter.GaussianBlur(c.px(6)))
    c.paint(intersect(face, rim_shade), p.INK, 0.6)
    c.paint(subtract(circle(c, cx, cy, 98), circle(c, cx, cy, 92)), p.INK, 0.45)
    # None at the very top, where the tails of the word label's letters come down onto the rim.
    _ring_of_lights(c, cx, cy, r - rim / 2, 24, 4.5, start=-90, gap={0})
    return c.finish()


def _band_text(c, text, size, centre, band_colour, max_width):
    size = fit_font_size(text, p.HEAVY, size, max_width)
    outline = text_mask(c, text, p.HEAVY, size, centre, stroke_width=max(3, size * 0.09))
    c.shadow(outline, offset=(0, 4), blur=2, colour=p.darker(band_colour, 0.6), opacity=0.55)
    c.paint(outline, p.darker(band_colour, 0.45))
    glyphs = text_mask(c, text, p.HEAVY, size, centre)
    c.paint(
        glyphs,
        vertical_gradient(
            c, [(0.0, p.WHITE), (1.0, (255, 244, 214))], centre[1] - size / 2, centre[1] + size / 2
        ),
    )


def ribbon(w, h, colour, text):
    """A banner band with folded tails; the word on it sits in white with a dark keyline."""
    c = Canvas(w, h, ss=2)
    band = (w * 0.1, h * 0.08, w * 0.9, h * 0.74)
    tail_top, tail_bottom = h * 0.3, h * 0.9
    tail_colour = p.darker(colour, 0.22)
    notch = w * 0.06
    # The tails' ends stand in from the picture's sides, leaving their shadow room to fade out.
    end = w * 0.03
    left_tail = polygon(
        c,
        [
            (end, tail_top),
            (w * 0.2, tail_top),
            (w * 0.2, tail_bottom),
            (end, tail_bottom),
            (end + notch, (tail_top + tail_bottom) / 2),
        ],
    )
    right_tail = polygon(
        c,
        [
            (w - end, tail_top),
            (w * 0.8, tail_top),
            (w * 0.8, tail_bottom),
            (w - end, tail_bottom),
            (w - end - notch, (tail_top + tail_bottom) / 2),
        ],
    )
    tails = union(left_tail, right_tail)
    c.shadow(tails, offset=(0, 4), blur=4, opacity=0.3)
    c.paint(
        tails,
        vertical_gradient(c, [(0.0, tail_colour), (1.0, p.darker(colour, 0.35))], tail_top, tail_bottom),
    )
    folds = union(
        polygon(c, [(band[0], band[3] - 2), (w * 0.2, band[3] - 2), (w * 0.2, tail_bottom)]),
        polygon(c, [(band[2], band[3] - 2), (w * 0.8, band[3] - 2), (w * 0.8, tail_bottom)]),
    )
    c.paint(folds, p.darker(colour, 0.5))
    body = rounded_rect(c, band, h * 0.1)
    candy(c, body, colour, depth=h * 0.04, gloss=0.35)
    size = (band[3] - band[1]) * 0.62
    _band_text(c, text, size, (w / 2, (band[1] + band[3]) / 2), colour, (band[2] - band[0]) * 0.86)
    return c.finish()


PRAISE_BANNERS = {
    "banneramazing.png": ("AMAZING!", p.PINK),
    "bannerawesome.png": ("AWESOME!", p.VIOLET),
    "bannerexcellent.png": ("EXCELLENT!", p.BLUE),
    "bannergreat.png": ("GREAT!", p.GREEN),
    "bannergood.png": ("GOOD!", p.ORANGE),
    "bannerbonus.png": ("BONUS WORD!", p.darker(p.GOLD, 0.08)),
}


def banners():
    return {name: ribbon(520, 150, colour, text) for name, (text, colour) in PRAISE_BANNERS.items()}


def level_title():
    return ribbon(420, 100, p.VIOLET, "Select Level")


def popup_board():
    """Behind the pause buttons and behind the praise banners, so it carries no words of its own. Tall enough
    that the close button, 240 above the centre, sits on its top right corner."""
    w, h = 560, 460
    c = Canvas(w, h, ss=2)
    inner = framed_panel(
        c, (15, 9, w - 15, h - 21), 44, p.VIOLET, [(0.0, p.CREAM), (1.0, (255, 236, 222))], frame=14
    )
    _top_light(c, inner, 6, 200)
    _confetti_dots(c, inner, [(70, 80), (490, 380), (470, 70), (60, 370), (280, 56), (280, 390)])
    return c.finish()


def _top_light(c, inside, top, bottom):
    """Light falling on the upper part of a face, fading out downwards."""
    c.paint(
        inside, vertical_gradient(c, [(0.0, (255, 255, 255, 150)), (1.0, (255, 255, 255, 0))], top, bottom)
    )


def _confetti_dots(c, inside, spots):
    colours = [p.PINK, p.YELLOW, p.TEAL, p.BLUE, p.ORANGE, p.GREEN]
    for (x, y), colour in zip(spots, colours * 2):
        c.paint(intersect(inside, circle(c, x, y, 7)), p.lighter(colour, 0.3), 0.8)


def win_board():
    """'Level complete!' on a header ribbon, three stars, and a tray for the buttons 200 below the centre."""
    w, h = 620, 760
    c = Canvas(w, h, ss=2)
    inner = framed_panel(
        c, (15, 60, w - 15, h - 21), 48, p.VIOLET, [(0.0, p.CREAM), (1.0, (255, 232, 216))], frame=14
    )
    _top_light(c, inner, 60, 360)
    tray = rounded_rect(c, (40, 528, w - 40, 636), 40)
    c.paint(tray, p.lighter(p.VIOLET, 0.78))
    c.paint(subtract(tray, shift(tray, 0, c.px(4))), p.lighter(p.VIOLET, 0.45), 0.7)
    header = ribbon(560, 150, p.PINK, "Level complete!")
    c.image.alpha_composite(header.resize((560 * c.ss, 150 * c.ss), Image.LANCZOS), (c.px(30), c.px(0)))
    glow = radial_gradient(
        c, (w / 2, 330), 230, [(0.0, (255, 226, 120, 200)), (1.0, (255, 226, 120, 0))], squash=0.7
    )
    c.paint(inner, glow)
    for cx, cy, r, tilt in ((180, 330, 70, -14), (310, 290, 92, 0), (440, 330, 70, 14)):
        shape = polygon(c, star_points(cx, cy, r, r * 0.48, rotation=-90 + tilt))
        rounded = union(
            shape, stroke(c, star_points(cx, cy, r, r * 0.48, rotation=-90 + tilt), r * 0.12, closed=True)
        )
        candy(c, rounded, p.GOLD, depth=r * 0.08, gloss=0.5)
    _confetti_dots(
        c, inner, [(70, 140), (550, 160), (60, 470), (560, 450), (310, 470), (120, 700), (500, 700)]
    )
    return c.finish()


def paper():
    w, h = 700, 940
    c = Canvas(w, h, ss=2)
    inner = framed_panel(
        c, (15, 9, w - 15, h - 21), 48, p.VIOLET, [(0.0, p.CREAM), (1.0, (252, 240, 228))], frame=14
    )
    # Faint ruled lines, like a notebook page under the list.
    for y in range(150, h - 40, 46):
        c.paint(intersect(inner, rounded_rect(c, (40, y, w - 40, y + 2), 1)), p.lighter(p.VIOLET, 0.6), 0.35)
    return c.finish()


def level_card():
    """A deep card: the game writes light pink text on its left half, which needs a dark ground."""
    w, h = 500, 110  # the list centres it in a 600-wide view that stands right of the paper's centre
    c = Canvas(w, h, ss=2)
    body = rounded_rect(c, (5, 4, w - 5, h - 9), 30)
    c.shadow(body, offset=(0, 4), blur=4, opacity=0.35)
    c.paint(body, vertical_gradient(c, [(0.0, (92, 62, 168)), (1.0, (70, 44, 140))], 4, h - 9))
    face = shrink(c, body, 4)
    c.paint(face, vertical_gradient(c, [(0.0, (56, 34, 108)), (1.0, (40, 22, 84))], 7, h - 13))
    c.paint(intersect(face, ellipse(c, (-40, -60, w + 40, 38))), (255, 255, 255), 0.08)
    c.paint(polygon(c, star_points(28, (h - 6) / 2, 12, 5)), p.GOLD, 0.9)
    return c.finish()


def level_number_plate():
    """Top bar plate; the game writes the white level label over its middle."""
    w, h = 220, 56
    c = Canvas(w, h)
    body = rounded_rect(c, (5, 4, w - 5, h - 6), (h - 10) / 2)
    c.shadow(body, offset=(0, 3), blur=3, opacity=0.35)
    c.paint(body, p.lighter(p.VIOLET, 0.35))
    face = shrink(c, body, 3)
    c.paint(face, vertical_gradient(c, [(0.0, (96, 56, 186)), (1.0, (70, 36, 150))], 5, h - 9))
    c.paint(intersect(face, ellipse(c, (10, -30, w - 10, 22))), (255, 255, 255), 0.12)
    return c.finish()


TITLE_COLOURS = [p.PINK, p.ORANGE, p.YELLOW, p.GREEN, p.TEAL, p.BLUE, p.VIOLET]


def title():
    """'Lexiboo', one colour a letter, on a white keyline with a dark outer edge so it reads on white too."""
    w, h = 620, 220
    c = Canvas(w, h, ss=2)
    text = "Lexiboo"
    size = 150
    while ImageFont.truetype(p.DISPLAY, size).getlength(text) > w - 60:
        size -= 2
    font = ImageFont.truetype(p.DISPLAY, size)
    x = (w - font.getlength(text)) / 2
    baseline = h / 2 + size * 0.36
    letters = []
    for i, letter in enumerate(text):
        advance = font.getlength(letter)
        centre = (x + advance / 2, baseline + (-7 if i % 2 else 5))
        tilt = (-5, 4, -3, 5, -4, 3, -5)[i]
        pivot = (c.px(centre[0]), c.px(centre[1] - size * 0.35))

        def shape(stroke_width, letter=letter, centre=centre, tilt=tilt, pivot=pivot):
            mask = text_mask(c, letter, p.DISPLAY, size, centre, stroke_width=stroke_width, anchor="ms")
            return mask.rotate(tilt, center=pivot, resample=Image.BICUBIC)

        letters.append((shape, TITLE_COLOURS[i], x, advance))
        x += advance
    # Outlines of all letters first, so a letter's outline never cuts into its neighbour's face.
    outer = fill_holes(union(*[shape(17) for shape, *_ in letters]))
    c.shadow(outer, offset=(0, 7), blur=4, opacity=0.4)
    c.paint(outer, p.INK)
    c.paint(fill_holes(union(*[shape(9) for shape, *_ in letters])), p.WHITE)
    top = baseline - size * 0.8
    for shape, colour, left, advance in letters:
        glyph = shape(0)
        c.paint(
            glyph,
            vertical_gradient(
                c,
                [(0.0, p.lighter(colour, 0.35)), (0.6, colour), (1.0, p.darker(colour, 0.15))],
                top,
                baseline + 10,
            ),
        )
        c.paint(
            intersect(glyph, ellipse(c, (left - 20, top - 30, left + advance + 20, top + size * 0.35))),
            p.WHITE,
            0.35,
        )
    return c.finish()


WHEEL_SEGMENTS = [(255, 214, 228), (255, 238, 196), (206, 244, 222), (210, 230, 255)]


def title_wheel():
    """The title's wheel: pastel segments, a ring of lights where the letters walk, a hub for Play."""
    size = 560
    c = Canvas(size, size, ss=2)
    cx = cy = size / 2
    c.shadow(circle(c, cx, cy, 272), offset=(0, 8), blur=8, opacity=0.35)
    candy(c, circle(c, cx, cy, 272), p.VIOLET, depth=0, shadow=False, gloss=0.25)
    face = circle(c, cx, cy, 226)
    segments = 8
    for i in range(segments):
        a0, a1 = i * 360 / segments - 90, (i + 1) * 360 / segments - 90
        wedge = polygon(c, [(cx, cy)] + arc_points(cx, cy, 240, a0, a1, 16))
        c.paint(intersect(face, wedge), WHEEL_SEGMENTS[i % len(WHEEL_SEGMENTS)])
        edge = arc_points(cx, cy, 226, a0, a0, 1)[0]
        c.paint(intersect(face, stroke(c, [(cx, cy), edge], 3)), p.WHITE, 0.9)
    c.paint(
        face,
        radial_gradient(
            c,
            (cx, cy),
            226,
            [(0.0, (255, 255, 255, 120)), (0.6, (255, 255, 255, 0)), (1.0, (60, 20, 120, 40))],
        ),
    )
    _ring_of_lights(c, cx, cy, 249, 20, 9)
    hub = circle(c, cx, cy, 84)
    c.shadow(hub, offset=(0, 4), blur=4, opacity=0.3)
    c.paint(hub, p.lighter(p.VIOLET, 0.55))
    c.paint(
        circle(c, cx, cy, 76), radial_gradient(c, (cx, cy - 20), 90, [(0.0, p.WHITE), (1.0, (236, 230, 255))])
    )
    return c.finish()
