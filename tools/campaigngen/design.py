"""The campaign's design: areas, ladders, towers, their boards' recipes, rewards and names.

Each area has a Normal and a Heroic ladder of ten stages; the tenth ends the area with its
boss. Normal ladders teach the board one thing at a time (aiming, extra balls, archers,
heavy blocks, two waves, terrain, drawn rows, blockers, a boss) and every area adds its own
kinds; a Heroic stage is its Normal stage grown: more rows, denser, heavier kinds, an elite,
fewer power-ups, higher enemy levels and tighter shot budgets. Towers climb the same way
from a light floor to a boss on their tenth floor.
"""

STAGES_PER_LADDER = 10
TOWER_STAGES = 10
CASTLE_THEME = "BossCastle1"

# Boards made by hand before this table existed; they are kept as they are drawn.
HAND_MADE = {"Area%02dStage%02d" % (a, s) for a in (0, 1) for s in range(10)} | {
    "Dungeon00Stage%02d" % s for s in range(3)}

# Kinds the hand-made boards name whose battle class does not exist yet, and the kind with a
# class that plays the same part on the board. Bosses stay: their stages are built around them.
CLASSLESS_SWAPS = {
    "Necromancer": "Sculptor",
    "HotNecromancer": "HealingAura",
    "RoyalNecromancer": "StrongHealer",
    "DOTArcher": "Archer",
    "PoisonArcher": "Archer",
    "ClumsyArcher": "Archer",
    "StunArcher": "Ballista",
    "Executioner": "FrontBlocker",
    "BullKnight": "FrontBlockerWalker",
    "CloakedDemon": "SwordsmanBlink",
    "SkullDeath": "SwordsmanBlink",
    "ManaThief": "Archer",
    "BallThief": "Ballista",
    "CooldownThief": "SpeedAura",
    "HealthThief": "HealingAura",
    "WalkingBomber": "SwordsmanAcid",
    "AcidBomber": "SwordsmanAcid",
    "ArcticBomber": "SwordsmanArctic",
    "RunningBomber": "SwordsmanBlink",
    "Splitter": "CrystalCube",
    "CursedTotem": "Tombstone",
    "NinjaWeak": "Swordsman",
    "NinjaMedium": "SwordsmanBlink",
    "NinjaStrong": "Knight",
    "MagicCaster": "Ballista",
    "Phaser": "SwordsmanBlink",
    "RotatingShield": "FrontBlocker",
}


def D(rows, initial, pool, density, power_ups=(), terrain=(), elites=()):
    return {"rows": rows, "initial": initial, "pool": pool, "density": density, "power_ups": list(power_ups),
            "terrain": list(terrain), "elites": list(elites)}


def R(rows, initial, pool, density, power_ups=(), elites=(), bodies=4):
    return {"rows": rows, "initial": initial, "pool": pool, "density": density, "power_ups": list(power_ups),
            "elites": list(elites), "bodies": bodies}


def stage(mode, icon, *waves, boss=None, survive=None, no_repeats=False):
    return {"mode": "Random" if mode == "R" else "Default", "icon": icon, "waves": list(waves), "boss": boss,
            "survive": survive, "no_repeats": no_repeats}


# ---- the areas -----------------------------------------------------------------------------------

