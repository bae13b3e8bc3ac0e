#pragma once
// Floating battle texts (damage and heal numbers, "MISSED", pick-ups) by kind at a world
// position. The pooled texts and their animation presets come with the battle presentation;
// until then the kinds exist so that damage and heal calls can name them, and Generate shows
// nothing.

#include <string>

#include "engine/core/Math.h"
#include "src/foundation/ZVEnum.h"

class AnimText;

class AnimTextGenerator {
public:
    ZV_NESTED_ENUM(TextType, int, DamageText = 0, BlockedText, StageClearedText, CritText, SkillDamageText, HealText,
                   MissedText, Generic, GoldPickup, HpAndDamageIncrease, StagePopUpText, HeroDamage, FinalWaveText,
                   HpAndDamageIncreaseCore)

    /// Shows `text` as a floating text of `textType` at `position`; none until the pools exist.
    static AnimText* Generate(const std::string& text, TextType textType, engine::Vec3 position) {
        (void)text, (void)textType, (void)position;
        return nullptr;
    }
};
