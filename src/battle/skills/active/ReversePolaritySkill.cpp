// The reverse polarity: the wall's placement and life, its ball rule and the silence volleys.

#include "src/battle/skills/active/ReversePolaritySkill.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/board/BoardShapes.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/effects/StatusEffectKinds.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/BallScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/effects/SineMotionComponents.h"
#include "src/battle/skills/active/BoardMoveSkills.h"
#include "src/battle/skills/active/StrikeSkills.h"
#include "src/battle/skills/objects/ReversePolarityBumperScript.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/foundation/GameSpine.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDisplayConst.h"
#include "src/foundation/audio/AudioController.h"

// Builds the wall as an object that can be spawned: collider, one-way rule and a link to the box.
// The width of 1 is provisional, as OnWallPicked sizes the box to the cells it covers.
engine::GameObject* ActiveSkillReversePolarity::BuildWall(engine::Transform* parent) {
    engine::GameObject* wall = engine::GameObject::Create("BallReflectWall", parent);
    wall->SetLayer(ZVDisplayConst::LAYER_WALL);
    auto* box = wall->AddComponent<engine::BoxCollider2D>(engine::Vec2{1, WALL_THICKNESS});
    wall->AddComponent<OneWayWallScript>();
    wall->AddComponent<BoxColliderScript>()->boxCollider = engine::Handle<engine::BoxCollider2D>(box);
    return wall;
}

void ActiveSkillReversePolarity::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    ActiveSkill::Init(heroSkillData, owner);
    // `duration` stays as configured, while maxDuration is the count of turns left that OnTurnEnd
    // lowers.
    maxDuration = duration;
}

// The target gives only the column; the cells come from the bottom row, whatever row the target is
// in.
std::vector<ITarget*> ActiveSkillReversePolarity::GetTargets(ITarget* target) const {
    if (!Targeting::GetBoardPositionFromTarget(target)) return {};
    const auto [first, last] = GetColumnSpan(target, areaX);
    return Targeting::GetTargetsInRow(CoreGameInstance, 0, TargetGroup::StageCell, nullptr, first, last);
}

// Only a cell itself passes: an enemy standing in the bottom row fails the cast.
bool ActiveSkillReversePolarity::IsValidTarget(ITarget* target) const {
    const auto* cell = dynamic_cast<StageCell*>(target);
    return cell && cell->BoardPosition().Row() == 0;
}

CellSelectorProperties ActiveSkillReversePolarity::GetCellSelectorProperties(ITarget* target) const {
    return GetCellSelectorPropertiesForAdjacentTargets(target, areaX);
}

// Only opens the pick. The use starts, or is cancelled, in OnWallPicked.
void ActiveSkillReversePolarity::Activate() {
    OpenManualPick({.pool = Targeting::GetNRowsOfTargets(CoreGameInstance, 0, 0, TargetGroup::StageCell, nullptr, false), .count = 1},
                   [this](const std::vector<ITarget*>& chosen) { OnWallPicked(chosen); });
}

