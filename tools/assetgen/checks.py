"""Mock screens built from the finished assets, placed as the game places them, and the contrast of what the
game draws over them (WCAG relative luminance; 4.5:1 is the bar for text, 3:1 for other graphics)."""

import plistlib
import re
from pathlib import Path

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

from . import palette as p

DESIGN_W, DESIGN_H = 768, 1024
TEXT_CONTRAST = 4.5
GRAPHIC_CONTRAST = 3.0

# The path the finger draws across the wheel: white lines at opacity 120 of 255, 20 wide, from letter centre
# to letter centre. The farthest letter stands 188 from the wheel's centre, so the lines reach 198 from it.
PATH_WHITE_OPACITY = 120 / 255
PATH_REACH = 198
WHEEL_CENTRE = (384, 282)


class Scene:
    """A design-frame picture: positions are node centres with y up, as the game gives them."""

    def __init__(self, assets, background=None, size=(DESIGN_W, DESIGN_H), base=None):
        self.assets = Path(assets)
        self.image = base.copy() if base else Image.new("RGBA", size, (255, 255, 255, 255))
        self.width, self.height = self.image.size
        if background:
            self.place(background, self.width / 2, self.height / 2)

    def around(self, x, y, width, height):
        """The part of the scene centred on (x, y), as a scene of its own."""
        left, top = round(x - width / 2), round(self.height - y - height / 2)
        return Scene(self.assets, base=self.image.crop((left, top, left + width, top + height)))

    def load(self, name):
        return Image.open(self.assets / name).convert("RGBA")

    def place(self, image, x, y, scale=1.0, opacity=1.0, tint=None):
        if isinstance(image, str):
            image = self.load(image)
        if scale != 1.0:
            image = image.resize(
                (max(1, round(image.width * scale)), max(1, round(image.height * scale))), Image.LANCZOS
            )
        if tint:
            image = Image.fromarray(
                (np.asarray(image) * np.array(tint + (255,)) / 255).astype(np.uint8), "RGBA"
            )
        if opacity < 1.0:
            image.putalpha(image.getchannel("A").point(lambda v: int(v * opacity)))
        left, top = round(x - image.width / 2), round(self.height - y - image.height / 2)
        layer = Image.new("RGBA", self.image.size, (0, 0, 0, 0))
        layer.paste(image, (left, top))
        self.image = Image.alpha_composite(self.image, layer)

    def text_mask(self, text, font, size, x, y):
        mask = Image.new("L", self.image.size, 0)
        ImageDraw.Draw(mask).text(
            (x, self.height - y), text, font=ImageFont.truetype(font, size), fill=255, anchor="mm"
        )
        return mask

    def write(self, text, font, size, x, y, colour):
        mask = self.text_mask(text, font, size, x, y)
        layer = Image.new("RGBA", self.image.size, colour + (255,))
        layer.putalpha(mask)
        self.image = Image.alpha_composite(self.image, layer)

    def contrast_under(self, text, font, size, x, y, colour):
        """The lowest contrast between `colour` and what lies under the text's glyphs (grown by 2 pixels)."""
        mask = np.asarray(self.text_mask(text, font, size, x, y).filter(ImageFilter.MaxFilter(5))) > 0
        under = np.asarray(self.image.convert("RGB"))[mask]
        return float(np.min(_ratio(_luminance(np.array([colour])), _luminance(under))))

    def contrast_of_veil(self, colour, opacity, x, y, radius):
        """The lowest contrast between the scene within `radius` of (x, y) and the same veiled by `colour` at
        `opacity`, as a half-clear line drawn over it shows."""
        rows, columns = np.mgrid[0 : self.height, 0 : self.width]
        within = np.hypot(columns - x, rows - (self.height - y)) <= radius
        under = np.asarray(self.image.convert("RGB"), dtype=np.float64)[within]
        veiled = under + (np.array(colour, dtype=np.float64) - under) * opacity
        return float(np.min(_ratio(_luminance(np.round(veiled)), _luminance(under))))


