/*
 * Runs two active skills: a volley of arrows shot from the hero's columns, and an execution that
 * kills one weak enemy and turns it into mana. The volley counts its arrows up front, a routine
 * spawns them wave by wave, and each arrow then moves cell by cell through chained tween callbacks
 * until it hits or runs out of range. Every arrow path ends in DestroyArrow, which hands the
 * shared counter on so that the use can end. The execution goes from a manual pick to a delayed
 * kill and then to a routine of orbs, the last of which completes the use. Callbacks that outlive
 * a call hold handles, as the skill, arrow or enemy may be gone by then.
 */
#include "src/battle/skills/active/PointBlankSkills.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/board/BoardShapes.h"
#include "src/battle/board/GridObject.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/MainCameraScript.h"
#include "src/battle/skills/active/StrikeSkills.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/passive/SkillProjectiles.h"
#include "src/battle/skills/passive/common/SkillBoardUtils.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/audio/AudioController.h"

namespace {

constexpr float kPushShake = 0.025f;
constexpr float kPopTrauma = 0.1f;
constexpr float kImpactLife = 10;
/// The pop's impact sits this far toward the camera.
constexpr engine::Vec3 kTowardCamera{0, 0, -15};

// The hits of the shot and the HP limit of the pop both go through here, so they follow the same
// base damage, growth rate and owner.
float SkillDamage(const HeroSkill& skill, float multiplier) {
    return HeroSkill::GetSkillDamageAmount(skill.baseDamageMult, multiplier, skill.growthRate, nullptr, skill.Owner);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Point-blank shot

float ActiveSkillPointBlankShot::FalloffFactor(int row, float falloffMult, int falloffRange, float falloffMin) {
    // Integer division makes the falloff a staircase: with a range of 2, rows 0 and 1 give step 0
    // and rows 2 and 3 give step 1. The lower bound of 1 keeps a range of 0 from dividing by zero.
    const int steps = row / std::max(falloffRange, 1);
    // With a falloff of 0.25 and a minimum of 0.4, step 1 gives 0.75 and step 3 would give 0.25,
    // so it is raised to 0.4.
    return std::max(1 - falloffMult * float(steps), falloffMin);
}

void ActiveSkillPointBlankShot::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    ActiveSkill::Init(heroSkillData, owner);
    halfDistance = columns / 2;
    // The field's current value is passed as the fallback, so a parameter left out keeps the
    // default.
    falloffMult = GetParameter<float>(Tags::FalloffMult, falloffMult);
    falloffMin = GetParameter<float>(Tags::FalloffMin, falloffMin);
    falloffRange = GetParameter<int>(Tags::FalloffRange, falloffRange);
    if (falloffRange < 2) falloffRange = 1;
    pushback = GetParameter<bool>(Tags::Pushback, pushback);
    const StageScript* board = StageScript::Of(CoreGameInstance);
    // Last row in reach, counted from 0: a reach of 4 rows on a board of 6 gives 3. Without a
    // board it is -1, below the first row.
    maxRow = std::min(board ? board->Rows : 0, rows) - 1;
}

void ActiveSkillPointBlankShot::OnDestroy() {
    // The wave routine works on a raw pointer to this skill, so it has to stop before the skill is
    // torn down.
    StopRoutine(spawnWavesCoroutine_);
    ActiveSkill::OnDestroy();
}

// Takes the column nearest the hero and half the width to each side. The span is cut at the
// board's edge, not shifted inward: a width of 3 at column 0 covers columns 0 and 1. Without a
// board maxColumn is -1, so loops over the span do not run.
void ActiveSkillPointBlankShot::SetColumns() {
    const StageScript* board = StageScript::Of(CoreGameInstance);
    ownerColumn = Owner ? SkillUtils::GetClosestColumn(CoreGameInstance, Owner->Position().x) : 0;
    const int half = columns / 2;
    minColumn = std::max(0, ownerColumn - half);
    maxColumn = std::min((board ? board->Columns : 0) - 1, ownerColumn + half);
}

// Refreshes minColumn and maxColumn as a side effect, then stops at the first living enemy within
// the columns and rows in reach.
bool ActiveSkillPointBlankShot::IsEnemyInRange() {
    SetColumns();
    for (int column = minColumn; column <= maxColumn; ++column)
        for (ITarget* target : Targeting::GetTargetsInColumn(CoreGameInstance, column, {TargetGroup::Enemies}, nullptr, 0, maxRow, false))
            if (const EnemyScript* enemy = Targeting::GetEnemyFromTarget(target, false, nullptr); enemy && !enemy->IsDead)
                return true;
    return false;
}

bool ActiveSkillPointBlankShot::CanUseActiveSkill() const {
    // The range follows the hero, so it is worked out afresh for each question.
    return ActiveSkill::CanUseActiveSkill() && const_cast<ActiveSkillPointBlankShot*>(this)->IsEnemyInRange();
}

std::vector<ITarget*> ActiveSkillPointBlankShot::GetTargets(ITarget* target) const {
    const std::optional<::BoardPosition> position = Targeting::GetBoardPositionFromTarget(target);
    const StageScript* board = StageScript::Of(CoreGameInstance);
    if (!position || !board) return {};
    // The span here is centred on the target's column, not the hero's. With 3 columns around
    // column 4, first is 3 and last is 6, one past the span. Both ends are then held inside the
    // board.
    const int first = position->Column() - halfDistance;
    const int last = first + columns;
    return Targeting::GetCellsInColumnUpToFirstEnemy(CoreGameInstance, std::max(first, 0), std::min(last, board->Columns), 0, 1);
}

bool ActiveSkillPointBlankShot::IsValidTarget(ITarget* target) const {
    return Targeting::TargetSetHasEnemy(GetTargets(target), false);
}

// The shot itself starts in the callback given to the start delegate, while the effect and the
// dark screen are requested right here.
void ActiveSkillPointBlankShot::Activate() {
    FireActiveSkillStartDelegate(SkillAnimation::Attack, [self = engine::Handle<ActiveSkillPointBlankShot>(this)] {
        if (ActiveSkillPointBlankShot* skill = self.Get()) skill->BeginShot();
    });
    StrikeSkills::PlayActivatePs(*this);
    FadeInDarkScreen(DarkScreenFadeTime);
}

void ActiveSkillPointBlankShot::BeginShot() {
    SetColumns();
    // The whole volley is counted before the first arrow exists: 3 waves over 3 columns give 9.
    // Were arrows counted as they spawn, an early hit could bring the count to zero between two
    // waves. Clamping each factor also keeps two negative ones from multiplying into a positive
    // count.
    arrowsSpawned = std::max(waveCount, 0) * std::max(maxColumn - minColumn + 1, 0);
    AudioController::PlaySound(SoundEnum::ActiveSkillBarrageShoot);
    // No wave or no column: nothing will fly, so nothing would end the use.
    if (arrowsSpawned == 0) {
        PlayEndAttackAnimation();
        FireActiveSkillCompleteDelegate();
        return;
    }
    spawnWavesCoroutine_ = StartRoutine(SpawnWaves(this));
}

// Spawns one arrow per column and wave. The total in arrowsSpawned was worked out from the same
// waveCount and column span, so a change to these loops needs the same change in BeginShot.
engine::Routine ActiveSkillPointBlankShot::SpawnWaves(ActiveSkillPointBlankShot* self) {
    for (int wave = 0; wave < self->waveCount; ++wave) {
        for (int column = self->minColumn; column <= self->maxColumn; ++column) self->SpawnArrow(column);
        co_await engine::WaitSeconds(TIME_BETWEEN_VOLLEYS);
    }
    // The wait also follows the last wave, so the attack animation ends one interval after it,
    // whether or not arrows are still flying.
    self->PlayEndAttackAnimation();
}

void ActiveSkillPointBlankShot::SpawnArrow(int column) {
    const StageScript* board = StageScript::Of(CoreGameInstance);
    const StageCell* cell = board ? board->GetCell(column, 0) : nullptr;
    if (!cell) {
        DestroyArrow(nullptr);  // counted, yet never flies
        return;
    }
    // The sideways scatter is only for looks: the hit test goes by the column number handed from
    // step to step, never by the arrow's x.
    const float x = cell->Position().x + engine::Engine::Current().cosmeticRandom().Range(-ARROW_DEVIATION, ARROW_DEVIATION);
    const engine::Vec3 start{x, board->EndZonePosition().y, ZVConst::ParticleSystemZOffset.z};
    engine::GameObject* arrow = StrikeSkills::SpawnInBattle(CoreGameInstance, arrowResource, start, 0);
    if (!arrow) {
        DestroyArrow(nullptr);
        return;
    }
    const engine::Handle<engine::GameObject> flying(arrow);
    const engine::Handle<ActiveSkillPointBlankShot> self(this);
    ZVTool::MoveToY(arrow, cell->Position().y - CELL_COLLISION_OFFSET, ARROW_CELL_TRAVEL_DURATION, engine::Ease::Linear, {},
                    [self, flying, column] {
                        if (ActiveSkillPointBlankShot* skill = self.Get()) skill->ArrowStep(flying, column, 0);
                    });
}

// Runs each time an arrow arrives at a row: it strikes an enemy in that cell or sets off for the
// next one. The cell is looked up on arrival, so an enemy that moved while the arrow was under way
// is judged by where it is now.
void ActiveSkillPointBlankShot::ArrowStep(const engine::Handle<engine::GameObject>& arrow, int column, int row) {
    engine::GameObject* object = arrow.Get();
    const StageScript* board = StageScript::Of(CoreGameInstance);
    StageCell* cell = board ? board->GetCell(column, row) : nullptr;
    if (!object || !cell) {
        if (object)
            ZVDebug::LogError(ZVTool::Format("Current stage cell (column: {0}, row: {1}) is somehow null.", column, row),
                              this);
        DestroyArrow(object);
        return;
    }
    // An arrow is spent on the first enemy that can be affected; with any other it flies on.
    if (EnemyScript* enemy = Targeting::GetEnemyFromTarget(cell, true, &intangibleFilter); SkillUtils::CanAffectEnemy(enemy)) {
        HitEnemy(*enemy, row);
        DestroyArrow(object);
        return;
    }
    const engine::Handle<ActiveSkillPointBlankShot> self(this);
    const auto end = [self, arrow] {
        if (ActiveSkillPointBlankShot* skill = self.Get()) skill->DestroyArrow(arrow.Get());
    };
    const int next = row + 1;
    // Beyond the last row in reach there is one closing tween without a hit test, after which the
    // arrow is ended.
    if (next > maxRow) {
        const float y = next < board->Rows ? cell->Position().y - CELL_COLLISION_OFFSET
                                           : cell->Position().y + BACK_WALL_COLLISION_OFFSET;
        ZVTool::MoveToY(object, y, ARROW_CELL_TRAVEL_DURATION, engine::Ease::Linear, {}, end);
        return;
    }
    const StageCell* nextCell = board->GetCell(column, next);
    if (!nextCell) {
        ZVDebug::LogError(ZVTool::Format("Next stage cell (column: {0}, row: {1}) is somehow null.", column, next), this);
        DestroyArrow(object);
        return;
    }
    ZVTool::MoveToY(object, nextCell->Position().y - CELL_COLLISION_OFFSET, ARROW_CELL_TRAVEL_DURATION,
                    engine::Ease::Linear, {}, [self, arrow, column, next] {
                        if (ActiveSkillPointBlankShot* skill = self.Get()) skill->ArrowStep(arrow, column, next);
                    });
}

// The row is where the arrow struck, so the falloff is fixed before any push. With a falloff of
// 0.25 per 2 rows, a hit in row 2 deals 75% of the damage, unless the minimum is higher.
void ActiveSkillPointBlankShot::HitEnemy(EnemyScript& enemy, int row) {
    const float damage = SkillDamage(*this, damageMult) * FalloffFactor(row, falloffMult, falloffRange, falloffMin);
    enemy.Damage(DamageRequest{.amount = damage, .source = Source, .playSound = false});
    // Only survivors that fill a single cell are pushed, since the search below tests just one
    // column and one cell per row.
    if (!pushback || enemy.IsDead || enemy.CurrentHP() <= 0 || enemy.Width() != 1 || enemy.Height() != 1) return;
    const StageScript* board = StageScript::Of(CoreGameInstance);
    if (!board) return;
    const ::BoardPosition from = enemy.BoardPosition();
    int to = from.Row();
    // Walks back one cell at a time and stops at the first blocked or absent cell, so an enemy
    // never jumps over an obstacle. From row 1, with rows 2 and 3 free and row 4 blocked, it lands
    // in row 3. The limit is the skill's own reach in rows.
    while (to + 1 < rows) {
        const StageCell* behind = board->GetCell(from.Column(), to + 1);
        if (!behind || !behind->IsEmpty(GridObject::BlockingLayers())) break;
        ++to;
    }
    const StageCell* landing = board->GetCell(from.Column(), to);
    if (to == from.Row() || !landing) return;
    // The board position changes at once and the slide only catches up visually, so game logic
    // need not wait for the tween.
    enemy.SetBoardPosition(::BoardPosition(board, from.Column(), to), false);
    // Time grows with distance, which keeps the speed constant: a push of 2 cells takes twice as
    // long as a push of 1.
    const float time = float(to - from.Row()) * ENEMY_CELL_TRAVEL_DURATION;
    enemy.Shake(std::nullopt, time, kPushShake, false);
    ZVTool::MoveToY(&enemy.gameObject(), landing->Position().y, time, engine::Ease::Linear, {},
                    [pushed = engine::Handle<EnemyScript>(&enemy)] {
                        if (EnemyScript* living = pushed.Get()) living->PlaySpawnPS();
                    });
}

// Must be reached once for every arrow counted in BeginShot, with null for one that never
// appeared; a missed call would leave the count too high.
void ActiveSkillPointBlankShot::DestroyArrow(engine::GameObject* arrow) {
    StrikeSkills::EndVolleyArrow(*this, CoreGameInstance, arrow, arrowHitResource, arrowsSpawned);
}

std::string ActiveSkillPointBlankShot::GetToolTipDesc() const {
    return StrikeSkills::VolleyTooltip(*this, waveCount, columns, damageMult);
}

std::string ActiveSkillPointBlankShot::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                              const HeroData* heroData, const HeroScript* heroScript) {
    // The figures come from the parameters passed in, not from the skill's fields, and an absent
    // multiplier counts as 0.
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_ActiveSkillPointBlankShot3", StrikeSkills::DescValue(parameters, "Columns"),
        StrikeSkills::DescDamage(parameters, ZVTool::GetValueOrDefault("DamageMult", parameters, 0.0f), heroData,
                                 heroScript),
        FormatSkillValueAsPercentageForDisplay(ZVTool::GetValueOrDefault(Tags::FalloffMult, parameters, 0.0f), true, 10),
        StrikeSkills::DescValue(parameters, Tags::FalloffRange));
}