void ActiveSkillReversePolarity::OnWallPicked(const std::vector<ITarget*>& chosen) {
    StageCell* picked = StrikeSkills::ChosenCell(chosen);
    const StageScript* board = StageScript::Of(CoreGameInstance);
    const std::vector<ITarget*> cells = picked ? GetTargets(picked) : std::vector<ITarget*>{};
    // A pick that is no cell of the bottom row lays no wall: the use is cancelled before it
    // starts, never reported as a completed use.
    if (!picked || !board || cells.empty()) {
        FireActiveSkillCancelledDelegate();
        return;
    }
    FireActiveSkillStartDelegate(SkillAnimation::Summon);
    // The old wall goes first: the handles below are overwritten and effectedCells is appended to,
    // so otherwise the old wall would be left behind and its columns would still draw volleys.
    DestroySpawnedWall();
    maxDuration = duration;
    AudioController::PlaySound(SoundEnum::ActiveSkillReversePolarityActivate);

    // GetTargets asks for stage cells only, which is what these casts rely on.
    auto* first = dynamic_cast<StageCell*>(cells.front());
    auto* last = dynamic_cast<StageCell*>(cells.back());
    if (const engine::BoxCollider2D* box = first->gameObject().GetComponentInChildren<engine::BoxCollider2D>(true))
        cellSize = box->Size();
    engine::GameObject* bumperObject =
        CoreGameUtilities::SpawnObjectInCoreGame(CoreGameInstance, ReversePolarityBumperScript::TemplatePath,
                                                 ZVConst::ParticleSystemZOffset);  // in front of the board
    auto* bumper = bumperObject ? bumperObject->GetComponent<ReversePolarityBumperScript>() : nullptr;
    // Worked out before the bumper is tested, so the wall still has a place when no bumper could
    // be spawned.
    std::pair<engine::Vec3, engine::Vec3> ends =
        ReversePolarityBumperScript::LineEnds(*board, *first, *last, ReversePolarityBumperScript::OFFSET_ABOVE_LAUNCHER_LINE);
    if (bumper) {
        reversePolarityBumperScript = engine::Handle<ReversePolarityBumperScript>(bumper);
        ends = bumper->StartBumper(*board, *first, *last, ReversePolarityBumperScript::OFFSET_ABOVE_LAUNCHER_LINE);
    }
    // The wall is centred between the two ends: with ends at x -1 and 2 it stands at 0.5.
    engine::GameObject* wallObject =
        CoreGameUtilities::SpawnObjectInCoreGame(CoreGameInstance, WallPath, (ends.first + ends.second) / 2);
    if (auto* wall = wallObject ? wallObject->GetComponent<OneWayWallScript>() : nullptr) {
        // The width follows the cells found, not areaX: three cells of 1.1 give 3.3, and fewer
        // cells give a shorter wall.
        if (auto* box = wallObject->GetComponent<engine::BoxCollider2D>())
            box->SetSize({cellSize.x * float(cells.size()), WALL_THICKNESS});
        // Passing this skill makes OnBallHit and OnAimerEnter the wall's rule, so the wall must
        // not outlive the skill.
        wall->Init(this, {engine::Vec2{0, -1}}, durability, true);
        spawnedWallScript = engine::Handle<OneWayWallScript>(wall);
    }
    // From here on a filled list stands for a wall in play; OnTurnEndEnemy tests nothing else
    // before its draw.
    for (ITarget* cell : cells) effectedCells.emplace_back(dynamic_cast<StageCell*>(cell));
    // The use is complete as soon as the wall stands; the wall lives on through the turn
    // callbacks.
    FireActiveSkillCompleteDelegate();
}

// A rising ball gets false and passes without flash or sound. A falling or level one, with a
// vertical speed of 0 or less, gets true and is reflected.
bool ActiveSkillReversePolarity::OnBallHit(WallScript*, BallScript* ballScript) {
    if (ballScript && ballScript->Velocity().y > 0) return false;
    if (ReversePolarityBumperScript* bumper = reversePolarityBumperScript.Get()) bumper->FlashBumperLine();
    AudioController::PlaySound(SoundEnum::ActiveSkillReversePolarityReflect);
    return true;
}

// Only a hit on the flat top counts, with the normal exactly (0, 1). A side hit such as (1, 0) or
// a slanted normal is refused.
bool ActiveSkillReversePolarity::OnAimerEnter(const engine::CastHit2D& hit) {
    return hit.normal.x == 0 && hit.normal.y == 1;
}

// A duration of 2 leaves 1 after the first turn end, and the wall goes at the second. With no wall
// the count still falls, and the clean-up finds only empty handles.
void ActiveSkillReversePolarity::OnTurnEnd() {
    if (--maxDuration <= 0) DestroySpawnedWall();
}

// Serves both expiry and replacement. The bumper is told to end and is not destroyed here, while
// the wall object is destroyed directly. Clearing the cells also stops the silence volleys.
void ActiveSkillReversePolarity::DestroySpawnedWall() {
    if (ReversePolarityBumperScript* bumper = reversePolarityBumperScript.Get()) bumper->EndBumper();
    reversePolarityBumperScript = nullptr;
    if (OneWayWallScript* wall = spawnedWallScript.Get()) engine::Destroy(&wall->gameObject());
    spawnedWallScript = nullptr;
    effectedCells.clear();
}

// One draw decides for the whole volley, which then aims at every suitable enemy in the wall's
// columns.
void ActiveSkillReversePolarity::OnTurnEndEnemy() {
    // No wall: no volley, and no draw from the gameplay generator for one.
    if (effectedCells.empty()) return;
    // With a chance of 0.3 a draw of 0.25 fires and one of 0.35 does not.
    if (engine::Engine::Current().gameplayRandom().Value() > activationChance) return;
    TargetFilter filter = Targeting::TargetableEnemiesFilter();
    filter.ExcludeTags.insert("Pawn");
    std::vector<EnemyScript*> enemies;
    for (const auto& handle : effectedCells) {
        const StageCell* cell = handle.Get();
        if (!cell) continue;
        for (ITarget* target :
             Targeting::GetTargetsInColumn(CoreGameInstance, cell->BoardPosition().Column(), TargetGroup::Enemies, &filter, 0, -1)) {
            auto* enemy = dynamic_cast<EnemyScript*>(target);
            // An enemy spanning two of the columns is found twice; the search keeps it to one
            // shot. Enemies already silenced are left out, so a volley with no one else takes no
            // wait.
            if (!enemy || enemy->IsDead || enemy->StatusEffects().IsSilenced() ||
                std::find(enemies.begin(), enemies.end(), enemy) != enemies.end())
                continue;
            enemies.push_back(enemy);
        }
    }
    if (enemies.empty()) return;
    // Any wait still held is given back before the handle is overwritten, as nothing could release
    // it afterwards and the battle would stay held.
    WaitTable::Release(waitForSilenceVisual);
    waitForSilenceVisual = CoreGameInstance->Wait();
    SilenceEnemies(enemies);
}