def _luminance(rgb):
    c = np.asarray(rgb, dtype=np.float64) / 255.0
    linear = np.where(c <= 0.04045, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)
    return linear @ np.array([0.2126, 0.7152, 0.0722])


def _ratio(a, b):
    lighter, darker = np.maximum(a, b), np.minimum(a, b)
    return (lighter + 0.05) / (darker + 0.05)


def play_screen(assets):
    s = Scene(assets, "BgOfGame1.jpg")
    s.place("CharBg.png", 414, 752)
    s.place("RoundCharBg.png", 384, 282)
    s.place("LevelNo.png", 384, 994)
    s.place("btCoin1.png", 658, 974, scale=0.6)
    return s


# Level 13's board, as the catalogue lays it out: (word, first x, line y) at cell scale 0.38, step 80.
SAMPLE_LEVEL = (
    "aemt",
    0.38,
    [("at", 230, 900), ("me", 230, 800), ("tea", 450, 950), ("eat", 450, 850), ("met", 450, 750)],
)
FOUR_LETTER_SLOTS = [(556, 290), (212, 290), (376, 465), (376, 121)]


def preview_play(assets):
    s = play_screen(assets)
    letters, scale, runs = SAMPLE_LEVEL
    for word_index, (word, x0, y) in enumerate(runs):
        for k, letter in enumerate(word):
            x = x0 + 80 * k
            s.place("1.png", x, y - 100, scale)
            if word_index in (0, 2) or (word_index == 3 and k == 1):
                s.place(f"{letter}.png", x, y - 100, scale, opacity=1.0 if word_index != 3 else 180 / 255)
    for letter, (x, y) in zip(letters, FOUR_LETTER_SLOTS):
        s.place(f"{letter}.png", x, y, 0.5)
    s.write("Level:13", p.ROUNDED, 30, 384, 994, p.WHITE)
    s.write("124", p.ROUNDED, 30, 658, 974, p.WHITE)
    s.write("tea", p.ROUNDED, 45, 384, 532, p.WORD_LABEL_BLUE)
    s.place("ResetWords.png", 70, 512)
    s.place("Setting_HInt.png", 668, 512)
    s.place("Setting_Pause.png", 70, 954)
    return s.image


def preview_pause(assets):
    s = Scene(assets, base=preview_play(assets))
    s.place("bonusBoard.png", 384, 512)
    s.place("Setting_Close_new.png", 654, 752)
    s.place("Setting_Retry.png", 584, 512)
    s.place("play_btn.png", 384, 512)
    s.place("Setting_Menu.png", 184, 512)
    return s.image


def preview_win(assets):
    s = Scene(assets, base=preview_play(assets))
    s.place("backgroundWin.png", 384, 512)
    s.place("BtnNextLevel.png", 384, 312)
    s.place("Setting_Home.png", 184, 312)
    s.place("Setting_Menu.png", 584, 312)
    return s.image


def preview_praise(assets):
    s = Scene(assets, base=preview_play(assets))
    s.place("bonusBoard.png", 384, 512)
    s.place("banneramazing.png", 384, 512)
    s.place("bannerbonus.png", 384, 300)
    s.place("money.png", 588, 974)
    return s.image


def preview_title(assets):
    s = Scene(assets, "BgOfGame1.jpg")
    s.place("title.png", 384, 783)
    s.place("Chakkar.png", 384, 256, 0.9)
    s.place("btPlay.png", 384, 282, 0.3)
    for letter, (x, y) in zip("play", [(154, 282), (384, 432), (614, 282), (384, 142)]):
        s.place(f"{letter}.png", x, y, 0.5)
    for i, name in enumerate(
        [
            "Setting_Setting.png",
            "Setting_Rate-Us.png",
            "Setting_Sound-On.png",
            "Setting_More.png",
            "Setting_Share.png",
        ]
    ):
        s.place(name, 100 + 100 * i, 100)
    return s.image


