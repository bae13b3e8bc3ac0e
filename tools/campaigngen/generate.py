#!/usr/bin/env python3
"""Writes the campaign's design documents into data/Documents from the tables of design.py:

- "MainCampaignClient": the areas, each with a Normal and a Heroic ladder, their energy,
  enemy levels, shot budgets, first-clear, farm and medal rewards and milestones;
- "DungeonsClient" and "DungeonSchedule": the towers and the weekdays they open on;
- the boards of every stage they name, in "Stages" (the hand-made boards of handmade.json are
  copied as drawn, with each kind whose battle class does not exist yet swapped for one that
  has);
- the player-facing names of areas, stages and towers, in one block of
  "LocalizationInfo_English".

Run it from anywhere: python3 tools/campaigngen/generate.py. The same tables give the same
documents, byte for byte.
"""

import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True

import boards  # noqa: E402
import design  # noqa: E402
from jsonstyle import dumps  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
DOCUMENTS = os.path.join(ROOT, "data", "Documents")


def read(name):
    with open(os.path.join(DOCUMENTS, name + ".json"), encoding="utf-8") as f:
        return json.load(f)


def write(name, value):
    with open(os.path.join(DOCUMENTS, name + ".json"), "w", encoding="utf-8") as f:
        f.write(dumps(value))


def registered_classes():
    """The enemy base types whose class the battle registers, wherever a family registers its own."""
    classes = set()
    for folder, _, files in os.walk(os.path.join(ROOT, "src", "battle")):
        for name in files:
            if name.endswith(".cpp"):
                with open(os.path.join(folder, name), encoding="utf-8") as f:
                    classes.update(re.findall(r"RegisterClass<(\w+)EnemyScript>", f.read()))
    return classes


def read_hand_made():
    with open(os.path.join(HERE, "handmade.json"), encoding="utf-8") as f:
        return json.load(f)


def classless_swaps(kinds, classes):
    """The swaps of design.CLASSLESS_SWAPS whose kind still has no battle class."""
    return {kind: swap for kind, swap in design.CLASSLESS_SWAPS.items()
            if kinds.enemies[kind]["BaseType"] not in classes}


# ---- boards ------------------------------------------------------------------------------------


def conditions(recipe, waves, kinds):
    """The stage's conditions: every wave defeated (and its boss, when it has one), or the
    turns survived."""
    win = {}
    if recipe.get("survive"):
        win["TurnElapsed"] = {"Turns": recipe["survive"]}
    else:
        if waves > 1:
            win["DefeatWaves"] = {"Count": waves}
        if recipe.get("boss"):
            win["DefeatEnemies"] = {"Count": 1, "IDs": [recipe["boss"]]}
    if not win:
        return None
    return {"WinCondition": win, "LoseCondition": {"HeroesDie": {"Count": 0}}}


def cell_count(stage):
    return sum(len(w.get("Data", {})) + sum(len(c["CellData"]) for c in w.get("Chunks", {}).values())
               for w in stage["Waves"].values())


def build_stage(stage_id, recipe, kinds, more_than=0):
    """The board of `recipe`; drawn again, up to a limit, until it has more than `more_than`
    cells (a Heroic board outgrows its Normal one)."""
    for attempt in range(20):
        stage = draw_stage(stage_id + "#" * attempt, recipe, kinds)
        if cell_count(stage) > more_than:
            return stage
    sys.exit("%s: no draw of its recipe outgrows %d cells" % (stage_id, more_than))


def draw_stage(stage_id, recipe, kinds):
    rng = boards.seeded(stage_id)
    stage = {"SpawnMode": recipe["mode"]}
    if recipe.get("no_repeats"):
        stage["NoRepeats"] = True
    waves = recipe["waves"]
    game_conditions = conditions(recipe, len(waves), kinds)
    if game_conditions:
        stage["GameConditions"] = game_conditions
    stage["Waves"] = {}
    for index, wave in enumerate(waves):
        last = index + 1 == len(waves)
        boss = recipe.get("boss") if last else None
        if recipe["mode"] == "Random":
            drawn = boards.random_wave(kinds, rng, wave["rows"], wave["initial"], wave["pool"], wave["density"],
                                       wave.get("power_ups", ()), wave.get("elites", ()), wave.get("bodies", 4))
        else:
            drawn = boards.default_wave(kinds, rng, wave["rows"], wave["initial"], wave["pool"], wave["density"],
                                        wave.get("power_ups", ()), wave.get("terrain", ()), boss,
                                        wave.get("elites", ()))
        stage["Waves"]["Wave%d" % index] = drawn
    return stage


def swap_classless(value, swaps):
    """`value` with every enemy id of `swaps` replaced, wherever a board names it."""
    if isinstance(value, dict):
        out = {}
        for key, item in value.items():
            if key == "ID" and isinstance(item, str) and item in swaps:
                out[key] = swaps[item]
            elif key == "IDs" and isinstance(item, list):
                out[key] = [swaps.get(i, i) for i in item]
            elif key == "IDs" and isinstance(item, str):
                out[key] = swaps.get(item, item)
            else:
                out[key] = swap_classless(item, swaps)
        return out
    if isinstance(value, list):
        return [swap_classless(v, swaps) for v in value]
    return value


def enemy_ids(value):
    if isinstance(value, dict):
        for key, item in value.items():
            if key == "Enemy":
                yield item["ID"]
            else:
                yield from enemy_ids(item)


