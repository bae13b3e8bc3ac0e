#!/usr/bin/env python3
"""The layer check: reads every #include line under src/ and engine/ and fails, naming file and
line, on each edge the layer table (docs/layers.txt) forbids. docs/ARCHITECTURE.md shows the
table in its "layers" block; the check also fails when that copy differs from the file.

    tools/layers.py [ROOT]     ROOT defaults to the checkout holding this script

Table lines (# starts a comment):
    rank N FOLDER...        folders of src/ at rank N; a file may include its own folder and
                            the folders of lower ranks, nothing else of src/
    rank N TOP/SUB...       sub-folders of the top folder TOP at rank N, an order of their own
                            inside TOP: once TOP ranks one sub-folder it ranks them all, and a
                            file of one includes its own sub-folder and those of lower ranks
    allow FROM TO  REASON   an edge beside the ranks: FROM and TO are paths under src/, a
                            folder ("ui") or a file without its extension ("ui/hud/HUD"),
                            matching that path and everything below it; a trailing * matches
                            any ending ("net/OfflineAnswers*")
engine/ never includes src/. Files directly in src/ (main.cpp) are the program and include all;
files directly in a ranked top folder belong to no sub-folder and are not held to its order.
An include names its file from the checkout's root: a path with `..` in it fails, and so does an
allow line that no include uses (an edge that went keeps no door open behind it). No two top
folders of src/ may include each other, directly or in a circle, whatever the allow lines say:
the check names each circle with one include for each of its steps. Inside a top folder only
the allow lines open a way up its order.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')
TABLE = os.path.join("docs", "layers.txt")
DOC = os.path.join("docs", "ARCHITECTURE.md")
SOURCES = (".h", ".hpp", ".cpp", ".cc", ".inl")


def read_table(path):
    """The top folders' ranks, each top folder's order of its sub-folders ({top: {sub: rank}}),
    the allow lines and the lines that are none of these."""
    ranks, inner, allows, errors = {}, {}, [], []
    with open(path, encoding="utf-8") as table:
        for number, line in enumerate(table, 1):
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            if words[0] == "rank" and len(words) >= 3 and words[1].isdigit():
                for folder in words[2:]:
                    top, _, sub = folder.strip("/").partition("/")
                    if "/" in sub:
                        errors.append(f"{path}:{number}: {folder} is deeper than a sub-folder of a top folder")
                    elif sub:
                        inner.setdefault(top, {})[sub] = int(words[1])
                    else:
                        ranks[folder] = int(words[1])
            elif words[0] == "allow" and len(words) >= 4:
                allows.append((words[1].strip("/"), words[2].strip("/"), number))
            else:
                errors.append(f"{path}:{number}: not a table line (rank N FOLDER... | allow FROM TO REASON)")
    return ranks, inner, allows, errors


def under(path, prefix):
    """Whether `path` (under src/, extension dropped) is `prefix` or lies below it."""
    if prefix.endswith("*"):
        return path.startswith(prefix[:-1])
    return path == prefix or path.startswith(prefix + "/")


def doc_copy_errors(root, table_path):
    """The doc's ```layers block must be the table file, line for line."""
    doc = os.path.join(root, DOC)
    if not os.path.exists(doc):
        return []
    with open(doc, encoding="utf-8") as text:
        lines = text.read().split("\n")
    try:
        start = lines.index("```layers") + 1
        end = lines.index("```", start)
    except ValueError:
        return [f"{DOC}: no ```layers block showing {TABLE}"]
    with open(table_path, encoding="utf-8") as table:
        wanted = table.read().rstrip("\n").split("\n")
    if lines[start:end] != wanted:
        return [f"{DOC}:{start}: the ```layers block differs from {TABLE}; copy the file into it"]
    return []


def sources(top):
    for folder, dirs, files in os.walk(top):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCES):
                yield os.path.join(folder, name)


