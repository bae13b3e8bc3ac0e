/*
 * Reads the amount once in Init and, at each player turn start, passes it to SkillUtils with the
 * hero's position at that moment; the description shows the same number.
 */
#include "src/battle/effects/ManaGainOverTimeEffect.h"

#include "src/app/LocalizationModel.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/skills/passive/SkillProjectiles.h"
#include "src/foundation/DictionaryReaders.h"

void ManaGainOverTimeEffect::Init(IEffectable* owner, SourcePtr source, int duration,
                                  const engine::Dictionary& parameters, bool showInUI) {
    Effect::Init(owner, std::move(source), duration, parameters, showInUI);
    hero = dynamic_cast<HeroScript*>(owner);
    manaGainAmount = ZVTool::GetValueOrDefault("ManaGainAmount", Parameters(), 0);
}

void ManaGainOverTimeEffect::OnTurnStartPlayer() {
    // A carrier that is not a hero leaves the pointer null, and a missing key leaves 0; neither
    // fires an orb.
    if (!hero || manaGainAmount <= 0) return;
    SkillUtils::FireAndGainMana(BattleLink::Of(*this), hero->Position(), true, manaGainAmount, {}, FlightSeconds);
}

std::string ManaGainOverTimeEffect::GetDescriptionString() const {
    return LocalizationModel::GetFormattedString(std::string(effectDescKeyPrefix) + "ManaGainOverTime", manaGainAmount);
}