def check_kinds(stage_id, stage, kinds, classes):
    for kind in enemy_ids(stage):
        if kind not in kinds.enemies:
            sys.exit("%s names the unknown enemy %s" % (stage_id, kind))
        base = kinds.enemies[kind]["BaseType"]
        if base not in classes and not kinds.is_boss(kind):
            sys.exit("%s names %s, whose class %sEnemyScript the battle lacks" % (stage_id, kind, base))


# ---- rewards -----------------------------------------------------------------------------------


def campaign_stage(area, difficulty, index, stage_id):
    a = design.AREAS[area]
    heroic = difficulty == 1
    recipe = design.recipe(area, difficulty, index)
    last = index + 1 == design.STAGES_PER_LADDER
    entry = {"StageID": stage_id}
    if last:
        entry["UnlockNextArea"] = True
        entry["IsBossStage"] = True
    entry["MainTheme"] = a["theme"]
    entry["CastleTheme"] = design.CASTLE_THEME
    entry["BaseLevel"] = design.base_level(area, difficulty, index)
    stars3, stars2 = design.star_offsets(area, difficulty, index)
    entry["Stars3Offset"] = stars3
    entry["Stars2Offset"] = stars2
    entry["Energy"] = design.energy(area, difficulty, index)
    entry["EnemyIcon"] = recipe.get("boss") or recipe["icon"]
    first, farm, milestone = design.campaign_rewards(area, difficulty, index)
    entry["FirstTimeRewards"] = first
    entry["Rewards"] = farm
    if milestone:
        entry["Milestone"] = milestone
    return entry


def main():
    kinds = boards.Kinds(read("Enemies"))
    classes = registered_classes()
    stages = read("Stages")
    hand_made = read_hand_made()
    swaps = classless_swaps(kinds, classes)
    names = {}

    # The campaign.
    campaign = []
    for area in range(len(design.AREAS)):
        ladders = []
        for difficulty in range(2):
            ladder = []
            for index in range(design.STAGES_PER_LADDER):
                stage_id = design.stage_id(area, difficulty, index)
                if stage_id in design.HAND_MADE:
                    stages[stage_id] = swap_classless(hand_made[stage_id], swaps)
                else:
                    normal = stages[design.stage_id(area, 0, index)] if difficulty else None
                    stages[stage_id] = build_stage(stage_id, design.recipe(area, difficulty, index), kinds,
                                                   cell_count(normal) if normal else 0)
                check_kinds(stage_id, stages[stage_id], kinds, classes)
                ladder.append(campaign_stage(area, difficulty, index, stage_id))
                names["STAGE_NAME_" + stage_id] = design.AREAS[area]["names"][difficulty][index]
                if difficulty == 0:
                    # The battle's intro names a stage by its 1-based area and stage numbers.
                    names["STAGE_NAME_%d_%d" % (area + 1, index + 1)] = design.AREAS[area]["names"][0][index]
            ladders.append(ladder)
        campaign.append({"AreaID": design.area_id(area), "HeroicUnlockStarReq": design.AREAS[area]["heroic_stars"],
                         "Difficulties": ladders})
        names["AREA_%d" % area] = design.AREAS[area]["name"]
    write("MainCampaignClient", campaign)

    # The towers.
    towers = {}
    for tower, spec in enumerate(design.TOWERS):
        ladder = []
        for index in range(design.TOWER_STAGES):
            stage_id = design.tower_stage_id(tower, index)
            if stage_id in design.HAND_MADE:
                stages[stage_id] = swap_classless(hand_made[stage_id], swaps)
            else:
                stages[stage_id] = build_stage(stage_id, design.tower_recipe(tower, index), kinds)
            check_kinds(stage_id, stages[stage_id], kinds, classes)
            first, farm = design.tower_rewards(tower, index)
            ladder.append({"StageID": stage_id, "BonusMultiplier": design.bonus_multiplier(index),
                           "HeroRequirement": design.hero_requirement(index), "MainTheme": spec["id"],
                           "CastleTheme": design.CASTLE_THEME, "FirstTimeRewards": first, "Rewards": farm})
        towers[spec["id"]] = ladder
        names["DUNGEON_NAME_" + spec["id"]] = spec["name"]
    write("DungeonsClient", towers)
    # The stages no ladder names (events, tournaments) are kept as they are, but must name known kinds.
    for stage_id, stage in stages.items():
        for kind in enemy_ids(stage):
            if kind not in kinds.enemies:
                sys.exit("%s names the unknown enemy %s" % (stage_id, kind))
    write("DungeonSchedule", design.schedule())
    write("Stages", stages)
    write_names(names)


# ---- names -------------------------------------------------------------------------------------

NAME_KEY = re.compile(r'^    "((?:AREA_\d+)|(?:STAGE_NAME_\w+)|(?:DUNGEON_NAME_\w+))": ')


def write_names(names):
    """The names as one block at the end of the English texts, replacing the block written before."""
    path = os.path.join(DOCUMENTS, "LocalizationInfo_English.json")
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    body = [line for line in lines[1:] if line.strip() not in ("}", "") and not NAME_KEY.match(line)]
    body[-1] = body[-1].rstrip(",") + ","
    block = ['    %s: %s,' % (json.dumps(k), json.dumps(v, ensure_ascii=False)) for k, v in names.items()]
    block[-1] = block[-1].rstrip(",")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join([lines[0]] + body + block + ["}", ""]))


if __name__ == "__main__":
    main()
