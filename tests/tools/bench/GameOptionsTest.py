#!/usr/bin/env python3
"""The benches pass a build only the options its --help lists: a baseline built before an
option runs without it, and a build that prints no help gets none of the optional ones."""

import os
import stat
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "bench"))
from game_options import those_accepted  # noqa: E402


def program(folder, name, help_text, status=0):
    path = os.path.join(folder, name)
    with open(path, "w") as script:
        script.write(f"#!/bin/sh\ncat <<'END'\n{help_text}\nEND\nexit {status}\n")
    os.chmod(path, os.stat(path).st_mode | stat.S_IEXEC)
    return path


class ThoseAccepted(unittest.TestCase):
    def test_only_the_listed_options_are_passed(self):
        options = [("--tutorials", "off"), ("--accept-privacy", None)]
        with tempfile.TemporaryDirectory() as folder:
            cases = [
                ("today's build", "  --accept-privacy   Accept\n  --tutorials TEXT:{on,off}   Developers",
                 0, ["--tutorials", "off", "--accept-privacy"]),
                ("a build from before the switch", "  --accept-privacy   Accept\n  --tutorials-x   other", 0,
                 ["--accept-privacy"]),
                ("an option named only inside a word", "  --headless  see no-tutorials--tutorials", 0, []),
                ("a build whose --help fails", "  --tutorials TEXT", 64, []),
            ]
            for number, (name, help_text, status, expected) in enumerate(cases):
                with self.subTest(name):
                    self.assertEqual(those_accepted(program(folder, f"game{number}", help_text, status), options),
                                     expected)

    def test_a_program_that_does_not_run_gets_none(self):
        self.assertEqual(those_accepted("/nonexistent/brackenfall", [("--tutorials", "off")]), [])


if __name__ == "__main__":
    unittest.main()
