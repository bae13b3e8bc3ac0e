/*
 * Turns each ball hit on the carrying totem into damage for the enemies around it. Init reads the
 * multipliers and the box, subscribes to the totem's ball hits and takes a first set of enemies.
 * Each launch refills that set and subscribes anew to the box's cells, whose enter and exit events
 * then edit it. DamageOnBallCollision hits the set and prunes its dead. The handlers capture this,
 * so ballCollided_ and cellListeners_ must be let go when the effect ends.
 */
#include "src/battle/effects/WindFuryTotemEffect.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/board/BoardShapes.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/enemies/kinds/TotemEnemies.h"
#include "src/battle/heroes/BallHitInfo.h"
#include "src/battle/skills/active/HeroSkill.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/ui/ParticleSpitter.h"

namespace {

constexpr std::string_view kUntargetable = "Untargetable";

float Now() { return float(engine::Engine::Current().time().GameTime()); }

}  // namespace

void WindFuryTotemEffect::Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
                               bool showInUI) {
    // The base comes first: it sets the TotemOwner that the subscription and FillTargets below
    // rely on.
    TotemEffect::Init(owner, std::move(source), duration, parameters, showInUI);
    baseDamageMult = ZVTool::GetValueOrDefault("BaseDamageMult", Parameters(), 1.0f);
    damageMult = ZVTool::GetValueOrDefault("DamageMult", Parameters(), 1.0f);
    // For example 0.5 x 1.5 = 0.75, so a ball hit of 40 deals 30 to each enemy in the set.
    totalDamageMult = baseDamageMult * damageMult;
    areaXSideLength = ZVTool::GetValueOrDefault("AreaX", Parameters(), 0);
    areaYSideLength = ZVTool::GetValueOrDefault("AreaY", Parameters(), 0);
    areaXRange = Targeting::SideLengthToRange(areaXSideLength, 1);
    areaYRange = Targeting::SideLengthToRange(areaYSideLength, 1);
    psAreaScale = {float(areaXSideLength), float(areaYSideLength), 0};
    if (TotemEnemyScript* totem = TotemOwner())
        ballCollided_ = totem->BallCollidedDelegate.Subscribe([this](BallHitInfo& hit) { DamageOnBallCollision(hit); });
    // The burst interval starts now, so a hit within HIT_SPAWN_INTERVAL of the set-up shows no
    // burst.
    windFuryLastSpawned = Now();
    // The cells are not listened to yet; until the first launch this set stays as taken here,
    // apart from the pruning after hits.
    FillTargets();
}

void WindFuryTotemEffect::FillTargets() {
    // Emptied before the totem is looked up, so an effect without a totem hits nobody.
    surroundingTargets.clear();
    const TotemEnemyScript* totem = TotemOwner();
    if (!totem) return;
    // Untargetable enemies are taken in because the tag is tested at each hit: one that loses it
    // mid-shot is then hit without having to enter the box again.
    for (ITarget* target : Targeting::GetSurroundingTargets(BattleLink::Of(*this), totem, areaXRange, areaYRange, TargetGroup::Enemies,
                                                            nullptr, {.overrideUntargetable = true}))
        if (auto* enemy = dynamic_cast<EnemyScript*>(target); enemy && enemy != totem && !Holds(enemy))
            surroundingTargets.emplace_back(enemy);
}

bool WindFuryTotemEffect::Holds(const EnemyScript* enemy) const {
    return std::ranges::any_of(surroundingTargets, [enemy](const auto& held) { return held.Get() == enemy; });
}

void WindFuryTotemEffect::OnBallsLaunched(engine::Vec2 /*launchAngle*/) {
    FillTargets();
    ListenToCells();
}

