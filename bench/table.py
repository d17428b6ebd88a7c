"""Turn bench/run's raw results into markdown tables."""
import json
import os
import re
import statistics
import sys

out = sys.argv[1]
with open(os.path.join(out, "bench.json")) as f:
    data = json.load(f)

runs = {}
counters = {}
for b in data["benchmarks"]:
    if b.get("run_type") != "iteration":
        continue
    name = b["run_name"].replace("/manual_time", "")
    runs.setdefault(name, []).append(b["real_time"])  # microseconds, frames only
    if "overlaps" in b:
        counters[name] = b["overlaps"]


def med(name):
    return statistics.median(runs[name]) if name in runs else None


def spread(name, digits=1):
    if name not in runs:
        return "–"
    v = runs[name]
    return f"{statistics.median(v):.{digits}f} ({min(v):.{digits}f}–{max(v):.{digits}f})"


def fps(name):
    m = med(name)
    return f"{1e6 / m:,.0f}" if m else "–"


with open(os.path.join(out, "machine.txt")) as f:
    print("\n".join("    " + line.rstrip() for line in f))
reps = max((len(v) for v in runs.values()), default=0)
print(f"\nµs per frame: median of {reps} repetitions (min–max); SDL software renderer, "
      "SDL_VIDEODRIVER=dummy, real assets, game's standard output to /dev/null.\n")

scenes = [s for s in ("start", "busy", "flood") if f"frame/{s}/game" in runs]
print("| scene | (a) floor µs | (a) fps | (b) game frame µs | (b) fps | (c) game's own work µs "
      "| (b)/(a) | (c)/(b) | overlap tests | (c) per overlap test |")
print("|---|---|---|---|---|---|---|---|---|---|")
for s in scenes:
    a, b, c = med(f"frame/{s}/floor"), med(f"frame/{s}/game"), med(f"frame/{s}/clipped")
    n = counters.get(f"frame/{s}/clipped", 0)
    per = f"{c * 1000 / n:.2f} ns" if n else "–"
    print(f"| {s} | {spread(f'frame/{s}/floor')} | {fps(f'frame/{s}/floor')} "
          f"| {spread(f'frame/{s}/game')} | {fps(f'frame/{s}/game')} "
          f"| {spread(f'frame/{s}/clipped')} | {b / a:.2f} | {100 * c / b:.1f} % | {int(n):,} | {per} |")

if any(f"frame/{s}/calls_only_clipped" in runs for s in scenes):
    print("\nWhere (c) goes: the same media calls replayed with no game around them (clear, "
          "background, marker, sprites, five captions rendered and made into textures, bars, "
          "the console line, present), and what is left for the game's logic:\n")
    print("| scene | media calls alone, drawn µs | media calls alone, clipped µs | (c) µs "
          "| (c) − calls alone, clipped | per overlap test |")
    print("|---|---|---|---|---|---|")
    for s in scenes:
        k, c = med(f"frame/{s}/calls_only_clipped"), med(f"frame/{s}/clipped")
        n = counters.get(f"frame/{s}/clipped", 0)
        per = f"{(c - k) * 1000 / n:.2f} ns" if n else "–"
        print(f"| {s} | {spread(f'frame/{s}/calls_only')} | {spread(f'frame/{s}/calls_only_clipped')} "
              f"| {c:.1f} | {c - k:.1f} µs | {per} |")

passes = []
for name in runs:
    m = re.match(r"pass/(\w+)/(\w+)/(game|clipped)$", name)
    if m and m.group(2) not in passes:
        passes.append(m.group(2))
if passes:
    print("\nEach pass alone on the scene, µs (drawn on the 1000 × 1000 picture / clipped to 1 × 1):\n")
    print("| pass | " + " | ".join(f"{s} drawn | {s} clipped" for s in scenes) + " |")
    print("|---|" + "---|---|" * len(scenes))
    for p in passes:
        cells = []
        for s in scenes:
            for t in ("game", "clipped"):
                m = med(f"pass/{s}/{p}/{t}")
                cells.append(f"{m:.2f}" if m is not None else "–")
        print(f"| {p} | " + " | ".join(cells) + " |")

if "console/line_devnull" in runs:
    print("\nThe per-frame console line (write, newline, flush), and a busy frame, by where "
          "standard output goes:\n")
    print("| | /dev/null | pipe (drained by a reader thread) |")
    print("|---|---|---|")
    print(f"| one velocity line, µs | {spread('console/line_devnull', 2)} | {spread('console/line_pipe', 2)} |")
    if "frame/busy/game_stdout_pipe" in runs:
        print(f"| busy game frame, µs | {spread('frame/busy/game')} | {spread('frame/busy/game_stdout_pipe')} |")

rows = []
for driver in ("default", "software"):
    g = os.path.join(out, f"game_{driver}.txt")
    fl = os.path.join(out, f"floor_{driver}.txt")
    if not (os.path.exists(g) and os.path.exists(fl)):
        continue
    gt = open(g).read().split()
    ft = open(fl).read().split()
    try:
        gf, gs = int(gt[1]), float(gt[3])
        ff, fs, renderer = int(ft[1]), float(ft[3]), ft[5]
    except (IndexError, ValueError):
        continue
    gfps = gf / gs if gs else 0
    ffps = ff / fs if fs else 0
    rows.append(f"| {renderer} | {ffps:,.0f} ({ff} in {fs:.1f} s) | {gfps:,.0f} ({gf} in {gs:.1f} s) "
                f"| {ffps / gfps:.2f} |" if gfps else f"| {renderer} | {ffps:,.0f} | – | – |")
if rows:
    print("\nWhole process under Xvfb (1000 × 1000 window, same window and renderer flags; "
          "the game's lines counted through a pipe as they arrive):\n")
    print("| renderer | floor_window fps | pondrith2 fps | floor fps / game fps |")
    print("|---|---|---|---|")
    print("\n".join(rows))
