/*
 * Holds one constant table of keys and bonus types and hands it out as a view, so callers walk the
 * rows themselves and nothing is copied.
 */
#include "src/battle/skills/passive/SkillKeysToBonusType.h"

namespace SkillKeysToBonusType {

namespace {

using enum BonusType;

// Row order is the order in which callers meet the keys, so moving a row changes the order in
// which bonuses are laid.
constexpr Row kRows[] = {
    {"AimerDispersion", AimerDispersion},   {"AimerDispersionMult", AimerDispersionMult},
    {"AimerLengthMult", AimerLengthMult},   {"BallBonusMult", StartingBallsMult},
    {"BallDamageMult", BallDamageMult},     {"BallDamageMultAdd", BallDamageMultAdd},
    {"CritChance", CritChance},             {"CritRate", CritRate},
    {"CritRateMult", CritRateMult},         {"CritRateMultAdd", CritRateMultAdd},
    {"DamageTakenMultAdd", DamageTakenMultAdd}, {"DamageMult", DamageMult},
    {"DamageMultAdd", DamageMultAdd},       {"Durability", Durability},
    {"DurabilityMult", DurabilityMult},     {"HPMult", HPMult},
    {"LaunchDelayMult", LaunchDelayMult},   {"LaunchSpeedMult", LaunchSpeedMult},
    {"LaunchWidth", LaunchWidth},           {"LaunchWidthMult", LaunchWidthMult},
    {"MaxUsesAdd", MaxUses},                {"PowerUpAdd", PowerUpAdd},
    {"PowerUpMult", PowerUpMult},           {"PowerUpMultAdd", PowerUpMultAdd},
    {"RowsToSpawn", RowsToSpawn},
};

}  // namespace

// The view stays valid for the whole run, since kRows has static storage.
std::span<const Row> Dict() { return kRows; }

}  // namespace SkillKeysToBonusType
