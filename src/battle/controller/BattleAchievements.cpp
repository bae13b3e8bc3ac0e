// The battle's side of the achievements: from the game's load on, every new battle's
// enemy-destroyed event is counted by the achievement model (which sits below the battle)
// with what destroyed the enemy: an effect source by its effect's kind, a hero-skill source
// by its skill id, anything else, or a source whose origin is gone, in the totals only.
#include "src/battle/controller/BattleAchievements.h"

#include "src/battle/controller/CoreGameController.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/effects/EffectSource.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/skills/active/HeroSkill.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/model/AchievementModel.h"

namespace {

/// What the records count of a kill's source.
AchievementModel::KillSource KillSourceOf(const Source* source) {
    if (const auto* effect = dynamic_cast<const EffectSource*>(source))
        if (const Effect* killer = effect->Effect.Get()) return AchievementModel::KillSource::Effect(killer->EffectType());
    if (const auto* skill = dynamic_cast<const HeroSkillSource*>(source))
        if (const HeroSkill* killer = skill->HeroSkill.Get()) return AchievementModel::KillSource::HeroSkill(killer->SkillID);
    return AchievementModel::KillSource::Other();
}

void FollowBattles(AchievementModel& model, AchievementModel::BattleSubscriptions& subscriptions) {
    CoreGameController* controller = CoreGameController::instance();
    if (!controller) return;
    // The controller lives for the whole run and outlives this subscription to its own event.
    subscriptions.newBattle = controller->Events().OnNewGame.Subscribe([controller, &model, &subscriptions] {
        subscriptions.enemyDestroyed = controller->Events().OnEnemyDestroyed.Subscribe(
            [&model](EnemyScript* enemy, const std::shared_ptr<Source>& source) {
                model.CountDestroyedEnemy(enemy->IsBlock(), enemy->EnemyBaseInfo().BaseType(),
                                          KillSourceOf(source.get()));
            });
    });
}

}  // namespace

void RegisterBattleAchievements() { AchievementModel::SetBattleFollower(FollowBattles); }
