#!/usr/bin/env python3
"""Writes the gauntlet's design documents into data/Documents from the tables below:

- "GauntletTiers": each tier's stamina, merchant, tavern and vault prices and hero caps;
- "GauntletNodesClient": each tier's node map (stages, merchants, taverns, vaults, the boss);
- "GauntletStageEffectsInfo": the five stage effects' numbers, one per tier;
- "GauntletMerchantPerks": the potions of the gold and the diamond merchant;
- "GauntletMapObjects": each tier's map picture, terrain and node placements;
- "GauntletNodesOffline": what the offline backend hands out for each node (the stage a node
  plays and its effect, the slots a merchant, tavern or vault offers and what a reshuffle
  offers next), read by src/features/gauntlet/OfflineAnswersGauntlet.cpp.

Run it from anywhere: python3 tools/gauntletgen/generate.py. The same tables give the same
documents, byte for byte.
"""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "campaigngen"))
sys.dont_write_bytecode = True

from jsonstyle import dumps  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
DOCUMENTS = os.path.join(ROOT, "data", "Documents")

# ---- tiers ----------------------------------------------------------------------------------

TIERS = [
    # stamina, gold / diamond merchant base, tavern gold / diamonds, vault gold / diamonds, caps
    dict(required=0, stamina=3, merchant=(300, 15), tavern=(500, 25), vault=(400, 20),
         caps=dict(level=15, stars=3, rank=1, ActiveSkillLevel=2, PassiveSkillLevel=2, LeaderSkillLevel=1)),
    dict(required=2, stamina=3, merchant=(600, 25), tavern=(900, 40), vault=(800, 35),
         caps=dict(level=30, stars=4, rank=2, ActiveSkillLevel=3, PassiveSkillLevel=3)),
    dict(required=3, stamina=4, merchant=(1000, 40), tavern=(1500, 60), vault=(1300, 55),
         caps=dict(level=50, stars=5, rank=3, ActiveSkillLevel=4, PassiveSkillLevel=4)),
]

# The highest number of each effect a tier's map may carry.
EFFECT_CAPS = [
    {"FloorIsLava": 1, "TotemTerror": 1, "ManaBurn": 0, "ThornyEnemies": 1, "Boneyard": 0},
    {"FloorIsLava": 1, "TotemTerror": 1, "ManaBurn": 1, "ThornyEnemies": 1, "Boneyard": 1},
    {"FloorIsLava": 2, "TotemTerror": 1, "ManaBurn": 1, "ThornyEnemies": 1, "Boneyard": 2},
]

# ---- node maps ------------------------------------------------------------------------------

# One map shape for every tier: a climb of stages with a side node beside each of the middle
# ones, the side node rejoining the climb one step up, and the boss at the top. Each entry:
# id, type, children, x, y (hundredths of a layout unit, the map's centre at 0, 0).
MAP = [
    ("stage_1", "stage", ["stage_2", "merchant_gold_1"], 0, -1200),
    ("stage_2", "stage", ["stage_3", "tavern_1"], -150, -800),
    ("merchant_gold_1", "soft_currency_merchant", ["stage_3"], 250, -850),
    ("stage_3", "stage", ["stage_4", "vault_1"], 100, -400),
    ("tavern_1", "tavern", ["stage_4"], -300, -450),
    ("stage_4", "stage", ["stage_5", "merchant_diamond_1"], -100, 0),
    ("vault_1", "vault", ["stage_5"], 300, -50),
    ("stage_5", "stage", ["boss_6"], 150, 400),
    ("merchant_diamond_1", "hard_currency_merchant", ["boss_6"], -300, 350),
    ("boss_6", "boss_stage", [], 0, 850),
]

# The campaign stages each tier's battles reuse, in climb order, and the stage effects on them.
TIER_STAGES = [
    ["Area00Stage03", "Area00Stage06", "Area01Stage02", "Area01Stage05", "Area01Stage08", "Area01Stage09"],
    ["Area02Stage01", "Area02Stage04", "Area02Stage06", "Area02Stage08", "Area03Stage02", "Area02Stage09"],
    ["Area03Stage03", "Area03Stage05", "Area03Stage07", "Area04Stage02", "Area04Stage06", "Area03Stage09"],
]
TIER_EFFECTS = [
    ["None", "FloorIsLava", "None", "TotemTerror", "ThornyEnemies", "None"],
    ["TotemTerror", "None", "ManaBurn", "Boneyard", "FloorIsLava", "ThornyEnemies"],
    ["Boneyard", "FloorIsLava", "TotemTerror", "ManaBurn", "Boneyard", "FloorIsLava"],
]
BASE_LEVELS = [[4, 6, 8, 10, 12, 15], [16, 19, 22, 25, 28, 32], [34, 38, 42, 46, 50, 55]]
CAMPAIGN_AREAS = [(0, 1), (2, 3), (3, 4)]
STAR_REQUIREMENTS = [{"boss_6": 2}, {"stage_5": 3, "boss_6": 3}, {"stage_4": 3, "boss_6": 4}]
TAG_REQUIREMENTS = [{}, {"stage_3": "Magic"}, {"stage_2": "Knight", "stage_5": "Magic"}]


