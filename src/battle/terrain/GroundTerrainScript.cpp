/*
 * Turns arrivals and departures in one cell into status effects on enemies. Init hooks the cell's
 * events; an arrival passes the size filter in OnGridObjectEnter, then OnEnemyEnter lays an
 * effect, waits for an immunity to end, or leaves the enemy as it is. What was laid is kept in
 * `records`, one entry per enemy, and both OnEnemyExit and RemoveEffects work from that list.
 * Expiry, a kill and a boss wave all end in the kind's ExitAnimation.
 */
#include "src/battle/terrain/GroundTerrainScript.h"

#include <algorithm>
#include <string>

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/app/GameController.h"
#include "src/battle/abilities/EnemyAbility.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/skills/passive/SkillUtils.h"
#include "src/battle/terrain/TerrainTemplates.h"
#include "src/foundation/CharacterTags.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"

namespace {

/// The ability whose end of "ImmuneAll" lets ground terrain affect an enemy standing on it.
constexpr std::string_view kLinkInvincibleAbility = "LinkInvincibleAbility";

bool IsLarge(const EnemyScript* enemy) { return enemy->Width() > 1 || enemy->Height() >= 2; }

// The source type is tested before the static_cast, which relies on it; a tag removed without a
// source, or by any other ability, does not count.
bool IsLinkImmunityEnd(const CoreGameController::SourcePtr& source, const std::string& tag) {
    if (tag != EnemyTags::ImmuneAll || !source || source->SourceType() != SourceType::EnemyAbility) return false;
    const EnemyAbility* ability = static_cast<const EnemyAbilitySource&>(*source).EnemyAbility.Get();
    return ability && ability->GetClassName() == kLinkInvincibleAbility;
}

}  // namespace

// ---- finding and making ground terrain ---------------------------------------------------------

GroundTerrainScript* GroundTerrainScript::GetGroundTerrain(const StageCell* cell, GridLayer layer) {
    return cell ? dynamic_cast<GroundTerrainScript*>(cell->GetGridObject(layer)) : nullptr;
}

// The new object hangs under the battle root, so without a controller or root nothing is made. The
// caller still has to run Init on the result.
GroundTerrainScript* GroundTerrainScript::Instantiate(std::string_view templateName, const StageCell& cell) {
    const CoreGameController* controller = BattleLink::Of(cell);
    if (!controller || !controller->State().CoreGameGO) return nullptr;
    engine::GameObject* object = engine::Templates::Instantiate(TerrainTemplates::TemplatePath(templateName),
                                                                &controller->State().CoreGameGO->transform());
    return object ? object->GetComponent<GroundTerrainScript>() : nullptr;
}

// ---- set-up and the turn -----------------------------------------------------------------------

void GroundTerrainScript::Init(::BoardPosition position, SourcePtr terrainSource,
                               const engine::Dictionary& terrainParameters) {
    TerrainScript::Init(position, std::move(terrainSource), terrainParameters);
    // Read from the member `parameters`, which this method does not fill itself, so the base Init
    // has to come first.
    duration_ = ZVTool::GetValueOrDefault<int>(DurationKey, parameters, 1);
    if (CoreGameController* controller = BattleLink::Of(*this))
        waveCompleted_ = controller->Events().OnWaveCompleted.Subscribe([this] { DestroyIfBossWave(); });
    if (StageCell* cell = ParentCell()) {
        cellEnter_ = cell->OnGridObjectEnter.Subscribe(
            [this](StageCell* at, GridObject* gridObject) { OnGridObjectEnter(at, gridObject); });
        cellExit_ = cell->OnGridObjectExit.Subscribe(
            [this](StageCell* at, GridObject* gridObject) { OnGridObjectExit(at, gridObject); });
    }
}

void GroundTerrainScript::OnTurnEnd() {
    // Counts down before testing: a duration of 1 ends at the first turn end, 3 at the third, and
    // 0 or less also at the first.
    if (--duration_ <= 0) ExitAnimation();
}

// Neither the source nor the boss flag changes the outcome.
bool GroundTerrainScript::KillOrDestroy(const CoreGameController::SourcePtr&, bool) {
    ExitAnimation();
    return true;
}

void GroundTerrainScript::DestroyIfBossWave() {
    const StageScript* stage = StageScript::Of(*this);
    // Without a stage or generator the terrain stays; an ordinary wave leaves its duration
    // untouched.
    if (stage && stage->Generator() && stage->Generator()->GetIsBossWave()) ExitAnimation();
}

