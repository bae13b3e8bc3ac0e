#pragma once
// The kind of a battle and the visual themes of a board, as the battle parameters carry them:
// "gameType" holds the GameType value itself, themes travel as text (a palette's name or a
// stage record's theme string).

#include "src/foundation/ZVEnum.h"

ZV_ENUM(GameType, int, None = 0, MainGame = 1, Offline = 2, Dungeon = 3, Simulation = 4, Tournament = 5, Gauntlet = 6,
        GeneralizedEvent = 7, Tutorial = 8)

ZV_ENUM(SceneryPalette, int, None = 0, Desert = 1, Grassland = 2, ElfForest = 3, TempleOfJustice = 4, IceCastle = 5,
        CreepyForest = 6, RuinsOfElders = 7, Canyon = 8, CityOfDead = 9, InfernoMountain = 10, BossCastle1 = 11,
        DungeonWorld0 = 12, DungeonWorld1 = 13, DungeonWorld2 = 14, DungeonWorld3 = 15, DungeonWorld4 = 16,
        DungeonWorld5 = 17, Tournament0 = 18, GauntletFloorIsLava = 19, GauntletTotemTerror = 20,
        GauntletManaBurn = 21, GauntletThornyEnemies = 22, GauntletBoneyard = 23, LegendaryCharredForest = 24,
        LegendaryFortress = 25)
