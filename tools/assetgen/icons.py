"""Button symbols as masks: each fits a square of half-size `r` around (cx, cy)."""

import math

from .drawing import (
    arc_points,
    circle,
    polygon,
    rounded_rect,
    star_points,
    stroke,
    subtract,
    union,
)


def pause(c, cx, cy, r):
    w, h = r * 0.32, r * 1.3
    gap = r * 0.22
    return union(
        rounded_rect(c, (cx - gap - w, cy - h / 2, cx - gap, cy + h / 2), w * 0.35),
        rounded_rect(c, (cx + gap, cy - h / 2, cx + gap + w, cy + h / 2), w * 0.35),
    )


def close(c, cx, cy, r):
    d = r * 0.55
    return union(
        stroke(c, [(cx - d, cy - d), (cx + d, cy + d)], r * 0.32),
        stroke(c, [(cx - d, cy + d), (cx + d, cy - d)], r * 0.32),
    )


def play(c, cx, cy, r):
    # Optically centred: a triangle's centre of mass sits left of its box centre.
    s = r * 0.78
    tri = [(cx - s * 0.55, cy - s), (cx + s * 0.95, cy), (cx - s * 0.55, cy + s)]
    return union(polygon(c, tri), stroke(c, tri, s * 0.28, closed=True))


def _arrow_head(c, tip, direction_deg, size):
    a = math.radians(direction_deg)
    back = (tip[0] - size * math.cos(a), tip[1] - size * math.sin(a))
    side = (math.cos(a + math.pi / 2) * size * 0.75, math.sin(a + math.pi / 2) * size * 0.75)
    return polygon(c, [tip, (back[0] + side[0], back[1] + side[1]), (back[0] - side[0], back[1] - side[1])])


def retry(c, cx, cy, r):
    """A ring that runs clockwise from the upper right round to the upper left, where its head points on."""
    radius, end = r * 0.6, 230.0
    ring = stroke(c, arc_points(cx, cy, radius, -50.0, end), r * 0.26)
    a = math.radians(end)
    tangent = (-math.sin(a), math.cos(a))
    tip = (
        cx + radius * math.cos(a) + tangent[0] * r * 0.38,
        cy + radius * math.sin(a) + tangent[1] * r * 0.38,
    )
    return union(ring, _arrow_head(c, tip, math.degrees(math.atan2(tangent[1], tangent[0])), r * 0.55))


def menu(c, cx, cy, r):
    bars = []
    for i in (-1, 0, 1):
        y = cy + i * r * 0.55
        bars.append(circle(c, cx - r * 0.62, y, r * 0.16))
        bars.append(stroke(c, [(cx - r * 0.25, y), (cx + r * 0.72, y)], r * 0.3))
    return union(*bars)


def home(c, cx, cy, r):
    roof = [(cx, cy - r * 0.9), (cx + r * 0.95, cy - r * 0.02), (cx - r * 0.95, cy - r * 0.02)]
    body = rounded_rect(c, (cx - r * 0.65, cy - r * 0.2, cx + r * 0.65, cy + r * 0.85), r * 0.12)
    door = rounded_rect(c, (cx - r * 0.2, cy + r * 0.25, cx + r * 0.2, cy + r * 0.9), r * 0.1)
    return subtract(union(polygon(c, roof), stroke(c, roof, r * 0.16, closed=True), body), door)


def bulb(c, cx, cy, r):
    glass = circle(c, cx, cy - r * 0.22, r * 0.58)
    neck = polygon(
        c,
        [
            (cx - r * 0.42, cy + r * 0.05),
            (cx + r * 0.42, cy + r * 0.05),
            (cx + r * 0.26, cy + r * 0.5),
            (cx - r * 0.26, cy + r * 0.5),
        ],
    )
    base = union(
        rounded_rect(c, (cx - r * 0.3, cy + r * 0.55, cx + r * 0.3, cy + r * 0.7), r * 0.07),
        rounded_rect(c, (cx - r * 0.24, cy + r * 0.76, cx + r * 0.24, cy + r * 0.92), r * 0.08),
    )
    spark = stroke(c, [(cx - r * 0.28, cy - r * 0.32), (cx - r * 0.1, cy - r * 0.55)], r * 0.1)
    return subtract(union(glass, neck, base), spark)


def shuffle(c, cx, cy, r):
    """Two crossing arrows."""

    def curve(y0, y1):
        pts = []
        for i in range(33):
            t = i / 32
            s = t * t * (3 - 2 * t)
            pts.append((cx - r * 0.85 + t * r * 1.45, y0 + (y1 - y0) * s))
        return pts

    top, low = cy - r * 0.45, cy + r * 0.45
    a = curve(top, low)
    b = curve(low, top)
    head = r * 0.42
    return union(
        stroke(c, a, r * 0.2),
        stroke(c, b, r * 0.2),
        _arrow_head(c, (cx + r * 0.92, low), 0, head),
        _arrow_head(c, (cx + r * 0.92, top), 0, head),
    )


