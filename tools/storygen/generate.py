#!/usr/bin/env python3
"""Writes the objectives' and the story dialogs' design documents into data/Documents:

- "DailyObjectives": one definition per id of the server variables' default daily list, each
  requirement word offered in level windows ("MinLevel" .. "MaxLevel"), rewarding quest points
  that the day's quest-point objective ("DailyRewards") counts;
- "ProgressionObjectives": the campaign, star, quest-point, stage-count and player-level
  chains, each link naming the one before as its prerequisite;
- "TraitObjectives": the kills of seven assignable skills against the enemy kinds they suit;
- "Dialog": the story dialogs of the opening battle and of the first area's stages, one object
  per line.

Run it from anywhere: python3 tools/storygen/generate.py. The same tables give the same
documents, byte for byte.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "campaigngen"))
sys.dont_write_bytecode = True

from jsonstyle import dumps  # noqa: E402

DOCUMENTS = os.path.join(ROOT, "data", "Documents")

# ---- daily objectives ------------------------------------------------------------------------

# Suffix -> (lowest level, highest level; 0 for none) of the window in which it is chosen.
DAILY_WINDOWS = {"01": (0, 9), "10": (10, 19), "15": (15, 19), "20": (20, 29), "25": (25, 29), "30": (30, 39),
                 "35": (35, 39), "40": (40, 49), "50": (50, 0)}
# The level-10-to-19 window of the five-step words is split in the quest-point word only.
DAILY_REWARD_WINDOWS = {"01": (0, 9), "10": (10, 14), "15": (15, 19), "20": (20, 24), "25": (25, 29),
                        "30": (30, 34), "35": (35, 39), "40": (40, 49), "50": (50, 0)}


def tier(suffix):
    """0 for the first window, growing with the level."""
    return list(DAILY_WINDOWS).index(suffix)


def daily():
    out = {}
    for suffix in ["01", "10", "15", "20", "25", "30", "35", "40", "50"]:
        low, high = DAILY_REWARD_WINDOWS[suffix]
        out["Daily_DailyRewards_" + suffix] = {
            "RequirementType": "DailyRewards", "RequirementAmount": 40 + 10 * tier(suffix), "MinLevel": low,
            "MaxLevel": high, "Rewards": {"HardCurrency": 10 + 2 * tier(suffix), "SoftCurrency": 400 + 150 * tier(suffix)}}
    every = ["01", "10", "20", "30", "40", "50"]
    # The towers open at level 12: their word starts with the level-10 window.
    words = [("CompleteStageCampaign", "CompleteStage", "Campaign", 3, 1, 10, every),
             ("CompleteStageDungeon", "CompleteStageDungeon", "Dungeon", 2, 1, 10, every[1:]),
             ("LevelUpHero", "LevelUpHero", None, 2, 1, 10, every),
             ("PurchaseStoreItem", "PurchaseStoreItem", None, 1, 0, 10, every)]
    for name, word, argument, amount, step, points, suffixes in words:
        for suffix in suffixes:
            low, high = DAILY_WINDOWS[suffix]
            entry = {"RequirementType": word, "RequirementAmount": amount + step * (tier(suffix) // 2)}
            if argument:
                entry["RequirementID"] = argument
            entry.update({"MinLevel": low, "MaxLevel": high,
                          "Rewards": {"QuestPoints": points, "SoftCurrency": 150 + 60 * tier(suffix)}})
            out["Daily_" + name + "_" + suffix] = entry
    return out


# ---- progression objectives ------------------------------------------------------------------


def chain(out, ids, make):
    previous = None
    for i, oid in enumerate(ids):
        entry = make(i, oid)
        if previous:
            entry["PrerequisiteID"] = previous
        out[oid] = entry
        previous = oid


def progression():
    out = {}
    areas = ["CompleteStage_Area%d-%d" % (a, s) for a in range(6) for s in (9, 19)]
    chain(out, areas, lambda i, oid: {
        "RequirementType": "CompleteStage", "RequirementID": oid.split("_Area")[1],
        "RequirementStart": 10 * (i % 2), "RequirementAmount": 10 * (i % 2 + 1),
        "Rewards": {"HardCurrency": 25 + 5 * i, "SoftCurrency": 800 + 200 * i}})
    stars = ["StarCount_Unlock", "StarCount_180", "StarCount_210", "StarCount_240", "StarCount_270", "StarCount_300",
             "StarCount_330", "StarCount_360"]
    star_amounts = [6, 180, 210, 240, 270, 300, 330, 360]
    chain(out, stars, lambda i, oid: {
        "RequirementType": "StarCount", "RequirementStart": 0 if i == 0 else star_amounts[i - 1],
        "RequirementAmount": star_amounts[i], "Rewards": {"HardCurrency": 15 + 10 * i, "ShardDust": 20 + 10 * i}})
    points = ["QuestPoints_Unlock", "QuestPoints_300", "QuestPoints_400", "QuestPoints_500", "QuestPoints_750",
              "QuestPoints_1000", "QuestPoints_1250", "QuestPoints_1500", "QuestPoints_1750", "QuestPoints_2000"]
    point_amounts = [100, 300, 400, 500, 750, 1000, 1250, 1500, 1750, 2000]
    chain(out, points, lambda i, oid: {
        "RequirementType": "QuestPoints", "RequirementStart": 0 if i == 0 else point_amounts[i - 1],
        "RequirementAmount": point_amounts[i], "Rewards": {"HardCurrency": 20 + 5 * i, "SoftCurrency": 1000 + 250 * i}})
    counts = [20, 40, 60, 80, 100, 125, 150, 175, 200, 250, 300, 350, 400, 450, 500, 550, 600, 650, 700]
    chain(out, ["CompleteStages_%d" % c for c in counts], lambda i, oid: {
        "RequirementType": "CompleteStages", "RequirementStart": 0 if i == 0 else counts[i - 1],
        "RequirementAmount": counts[i], "Rewards": {"SoftCurrency": 600 + 150 * i, "ShardDust": 10 + 5 * i}})
    levels = [10, 15, 20, 25, 30, 35, 40, 45, 50]
    chain(out, ["LevelUpPlayer_%d" % lv for lv in levels], lambda i, oid: {
        "RequirementType": "LevelUpPlayer", "RequirementStart": 1 if i == 0 else levels[i - 1],
        "RequirementAmount": levels[i], "Rewards": {"HardCurrency": 30 + 10 * i}})
    return out


# ---- trait objectives ------------------------------------------------------------------------

TRAIT_SKILLS = {
    "LightningConductor": ["Swordsman", "Knight", "SkeletonKnight"],
    "Shrapnel": ["Skeleton", "BonePile", "Archer"],
    "Comet": ["Ogre", "OgreAngry", "Pikeman"],
    "HuntersMark": ["Archer", "PoisonArcher", "StunArcher"],
    "ChainLightning": ["Skeleton", "Swordsman", "WeakSwordsman"],
    "EnemyMovementPenalty": ["ChargingBull", "BullKnight", "WalkingBomber"],
    "CloneError": ["MagicCaster", "Necromancer", "Splitter"],
}
TRAIT_STEPS = [10, 25, 50, 100, 250, 500]


def trait():
    out = {}
    for skill, enemies in TRAIT_SKILLS.items():
        ids = ["SkillKillsEnemy_%s_%d" % (skill, n) for n in TRAIT_STEPS]
        chain(out, ids, lambda i, oid, skill=skill, enemies=enemies: {
            "RequirementType": "SkillKillsEnemy", "RequirementID": ".".join(["PassiveSkill" + skill] + enemies),
            "RequirementStart": 0 if i == 0 else TRAIT_STEPS[i - 1], "RequirementAmount": TRAIT_STEPS[i],
            "Rewards": {"ShardDust": 15 + 15 * i, "HardCurrency": 5 + 5 * i}})
    return out


# ---- story dialogs ---------------------------------------------------------------------------

def dialog():
    rows = []

    def line(stage, key, characters, active=0, location=None, result=None, **binding):
        row = {"StageID": stage if isinstance(stage, str) else "Area00Stage0%d" % stage, "LocalizationKey": key, "SpeakerNumber": active,
               "ActiveCharacter": active, "Characters": characters}
        if location:
            row["DialogLocation"] = location
        if result:
            row["StageResult"] = result
        row.update(binding)
        rows.append(row)

    # The opening battle's heroes, once the cutscene's boss has fled with the herd.
    opening = ["Hero01", "Hero02"]
    line("Tutorial.CoreGame1", "DIALOG_TUTORIAL1_START_1", opening, 0)
    line("Tutorial.CoreGame1", "DIALOG_TUTORIAL1_START_2", opening, 1)
    line("Tutorial.CoreGame1", "DIALOG_TUTORIAL1_START_3", opening, 0)
    line(0, "DIALOG_A0S0_START_1", ["Hero01"])
    line(0, "DIALOG_A0S0_START_2", ["Hero01", "Skeleton"], 1)
    line(0, "DIALOG_A0S0_START_3", ["Hero01", "Skeleton"], 0)
    line(0, "DIALOG_A0S0_END_PASS_1", ["Hero01"], 0, "StageEnd", "Pass")
    line(0, "DIALOG_A0S0_END_FAIL_1", ["Hero01"], 0, "StageEnd", "Fail")
    line(1, "DIALOG_A0S1_START_1", ["Hero01", "Hero02"], 1)
    line(1, "DIALOG_A0S1_START_2", ["Hero01", "Hero02"], 0)
    line(2, "DIALOG_A0S2_START_HERO_1", ["Hero02"], 0, HeroID="Hero02")
    line(2, "DIALOG_A0S2_START_WRONGHERO_1", ["Hero01", "Hero02"], 1, HeroID="Hero02", WrongHero=True)
    line(2, "DIALOG_A0S2_END_PASS_1", ["Hero01", "Skeleton"], 1, "StageEnd", "Pass")
    line(4, "DIALOG_A0S4_START_TAG_1", ["Hero04"], 0, HeroTag="Dwarf")
    line(4, "DIALOG_A0S4_START_WRONGTAG_1", ["Hero01", "Hero04"], 1, HeroTag="Dwarf", WrongTag=True)
    line(6, "DIALOG_A0S6_START_1", ["Hero03"], 0)
    line(6, "DIALOG_A0S6_START_2", ["Hero03", "SkeletonKnight"], 1)
    line(9, "DIALOG_A0S9_START_1", ["Hero01", "SkeletonKnight"], 1)
    line(9, "DIALOG_A0S9_START_2", ["Hero01", "SkeletonKnight"], 0)
    line(9, "DIALOG_A0S9_END_PASS_1", ["Hero01", "Hero02"], 1, "StageEnd", "Pass")
    return rows


def write(name, value):
    with open(os.path.join(DOCUMENTS, name + ".json"), "w", encoding="utf-8") as out:
        out.write(dumps(value))


def main():
    write("DailyObjectives", daily())
    write("ProgressionObjectives", progression())
    write("TraitObjectives", trait())
    write("Dialog", dialog())


if __name__ == "__main__":
    main()
