/*
 * Turns a hero's stat gains into two floating texts: each gain is the hero's current value less
 * the old one, formatted short, placed in a localized sentence and handed to AnimTextGenerator.
 */
#include "src/battle/presentation/ZVAnimText.h"

#include "src/app/LocalizationModel.h"
#include "src/battle/presentation/AnimTextGenerator.h"
#include "src/foundation/Formatting.h"
#include "src/model/HeroData.h"

namespace ZVAnimText {

namespace {
constexpr double kShortTextThreshold = 10;
constexpr float kHpRise = 0.9f, kDamageRise = 0.3f;
}  // namespace

void GenerateHpAndDamageIncrease(engine::Vec3 basePosition, float oldDamage, float oldHp, const HeroData& heroData) {
    // `heroData` must already hold the upgraded stats and `oldHp` the value from before: 120 now
    // against 100 earlier announces a gain of 20.
    const std::string hpText = LocalizationModel::GetFormattedString(
        "HERO_LEVEL_UP_HP_INCREASE", ZVTool::GetShortStringHeroHP(heroData.GetMaxHP() - oldHp, kShortTextThreshold));
    const std::string damageText = LocalizationModel::GetFormattedString(
        "HERO_LEVEL_UP_DAMAGE_INCREASE",
        ZVTool::GetShortStringHeroDamage(heroData.GetHeroDamage() - oldDamage, kShortTextThreshold));
    using Type = AnimTextGenerator::TextType;
    AnimTextGenerator::Generate(hpText, Type::HpAndDamageIncrease, basePosition + engine::Vec3{0, kHpRise, 0});
    AnimTextGenerator::Generate(damageText, Type::HpAndDamageIncrease, basePosition + engine::Vec3{0, kDamageRise, 0});
}

}  // namespace ZVAnimText
