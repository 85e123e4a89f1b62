"""Plist content: the particle emitters with their textures, and the shower-head sprite sheet."""

import plistlib

from . import palette as p
from .drawing import Canvas, circle, ellipse, polygon, rounded_rect, star_points, union, vertical_gradient

GL_ONE, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA = 1, 770, 771


def _glow_texture(shape):
    """A white shape with a soft halo: particles are tinted by their colours, so the texture stays white."""
    size = 32
    c = Canvas(size, size)
    mask = shape(c, size / 2)
    c.glow(mask, blur=1.5, colour=p.WHITE, opacity=0.8)
    c.paint(mask, p.WHITE)
    return c.finish()


def star_texture():
    return _glow_texture(lambda c, m: polygon(c, star_points(m, m + 1, 11, 4.7)))


def sparkle_texture():
    return _glow_texture(
        lambda c, m: union(polygon(c, star_points(m, m, 11, 2.5, tips=4, rotation=0)), circle(c, m, m, 3.5))
    )


def _rgba(prefix, rgba):
    return {
        f"{prefix}Red": rgba[0],
        f"{prefix}Green": rgba[1],
        f"{prefix}Blue": rgba[2],
        f"{prefix}Alpha": rgba[3],
    }


def emitter(
    name,
    texture,
    *,
    count,
    duration,
    rate,
    life,
    angle,
    speed,
    gravity,
    spread,
    size,
    finish_size,
    spin,
    start,
    start_var,
    finish,
    finish_var,
    blend_dst=GL_ONE_MINUS_SRC_ALPHA,
):
    """A gravity-mode emitter (type 0) in the particle editors' keys; each pair is (value, variance)."""
    config = {
        "configName": name,
        "emitterType": 0,
        "maxParticles": count,
        "duration": duration,
        "emissionRate": rate,
        "particleLifespan": life[0],
        "particleLifespanVariance": life[1],
        "angle": angle[0],
        "angleVariance": angle[1],
        "speed": speed[0],
        "speedVariance": speed[1],
        "gravityx": gravity[0],
        "gravityy": gravity[1],
        "radialAcceleration": 0.0,
        "radialAccelVariance": 0.0,
        "tangentialAcceleration": 0.0,
        "tangentialAccelVariance": 0.0,
        "sourcePositionx": 0.0,
        "sourcePositiony": 0.0,
        "sourcePositionVariancex": spread[0],
        "sourcePositionVariancey": spread[1],
        "startParticleSize": size[0],
        "startParticleSizeVariance": size[1],
        "finishParticleSize": finish_size[0],
        "finishParticleSizeVariance": finish_size[1],
        "rotationStart": spin[0][0],
        "rotationStartVariance": spin[0][1],
        "rotationEnd": spin[1][0],
        "rotationEndVariance": spin[1][1],
        **_rgba("startColor", start),
        **_rgba("startColorVariance", start_var),
        **_rgba("finishColor", finish),
        **_rgba("finishColorVariance", finish_var),
        "blendFuncSource": GL_SRC_ALPHA,
        "blendFuncDestination": blend_dst,
        "textureFileName": texture,
    }
    return config


STAR_TEXTURE = "particle_star.png"
SPARKLE_TEXTURE = "particle_sparkle.png"


def title_sparkles():
    """Pale gold and pink motes drifting up over the whole title, for as long as it shows."""
    return emitter(
        "Decoration1",
        SPARKLE_TEXTURE,
        count=36,
        duration=-1.0,
        rate=8.0,
        life=(4.5, 1.5),
        angle=(90.0, 25.0),
        speed=(28.0, 14.0),
        gravity=(0.0, 4.0),
        spread=(384.0, 512.0),
        size=(26.0, 12.0),
        finish_size=(8.0, 4.0),
        spin=((0.0, 90.0), (90.0, 90.0)),
        start=(1.0, 0.88, 0.5, 0.9),
        start_var=(0.0, 0.12, 0.45, 0.1),
        finish=(1.0, 1.0, 1.0, 0.0),
        finish_var=(0.0, 0.0, 0.0, 0.0),
    )