// ---------------------------------------------------------------------------------------
// Pop

void ActiveSkillPop::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    ActiveSkill::Init(heroSkillData, owner);
    targetFilter = Targeting::TargetableEnemiesFilter();
    // Pawns are left out of the pool and of the usability check through this filter; IsValidTarget
    // passes no filter and so tests the tag itself.
    targetFilter.ExcludeTags.insert(std::string(EnemyTags::Pawn));
}

// The HP limit is worked out anew at each call, so it follows the owner's current damage.
float ActiveSkillPop::Threshold() const { return SkillDamage(*this, destroyDamageMult); }

bool ActiveSkillPop::CanUseActiveSkill() const {
    return ActiveSkill::CanUseActiveSkill() && IsAnyTargetableEnemyBelowHealthThreshold(Threshold(), &targetFilter, 1);
}

bool ActiveSkillPop::IsValidTarget(ITarget* target) const {
    const EnemyScript* enemy = Targeting::GetEnemyFromTarget(target, false, nullptr);
    if (!enemy || enemy->Tags().contains(EnemyTags::Pawn)) return false;
    // HP is rounded down before comparing: with a limit of 10, an enemy at 10.7 HP can be picked
    // and one at 11 cannot.
    return Threshold() >= std::floor(enemy->CurrentHP());
}