def preview_levels(assets):
    s = Scene(assets, "backgroundChapter.jpg")
    s.place("bigPaper.png", 384, 512)
    s.place("LevelTitle.png", 384, 912)
    s.place("Setting_Home.png", 718, 964)
    # The list centres its 110-high cards across its 600 x 750 view, whose lower left corner is (160, 80).
    for i in range(6):
        y = 830 - 55 - i * 120
        s.place("errormessage.png", 460, y)
        s.place("btplaygreen.png", 610, y)
        s.write(f"Level : {i + 1}", p.ROUNDED, 40, 360, y, p.PAGE_LABEL_PINK)
        if i > 2:
            s.place("lock.png", 610, y, tint=p.PAGE_LABEL_PINK)
    return s.image


def splash(assets):
    s = Scene(assets)
    s.place("title.png", 384, 512)
    return s.image


PREVIEWS = {
    "play": preview_play,
    "pause": preview_pause,
    "win": preview_win,
    "praise": preview_praise,
    "title": preview_title,
    "levels": preview_levels,
    "splash": splash,
}


def contrast_report(assets):
    """(what, ratio, lowest allowed ratio) for everything the game draws over our pictures."""
    play = play_screen(assets)
    plate = play.around(384, 994, 220, 56)
    coin = play.around(658, 974, 110, 110)
    card_image = Image.open(Path(assets) / "errormessage.png").convert("RGBA")
    card = Scene(assets, size=card_image.size)
    card.place(card_image, card.width / 2, card.height / 2)
    blue, white, pink = p.WORD_LABEL_BLUE, p.WHITE, p.PAGE_LABEL_PINK
    labels = [
        ("blue word label over the board", play.contrast_under("wgjpqyw", p.ROUNDED, 45, 384, 532, blue)),
        (
            "blue message over the board",
            play.contrast_under("Extra Word Already Getted", p.HANDWRITTEN, 24, 384, 532, blue),
        ),
        (
            "white level label over LevelNo.png",
            plate.contrast_under("Level:100", p.ROUNDED, 30, 110, 28, white),
        ),
        (
            "pink page label over errormessage.png",
            card.contrast_under("Level : 100", p.ROUNDED, 40, card.width / 2 - 100, card.height / 2, pink),
        ),
        ("white balance over btCoin1.png", coin.contrast_under("888", p.ROUNDED, 30, 55, 55, white)),
    ]
    path = play.contrast_of_veil(white, PATH_WHITE_OPACITY, *WHEEL_CENTRE, PATH_REACH)
    return [(what, ratio, TEXT_CONTRAST) for what, ratio in labels] + [
        ("white letter path over RoundCharBg.png", path, GRAPHIC_CONTRAST)
    ]


def _border_alpha(image):
    """The highest alpha on the outermost rows and columns."""
    alpha = np.asarray(image.convert("RGBA").getchannel("A"))
    return int(max(alpha[0].max(), alpha[-1].max(), alpha[:, 0].max(), alpha[:, -1].max()))


def _sheet_frames(assets, sheet_name):
    """The frames a sprite sheet's description cuts from it, by name."""
    description = plistlib.loads((Path(assets) / f"{sheet_name}.plist").read_bytes())
    sheet = Image.open(Path(assets) / f"{sheet_name}.png")
    frames = {}
    for name, frame in description["frames"].items():
        x, y, w, h = (int(v) for v in re.findall(r"-?\d+", frame["frame"]))
        frames[f"{sheet_name}.png: {name}"] = sheet.crop((x, y, x + w, y + h))
    return frames


def edge_report(assets, sheet_name):
    """(what, passed, detail) for every picture: a sticker's shadows and glows fade out inside it, so its
    outermost rows and columns are fully transparent; a backdrop is opaque by design, every pixel of it."""
    assets = Path(assets)
    report = []
    for path in sorted(assets.glob("*.jpg")):
        alpha = np.asarray(Image.open(path).convert("RGBA").getchannel("A"))
        report.append((path.name, alpha.min() == 255, "opaque backdrop"))
    pictures = {path.name: Image.open(path) for path in sorted(assets.glob("*.png"))}
    pictures.update(_sheet_frames(assets, sheet_name))
    for name, image in pictures.items():
        edge = _border_alpha(image)
        report.append((name, edge == 0, f"edge alpha {edge}"))
    return report
