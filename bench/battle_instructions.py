#!/usr/bin/env python3
"""Counts the instructions a frame of battle_bench's battles, under valgrind's callgrind: a
figure the load of a busy machine does not move, where the bench's own times (x_real_time)
move with it.

Each stage runs twice under callgrind, with one repetition of the bench and with two, each
repetition one battle; the instructions of engine::Engine::Step() alone are counted (the frames:
the two of the run's start and the battle's), and the first run is taken from the second, so
the figure is one battle of a process that has run one before (its animation files parsed
already, as every iteration of the bench but the first finds them). Prints, a stage a line, the
millions of instructions of that battle and the thousands a frame. With --baseline, another
build's battle_bench is counted alike and the ratio printed.

    bench/battle_instructions.py [--bench build/release/bench/battle_bench] [--stages 0,7]
                                 [--baseline OTHER/bench/battle_bench]
"""

import argparse
import os
import re
import sys

from callgrind import counted

STAGE_LINE = re.compile(r"^Battle/(\d+)/manual_time\s.*frames=([0-9.]+)(k?)\b.*\s(\w+)$", re.M)


def battle_run(bench, stage, repetitions):
    """The instructions of the frames of `repetitions` battles of `stage`, and the bench's output."""
    return counted([bench, f"--benchmark_filter=Battle/{stage}/", "--benchmark_min_time=0.01",
                    f"--benchmark_repetitions={repetitions}"], ["--toggle-collect=engine::Engine::Step()"])


def battle(bench, stage):
    """One battle's instructions, its frames and its stage's name."""
    first, output = battle_run(bench, stage, 1)
    both, _ = battle_run(bench, stage, 2)
    line = STAGE_LINE.search(output)
    if not line:
        raise RuntimeError(f"{bench} printed no line for stage {stage}")
    frames = float(line.group(2)) * (1000 if line.group(3) else 1)
    return both - first, frames, line.group(4)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bench", default="build/release/bench/battle_bench", help="battle_bench of the build")
    parser.add_argument("--stages", default="0,3,7", help="the bench's stage numbers (default 0,3,7)")
    parser.add_argument("--baseline", help="another build's battle_bench, counted alike")
    args = parser.parse_args()
    try:
        stages = [int(s) for s in args.stages.split(",")]
    except ValueError:
        parser.error("--stages takes numbers separated by commas")
    for program in [args.bench] + ([args.baseline] if args.baseline else []):
        if not os.access(program, os.X_OK):
            print(f"battle_instructions: {program} is not a built program", file=sys.stderr)
            return 1
    try:
        for stage in stages:
            instructions, frames, name = battle(args.bench, stage)
            text = f"{name}: {instructions / 1e6:.1f} M instructions, {frames:.0f} frames, {instructions / frames / 1e3:.1f} k a frame"
            if args.baseline:
                before, before_frames, _ = battle(args.baseline, stage)
                text += (f"; baseline {before / 1e6:.1f} M, {before / before_frames / 1e3:.1f} k a frame, "
                         f"ratio {instructions / before:.3f}")
            print(text)
    except RuntimeError as failure:
        print(f"battle_instructions: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
