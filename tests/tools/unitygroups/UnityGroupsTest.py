#!/usr/bin/env python3
"""The unity build's batches against small sets of sources: two sources share a batch only when
neither names what the other keeps to itself (an unnamed namespace's names, `static` and `const`
names, a class the source defines, an unscoped enumeration's values); member definitions, names
in comments and strings, and public declarations keep sources together; a source with a
using-directive, a macro or a pragma compiles alone; no batch holds more than its size."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "cmake", "unity_groups.py")


class UnityGroupsTest(unittest.TestCase):
    def batches(self, sources, size=12):
        """{source name: batch number} of the batched sources, each given as its text."""
        folder = tempfile.mkdtemp(prefix="unity-groups-")
        self.addCleanup(subprocess.run, ["rm", "-rf", folder])
        paths = []
        for name, text in sources.items():
            path = os.path.join(folder, name)
            with open(path, "w", encoding="utf-8") as out:
                out.write(text)
            paths.append(path)
        done = subprocess.run([sys.executable, SCRIPT, str(size), *paths], capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stderr)
        result = {}
        for line in done.stdout.splitlines():
            batch, path = line.split("\t")
            result[os.path.basename(path)] = int(batch)
        return result

    def assertApart(self, sources):
        batches = self.batches(sources)
        self.assertNotEqual(batches.get("a.cpp", "alone a"), batches.get("b.cpp", "alone b"), batches)

    def test_sources_that_keep_the_same_name_or_use_the_others_go_apart(self):
        cases = {
            "unnamed namespace constant": (
                'namespace {\nconstexpr const char* kLogContext = "a";\n}\nvoid A() {}\n',
                'namespace {\nconstexpr const char* kLogContext = "b";\n}\nvoid B() {}\n'),
            "static function called by the other": (
                "static int Clamp(int v) { return v < 0 ? 0 : v; }\nint A(int v) { return Clamp(v); }\n",
                "#include <algorithm>\nint B(int v) { return std::max(0, Clamp(v)); }\n"),
            "namespace-scope const": (
                "namespace game {\nconst int kLimit = 3;\n}\n",
                "namespace game {\nint Limit() { return kLimit; }\n}\n"),
            "class defined in both sources": (
                "struct Row final : Base {\n  int x;\n};\nint A() { return Row{}.x; }\n",
                "class Row {\npublic:\n  int y;\n};\nint B() { return Row{}.y; }\n"),
            "unscoped enumeration's values": (
                "namespace {\nenum Mode { kFast, kSlow };\n}\n",
                "int B() { return kSlow; }\n"),
            "template function in an unnamed namespace": (
                "namespace {\ntemplate <typename T>\nT Twice(T v) { return v + v; }\n}\n",
                "double B(double v) { return Twice(v); }\n"),
            "function-typed constant in an unnamed namespace": (
                "namespace {\nconst std::function<void(int)> kSink = [](int) {};\n}\n",
                "void B() { kSink(1); }\n"),
        }
        for name, (a, b) in cases.items():
            with self.subTest(name):
                self.assertApart({"a.cpp": a, "b.cpp": b})

    def test_sources_that_keep_nothing_the_other_names_share_a_batch(self):
        batches = self.batches({
            "a.cpp": "#include \"Foo.h\"\nvoid Foo::Init() {}\nconst std::string& Foo::Name() const { return name_; }\n"
                     "namespace {\nint Helper() { return 1; }\n}\n",
            "b.cpp": "#include \"Bar.h\"\nvoid Bar::Init() {}\n// Helper is a.cpp's own\n"
                     "const char* kText = nullptr;\nvoid Bar::Say() { Log(\"Helper\"); }\n",
        })
        self.assertIn("a.cpp", batches)
        self.assertEqual(batches.get("a.cpp"), batches.get("b.cpp"))

    def test_a_source_that_changes_what_follows_it_compiles_alone(self):
        for name, text in {
            "using-directive": "using namespace engine;\nvoid A() {}\n",
            "macro": "#define READ(x) x\nvoid A() {}\n",
            "pragma": "#pragma GCC diagnostic ignored \"-Wshadow\"\nvoid A() {}\n",
        }.items():
            with self.subTest(name):
                batches = self.batches({"a.cpp": text, "b.cpp": "void B() {}\n", "c.cpp": "void C() {}\n"})
                self.assertNotIn("a.cpp", batches)
                self.assertEqual(batches.get("b.cpp"), batches.get("c.cpp"))
                self.assertIn("b.cpp", batches)

    def test_no_batch_holds_more_than_its_size(self):
        sources = {f"s{n}.cpp": f"void F{n}() {{}}\n" for n in range(5)}
        batches = self.batches(sources, size=2)
        counts = {}
        for batch in batches.values():
            counts[batch] = counts.get(batch, 0) + 1
        self.assertEqual(sorted(counts.values()), [2, 2])  # the fifth source is a batch of one, compiled alone
        self.assertEqual(len(batches), 4)


if __name__ == "__main__":
    unittest.main()
