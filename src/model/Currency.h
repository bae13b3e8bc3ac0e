#pragma once
// The currencies that prices and store products are paid in. The numbers are the server's
// and the documents' order: a new currency takes the next free number.

#include <cstdint>

#include "src/foundation/ZVEnum.h"

ZV_ENUM(Currency, int32_t,
        Unknown = 0,
        SoftCurrency,
        HardCurrency,
        GuildToken,
        DungeonToken,
        CampaignToken,
        TournamentToken,
        ShardDust,
        TimeStones,
        GauntletToken)
