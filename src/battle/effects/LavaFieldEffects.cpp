/*
 * Turns board cells into lava that sets enemies alight. The ball's effect listens for enemy
 * contacts, rolls its chance and creates a LavaFieldEffect on the chosen cells, handing on its own
 * source and parameters. That effect subscribes to its cell's enter and exit events and to the end
 * of the wave, and keeps a handle to the fire zone it spawned. Its removal destroys the zone and
 * drops the subscriptions.
 */
#include "src/battle/effects/LavaFieldEffects.h"

#include <memory>

#include "engine/app/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/battle/board/GridObject.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/effects/EffectSource.h"
#include "src/battle/effects/Effects.h"
#include "src/battle/effects/StatusEffects.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/BallHitInfo.h"
#include "src/battle/heroes/BallScript.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ParticleBurst.h"
#include "src/foundation/ZVDebug.h"

namespace {

/// The fire zone: a glowing floor in the cell with flames rising from it.
constexpr BurstLook kFlames{"Particle", {1, 0.75f, 0.2f, 0.95f}, {0.9f, 0.2f, 0.05f, 0}, 0.45f, 0.16f, 0.7f, 14};
constexpr engine::Vec2 kFloorSize{0.96f, 0.96f};
/// Over the cells and floors, under the enemies.
constexpr int kFloorOrder = 1;

// The floor and the flames hang under one root, so moving or destroying the root takes both along.
engine::GameObject* BuildFireZone(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("FireZone", parent);
    engine::GameObject* floor = engine::GameObject::Create("Lava", &root->transform());
    auto* sprite = floor->AddComponent<engine::SpriteRenderer>("Terrain", "lavaFloor");
    sprite->size = kFloorSize;
    sprite->sortingOrder = kFloorOrder;
    BuildSteadyParticles(kFlames, &root->transform());
    return root;
}

}  // namespace

void RegisterLavaFieldEffectClasses() {
    Effect::RegisterClass<LavaFieldChanceBallEffect>();
    Effect::RegisterClass<LavaFieldEffect>();
}

void RegisterLavaFieldTemplates() { engine::Templates::Register(LavaFieldEffect::FireZonePath, BuildFireZone); }

// ---- the ball's chance ----------------------------------------------------------------------

void LavaFieldChanceBallEffect::Init(IEffectable* owner, SourcePtr source, int duration,
                                     const engine::Dictionary& parameters, bool showInUI) {
    Effect::Init(owner, std::move(source), duration, parameters, showInUI);
    chance = ZVTool::GetValueOrDefault("Amount", Parameters(), 0.0f);
    rows = ZVTool::GetValueOrDefault("NumRows", Parameters(), 0);
    // "Duration" is how many turns the lava lasts; the length of the Burn is "EffectDuration",
    // which LavaFieldEffect reads from the same dictionary.
    lavaDuration = ZVTool::GetValueOrDefault("Duration", Parameters(), LavaFieldDefaultDuration);
    if (auto* ball = dynamic_cast<BallScript*>(Owner()))
        enemyHit_ = ball->BallCollidedEnemyDelegate.Subscribe([this](BallHitInfo& hit) { OnEnemyHit(hit); });
}

void LavaFieldChanceBallEffect::OnEnemyHit(BallHitInfo& hit) {
    if (hit.DamageMult <= 0) return;
    // triggers starts at 1, so after a single spent roll the next damaging contact finds 0 and
    // removes the effect here, not at the roll itself.
    if (triggers < 1) {
        if (IEffectable* ball = Owner()) ball->RemoveEffect(this, true);
        return;
    }
    // With a chance of 0.25 a draw of 0.1 goes on to the cell, while 0.25 or 0.8 spends the roll.
    // A failed roll is spent before the cell is looked at, so it counts even over lava.
    if (engine::Engine::Current().gameplayRandom().Value() >= chance) {
        --triggers;
        return;
    }
    StageCell* cell = hit.Enemy ? hit.Enemy->ParentCell() : nullptr;
    if (!cell || cell->AttachedEffects().ContainsEffect(::EffectType::LavaField)) return;  // the roll is kept
    --triggers;
    LayLava(*cell);
}

