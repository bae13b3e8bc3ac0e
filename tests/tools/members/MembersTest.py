#!/usr/bin/env python3
"""The members check against small trees: a member function defined outside its class's folder
fails naming file and line, whatever form its definition takes; what only looks like one (a
call in an initializer, a static member's value, a namespace's function, a class the file defines
for itself, text in comments and strings) passes; a name that two headers define is reported."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "members.py")

HEADERS = {
    "src/model/Purse.h": """#pragma once
#include <functional>
namespace game {
class Purse final : public Base<Purse> {
public:
    struct Entry {
        struct Line { void Draw(); };
        int Total() const;
    };
    Purse();
    ~Purse();
    bool operator==(const Purse&) const;
    int operator()(int) const;
    explicit operator bool() const;
    static int count;
    auto Size() const -> int;
    std::function<void()> Action();
    void Spend(int amount) noexcept;
};
}  // namespace game
template <typename T>
struct Box {
    T Get() const;
};
namespace tools::inner {
struct Probe { void Run(); };
}
namespace helpers { void Sum(); }
enum class Mode : int { A, B };
""",
}


class MembersTest(unittest.TestCase):
    def tree(self, files):
        root = tempfile.mkdtemp(prefix="members-")
        self.addCleanup(subprocess.run, ["rm", "-rf", root])
        for path, text in {**HEADERS, **files}.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as out:
                out.write(text)
        return root

    def run_check(self, root):
        done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
        return done.returncode, done.stdout

    def test_definitions_in_the_class_folder_pass(self):
        code, out = self.run_check(self.tree({"src/model/Purse.cpp": """#include "src/model/Purse.h"
namespace game {
int Purse::count = 0;
Purse::Purse() : Base<Purse>{}, total_{0} {}
Purse::~Purse() = default;
bool Purse::operator==(const Purse&) const { return true; }
void Purse::Entry::Line::Draw() {}
}  // namespace game
template <typename T>
T Box<T>::Get() const { return T{}; }
"""}))
        self.assertEqual(code, 0, out)

    def test_each_form_of_definition_elsewhere_fails_naming_file_and_line(self):
        cases = [
            # (text of src/features/shop/Shop.cpp, expected start of the error line)
            ("namespace game {\nvoid Purse::Spend(int amount) noexcept { (void)amount; }\n}\n",
             "src/features/shop/Shop.cpp:2: game::Purse::Spend is defined in src/features/shop, its class in src/model/Purse.h"),
            ("using namespace game;\n\nPurse::Purse()\n    : total_{1} {\n}\n", "src/features/shop/Shop.cpp:3: game::Purse::Purse "),
            ("namespace game {\nPurse::~Purse() {}\n}\n", "src/features/shop/Shop.cpp:2: game::Purse::~Purse "),
            ("namespace game {\nbool Purse::operator==(const Purse&) const {\n return false;\n}\n}\n",
             "src/features/shop/Shop.cpp:2: game::Purse::operator== "),
            ("namespace game {\nint Purse::operator()(int x) const { return x; }\n}\n", "src/features/shop/Shop.cpp:2: game::Purse::operator() "),
            ("namespace game {\nPurse::operator bool() const { return true; }\n}\n", "src/features/shop/Shop.cpp:2: game::Purse::operatorbool "),
            ("namespace game {\nauto Purse::Size() const -> int { return 1; }\n}\n", "src/features/shop/Shop.cpp:2: game::Purse::Size "),
            ("namespace game {\nstd::function<void()> Purse::Action() { return {}; }\n}\n", "src/features/shop/Shop.cpp:2: game::Purse::Action "),
            ("int game::Purse::Entry::Total() const { return 0; }\n", "src/features/shop/Shop.cpp:1: game::Purse::Entry::Total "),
            ("namespace game {\nvoid Purse::Entry::Line::Draw() {}\n}\n", "src/features/shop/Shop.cpp:2: game::Purse::Entry::Line::Draw "),
            ("template <typename T>\nT Box<T>::Get() const { return T{}; }\n", "src/features/shop/Shop.cpp:2: Box::Get "),
            ("template <>\nint Box<int>::Get() const { return 1; }\n", "src/features/shop/Shop.cpp:2: Box::Get "),
            ("namespace tools::inner {\nvoid Probe::Run() {}\n}\n", "src/features/shop/Shop.cpp:2: tools::inner::Probe::Run "),
            ("namespace tools {\nnamespace inner {\nvoid Probe::Run() {}\n}\n}\n", "src/features/shop/Shop.cpp:3: tools::inner::Probe::Run "),
            ("namespace game {\nnamespace {\nint Helper() { return 1; }\n}\n"
             "void Purse::Spend(int) noexcept {\n auto f = [] { return Purse::count; };\n}\n}\n",
             "src/features/shop/Shop.cpp:5: game::Purse::Spend "),
        ]
        for text, expected in cases:
            with self.subTest(text=text):
                code, out = self.run_check(self.tree({"src/features/shop/Shop.cpp": text}))
                self.assertEqual(code, 1, out)
                self.assertTrue(any(line.startswith(expected) for line in out.splitlines()), out)

    def test_a_subfolder_is_another_folder(self):
        code, out = self.run_check(self.tree({"src/model/rules/Rules.cpp": "void Box<int>::Get() const {}\n"}))
        self.assertEqual(code, 1, out)
        self.assertIn("src/model/rules/Rules.cpp:1: Box::Get is defined in src/model/rules", out)

    def test_what_only_looks_like_a_definition_passes(self):
        code, out = self.run_check(self.tree({"src/features/shop/Shop.cpp": """#include "src/model/Purse.h"
