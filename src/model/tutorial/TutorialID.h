#pragma once
// The key of every scripted tutorial: the registry's key and the name its status is saved and
// synced under ("CoreGame1", "InitialBattle", ...). The values are fixed: saves and the server
// name them.

#include "src/foundation/ZVEnum.h"

ZV_ENUM(TutorialID, int, None = 0, AssignableSkill = 1, AssignableTrait = 2, ChainLightning = 3, CoreGame1 = 4,
        CoreGame2 = 5, CoreGame3 = 6, CoreGame4 = 7, Dungeon = 8, FindingRunes = 9, Heal = 10, HeroSwap = 11,
        HeroTraining = 12, Hero4Unlock = 13, Hero5Unlock = 14, HeroUnlockTeamSelect = 15, HeroicModeUnlock = 16,
        InitialBattle = 17, Battle2 = 18, RuneEquip = 19, TournamentPreGame = 20, TournamentPostGame = 21,
        GuildUnlock = 22, Gauntlet = 23)

/// Where a tutorial stands; every tutorial starts Incomplete.
ZV_ENUM(TutorialStatus, int, Incomplete = 0, Active = 1, Completed = 2)
