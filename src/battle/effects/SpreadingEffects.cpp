/*
 * Runs two enemy effects: a plague that copies itself to adjacent enemies, and a bomb that damages
 * the surroundings when its carrier dies. Both read their numbers from the parameters in Init. A
 * plague spread goes from the shuffled neighbours to the new effects, collecting the directions
 * that the transfer visual then shows. The bomb hangs on the carrier's post-death delegate, and
 * both draw their particles at the carrier's view.
 */
#include "src/battle/effects/SpreadingEffects.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/board/BoardShapes.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/effects/Effects.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/battle/skills/passive/SkillUtils.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVToolGeometry.h"

namespace {

bool HasPlague(EnemyScript& enemy) { return enemy.AttachedEffects().ContainsEffect(EffectType::Plague); }

/// The neighbours of `enemy` without a plague, each once, in a fresh random order.
std::vector<EnemyScript*> UnplaguedNeighbours(EnemyScript& enemy) {
    std::vector<std::pair<float, EnemyScript*>> drawn;
    engine::Random& random = engine::Engine::Current().gameplayRandom();
    for (ITarget* target : Targeting::GetAdjacentTargets(BattleLink::Of(enemy), enemy.BoardPosition(), 1, TargetGroup::Enemies, nullptr,
                                                         false, &enemy)) {
        auto* neighbour = dynamic_cast<EnemyScript*>(target);
        // A target that comes up twice is kept once, so it gets one draw and no better chance than
        // the others.
        const bool listed = std::any_of(drawn.begin(), drawn.end(), [&](const auto& d) { return d.second == neighbour; });
        if (neighbour && neighbour != &enemy && !listed) drawn.emplace_back(random.Value(), neighbour);
    }
    // Sorting by the draws makes the order: A 0.7, B 0.2, C 0.5 gives B, C, A. Comparing the draws
    // alone keeps pointer values out of the result.
    std::stable_sort(drawn.begin(), drawn.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<EnemyScript*> result;
    // Plagued neighbours are dropped after the draws, so the number of random values used depends
    // on the neighbours and not on who is plagued.
    for (const auto& [draw, neighbour] : drawn)
        if (!HasPlague(*neighbour)) result.push_back(neighbour);
    return result;
}

/// Where `other` lies from the spreader's footprint.
EnemyPlagueEffect::Direction DirectionOf(const EnemyScript& spreader, const EnemyScript& other) {
    using Direction = EnemyPlagueEffect::Direction;
    // The first matching test wins, and only the other's own position counts, not its size. For a
    // spreader at row 3, column 2, height 2: row 2, column 1 is Down, row 5, column 1 is Left, row
    // 5, column 2 is Up, and row 4, column 3 is Right.
    const BoardPosition from = spreader.BoardPosition(), to = other.BoardPosition();
    if (to.Row() < from.Row()) return Direction::Down;
    if (to.Column() < from.Column()) return Direction::Left;
    if (to.Row() >= from.Row() + spreader.Height()) return Direction::Up;
    return Direction::Right;
}

engine::GameObject* SpawnAtViewCentre(EnemyScript& enemy, std::string_view path, float seconds, float scaleX,
                                      float scaleY) {
    return ZVTool::SpawnParticleSystem(std::string(path), enemy.ViewParent().Position() + ZVConst::ParticleSystemZOffset,
                                       seconds, {}, scaleX, scaleY);
}

}  // namespace

// ---- plague -------------------------------------------------------------------------------

void EnemyPlagueEffect::Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
                             bool showInUI) {
    EnemyDamageOverTimeEffect::Init(owner, std::move(source), duration, parameters, showInUI);
    spreadCount = ZVTool::GetValueOrDefault("SpreadCount", Parameters(), 0);
    // The smaller side sets the scale, so a 3 by 2 enemy gets 2.
    if (const EnemyScript* enemy = ownerScript()) psScale = std::min(enemy->Width(), enemy->Height());
}

void EnemyPlagueEffect::OnTurnEndEnemy() {
    // Spreading comes first, so the copies take the turns left as they stand before the base
    // handles the turn end.
    SpreadPlague(spreadCount, false);
    EnemyDamageOverTimeEffect::OnTurnEndEnemy();
    // The carrier is fetched again because the base's turn end ran in between.
    if (EnemyScript* enemy = ownerScript()) SpawnAtViewCentre(*enemy, DamageTemplate, 2, float(psScale), float(psScale));
}