AREAS = [
    {
        "name": "Greenmarch",
        "theme": "Grassland",
        "heroic_stars": 24,
        "rune": "Might",
        "elite": "Knight",
        "names": [
            ["Meadow Gate", "Millbrook Lane", "Archers' Rise", "Stonewall Farm", "Flooded Ford", "Pikemen's Camp",
             "Old Barrows", "Windmill Road", "Bastion Hill", "The Ogre's Keep"],
            ["Burning Gate", "Millbrook Ambush", "Rise of Arrows", "Stonewall Siege", "Ford of Tides",
             "Camp of Spears", "Barrows Unquiet", "Windmill Blaze", "Bastion Breached", "The Ogre's Reckoning"],
        ],
        # Normal boards 0 to 9 are hand-made; these recipes grow them into the Heroic ladder.
        "stages": [
            stage("D", "WeakSwordsman", D(6, 4, {"PawnWoodSquare": 3, "WeakSwordsman": 3}, 0.45)),
            stage("D", "Swordsman", D(7, 5, {"PawnWoodSquare": 2, "WeakSwordsman": 2, "Swordsman": 2,
                                             "PawnWoodTriangle": 1}, 0.5, ["PowerUpExtraBall"])),
            stage("D", "Archer", D(7, 5, {"PawnWoodSquare": 2, "Swordsman": 2, "Archer": 2, "WeakSwordsman": 1},
                                   0.5, ["PowerUpExtraBall"])),
            stage("D", "Archer", D(8, 6, {"PawnRockSquare": 2, "Swordsman": 3, "Archer": 2, "PawnWoodSquare": 1,
                                          "CrateHeal": 0.3}, 0.55, ["PowerUpDamageBoost"])),
            stage("D", "Knight",
                  D(7, 5, {"Swordsman": 3, "PawnWoodSquare": 2, "Archer": 1, "PawnRockSquare": 1}, 0.5,
                    ["PowerUpExtraHP"], [("WaterTerrain", 1)]),
                  D(8, 6, {"Swordsman": 3, "PawnRockSquare": 2, "Archer": 2, "Knight": 2}, 0.5,
                    ["PowerUpExtraBall"])),
            stage("D", "Pikeman", D(9, 6, {"Swordsman": 2, "Pikeman": 2, "Knight": 2, "Archer": 2,
                                           "PawnRockSquare": 2, "CrateHeal": 0.3}, 0.55,
                                    ["PowerUpExtraBall", "PowerUpDamageBoost"])),
            stage("D", "Sculptor", D(9, 6, {"Skeleton": 3, "SkeletonKnight": 2, "PawnRockSquare": 2,
                                            "Sculptor": 1, "CrateHeal": 0.3}, 0.55,
                                     ["PowerUpRandomAngle", "PowerUpIncreasedAimerLength",
                                      "PowerUpLaserDamageHorizontal"],
                                     [("AcidTerrain", 1), ("ArcticTerrain", 1)])),
            stage("R", "Knight", R(18, 6, {"PawnWoodSquare": 2, "Swordsman": 3, "PawnRockSquare": 2, "Archer": 2,
                                           "Knight": 1, "Pikeman": 1, "CrateExtraBall": 0.3}, 0.5,
                                   ["PowerUpExtraBall"])),
            stage("D", "FrontBlocker", D(10, 6, {"Swordsman": 1, "Pikeman": 1, "FrontBlocker": 2, "Archer": 2,
                                                 "Knight": 2, "PawnRockSquare": 2, "Ballista": 1, "CrateHeal": 0.3},
                                         0.55, ["PowerUpExtraBall", "PowerUpDamageBoost"], [("AcidTerrain", 1)])),
            stage("D", "OgreBoss",
                  D(8, 6, {"Knight": 2, "Swordsman": 2, "PawnRockSquare": 2, "Archer": 2, "Pikeman": 1,
                           "PawnWoodSquare": 1}, 0.5, ["PowerUpMaxHp"], [("WallSides", 1)]),
                  D(6, 5, {"PawnRockSquare": 2, "Knight": 1, "Archer": 1}, 0.4,
                    ["PowerUpExtraBall", "PowerUpExtraCharge"]),
                  boss="OgreBoss"),
        ],
    },
    {
        "name": "Mossgrave Wilds",
        "theme": "CreepyForest",
        "heroic_stars": 54,
        "rune": "Vitality",
        "elite": "SkeletonKnight",
        "names": [
            ["Mossgrave Edge", "Rattling Hollow", "Thornwatch", "Sunken Chapel", "The Long Night", "Bog of Fumes",
             "Thieves' Thicket", "Chained Grove", "Graveward Walls", "Shellback Lair"],
            ["Mossgrave Burning", "Hollow of Bones", "Thornwatch Fallen", "Chapel of Echoes", "The Longer Night",
             "Deep Fumes", "Thicket of Knives", "Grove of Chains", "Walls of the Ward", "Shellback's Wrath"],
        ],
        "stages": [
            stage("D", "Skeleton", D(9, 7, {"PawnRockSquare": 2, "Skeleton": 3, "SkeletonKnight": 2,
                                            "HotSkeleton": 1, "Sculptor": 1, "CrateHeal": 0.3}, 0.55,
                                     ["PowerUpLaserDamageCross", "PowerUpCooldownReduction"],
                                     [("WaterTerrain", 1)])),
            stage("R", "SkeletonKnight", R(20, 6, {"PawnRockSquare": 2, "Skeleton": 3, "SkeletonKnight": 2,
                                                   "Sculptor": 1, "HotSkeleton": 1, "PawnSteelSquare": 1}, 0.55,
                                           ["PowerUpExtraBall"]), no_repeats=True),
            stage("D", "Ballista", D(10, 7, {"PawnRockSquare": 2, "Knight": 3, "Archer": 3, "Ballista": 1,
                                             "FrontBlockerWalker": 1, "PawnSteelSquare": 1, "CrateHeal": 0.3}, 0.55,
                                     ["PowerUpMaxHpBase", "PowerUpScatterBot", "PowerUpExtraBall",
                                      "PowerUpDamageBoost"])),
            stage("D", "FrontBlocker",
                  D(8, 6, {"PawnRockSquare": 2, "Archer": 1, "Swordsman": 2, "Knight": 2, "FrontBlocker": 1}, 0.5,
                    ["PowerUpOreMine"]),
                  D(8, 6, {"PawnRockSquare": 2, "Knight": 2, "FrontBlocker": 2, "Archer": 1,
                           "FrontBlockerWalker": 1, "PawnSteelSquare": 1}, 0.5, ["PowerUpRandomAngle"],
                    [("WallBottom", 1)])),
            stage("R", "Knight", R(40, 6, {"PawnRockSquare": 2, "Swordsman": 2, "Knight": 2, "Archer": 2,
                                           "SkeletonKnight": 1, "Sculptor": 1, "PawnSteelSquare": 1}, 0.5,
                                   ["PowerUpExtraHP"], ["FrontBlockerWalker"]), survive=15),
            stage("D", "SwordsmanAcid", D(10, 7, {"Knight": 3, "Swordsman": 1, "SwordsmanAcid": 2,
                                                  "SwordsmanArctic": 1, "PawnRockSquare": 3, "CrateHeal": 0.3},
                                          0.55, (), [("ArcticTerrain", 1)])),
            stage("D", "HealingAura", D(10, 7, {"Swordsman": 2, "Pikeman": 1, "Archer": 2, "Knight": 2,
                                                "PawnRockSquare": 2, "Ballista": 1, "SpeedAura": 1,
                                                "HealingAura": 1, "CrateHeal": 0.3}, 0.55,
                                        ["PowerUpLaserDamageCross", "PowerUpCooldownReduction"],
                                        [("AcidTerrain", 1)])),
            stage("R", "Link", R(24, 6, {"PawnRockSquare": 2, "Link": 3, "Knight": 2, "WarBanner": 1,
                                         "LinkDark": 1, "PawnSteelSquare": 1, "HealingAura": 1}, 0.55,
                                 ["PowerUpLaserDamageHorizontal"])),
            stage("D", "Tombstone", D(10, 7, {"PawnRockSquare": 2, "Pikeman": 1, "Knight": 3, "Swordsman": 1,
                                              "Archer": 1, "PawnSteelSquare": 1, "FrontBlocker": 1,
                                              "Tombstone": 2, "FrontBlockerWalker": 1}, 0.55, (),
                                      [("WallLeft", 1), ("WallRight", 1)])),
            stage("D", "TurtleBoss",
                  D(8, 6, {"Swordsman": 2, "Knight": 2, "PawnRockSquare": 2, "Archer": 2, "PawnSteelSquare": 1,
                           "FrontBlockerWalker": 1, "FrontBlocker": 1}, 0.5),
                  D(6, 6, {"Archer": 2, "PawnSteelSquare": 2, "Knight": 1}, 0.4, ["PowerUpExtraBall"]),
                  boss="TurtleBoss"),
        ],
    },
    {
        "name": "Sunscorch Dunes",
        "theme": "Desert",
        "heroic_stars": 84,
        "rune": "Precision",
        "elite": "MultiBallista",
        "names": [
            ["Dune Road", "Shifting Sands", "Caravan Rest", "Scorpion Flats", "Boulder Pass", "Sandstorm",
             "Bone Oasis", "Windcut Canyon", "Sandstone Citadel", "Horncrash Arena"],
            ["Dune Road Ablaze", "Sands of Ruin", "Caravan Raid", "Scorpion Swarm", "Boulder Slide",
             "The Great Sandstorm", "Oasis of Ashes", "Canyon of Knives", "Citadel Besieged", "Horncrash Fury"],
        ],
        "stages": [
            stage("D", "SwordsmanAcid", D(9, 6, {"PawnRockSquare": 2, "StoneBlock": 2, "SwordsmanAcid": 2,
                                                 "Swordsman": 2, "Archer": 1, "RunningBomber": 1}, 0.5,
                                    ["PowerUpExtraBall"])),
            stage("D", "SwordsmanBlink", D(10, 6, {"Boulder": 1, "StoneBlock": 1, "SwordsmanAcid": 2,
                                                   "SwordsmanBlink": 2, "Archer": 2, "ClumsySwordfighter": 1}, 0.5,
                                           ["PowerUpDamageBoost"], [("AcidTerrain", 1)])),
            stage("R", "SpeedAura", R(20, 6, {"PawnRockSquare": 2, "SwordsmanBlink": 2, "Archer": 2, "Ballista": 1,
                                              "SpeedAura": 1, "CrateExtraBall": 0.3, "HorizontalBomber": 0.5,
                                              "VerticalBomber": 0.5}, 0.5,
                                      ["PowerUpExtraBall", "PowerUpCooldownReduction"])),
            stage("D", "Ballista", D(10, 7, {"PawnRockLarge": 1, "StoneBlock": 2, "Knight": 2, "Ballista": 2,
                                             "SwordsmanAcid": 2, "MiningCharge": 0.5}, 0.5,
                                     ["PowerUpLaserDamageHorizontal", "PowerUpExtraBall"])),
            stage("D", "MultiBallista",
                  D(8, 6, {"FrontBlockerWalker": 2, "SwordsmanAcid": 2, "Archer": 2, "PawnRockSquare": 2}, 0.5,
                    ["PowerUpExtraHP"]),
                  D(8, 6, {"Knight": 2, "Ballista": 1, "StoneBlock": 2, "SwordsmanBlink": 1}, 0.5,
                    ["PowerUpExtraBall"], (), ["MultiBallista"])),
            stage("R", "SpeedAura", R(36, 6, {"SwordsmanBlink": 2, "SpeedAura": 1, "SwordsmanAcid": 2, "Boulder": 1,
                                              "PawnRockSquare": 2, "Archer": 2, "CloakedDemon": 1}, 0.5,
                                      ["PowerUpExtraHP"]),
                  survive=14),
            stage("D", "HotSkeleton", D(11, 7, {"Sculptor": 1, "Skeleton": 2, "HotSkeleton": 2, "Tombstone": 1,
                                                "PawnRockSquare": 2, "SwordsmanAcid": 1, "BonePile": 1,
                                                "SkullDeath": 1}, 0.55,
                                        ["PowerUpRandomAngle", "PowerUpLaserDamageCross"], [("AcidTerrain", 2)])),
            stage("R", "WarBanner", R(24, 6, {"WarBanner": 1, "Knight": 2, "SwordsmanBlink": 2, "Ballista": 1,
                                              "PawnSteelSquare": 1, "StoneBlock": 2, "ClumsyArcher": 1}, 0.55,
                                      ["PowerUpExtraBall", "PowerUpDamageBoost"], ["MultiBallista"])),
            stage("D", "FrontBlocker",
                  D(9, 6, {"FrontBlocker": 2, "Pikeman": 2, "SwordsmanAcid": 2, "Ballista": 1, "PawnRockLarge": 1},
                    0.5, ["PowerUpExtraBall"], [("WallSides", 1)]),
                  D(8, 6, {"HealingAura": 1, "Knight": 2, "PawnSteelSquare": 2, "SwordsmanBlink": 1,
                           "StunBlob": 1}, 0.5, ["PowerUpDamageBoost"], (), ["MultiBallista"])),
            stage("D", "ChargingBull",
                  D(9, 6, {"Knight": 2, "SwordsmanAcid": 2, "Ballista": 2, "PawnRockSquare": 2, "SpeedAura": 1}, 0.5,
                    ["PowerUpMaxHp"]),
                  D(7, 6, {"PawnSteelSquare": 2, "SwordsmanBlink": 1}, 0.4,
                    ["PowerUpExtraBall", "PowerUpExtraCharge"], (), ["Ballista"]),
                  boss="ChargingBull"),
        ],
    },
    {
        "name": "Frostspire Reach",
        "theme": "IceCastle",
        "heroic_stars": 114,
        "rune": "Guard",
        "elite": "StrongHealer",
        "names": [
            ["Frozen Stair", "Rimewood", "Glacier Bridge", "Crystal Caves", "Hoarfrost Gate", "Whiteout",
             "Icebound Hall", "Starlit Drift", "Throne Approach", "The Frost Magus"],
            ["Stair of Storms", "Rimewood Howling", "Bridge of Shards", "Caves of Blades", "Gate of Winter",
             "The Endless Whiteout", "Hall of Silence", "Drift of Stars", "The Last Approach",
             "The Magus Ascendant"],
        ],
        "stages": [
            stage("D", "SwordsmanArctic", D(10, 7, {"CrystalCube": 2, "StoneBlock": 1, "SwordsmanArctic": 3,
                                                    "Archer": 2, "RootBlob": 1}, 0.5, ["PowerUpExtraBall"],
                                            [("ArcticTerrain", 1)])),
            stage("D", "CrystalStar", D(10, 7, {"CrystalStar": 2, "SwordsmanArctic": 2, "Knight": 2, "Ballista": 1,
                                                "PawnSteelSquare": 1, "SpinySplitter": 1}, 0.5,
                                        ["PowerUpDamageBoost"])),
            stage("R", "StrongHealer", R(22, 6, {"CrystalCube": 2, "SwordsmanArctic": 2, "StrongHealer": 1,
                                                 "Knight": 2, "Archer": 2, "HealingSplitter": 1}, 0.55,
                                         ["PowerUpExtraBall", "PowerUpCooldownReduction"])),
            stage("D", "Absorber",
                  D(8, 6, {"Link": 2, "LinkDark": 1, "SwordsmanArctic": 2, "PawnSteelSquare": 2, "Phaser": 1}, 0.5,
                    ["PowerUpLaserDamageCross"]),
                  D(8, 6, {"Knight": 2, "CrystalStar": 2, "SwordsmanArctic": 1}, 0.5, ["PowerUpExtraBall"], (),
                    ["Absorber"])),
            stage("D", "MultiBallista", D(11, 7, {"FrontBlocker": 2, "FrontBlockerWalker": 1, "SwordsmanArctic": 2,
                                                  "PawnSteelSquare": 2, "Archer": 1, "RotatingShield": 1}, 0.55,
                                          ["PowerUpExtraCharge", "PowerUpExtraBall"], [("WallTop", 1)],
                                          ["MultiBallista"])),
            stage("R", "SwordsmanBlink", R(40, 6, {"SwordsmanBlink": 2, "SwordsmanArctic": 2, "Absorber": 1,
                                                   "CrystalCube": 2, "Ballista": 1, "SilenceBlob": 1}, 0.5,
                                           ["PowerUpExtraHP"]),
                  survive=16),
            stage("D", "HealingAura", D(11, 7, {"StrongHealer": 1, "HealingAura": 1, "Knight": 2, "Pikeman": 2,
                                                "PawnSteelSquare": 2, "CrystalStar": 1, "RoyalNecromancer": 1},
                                        0.55,
                                        ["PowerUpMaxHp", "PowerUpLaserDamageHorizontal"])),
            stage("R", "LinkDark", R(26, 7, {"LinkDark": 1, "Link": 2, "WarBanner": 1, "SwordsmanArctic": 2,
                                             "PawnSteelSquare": 2, "CrystalCube": 1, "MagicSatchel": 0.5,
                                             "SpellSatchel": 0.5}, 0.55,
                                     ["PowerUpExtraBall", "PowerUpDamageBoost"], ["Absorber", "MultiBallista"])),
            stage("D", "Knight",
                  D(9, 6, {"SpeedAura": 1, "SwordsmanBlink": 2, "Knight": 2, "Ballista": 2, "PawnSteelSquare": 2,
                           "Transformer": 1}, 0.55, ["PowerUpExtraBall"], [("ArcticTerrain", 1)]),
                  D(9, 6, {"FrontBlocker": 2, "PawnRockLarge": 1, "CrystalStar": 1, "Knight": 1}, 0.5,
                    ["PowerUpDamageBoost"], (), ["StrongHealer", "Absorber"])),
            stage("D", "MagicCasterBoss",
                  D(10, 7, {"SwordsmanArctic": 2, "Knight": 2, "StrongHealer": 1, "CrystalCube": 2, "Ballista": 1},
                    0.5, ["PowerUpMaxHp"]),
                  D(7, 6, {"PawnSteelSquare": 2, "LinkDark": 1}, 0.4, ["PowerUpExtraBall", "PowerUpExtraCharge"], (),
                    ["StrongHealer"]),
                  boss="MagicCasterBoss"),
        ],
    },
    {
        "name": "Emberpeak",
        "theme": "InfernoMountain",
        "heroic_stars": 144,
        "rune": "Might",
        "elite": "FrontBlockerWalker",
        "names": [
            ["Cinder Trail", "Ashfall Steps", "Smoulder Mines", "Obsidian Ridge", "The Molten Gate", "Firestorm",
             "Forgefather's Hall", "Brimstone Vents", "Caldera Rim", "The Brood Queen"],
            ["Cinder Trail Aflame", "Steps of Ash", "Mines of Smoke", "Ridge of Glass", "The Molten Gate Sealed",
             "The Endless Firestorm", "Hall of the Forgefather", "Vents of Wrath", "The Caldera's Heart",
             "The Brood Queen Enraged"],
        ],
        "stages": [
            stage("D", "HotSkeleton", D(10, 7, {"HotSkeleton": 2, "PawnRockSquare": 2, "SwordsmanPoison": 2,
                                                "Boulder": 1, "Archer": 1, "ExplosiveSplitter": 1}, 0.5,
                                        ["PowerUpExtraBall"], [("AcidTerrain", 1)])),
            stage("D", "SwordsmanPoison", D(10, 7, {"SwordsmanPoison": 2, "SwordsmanAcid": 2, "Knight": 2,
                                                    "PawnSteelSquare": 1, "Ballista": 1, "PoisonBlob": 1},
                                            0.55,
                                            ["PowerUpDamageBoost"])),
            stage("R", "Sculptor", R(24, 6, {"Sculptor": 1, "HotSkeleton": 2, "SkeletonKnight": 2, "PawnRockSquare": 2,
                                             "Tombstone": 1, "Archer": 1, "CrossBomber": 1}, 0.55,
                                     ["PowerUpExtraBall", "PowerUpCooldownReduction"])),
            stage("D", "PawnRockLarge",
                  D(9, 6, {"PawnRockLarge": 1, "SwordsmanPoison": 2, "FrontBlocker": 2, "Ballista": 1, "Egg": 1}, 0.5,
                    ["PowerUpLaserDamageCross"]),
                  D(9, 6, {"Knight": 2, "HotSkeleton": 2, "PawnSteelSquare": 2, "WarBanner": 1, "Hatchling": 1}, 0.5,
                    ["PowerUpExtraBall"], (), ["MultiBallista"])),
            stage("D", "WarBanner", D(11, 7, {"WarBanner": 1, "Knight": 2, "Pikeman": 2, "SwordsmanAcid": 2,
                                              "PawnSteelSquare": 2, "BigBoomSatchel": 0.5}, 0.55,
                                      ["PowerUpExtraCharge", "PowerUpExtraBall"],
                                      [("WallSides", 1)], ["FrontBlocker"])),
            stage("R", "SpeedAura", R(40, 6, {"SpeedAura": 1, "SwordsmanBlink": 2, "HotSkeleton": 2, "Boulder": 1,
                                              "PawnRockSquare": 2, "Ballista": 1, "TrapSatchel": 0.5}, 0.5,
                                      ["PowerUpExtraHP"]),
                  survive=17),
            stage("D", "Absorber", D(11, 7, {"Absorber": 1, "StrongHealer": 1, "Knight": 2, "SwordsmanPoison": 2,
                                             "PawnSteelSquare": 2, "ManaFlower": 1}, 0.55,
                                     ["PowerUpMaxHp", "PowerUpLaserDamageHorizontal"], [("AcidTerrain", 1)])),
            stage("R", "LinkDark", R(28, 7, {"LinkDark": 1, "Link": 2, "SwordsmanAcid": 2, "HotSkeleton": 1,
                                             "PawnSteelSquare": 2, "Boulder": 1, "DepthCharge": 0.5}, 0.55,
                                     ["PowerUpExtraBall", "PowerUpDamageBoost"], ["MultiBallista", "StrongHealer"])),
            stage("D", "FrontBlockerWalker",
                  D(10, 7, {"FrontBlockerWalker": 2, "SwordsmanPoison": 2, "Ballista": 2, "PawnSteelSquare": 2,
                            "SpeedAura": 1, "Executioner": 1}, 0.55, ["PowerUpExtraBall"], [("AcidTerrain", 1)]),
                  D(9, 6, {"HealingAura": 1, "PawnRockLarge": 1, "Knight": 2, "HotSkeleton": 1}, 0.5,
                    ["PowerUpDamageBoost"], (), ["Absorber", "MultiBallista"])),
            stage("D", "SpawnerBoss",
                  D(10, 7, {"Knight": 2, "SwordsmanPoison": 2, "HotSkeleton": 2, "Ballista": 1, "WarBanner": 1}, 0.5,
                    ["PowerUpMaxHp"]),
                  D(7, 6, {"PawnSteelSquare": 2, "SwordsmanAcid": 1}, 0.4, ["PowerUpExtraBall", "PowerUpExtraCharge"],
                    (), ["StrongHealer"]),
                  boss="SpawnerBoss"),
        ],
    },
]