void ActiveSkillPop::Activate() {
    const Targeting::TargetList pool = Targeting::GetEnemiesBelowHP(
        Targeting::GetTargets(CoreGameInstance, {TargetGroup::Enemies}, &targetFilter, false), Threshold(), nullptr);
    OpenManualPick({.pool = pool, .count = std::max(targetCount, 1)},
                   [this](const std::vector<ITarget*>& chosen) { Pop(chosen); });
}

void ActiveSkillPop::Pop(const std::vector<ITarget*>& chosen) {
    StrikeSkills::PlayActivatePs(*this);
    // The start is reported before the pick is checked, so the branch without an enemy has to
    // report completion as well.
    FireActiveSkillStartDelegate(SkillAnimation::Summon);
    EnemyScript* enemy = StrikeSkills::ChosenEnemy(chosen);
    if (!enemy) {
        ZVDebug::LogError("ActiveSkillPop: the pick holds no enemy; the use ends", this);
        FireActiveSkillCompleteDelegate();
        return;
    }
    AudioController::PlaySound(SoundEnum::ActiveSkillPopStartup);
    MainCameraScript::ShakeMain(kPopTrauma, 1);
    StrikeSkills::SpawnInBattle(CoreGameInstance, ps_ImpactTemplate, enemy->EnemyViewCenter() + kTowardCamera, kImpactLife);
    // Tied to the skill, not the enemy: an enemy gone meanwhile ends the use instead of
    // leaving it waiting.
    Invoke([self = engine::Handle<ActiveSkillPop>(this), target = engine::Handle<EnemyScript>(enemy)] {
        ActiveSkillPop* skill = self.Get();
        if (!skill) return;
        EnemyScript* popped = target.Get();
        if (!popped || popped->IsDead) {
            skill->FireActiveSkillCompleteDelegate();
            return;
        }
        // The position is read before the kill, as the orbs start from it and the enemy may no
        // longer be there afterwards.
        const engine::Vec3 from = popped->EnemyViewCenter();
        popped->Kill(skill->Source);
        AudioController::PlaySound(SoundEnum::ActiveSkillPopExplosion);
        skill->StartRoutine(SendOrbs(skill, from));
    }, KILL_DELAY);
}