void GroundTerrainScript::InvokeCurrentGridObjects() {
    StageCell* cell = ParentCell();
    if (!cell) return;
    for (GridObject* gridObject : cell->GetAllGridObjects()) OnGridObjectEnter(cell, gridObject);
}

// ---- enemies coming and going ------------------------------------------------------------------

void GroundTerrainScript::OnGridObjectEnter(StageCell*, GridObject* gridObject) {
    auto* enemy = dynamic_cast<EnemyScript*>(gridObject);
    // The IsOn test keeps an enemy that is already counted here from entering twice.
    if (!enemy || enemy->Layer() == GridLayer::IntangibleBlock || IsOn(enemy)) return;
    if (!IsLarge(enemy) || !RequireEnemyFullyCovered()) {
        OnEnemyEnter(enemy);
        return;
    }
    // A large enemy with even one cell off this class of ground gets no record and no effect here.
    if (!IsLargeEnemyContained(enemy)) return;
    OnEnemyEnter(enemy);
    // OnEnemyEnter may already have made the record; AddRecord then returns that one, so effect
    // and move subscription share an entry.
    AddRecord(enemy).moved = enemy->OnBoardPositionChanged.Subscribe(
        [this](GridObject* moved, ::BoardPosition, ::BoardPosition) { OnLargeEnemyBoardPositionChanged(moved); });
}

void GroundTerrainScript::OnGridObjectExit(StageCell*, GridObject* gridObject) {
    if (auto* enemy = dynamic_cast<EnemyScript*>(gridObject)) OnEnemyExit(enemy);
}

void GroundTerrainScript::OnLargeEnemyBoardPositionChanged(GridObject* gridObject) {
    auto* enemy = dynamic_cast<EnemyScript*>(gridObject);
    // A move that keeps full cover changes nothing, so the effect is not taken off and laid again
    // at each step.
    if (enemy && !IsLargeEnemyContained(enemy)) OnEnemyExit(enemy);
}

bool GroundTerrainScript::IsLargeEnemyContained(const EnemyScript* enemy) const {
    const StageScript* stage = StageScript::Of(*this);
    if (!enemy || !stage) return false;
    const ::BoardPosition at = enemy->BoardPosition();
    const std::vector<StageCell*> cells = stage->GetCells(at.Column(), at.Row(), enemy->Width(), enemy->Height());
    // For a 2x2 enemy all four cells must pass; one bare cell or one of another class makes the
    // answer false.
    return std::all_of(cells.begin(), cells.end(), [this](const StageCell* cell) {
        const GroundTerrainScript* ground = GetGroundTerrain(cell, GridLayer::Ground);
        return ground && ground->IsSameKindAs(*this);
    });
}

void GroundTerrainScript::OnEnemyEnter(EnemyScript* enemy) {
    if (Gone() || !enemy || enemy->isNull() || enemy->IsDead) return;
    // Comes before the effect checks, so the base class handles the arrival even when no effect
    // follows.
    TerrainScript::OnEnemyEnter(enemy);
    if (enemy->StatusEffects().HasEffect(EffectType())) return;
    if (!CanAffectEnemy(enemy)) {
        WatchImmunity(enemy);
        return;
    }
    // A live effect in the record means this terrain has already served the enemy; a second would
    // overwrite the only handle to the first.
    if (EffectOn(enemy)) return;
    Effect* effect = GetEffect(enemy);
    if (!effect) {
        ZVDebug::LogError(ZVTool::Format("effect is null for enemy {0}", enemy->Name()), this);
        return;
    }
    AddRecord(enemy).effect = engine::Handle<Effect>(effect);
}

void GroundTerrainScript::OnEnemyExit(EnemyScript* enemy) {
    if (EnemyRecord* record = Record(enemy)) {
        // Done before the base exit below, because the test still needs the enemy to count as on
        // the terrain.
        if (Effect* effect = record->effect.Get(); effect && IsOn(enemy)) enemy->RemoveEffect(effect, false);
        // Entries whose enemy no longer exists are dropped along the way.
        std::erase_if(records, [enemy](const EnemyRecord& r) { return r.enemy == enemy || !r.enemy; });
    }
    TerrainScript::OnEnemyExit(enemy);
}

bool GroundTerrainScript::CanAffectEnemy(const EnemyScript* enemy) const {
    return SkillUtils::CanAffectEnemyWithStatus(enemy);
}

