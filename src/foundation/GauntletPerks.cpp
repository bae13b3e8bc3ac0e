/*
 * Takes a merchant potion to the number it contributes: TypeOf folds twelve potions into six
 * kinds, EffectKey names the field that holds a kind's value, and StaminaPoints turns such a value
 * into whole points.
 */
#include "src/foundation/GauntletPerks.h"

#include <cstdint>

#include "src/foundation/DictionaryReaders.h"

GauntletMerchantPerkType GauntletPerks::TypeOf(GauntletMerchantPerk perk) {
    using Perk = GauntletMerchantPerk;
    using Type = GauntletMerchantPerkType;
    switch (perk) {
        case Perk::PotionOfStrength:
        case Perk::GreaterPotionOfStrength: return Type::Strength;
        case Perk::PotionOfToughness:
        case Perk::GreaterPotionOfToughness: return Type::Toughness;
        case Perk::PotionOfAccuracy:
        case Perk::GreaterPotionOfAccuracy: return Type::Accuracy;
        case Perk::PotionOfMana:
        case Perk::GreaterPotionOfMana: return Type::Mana;
        case Perk::PotionOfReadiness:
        case Perk::GreaterPotionOfReadiness: return Type::Readiness;
        case Perk::PotionOfStamina:
        case Perk::GreaterPotionOfStamina: return Type::Stamina;
    }
    // Reached only by a number outside the enum's members; it counts as Strength here, whereas
    // EffectKey answers an unknown type with an empty view.
    return Type::Strength;
}

std::string_view GauntletPerks::EffectKey(GauntletMerchantPerkType type) {
    switch (type) {
        case GauntletMerchantPerkType::Strength: return "DamageMult";
        case GauntletMerchantPerkType::Toughness: return "HPMult";
        case GauntletMerchantPerkType::Accuracy: return "CritChance";
        case GauntletMerchantPerkType::Mana: return "BonusMana";
        case GauntletMerchantPerkType::Readiness: return "ActiveSkillCooldownReduction";
        case GauntletMerchantPerkType::Stamina: return "BonusStamina";
    }
    return {};
}

int GauntletPerks::StaminaPoints(double effectValue) {
    // A half goes to the even neighbour: 1.5 and 2.5 both give 2.
    const double rounded = ZVTool::detail::RoundHalfEven(effectValue);
    // The limits are tested before the cast because converting an out-of-range double to int is
    // undefined; 3000000000.0 gives 2147483647.
    return rounded >= double(INT32_MAX) ? INT32_MAX : rounded <= double(INT32_MIN) ? INT32_MIN : int(rounded);
}
