#!/usr/bin/python3
"""Makes every asset file the game names (images, sprite sheet, particle files, fonts, sounds) into assets/.

    tools/make_assets.py [--out DIR] [--preview DIR]

Runs on Debian's own Python (/usr/bin/python3) with these Debian packages, which the build does not need:
    python3-pil python3-numpy lame
    fonts-quicksand fonts-comic-neue fonts-cantarell fonts-league-spartan
The output is committed; run this again after changing the artwork. It ends by measuring the contrast of the
game's labels over the finished pictures and of the path the finger draws over the wheel, and fails if a label
falls below 4.5:1 or the path below 3:1. It fails too if a picture's outermost rows and columns are not fully
transparent, as they are when every shadow and glow fades out inside the picture (the backgrounds are opaque by
design). --preview also writes mock screens (the assets placed as the game places them) to look at.
"""

import argparse
import sys
from pathlib import Path

from assetgen import app_icon, backgrounds, buttons, checks, fonts, panels, sheets, sounds, tiles
from assetgen.drawing import save_png

REPO = Path(__file__).resolve().parent.parent


def pictures():
    made = {}
    made.update(tiles.letter_tiles())
    made["1.png"] = tiles.answer_cell()
    made["Demo.png"] = tiles.finger_probe()
    made.update(buttons.round_buttons())
    made["BtnNextLevel.png"] = buttons.next_level_button()
    made["btPlay.png"] = buttons.title_play_button()
    made["btplaygreen.png"] = buttons.small_play_button()
    made["lock.png"] = buttons.lock()
    made["btCoin1.png"] = buttons.coin_counter()
    made["money.png"] = buttons.money()
    made["CharBg.png"] = panels.board_behind_grid()
    made["RoundCharBg.png"] = panels.wheel_background()
    made["bonusBoard.png"] = panels.popup_board()
    made["backgroundWin.png"] = panels.win_board()
    made["bigPaper.png"] = panels.paper()
    made["LevelTitle.png"] = panels.level_title()
    made["errormessage.png"] = panels.level_card()
    made["LevelNo.png"] = panels.level_number_plate()
    made["title.png"] = panels.title()
    made["Chakkar.png"] = panels.title_wheel()
    made.update(panels.banners())
    made["lexiboo-icon.png"] = app_icon.app_icon()
    made[sheets.STAR_TEXTURE] = sheets.star_texture()
    made[sheets.SPARKLE_TEXTURE] = sheets.sparkle_texture()
    return made


def write_pictures(out):
    for name, image in pictures().items():
        save_png(image, out / name)
    backgrounds.play_background().save(out / "BgOfGame1.jpg", quality=88, optimize=True)
    backgrounds.chapter_background().save(out / "backgroundChapter.jpg", quality=88, optimize=True)


def write_plists(out):
    sheet, description = sheets.shower_sheet()
    save_png(sheet, out / f"{sheets.SHEET_NAME}.png")
    (out / f"{sheets.SHEET_NAME}.plist").write_bytes(description)
    for name, config in (
        ("Decoration1.plist", sheets.title_sparkles()),
        ("LevelComplete.plist", sheets.level_confetti()),
        ("WordComplete.plist", sheets.word_sparkle()),
    ):
        (out / name).write_bytes(sheets.plist_bytes(config))


def write_sounds(out):
    sounds.write_mp3(out / "FunnyGameLoop.mp3", *sounds.music_loop(), kbps=96)
    sounds.write_mp3(out / "tap.mp3", *sounds.tap(pitch=520, wood=0.15, seed=1), kbps=64)
    sounds.write_mp3(out / "Tap.mp3", *sounds.tap(pitch=700, wood=0.4, seed=2), kbps=64)
    sounds.write_mp3(out / "complete.mp3", *sounds.word_chime(), kbps=96)
    sounds.write_wav(out / "connext2.wav", *sounds.letter_pop())


def report_sizes(out):
    files = sorted(f for f in out.rglob("*") if f.is_file())
    total = sum(f.stat().st_size for f in files)
    print(f"{len(files)} files, {total / 1024:.0f} KiB in {out}")


def check_contrast(out):
    ok = True
    for what, ratio, lowest in checks.contrast_report(out):
        passed = ratio >= lowest
        ok &= passed
        print(f"  {'ok  ' if passed else 'LOW '} {ratio:5.2f}:1  {what}")
    return ok


def check_edges(out):
    ok = True
    for what, passed, detail in checks.edge_report(out, sheets.SHEET_NAME):
        ok &= passed
        if not passed:
            print(f"  CUT   {what}: {detail}")
    if ok:
        print("  ok    every shadow and glow fades out inside its picture")
    return ok


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=Path, default=REPO / "assets")
    parser.add_argument("--preview", type=Path, help="also write mock screens here")
    args = parser.parse_args()
    out = args.out
    out.mkdir(parents=True, exist_ok=True)
    write_pictures(out)
    write_plists(out)
    write_sounds(out)
    fonts.copy_fonts(out)
    (out / "LICENSES.md").write_text(fonts.licence_record())
    report_sizes(out)
    if args.preview:
        args.preview.mkdir(parents=True, exist_ok=True)
        for name, make in checks.PREVIEWS.items():
            make(out).save(args.preview / f"{name}.png")
    print("contrast of what the game draws over the pictures:")
    contrast_ok = check_contrast(out)
    print("edges of the pictures:")
    edges_ok = check_edges(out)
    return 0 if contrast_ok and edges_ok else 1


if __name__ == "__main__":
    sys.exit(main())