# A heavier kind for each, half of whose weight moves to it on a Heroic board.
HEROIC_UPGRADES = {
    "WeakSwordsman": "Swordsman",
    "PawnWoodSquare": "PawnRockSquare",
    "PawnWoodTriangle": "PawnRockSquare",
    "PawnRockSquare": "PawnSteelSquare",
    "Swordsman": "Knight",
    "Archer": "Ballista",
    "Skeleton": "SkeletonKnight",
    "StoneBlock": "PawnSteelSquare",
    "CrystalCube": "CrystalStar",
    "SwordsmanAcid": "SwordsmanBlink",
    "Pikeman": "FrontBlocker",
}


def area_id(area):
    return "Area%02d" % area


def stage_id(area, difficulty, index):
    return "Area%02d%s%02d" % (area, "Heroic" if difficulty else "Stage", index)


def _heroic_wave(wave, elite, random_mode):
    pool = {}
    for kind, weight in wave["pool"].items():
        heavier = HEROIC_UPGRADES.get(kind)
        if heavier:
            pool[kind] = pool.get(kind, 0) + weight / 2
            pool[heavier] = pool.get(heavier, 0) + weight / 2
        else:
            pool[kind] = pool.get(kind, 0) + weight
    grown = dict(wave)
    grown["pool"] = pool
    # Drawn rows keep coming whatever is left on the board: a denser draw clogs the top row.
    grown["density"] = min(0.6 if random_mode else 0.75, round(wave["density"] + 0.1, 2))
    grown["rows"] = wave["rows"] + (6 if random_mode else 2)
    grown["power_ups"] = wave["power_ups"][:1]
    grown["elites"] = list(wave.get("elites", ())) + [elite]
    return grown


