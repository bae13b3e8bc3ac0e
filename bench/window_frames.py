#!/usr/bin/env python3
"""Times the main thread of the game in a window that draws in software, in a busy battle.

Runs the game twice in a window (the X display of $DISPLAY, e.g. an Xvfb of your own), with
SDL's software renderer, on the battle `--battle` with `--team` and `--autoplay`: once for
`--short` frames and once for `--frames` frames, alternately `--runs` times. The main thread's
CPU time (read from /proc while it runs) of the long run less that of the short one, over the
frames between, is what a frame costs the main thread: the load and the battle's start fall
out, and the pacing to 60 frames a second is a wait, not CPU time. Prints the median and the
lowest of that figure, the goal (16.7 ms, one frame at 60 a second) and the machine's load.
With --baseline, another build of the game runs in turn with it, so that the load falls on
both, and the ratio of their medians is printed. Exits 1 when a run fails (or perf lost
samples), 2 when the median, or the engine's own median of the split, is above its goal.

The split (with perf on PATH, unless --no-split): each pair of runs is taken once more under
`perf record`, sampling the main thread's CPU time with its call stacks. A sample inside one
of SDL's drawing calls (rendering, textures, surfaces, the window's surface, SDL_ttf) is the
canvas's pixel drawing; every other sample is the engine's own work: the game, the engine,
the C and C++ libraries they call, the rest of SDL (events) and the kernel on their behalf.
Both are printed in milliseconds a frame (the same long less short), the engine's own
against its goal of 1 ms, with the engine's busiest functions (--top) by the samples spent in
them and below them.

    DISPLAY=:57 bench/window_frames.py [--game build/release/brackenfall] [--baseline OTHER] [--runs 3]
"""

import argparse
import collections
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from game_options import those_accepted

TICKS = os.sysconf("SC_CLK_TCK")


def main_thread_seconds(pid):
    """User and system CPU seconds of the process's main thread so far, or None once it is gone."""
    try:
        with open(f"/proc/{pid}/task/{pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
    except OSError:
        return None
    # After the command's name: state is field 3, utime 14 and stime 15 (1-based, stat(5)).
    return (int(fields[11]) + int(fields[12])) / TICKS


def run(game, args, frames, prefix=()):
    """The main thread's CPU seconds over a run of `frames` frames, and what the run wrote to
    its error stream (under `prefix`, a command that runs the game, the seconds are the
    prefix's own and mean nothing)."""
    with tempfile.TemporaryDirectory(prefix="window_frames.") as data:
        command = [*prefix, game, "--accept-privacy", *those_accepted(game, [("--tutorials", "off")]), "--data-dir", data, "--battle", args.battle,
                   "--autoplay", "--seed", str(args.seed), "--frames", str(frames)]
        if args.team:
            command += ["--team", args.team]
        # SDL's software renderer, drawing straight into the window's surface as on a machine without a GPU.
        env = dict(os.environ, SDL_RENDER_DRIVER="software", SDL_FRAMEBUFFER_ACCELERATION="0", SDL_AUDIODRIVER="dummy")
        process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env, text=True)
        seconds = 0.0
        while process.poll() is None:
            reading = main_thread_seconds(process.pid)
            if reading is not None:
                seconds = reading
            time.sleep(0.02)
        if process.returncode != 0:
            raise RuntimeError(f"{' '.join(command)} exited {process.returncode}: {process.stderr.read()[-400:]}")
        return seconds, process.stderr.read()


# SDL's own functions have no symbols here, so a call into SDL is judged by its caller: one of
# the canvas's own (drawing, its textures and text pictures, the window's present) is drawing;
# any other (events, timers, sound) is the engine's.
SDL_LIBRARY = re.compile(r"libSDL2")
CANVAS_CALLER = re.compile(r"^engine::(SdlCanvas|OffscreenCanvas|SdlWindowBackend::(Submit|WaitForFrameTime)|TextCache|"
                           r"SpriteLibrary::(Get|FromImage)|DerivedTextures|ImageLibrary)\b")
