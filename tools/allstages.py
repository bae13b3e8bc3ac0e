#!/usr/bin/env python3
"""Plays every stage of data/Documents/Stages.json headless with seeded shots and fails, naming
the stage and seed, where a battle

- does not end with status 0 within its wall-time limit,
- ends with a different end line when it is played again with the same seed,
- logs "No enemy class" for any kind, or
- asks for a template that is not registered ("No template registered at": an enemy's attack
  or effect that would never show).

    tools/allstages.py [-j JOBS] [--seeds 1,2] [--limit SECONDS] BUILD_DIR

BUILD_DIR holds the game's binary (`brackenfall`) and its data folder, as a build of
CMakeLists.txt leaves them.
"""

import argparse
import concurrent.futures
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
STAGES = os.path.join(ROOT, "data", "Documents", "Stages.json")

NO_CLASS = re.compile(r"No enemy class (\w+)EnemyScript")
MISSING_TEMPLATE = re.compile(r"No template registered at '([^']*)'")


def play(binary, stage, seed, limit):
    """(status or a word for what went wrong, end line, base types logged without a class,
    templates asked for and not registered)."""
    folder = tempfile.mkdtemp(prefix="allstages-")
    try:
        done = subprocess.run([binary, "--headless", "--accept-privacy", "--data-dir", folder, "--battle", stage,
                               "--autoplay", "--seed", str(seed)],
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=limit, text=True,
                              errors="replace")
    except subprocess.TimeoutExpired:
        return "no end within %d s" % limit, None, set(), set()
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    lines = done.stdout.splitlines()
    ends = [line for line in lines if line.startswith("{")]
    return (done.returncode, ends[-1] if ends else None, set(NO_CLASS.findall(done.stdout)),
            set(MISSING_TEMPLATE.findall(done.stdout)))


def check(binary, stage, seed, limit):
    """The faults of one stage and seed, as lines."""
    faults = []
    first = play(binary, stage, seed, limit)
    second = play(binary, stage, seed, limit)
    for run in (first, second):
        if run[0] != 0:
            faults.append("status %s" % run[0])
        elif run[1] is None:
            faults.append("no end line")
    if not faults and first[1] != second[1]:
        faults.append("two end lines for one seed:\n    %s\n    %s" % (first[1], second[1]))
    unknown = first[2] | second[2]
    if unknown:
        faults.append("no class for " + ", ".join(sorted(unknown)))
    missing = first[3] | second[3]
    if missing:
        faults.append("no template registered at " + ", ".join(sorted(missing)))
    return ["%s seed %d: %s" % (stage, seed, fault) for fault in faults]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build")
    parser.add_argument("-j", "--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--seeds", default="1,2")
    parser.add_argument("--limit", type=int, default=60, help="wall seconds a battle may take")
    args = parser.parse_args()
    binary = os.path.join(args.build, "brackenfall")
    if not os.access(binary, os.X_OK):
        sys.exit("allstages: no game binary at %s" % binary)
    try:
        seeds = [int(seed) for seed in args.seeds.split(",")]
    except ValueError:
        sys.exit("allstages: --seeds takes numbers separated by commas, not %r" % args.seeds)
    with open(STAGES, encoding="utf-8") as f:
        stages = sorted(json.load(f))
    runs = [(stage, seed) for stage in stages for seed in seeds]
    faults = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        for found in pool.map(lambda run: check(binary, run[0], run[1], args.limit), runs):
            faults.extend(found)
    for fault in faults:
        print("allstages: " + fault)
    print("allstages: %d stages, seeds %s, each played twice: %s" %
          (len(stages), args.seeds, "%d faults" % len(faults) if faults else "all ended alike"))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
