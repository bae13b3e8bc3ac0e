#!/usr/bin/env python3
"""Times the game's cold start to its menu against the floor of SDL and SDL_ttf alone.

Builds `brackenfall` and `sdl_ttf_start` in the given build folder (a Release build, as the
game ships), then runs them alternately, so a change in the machine's load falls on both:
the game as `--headless --accept-privacy --data-dir D --quit-at-menu` on a data folder made
by a first start (a player's second start), the floor as it is. Prints the median, the
lowest and the highest wall time of each, their ratio and the goal, the load of the
machine before and after, and the game's peak resident memory. Exits 1 when a run fails,
and 2 when the median ratio of the first menu frame (below) is above the goal. With
--instructions, each program also runs once under valgrind's callgrind and the user-space
instructions of both are printed: a figure the load of a busy machine does not move. With
--baseline, another build of the game (a copy of the binary kept in the same build folder, so
that it reads the same data) runs in turn with the two, on the same data folder, and its median
and the ratio of the game's to it are printed.
With --bare, the game's binary also runs in turn as `--help`: loaded, its libraries bound, its
heap reserved, the command line read and the process ended, with no game; the part of the
start no change to what the game does at its start can remove.

The first menu frame is timed too, in a run of its own in turn with the others (a few frames,
with no --quit-at-menu, whose quit makes the start's first save in that frame): from the start
to the game's log line at the end of its first menu frame, once every update of it is made
("First menu frame complete"; a headless frame draws nothing), and, with --instructions, the
instructions up to the call that writes it (callgrind's --dump-before). Its ratio to the floor
is the one the goal is for; the whole start, to --quit-at-menu, is printed beside it as before.
A build without the line (a baseline from before it) has no first frame to time.

    bench/cold_start.py [--build build/release] [--runs 20] [--goal 1.5] [--instructions]
                        [--baseline build/release/brackenfall_before] [--bare]
"""

import argparse
import glob
import os
import resource
import statistics
import subprocess
import sys
import tempfile
import time

from callgrind import counted
from game_options import those_accepted