def stage_rewards(tier, step, boss):
    gold = (150 + 60 * step) * (tier + 1)
    rewards = {"SoftCurrency": gold * (3 if boss else 1), "GauntletTokens": (2 + step) * (tier + 1)}
    if boss:
        rewards["HardCurrency"] = 30 + 20 * tier
    return rewards


def nodes_client():
    tiers = []
    for tier in range(len(TIERS)):
        nodes = {}
        for node_id, kind, children, _, _ in MAP:
            node = {"Type": kind, "ChildNodeIDs": children}
            if kind in ("stage", "boss_stage"):
                step = int(node_id.rsplit("_", 1)[1]) - 1
                low, high = CAMPAIGN_AREAS[tier]
                info = {"BaseLevel": BASE_LEVELS[tier][step], "MinCampaignArea": low, "MaxCampaignArea": high}
                stars = STAR_REQUIREMENTS[tier].get(node_id)
                info["Requirements"] = {"MinHeroStars": stars} if stars else {}
                node["Rewards"] = stage_rewards(tier, step, kind == "boss_stage")
                node["StageInfo"] = info
            nodes[node_id] = node
        tiers.append(nodes)
    return tiers


# ---- stage effects --------------------------------------------------------------------------

STAGE_EFFECTS = {
    "FloorIsLava": {"DamageMult": [0.3, 0.4, 0.5]},
    "TotemTerror": {"Cooldown": [3, 3, 2], "ActivationCount": [3, 3, 2], "DamageMult": [1.5, 2.0, 2.5]},
    "ManaBurn": {"DamageMult": [1.0, 1.25, 1.5]},
    "ThornyEnemies": {"DamageMult": [0.5, 0.75, 1.0]},
    "Boneyard": {"Cooldown": [4, 3, 3], "SpawnCount": [2, 3, 4]},
}

# ---- potions --------------------------------------------------------------------------------

PERKS = {
    "SoftCurrency": {
        "PotionOfStrength": {"CostMult": 1.0, "Params": {"DamageMult": 1.15}},
        "PotionOfToughness": {"CostMult": 1.0, "Params": {"HPMult": 1.15}},
        "PotionOfAccuracy": {"CostMult": 1.2, "Params": {"CritChance": 0.05}},
        "PotionOfMana": {"CostMult": 1.2, "Params": {"BonusMana": 2}},
        "PotionOfReadiness": {"CostMult": 1.5, "Params": {"ActiveSkillCooldownReduction": 1}},
        "PotionOfStamina": {"CostMult": 2.0, "Params": {"BonusStamina": 1}},
    },
    "HardCurrency": {
        "GreaterPotionOfStrength": {"CostMult": 1.0, "Params": {"DamageMult": 1.3}},
        "GreaterPotionOfToughness": {"CostMult": 1.0, "Params": {"HPMult": 1.3}},
        "GreaterPotionOfAccuracy": {"CostMult": 1.2, "Params": {"CritChance": 0.1}},
        "GreaterPotionOfMana": {"CostMult": 1.2, "Params": {"BonusMana": 4}},
        "GreaterPotionOfReadiness": {"CostMult": 1.5, "Params": {"ActiveSkillCooldownReduction": 2}},
        "GreaterPotionOfStamina": {"CostMult": 2.0, "Params": {"BonusStamina": 2}},
    },
}

# ---- map objects ----------------------------------------------------------------------------

MAP_WIDTH, MAP_HEIGHT = 900, 3000
TERRAIN = [
    ("gauntletTerrainRocks", -350, -1050, 160, 120),
    ("gauntletTerrainTrees", 350, -600, 180, 180),
    ("gauntletTerrainRuins", -350, 150, 200, 160),
    ("gauntletTerrainTrees", 350, 650, 180, 180),
    ("gauntletTerrainRocks", -250, 1050, 160, 120),
]
NODE_SIZE = 140


def map_objects():
    tiers = []
    for tier in range(len(TIERS)):
        objects = [{"Type": "Background", "ID": "gauntletMapBackground%d" % tier, "XCoordinate": 0,
                    "YCoordinate": 0, "ZOffset": 0, "XSize": MAP_WIDTH, "YSize": MAP_HEIGHT}]
        for sprite, x, y, w, h in TERRAIN:
            objects.append({"Type": "Terrain", "ID": sprite, "XCoordinate": x, "YCoordinate": y, "ZOffset": 1,
                            "XSize": w, "YSize": h})
        for node_id, _, _, x, y in MAP:
            objects.append({"Type": "Node", "ID": node_id, "XCoordinate": x, "YCoordinate": y, "ZOffset": 2,
                            "XSize": NODE_SIZE, "YSize": NODE_SIZE})
        tiers.append(objects)
    return tiers


# ---- what the offline backend hands out -------------------------------------------------------

