#!/usr/bin/env python3
"""The peak resident memory of a headless battle of each stage battle_bench plays.

Runs `brackenfall --headless --accept-privacy --data-dir FRESH --battle STAGE --autoplay --seed S`
on a fresh data folder each time and reads the process's peak resident memory as the kernel
counts it when it is reaped (the figure `/usr/bin/time -f %M` prints). The stages are those of
bench/battle_bench.cpp (its kStages), read from that file so that both benches play the same
ones. Each stage runs --runs times (the median is printed; the figure hardly moves from run to
run); with --baseline, another build's game runs in turn with it and the difference is printed.
Exits 1 when a battle fails, 2 when a stage is above --goal.

    bench/battle_memory.py [--build build/release] [--baseline OTHER_BUILD] [--runs 3]
                           [--seed 1] [--goal 40] [--stages Area00Stage03,Area04Stage09]
"""

import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

BENCH_SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "battle_bench.cpp")


def bench_stages():
    """battle_bench's stages, in its order."""
    with open(BENCH_SOURCE) as source:
        found = re.search(r"kStages\s*=\s*\{([^}]*)\}", source.read())
    if not found:
        raise RuntimeError(f"no kStages list in {BENCH_SOURCE}")
    return re.findall(r'"(\w+)"', found.group(1))


def peak_mb(game, stage, seed):
    """The peak resident memory of one headless battle, in MB (1,000 KB, as /usr/bin/time's KB)."""
    folder = tempfile.mkdtemp(prefix="battle_memory.")
    try:
        process = subprocess.Popen([game, "--headless", "--accept-privacy", "--data-dir", folder, "--battle", stage,
                                    "--autoplay", "--seed", str(seed)], stdout=subprocess.DEVNULL,
                                   stderr=subprocess.PIPE)
        # Read first: a full pipe would stop the game before it ends.
        errors = process.stderr.read()
        _, status, usage = os.wait4(process.pid, 0)
        process.returncode = os.waitstatus_to_exitcode(status)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    if process.returncode != 0:
        tail = errors.decode(errors="replace").strip().splitlines()[-3:]
        raise RuntimeError(f"{game} --battle {stage} ended with status {process.returncode}: {' | '.join(tail)}")
    return usage.ru_maxrss / 1000


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build/release", help="the build folder (default build/release)")
    parser.add_argument("--baseline", help="another build folder, run in turn with it")
    parser.add_argument("--runs", type=int, default=3, help="battles a stage and build (default 3)")
    parser.add_argument("--seed", type=int, default=1, help="the battles' seed (default 1)")
    parser.add_argument("--goal", type=float, default=40.0, help="the most memory a battle may hold, in MB (default 40)")
    parser.add_argument("--stages", help="stages separated by commas (default: battle_bench's)")
    args = parser.parse_args()
    if args.runs < 1:
        parser.error("--runs must be 1 or more")
    games = [os.path.join(args.build, "brackenfall")]
    if args.baseline:
        games.append(os.path.join(args.baseline, "brackenfall"))
    for game in games:
        if not os.access(game, os.X_OK):
            print(f"battle_memory: {game} is not a built game", file=sys.stderr)
            return 1
    try:
        stages = args.stages.split(",") if args.stages else bench_stages()
        print(f"load average {os.getloadavg()[0]:.1f}; peak resident memory, median of {args.runs}, MB")
        over = False
        for stage in stages:
            figures = [[] for _ in games]
            for _ in range(args.runs):
                for index, game in enumerate(games):
                    figures[index].append(peak_mb(game, stage, args.seed))
            medians = [statistics.median(runs) for runs in figures]
            over |= medians[0] > args.goal
            line = f"{stage:16} {medians[0]:6.1f}"
            if args.baseline:
                line += f"   baseline {medians[1]:6.1f}   {medians[0] - medians[1]:+6.1f}"
            print(line + ("" if medians[0] <= args.goal else f"   above the goal of {args.goal:g}"), flush=True)
        print(f"load average {os.getloadavg()[0]:.1f}")
    except RuntimeError as error:
        print(f"battle_memory: {error}", file=sys.stderr)
        return 1
    return 2 if over else 0


if __name__ == "__main__":
    sys.exit(main())
