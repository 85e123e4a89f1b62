#!/usr/bin/env bash
# Builds Release and prints the table of every benchmark, in Markdown, on standard output (progress goes to
# standard error): headless frame cost per screen, offscreen render against a plain SDL replay of the same
# calls, start-up in a window beside the least a window's first frame costs, frame times and idle cost in the
# window, and a whole 100-level run of the desktop program (peak memory, simulated time over wall time).
# The window's benchmarks start virtual displays of their own (Xvfb, installed by tools/setup.sh).
#
#   bench/run_all.sh [BUILD_DIR]        (default build/bench)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/bench}
jobs=$(nproc)
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
load_at_start=$(cut -d' ' -f1 /proc/loadavg)
command -v Xvfb >/dev/null || { echo "Xvfb is missing: tools/setup.sh installs it" >&2; exit 1; }

echo "building Release in $build" >&2
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLEXIBOO_BUILD_BENCH=ON -DBUILD_TESTING=ON >/dev/null
repeated=(engine_bench gameplay_bench screens_bench render_bench)
windowed=(startup_bench window_frames_bench)
cmake --build "$build" -j "$jobs" --target "${repeated[@]}" "${windowed[@]}" lexiboo_desktop lexiboo_play_script \
    >/dev/null

# Medians of five repetitions; the window's benchmarks repeat their runs themselves.
for bench in "${repeated[@]}" "${windowed[@]}"; do
    echo "running $bench" >&2
    repetitions=()
    [[ " ${repeated[*]} " == *" $bench "* ]] &&
        repetitions=(--benchmark_repetitions=5 --benchmark_report_aggregates_only=true)
    "$build/bench/$bench" "${repetitions[@]}" --benchmark_format=json --benchmark_out="$results/$bench.json" \
        --benchmark_out_format=json >/dev/null 2>"$results/$bench.err" ||
        { cat "$results/$bench.err" >&2; exit 1; }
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

python3 - "$results" "$load_at_start" "$(cut -d' ' -f1 /proc/loadavg)" <<'PYTHON'
import json, pathlib, re, sys

results = pathlib.Path(sys.argv[1])
UNITS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}

# Each benchmark by its name without the run's suffixes: its median when it was repeated.
def load(bench):
    found = {}
    for b in json.loads((results / f"{bench}.json").read_text())["benchmarks"]:
        if b.get("error_occurred"):
            sys.exit(f"{bench}: {b['name']}: {b.get('error_message')}")
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        found[b.get("run_name", b["name"]).split("/iterations:")[0].removesuffix("/manual_time")] = b
    return found

def seconds(b):
    return b["real_time"] * UNITS[b["time_unit"]]

rows = []
def row(what, figure, goal, met):
    rows.append(f"| {what} | {figure} | {goal} | {'yes' if met else '**no**'} |")

# Headless frames: the goal is twice as fast as the figures measured before the frame work.
screens, gameplay, engine = load("screens_bench"), load("gameplay_bench"), load("engine_bench")
for what, b, before in (("title", screens["titleFrame"], 1.3),
                        ("level selection during its glide", screens["levelSelectionGlideFrame"], 2.4),
                        ("play during a drag", gameplay["playFrameDuringDrag"], 2.1)):
    us = seconds(b) * 1e6
    row(f"headless frame: {what}", f"{us:.2f} µs", f"≤ {before / 2:.2f} µs (half of {before} µs)",
        us <= before / 2)
for name, b in engine.items():
    us = seconds(b) * 1e6
    row(f"headless engine frame: {name}", f"{us:.1f} µs", "< 200 µs", us < 200)

render = load("render_bench")
for suffix, label in (("play", "play"), ("title", "title"), ("levels", "level selection mid-glide")):
    game, plain = seconds(render[f"gameRenderer/{suffix}"]), seconds(render[f"plainSdlReplay/{suffix}"])
    row(f"offscreen render: {label}, against a plain SDL replay of its calls",
        f"{game * 1e3:.2f} ms ({plain * 1e3:.2f} ms): {game / plain:.2f}×", "≤ 1.05×", game / plain <= 1.05)

start = load("startup_bench")
for key, label in (("warm", "warm"), ("cold", "cold (first run after a build)"),
                   ("new_user", "a new user (no driver shader cache)")):
    game, floor = start[f"startUp/game_{key}"], start[f"startUp/floor_{key}"]
    ratio = seconds(game) / seconds(floor)
    row(f"start-up, {label}: first splash frame presented, from exec (floor: one frame of the same window)",
        f"{seconds(game) * 1e3:.0f} ms ({seconds(floor) * 1e3:.0f} ms): {ratio:.2f}×", "≤ 1.2× the floor",
        ratio <= 1.2)
    after = game["title_after_first_s"]
    row(f"start-up, {label}: title fully shown, after the first frame (from exec)",
        f"{after:.3f} s ({game['title_s']:.2f} s)", "≤ 1.52 s (designed: 1 s splash, 0.5 s fade)", after <= 1.52)

frames = load("window_frames_bench")
for key, label in (("title", "title"), ("level_selection", "level selection"), ("play", "play and win layer"),
                   ("fades", "fades between screens")):
    b = frames[f"frameTimes/{key}"]
    row(f"window frame times, {label}: median / 99th percentile / worst, frames over 16.7 ms",
        f"{seconds(b) * 1e3:.2f} / {b['p99_ms']:.2f} / {b['worst_ms']:.1f} ms, {b['over_16_7ms']:.0f} "
        f"of {b['frames']:.0f}", "99th percentile < 8 ms", b["p99_ms"] < 8)
whole = frames["frameTimes/after_splash"]
row("window frame times after the splash: frames over 16.7 ms", f"{whole['over_16_7ms']:.0f} of "
    f"{whole['frames']:.0f} (worst {whole['worst_ms']:.1f} ms)", "none", whole["over_16_7ms"] == 0)
for key, label in (("level_selection", "the level selection at rest"), ("paused_level", "a paused level")):
    share = frames[f"idleCpu/{key}"]["cpu_share"] * 100
    row(f"idle in the window, {label}: CPU of the whole process over 10 s", f"{share:.1f} % of a core",
        "≤ 5 %", share <= 5)

script = (results / "hundred.script").read_text()
frames_run = int(re.search(r"; (\d+) frames\.", script).group(1)) + 1
simulated = frames_run / 60
timings = [tuple(map(float, (results / f"run-{n}.time").read_text().split()[-2:])) for n in (1, 2, 3)]
peak_mb = max(kb for kb, _ in timings) / 1024
wall = min(t for _, t in timings)
row("100-level run: peak memory of the program", f"{peak_mb:.0f} MB", "< 80 MB", peak_mb < 80)
drawn_mb = float((results / "drawn.time").read_text().split()[-2]) / 1024
row("100-level run, each win layer drawn and saved: peak memory", f"{drawn_mb:.0f} MB", "< 80 MB", drawn_mb < 80)
speed = simulated / wall if wall > 0 else float("inf")
row("100-level run: simulated time over wall time", f"{simulated:.0f} s in {wall:.2f} s: {speed:.0f}×", "≥ 200×",
    speed >= 200)

print("| measure | figure | goal | met |")
print("|---|---|---|---|")
print("\n".join(rows))
print(f"\nLoad average over a minute (15 cores, shared): {sys.argv[2]} at the start, {sys.argv[3]} at the end.")
PYTHON
