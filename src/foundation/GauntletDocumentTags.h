/*
 * Keeps the string keys of the gauntlet data in one place, as compile-time constants without
 * state. A reader picks a document by its name, then looks up the fields of its records with the
 * remaining keys. The values, not the constants' names, have to match the data letter for letter:
 * a constant can be renamed throughout the program without effect on the data, while a changed
 * value no longer matches existing documents.
 */
#pragma once
// The names of the gauntlet's design documents and the keys of their records, as the model
// and the rules read them.

#include <string_view>

// Static constexpr members are implicitly inline, so several sources can include this header and
// still share one definition of each. The views point at string literals, which last for the whole
// run, so a copy of a view can be kept or returned freely.
struct GauntletInfodocParsingTags {
    static constexpr std::string_view TIERS_INFODOC = "GauntletTiers";
    static constexpr std::string_view NODES_INFODOC = "GauntletNodesClient";
    static constexpr std::string_view STAGE_EFFECTS_INFODOC = "GauntletStageEffectsInfo";
    static constexpr std::string_view MERCHANT_PERKS_INFODOC = "GauntletMerchantPerks";
    static constexpr std::string_view MAP_OBJECTS_INFODOC = "GauntletMapObjects";
    /// What each node of each tier offers a run without a server: a list of {node id: entry}.
    static constexpr std::string_view OFFLINE_NODES_INFODOC = "GauntletNodesOffline";

    static constexpr std::string_view REQUIRED_PREVIOUS_TIER_COMPLETIONS = "RequiredPreviousTierCompletions";
    static constexpr std::string_view STARTING_STAMINA = "StartingStamina";
    static constexpr std::string_view BASE_SOFT_CURRENCY_MERCHANT_COST = "BaseSoftCurrencyMerchantCost";
    static constexpr std::string_view BASE_HARD_CURRENCY_MERCHANT_COST = "BaseHardCurrencyMerchantCost";
    static constexpr std::string_view TAVERN_SOFT_CURRENCY_SLOT_COST = "TavernSoftCurrencySlotCost";
    static constexpr std::string_view TAVERN_HARD_CURRENCY_SLOT_COST = "TavernHardCurrencySlotCost";
    static constexpr std::string_view VAULT_SOFT_CURRENCY_SLOT_COST = "VaultSoftCurrencySlotCost";
    static constexpr std::string_view VAULT_HARD_CURRENCY_SLOT_COST = "VaultHardCurrencySlotCost";
    static constexpr std::string_view HERO_STAT_RESTRICTIONS = "HeroStatRestrictions";
    static constexpr std::string_view EFFECT_CAP = "EffectCap";
    // These three keys are lower case, while the three skill caps after them start with a capital.
    // The difference belongs to the data's spelling, so evening it out would break exact lookups.
    static constexpr std::string_view CAP_LEVEL = "level";
    static constexpr std::string_view CAP_STARS = "stars";
    static constexpr std::string_view CAP_RANK = "rank";
    static constexpr std::string_view CAP_ACTIVE_SKILL_LEVEL = "ActiveSkillLevel";
    static constexpr std::string_view CAP_PASSIVE_SKILL_LEVEL = "PassiveSkillLevel";
    static constexpr std::string_view CAP_LEADER_SKILL_LEVEL = "LeaderSkillLevel";

    static constexpr std::string_view TYPE = "Type";
    static constexpr std::string_view CHILD_NODE_IDS = "ChildNodeIDs";
    static constexpr std::string_view REWARDS = "Rewards";
    static constexpr std::string_view STAGE_INFO = "StageInfo";
    static constexpr std::string_view BASE_LEVEL = "BaseLevel";
    static constexpr std::string_view MIN_CAMPAIGN_AREA = "MinCampaignArea";
    static constexpr std::string_view MAX_CAMPAIGN_AREA = "MaxCampaignArea";
    static constexpr std::string_view REQUIREMENTS = "Requirements";
    static constexpr std::string_view MIN_HERO_STARS = "MinHeroStars";

    static constexpr std::string_view SOFT_CURRENCY = "SoftCurrency";
    static constexpr std::string_view HARD_CURRENCY = "HardCurrency";
    static constexpr std::string_view COST_MULT = "CostMult";
    // For a merchant potion, the member to read inside this object comes from
    // GauntletPerks::EffectKey: PotionOfMana has the type Mana, so its value sits under
    // "BonusMana".
    static constexpr std::string_view PARAMS = "Params";

    static constexpr std::string_view ID = "ID";
    static constexpr std::string_view X_COORDINATE = "XCoordinate";
    static constexpr std::string_view Y_COORDINATE = "YCoordinate";
    static constexpr std::string_view Z_OFFSET = "ZOffset";
    static constexpr std::string_view X_SIZE = "XSize";
    static constexpr std::string_view Y_SIZE = "YSize";
};