void LavaFieldChanceBallEffect::LayLava(StageCell& cell) {
    const auto lay = [this](StageCell* target) {
        if (!target) return;
        Effect::CreateEffect(
            LavaFieldEffect::ClassName,
            {.target = target, .source = GetSource(), .duration = lavaDuration, .parameters = SharedParameters()});
    };
    // rows works as a switch: 0 covers the hit cell, while 1 and 3 alike cover the one row of that
    // cell.
    if (rows < 1) {
        lay(&cell);
        return;
    }
    const StageScript* board = StageScript::Of(cell);
    if (!board) return;
    for (int column = 0; column < board->Columns; ++column) lay(board->GetCell(column, cell.BoardPosition().Row()));
}

void LavaFieldChanceBallEffect::OnEffectRemoved() {
    Effect::OnEffectRemoved();
    enemyHit_.Reset();
}

// ---- the lava ------------------------------------------------------------------------------------

void LavaFieldEffect::Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
                           bool showInUI) {
    Effect::Init(owner, std::move(source), duration, parameters, showInUI);
    turnsToApplyDot = ZVTool::GetValueOrDefault("EffectDuration", Parameters(), lavaFieldDefaultDuration);
    auto* cell = dynamic_cast<StageCell*>(Owner());
    if (!cell) {
        ZVDebug::Log("LavaField was passed a null stageCell as its owner...");
        return;
    }
    // Set only for a cell, so on any other carrier OnTurnEnd finds an empty handle and burns
    // nothing.
    stageCellOwner = engine::Handle<StageCell>(cell);
    entered_ = cell->OnGridObjectEnter.Subscribe([this](StageCell*, GridObject* object) { Burn(object); });
    left_ = cell->OnGridObjectExit.Subscribe([this](StageCell*, GridObject* object) { Burn(object); });
    if (!visualEffectPrefab.empty())
        if (engine::GameObject* zone = engine::Templates::Instantiate(visualEffectPrefab, &cell->transform())) {
            zone->transform().SetPosition(cell->Position());
            aoePs = zone->handle();
        }
    // An enemy already here entered before the subscription was made, so it has to be burned
    // directly.
    Burn(cell->Enemy());
    if (CoreGameController* battle = BattleLink::Of(*this))
        waveCompleted_ = battle->Events().OnWaveCompleted.Subscribe([this] {
            if (IEffectable* carrier = Owner()) carrier->RemoveEffect(this, true);
        });
}

void LavaFieldEffect::Burn(GridObject* gridObject) {
    // The cast gives null for an empty cell as well as for an object that is not an enemy, so
    // callers pass on whatever the cell holds.
    auto* enemy = dynamic_cast<EnemyScript*>(gridObject);
    if (!enemy || enemy->IsDead) return;
    enemy->StatusEffects().AddStatusEffect(GetEffectSource(), turnsToApplyDot, ::EffectType::Burn, {},
                                           SharedParameters());
}

void LavaFieldEffect::OnTurnEnd() {
    Effect::OnTurnEnd();
    // Uses the saved handle, which OnEffectRemoved leaves set, so the burn does not depend on
    // whether the base call has just ended the effect.
    if (StageCell* cell = stageCellOwner.Get()) Burn(cell->Enemy());
}

void LavaFieldEffect::OnEffectRemoved() {
    Effect::OnEffectRemoved();
    // The zone is a child of the cell, not of the effect, so it would stay on the board if it were
    // not destroyed here.
    if (engine::GameObject* zone = aoePs.Get()) engine::Destroy(zone);
    entered_.Reset();
    left_.Reset();
    waveCompleted_.Reset();
}

// ---- the gauntlet's projectile -------------------------------------------------------------------

void FloorIsLavaProjectilePSHelper::HideCenterAndTurnOffEmitters() {
    if (engine::GameObject* middle = center.Get()) middle->SetActive(false);
    // A rate of 0 stops new particles, while those already in the air live out their time.
    if (engine::ParticleSystem* fire = firePS.Get()) fire->emissionRate = 0;
    if (engine::ParticleSystem* sparkles = sparklesPS.Get()) sparkles->emissionRate = 0;
}
