"""Supersampled drawing: masks for soft shapes, gradient fills, shadows and glossy "candy" bodies.

Coordinates are final pixels with the origin at the top left; a canvas draws at `ss` times that size and
is shrunk once at the end, which is what gives every edge its anti-aliasing.
"""

import math

import numpy as np
from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

from .palette import darker, lighter


# A Gaussian blur of PIL's reaches about 2.6 standard deviations; the final shrink smears a little further.
BLUR_REACH = 2.6
EDGE_ROOM = 2.0


class Canvas:
    def __init__(self, width, height, ss=4):
        self.width, self.height, self.ss = width, height, ss
        self.image = Image.new("RGBA", (width * ss, height * ss), (0, 0, 0, 0))

    @property
    def size(self):
        return self.image.size

    def px(self, value):
        return value * self.ss

    def points(self, pts):
        return [(x * self.ss, y * self.ss) for x, y in pts]

    def blank(self):
        return Image.new("L", self.size, 0)

    def paint(self, mask, fill, opacity=1.0):
        """Lays `fill` (a colour or an RGBA image of the canvas size) over the canvas through `mask`."""
        if isinstance(fill, tuple):
            fill = Image.new("RGBA", self.size, fill[:3] + (255,) if len(fill) == 3 else fill)
        alpha = ImageChops.multiply(fill.getchannel("A"), mask)
        if opacity < 1.0:
            alpha = alpha.point(lambda v: int(v * opacity))
        layer = fill.copy()
        layer.putalpha(alpha)
        self.image.alpha_composite(layer)

    def shadow(self, mask, offset=(0, 4), blur=5, colour=(45, 20, 90), opacity=0.35):
        """A soft copy of the mask, moved by `offset`. Where the image's edge would cut it, offset and blur
        shrink together until it fades out inside the image: a cut shadow shows as a hard-edged box."""
        scale = self._room_for(mask, offset, blur)
        offset, blur = (offset[0] * scale, offset[1] * scale), blur * scale
        moved = shift(mask, self.px(offset[0]), self.px(offset[1]))
        soft = moved.filter(ImageFilter.GaussianBlur(self.px(blur))) if blur else moved
        self.paint(soft, colour, opacity)

    def glow(self, mask, blur, colour, opacity):
        """A halo round the mask, fading out inside the image like a shadow."""
        self.shadow(mask, offset=(0, 0), blur=blur, colour=colour, opacity=opacity)

    def _room_for(self, mask, offset, blur):
        """The largest scale, at most 1, at which the mask's shadow ends `EDGE_ROOM` inside every edge."""
        box = mask.getbbox()
        if not box:
            return 1.0
        left, top, right, bottom = (v / self.ss for v in box)
        room = (left, top, self.width - right, self.height - bottom)
        spread = BLUR_REACH * blur
        reach = (spread - offset[0], spread - offset[1], spread + offset[0], spread + offset[1])
        scale = 1.0
        for free, needed in zip(room, reach):
            if needed > 0:
                scale = min(scale, max(free - EDGE_ROOM, 0.0) / needed)
        return scale

    def finish(self):
        if self.ss == 1:
            return self.image
        return self.image.resize((self.width, self.height), Image.LANCZOS)


def shift(mask, dx, dy):
    moved = Image.new("L", mask.size, 0)
    moved.paste(mask, (int(round(dx)), int(round(dy))))
    return moved


def union(*masks):
    result = masks[0]
    for mask in masks[1:]:
        result = ImageChops.lighter(result, mask)
    return result


def subtract(mask, cut):
    return ImageChops.subtract(mask, cut)


def intersect(a, b):
    return ImageChops.multiply(a, b)


def fill_holes(mask):
    """The mask with every enclosed gap filled, as a sticker's outline fills a letter's counters."""
    flood = mask.point(lambda v: 255 if v > 127 else 0)
    ImageDraw.floodfill(flood, (0, 0), 128)
    outside = flood.point(lambda v: 255 if v == 128 else 0)
    return Image.composite(mask, Image.new("L", mask.size, 255), outside)


def shrink(canvas, mask, amount):
    """The mask eroded by `amount` final pixels (soft-edged, then re-hardened)."""
    blurred = mask.filter(ImageFilter.GaussianBlur(canvas.px(amount)))
    return blurred.point(lambda v: 255 if v > 250 else (0 if v < 200 else (v - 200) * 5))


def rounded_rect(canvas, box, radius):
    mask = canvas.blank()
    ImageDraw.Draw(mask).rounded_rectangle([canvas.px(v) for v in box], radius=canvas.px(radius), fill=255)
    return mask


def ellipse(canvas, box):
    mask = canvas.blank()
    ImageDraw.Draw(mask).ellipse([canvas.px(v) for v in box], fill=255)
    return mask


def circle(canvas, cx, cy, r):
    return ellipse(canvas, (cx - r, cy - r, cx + r, cy + r))


def polygon(canvas, pts):
    mask = canvas.blank()
    ImageDraw.Draw(mask).polygon(canvas.points(pts), fill=255)
    return mask


