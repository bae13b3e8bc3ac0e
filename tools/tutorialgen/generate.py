#!/usr/bin/env python3
"""Writes the tutorial battle's design data into data/Documents:

- the boards "Tutorial1" (the opening and the aiming lesson: three pawns on the cells the aiming
  lesson leaves free, which places its own pawns and knights), "Tutorial3" (the skill lesson: its target, a swordsman,
  stands at column 3, row 7) and "Tutorial4" (a full fight) in "Stages";
- the two kinds only the aiming lesson uses, "TutorialPawn" and "TutorialKnight", in "Enemies",
  as one block at the end of the kinds, replacing the block written before;
- the guide's lines of the menu and battle tutorials (texts.py) as one block of texts in every
  language's "LocalizationInfo_<Language>.json".

Each board's first three design rows land on board rows 7 to 9 (a tutorial board's initial
block ends on the top row); later rows come one per enemy turn. Run it from anywhere:
python3 tools/tutorialgen/generate.py. The same tables give the same documents, byte for byte.
"""

import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "campaigngen"))
sys.dont_write_bytecode = True

from jsonstyle import dumps  # noqa: E402
from textblock import write_text_block  # noqa: E402
from texts import TEXTS  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
DOCUMENTS = os.path.join(ROOT, "data", "Documents")

PAWN, ARCHER, SWORD = "PawnWoodSquare", "ClumsyArcher", "Swordsman"

# Design rows, bottom first: (column, kind) for each row.
BOARDS = {
    "Tutorial1": [[(3, "TutorialPawn")], [(6, "TutorialPawn")], [(3, "TutorialPawn")]],
    "Tutorial3": [
        [(1, PAWN), (3, SWORD), (5, PAWN)],
        [(2, PAWN), (4, PAWN)],
        [(0, PAWN), (3, ARCHER), (6, PAWN)],
    ],
    "Tutorial4": [
        [(1, SWORD), (3, PAWN), (5, SWORD)],
        [(0, PAWN), (3, ARCHER), (6, PAWN)],
        [(2, SWORD), (4, SWORD)],
        [(1, ARCHER), (5, ARCHER)],
        [(3, SWORD)],
    ],
}
INITIAL_ROWS = 3

KINDS = {
    "TutorialPawn": {
        "BaseType": "Pawn",
        "Skin": "PawnWoodSquare",
        "Tags": ["Pawn", "LightPawn", "Wood"],
        "Abilities": {"PawnDestructAttackAbility": {}},
    },
    "TutorialKnight": {
        "BaseType": "Knight",
        "Skin": "Knight",
        "Tags": ["Enemy", "Melee"],
        "Abilities": {"MeleeAttackAbility": {"Cooldown": 1}},
    },
}


def board(rows):
    cells = {}
    for row, members in enumerate(rows):
        for column, kind in members:
            cells["%d,%d" % (column, row)] = {"Enemy": {"ID": kind}}
    return {"SpawnMode": "Default", "Waves": {"Wave0": {"InitialRowCount": INITIAL_ROWS, "Data": cells}}}


def write_stages():
    path = os.path.join(DOCUMENTS, "Stages.json")
    with open(path, encoding="utf-8") as f:
        stages = json.load(f)
    for stage_id, rows in BOARDS.items():
        stages[stage_id] = board(rows)
    with open(path, "w", encoding="utf-8") as f:
        f.write(dumps(stages))


def kind_lines(kind_id, kind):
    """A kind as the kinds document draws one: a member a line, plain lists on one line."""
    lines = ["  %s: {" % json.dumps(kind_id)]
    members = list(kind.items())
    for i, (key, value) in enumerate(members):
        comma = "," if i + 1 < len(members) else ""
        if isinstance(value, dict) and value:
            lines.append("    %s: {" % json.dumps(key))
            inner = list(value.items())
            for j, (name, data) in enumerate(inner):
                lines.append("      %s: %s%s" % (json.dumps(name), json.dumps(data), "," if j + 1 < len(inner) else ""))
            lines.append("    }" + comma)
        else:
            lines.append("    %s: %s%s" % (json.dumps(key), json.dumps(value), comma))
    lines.append("  }")
    return lines


def write_kinds():
    path = os.path.join(DOCUMENTS, "Enemies.json")
    with open(path, encoding="utf-8") as f:
        lines = f.read().rstrip("\n").split("\n")
    assert lines[-1] == "}", "Enemies.json ends in its closing brace"
    body, skipping = [], False
    for line in lines[1:-1]:
        if any(line.startswith("  %s: {" % json.dumps(k)) for k in KINDS):
            skipping = True
        if not skipping:
            body.append(line)
        elif line in ("  }", "  },"):
            skipping = False
    body[-1] = body[-1].rstrip(",") + ","
    block = []
    for i, (kind_id, kind) in enumerate(KINDS.items()):
        drawn = kind_lines(kind_id, kind)
        if i + 1 < len(KINDS):
            drawn[-1] += ","
        block += drawn
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(["{"] + body + block + ["}"]) + "\n")
    json.loads(open(path, encoding="utf-8").read())


# A line of one of these keys is ours and is rewritten on every run.
_OUR_KEY = re.compile(r'^\s*"(%s)":' % "|".join(re.escape(key) for key in TEXTS["English"]))


def write_texts():
    for language, texts in TEXTS.items():
        assert texts.keys() == TEXTS["English"].keys(), language + " lacks or adds a line"
        write_text_block(os.path.join(DOCUMENTS, "LocalizationInfo_%s.json" % language), _OUR_KEY, texts)


def main():
    write_stages()
    write_kinds()
    write_texts()


if __name__ == "__main__":
    main()