# Each merchant offers three potions of its own section; a reshuffle offers the next row.
MERCHANT_OFFERS = {
    "soft_currency_merchant": [["PotionOfStrength", "PotionOfToughness", "PotionOfMana"],
                               ["PotionOfAccuracy", "PotionOfReadiness", "PotionOfStamina"]],
    "hard_currency_merchant": [["GreaterPotionOfStrength", "GreaterPotionOfMana", "GreaterPotionOfStamina"],
                               ["GreaterPotionOfToughness", "GreaterPotionOfAccuracy", "GreaterPotionOfReadiness"]],
}
# Three heroes a tavern offers, with their donors; a reshuffle offers the next row.
TAVERN_OFFERS = [
    [("Hero04", "Marrowind", "avatar_2"), ("Hero07", "Tessaly", "avatar_5"), ("Hero10", "Quillon", "avatar_3")],
    [("Hero05", "Brannock", "avatar_1"), ("Hero08", "Ysolde", "avatar_4"), ("Hero12", "Peregrin", "avatar_6")],
]
TAVERN_HERO_RANKS = [(8, 2, 0), (22, 3, 1), (40, 4, 2)]  # level, stars, rank by tier
VAULT_OFFERS = [
    [("soft_currency", 800, ""), ("hard_currency", 25, ""), ("gauntlet_tokens", 12, "")],
    [("soft_currency", 1200, ""), ("time_stones", 4, ""), ("gauntlet_tokens", 8, "")],
]


def tavern_slots(tier, offer):
    level, stars, rank = TAVERN_HERO_RANKS[tier]
    return [{"locked": False, "donor": {"username": name, "avatar_id": avatar},
             "hero": {"hero_id": hero, "id": "tavern_%s_t%d" % (hero, tier), "level": level, "stars": stars,
                      "rank": rank, "experience": 0, "shards": 0, "skills": []}}
            for hero, name, avatar in offer]


def vault_slots(tier, offer):
    return [{"locked": False, "reward": {"item_type": kind, "amount": amount * (tier + 1), "id": item_id}}
            for kind, amount, item_id in offer]


def nodes_offline():
    tiers = []
    for tier in range(len(TIERS)):
        nodes = {}
        for node_id, kind, _, _, _ in MAP:
            if kind in ("stage", "boss_stage"):
                step = int(node_id.rsplit("_", 1)[1]) - 1
                nodes[node_id] = {"stage": TIER_STAGES[tier][step], "stage_effect": TIER_EFFECTS[tier][step],
                                  "required_hero_tag": TAG_REQUIREMENTS[tier].get(node_id, "")}
            elif kind in MERCHANT_OFFERS:
                nodes[node_id] = {"ad_reshuffles": 0, "offers": [[{"locked": False, "item": perk} for perk in row]
                                                                 for row in MERCHANT_OFFERS[kind]]}
            elif kind == "tavern":
                nodes[node_id] = {"ad_reshuffles": 0, "offers": [tavern_slots(tier, row) for row in TAVERN_OFFERS]}
            else:
                nodes[node_id] = {"ad_reshuffles": 0, "offers": [vault_slots(tier, row) for row in VAULT_OFFERS]}
        tiers.append(nodes)
    return tiers


def tiers_document():
    out = []
    for tier, spec in enumerate(TIERS):
        out.append({
            "RequiredPreviousTierCompletions": spec["required"],
            "StartingStamina": spec["stamina"],
            "BaseSoftCurrencyMerchantCost": spec["merchant"][0],
            "BaseHardCurrencyMerchantCost": spec["merchant"][1],
            "TavernSoftCurrencySlotCost": spec["tavern"][0],
            "TavernHardCurrencySlotCost": spec["tavern"][1],
            "VaultSoftCurrencySlotCost": spec["vault"][0],
            "VaultHardCurrencySlotCost": spec["vault"][1],
            "HeroStatRestrictions": spec["caps"],
            "EffectCap": EFFECT_CAPS[tier],
        })
    return out


def write(name, value):
    with open(os.path.join(DOCUMENTS, name + ".json"), "w", encoding="utf-8") as f:
        f.write(dumps(value))


def main():
    assert len(TIERS) == len(TIER_STAGES) == len(TIER_EFFECTS) == len(BASE_LEVELS) >= 3
    with open(os.path.join(DOCUMENTS, "Stages.json"), encoding="utf-8") as f:
        stages = json.load(f)
    for row in TIER_STAGES:
        for stage in row:
            assert stage in stages, "no board for " + stage
    ids = {node_id for node_id, *_ in MAP}
    for _, _, children, _, _ in MAP:
        assert set(children) <= ids
    write("GauntletTiers", tiers_document())
    write("GauntletNodesClient", nodes_client())
    write("GauntletStageEffectsInfo", STAGE_EFFECTS)
    write("GauntletMerchantPerks", PERKS)
    write("GauntletMapObjects", map_objects())
    write("GauntletNodesOffline", nodes_offline())


if __name__ == "__main__":
    main()
