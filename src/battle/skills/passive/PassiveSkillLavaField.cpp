/*
 * Gives each live ball a lava effect when a shot's balls are ready, and writes the skill's
 * description. Init reads the duration once, and OnBallsReady hands it to the effects it makes.
 * The current shot's effects are collected so that switching the passive off can remove them
 * together.
 */
#include "src/battle/skills/passive/PassiveSkillLavaField.h"

#include <memory>

#include "src/app/LocalizationModel.h"
#include "src/battle/effects/LavaFieldEffects.h"
#include "src/battle/heroes/BallScript.h"
#include "src/battle/skills/passive/HeroSkillSource.h"

void PassiveSkillLavaField::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    lavaTurnCount = GetParameter("Duration", lavaFieldDefaultDuration);
}

void PassiveSkillLavaField::OnBallsReady() {
    ballEffects = SkillEffects();  // the last shot's balls keep theirs until they go
    if (!IsPassiveActive() || !CoreGameInstance) return;
    // Each ball gets its own source object and its own copy of the parameters, so no two effects
    // share a dictionary.
    for (BallScript* ball : CoreGameInstance->State().AllBalls.Live())
        ballEffects.Add(Effect::CreateEffect(LavaFieldChanceBallEffect::ClassName,
                                             {.target = ball,
                                              .source = std::make_shared<HeroSkillSource>(this),
                                              .duration = lavaTurnCount,
                                              .showInUI = false,
                                              .parameters = PassiveSkillKit::CopyOf(Parameters)}));
}

std::string PassiveSkillLavaField::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int, const HeroData*,
                                                          const HeroScript*) {
    // The scale turns a fraction into a percentage: an Amount of 0.25 shows as 25, while the other
    // values pass unchanged.
    const auto shown = [&](std::string_view key, float scale) {
        return FormatSkillValueForDisplay(ZVTool::GetValueOrDefault(key, parameters, 0.0f) * scale, true);
    };
    return LocalizationModel::GetFormattedString("SKILL_DESC_PassiveSkillLavaField", shown("Amount", 100),
                                                 shown("Duration", 1), shown("Damage", 1), shown("EffectDuration", 1));
}