def recipe(area, difficulty, index):
    base = AREAS[area]["stages"][index]
    if difficulty == 0:
        return base
    grown = dict(base)
    random_mode = base["mode"] == "Random"
    grown["waves"] = [_heroic_wave(w, AREAS[area]["elite"], random_mode) for w in base["waves"]]
    if base["survive"]:
        grown["survive"] = base["survive"] + 3
    return grown


def base_level(area, difficulty, index):
    """Enemy levels: the first four stages at level 1, then one level a stage across the
    campaign, except the second area's Normal ladder, which stays at the level the first one
    ends on (a team trained on the first area's rewards alone clears it); Heroic twelve levels
    above the climbing rule; a boss one more."""
    level = max(1, area * STAGES_PER_LADDER + index - 2)
    if difficulty:
        level += 12
    elif area == 1:
        level = STAGES_PER_LADDER - 2
    if index + 1 == STAGES_PER_LADDER:
        level += 1
    return level


def star_offsets(area, difficulty, index):
    """Shots beyond the rows still to come that keep three and two stars: generous while the
    board is taught, tighter in later areas and in Heroic; a boss leaves two more."""
    three = max(0, 3 - area) if difficulty == 0 else 0
    two = three + 3
    if index + 1 == STAGES_PER_LADDER:
        three += 2
        two += 2
    return three, two