// Sends manaRecover orbs of 1 mana each, spaced by ORB_INTERVAL. With 3, orbs 0 and 1 fly without
// a callback and orb 2 carries the one that completes the use. A value of 1 or less still sends
// one orb, because completion depends on it.
engine::Routine ActiveSkillPop::SendOrbs(ActiveSkillPop* self, engine::Vec3 from) {
    const engine::Handle<ActiveSkillPop> skill(self);
    for (int orb = 0;; ++orb) {
        if (orb >= self->manaRecover - 1) {
            SkillUtils::FireAndGainMana(self->CoreGameInstance, from, false, 1, [skill] {
                if (ActiveSkillPop* living = skill.Get()) living->FireActiveSkillCompleteDelegate();
            }, ORB_FLIGHT);
            co_return;
        }
        SkillUtils::FireAndGainMana(self->CoreGameInstance, from, false, 1, {}, ORB_FLIGHT);
        co_await engine::WaitSeconds(ORB_INTERVAL);
    }
}

// Shows the same limit that IsValidTarget compares against, so the text and the rule stay in step.
std::string ActiveSkillPop::GetToolTipDesc() const {
    return LocalizationModel::GetFormattedString(
        std::string("SKILL_TOOLTIP_") + SkillID,
        FormatSkillValueForDisplay(ZVTool::GetShortStringHeroDamage(Threshold(), 10), true),
        FormatSkillValueForDisplay(float(manaRecover), true));
}

std::string ActiveSkillPop::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int, const HeroData* heroData,
                                                   const HeroScript* heroScript) {
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_ActiveSkillPop",
        StrikeSkills::DescDamage(parameters, ZVTool::GetValueOrDefault("DestroyDamageMult", parameters, 0.0f), heroData,
                                 heroScript),
        StrikeSkills::DescValue(parameters, "ManaRecover"));
}