# A stack cut off inside these libraries is drawing, too: only SDL calls them.
DRAWING_LIBRARY = re.compile(r"libSDL2|libpixman|libX11|libxcb|libXext|libfreetype|libharfbuzz|libpng")


def classify(frames):
    """(is drawing, the engine's functions from leaf to root) of one sample's stack of
    (symbol, library), leaf first."""
    outermost_sdl = max((i for i, (_, library) in enumerate(frames) if SDL_LIBRARY.search(library)), default=None)
    if outermost_sdl is not None:
        if outermost_sdl + 1 == len(frames) or CANVAS_CALLER.match(frames[outermost_sdl + 1][0]):
            return True, []
    elif frames and DRAWING_LIBRARY.search(frames[0][1]):
        return True, []
    return False, [symbol for symbol, _ in frames]


def sampled(game, args, frames, perf):
    """Nanoseconds of the main thread's samples over a run of `frames` frames: (drawing, engine's
    own, the engine's functions' inclusive nanoseconds)."""
    with tempfile.TemporaryDirectory(prefix="window_frames_perf.") as folder:
        data = os.path.join(folder, "perf.data")
        # A large buffer and a short stack copy, so that a loaded machine loses no samples: the
        # canvas's caller of SDL is a few frames above the leaf.
        record = [perf, "record", "-e", "cpu-clock", "-F", str(args.frequency), "--call-graph", "dwarf,4096",
                  "-m", "1024", "-o", data, "--"]
        _, errors = run(game, args, frames, record)
        if re.search(r"\blost\b", errors):
            raise RuntimeError(f"perf lost samples (a loaded machine; try a lower --frequency): {errors[-300:]}")
        script = subprocess.run([perf, "script", "-i", data, "-F", "pid,tid,period,ip,sym,dso", "--no-inline"],
                                capture_output=True, text=True, errors="replace")
        if script.returncode != 0:
            raise RuntimeError(f"perf script exited {script.returncode}: {script.stderr[-400:]}")
        if re.search(r"\blost\b", script.stderr):
            raise RuntimeError(f"perf lost samples (a loaded machine; try a lower --frequency): {script.stderr[-300:]}")
    drawing = engine = 0
    inclusive = collections.Counter()

    def finish(sample):
        nonlocal drawing, engine
        if sample is None or not sample["main"]:
            return
        is_drawing, functions = classify(sample["frames"])
        if is_drawing:
            drawing += sample["period"]
            return
        engine += sample["period"]
        for function in set(functions):
            inclusive[function] += sample["period"]

    sample = None
    for line in script.stdout.splitlines():
        if not line.strip():
            continue
        if not line.startswith("\t"):  # a stack line starts with a tab, a sample's header does not
            finish(sample)
            # "  pid/tid  period" before the stack.
            fields = line.split()
            ids = next((f for f in fields if "/" in f), "0/1").split("/")
            period = int(next((f for f in reversed(fields) if f.isdigit()), "0"))
            sample = {"main": ids[0] == ids[1], "period": period, "frames": []}
            continue
        frame = line.split(None, 1)
        if sample is not None and len(frame) == 2:
            text = frame[1]
            library = text[text.rfind("(") + 1:text.rfind(")")] if text.endswith(")") else ""
            symbol = text[:text.rfind(" (")] if " (" in text else text
            sample["frames"].append((re.sub(r"\+0x[0-9a-f]+$", "", symbol), library))
    finish(sample)
    return drawing, engine, inclusive


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", default="build/release/brackenfall", help="the game (default build/release/brackenfall)")
    parser.add_argument("--baseline", help="another build of the game, timed in turn with --game")
    parser.add_argument("--battle", default="Area04Heroic08", help="the stage (default the 103-enemy Area04Heroic08)")
    parser.add_argument("--team", default="Hero01,Hero02,Hero03,Hero04,Hero05", help="the heroes (default five)")
    parser.add_argument("--seed", type=int, default=3)
    parser.add_argument("--short", type=int, default=120, help="frames of the short run (default 120)")
    parser.add_argument("--frames", type=int, default=720, help="frames of the long run (default 720)")
    parser.add_argument("--runs", type=int, default=3, help="pairs of runs (default 3)")
    parser.add_argument("--goal", type=float, default=1000 / 60, help="the highest milliseconds a frame (default 16.7)")
    parser.add_argument("--engine-goal", type=float, default=1.0,
                        help="the highest milliseconds a frame of the engine's own work (default 1)")
    parser.add_argument("--no-split", action="store_true", help="no perf runs: the main thread's time alone")
    parser.add_argument("--frequency", type=int, default=1000, help="perf's samples a second (default 1000)")
    parser.add_argument("--top", type=int, default=12, help="the engine's busiest functions to print (default 12)")
    args = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        parser.error("no DISPLAY: start an X server of your own (e.g. Xvfb :57) and set DISPLAY")
    if not 0 < args.short < args.frames or args.runs < 1:
        parser.error("needs 0 < --short < --frames and --runs of 1 or more")

    perf = None if args.no_split else shutil.which("perf")
    games = [args.game] + ([args.baseline] if args.baseline else [])
    load_before = os.getloadavg()
    between = args.frames - args.short
    per_frame = {game: [] for game in games}
    drawing = {game: [] for game in games}
    engine = {game: [] for game in games}
    functions = {game: collections.Counter() for game in games}
    try:
        for _ in range(args.runs):
            for game in games:
                short, _ = run(game, args, args.short)
                long, _ = run(game, args, args.frames)
                per_frame[game].append((long - short) * 1000 / between)
                if perf:
                    short_drawing, short_engine, short_functions = sampled(game, args, args.short, perf)
                    long_drawing, long_engine, long_functions = sampled(game, args, args.frames, perf)
                    drawing[game].append((long_drawing - short_drawing) / 1e6 / between)
                    engine[game].append((long_engine - short_engine) / 1e6 / between)
                    long_functions.subtract(short_functions)
                    functions[game].update(long_functions)
    except RuntimeError as failure:
        print(f"window_frames: {failure}", file=sys.stderr)
        return 1
    load_after = os.getloadavg()
    print(f"load average {load_before[0]:.2f} before, {load_after[0]:.2f} after; {os.cpu_count()} cores")
    print(f"{args.battle} ({args.team}), software drawing, main thread a frame over {args.runs} runs "
          f"(goal {args.goal:.1f} ms):")
    medians = {game: statistics.median(times) for game, times in per_frame.items()}
    for game in games:
        print(f"  {game}: median {medians[game]:.2f} ms, lowest {min(per_frame[game]):.2f}")
    if args.baseline:
        print(f"  ratio of the medians {medians[args.game] / medians[args.baseline]:.2f}")
    if not perf:
        if not args.no_split:
            print("no perf on PATH: the split is not taken")
        return 0 if medians[args.game] <= args.goal else 2
    print(f"Split of the main thread a frame (perf, {args.frequency} samples a second; the engine's own goal "
          f"{args.engine_goal:.1f} ms):")
    for game in games:
        print(f"  {game}: engine's own median {statistics.median(engine[game]):.2f} ms "
              f"(lowest {min(engine[game]):.2f}), drawing median {statistics.median(drawing[game]):.2f} ms")
        for function, nanoseconds in functions[game].most_common(args.top):
            print(f"    {nanoseconds / 1e6 / between / args.runs:6.3f} ms  {function}")
    if args.baseline:
        print(f"  ratio of the engine's own medians "
              f"{statistics.median(engine[args.game]) / statistics.median(engine[args.baseline]):.2f}")
    within = medians[args.game] <= args.goal and statistics.median(engine[args.game]) <= args.engine_goal
    return 0 if within else 2


if __name__ == "__main__":
    sys.exit(main())
