/*
 * Raises an enemy's HP by dungeon turn without an effect class of its own: Parameters builds the
 * multiplier and its text, and Create lays them on the enemy as an EnemyBuffEffect.
 */
#include "src/battle/effects/DungeonHpMultEffect.h"

#include "src/app/LocalizationModel.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/skills/active/HeroSkill.h"
#include "src/model/BonusType.h"
#include "src/model/DungeonModel.h"
#include "src/model/FormulasModel.h"

namespace DungeonHpMultEffect {

// The effect receives the whole multiplier, the text only the gain: for 1.3 they get 1.3 and 0.3.
engine::Dictionary Parameters(int turn) {
    const float mult = FormulasModel::GetDungeonHpMult(turn);
    return engine::Dictionary{
        {ZVTool::GetEnumString(BonusType::HPMult), mult},
        {"EffectDescription",
         LocalizationModel::GetFormattedString(DungeonModel::HP_MULT_KEY,
                                               HeroSkill::FormatSkillValueAsPercentageForDisplay(mult - 1, false, 10))}};
}

// The tie to the source takes hold only if an enemy stands behind it; otherwise
// removeOnSourceKilled has no influence.
void Create(EnemyScript& enemy, std::shared_ptr<Source> source, int turn) {
    Effect::CreateEffect(EnemyBuffEffect::ClassName,
                         EffectRequest{.target = &enemy,
                                       .source = std::move(source),
                                       .removeOnSourceKilled = true,
                                       .showInUI = true,
                                       .showViewIcon = false,
                                       .parameters = std::make_shared<engine::Dictionary>(Parameters(turn))});
}

}  // namespace DungeonHpMultEffect