def run_timed(command):
    """Wall seconds of one run and its peak resident memory in KiB; raises on a failure."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
    start = time.perf_counter()
    done = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    elapsed = time.perf_counter() - start
    if done.returncode != 0:
        raise RuntimeError(f"{' '.join(command)} exited {done.returncode}: {done.stderr.strip()[-400:]}")
    # ru_maxrss of the children is the highest of any so far, which is the game's.
    return elapsed, max(before, resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)


def instructions(command):
    """The instructions one run of `command` executes in user space, as callgrind counts them."""
    return counted(command)[0]


# The game's log line at the end of its first menu frame, and the function writing it.
FIRST_FRAME_LINE = "[GameController] InitializeGame => First menu frame complete"
FIRST_FRAME_FUNCTION = "*FirstMenuFrameComplete*"
# Frames enough to pass the first menu frame: the play scene loads in the first, the game and
# its menu in the second, at whose end the line comes.
FIRST_FRAME_RUN_FRAMES = "6"


def run_to_first_frame(command):
    """Wall seconds from the start of `command` to its first menu frame's log line; raises on a
    failed run and on one that writes no such line."""
    start = time.perf_counter()
    seen = None
    with subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True) as process:
        tail = []
        for line in process.stderr:
            if seen is None and FIRST_FRAME_LINE in line:
                seen = time.perf_counter() - start
            tail = (tail + [line])[-8:]
        if process.wait() != 0:
            raise RuntimeError(f"{' '.join(command)} exited {process.returncode}: {''.join(tail).strip()[-400:]}")
    if seen is None:
        raise RuntimeError(f"{' '.join(command)} wrote no line '{FIRST_FRAME_LINE}'")
    return seen


def instructions_to_first_frame(command):
    """The instructions `command` executes up to its first menu frame's log line, as callgrind
    counts them (the part dumped before the first call of the function that writes it); raises
    on a failed run and on one that never calls it."""
    with tempfile.TemporaryDirectory(prefix="callgrind.") as folder:
        out = os.path.join(folder, "callgrind.out")
        done = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out,
                               "--dump-before=" + FIRST_FRAME_FUNCTION] + command,
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if done.returncode != 0:
            raise RuntimeError(f"callgrind of {' '.join(command)} exited {done.returncode}: {done.stderr.strip()[-400:]}")
        if FIRST_FRAME_LINE not in done.stderr or not glob.glob(out + ".*"):
            raise RuntimeError(f"callgrind of {' '.join(command)} never reached {FIRST_FRAME_FUNCTION}")
        with open(out + ".1") as counts:
            for line in counts:
                if line.startswith("summary:") or line.startswith("totals:"):
                    return int(line.split()[1])
    raise RuntimeError(f"callgrind wrote no total before the first menu frame of {' '.join(command)}")


def describe(name, times):
    ms = [t * 1000 for t in times]
    return f"{name:>14}: median {statistics.median(ms):7.1f} ms  min {min(ms):7.1f}  max {max(ms):7.1f}"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build/release", help="the build folder (default build/release)")
    parser.add_argument("--runs", type=int, default=20, help="runs of each program (default 20)")
    parser.add_argument("--goal", type=float, default=1.5, help="the highest ratio of the medians (default 1.5)")
    parser.add_argument("--no-build", action="store_true", help="use the programs as they are built")
    parser.add_argument("--instructions", action="store_true",
                        help="also count each program's instructions once under valgrind's callgrind")
    parser.add_argument("--baseline", help="another build of the game, run in turn with the two")
    parser.add_argument("--bare", action="store_true",
                        help="also time the game's binary started as --help, with no game, in turn")
    args = parser.parse_args()
    if args.runs < 1:
        parser.error("--runs must be 1 or more")

    if not args.no_build:
        # Two jobs: the machine is shared.
        subprocess.run(["cmake", "--build", args.build, "-j", "2", "--target", "brackenfall", "sdl_ttf_start"],
                       check=True, stdout=subprocess.DEVNULL)
    game = os.path.join(args.build, "brackenfall")
    floor = os.path.join(args.build, "bench", "sdl_ttf_start")
    for program in [game, floor] + ([args.baseline] if args.baseline else []):
        if not os.access(program, os.X_OK):
            print(f"cold_start: {program} is not a built program (build it, or leave out --no-build)", file=sys.stderr)
            return 1
    with tempfile.TemporaryDirectory(prefix="cold_start.") as data:
        # The tutorials off where a build has the switch; a build from before it (a baseline)
        # refuses the option, and starts as it always did.
        def arguments(program, end=("--quit-at-menu",)):
            return (["--headless", "--accept-privacy"] + those_accepted(program, [("--tutorials", "off")]) +
                    ["--data-dir", data, *end])
        game_command = [game] + arguments(game)
        first_frame_command = [game] + arguments(game, ("--frames", FIRST_FRAME_RUN_FRAMES))
        baseline_command = [args.baseline] + arguments(args.baseline) if args.baseline else None
        bare_command = [game, "--help"] if args.bare else None
        try:
            run_timed(game_command)  # the first start makes the data folder and its files
            run_timed([floor])
            if baseline_command:
                run_timed(baseline_command)
            run_to_first_frame(first_frame_command)
            load_before = os.getloadavg()
            game_times, floor_times, baseline_times, bare_times, first_times, peak = [], [], [], [], [], 0
            for _ in range(args.runs):
                elapsed, peak = run_timed(game_command)
                game_times.append(elapsed)
                first_times.append(run_to_first_frame(first_frame_command))
                floor_times.append(run_timed([floor])[0])
                if baseline_command:
                    baseline_times.append(run_timed(baseline_command)[0])
                if bare_command:
                    bare_times.append(run_timed(bare_command)[0])
            load_after = os.getloadavg()
            counted = (instructions(game_command), instructions([floor]),
                       instructions_to_first_frame(first_frame_command)) if args.instructions else None
            counted_baseline = instructions(baseline_command) if args.instructions and baseline_command else None
        except RuntimeError as failure:
            print(f"cold_start: {failure}", file=sys.stderr)
            return 1

    ratio = statistics.median(first_times) / statistics.median(floor_times)
    whole_ratio = statistics.median(game_times) / statistics.median(floor_times)
    print(f"load average {load_before[0]:.2f} before, {load_after[0]:.2f} after; {os.cpu_count()} cores")
    print(describe("first frame", first_times))
    print(describe("game to menu", game_times))
    print(describe("SDL + SDL_ttf", floor_times))
    if baseline_times:
        print(describe("baseline", baseline_times))
        print(f"baseline's ratio {statistics.median(baseline_times) / statistics.median(floor_times):.2f}; "
              f"game over baseline {statistics.median(game_times) / statistics.median(baseline_times):.3f}")
    if bare_times:
        print(describe("binary alone", bare_times))
        print(f"the binary alone over the floor {statistics.median(bare_times) / statistics.median(floor_times):.2f}; "
              f"the game's own start {1000 * (statistics.median(game_times) - statistics.median(bare_times)):.1f} ms")
    # The children's peak is the highest of any run: with a baseline, the higher of the two games'.
    whose = "the games' highest" if baseline_times else "the game's"
    print(f"ratio of the medians: the first menu frame {ratio:.2f} (goal {args.goal}), the whole start to the menu "
          f"{whole_ratio:.2f}; {whose} peak resident memory {peak / 1024:.1f} MB")
    if counted:
        print(f"instructions: first menu frame {counted[2] / 1e6:.1f} M (ratio {counted[2] / counted[1]:.2f}), "
              f"game to menu {counted[0] / 1e6:.1f} M, SDL + SDL_ttf {counted[1] / 1e6:.1f} M "
              f"(ratio {counted[0] / counted[1]:.2f})")
    if counted_baseline:
        print(f"instructions: baseline to menu {counted_baseline / 1e6:.1f} M")
    return 0 if ratio <= args.goal else 2


if __name__ == "__main__":
    sys.exit(main())