// Each enemy goes through three stages: the shot's flight, the mark on arrival, and the silence
// when the mark ends. The battle waits for the slowest of them.
void ActiveSkillReversePolarity::SilenceEnemies(const std::vector<EnemyScript*>& enemies) {
    // The flight times come from the cosmetic generator, so they do not shift the gameplay draws.
    engine::Random& random = engine::Engine::Current().cosmeticRandom();
    float longest = 0;
    for (EnemyScript* enemy : enemies) {
        ReversePolarityBumperScript* bumper = reversePolarityBumperScript.Get();
        // Without a bumper the shot leaves from the owner, and without an owner from the origin.
        const engine::Vec3 from = bumper ? bumper->FlashBumperTower() : (Owner ? Owner->Position() : engine::Vec3{});
        // The aim point is fixed at launch, and the mark appears there too, even if the enemy has
        // moved by then.
        const engine::Vec3 to = enemy->GetViewCenterAtPosition(enemy->transform().Position()) + ZVConst::ParticleSystemZOffset;
        const float flight = MISSILE_DURATION + random.Range(-MISSILE_DURATION_RANDOM_OFFSET, MISSILE_DURATION_RANDOM_OFFSET);
        if (engine::GameObject* shot = CoreGameUtilities::SpawnParticleSystemInCoreGame(CoreGameInstance, ShotPath, from, flight))
            ZVTool::Move(shot, from, to, flight);
        const engine::Handle<EnemyScript> target(enemy);
        Invoke([this, target, to] {
            // The mark's end may come after this skill is gone: it keeps the source, not the skill.
            const CoreGameController::SourcePtr source = Source;
            CoreGameUtilities::SpawnParticleSystemInCoreGame(
                CoreGameInstance, SilencePath, to, SILENCE_PS_EFFECT_DURATION, [target, source] {
                    // Tested when the mark ends, since the enemy may have died during the flight
                    // or under the mark; it then gets no effect.
                    EnemyScript* silenced = target.Get();
                    if (!silenced || silenced->IsDead) return;
                    Effect::CreateEffect(EnemySilenceEffect::ClassName,
                                         {.target = silenced, .source = source, .duration = SILENCE_EFFECT_DURATION});
                });
        }, flight);
        // With flights of 0.5 and 0.7 seconds and a mark of 1 second, the longest is 1.7 and the
        // wait ends at 1.8.
        longest = std::max(longest, flight + SILENCE_PS_EFFECT_DURATION);
    }
    // A frame's margin, so the last silence lands before the battle goes on.
    Invoke([this] { WaitTable::Release(waitForSilenceVisual); }, longest + 0.1f);
}

void ActiveSkillReversePolarity::OnDestroy() {
    // A skill destroyed in the middle of a volley must give its wait back itself, or the battle
    // would go on waiting. While the game is quitting this is skipped.
    if (!GameSpine::isGameQuitting()) WaitTable::Release(waitForSilenceVisual);
    // The wall asks this skill about every ball: it goes with it.
    if (OneWayWallScript* wall = spawnedWallScript.Get()) engine::Destroy(&wall->gameObject());
    ActiveSkill::OnDestroy();
}

std::string ActiveSkillReversePolarity::GetToolTipDesc() const {
    return LocalizationModel::GetFormattedString(std::string("SKILL_TOOLTIP_") + SkillID,
                                                 FormatSkillValueForDisplay(float(areaX), true));
}

std::string ActiveSkillReversePolarity::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                               const HeroData*, const HeroScript*) {
    // The values fill the text's placeholders by position, so their order is fixed. The chance is
    // shown in percent, 0.25 as 25, and a missing one as 0.
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_ActiveSkillReversePolarity", BoardMoves::Value(parameters, "AreaX"),
        BoardMoves::Value(parameters, "Duration"), BoardMoves::Value(parameters, "Durability"),
        FormatSkillValueForDisplay(ZVTool::GetValueOrDefault("ActivationChance", parameters, 0.0f) * 100, true));
}
