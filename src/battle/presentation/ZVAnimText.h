#pragma once
// The floating texts of a hero upgrade outside battle: the HP and damage a level, star or rank
// added, shown as two rising texts over the button or the label that made them.

#include "engine/core/Math.h"

class HeroData;

namespace ZVAnimText {

/// Shows "HERO_LEVEL_UP_HP_INCREASE" with the gain of maximum HP since `oldHp` 0.9 above
/// `basePosition` and "HERO_LEVEL_UP_DAMAGE_INCREASE" with the gain of damage since
/// `oldDamage` 0.3 above it, as HpAndDamageIncrease texts. Nothing without a text generator.
void GenerateHpAndDamageIncrease(engine::Vec3 basePosition, float oldDamage, float oldHp, const HeroData& heroData);

}  // namespace ZVAnimText
