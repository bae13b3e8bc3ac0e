/*
 * Builds a zone of targets around an enemy and uses it twice: in Init to place the visuals, and at
 * each enemy turn start to deal damage. Neighbours are marked through a tag on the enemies
 * themselves, which is how separate zones know of each other. The tick records the neighbours it
 * met in enemiesAffected, and ClearTags uses that list at turn end or on removal. Visuals and
 * enemies are held by handles, since either can be gone before the effect is.
 */
#include "src/battle/effects/PoisonAreaEffect.h"

#include <algorithm>

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/board/BoardShapes.h"
#include "src/battle/board/GridObject.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVConst.h"

namespace {

/// A zone visual on `at`, travelling with the poisoned enemy; none where the art is missing.
engine::GameObject* SpawnZone(const char* path, engine::Vec3 at, EnemyScript& enemy) {
    if (!engine::Templates::Expect(path)) return nullptr;
    return CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(enemy), path,
                                                            at + ZVConst::ParticleSystemZOffset, 0, {},
                                                            PoisonAreaEffect::ZoneScale, PoisonAreaEffect::ZoneScale,
                                                            &enemy.transform());
}

}  // namespace

Targeting::TargetList PoisonAreaEffect::GetTargets(const CoreGameController* battle, int tierLevel, BoardPosition targetPosition) {
    const TargetGroups groups{TargetGroup::StageCell, TargetGroup::Enemies};
    // On an open board the area has up to 4 cells at tier 1, 8 at tier 2 (3 x 3 without the
    // centre) and 24 from tier 3 on (5 x 5 without the centre).
    Targeting::TargetList area =
        tierLevel <= 1
            ? Targeting::GetAdjacentTargets(battle, targetPosition, 1, groups, nullptr, false, nullptr)
            : Targeting::GetSurroundingTargets(battle, targetPosition, tierLevel == 2 ? 1 : 2, groups, nullptr, nullptr);
    // Of the cells, only the empty ones belong to the zone.
    std::erase_if(area, [](ITarget* target) {
        // The cast gives null for an enemy, so enemies always stay and only occupied cells are
        // dropped.
        const auto* cell = dynamic_cast<const StageCell*>(target);
        return cell && !cell->IsEmpty(GridObject::BlockingLayers());
    });
    // Each target is kept once, so Init lays one side visual for it and the tick visits each enemy
    // once.
    Targeting::RemoveDuplicateTargets(area);
    return area;
}

void PoisonAreaEffect::Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
                            bool showInUI) {
    Effect::Init(owner, std::move(source), duration, parameters, showInUI);
    // A missing key keeps the field's initial value: tier 1, 0.15 for the poisoned enemy and 0.3
    // for the others.
    poisonTier = ZVTool::GetValueOrDefault(PoisonTierKey, Parameters(), poisonTier);
    poisonMain = ZVTool::GetValueOrDefault(PoisonMainKey, Parameters(), poisonMain);
    poisonOthers = ZVTool::GetValueOrDefault(PoisonOthersKey, Parameters(), poisonOthers);
    auto* enemy = dynamic_cast<EnemyScript*>(Owner());
    if (!enemy) return;
    currentEnemyScript = enemy;
    psGO.emplace_back(SpawnZone(MainZoneTemplate, enemy->Position(), *enemy));
    for (ITarget* target : GetTargets(BattleLink::Of(*enemy), poisonTier, enemy->BoardPosition()))
        psGO.emplace_back(SpawnZone(SideZoneTemplate, target->Position(), *enemy));
}

float PoisonAreaEffect::DamageOf(float fraction) const {
    const auto* skill = dynamic_cast<const HeroSkillSource*>(GetSource().get());
    const HeroScript* hero = skill ? skill->HeroScript.Get() : nullptr;
    // With a fraction of 0.3 and a hero damage of 200 this gives 60; without a hero it gives 0.3.
    return fraction * (hero ? hero->HeroDamage() : 1.0f);
}

void PoisonAreaEffect::OnTurnStartEnemy() {
    EnemyScript* poisoned = currentEnemyScript.Get();
    if (!poisoned || poisoned->IsDead) return;
    for (ITarget* target : GetTargets(BattleLink::Of(*poisoned), poisonTier, poisoned->BoardPosition())) {
        EnemyScript* enemy = dynamic_cast<EnemyScript*>(target);
        if (!enemy || enemy == poisoned) continue;
        if (!enemy->Tags().contains(PoisonStringIdentifier)) {
            enemy->Damage({.amount = DamageOf(poisonOthers), .source = GetSource()});
            enemy->Tags().emplace(PoisonStringIdentifier);
        }
        // Neighbours already tagged by another zone are listed too, so this zone's ClearTags
        // erases their tag as well; erasing an absent tag does nothing.
        enemiesAffected.emplace_back(enemy);
    }
    // The poisoned enemy's own damage neither checks nor sets the tag. It can therefore take this
    // and, as a neighbour in another zone, that zone's "PoisonOthers" in the same turn.
    poisoned->Damage({.amount = DamageOf(poisonMain), .source = GetSource()});
}

void PoisonAreaEffect::OnTurnEndEnemy() {
    Effect::OnTurnEndEnemy();
    ClearTags();
}

void PoisonAreaEffect::ClearTags() {
    for (const engine::Handle<EnemyScript>& affected : enemiesAffected)
        if (EnemyScript* enemy = affected.Get()) enemy->Tags().erase(std::string(PoisonStringIdentifier));
    enemiesAffected.clear();
}

void PoisonAreaEffect::OnEffectRemoved() {
    Effect::OnEffectRemoved();
    // Needed when the effect goes between its tick and the turn's end: a tag left behind would
    // keep other zones from hurting that enemy.
    ClearTags();
    // The visuals hang on the enemy and may have gone with it; those handles are empty, as are the
    // ones for missing art.
    for (const engine::Handle<engine::GameObject>& zone : psGO)
        if (engine::GameObject* shown = zone.Get()) engine::Destroy(shown);
    psGO.clear();
}