def level_confetti():
    """One burst of tumbling stars, pink to gold to white, falling away over about two and a half seconds."""
    return emitter(
        "LevelComplete",
        STAR_TEXTURE,
        count=180,
        duration=0.3,
        rate=600.0,
        life=(1.8, 0.5),
        angle=(90.0, 180.0),
        speed=(420.0, 160.0),
        gravity=(0.0, -520.0),
        spread=(30.0, 30.0),
        size=(34.0, 14.0),
        finish_size=(14.0, 6.0),
        spin=((0.0, 180.0), (360.0, 360.0)),
        start=(1.0, 0.65, 0.6, 1.0),
        start_var=(0.0, 0.35, 0.4, 0.0),
        finish=(1.0, 0.9, 0.6, 0.0),
        finish_var=(0.0, 0.1, 0.4, 0.0),
    )


def word_sparkle():
    """A quick twinkle over a cell as its letter lands; gone within three quarters of a second."""
    return emitter(
        "WordComplete",
        SPARKLE_TEXTURE,
        count=36,
        duration=0.1,
        rate=360.0,
        life=(0.5, 0.15),
        angle=(90.0, 180.0),
        speed=(150.0, 50.0),
        gravity=(0.0, -120.0),
        spread=(12.0, 12.0),
        size=(22.0, 8.0),
        finish_size=(4.0, 0.0),
        spin=((0.0, 90.0), (180.0, 90.0)),
        start=(1.0, 0.95, 0.6, 1.0),
        start_var=(0.0, 0.05, 0.3, 0.0),
        finish=(1.0, 0.8, 0.3, 0.0),
        finish_var=(0.0, 0.0, 0.0, 0.0),
    )


def plist_bytes(content):
    return plistlib.dumps(content, fmt=plistlib.FMT_XML, sort_keys=False)


SHEET_NAME = "Z_waterShowerHead"
FRAME = 120
SHEET = 256


def _shower_frame(c, ox, oy, phase):
    """A chrome shower head spraying drops; `phase` moves the drops down between frames."""
    head = union(
        rounded_rect(c, (ox + 48, oy + 6, ox + 72, oy + 30), 6),
        ellipse(c, (ox + 20, oy + 22, ox + 100, oy + 58)),
    )
    c.shadow(head, offset=(0, 2), blur=2, opacity=0.3)
    c.paint(
        head,
        vertical_gradient(
            c, [(0.0, (236, 240, 248)), (0.6, (170, 180, 200)), (1.0, (120, 130, 150))], oy + 6, oy + 58
        ),
    )
    c.paint(ellipse(c, (ox + 26, oy + 44, ox + 94, oy + 58)), (96, 104, 124))
    for column in range(7):
        x = ox + 30 + column * 10
        for row in range(3):
            y = oy + 66 + ((row * 18 + phase * 6 + column * 5) % 46)
            drop = union(circle(c, x, y, 3.2), polygon(c, [(x - 3, y - 0.5), (x + 3, y - 0.5), (x, y - 8)]))
            c.paint(drop, vertical_gradient(c, [(0.0, (200, 236, 255)), (1.0, p.BLUE)], y - 8, y + 3), 0.9)


def shower_sheet():
    """Four frames in a 256 x 256 sheet and the sheet's description in the sprite-sheet editors' format 2."""
    c = Canvas(SHEET, SHEET)
    frames = {}
    for i in range(4):
        x, y = 4 + (i % 2) * (FRAME + 8), 4 + (i // 2) * (FRAME + 8)
        _shower_frame(c, x, y, i)
        frames[f"{SHEET_NAME}{i + 1}.png"] = {
            "frame": f"{{{{{x},{y}}},{{{FRAME},{FRAME}}}}}",
            "offset": "{0,0}",
            "rotated": False,
            "sourceColorRect": f"{{{{0,0}},{{{FRAME},{FRAME}}}}}",
            "sourceSize": f"{{{FRAME},{FRAME}}}",
        }
    description = {
        "frames": frames,
        "metadata": {
            "format": 2,
            "realTextureFileName": f"{SHEET_NAME}.png",
            "size": f"{{{SHEET},{SHEET}}}",
            "textureFileName": f"{SHEET_NAME}.png",
        },
    }
    return c.finish(), plist_bytes(description)