// void game::Purse::Spend(int) noexcept {}
/* game::Purse::Purse() {} */
const char* kText = "game::Purse::Purse() {}";
const char* kRaw = R"(void game::Purse::Spend(int) {})";
int kCount = 1'000 + u8'a';
static int made = game::Purse::count + Box<int>().Get();
static game::Purse purse(game::Purse::count);
int game::Purse::count = 2;
void helpers::Sum() {}
namespace {
struct Box { int Get() const; };
int Box::Get() const { return 1; }
}  // namespace
void Spend() {
    game::Purse::Entry::Total();
}
"""}))
        self.assertEqual(code, 0, out)

    def test_no_class_is_exempt_the_panel_model_neither(self):
        code, out = self.run_check(self.tree({
            "src/ui/PanelModel.h": "class PanelModel { void CreateShopPanel(); };\nclass PanelRoot { void Open(); };\n",
            "src/features/shop/ShopPanels.cpp": "void PanelModel::CreateShopPanel() {}\nvoid PanelRoot::Open() {}\n",
        }))
        self.assertEqual(code, 1, out)
        self.assertIn("src/features/shop/ShopPanels.cpp:1: PanelModel::CreateShopPanel ", out)
        self.assertIn("src/features/shop/ShopPanels.cpp:2: PanelRoot::Open ", out)

    def test_a_name_two_headers_define_is_ambiguous(self):
        code, out = self.run_check(self.tree({
            "src/model/Chest.h": "struct Chest { struct Options { void Set(); }; };\n",
            "src/ui/Crate.h": "struct Crate { struct Options { void Set(); }; };\n",
            "src/ui/Crate.cpp": "void Options::Set() {}\n",
        }))
        self.assertEqual(code, 1, out)
        self.assertIn("src/ui/Crate.cpp:1: Options is ambiguous: Chest::Options, Crate::Options", out)
        code, out = self.run_check(self.tree({
            "src/model/Chest.h": "struct Chest { void Open(); };\n",
            "src/ui/Chest.h": "struct Chest { void Open(); };\n",
            "src/ui/Chest.cpp": "void Chest::Open() {}\n",
        }))
        self.assertEqual(code, 1, out)
        self.assertIn("src/ui/Chest.cpp:1: Chest is defined by more than one header: src/model/Chest.h, src/ui/Chest.h", out)


if __name__ == "__main__":
    unittest.main()
