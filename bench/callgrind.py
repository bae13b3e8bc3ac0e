"""A command's run under valgrind's callgrind, for the benches: the instructions it executed in
user space, a figure the load of a busy machine does not move."""

import os
import subprocess
import tempfile


def counted(command, options=()):
    """The instructions of one run of `command` (under callgrind's `options`, e.g. a
    --toggle-collect) and what it printed on its standard output; raises on a failure."""
    with tempfile.TemporaryDirectory(prefix="callgrind.") as folder:
        out = os.path.join(folder, "callgrind.out")
        done = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out, *options] + command,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        if done.returncode != 0:
            raise RuntimeError(f"callgrind of {' '.join(command)} exited {done.returncode}: {done.stderr.strip()[-400:]}")
        with open(out) as counts:
            for line in counts:
                if line.startswith("summary:") or line.startswith("totals:"):
                    return int(line.split()[1]), done.stdout
    raise RuntimeError(f"callgrind wrote no total for {' '.join(command)}")
