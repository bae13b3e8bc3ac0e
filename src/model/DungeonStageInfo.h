#pragma once
// One stage of a dungeon's ladder, as the dungeon model reads it from "DungeonsClient" and
// as the tower menu, the team selection and the battle starter hand it on. A plain value:
// rows and panels keep their own copy, and a stage is named by (DungeonId, StageIndex).

#include <string>
#include <vector>

#include "src/model/Item.h"

struct DungeonStageInfo {
    std::string DungeonId;
    /// 0-based place in the ladder; players see StageIndex + 1.
    int StageIndex = 0;
    std::string StageId;
    /// FormulasModel::GetDungeonBaseLevel(StageIndex): the ladder gets harder as it rises.
    int BaseLevel = 0;
    std::string MainTheme;
    std::string CastleTheme;
    /// The DungeonMult bonus of every enemy and of each hero with today's hero tag.
    float BonusMultiplier = 1;
    /// How many heroes with today's hero tag a team must hold; 0 or less: none.
    int HeroRequirement = 1;
    /// Granted on the first win only.
    std::vector<Item> Rewards;
    /// Granted on every win.
    std::vector<Item> FarmRewards;

    /// The amount of the first dungeon-token farm reward; 0 without one. O(rewards).
    int DungeonTokens() const {
        for (const Item& item : FarmRewards)
            if (item.itemType == ItemType::DungeonToken) return item.amount;
        return 0;
    }
    /// The stage lies below the dungeon's completed count in the dungeon model.
    bool HasBeenCompleted() const;

    bool SameStage(const DungeonStageInfo& other) const {
        return StageIndex == other.StageIndex && DungeonId == other.DungeonId;
    }
};