Effect* GroundTerrainScript::GetEffect(EnemyScript* enemy) {
    // Each effect gets its own Dictionary object, built from the terrain's parameters.
    return Effect::CreateEffect(EnemyEffectType(),
                                {.target = enemy,
                                 .source = source,
                                 .removeOnSourceKilled = true,
                                 .parameters = std::make_shared<engine::Dictionary>(parameters)});
}

void GroundTerrainScript::WatchImmunity(EnemyScript* enemy) {
    AddRecord(enemy).tagRemoved = enemy->TagRemovedDelegate.Subscribe(
        [this](EnemyScript* changed, const SourcePtr& tagSource, const std::string& tag) {
            if (!changed || changed->IsDead || !IsLinkImmunityEnd(tagSource, tag)) return;
            // Reset before entering again: OnEnemyEnter may find the enemy still immune and store
            // a new watch in this same field, which a later reset would cancel.
            if (EnemyRecord* record = Record(changed)) record->tagRemoved.Reset();
            OnEnemyEnter(changed);
        });
}

// ---- records -----------------------------------------------------------------------------------

GroundTerrainScript::EnemyRecord* GroundTerrainScript::Record(const EnemyScript* enemy) {
    // The pointer refers into the vector, so it holds only until records are next added or erased.
    auto found = std::find_if(records.begin(), records.end(), [enemy](const EnemyRecord& r) { return r.enemy == enemy; });
    return found == records.end() ? nullptr : &*found;
}

// Keeps one record per enemy. Expired entries are pruned before a new one is added, which may move
// the others, so earlier pointers and references must not be reused.
GroundTerrainScript::EnemyRecord& GroundTerrainScript::AddRecord(EnemyScript* enemy) {
    if (EnemyRecord* record = Record(enemy)) return *record;
    std::erase_if(records, [](const EnemyRecord& r) { return !r.enemy; });
    records.push_back({engine::Handle<EnemyScript>(enemy), {}, {}, {}});
    return records.back();
}

Effect* GroundTerrainScript::EffectOn(const EnemyScript* enemy) {
    EnemyRecord* record = Record(enemy);
    return record ? record->effect.Get() : nullptr;
}

// ---- leaving -----------------------------------------------------------------------------------

void GroundTerrainScript::RemoveEffects() {
    for (EnemyRecord& record : records) {
        // The watch goes first, so an immunity ending later cannot make a departing terrain lay a
        // new effect.
        record.tagRemoved.Reset();
        EnemyScript* enemy = record.enemy.Get();
        Effect* effect = record.effect.Get();
        if (enemy && effect && !enemy->IsDead && IsOn(enemy)) enemy->RemoveEffect(effect, false);
        // With the handle cleared a second call finds nothing to remove, as when an exit animation
        // has called this and OnDestroy follows.
        record.effect = nullptr;
    }
}

void GroundTerrainScript::OnDestroy() {
    TerrainScript::OnDestroy();
    if (!GameController::isGameQuitting()) RemoveEffects();
}

void GroundTerrainScript::ReleaseTerrain() {
    cellEnter_.Reset();
    cellExit_.Reset();
    for (EnemyRecord& record : records) record.moved.Reset();
    waveCompleted_.Reset();
    // Comes after the move subscriptions are cut.
    AlertTerrainForLargeEnemies();
}

// One missing tile breaks full cover, so the neighbours must let the enemy go as well: when the
// tile under one half of a 2x1 enemy leaves, the other half's tile gets OnEnemyExit.
void GroundTerrainScript::AlertTerrainForLargeEnemies() {
    const StageScript* stage = StageScript::Of(*this);
    StageCell* here = ParentCell();
    if (!stage || !here) return;
    for (GridObject* gridObject : here->GetAllGridObjects()) {
        auto* enemy = dynamic_cast<EnemyScript*>(gridObject);
        // Containment is checked on the Ground layer of every covered cell, this one included, so
        // a terrain on that layer must still be in its cell when this runs.
        if (!enemy || !IsLarge(enemy) || !IsLargeEnemyContained(enemy)) continue;
        const ::BoardPosition at = enemy->BoardPosition();
        for (StageCell* cell : stage->GetCells(at.Column(), at.Row(), enemy->Width(), enemy->Height()))
            if (cell != here)
                if (GroundTerrainScript* ground = GetGroundTerrain(cell, GridLayer::Ground)) ground->OnEnemyExit(enemy);
    }
}
