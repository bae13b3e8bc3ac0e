#!/usr/bin/env python3
"""Plays every skill of the assignable pools (data/Documents/Heroes.json's holders) once in a
headless seeded battle, on a carrier hero beside its own skills (`--team HERO:KEY`), and fails,
naming the skill, where

- the battle does not end with status 0 and an end line within its wall-time limit, or
- the skill never fired: an active one was never used (the carrier's skill uses are no more
  than in the same battle without it), a passive one left the battle exactly as it is without
  it (the seeded battle plays the same shots, so a passive that acts changes the end line).

    tools/skillplay.py [-j JOBS] [--stage ID] [--seed N] [--limit SECONDS] [--only KEY,...] BUILD_DIR

An active skill's carrier, Hero16, has an active skill of its own that only a fallen hero opens,
so the pool's skill is the one the autoplay can use while the team stands; a passive skill's,
Hero06, lands critical hits often enough for the critical passives to show.
"""

import argparse
import concurrent.futures
import json
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
DOCUMENTS = os.path.join(ROOT, "data", "Documents")
CARRIERS = {"Active": "Hero16", "Passive": "Hero06"}
POOLS = {"AssignableActiveSkillsHolder": "Active", "AssignablePassiveSkillsHolder": "Passive"}


def pool_skills():
    """(key, "Active" or "Passive") of every pool skill, in pool order."""
    with open(os.path.join(DOCUMENTS, "Heroes.json"), encoding="utf-8") as f:
        heroes = json.load(f)
    return [(key, kind) for holder, kind in POOLS.items() for key in heroes[holder]["Skills"]]


def play(binary, stage, seed, limit, team):
    """The end line as a dictionary, or a string saying what went wrong."""
    folder = tempfile.mkdtemp(prefix="skillplay-")
    try:
        done = subprocess.run([binary, "--headless", "--accept-privacy", "--data-dir", folder, "--battle", stage,
                               "--autoplay", "--seed", str(seed), "--team", team],
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=limit, text=True,
                              errors="replace")
    except subprocess.TimeoutExpired:
        return "no end within %d s" % limit
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    if done.returncode != 0:
        return "status %d" % done.returncode
    ends = [line for line in done.stdout.splitlines() if line.startswith("{")]
    if not ends:
        return "no end line"
    try:
        return json.loads(ends[-1])
    except ValueError:
        return "an end line that is no JSON: " + ends[-1]


def uses(end):
    return end["metrics"]["heroes"][0]["total_skill_use_count"]


def fault(key, kind, end, baseline):
    """What is wrong with the skill's battle, or None."""
    if isinstance(end, str):
        return end
    if kind == "Active" and uses(end) <= uses(baseline):
        return "never used (%d skill uses, %d without it)" % (uses(end), uses(baseline))
    if kind == "Passive" and end == baseline:
        return "the battle ends as it does without it"
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build")
    parser.add_argument("-j", "--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--stage", default="Area02Stage05")
    parser.add_argument("--seed", type=int, default=3)
    parser.add_argument("--limit", type=int, default=60, help="wall seconds a battle may take")
    parser.add_argument("--only", default="", help="pool keys to play, comma-separated (default: every one)")
    args = parser.parse_args()
    binary = os.path.join(args.build, "brackenfall")
    if not os.access(binary, os.X_OK):
        sys.exit("skillplay: no game binary at %s" % binary)
    skills = pool_skills()
    if args.only:
        wanted = args.only.split(",")
        unknown = sorted(set(wanted) - {key for key, kind in skills})
        if unknown:
            sys.exit("skillplay: no pool skill " + ", ".join(unknown))
        skills = [(key, kind) for key, kind in skills if key in wanted]
    baselines = {}
    for kind, carrier in CARRIERS.items():
        baselines[kind] = play(binary, args.stage, args.seed, args.limit, carrier)
        if isinstance(baselines[kind], str):
            sys.exit("skillplay: %s alone on %s seed %d: %s" % (carrier, args.stage, args.seed, baselines[kind]))
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        ends = pool.map(lambda skill: play(binary, args.stage, args.seed, args.limit,
                                           CARRIERS[skill[1]] + ":" + skill[0]), skills)
        faults = ["%s (%s) on %s, %s seed %d: %s" % (key, kind, CARRIERS[kind], args.stage, args.seed, problem)
                  for (key, kind), end in zip(skills, ends)
                  if (problem := fault(key, kind, end, baselines[kind]))]
    for line in faults:
        print(line)
    print("skillplay: %d of %d pool skills fired" % (len(skills) - len(faults), len(skills)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