def energy(area, difficulty, index):
    if difficulty == 0:
        cost = [2, 2, 3, 3, 3, 4, 4, 4, 4, 4][index] if area == 0 else 4 + area
    else:
        cost = 8 + area
    return cost + (index + 1 == STAGES_PER_LADDER)


# Milestones: (area, difficulty, stage) -> (reward key, item id, amount). Enough shards of a
# hero to recruit it, or a rune a step rarer than the ladder gives elsewhere.
MILESTONES = {
    (0, 0, 1): ("HeroShards", "Hero02", 10),
    (0, 0, 4): ("HeroShards", "Hero03", 10),
    (0, 0, 7): ("HeroShards", "Hero04", 10),
    (0, 0, 9): ("HeroShards", "Hero05", 20),
    (1, 0, 4): ("HeroShards", "Hero06", 20),
    (1, 0, 9): ("HeroShards", "Hero07", 20),
    (2, 0, 4): ("HeroShards", "Hero08", 20),
    (2, 0, 9): ("HeroShards", "Hero09", 30),
    (3, 0, 4): ("HeroShards", "Hero10", 30),
    (3, 0, 9): ("HeroShards", "Hero11", 30),
    (0, 1, 4): ("Rune", "RuneMightRare", 1),
    (0, 1, 9): ("HeroShards", "Hero12", 50),
    (1, 1, 4): ("Rune", "RuneVitalityRare", 1),
    (1, 1, 9): ("HeroShards", "Hero13", 50),
    (2, 1, 4): ("Rune", "RunePrecisionRare", 1),
    (2, 1, 9): ("HeroShards", "Hero14", 50),
    (3, 1, 4): ("Rune", "RuneGuardEpic", 1),
    (3, 1, 9): ("HeroShards", "Hero15", 80),
    (4, 0, 4): ("Rune", "RuneVitalityEpic", 1),
    (4, 0, 9): ("HeroShards", "Hero12", 25),
    (4, 1, 4): ("Rune", "RunePrecisionEpic", 1),
    (4, 1, 9): ("HeroShards", "Hero16", 80),
}

