#!/usr/bin/env python3
"""The stand-in list against small trees: every marker is listed as `file:line name`, also one
after other words of a comment, a marker whose class or member now exists fails naming it, an
awaited class the README's list leaves out fails, and a wait kept in prose fails, also over two
comment lines, while the same words in a player's text pass."""
import os
import subprocess
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "standins.sh")

# A fresh marker and a stale one, side by side: OptionsPanel is defined nowhere (only declared
# ahead), HeroCard is defined in src/ui.
BASE = {
    "src/battle/Hud.cpp": "class OptionsPanel;\n"
                          "void OpenOptions() {}  // waits: OptionsPanel\n"
                          "// The card is not revealed.\n"
                          "// waits: HeroCard\n",
    "src/ui/HeroCard.h": "#pragma once\nclass HeroCard final : public Base {\npublic:\n    void Reveal();\n};\n",
    "src/model/Store.h": "#pragma once\nstruct StoreModel\n{\n    int Count() const;\n    // waits: StoreModel::Refund\n};\n",
    "engine/core/Clock.h": "#pragma once\n/// The step.\nint Step();  // waits: FramePacer::Step\n",
}


class StandinsTest(unittest.TestCase):
    def run_tree(self, files):
        root = tempfile.mkdtemp(prefix="standins-")
        self.addCleanup(subprocess.run, ["rm", "-rf", root])
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as out:
                out.write(text)
        done = subprocess.run(["bash", CHECK, root], capture_output=True, text=True)
        return done.returncode, done.stdout

    def test_lists_every_marker_and_fails_on_the_stale_one_only(self):
        code, out = self.run_tree(BASE)
        self.assertEqual(code, 1, out)
        lines = out.splitlines()
        for listed in ["src/battle/Hud.cpp:2 OptionsPanel", "src/battle/Hud.cpp:4 HeroCard",
                       "src/model/Store.h:5 StoreModel::Refund", "engine/core/Clock.h:3 FramePacer::Step"]:
            self.assertIn(listed, lines)
        stale = [line for line in lines if "stale" in line]
        self.assertEqual(len(stale), 1, out)
        self.assertTrue(stale[0].startswith("src/battle/Hud.cpp:4: stale: HeroCard"), out)

    def test_fresh_markers_pass(self):
        files = dict(BASE)
        files["src/battle/Hud.cpp"] = "void OpenOptions() {}  // waits: OptionsPanel\n"
        code, out = self.run_tree(files)
        self.assertEqual(code, 0, out)
        self.assertIn("standins: 3 marker(s), none stale", out)

    def test_a_member_is_stale_once_its_class_declares_it(self):
        cases = [
            # (the class's header, stale?)
            ("struct StoreModel {\n    int Refund(int amount);\n};\n", True),
            ("struct StoreModel {\n    bool Refund = false;\n};\n", True),
            # Another class in the same header declares it: still missing here.
            ("struct StoreModel {\n    int Count();\n};\nstruct Till {\n    void Refund();\n};\n", False),
            # Only mentioned in a comment of the class.
            ("struct StoreModel {\n    /// Refund: the money back.\n    int Count();\n};\n", False),
        ]
        for header, stale in cases:
            with self.subTest(header=header):
                files = {"src/model/Store.h": "#pragma once\n" + header,
                         "src/ui/Shop.cpp": "void Buy() {}  // waits: StoreModel::Refund\n"}
                code, out = self.run_tree(files)
                self.assertEqual(code, 1 if stale else 0, out)
                self.assertEqual("stale: StoreModel::Refund" in out, stale, out)

    def test_prose_waits_in_comments_fail_and_player_texts_pass(self):
        cases = [
            ("// The options panel comes with the options screen.\n", True),
            ("    /// until then every region stands.\n", True),
            ("int x = 0;  // the art stands in for now\n", True),
            ("/* the guild list, once it exists */ int y;\n", True),
            ("// ---- calls into parts that come later ----\n", True),
            ("/// Builds the badge (placeholder looks until its art comes).\n", True),
            ("// Builds the bar's parts (placeholder looks until their\n// pictures arrive).\n", True),
            ("// Waits for its reply until its art is drawn on the card.\n", True),
            ('const char* kNote = "until its art comes";\n', False),
            ('const char* kAlert = "Progress not saved ... until then, it may be lost.";\n', False),
            ('Log("it comes with a \\"quote\\"");  // the hit\n', False),
            ("// Hits not yet invoked and potions not yet claimed.\n", False),
        ]
        for text, fails in cases:
            with self.subTest(text=text):
                code, out = self.run_tree({"src/ui/Panel.cpp": text})
                self.assertEqual(code, 1 if fails else 0, out)
                if fails:
                    self.assertIn("src/ui/Panel.cpp:1: a wait in prose", out)

    def test_a_marker_anywhere_in_a_comment_is_listed_and_one_in_a_string_is_not(self):
        text = ("// The refill opens no panel. waits: RefillPanel\n"
                "int slots = 0;  // the slot stays empty; waits: SlotPanel::Open\n"
                "/* waits: ChestArt */ int chests = 0;\n"
                'const char* kHint = "waits: NotAMarker";\n')
        code, out = self.run_tree({"src/ui/Bar.cpp": text})
        self.assertEqual(code, 0, out)
        for listed in ["src/ui/Bar.cpp:1 RefillPanel", "src/ui/Bar.cpp:2 SlotPanel::Open", "src/ui/Bar.cpp:3 ChestArt"]:
            self.assertIn(listed, out.splitlines())
        self.assertNotIn("NotAMarker", out)
        self.assertIn("standins: 3 marker(s), none stale", out)

    def test_a_marker_inside_a_comment_of_several_lines_is_listed_and_code_after_it_is_not(self):
        cases = [
            # (text, the markers listed as `line name`)
            ("/* The refill opens no panel.\n   waits: RefillPanel\n */\nint slots = 0;\n", ["2 RefillPanel"]),
            ("/**\n * The chest art.\n * waits: ChestArt\n */\n", ["3 ChestArt"]),
            ("int a; /* the slot\n   stays empty. waits: SlotPanel::Open */ int b;\n", ["2 SlotPanel::Open"]),
            # Past the comment's end the line is code again, and a string there is no comment.
            ("/* the hint\n */ const char* kHint = \"waits: NotAMarker\";\n", []),
            # A `//` inside a comment of several lines opens nothing.
            ("/* see http://example\n   waits: LinkPanel */\n", ["2 LinkPanel"]),
        ]
        for text, listed in cases:
            with self.subTest(text=text):
                code, out = self.run_tree({"src/ui/Bar.cpp": text})
                self.assertEqual(code, 0, out)
                for marker in listed:
                    self.assertIn("src/ui/Bar.cpp:" + marker, out.splitlines())
                self.assertNotIn("NotAMarker", out)
                self.assertIn("standins: %d marker(s), none stale" % len(listed), out)
        # A wait in prose inside one fails at the comment's first line.
        code, out = self.run_tree({"src/ui/Panel.cpp": "int a;\n/* The list stands\n   until the guild model exists. */\n"})
        self.assertEqual(code, 1, out)
        self.assertIn("src/ui/Panel.cpp:2: a wait in prose", out)

    def test_a_wait_in_prose_over_two_comment_lines_fails_at_its_first_line(self):
        cases = [
            ("int a;\n// The transition stands at the root; until the\n// HUD exists it follows the camera.\n", 2),
            ("    // The tutorial is skipped here once the tutorial\n    // model exists (Tutorials::Skip).\n", 1),
        ]
        for text, line in cases:
            with self.subTest(text=text):
                code, out = self.run_tree({"src/ui/Panel.cpp": text})
                self.assertEqual(code, 1, out)
                self.assertIn("src/ui/Panel.cpp:%d: a wait in prose" % line, out)
        # Two comments parted by code are two texts: neither half says a wait.
        code, out = self.run_tree({"src/ui/Panel.cpp": "// It stands until the\nint a;\n// HUD exists.\n"})
        self.assertEqual(code, 0, out)

    def test_the_readme_names_every_awaited_class(self):
        files = {"src/ui/Shop.cpp": "void Buy() {}  // waits: StoreModel::Refund\nvoid Tip() {}  // waits: TipManager\n"}
        section = "# Game\n\n## What the game does not do\n\nThe store (`StoreModel`).\n"
        code, out = self.run_tree(dict(files, **{"README.md": section + "\n## Other\n\nTips: `TipManager`.\n"}))
        self.assertEqual(code, 1, out)
        self.assertIn("src/ui/Shop.cpp:2: README.md's \"What the game does not do\" does not name TipManager", out)
        self.assertNotIn("does not name StoreModel", out)
        code, out = self.run_tree(dict(files, **{"README.md": section + "The tips (`TipManager`).\n"}))
        self.assertEqual(code, 0, out)

    def test_a_marker_without_a_name_fails(self):
        code, out = self.run_tree({"src/ui/Panel.cpp": "// waits: the options screen\n"})
        self.assertEqual(code, 1, out)
        self.assertIn("src/ui/Panel.cpp:1: a waits marker names no class", out)


if __name__ == "__main__":
    unittest.main()