def check(root):
    table_path = os.path.join(root, TABLE)
    ranks, inner, allows, errors = read_table(table_path)
    errors += doc_copy_errors(root, table_path)
    used = set()
    edges = {}  # (from folder, to folder) -> the first include that makes the step
    for path in sources(os.path.join(root, "engine")):
        with open(path, encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if match and ".." in match.group(1).split("/"):
                    errors.append(f"{os.path.relpath(path, root)}:{number}: relative include {match.group(1)}")
                if match and match.group(1).startswith("src/"):
                    errors.append(f"{os.path.relpath(path, root)}:{number}: engine/ includes {match.group(1)}")
    src = os.path.join(root, "src")
    for path in sources(src):
        relative = os.path.relpath(path, src)
        if "/" not in relative:
            continue  # the program itself
        here = os.path.splitext(relative)[0]
        folder = here.split("/")[0]
        if folder not in ranks:
            errors.append(f"src/{relative}:1: folder src/{folder} has no rank in {TABLE}")
            continue
        order = inner.get(folder, {})
        sub = here.split("/")[1] if here.count("/") >= 2 else None
        if order and sub is not None and sub not in order:
            errors.append(f"src/{relative}:1: folder src/{folder}/{sub} has no rank in {TABLE}")
            continue
        with open(path, encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if match and ".." in match.group(1).split("/"):
                    errors.append(f"src/{relative}:{number}: relative include {match.group(1)}")
                    continue
                if not match or not match.group(1).startswith("src/"):
                    continue
                target = os.path.splitext(match.group(1)[len("src/"):])[0]
                other = target.split("/")[0]
                if "/" not in target:
                    continue
                if other == folder:
                    # Inside a folder with an order of its own: a sub-folder includes itself and
                    # the lower ones.
                    there = target.split("/")[1] if target.count("/") >= 2 else None
                    if not order or sub is None or there is None or there == sub:
                        continue
                    if there in order and order[there] < order[sub]:
                        continue
                    if not open_by_allow(allows, used, here, target):
                        errors.append(f"src/{relative}:{number}: src/{folder}/{sub} (rank {order[sub]} in src/{folder}) "
                                      f"includes {match.group(1)} (src/{folder}/{there}, rank {order.get(there, '?')})")
                    continue
                edges.setdefault((folder, other), f"src/{relative}:{number} includes {match.group(1)}")
                if other in ranks and ranks[other] < ranks[folder]:
                    continue
                if open_by_allow(allows, used, here, target):
                    continue
                errors.append(f"src/{relative}:{number}: src/{folder} (rank {ranks[folder]}) includes "
                              f"{match.group(1)} (src/{other}, rank {ranks.get(other, '?')})")
    for a, b, line in allows:
        if line not in used:
            errors.append(f"{TABLE}:{line}: allow {a} {b} is used by no include; drop the line")
    errors += circle_errors(edges)
    return errors


def open_by_allow(allows, used, here, target):
    """Whether an allow line opens the edge from `here` to `target`; marks the lines that do."""
    opening = [line for a, b, line in allows if under(here, a) and under(target, b)]
    used.update(opening)
    return bool(opening)


def circle_errors(edges):
    """One error for each group of top folders that include each other, directly or in a
    circle, naming the circle and an include for each of its steps."""
    folders = sorted({folder for edge in edges for folder in edge})
    reach = {a: {b for (x, b) in edges if x == a} for a in folders}
    for middle in folders:  # the transitive closure, Floyd-Warshall style
        for a in folders:
            if middle in reach[a]:
                reach[a] |= reach[middle]
    errors, seen = [], set()
    for start in folders:
        if start in seen or start not in reach[start]:
            continue
        group = {b for b in folders if b in reach[start] and start in reach[b]}
        seen |= group
        # The shortest way round from `start`, through the group's folders only.
        back = {start: None}
        queue, circle = [start], None
        while queue and circle is None:
            here = queue.pop(0)
            for (x, b) in sorted(edges):
                if x != here or b not in group:
                    continue
                if b == start:
                    circle = [here]
                    while back[circle[0]] is not None:
                        circle.insert(0, back[circle[0]])
                    break
                if b not in back:
                    back[b] = here
                    queue.append(b)
        steps = [(a, circle[(i + 1) % len(circle)]) for i, a in enumerate(circle)]
        names = " -> ".join(f"src/{a}" for a in circle + [start])
        errors.append(f"layers: the folders {names} include each other: "
                      + "; ".join(edges[step] for step in steps))
    return errors


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    errors = check(root)
    for error in errors:
        print(error)
    if errors:
        print(f"layers: {len(errors)} forbidden include(s); the table is {TABLE}")
        return 1
    print("layers: every include keeps to the table")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
