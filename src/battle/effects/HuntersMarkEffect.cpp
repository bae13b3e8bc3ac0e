/*
 * A mark listens to its enemy's damage event and adds up what it hears until a threshold sets off
 * its burst. IsMarkSource filters the incoming hits, OnEnemyDamaged keeps the running total, and
 * Burst ends the mark before dealing its own damage. That order matters, because the burst raises
 * damage on the same enemy the mark was listening to.
 */
#include "src/battle/controller/BattleLink.h"
#include "src/battle/effects/HuntersMarkEffect.h"

#include <algorithm>

#include "engine/resources/Templates.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/EffectSource.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/skills/active/HeroSkill.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVConst.h"

namespace {

/// The skills whose hits a mark does not gather.
constexpr std::string_view kMarkingSkills[] = {"ActiveSkillBounty", "PassiveSkillHuntersMark"};

}  // namespace

void HuntersMarkEffect::Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
                             bool showInUI) {
    Effect::Init(owner, std::move(source), duration, parameters, showInUI);
    damageMax = ZVTool::GetValueOrDefault("DamageMax", Parameters(), DefaultDamageMax);
    burstDamage = ZVTool::GetValueOrDefault("DamageMultBonus", Parameters(), DefaultBurstDamage);
    // On a carrier that is no enemy the amounts are still read, but nothing is subscribed, so the
    // mark never gathers or bursts.
    if (auto* enemy = dynamic_cast<EnemyScript*>(owner))
        damaged_ = enemy->EnemyDamagedDelegate.Subscribe(
            [this](EnemyScript* hit, const SourcePtr& from, float, float, float damage) {
                // Of the three amounts the event reports, only the last counts towards the burst.
                OnEnemyDamaged(hit, from, damage);
            });
}

std::string HuntersMarkEffect::GetDescriptionString() const {
    return LocalizationModel::GetLocalizedString("EFFECT_DESC_HuntersMark");
}

void HuntersMarkEffect::UnregisterHandlers() {
    Effect::UnregisterHandlers();
    damaged_.Reset();
}

// A null source fails both casts and gives false, so damage without a source is gathered.
bool HuntersMarkEffect::IsMarkSource(const Source* source) {
    if (const auto* skillSource = dynamic_cast<const HeroSkillSource*>(source)) {
        const HeroSkill* skill = skillSource->HeroSkill.Get();
        // A skill that no longer exists cannot be matched by its ID, so its late hits count as
        // ordinary damage.
        return skill && std::ranges::find(kMarkingSkills, std::string_view(skill->SkillID)) != std::end(kMarkingSkills);
    }
    // This catches damage whose source is a mark effect itself, whichever enemy carries that mark.
    if (const auto* effectSource = dynamic_cast<const EffectSource*>(source))
        return dynamic_cast<const HuntersMarkEffect*>(effectSource->Effect.Get()) != nullptr;
    return false;
}

void HuntersMarkEffect::OnEnemyDamaged(EnemyScript* enemy, const SourcePtr& source, float damage) {
    // A hit that leaves the enemy dead is dropped here, so a killing blow sets off no burst.
    if (!enemy || enemy->IsDead || IsMarkSource(source.get())) return;
    // With damageMax 30, hits of 12 and 10 make 22, and a further 9 makes 31 and bursts. Reaching
    // exactly 30 is enough. The surplus is not added to the burst, which deals burstDamage
    // whatever the total.
    damageTaken += damage;
    if (damageTaken >= damageMax) Burst(*enemy);
}

void HuntersMarkEffect::Burst(EnemyScript& enemy) {
    // The mark goes before its burst lands, so the burst (which may kill) finds no mark left
    // to feed and the carrier's removal of its effects cannot meet this one again.
    damaged_.Reset();
    // The source and the amount are copied before the removal, so the hit below reads neither from
    // a mark that has been taken off.
    const SourcePtr source = GetSource();
    const float amount = burstDamage;
    // Passing true takes the mark off even when it is uncleansable.
    if (IEffectable* owner = Owner()) owner->RemoveEffect(this, true);
    enemy.Damage(DamageRequest{.amount = amount,
                               .source = source,
                               .textType = AnimTextGenerator::TextType::SkillDamageText});
    // The enemy is tested after the damage, because the hit may have ended its object; the
    // explosion needs its position and size.
    if (engine::Templates::Expect(ExplosionTemplatePath) && !enemy.isNull()) {
        // The burst covers the enemy's footprint.
        CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this), ExplosionTemplatePath,
                                                         enemy.EnemyViewCenter() + ZVConst::ParticleSystemZOffset, 2,
                                                         {}, float(enemy.Width()), float(enemy.Height()));
    }
}
