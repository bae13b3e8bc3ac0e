"""The options of the game's command line that a build accepts, read from its --help, so that a
bench can run a baseline of any earlier revision: an option the build does not list is left out
(an earlier build refuses an option it does not know, with status 64, and its run is not timed)."""

import functools
import re
import subprocess

_OPTION = re.compile(r"(?<![\w-])--[a-z][a-z0-9-]*")


@functools.lru_cache(maxsize=None)
def accepted(program):
    """The long options `program --help` lists; none when it prints no help (a failed run)."""
    try:
        done = subprocess.run([program, "--help"], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=60)
    except (OSError, subprocess.TimeoutExpired):
        return frozenset()
    return frozenset(_OPTION.findall(done.stdout)) if done.returncode == 0 else frozenset()


def those_accepted(program, options):
    """The options of `options` (pairs of an option and its value, None for a switch) that
    `program` accepts, as command-line words in their order."""
    words = []
    for option, value in options:
        if option in accepted(program):
            words += [option] if value is None else [option, value]
    return words
