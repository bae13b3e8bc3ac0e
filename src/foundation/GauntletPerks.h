#pragma once
// The merchant potions' vocabulary the model and the rules share: what each potion changes,
// which member of its "Params" in "GauntletMerchantPerks" holds its value, and a stamina
// potion's value as points.

#include <string_view>

#include "src/foundation/GauntletEnums.h"

struct GauntletPerks {
    /// What the potion changes: a plain and a greater potion of one kind share their type.
    static GauntletMerchantPerkType TypeOf(GauntletMerchantPerk perk);
    /// The member of a potion's "Params" that holds the value of its type; empty for none.
    static std::string_view EffectKey(GauntletMerchantPerkType type);
    /// Stamina points of a potion's effect value, or of their sum: rounded half to even, the
    /// one rounding of the model and of the rules.
    static int StaminaPoints(double effectValue);
};