void WindFuryTotemEffect::ListenToCells() {
    // Dropping the old subscriptions first keeps a cell from reporting twice after the second
    // launch, and lets go of the former box even when there is no totem or board now.
    cellListeners_.clear();
    const TotemEnemyScript* totem = TotemOwner();
    const StageScript* board = StageScript::Of(*this);
    if (!totem || !board) return;
    const BoardPosition at = totem->BoardPosition();
    // The box starts at its low corner and is given by full sides: with a side of 3 and a reach of
    // 1, a totem in column 4 covers columns 3, 4 and 5.
    for (StageCell* cell : board->GetCells(at.Column() - areaXRange, at.Row() - areaYRange, areaXSideLength,
                                           areaYSideLength)) {
        cellListeners_.push_back(
            cell->OnGridObjectEnter.Subscribe([this](StageCell*, GridObject* object) { AddEnemyToTargets(object); }));
        cellListeners_.push_back(
            cell->OnGridObjectExit.Subscribe([this](StageCell*, GridObject* object) { RemoveEnemyFromTargets(object); }));
    }
}

void WindFuryTotemEffect::AddEnemyToTargets(GridObject* gridObject) {
    auto* enemy = dynamic_cast<EnemyScript*>(gridObject);
    // An enemy already held is not added again, as a second entry would make it take each hit
    // twice.
    if (enemy && enemy != TotemOwner() && !Holds(enemy)) surroundingTargets.emplace_back(enemy);
}

void WindFuryTotemEffect::RemoveEnemyFromTargets(GridObject* gridObject) {
    if (auto* enemy = dynamic_cast<EnemyScript*>(gridObject))
        std::erase_if(surroundingTargets, [enemy](const auto& held) { return held.Get() == enemy; });
}

void WindFuryTotemEffect::DamageOnBallCollision(BallHitInfo& ballHitInfo) {
    const float damage = ballHitInfo.GetDamage() * totalDamageMult;
    // Leaves before the burst and the sound, so a hit without damage is neither seen nor heard.
    if (damage <= 0) return;
    const TotemEnemyScript* totem = TotemOwner();
    // Only the burst is throttled; the damage below is dealt on every hit. After a burst at 10.00,
    // a hit at 10.03 shows none and one at 10.05 does.
    if (totem && Now() - windFuryLastSpawned > HIT_SPAWN_INTERVAL) {
        const CoreGameController* battle = BattleLink::Of(*totem);
        if (ParticleSpitter* spitter = battle ? battle->gameObject().GetComponent<ParticleSpitter>() : nullptr)
            spitter->Spit(ParticleSpitter::ParticleType::WindFuryTotem_Hit, totem->EnemyViewCenter(), psAreaScale);
        windFuryLastSpawned = Now();
    }
    AudioManager::PlaySoundWithMinimumPause(SoundEnum::RazorWind, 1, 0.9f, 1.1f, HIT_SOUND_INTERVAL);
    // A snapshot: a hit may end an enemy, and its death may move others in or out.
    const std::vector<engine::Handle<EnemyScript>> snapshot = surroundingTargets;
    // Made once before the loop, so all enemies struck by this ball hit share one source.
    const SourcePtr source = TotemDamageSource();
    for (const engine::Handle<EnemyScript>& held : snapshot) {
        EnemyScript* enemy = held.Get();
        // Tested at each enemy's turn, since an earlier hit in this loop may have killed or freed
        // it.
        if (!enemy || enemy->IsDead || enemy->Tags().contains(kUntargetable)) continue;
        enemy->Damage({.amount = damage, .source = source, .playSound = false, .playHitAnimation = true});
    }
    // Pruned only after the loop. Untargetable enemies that live are kept for later hits.
    std::erase_if(surroundingTargets, [](const auto& held) { return !held.Get() || held.Get()->IsDead; });
}

void WindFuryTotemEffect::OnEffectRemoved() {
    // The handlers go before the base removal, so neither a ball hit nor a cell event reaches the
    // effect once it is removed.
    ballCollided_.Reset();
    cellListeners_.clear();
    TotemEffect::OnEffectRemoved();
}

std::string WindFuryTotemEffect::GetDescriptionString() const {
    return LocalizationModel::GetFormattedString(std::string(effectDescKeyPrefix) + std::string(ClassName),
                                                 HeroSkill::FormatSkillValueAsPercentageForDisplay(totalDamageMult, true, 10),
                                                 areaXSideLength, areaYSideLength);
}