def gear(c, cx, cy, r):
    teeth = 8
    pts = []
    outer, inner = r * 0.95, r * 0.72
    for i in range(teeth * 4):
        a = math.radians(i * 360.0 / (teeth * 4) - 90 + 360.0 / (teeth * 8))
        rad = outer if i % 4 in (1, 2) else inner
        pts.append((cx + rad * math.cos(a), cy + rad * math.sin(a)))
    wheel = union(polygon(c, pts), stroke(c, pts, r * 0.08, closed=True), circle(c, cx, cy, r * 0.74))
    return subtract(wheel, circle(c, cx, cy, r * 0.3))


def star(c, cx, cy, r):
    pts = star_points(cx, cy + r * 0.06, r * 0.95, r * 0.45)
    return union(polygon(c, pts), stroke(c, pts, r * 0.16, closed=True))


def _speaker(c, cx, cy, r):
    body = rounded_rect(c, (cx - r * 0.85, cy - r * 0.3, cx - r * 0.4, cy + r * 0.3), r * 0.08)
    cone = polygon(
        c,
        [
            (cx - r * 0.55, cy - r * 0.3),
            (cx + r * 0.05, cy - r * 0.8),
            (cx + r * 0.05, cy + r * 0.8),
            (cx - r * 0.55, cy + r * 0.3),
        ],
    )
    return union(
        body, cone, stroke(c, [(cx + r * 0.05, cy - r * 0.78), (cx + r * 0.05, cy + r * 0.78)], r * 0.12)
    )


def sound_on(c, cx, cy, r):
    waves = [stroke(c, arc_points(cx + r * 0.1, cy, r * k, -45, 45, 24), r * 0.13) for k in (0.45, 0.8)]
    return union(_speaker(c, cx - r * 0.05, cy, r), *waves)


def sound_off(c, cx, cy, r):
    d = r * 0.26
    x0 = cx + r * 0.55
    cross = union(
        stroke(c, [(x0 - d, cy - d), (x0 + d, cy + d)], r * 0.16),
        stroke(c, [(x0 - d, cy + d), (x0 + d, cy - d)], r * 0.16),
    )
    return union(_speaker(c, cx - r * 0.1, cy, r), cross)


def more(c, cx, cy, r):
    s = r * 0.36
    tiles = []
    for dx in (-1, 1):
        for dy in (-1, 1):
            x, y = cx + dx * r * 0.45, cy + dy * r * 0.45
            tiles.append(rounded_rect(c, (x - s, y - s, x + s, y + s), s * 0.4))
    return union(*tiles)


def share(c, cx, cy, r):
    a, b, d = (cx + r * 0.55, cy - r * 0.55), (cx - r * 0.55, cy), (cx + r * 0.55, cy + r * 0.55)
    return union(
        stroke(c, [a, b, d], r * 0.14),
        circle(c, a[0], a[1], r * 0.28),
        circle(c, b[0], b[1], r * 0.28),
        circle(c, d[0], d[1], r * 0.28),
    )


def padlock(c, cx, cy, r):
    body = rounded_rect(c, (cx - r * 0.78, cy - r * 0.1, cx + r * 0.78, cy + r * 0.95), r * 0.2)
    shackle = stroke(c, arc_points(cx, cy - r * 0.3, r * 0.48, 180, 360, 32), r * 0.2)
    legs = union(
        stroke(c, [(cx - r * 0.48, cy - r * 0.3), (cx - r * 0.48, cy)], r * 0.2),
        stroke(c, [(cx + r * 0.48, cy - r * 0.3), (cx + r * 0.48, cy)], r * 0.2),
    )
    return union(body, shackle, legs)


def keyhole(c, cx, cy, r):
    return union(
        circle(c, cx, cy + r * 0.33, r * 0.16),
        polygon(
            c,
            [
                (cx - r * 0.08, cy + r * 0.38),
                (cx + r * 0.08, cy + r * 0.38),
                (cx + r * 0.13, cy + r * 0.72),
                (cx - r * 0.13, cy + r * 0.72),
            ],
        ),
    )


def arrow_right(c, cx, cy, r):
    shaft = stroke(c, [(cx - r * 0.8, cy), (cx + r * 0.2, cy)], r * 0.36)
    head = [(cx + r * 0.9, cy), (cx + r * 0.05, cy - r * 0.75), (cx + r * 0.05, cy + r * 0.75)]
    return union(shaft, polygon(c, head), stroke(c, head, r * 0.18, closed=True))
