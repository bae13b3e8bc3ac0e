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
#include "src/foundation/GauntletDocumentTags.h"
#include "src/foundation/GauntletEnums.h"
#include "src/model/Currency.h"
#include "src/model/GauntletNodeInfo.h"
#include "src/model/HeroStatCaps.h"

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
