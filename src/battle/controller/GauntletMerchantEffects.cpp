/*
 * Translates perk totals into battle numbers without touching any battle state. Both functions
 * walk the perks once, skip types outside their own GauntletModel list, and return a fresh result.
 */
#include "src/battle/controller/GauntletMerchantEffects.h"

#include <algorithm>
#include <cmath>

namespace GauntletMerchantEffects {
namespace {

template <size_t N>
bool IsIn(const std::array<GauntletMerchantPerkType, N>& set, GauntletMerchantPerkType type) {
    return std::find(set.begin(), set.end(), type) != set.end();
}

/// The nearest integer, an exact half going to the even neighbour.
int RoundHalfToEven(float value) { return int(std::nearbyint(double(value))); }

}  // namespace

StartOfGame StartOfGameEffects(const GauntletModel::PerkEffects& perks) {
    StartOfGame effects;
    for (const auto& [type, value] : perks) {
        if (!IsIn(GauntletModel::MerchantStartOfGameEffects, type)) continue;
        // The rounding relies on the default floating-point mode, and a total of 0.4 adds no
        // charge at all.
        if (type == GauntletMerchantPerkType::Mana) effects.charge += RoundHalfToEven(value);
        if (type == GauntletMerchantPerkType::Readiness) effects.cooldownReduction += RoundHalfToEven(value);
    }
    return effects;
}

std::vector<HeroBuff> HeroBuffs(const GauntletModel::PerkEffects& perks) {
    std::vector<HeroBuff> buffs;
    for (const auto& [type, value] : perks) {
        if (!IsIn(GauntletModel::MerchantHeroBuffEffects, type)) continue;
        switch (type) {
            case GauntletMerchantPerkType::Strength:
                // The total is a fraction on top of the base: 0.25 becomes a multiplier of 1.25,
                // and 0 gives the neutral 1.
                buffs.push_back({"DamageMult", value + 1});
                break;
            case GauntletMerchantPerkType::Toughness:
                buffs.push_back({"HPMult", value + 1});
                break;
            case GauntletMerchantPerkType::Accuracy:
                // A chance is not a multiplier, so no 1 is added.
                buffs.push_back({"CritChance", value});
                break;
            // A listed perk without a case here yields no buff.
            default:
                break;
        }
    }
    return buffs;
}

}  // namespace GauntletMerchantEffects
