#!/usr/bin/env python3
"""Follows the game's resident memory over a long headless run of battles.

Runs `brackenfall --headless --battle STAGE --autoplay --battles N` on a fresh data folder and,
each time a battle prints its end line, reads the process's resident memory (VmRSS) from
/proc. Prints the memory after the first `--settle` battles, at the end and at the highest,
and the growth from the settled figure to the end against the goal; with --every N, also a line
each N battles as the run goes, so a long run shows its course before it ends. A battle that
does not end within --stall seconds stops the run: the game is ended and the battle named.
Exits 1 when the run fails or stalls, and 2 when the growth is above the goal. The default
stage's autoplayed battles all end; those of Area04Heroic08, the 103-enemy stage, can stall
(a full last row of walkers armoured from below, which have no attack), and the game ends such a run.

    bench/memory_soak.py [--build build/release] [--stage Area04Stage09] [--battles 1000]
                         [--settle 20] [--goal 5] [--every 100] [--seed 1] [--stall 120]
"""

import argparse
import json
import os
import selectors
import subprocess
import sys
import tempfile
import time


def resident_kib(pid):
    """The process's resident memory in KiB, or None once it has gone."""
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        return None
    return None


def lines_until_stall(stream, stall):
    """The lines of `stream` as they come; stops early once `stall` seconds pass without one."""
    watch = selectors.DefaultSelector()
    watch.register(stream, selectors.EVENT_READ)
    pending = b""
    last = time.monotonic()
    while True:
        if not watch.select(timeout=max(0.0, stall - (time.monotonic() - last))):
            return
        chunk = os.read(stream.fileno(), 65536)
        if not chunk:
            if pending:
                yield pending.decode(errors="replace")
            return
        pending += chunk
        *complete, pending = pending.split(b"\n")
        for line in complete:
            last = time.monotonic()
            yield line.decode(errors="replace")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build/release", help="the build folder (default build/release)")
    parser.add_argument("--stage", default="Area04Stage09",
                        help="the stage played (default Area04Stage09, the heaviest boss stage)")
    parser.add_argument("--battles", type=int, default=1000, help="battles in the run (default 1000)")
    parser.add_argument("--settle", type=int, default=20, help="battles before the reference figure (default 20)")
    parser.add_argument("--goal", type=float, default=5.0, help="the most growth allowed, in MB (default 5)")
    parser.add_argument("--every", type=int, default=0, help="print the memory each N battles (default: only at the end)")
    parser.add_argument("--seed", type=int, default=1, help="the first battle's seed; battle i has seed + i (default 1)")
    parser.add_argument("--stall", type=float, default=120.0,
                        help="seconds a battle may run without ending before the run is stopped (default 120)")
    args = parser.parse_args()
    if args.battles <= args.settle or args.settle < 1:
        parser.error("--battles must be above --settle, and --settle 1 or more")
    if args.every < 0:
        parser.error("--every must be 0 (off) or more")
    if args.stall <= 0:
        parser.error("--stall must be above 0")

    game = os.path.join(args.build, "brackenfall")
    with tempfile.TemporaryDirectory(prefix="memory_soak.") as data:
        command = [game, "--headless", "--accept-privacy", "--data-dir", data, "--battle", args.stage,
                   "--autoplay", "--battles", str(args.battles), "--seed", str(args.seed)]
        run = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        samples = []
        for line in lines_until_stall(run.stdout, args.stall):
            try:
                json.loads(line)
            except ValueError:
                continue
            kib = resident_kib(run.pid)
            if kib is not None:
                samples.append(kib)
                if args.every and len(samples) % args.every == 0:
                    print(f"battle {len(samples)}: {kib / 1024:.1f} MB resident; load average "
                          f"{os.getloadavg()[0]:.2f}", flush=True)
        stalled = run.poll() is None and len(samples) < args.battles
        if stalled:
            run.kill()
        status = run.wait()
    if stalled:
        print(f"memory_soak: battle {len(samples) + 1} (seed {args.seed + len(samples)}) did not end within "
              f"{args.stall:.0f} s; the run was stopped after {len(samples)} battles", file=sys.stderr)
        return 1
    if status != 0 or len(samples) < args.battles:
        print(f"memory_soak: the run exited {status} after {len(samples)} of {args.battles} battles",
              file=sys.stderr)
        return 1

    settled, last, peak = samples[args.settle - 1] / 1024, samples[-1] / 1024, max(samples) / 1024
    growth = last - settled
    print(f"{args.stage}, {args.battles} battles; load average {os.getloadavg()[0]:.2f}")
    print(f"resident after battle {args.settle}: {settled:.1f} MB; after battle {args.battles}: {last:.1f} MB; "
          f"highest {peak:.1f} MB")
    print(f"growth {growth:+.1f} MB (goal at most {args.goal:.1f})")
    return 0 if growth <= args.goal else 2


if __name__ == "__main__":
    sys.exit(main())