def stroke(canvas, pts, width, closed=False):
    """A thick polyline with round joins and caps."""
    mask = canvas.blank()
    draw = ImageDraw.Draw(mask)
    scaled = canvas.points(pts + pts[:1] if closed else pts)
    w = canvas.px(width)
    draw.line(scaled, fill=255, width=int(round(w)))
    for x, y in scaled:
        draw.ellipse([x - w / 2, y - w / 2, x + w / 2, y + w / 2], fill=255)
    return mask


def arc_points(cx, cy, r, start_deg, end_deg, steps=48):
    """Points along an arc; angles in degrees, clockwise on screen from +x."""
    return [
        (cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a)))
        for a in np.linspace(start_deg, end_deg, steps)
    ]


def star_points(cx, cy, outer, inner, tips=5, rotation=-90.0):
    pts = []
    for i in range(tips * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(rotation + i * 180.0 / tips)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def text_mask(canvas, text, font_path, size, centre, stroke_width=0, anchor="mm"):
    mask = canvas.blank()
    font = ImageFont.truetype(font_path, int(round(canvas.px(size))))
    ImageDraw.Draw(mask).text(
        (canvas.px(centre[0]), canvas.px(centre[1])),
        text,
        font=font,
        fill=255,
        anchor=anchor,
        stroke_width=int(round(canvas.px(stroke_width))),
        stroke_fill=255,
    )
    return mask


def text_width(text, font_path, size):
    font = ImageFont.truetype(font_path, size)
    left, _, right, _ = font.getbbox(text)
    return right - left


def fit_font_size(text, font_path, size, max_width):
    size = int(size)
    while size > 8 and text_width(text, font_path, size) > max_width:
        size -= 1
    return size


def vertical_gradient(canvas, stops, top=0.0, bottom=None):
    """An RGBA image of the canvas size; `stops` are (t, colour) with t from 0 at `top` to 1 at `bottom`."""
    height = canvas.size[1]
    bottom = canvas.height if bottom is None else bottom
    y = (np.arange(height) / canvas.ss - top) / max(bottom - top, 1e-6)
    column = _interpolate(stops, np.clip(y, 0.0, 1.0))
    return Image.fromarray(np.repeat(column[:, None, :], canvas.size[0], axis=1), "RGBA")


def radial_gradient(canvas, centre, radius, stops, squash=1.0):
    """Stops run from the centre (t 0) to `radius` (t 1); `squash` < 1 flattens the glow vertically."""
    w, h = canvas.size
    xs = (np.arange(w) / canvas.ss - centre[0])[None, :]
    ys = (np.arange(h) / canvas.ss - centre[1])[:, None] / squash
    t = np.clip(np.sqrt(xs * xs + ys * ys) / radius, 0.0, 1.0)
    return Image.fromarray(_interpolate(stops, t), "RGBA")


def _interpolate(stops, t):
    ts = np.array([s[0] for s in stops], dtype=np.float64)
    colours = np.array([_rgba(s[1]) for s in stops], dtype=np.float64)
    channels = [np.interp(t, ts, colours[:, c]) for c in range(4)]
    return np.stack(channels, axis=-1).round().astype(np.uint8)


def _rgba(colour):
    return tuple(colour) + (255,) if len(colour) == 3 else tuple(colour)


def mask_box(canvas, mask):
    """The mask's bounding box in final pixels."""
    left, top, right, bottom = mask.getbbox()
    return left / canvas.ss, top / canvas.ss, right / canvas.ss, bottom / canvas.ss


def candy(canvas, mask, colour, depth=4.0, shadow=True, gloss=0.45):
    """A glossy raised body: soft drop shadow, a darker edge below, a lit gradient face and a top sheen."""
    left, top, right, bottom = mask_box(canvas, mask)
    if shadow:
        canvas.shadow(mask, offset=(0, depth + 2), blur=max(2.0, depth), opacity=0.32)
    if depth:
        canvas.paint(shift(mask, 0, canvas.px(depth)), darker(colour, 0.32))
    face = vertical_gradient(
        canvas, [(0.0, lighter(colour, 0.35)), (0.55, colour), (1.0, darker(colour, 0.12))], top, bottom
    )
    canvas.paint(mask, face)
    inner = shrink(canvas, mask, max(1.5, (bottom - top) * 0.03))
    canvas.paint(subtract(mask, inner), lighter(colour, 0.5), 0.55)
    if gloss:
        height = bottom - top
        sheen_box = (
            left + (right - left) * 0.1,
            top + height * 0.05,
            right - (right - left) * 0.1,
            top + height * 0.55,
        )
        sheen = intersect(ellipse(canvas, sheen_box), mask)
        canvas.paint(
            sheen,
            vertical_gradient(
                canvas, [(0.0, (255, 255, 255, 255)), (1.0, (255, 255, 255, 0))], sheen_box[1], sheen_box[3]
            ),
            gloss,
        )


def emblem(canvas, mask, shadow_colour):
    """A flat symbol laid on a body, with a small shadow so it lifts off bright faces."""
    canvas.shadow(mask, offset=(0, 2.0), blur=1.5, colour=shadow_colour, opacity=0.35)
    canvas.paint(mask, (255, 255, 255))


def save_png(image, path):
    image.save(path, optimize=True)