std::set<EnemyPlagueEffect::Direction> EnemyPlagueEffect::SpreadPlague(int count, bool impactDamage) {
    std::set<Direction> directions;
    EnemyScript* enemy = ownerScript();
    if (!enemy || enemy->IsDead) return directions;
    std::vector<EnemyScript*> chosen = UnplaguedNeighbours(*enemy);
    // The list is already shuffled, so cutting it leaves a random pick. A negative count is raised
    // to 0 first; cast directly to size_t it would become huge and lift the limit.
    if (chosen.size() > size_t(std::max(count, 0))) chosen.resize(size_t(std::max(count, 0)));
    for (EnemyScript* neighbour : chosen) {
        // With 0 or 1 turns left nothing is passed on, while a negative duration does not stop the
        // spread. With 3 left, each chosen neighbour gets a plague of 3 turns.
        if (TurnsRemaining >= 0 && TurnsRemaining < 2) break;
        directions.insert(DirectionOf(*enemy, *neighbour));
        // The copy shares these parameters, SpreadCount among them, so it spreads in its turn.
        CreateEffect<EnemyPlagueEffect>({.target = neighbour,
                                         .source = GetSource(),
                                         .duration = TurnsRemaining,
                                         .parameters = SharedParameters()});
        if (impactDamage) neighbour->Damage({.amount = SkillUtils::InterruptDamage, .source = GetSource()});
    }
    if (engine::GameObject* transfer =
            SpawnAtViewCentre(*enemy, PlagueTransfer::TemplatePath, 5, float(psScale), float(psScale)))
        if (auto* arrows = transfer->GetComponent<PlagueTransfer>()) arrows->Init(directions);
    return directions;
}

// ---- living bomb --------------------------------------------------------------------------

void EnemyLivingBombEffect::Init(IEffectable* owner, SourcePtr source, int duration,
                                 const engine::Dictionary& parameters, bool showInUI) {
    EnemyStatusEffect::Init(owner, std::move(source), duration, parameters, showInUI);
    explosionDamage = float(ZVTool::GetValueOrDefault("Damage", Parameters(), 0));
    columns = ZVTool::GetValueOrDefault("Columns", Parameters(), 0);
    rows = ZVTool::GetValueOrDefault("Rows", Parameters(), 0);
    if (EnemyScript* enemy = Enemy()) postDeath_ = enemy->PostDeathDelegate.Subscribe([this] { Explode(); });
}

void EnemyLivingBombEffect::UnregisterHandlers() {
    EnemyStatusEffect::UnregisterHandlers();
    // The callback captures this, so the subscription must not outlast the effect's registration.
    postDeath_ = {};
}

void EnemyLivingBombEffect::Explode() {
    EnemyScript* enemy = Enemy();
    CoreGameController* controller = BattleLink::Of(*this);
    // A carrier that killed itself does not explode. Leaving here, before the wait is taken, means
    // there is nothing to release.
    if (!enemy || enemy->IsSelfKilled || !controller) return;
    CoreGameController::WaitHandle done = controller->Wait();
    AudioManager::PlayOneSound(SoundEnum::BomberExplosion);
    for (ITarget* target : Targeting::GetSurroundingTargets(controller, enemy, columns, rows, TargetGroup::Enemies, nullptr))
        if (target && !target->isNull())
            target->Damage({.amount = explosionDamage, .source = GetSource(), .playSound = true});
    // The visual grows with the carrier: width 2 and 3 columns give a scale of 4, width 1 gives 3.
    SpawnAtViewCentre(*enemy, ExplosionTemplate, 2, float(enemy->Width() + columns - 1),
                      float(enemy->Height() + rows - 1));
    // Releases the wait taken above; a new early return in between would have to call it too.
    done();
}

std::string EnemyLivingBombEffect::GetDescriptionString() const {
    return LocalizationModel::GetFormattedString("EFFECT_DESC_LivingBomb",
                                                 ZVTool::GetShortStringHeroDamage(explosionDamage, 10));
}
