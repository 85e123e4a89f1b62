#!/usr/bin/env bash
# Remakes the README's screenshots (docs/screenshots/) with the program's own headless screenshots:
# the title, the level selection, a level in the middle of a drag, and the win layer.
set -euo pipefail
cd "$(dirname "$0")/.."
# LEXIBOO_PROGRAM names a program already built; otherwise the release build is made.
lexiboo=${LEXIBOO_PROGRAM:-}
if [ -z "$lexiboo" ]; then
    cmake --preset release >/dev/null
    cmake --build build/release --target lexiboo_desktop -j "$(nproc)"
    lexiboo="$PWD/build/release/desktop/lexiboo"
fi
shots="$PWD/docs/screenshots"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# store FILE INDEX: levels up to INDEX (0-based) are open, and the Play button leads to that one.
store() {
    cat >"$1" <<XML
<?xml version='1.0' encoding='utf-8' standalone='yes' ?>
<map>
    <string name="CurCoins">140</string>
    <string name="LevelNo">$2</string>
</map>
XML
}

# shot NAME STORE: runs the script on standard input with that store, keeping its screenshot.
shot() {
    cat >"$work/$1.script"
    (cd "$work" && "$lexiboo" --headless --store "$2" --script "$work/$1.script")
    cp "$work/$1.png" "$shots/$1.png"
}

mkdir -p "$shots"

shot title "$work/fresh.xml" <<'SCRIPT'
until scene MainScreen
wait 3s
screenshot title.png
SCRIPT

store "$work/level.xml" 3
shot level-selection "$work/level.xml" <<'SCRIPT'
until scene MainScreen
down 384 282
up 384 282
until scene GamePlay
wait 1s
key 6
host confirm-back
until scene LevelScreen
wait 2s
screenshot level-selection.png
SCRIPT

# Level 31 (index 30), wheel "ailnp" at its slots: a (380,470), i (221,315), l (545,315), n (483,160),
# p (271,160).
store "$work/drag.xml" 30
shot level-mid-drag "$work/drag.xml" <<'SCRIPT'
until scene MainScreen
down 384 282
up 384 282
until scene GamePlay
wait 1.5s
drag 545 315 380 470 271 160
wait 1s
drag 271 160 221 315 483 160
wait 1s
down 483 160
move 483 160
wait 4
move 430 315
wait 4
move 380 470
wait 6
move 300 390
wait 4
move 221 315
wait 6
move 330 310
wait 10
screenshot level-mid-drag.png
up 330 310
SCRIPT

store "$work/win.xml" 30
shot win "$work/win.xml" <<'SCRIPT'
until scene MainScreen
down 384 282
up 384 282
until scene GamePlay
wait 1.5s
drag 545 315 380 470 271 160
drag 483 160 380 470 271 160
drag 271 160 380 470 483 160
drag 271 160 221 315 483 160
drag 483 160 380 470 221 315 545 315
drag 271 160 380 470 221 315 483 160
wait 3s
screenshot win.png
SCRIPT

echo "screenshots written to $shots"
