#pragma once
// The gauntlet run. This build holds only what the battle starters and the battle use: the
// node being played, the area a stage belongs to and the merchant potions' effects; the run
// itself (tiers, stamina, the map, the merchant and its potions) is missing, so no potion has
// been bought. // waits: GauntletModel::CurrentGauntletTier

#include <array>
#include <map>
#include <optional>
#include <string_view>

#include "src/model/GauntletStageNodeInfo.h"
#include "src/foundation/Singleton.h"
#include "src/foundation/ZVEnum.h"

ZV_ENUM(GauntletMerchantPerkType, int, Strength = 0, Toughness = 1, Accuracy = 2, Mana = 3, Readiness = 4,
        Stamina = 5)

class GauntletModel : public MonoSingleton<GauntletModel> {
public:
    using PerkEffects = std::map<GauntletMerchantPerkType, float>;
    /// The potion effects the battle applies once at its start, and those it gives every hero.
    static constexpr std::array MerchantStartOfGameEffects{GauntletMerchantPerkType::Mana,
                                                           GauntletMerchantPerkType::Readiness};
    static constexpr std::array MerchantHeroBuffEffects{
        GauntletMerchantPerkType::Strength, GauntletMerchantPerkType::Toughness, GauntletMerchantPerkType::Accuracy};

    /// The summed effect value of the potions bought in the current run, by perk type.
    const PerkEffects& GetGauntletMerchantPerkEffectsObtained() const { return merchantPerksEffectValues; }

    /// Remembers `node` as the stage node being played.
    void StartGauntletStage(const GauntletStageNodeInfo& node) { currentStageNode_ = node; }
    /// The node given to the last StartGauntletStage, or null.
    const GauntletStageNodeInfo* CurrentStageNode() const { return currentStageNode_ ? &*currentStageNode_ : nullptr; }

    /// The area number in a gauntlet stage id: the first run of decimal digits
    /// ("Gauntlet3_07" is area 3); -1 when the id holds none.
    static int GetAreaIndex(std::string_view stageID);

private:
    std::optional<GauntletStageNodeInfo> currentStageNode_;
    PerkEffects merchantPerksEffectValues;
};
