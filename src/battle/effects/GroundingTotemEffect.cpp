/*
 * Makes a totem draw ranged attacks and answer each one with a burst that damages the enemies
 * around it. Init turns the effect's area into ranges, puts a taunt over the same area and listens
 * for hits on the totem. A hit from a ranged enemy's ability leads to Attack, which picks its
 * targets at once but damages them after a delay. LiftTaunt undoes both the hook and the taunt
 * when the effect is removed.
 */
#include "src/battle/effects/GroundingTotemEffect.h"

#include <vector>

#include "engine/scene/World.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/abilities/GroundingTauntAbility.h"
#include "src/battle/abilities/TotemAttackAbilities.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/enemies/kinds/TotemEnemies.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/NumberFormat.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/model/ServerVarsModel.h"

void GroundingTotemEffect::Init(IEffectable* owner, SourcePtr source, int duration,
                                const engine::Dictionary& parameters, bool showInUI) {
    TotemEffect::Init(owner, std::move(source), duration, parameters, showInUI);
    areaX = ZVTool::GetValueOrDefault("AreaX", Parameters(), 0);
    areaY = ZVTool::GetValueOrDefault("AreaY", Parameters(), 0);
    growthRate = ZVTool::GetValueOrDefault("GrowthRate", Parameters(), float(ServerVarsModel::SkillGrowthRate));
    damageMult = ZVTool::GetValueOrDefault("DamageMult", Parameters(), 0.0f);
    baseDamageMult = ZVTool::GetValueOrDefault("BaseDamageMult", Parameters(), 0.0f);
    damageFilter = Targeting::TargetableEnemiesFilter();
    TotemEnemyScript* totem = TotemOwner();
    // With no totem the numbers are still stored for the description, but there is no taunt and no
    // hit hook.
    if (!totem) return;
    // The ranges take the totem's own width and height into account, so a larger totem needs no
    // area values of its own.
    columnRange = Targeting::SideLengthToRange(areaX, totem->Width());
    rowRange = Targeting::SideLengthToRange(areaY, totem->Height());
    // The taunt is the grounding taunt's, over the effect's box; it goes with the effect.
    auto* taunt = EnemyAbility::AddTo<GroundingTotemRangedTauntAbility>(totem->gameObject());
    const engine::Dictionary area{{"AreaX", areaX}, {"AreaY", areaY}};
    taunt->Init(totem, &area);
    taunt->Activate();
    taunt_ = engine::Handle<GroundingTotemRangedTauntAbility>(taunt);
    // The handler captures this effect, so the subscription is kept in preHit_ for LiftTaunt to
    // end.
    preHit_ = totem->EnemyPreHitDelegate.Subscribe(
        [this](EnemyScript*, TargetHitInfo&, const SourcePtr& hitSource) { EnemyPreHitHandler(hitSource); });
}

// Worked out on each call and not stored, so the description and the burst share one formula.
float GroundingTotemEffect::GetCurrentDamage() const {
    return TotemSkillDamage(baseDamageMult, damageMult, growthRate);
}

void GroundingTotemEffect::EnemyPreHitHandler(const SourcePtr& source) {
    // Hits from other sources, such as a hero's ball, fail this cast and cause no burst. An
    // attacker that no longer exists, or one without the "Ranged" tag, is ignored as well.
    const auto* ability = dynamic_cast<const EnemyAbilitySource*>(source.get());
    const EnemyScript* attacker = ability ? ability->Enemy.Get() : nullptr;
    if (attacker && attacker->Tags().contains("Ranged")) Attack();
}

void GroundingTotemEffect::Attack() {
    TotemEnemyScript* totem = TotemOwner();
    if (!totem) return;
    // The callback is obtained before anything else and has to be called on both paths below: at
    // once when nobody is struck, otherwise after the damage. It may be empty, so it is tested
    // before each call.
    std::function<void()> wait = totem->Wait();
    AudioManager::PlayOneSound(SoundEnum::BomberExplosion);
    // Held as handles because the damage comes later, when some of these enemies may no longer
    // exist. Enemies that enter the area during the delay are not hit.
    std::vector<engine::Handle<EnemyScript>> struck;
    for (EnemyScript* enemy : totemattack::EnemiesAround(totem, columnRange, rowRange, damageFilter))
        struck.emplace_back(enemy);
    CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this), attackPrefabResource,
                                                     totem->EnemyViewCenter() + ZVConst::ParticleSystemZOffset, 2);
    // The sound and the particles have already played, so a burst with nobody in range is still
    // seen and heard.
    if (struck.empty()) {
        if (wait) wait();
        return;
    }
    // Damage and source are fixed now and copied into the callback, which therefore needs neither
    // the effect nor the totem when it runs.
    const float damage = GetCurrentDamage();
    const SourcePtr source = TotemDamageSource();
    const double delay = double(ServerVarsModel::EnemyAttackWaitMax);
    // Bound to the battle, not to the totem: the burst lands even when the totem has gone.
    const CoreGameController* battle = BattleLink::Of(*this);
    ZVTool::ScheduleCallback(delay, [struck, damage, source] {
        for (const engine::Handle<EnemyScript>& held : struck)
            if (EnemyScript* enemy = held.Get(); enemy && !enemy->IsDead)
                enemy->Damage({.amount = damage, .source = source, .playSound = false, .playHitAnimation = false});
    }, battle ? battle->State().CoreGameGO.Get() : nullptr);
    // Runs WAIT_DURATION after the damage, so the callback is not called before the burst has
    // landed.
    Invoke([wait] {
        if (wait) wait();
    }, delay + WAIT_DURATION);
}

// The hook goes first, so no further hit can start a burst while the taunt is taken down. Calling
// this again does nothing, as the handle is then empty.
void GroundingTotemEffect::LiftTaunt() {
    preHit_.Reset();
    if (GroundingTotemRangedTauntAbility* taunt = taunt_.Get()) engine::Destroy(taunt);
    taunt_ = {};
}

void GroundingTotemEffect::OnEffectRemoved() {
    LiftTaunt();
    TotemEffect::OnEffectRemoved();
}

std::string GroundingTotemEffect::GetDescriptionString() const {
    // The format keeps at most two decimals and drops trailing zeros, so 12.50 reads as 12.5 and
    // 12.00 as 12. If formatting fails, the damage is left blank in the text.
    const std::string damage =
        ZVTool::TryFormatNumber(ZVTool::DecimalNumber(GetCurrentDamage()), "0.##").value_or(std::string());
    return LocalizationModel::GetFormattedString(std::string(effectDescKeyPrefix) + std::string(ClassName), areaX,
                                                 areaY, damage);
}
