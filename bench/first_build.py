#!/usr/bin/env python3
"""Times a new player's first build: what `./play.sh` builds (the game, its tools and its
generated data) from a fresh clone of a revision, with no compiler cache, as wall time and as
the CPU time of every compiler and tool the build ran.

Each run clones the revision into a new folder, configures it as that revision's play.sh does
(its -D options) and builds the target with the given jobs. With --baseline OTHER the two revisions are built in turn, A B A B,
so a change in the machine's load falls on both, and the ratio of the medians is printed. Prints
the load average before and after each build and the number of build steps. Exits 1 when a build
fails. A build takes many minutes: one run of each is the default.

    bench/first_build.py [--jobs 4] [--runs 1] [--target brackenfall] [--baseline REV] [REV]
"""

import argparse
import os
import re
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))


def children_cpu():
    used = resource.getrusage(resource.RUSAGE_CHILDREN)
    return used.ru_utime + used.ru_stime


def play_options(folder):
    """The cache options the clone's play.sh configures its build with."""
    with open(os.path.join(folder, "play.sh"), encoding="utf-8") as script:
        return re.findall(r"-D[A-Z_]+=[^\s\\]+", script.read())


def longest_steps(build, count=5):
    """The build's `count` longest steps from Ninja's log, as "seconds output"."""
    steps = []
    with open(os.path.join(build, ".ninja_log"), encoding="utf-8") as log:
        for line in log:
            fields = line.split("\t")
            if len(fields) >= 4 and not line.startswith("#"):
                steps.append(((int(fields[1]) - int(fields[0])) / 1000, os.path.basename(fields[3])))
    steps.sort(reverse=True)
    return ", ".join(f"{seconds:.0f} s {name}" for seconds, name in steps[:count])


def build_once(revision, jobs, target, scratch):
    """(wall seconds, CPU seconds, build steps) of one fresh clone's configure and build of
    `target`; the CPU time is every compiler's and tool's the build waited for."""
    folder = tempfile.mkdtemp(prefix="first_build.", dir=scratch)
    try:
        subprocess.run(["git", "clone", "-q", "--no-checkout", ROOT, folder], check=True)
        subprocess.run(["git", "-C", folder, "checkout", "-q", revision], check=True)
        env = dict(os.environ, CCACHE_DISABLE="1")
        env.pop("CMAKE_CXX_COMPILER_LAUNCHER", None)
        env.pop("CMAKE_C_COMPILER_LAUNCHER", None)
        build = os.path.join(folder, "build", "release")
        start = time.perf_counter()
        cpu_start = children_cpu()
        options = play_options(folder) or ["-DCMAKE_BUILD_TYPE=Release"]
        subprocess.run(["cmake", "-S", folder, "-B", build, "-G", "Ninja", *options],
                       check=True, stdout=subprocess.DEVNULL, env=env)
        done = subprocess.run(["cmake", "--build", build, "-j", str(jobs), "--target", target],
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, env=env)
        elapsed = time.perf_counter() - start
        cpu = children_cpu() - cpu_start
        if done.returncode != 0:
            raise RuntimeError(f"building {target} of {revision} failed: {done.stdout.strip()[-600:]}")
        steps = [int(m.group(1)) for m in re.finditer(r"^\[\d+/(\d+)\]", done.stdout, re.MULTILINE)]
        print(f"  longest steps: {longest_steps(build)}", flush=True)
        return elapsed, cpu, max(steps, default=0)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def resolve(revision):
    done = subprocess.run(["git", "-C", ROOT, "rev-parse", "--verify", revision + "^{commit}"],
                          capture_output=True, text=True)
    if done.returncode != 0:
        raise RuntimeError(f"no such revision: {revision}")
    return done.stdout.strip()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("revision", nargs="?", default="HEAD", help="the revision to build (default HEAD)")
    parser.add_argument("--baseline", help="a revision to build in turn with it")
    parser.add_argument("--jobs", type=int, default=4, help="build jobs (default 4)")
    parser.add_argument("--runs", type=int, default=1, help="builds of each revision (default 1)")
    parser.add_argument("--target", default="brackenfall", help="the target play.sh builds (default brackenfall)")
    parser.add_argument("--scratch", default=tempfile.gettempdir(), help="where the clones are made")
    args = parser.parse_args()
    if args.jobs < 1 or args.runs < 1:
        parser.error("--jobs and --runs must be 1 or more")

    try:
        names = [args.revision] + ([args.baseline] if args.baseline else [])
        revisions = [resolve(name) for name in names]
        times = {name: [] for name in names}
        cpus = {name: [] for name in names}
        for _ in range(args.runs):
            for name, revision in zip(names, revisions):
                load = os.getloadavg()[0]
                elapsed, cpu, steps = build_once(revision, args.jobs, args.target, args.scratch)
                times[name].append(elapsed)
                cpus[name].append(cpu)
                print(f"{name} ({revision[:10]}): {elapsed:.0f} s wall, {cpu:.0f} s CPU, {steps} steps, {args.jobs} jobs, "
                      f"load average {load:.2f} before and {os.getloadavg()[0]:.2f} after", flush=True)
    except (RuntimeError, subprocess.CalledProcessError) as failure:
        print(f"first_build: {failure}", file=sys.stderr)
        return 1

    for name in names:
        print(f"{name}: median {statistics.median(times[name]):.0f} s wall, "
              f"{statistics.median(cpus[name]):.0f} s CPU over {len(times[name])} builds")
    if args.baseline:
        ratio = statistics.median(times[args.revision]) / statistics.median(times[args.baseline])
        cpu_ratio = statistics.median(cpus[args.revision]) / statistics.median(cpus[args.baseline])
        print(f"ratio of the medians {ratio:.2f} wall (goal 0.5), {cpu_ratio:.2f} CPU")
    return 0


if __name__ == "__main__":
    sys.exit(main())
