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
both, and the ratio of their medians is printed. Exits 1 when a run fails, 2 when the median
is above the goal.

    DISPLAY=:57 bench/window_frames.py [--game build/release/brackenfall] [--baseline OTHER] [--runs 3]
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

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


def run(game, args, frames):
    """The main thread's CPU seconds over a run of `frames` frames."""
    with tempfile.TemporaryDirectory(prefix="window_frames.") as data:
        command = [game, "--accept-privacy", "--tutorials", "off", "--data-dir", data, "--battle", args.battle,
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
        return seconds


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
    args = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        parser.error("no DISPLAY: start an X server of your own (e.g. Xvfb :57) and set DISPLAY")
    if not 0 < args.short < args.frames or args.runs < 1:
        parser.error("needs 0 < --short < --frames and --runs of 1 or more")

    games = [args.game] + ([args.baseline] if args.baseline else [])
    load_before = os.getloadavg()
    per_frame = {game: [] for game in games}
    try:
        for _ in range(args.runs):
            for game in games:
                short = run(game, args, args.short)
                long = run(game, args, args.frames)
                per_frame[game].append((long - short) * 1000 / (args.frames - args.short))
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
    return 0 if medians[args.game] <= args.goal else 2


if __name__ == "__main__":
    sys.exit(main())
