#!/usr/bin/env bash
# Builds Release and prints the table of every benchmark, in Markdown, on standard output (progress goes to
# standard error): headless frame cost per screen, offscreen render against the plain SDL loop, start-up,
# and a whole 100-level run of the desktop program (peak memory, simulated time over wall time).
#
#   bench/run_all.sh [BUILD_DIR]        (default build/bench)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/bench}
jobs=$(nproc)
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

echo "building Release in $build" >&2
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLEXIBOO_BUILD_BENCH=ON -DBUILD_TESTING=ON >/dev/null
benches=(engine_bench gameplay_bench screens_bench render_bench startup_bench)
cmake --build "$build" -j "$jobs" --target "${benches[@]}" lexiboo_desktop lexiboo_play_script >/dev/null

for bench in "${benches[@]}"; do
    echo "running $bench" >&2
    "$build/bench/$bench" --benchmark_format=json --benchmark_out="$results/$bench.json" \
        --benchmark_out_format=json >/dev/null 2>&1
done

# The 100-level scenario replayed by the program, three times: the fastest wall time, the largest peak.
echo "playing 100 levels" >&2
"$build/tests/e2e/lexiboo_play_script" --levels 100 >"$results/hundred.script"
for run in 1 2 3; do
    rm -f "$results/store.xml"
    /usr/bin/time -f "%M %e" -o "$results/run-$run.time" "$build/desktop/lexiboo" --headless --mute --banner 1 \
        --script "$results/hundred.script" --store "$results/store.xml" >/dev/null 2>&1
    grep -q '<string name="LevelNo">100</string>' "$results/store.xml" ||
        { echo "the 100-level run did not complete level 100" >&2; exit 1; }
done
# Once more with every win layer drawn offscreen and saved: the textures the renderer keeps count too.
mkdir -p "$results/shots"
"$build/tests/e2e/lexiboo_play_script" --levels 100 --screenshots "$results/shots" >"$results/drawn.script"
rm -f "$results/store.xml"
/usr/bin/time -f "%M %e" -o "$results/drawn.time" "$build/desktop/lexiboo" --headless --mute --banner 1 \
    --script "$results/drawn.script" --store "$results/store.xml" >/dev/null 2>&1

python3 - "$results" <<'EOF'
import json, pathlib, re, sys

results = pathlib.Path(sys.argv[1])

def runs(bench):
    data = json.loads((results / f"{bench}.json").read_text())
    return {b["name"]: b for b in data["benchmarks"] if b.get("run_type", "iteration") == "iteration"}

def micros(b):
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[b["time_unit"]]
    return b["real_time"] * scale

rows = []
def row(what, figure, goal, met):
    rows.append(f"| {what} | {figure} | {goal} | {'yes' if met else '**no**'} |")

frames = [("title", runs("screens_bench")["titleFrame"]),
          ("level selection during its glide", runs("screens_bench")["levelSelectionGlideFrame"]),
          ("play during a drag", runs("gameplay_bench")["playFrameDuringDrag"])]
for screen, b in frames:
    row(f"headless frame: {screen}", f"{micros(b):.2f} µs", "< 100 µs", micros(b) < 100)
engine = runs("engine_bench")
for name, b in engine.items():
    row(f"headless engine frame: {name}", f"{micros(b):.2f} µs", "< 200 µs", micros(b) < 200)

render = runs("render_bench")
for suffix, label in (("play", "play"), ("title", "title"), ("levels", "level selection mid-glide")):
    game, plain = micros(render[f"gameRenderer/{suffix}"]), micros(render[f"plainSdlReplay/{suffix}"])
    ratio = game / plain
    row(f"offscreen render: {label} (plain SDL replay of the same calls)",
        f"{game:.0f} µs ({plain:.0f} µs): {ratio:.2f}×", "≤ 1.05×", ratio <= 1.05)

start = runs("startup_bench")
for name, b in start.items():
    ms = micros(b) / 1e3
    row("start-up to the title, process time", f"{ms:.0f} ms", "< 150 ms beyond the splash's 1 s", ms < 150)

script = (results / "hundred.script").read_text()
frames_run = int(re.search(r"; (\d+) frames\.", script).group(1)) + 1
simulated = frames_run / 60
timings = [tuple(map(float, (results / f"run-{n}.time").read_text().split()[-2:])) for n in (1, 2, 3)]
peak_mb = max(kb for kb, _ in timings) / 1024
wall = min(seconds for _, seconds in timings)
row("100-level run: peak memory of the program", f"{peak_mb:.0f} MB", "< 80 MB", peak_mb < 80)
drawn_mb = float((results / "drawn.time").read_text().split()[-2]) / 1024
row("100-level run, each win layer drawn and saved: peak memory", f"{drawn_mb:.0f} MB", "< 80 MB", drawn_mb < 80)
speed = simulated / wall if wall > 0 else float("inf")
row("100-level run: simulated time over wall time", f"{simulated:.0f} s in {wall:.2f} s: {speed:.0f}×", "≥ 200×",
    speed >= 200)

print("| measure | figure | goal | met |")
print("|---|---|---|---|")
print("\n".join(rows))
EOF
