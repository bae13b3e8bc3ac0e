/*
 * Implements chill on heroes and enemies as a bonus laid on the carrier. The hero version derives
 * from the status effects rather than BonusEffect, so it keeps its own LaidBonuses: filled in
 * Init, emptied at removal or destruction. The enemy version inherits that handling from
 * BuffEffectScript and adds its text here.
 */
#include "src/battle/effects/ChillEffects.h"

#include "engine/scene/GameObject.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/skills/active/HeroSkill.h"
#include "src/foundation/DictionaryReaders.h"

namespace {

std::string ChillPercentage(float amount) { return HeroSkill::FormatSkillValueAsPercentageForDisplay(amount, false, 10); }

}  // namespace

// ---- on a hero ----------------------------------------------------------------------------

void HeroChilledEffect::Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
                             bool showInUI) {
    HeroStatusEffect::Init(owner, std::move(source), duration, parameters, showInUI);
    // Follows the base Init because it works on the effect's own Parameters(), not the argument. A
    // type already named there is kept, but the bonus laid is bonusType regardless.
    NameBonusTypeWhenMissing(Parameters(), bonusType);
    bonusAmount = ZVTool::GetValueOrDefault(BuffEffectScript::AmountKey, Parameters(), Bonuses::GetDefaultValue(bonusType));
    if (HeroScript* hero = Hero()) laid_.Lay(hero, bonusType, bonusAmount);
}

void HeroChilledEffect::OnEffectRemoved() {
    // The carrier is read before the base removal runs, so the take-off does not depend on what
    // Owner() answers afterwards.
    IEffectable* owner = Owner();
    HeroStatusEffect::OnEffectRemoved();
    laid_.TakeOff(owner);
}

void HeroChilledEffect::OnDestroy() {
    HeroStatusEffect::OnDestroy();
    // A normal removal has already emptied laid_, so this matters for an effect destroyed without
    // one.
    laid_.TakeOffOnDestroy(*this);
}

std::string HeroChilledEffect::GetIconString() const { return BonusEffectIcon(bonusType, false); }

std::string HeroChilledEffect::GetName() const { return BonusEffectName(bonusType, false); }

std::string HeroChilledEffect::GetDescriptionString() const {
    return LocalizationModel::GetFormattedString("EFFECT_DESC_Chilled", ChillPercentage(bonusAmount));
}

// ---- on an enemy --------------------------------------------------------------------------

std::string EnemyChilledEffect::GetDescriptionString() const {
    return LocalizationModel::GetLocalizedString("EFFECT_NAME_ChilledGround") + "\n" +
           LocalizationModel::GetFormattedString("EFFECT_DESC_ChilledGround", ChillPercentage(BonusAmount));
}
