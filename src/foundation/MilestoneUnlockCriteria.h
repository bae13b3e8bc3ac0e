#pragma once
// The unlock condition of a milestone bundle, read from its product dictionary: a kind of
// progress ("PlayerLevel", "CampaignArea", ...), what it is about and the value to reach. The
// values of every kind but the player level are 0-based; their texts for the player 1-based.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Value.h"

struct MilestoneUnlockCriteria {
    static constexpr std::string_view PLAYER_LEVEL_UNLOCK_TYPE = "PlayerLevel";
    static constexpr std::string_view CAMPAIGN_AREA_UNLOCK_TYPE = "CampaignArea";
    static constexpr std::string_view TOWER_STAGE_UNLOCK_TYPE = "TowerStage";
    static constexpr std::string_view TOURNAMENT_TIER_UNLOCK_TYPE = "TournamentTier";
    static constexpr std::string_view GAUNTLET_TIER_UNLOCK_TYPE = "GauntletTier";

    std::optional<std::string> UnlockType;
    std::optional<std::string> UnlockId;
    std::optional<std::string> UnlockValue;

    /// "UnlockType", "UnlockId" and "UnlockValue"; an absent key stays absent.
    static MilestoneUnlockCriteria FromDictionary(const engine::Dictionary& productData);

    /// The level of a player-level milestone; -1 for a milestone of another kind or a value
    /// that is not a whole number.
    int PlayerLevel() const;

    /// The localized tower name for "TowerStage", the difficulty for "CampaignArea", else empty.
    std::string GetLocalizedUnlockId() const;
    /// The player level as given; for the other kinds the whole-number value + 1; else empty.
    std::string GetLocalizedUnlockValue() const;
};
