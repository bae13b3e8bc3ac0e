#!/usr/bin/env python3
"""The layer check against small trees: each forbidden edge fails naming its file and line,
allowed edges pass, relative includes, allow lines that no include uses and folders that include
each other fail, the order of a folder's sub-folders holds inside it, and the doc's copy of the
table must match the table."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "layers.py")

TABLE = """# test table
rank 0 foundation
rank 1 model net
rank 2 app
rank 3 battle ui
allow ui/hud battle/controller/Battle  the HUD shows the battle
"""


class LayersTest(unittest.TestCase):
    def tree(self, files, table=TABLE, doc=True):
        root = tempfile.mkdtemp(prefix="layers-")
        self.addCleanup(subprocess.run, ["rm", "-rf", root])
        files = dict(files)
        files["docs/layers.txt"] = table
        if doc:
            files["docs/ARCHITECTURE.md"] = "# A\n\n```layers\n" + table + "```\n"
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as out:
                out.write(text)
        return root

    def run_check(self, root):
        done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
        return done.returncode, done.stdout

    def test_allowed_edges_pass(self):
        root = self.tree({
            "src/main.cpp": '#include "src/ui/hud/Hud.h"\n',
            "src/app/Spine.cpp": '#include "src/app/Spine.h"\n#include "src/model/Player.h"\n#include "src/foundation/Text.h"\n',
            "src/ui/hud/Hud.cpp": '#include "src/battle/controller/Battle.h"\n#include <vector>\n',
            "src/ui/Panel.cpp": '#include "src/app/Spine.h"\n#include "engine/core/Event.h"\n',
            "engine/core/Event.h": "#pragma once\n#include <functional>\n",
        })
        code, out = self.run_check(root)
        self.assertEqual(code, 0, out)

    def test_each_forbidden_edge_fails_naming_file_and_line(self):
        cases = [
            # (file, text, expected line start)
            ("src/foundation/Text.cpp", '// text\n#include "src/app/Spine.h"\n', "src/foundation/Text.cpp:2:"),
            ("src/model/Player.h", '#pragma once\n  #  include "src/battle/Board.h"\n', "src/model/Player.h:2:"),
            ("src/net/Backend.cpp", '#include "src/features/heroes/Planner.h"\n', "src/net/Backend.cpp:1:"),
            ("src/model/Player.cpp", '#include "src/net/Api.h"\n', "src/model/Player.cpp:1:"),  # same rank
            ("src/battle/Board.cpp", '#include "src/ui/hud/Hud.h"\n', "src/battle/Board.cpp:1:"),  # allow is one way
            ("src/ui/Panel.cpp", '#include "src/battle/controller/BattleState.h"\n', "src/ui/Panel.cpp:1:"),
            ("src/ui/Panel.cpp", '#include "src/devtools/Gallery.h"\n', "src/ui/Panel.cpp:1:"),  # no rank
            ("engine/core/Clock.cpp", '\n\n#include "src/foundation/Text.h"\n', "engine/core/Clock.cpp:3:"),
        ]
        for path, text, expected in cases:
            with self.subTest(path=path, text=text):
                code, out = self.run_check(self.tree({path: text}))
                self.assertEqual(code, 1, out)
                self.assertTrue(any(line.startswith(expected) for line in out.splitlines()), out)

    def test_relative_include_fails_naming_file_and_line(self):
        used = {"src/ui/hud/Hud.cpp": '#include "src/battle/controller/Battle.h"\n'}
        cases = [
            ("src/ui/Panel.cpp", '#include "../app/Spine.h"\n', "src/ui/Panel.cpp:1: relative include"),
            ("src/app/Spine.cpp", '\n#include "src/ui/../model/Player.h"\n', "src/app/Spine.cpp:2: relative include"),
            ("src/battle/Board.cpp", '#include <../board/Cell.h>\n', "src/battle/Board.cpp:1: relative include"),
            ("engine/core/Clock.cpp", '#include "core/../Event.h"\n', "engine/core/Clock.cpp:1: relative include"),
        ]
        for path, text, expected in cases:
            with self.subTest(path=path, text=text):
                code, out = self.run_check(self.tree({**used, path: text}))
                self.assertEqual(code, 1, out)
                self.assertTrue(any(line.startswith(expected) for line in out.splitlines()), out)
        # Dots inside a name are not a step up.
        code, out = self.run_check(self.tree({**used, "src/app/Spine.cpp": '#include "src/app/Spine..h"\n'}))
        self.assertEqual(code, 0, out)

    def test_allow_line_no_include_uses_fails_naming_it(self):
        table = TABLE + "allow ui/Panel battle/controller/BattleState  the panel shows the state\n"
        root = self.tree({
            "src/ui/hud/Hud.cpp": '#include "src/battle/controller/Battle.h"\n',
            # an include the ranks already allow does not use an allow line
            "src/ui/Panel.cpp": '#include "src/app/Spine.h"\n',
        }, table=table)
        code, out = self.run_check(root)
        self.assertEqual(code, 1, out)
        self.assertIn("docs/layers.txt:7: allow ui/Panel battle/controller/BattleState is used by no include", out)
        self.assertNotIn("docs/layers.txt:6:", out)

    def test_folders_that_include_each_other_fail_naming_the_circle(self):
        hud = {"src/ui/hud/Hud.cpp": '#include "src/battle/controller/Battle.h"\n'}
        cases = [
            # (extra allow lines, files, the circle named, an include named)
            ("allow battle/Board ui/Panel  the board shows a panel\n",
             {"src/battle/Board.cpp": '#include "src/ui/Panel.h"\n'},
             "src/battle -> src/ui -> src/battle", "src/battle/Board.cpp:1 includes src/ui/Panel.h"),
            # three folders round: app up to ui, ui across to battle, battle down to app
            ("allow app/Spine ui/Panel  the spine opens a panel\n",
             {"src/app/Spine.cpp": '#include "src/ui/Panel.h"\n', "src/battle/Board.cpp": '\n#include "src/app/Spine.h"\n'},
             "src/app -> src/ui -> src/battle -> src/app", "src/battle/Board.cpp:2 includes src/app/Spine.h"),
        ]
        for allows, files, circle, include in cases:
            with self.subTest(circle=circle):
                code, out = self.run_check(self.tree({**hud, **files}, table=TABLE + allows))
                self.assertEqual(code, 1, out)
                lines = [line for line in out.splitlines() if "include each other" in line]
                self.assertEqual(len(lines), 1, out)
                self.assertIn(circle, lines[0])
                self.assertIn(include, lines[0])
                self.assertIn("src/ui/hud/Hud.cpp:1 includes src/battle/controller/Battle.h", lines[0])
        # An edge one way only is no circle.
        code, out = self.run_check(self.tree({**hud, "src/battle/Board.cpp": '#include "src/app/Spine.h"\n'}))
        self.assertEqual(code, 0, out)

    def test_order_inside_a_folder(self):
        table = TABLE + ("rank 4 features\n"
                         "rank 0 features/heroes\n"
                         "rank 1 features/store features/guild\n"
                         "rank 2 features/events\n")
        base = {
            "src/ui/hud/Hud.cpp": '#include "src/battle/controller/Battle.h"\n',
            # down the order, within a sub-folder, and from and to the folder's own top files
            "src/features/events/Menu.cpp": '#include "src/features/store/Card.h"\n#include "src/features/heroes/Icon.h"\n',
            "src/features/store/Card.cpp": '#include "src/features/store/Card.h"\n#include "src/features/heroes/deep/Part.h"\n',
            "src/features/Shared.cpp": '#include "src/features/events/Menu.h"\n',
            "src/features/heroes/Icon.cpp": '#include "src/features/Shared.h"\n#include "src/ui/Panel.h"\n',
        }
        code, out = self.run_check(self.tree(base, table=table))
        self.assertEqual(code, 0, out)
        cases = [
            # (file, text, expected line start)
            ("src/features/heroes/Icon.h", '#pragma once\n#include "src/features/store/Card.h"\n',
             "src/features/heroes/Icon.h:2: src/features/heroes (rank 0 in src/features) includes"),
            ("src/features/heroes/deep/Part.cpp", '#include "src/features/events/Menu.h"\n',
             "src/features/heroes/deep/Part.cpp:1: src/features/heroes (rank 0 in src/features)"),
            ("src/features/store/Card.h", '#include "src/features/guild/Crest.h"\n',  # same rank
             "src/features/store/Card.h:1: src/features/store (rank 1 in src/features) includes"),
            ("src/features/tournament/Board.cpp", "int x;\n", "src/features/tournament/Board.cpp:1: folder src/features/tournament has no rank"),
        ]
        for path, text, expected in cases:
            with self.subTest(path=path, text=text):
                code, out = self.run_check(self.tree({**base, path: text}, table=table))
                self.assertEqual(code, 1, out)
                self.assertTrue(any(line.startswith(expected) for line in out.splitlines()), out)
        # An allow line opens one way up the order, and only the edge it names.
        up = {**base, "src/features/heroes/Icon.h": '#include "src/features/store/Card.h"\n#include "src/features/store/Tile.h"\n'}
        allowed = table + "allow features/heroes/Icon features/store/Card  the icon shows its card\n"
        code, out = self.run_check(self.tree(up, table=allowed))
        self.assertEqual(code, 1, out)
        self.assertEqual([line for line in out.splitlines() if line.startswith("src/")],
                         ["src/features/heroes/Icon.h:2: src/features/heroes (rank 0 in src/features) includes "
                          "src/features/store/Tile.h (src/features/store, rank 1)"], out)
        # A sub-folder's rank is no top folder's: nothing outside features reads it.
        code, out = self.run_check(self.tree({**base, "src/ui/Panel.cpp": '#include "src/features/heroes/Icon.h"\n'}, table=table))
        self.assertEqual(code, 1, out)
        self.assertIn("src/ui/Panel.cpp:1: src/ui (rank 3) includes src/features/heroes/Icon.h (src/features, rank 4)", out)

    def test_folder_without_rank_fails(self):
        code, out = self.run_check(self.tree({"src/tutorials/Step.cpp": "int x;\n"}))
        self.assertEqual(code, 1, out)
        self.assertIn("src/tutorials has no rank", out)

    def test_doc_must_show_the_table(self):
        root = self.tree({"src/app/Spine.cpp": "\n"})
        with open(os.path.join(root, "docs/ARCHITECTURE.md"), "w", encoding="utf-8") as doc:
            doc.write("```layers\nrank 0 foundation\n```\n")
        code, out = self.run_check(root)
        self.assertEqual(code, 1, out)
        self.assertIn("differs from", out)

    def test_bad_table_line_fails(self):
        code, out = self.run_check(self.tree({"src/app/Spine.cpp": "\n"}, table=TABLE + "alow ui battle\n"))
        self.assertEqual(code, 1, out)
        self.assertIn("docs/layers.txt:7: not a table line", out)


if __name__ == "__main__":
    unittest.main()