# The hero whose shards a Heroic ladder's later stages give on every win.
HEROIC_FARM_HERO = ["Hero12", "Hero13", "Hero14", "Hero15", "Hero16"]

ID_KEYED = ("HeroShards", "Rune", "Scroll", "Potion")


def _add(rewards, key, item, amount):
    if key in ID_KEYED:
        rewards.setdefault(key, {})
        rewards[key][item] = rewards[key].get(item, 0) + amount
    else:
        rewards[key] = rewards.get(key, 0) + amount


def campaign_rewards(area, difficulty, index):
    """First-clear rewards, farm rewards and the milestone of one stage."""
    g = area * STAGES_PER_LADDER + index
    boss = index + 1 == STAGES_PER_LADDER
    rune = "Rune" + AREAS[area]["rune"]
    first = {}
    farm = {}
    if difficulty == 0:
        _add(first, "SoftCurrency", None, 120 + 30 * g)
        _add(first, "PlayerExperience", None, 12 + g)
        _add(first, "HeroExperience", None, 60 + 15 * g)
        if index == 2:
            _add(first, "Scroll", "SkillScrollCommon", 2 + area)
        if index == 3:
            _add(first, "Potion", "ExperiencePotionSmall" if area < 2 else "ExperiencePotionMedium", 2)
        if index == 6:
            _add(first, "Rune", rune + ("Common" if area < 2 else "Uncommon"), 1)
        if index == 5:
            _add(first, "Energy", None, 10)
        if boss:
            _add(first, "CampaignMedal", None, 10 * (area + 1))
            _add(first, "EnergyTokens", None, 5)
            _add(first, "HardCurrency", None, 20 + 10 * area)
        _add(farm, "SoftCurrency", None, 20 + 5 * g)
        _add(farm, "PlayerExperience", None, 4 + g // 3)
        _add(farm, "HeroExperience", None, 20 + 6 * g)
        if index % 3 == 2:
            _add(farm, "Potion", "ExperiencePotionTiny" if area < 2 else "ExperiencePotionSmall", 1)
    else:
        _add(first, "SoftCurrency", None, 250 + 40 * g)
        _add(first, "PlayerExperience", None, 20 + g)
        _add(first, "CampaignMedal", None, 10 + 2 * index + 5 * area + (20 if boss else 0))
        if index == 3:
            _add(first, "Scroll", "SkillScrollUncommon" if area < 2 else "SkillScrollRare", 2)
        if index == 6:
            _add(first, "Rune", rune + "Uncommon", 1)
        if boss:
            _add(first, "TimeStones", None, 2 + area)
            _add(first, "HardCurrency", None, 30 + 10 * area)
        _add(farm, "SoftCurrency", None, 40 + 8 * g)
        _add(farm, "PlayerExperience", None, 6 + g // 3)
        _add(farm, "HeroExperience", None, 40 + 8 * g)
        _add(farm, "CampaignMedal", None, 2 + area + (3 if boss else 0))
        if index >= 5:
            _add(farm, "HeroShards", HEROIC_FARM_HERO[area], 2 if boss else 1)
    milestone = None
    if (area, difficulty, index) in MILESTONES:
        key, item, amount = MILESTONES[(area, difficulty, index)]
        _add(first, key, item, amount)
        milestone = {key: item}
    return first, farm, milestone


# ---- the towers ----------------------------------------------------------------------------------

TOWERS = [
    {"id": "DungeonWorld0", "name": "Crystal Spire", "rune": "Precision", "hero": "Hero13",
     "kinds": ["CrystalCube", "StoneBlock", "Swordsman", "Archer", "CrystalStar", "SwordsmanBlink", "Knight",
               "Ballista"],
     "elite": "MultiBallista", "boss": "NinjaBoss"},
    {"id": "DungeonWorld1", "name": "Bone Crypt", "rune": "Vitality", "hero": "Hero14",
     "kinds": ["Skeleton", "PawnRockSquare", "SkeletonKnight", "Tombstone", "HotSkeleton", "Sculptor", "Link",
               "HealingAura"],
     "elite": "LinkDark", "boss": "OgreBoss"},
    {"id": "DungeonWorld2", "name": "Iron Foundry", "rune": "Might", "hero": "Hero15",
     "kinds": ["PawnRockSquare", "SwordsmanAcid", "Swordsman", "Ballista", "SwordsmanPoison", "FrontBlocker",
               "PawnSteelSquare", "PawnRockLarge"],
     "elite": "MultiBallista", "boss": "PusherBossBasic"},
    {"id": "DungeonWorld3", "name": "Frost Vault", "rune": "Guard", "hero": "Hero16",
     "kinds": ["CrystalCube", "SwordsmanArctic", "Knight", "SpeedAura", "WarBanner", "StrongHealer", "LinkDark",
               "Absorber"],
     "elite": "Absorber", "boss": "PusherBoss"},
]


def tower_stage_id(tower, index):
    return "Dungeon%02dStage%02d" % (tower, index)


def tower_recipe(tower, index):
    """Floor `index`: more kinds, rows and density the higher it is; an elite from the sixth
    floor; the tower's boss on the top floor."""
    spec = TOWERS[tower]
    kinds = spec["kinds"][:4 + min(4, index // 2)]
    pool = {kind: 3 - i * 2 // len(kinds) for i, kind in enumerate(kinds)}
    density = round(0.45 + 0.03 * index, 2)
    power_ups = ["PowerUpExtraBall"] + (["PowerUpDamageBoost"] if index % 2 else ["PowerUpCooldownReduction"])
    elites = [spec["elite"]] if index >= 5 else []
    top = index + 1 == TOWER_STAGES
    if top:
        return stage("D", spec["boss"], D(9, 6, pool, density, power_ups),
                     D(7, 6, pool, round(density - 0.1, 2), ["PowerUpExtraBall", "PowerUpExtraCharge"], (), elites),
                     boss=spec["boss"])
    if index % 3 == 1:
        return stage("R", kinds[-1], R(16 + 2 * index, 6, pool, density, power_ups, elites))
    return stage("D", kinds[-1], D(8 + index // 2, 6, pool, density, power_ups, (), elites))


def bonus_multiplier(index):
    return round(1 + 0.1 * index, 1)


def hero_requirement(index):
    return 0 if index < 3 else 1 if index < 7 else 2


def tower_rewards(tower, index):
    spec = TOWERS[tower]
    rune = "Rune" + spec["rune"]
    grade = "Common" if index < 4 else "Uncommon" if index < 8 else "Rare"
    better = "Uncommon" if index < 4 else "Rare" if index < 8 else "Epic"
    first = {}
    farm = {}
    _add(first, "SoftCurrency", None, 500 + 150 * index)
    _add(first, "Rune", rune + better, 1)
    _add(first, "TimeStones", None, 1 + index // 3)
    if index % 3 == 2:
        _add(first, "Scroll", "SkillScrollUncommon" if index < 6 else "SkillScrollRare", 2)
    if index + 1 == TOWER_STAGES:
        _add(first, "HeroShards", spec["hero"], 10)
        _add(first, "HardCurrency", None, 50)
    _add(farm, "SoftCurrency", None, 150 + 40 * index)
    _add(farm, "Rune", rune + grade, 1)
    _add(farm, "ShardDust", None, 5 + 2 * index)
    return first, farm


# Day (0 Monday to 6 Sunday) -> tower id -> (hero tag of the day's bonus, attempts).
SCHEDULE = {
    0: {"DungeonWorld0": ("Knight", 3)},
    1: {"DungeonWorld1": ("Magic", 3)},
    2: {"DungeonWorld2": ("Tech", 3)},
    3: {"DungeonWorld3": ("Human", 3)},
    4: {"DungeonWorld0": ("Human", 3), "DungeonWorld2": ("Dwarf", 3)},
    5: {"DungeonWorld1": ("Staff", 3), "DungeonWorld3": ("Knight", 3)},
    6: {"DungeonWorld0": ("None", 2), "DungeonWorld1": ("None", 2), "DungeonWorld2": ("None", 2),
        "DungeonWorld3": ("None", 2)},
}


def schedule():
    return {str(day): {tower: {"HeroTag": tag, "DailyAttempts": attempts} for tower, (tag, attempts) in towers.items()}
            for day, towers in SCHEDULE.items()}
