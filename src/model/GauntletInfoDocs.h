#pragma once
// The gauntlet's design records, read from its five built-in documents when GauntletModel is
// created: the tiers ("GauntletTiers"), the node maps ("GauntletNodesClient"), the stage
// effects ("GauntletStageEffectsInfo"), the merchant's potions ("GauntletMerchantPerks") and
// the maps' decorations and node placements ("GauntletMapObjects"). Tier t of the tiers, the
// node maps and the map objects describes the same tier, counting from 0 in document order.
// A missing or unreadable document adds nothing.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Value.h"
#include "src/model/Currency.h"
#include "src/model/GauntletEnums.h"
#include "src/model/GauntletNodeInfo.h"
#include "src/model/HeroStatCaps.h"

/// The document names and keys.
struct GauntletInfodocParsingTags {
    static constexpr std::string_view TIERS_INFODOC = "GauntletTiers";
    static constexpr std::string_view NODES_INFODOC = "GauntletNodesClient";
    static constexpr std::string_view STAGE_EFFECTS_INFODOC = "GauntletStageEffectsInfo";
    static constexpr std::string_view MERCHANT_PERKS_INFODOC = "GauntletMerchantPerks";
    static constexpr std::string_view MAP_OBJECTS_INFODOC = "GauntletMapObjects";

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
    static constexpr std::string_view PARAMS = "Params";

    static constexpr std::string_view ID = "ID";
    static constexpr std::string_view X_COORDINATE = "XCoordinate";
    static constexpr std::string_view Y_COORDINATE = "YCoordinate";
    static constexpr std::string_view Z_OFFSET = "ZOffset";
    static constexpr std::string_view X_SIZE = "XSize";
    static constexpr std::string_view Y_SIZE = "YSize";
};

/// One tier: its stamina, prices and the caps on the heroes that fight in it.
struct GauntletTierInfo {
    /// Completed runs of the previous tier needed to reach this one.
    int CompletionsRequiredPreviousTier = 1;
    /// Every hero's stamina at the start of a run.
    int Stamina = 0;
    int MerchantGoldCostBase = 0;
    int MerchantDiamondCostBase = 0;
    /// The second slot of a tavern or vault costs gold, the third diamonds; the first is free.
    int TavernGoldSlotCost = 0;
    int TavernDiamondSlotCost = 0;
    int VaultGoldSlotCost = 0;
    int VaultDiamondSlotCost = 0;
    ::HeroStatCaps HeroStatCaps{0, 0, 0, 0, 0, std::nullopt};
    std::map<::GauntletStageEffectType, int> GauntletEffectCaps;
};

/// One stage effect's parameters: each value a list with one entry per tier.
struct GauntletStageEffectsInfo {
    ::GauntletStageEffectType GauntletStageEffectType = ::GauntletStageEffectType::None;
    engine::Dictionary StageEffectParameters;
};

/// One potion the merchants sell.
class GauntletMerchantPerksInfo {
public:
    /// The perk type of each perk: a plain and a greater potion of a kind share it.
    static const std::map<::GauntletMerchantPerk, ::GauntletMerchantPerkType> GauntletMerchantPerkTypeMapping;
    /// The key in EffectParameters that holds the value of each perk type; empty for none.
    static std::string_view EffectKey(::GauntletMerchantPerkType type);

    ::GauntletMerchantPerk GauntletMerchantPerk = ::GauntletMerchantPerk::PotionOfStrength;
    ::GauntletMerchantPerkType GauntletMerchantPerkType = ::GauntletMerchantPerkType::Strength;
    /// The price is the tier's base price times this, truncated.
    float CostMult = 0;
    /// SoftCurrency (gold) or HardCurrency (diamonds), by the document's section.
    ::Currency Currency = ::Currency::SoftCurrency;
    engine::Dictionary EffectParameters;

    /// The multiplier's excess for Strength and Toughness ("DamageMult" - 1, "HPMult" - 1),
    /// the plain value for the others; 0 when the key is missing (logged).
    float GetEffectValue() const;
    /// The effect value as the player reads it: a percentage for Strength, Toughness and
    /// Accuracy ("25"), the plain number for the others ("3").
    std::string GetLocalizedEffectValue() const;
    /// The price at a merchant of `tier`: the tier's base price in the potion's currency
    /// times CostMult, truncated (25 x 1.5 costs 37).
    int GetPrice(const GauntletTierInfo& tier) const;
    /// "POTION_NAME_<perk>", localized.
    static std::string GetLocalizedPotionName(::GauntletMerchantPerk perk);
    /// "GAUNTLET_POTION_DESC_<perk type>", localized; its {0} takes GetLocalizedEffectValue.
    static std::string GetLocalizedPotionDescription(::GauntletMerchantPerk perk);
};

/// One decoration or node placement of a tier's map.
struct GauntletMapObjectsInfo {
    GauntletMapObjectType Type = GauntletMapObjectType::Background;
    /// The sprite of a background or terrain piece; the node id of a node.
    std::string ID;
    int X = 0;
    int Y = 0;
    /// Depth offset.
    int Z = 0;
    int XSize = 0;
    int YSize = 0;
};

using GauntletNodeMap = std::map<std::string, std::shared_ptr<GauntletNodeInfo>, std::less<>>;

/// The document readers; each appends to the collection it is given. A document that is
/// missing or not of the expected shape adds nothing.
namespace GauntletInfoDocs {
void ParseGauntletTierInfoDocs(const engine::Value& document, std::vector<GauntletTierInfo>& tiers);
void ParseGauntletNodesInfoDocs(const engine::Value& document, std::vector<GauntletNodeMap>& nodes);
void ParseGauntletStageEffectsInfoDocs(const engine::Value& document,
                                       std::map<GauntletStageEffectType, GauntletStageEffectsInfo>& effects);
void ParseGauntletMerchantPerksInfoDocs(const engine::Value& document,
                                        std::map<GauntletMerchantPerk, GauntletMerchantPerksInfo>& perks);
void ParseGauntletMapObjectsInfoDocs(const engine::Value& document,
                                     std::vector<std::vector<GauntletMapObjectsInfo>>& mapObjects);
}  // namespace GauntletInfoDocs
