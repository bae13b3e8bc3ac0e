#pragma once
// The kinds of item that the server grants and takes and the client's models hold.
//
// The numbers are stored in save files and compared: a new kind takes the next free number,
// and no existing member is ever renumbered.

#include <cstdint>

#include "src/foundation/ZVEnum.h"

ZV_ENUM(ItemType, int32_t,
        None = 0,
        CampaignToken,
        CampaignMedal,
        Chest,
        ChestKey,
        Diamond,
        DungeonToken,
        Energy,
        EnergyToken,
        GauntletPotion,
        GauntletToken,
        Gold,
        GuildToken,
        HeroXP,
        HolidayEventEnergy,
        InfinityStone,
        LegendaryHeroEventEnergy,
        Perk,
        PlayerXP,
        Potion,
        QuestPoint,
        Rune,
        Scroll,
        Shard,
        ShardDust,
        TimeStone,
        TournamentAttemptToken,
        TournamentToken,
        TowerAttemptToken)
