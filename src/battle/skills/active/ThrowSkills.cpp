// The shockwave and the toss: the fit rule, the selections, the arc flight and the landing.

#include "src/battle/skills/active/ThrowSkills.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/board/BoardShapes.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/IEffectable.h"
#include "src/battle/enemies/BossEnemyScript.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/enemies/EnemyUtilities.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/MainCameraScript.h"
#include "src/battle/skills/active/BoardMoveSkills.h"
#include "src/battle/skills/active/StrikeSkills.h"
#include "src/battle/skills/passive/PassiveSkillStanding.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/audio/AudioController.h"

namespace {

using CellKey = std::pair<int, int>;

const engine::Vec3 kShockwaveOffset = ZVConst::ParticleSystemZOffset + engine::Vec3{0, -0.45f, 0};

// A plain column and row pair, so that cells can be kept and looked up in a std::set.
CellKey KeyOf(BoardPosition position) { return {position.Column(), position.Row()}; }

// Without a board the answer is 0 rows, which makes ActiveSkillToss::IsValidTarget refuse every
// cell: its bound becomes -1.
int BoardRows(const CoreGameController* battle) {
    const StageScript* board = StageScript::Of(battle);
    return board ? board->Rows : 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// What both throws share

float ThrowSkill::DistanceFactor(float distance) {
    // The cubic term vanishes at MAX_TRAVEL_DISTANCE, where the factor is 1; at distance 0 it is 1
    // - SPEED_UP_FACTOR. ThrowEnemy scales the duration, the height, the depth and the growth of a
    // flight by this one factor, so they shrink together.
    const float rest = 1 - distance / MAX_TRAVEL_DISTANCE;
    return 1 - SPEED_UP_FACTOR * rest * rest * rest;
}

// Maps elapsed time to flight progress in two linear pieces that meet at SPEED_UP_PROGRESS. Past
// it the slope is 1 + SPEED_UP_FACTOR: with a factor of 0.5 and a threshold of 0.5, t = 0.8 would
// give 0.8 + 0.4 - 0.25 = 0.95. The result is not capped at 1, so callers have to clamp it or stop
// there. A duration of zero or less counts as t = 1.
float ThrowSkill::Progress(float elapsed, float durationParameter) {
    const float t = durationParameter > 0 ? elapsed / durationParameter : 1;
    return t <= SPEED_UP_PROGRESS ? t : t + SPEED_UP_FACTOR * t - SPEED_UP_FACTOR * SPEED_UP_PROGRESS;
}

float ThrowSkill::FlightTime(float distance) { return DistanceFactor(distance) * MAX_TRAVEL_TIME; }

void ThrowSkill::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    ActiveSkill::Init(heroSkillData, owner);
    if (CoreGameInstance)
        skillCompleted_ = CoreGameInstance->Events().OnActiveSkillComplete.Subscribe([this](HeroScript*, ActiveSkill* skill) {
            // The event reports the completion of any skill, so each subclass decides through
            // ClearsOnCompletionOf which ones make its stored targets stale.
            if (ClearsOnCompletionOf(skill)) ClearTargets();
        });
}

void ThrowSkill::OnBallsLaunched(engine::Vec2) { ClearTargets(); }

// The anchor is the corner with the lowest column and row: an enemy 2 wide and 1 high anchored at
// column 3, row 4 covers (3, 4) and (4, 4). The cells are not checked against the board's edges.
std::vector<BoardPosition> ThrowSkill::Footprint(const EnemyScript& enemy, BoardPosition anchor) {
    std::vector<BoardPosition> cells;
    for (int c = anchor.Column(); c < anchor.Column() + enemy.Width(); ++c)
        for (int r = anchor.Row(); r < anchor.Row() + enemy.Height(); ++r) cells.emplace_back(StageScript::Of(enemy), c, r);
    return cells;
}

// Searches outward from `target` for an anchor where the enemy's whole width and height fits.
// `leaving` lists enemies whose cells count as vacated and may hold nulls; `claimed` holds cells
// already promised to other throws. Gives nullopt without a board or when nothing fits, so callers
// need a fallback.
std::optional<BoardPosition> ThrowSkill::TryGetClosestFittingBoardPosition(
    const EnemyScript& enemy, BoardPosition target, const std::vector<const EnemyScript*>& leaving,
    const std::set<CellKey>& claimed) const {
    const StageScript* board = StageScript::Of(CoreGameInstance);
    if (!board) return std::nullopt;
    auto acceptable = [&](StageCell* cell) {
        const BoardPosition position = cell->BoardPosition();
        // The last row is never a landing place: with 10 rows, row 8 is the highest allowed.
        // Claims are tested before occupancy, so a cell freed by a leaving enemy cannot be
        // promised twice.
        if (position.Row() >= board->Rows - 1 || claimed.contains(KeyOf(position))) return false;
        if (cell->IsEmpty(EnemyScript::enemyBlockingOccupancyLayers())) return true;
        return std::any_of(leaving.begin(), leaving.end(),
                           [&](const EnemyScript* other) { return other && other->ContainsBoardPosition(position); });
    };
    BoardPosition found;
    const bool fits = board->GetClosestPositionMatchesPredicate(
        target.Column(), target.Row(),
        [&](BoardPosition anchor) {
            // The GetCell test drops anchors that have no cell before the enemy's full rectangle
            // is tested.
            return board->GetCell(anchor) && board->BoardMatchesPredicate(acceptable, anchor.Column(), anchor.Row(),
                                                                          enemy.Width(), enemy.Height());
        },
        found);
    if (!fits) {
        ZVDebug::LogError("Failed to find a space for this enemy. This shouldn't happen, as it's own space should always be valid",
                          this);
        return std::nullopt;
    }
    return found;
}

void ThrowSkill::SpawnFiringEffect(const std::string& path, engine::Vec3 position) {
    MainCameraScript::ShakeMain(SHOCKWAVE_SHAKE_TRAUMA, 1);
    CoreGameUtilities::SpawnParticleSystemInCoreGame(CoreGameInstance, path, position, 5);
}

// Starts one enemy's flight and returns at once; the routine ends in ThrowComplete on each of its
// paths. The caller must have set throwsInFlight beforehand, because that call counts it down.
void ThrowSkill::ThrowEnemy(EnemyScript& enemy, BoardPosition destination) {
    const float heroX = Owner ? Owner->Position().x : 0;
    const StageScript* board = StageScript::Of(CoreGameInstance);
    // Lower enemies and enemies nearer the hero take off first; a board of no rows or columns
    // gives no delay rather than a division by zero.
    const float rowDenominator = board ? float(board->Rows) * ROW_DELAY_FACTOR : 0;
    const float columnDenominator = board ? float(board->Columns) * COLUMN_DELAY_FACTOR : 0;
    const float delay =
        (rowDenominator > 0 ? float(enemy.BoardPosition().Row()) / rowDenominator : 0) +
        (columnDenominator > 0 ? std::fabs(enemy.EnemyViewCenter().x - heroX) / columnDenominator : 0);
    // The lambda captures nothing and gets its values as parameters: a coroutine copies its
    // parameters into its own frame, while captures would stay in the closure object, which is
    // gone once this statement ends. The enemy travels as a handle because it may die during the
    // delay or the flight.
    StartRoutine([](ThrowSkill* self, engine::Handle<EnemyScript> thrown, BoardPosition destination,
                    float delay) -> engine::Routine {
        co_await engine::WaitSeconds(delay);
        EnemyScript* enemy = thrown.Get();
        if (!enemy) {
            self->ThrowComplete(nullptr);
            co_return;
        }
        engine::Transform& view = enemy->transform();
        const engine::Vec3 end = destination.ToVector3(StageScript::Of(self->CoreGameInstance));
        // Read after the delay, so the arc starts from where the enemy stands at take-off and not
        // from where it stood when the skill fired.
        const engine::Vec3 start = view.Position();
        const float distance = std::hypot(end.x - start.x, end.y - start.y);
        const float factor = DistanceFactor(distance);
        const float durationParameter = factor * MAX_TRAVEL_TIME * 15 / 13;
        if (!self->MovesOnLanding()) enemy->PlayAnimation(EnemyAnimation::Idle, EnemyScript::PlayType::PlayOnce);
        AudioController::PlaySound(SoundEnum::ActiveSkillStompWhoosh);
        float elapsed = 0, progress = 0;
        while (progress < 1) {
            // The arc is 0 at take-off, 1 at half progress and 0 again at landing. It drives the
            // height, the depth and the scale, while LateralProgress alone moves the enemy along
            // the line from start to end.
            const float arc = std::sin(std::numbers::pi_v<float> * progress);
            const float lateral = self->LateralProgress(progress);
            view.SetPosition({start.x + lateral * (end.x - start.x),
                              start.y + lateral * (end.y - start.y) + MAX_JUMP_HEIGHT * factor * arc,
                              BASE_Z_VALUE - factor * arc});
            const float scale = 1 + self->JumpScaleMultiplier() * factor * arc;
            view.SetLocalScale({scale, scale, 1});
            co_await engine::WaitFrames(1);
            // The enemy may have gone while the routine was suspended. `view` belongs to it, so
            // the handle must be checked before the next pass of the loop touches that reference.
            if (!thrown.Get()) {
                self->ThrowComplete(nullptr);
                co_return;
            }
            elapsed += engine::Time::Current().DeltaTime();
            progress = Progress(elapsed, durationParameter);
            if (self->MovesOnLanding()) progress = std::min(progress, 1.0f);
        }
        // The loop ends without drawing progress 1; Land puts the enemy in its exact final place.
        self->Land(*enemy, destination, factor);
    }(this, engine::Handle<EnemyScript>(&enemy), destination, delay));
}

// Ends a flight: settles the board position if that was left for now, resets the view, plays the
// impact and then kills what stood beneath. ThrowComplete comes last, since it may complete the
// whole use.
void ThrowSkill::Land(EnemyScript& enemy, BoardPosition destination, float factor) {
    std::vector<engine::Handle<GridObject>> crushed;
    if (MovesOnLanding()) {
        // What stands on the landing cells is gathered before the enemy takes them over, and
        // killed only after the impact effects. Handles are kept because one of these objects may
        // be gone before its turn comes.
        for (GridObject* standing : EnemyUtils::GetLandingGridObjects(destination, enemy, false))
            crushed.emplace_back(standing);
        enemy.SetBoardPosition(destination, false);
    }
    // The flight wrote world positions and a growing scale; this brings the view back to rest
    // under its parent.
    enemy.transform().SetLocalPosition({0, 0, 0});
    enemy.transform().SetLocalScale({1, 1, 1});
    AudioController::PlaySound(SoundEnum::BossEnters);
    const float size = float(enemy.Width() * enemy.Height());
    // The shake grows with the flight's factor and the enemy's area. For a factor of 0.5 and a 2
    // by 2 enemy it is (1 - 0.25) * 4 = 3 times ENEMY_SHAKE_TRAUMA.
    MainCameraScript::ShakeMain((1 - (factor - 1) * (factor - 1)) * size * ENEMY_SHAKE_TRAUMA, 1);
    CoreGameUtilities::SpawnParticleSystemInCoreGame(CoreGameInstance, LandingPath,
                                                     enemy.EnemyViewCenter() + engine::Vec3{0, 0, 1}, 2, {},
                                                     float(enemy.Width()), float(enemy.Height()));
    for (const auto& handle : crushed)
        if (GridObject* standing = handle.Get()) standing->KillOrDestroy(CoreGameController::SourcePtr(Source), false);
    ThrowComplete(&enemy);
}

void ThrowSkill::ThrowComplete(EnemyScript* enemy) {
    // A thrown enemy gone in flight still ends its throw, so the use never waits for it.
    if (enemy) {
        enemy->PlayDefaultAnimation();
        // A skill that moves its enemies on landing debuffs only if its additive bonus is not
        // zero; the others always debuff.
        const bool debuffs = MovesOnLanding() ? !engine::Approximately(damageTakenMultAdd, 0) : true;
        if (debuffs)
            for (ITarget* near : Targeting::GetSurroundingTargets(CoreGameInstance, enemy, 1, 1, TargetGroup::Enemies, nullptr)) {
                auto* carrier = dynamic_cast<IEffectable*>(near);
                // The set lets an enemy be debuffed once per use, even when several thrown enemies
                // land beside it. It must therefore be emptied at the start of each use, as
                // BeginShockwave and ActiveSkillToss::Activate do.
                if (!carrier || !debuffedEnemies.insert(carrier).second) continue;
                BoardMoves::Debuff(*this, carrier, duration, damageTakenEffectParams);
            }
    }
    // Runs for lost enemies too, so the last throw to end, however it ends, completes the use.
    if (--throwsInFlight <= 0) FireActiveSkillCompleteDelegate();
}

// ---------------------------------------------------------------------------------------
// Shockwave

void ActiveSkillShockwave::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    ThrowSkill::Init(heroSkillData, owner);
    // damageTakenMultAdd is already additive and goes in as it is, unlike the toss's multiplier,
    // from which 1 is taken off.
    damageTakenEffectParams = BoardMoves::DebuffParams(BonusType::DamageTakenMultAdd,
                                                       PassiveSkillKit::RoundToHundredths(damageTakenMultAdd));
    targetFilter = TargetFilter({}, {"Pawn", "Intangible", "NonEssential"});
}

bool ActiveSkillShockwave::ClearsOnCompletionOf(const ActiveSkill* skill) const {
    // Compares the ids and not the objects, so the same skill completing on another hero clears
    // these targets as well.
    return skill && skill->SkillID == SkillID;
}

float ActiveSkillShockwave::LateralProgress(float progress) const { return std::clamp(progress, 0.0f, 1.0f); }

// Has a side effect despite being const: once the base check passes, it rebuilds enemiesToWarp. If
// the base check fails, the list stays as it was.
bool ActiveSkillShockwave::CanUseActiveSkill() const {
    if (!ActiveSkill::CanUseActiveSkill()) return false;
    SetTargets();
    return !enemiesToWarp.empty();
}

// Plans the whole throw greedily: the lowest enemies choose first, and each aims at the highest
// free cell left. Every placement updates `leaving`, `claimed` and `free`, so the order of the
// candidates decides who lands where.
void ActiveSkillShockwave::SetTargets() const {
    enemiesToWarp.clear();
    const StageScript* board = StageScript::Of(CoreGameInstance);
    // No rows: nothing to throw (a maximum row of -1 would be the whole board to the query).
    if (!board || rows < 1 || targetCount < 1) return;
    struct Candidate {
        EnemyScript* enemy;
        int row;
        bool boss;
    };
    std::vector<Candidate> candidates;
    for (ITarget* target : Targeting::GetTargetsInRows(CoreGameInstance, TargetGroup::Enemies, &targetFilter, 0, rows - 1, 0, -1))
        if (auto* enemy = dynamic_cast<EnemyScript*>(target))
            if (std::none_of(candidates.begin(), candidates.end(), [&](const Candidate& c) { return c.enemy == enemy; }))
                candidates.push_back({enemy, enemy->BoardPosition().Row(), dynamic_cast<BossEnemyScript*>(enemy) != nullptr});
    // Ties of row and rank keep the board's order: the usability query that runs this draws
    // nothing from the gameplay generator, so how often the HUD asks never changes a battle.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        // Lowest row first, and bosses first within a row: a normal enemy and a boss in row 0 and
        // a boss in row 1 are ordered row 0 boss, row 0 normal, row 1 boss.
        return a.row != b.row ? a.row < b.row : a.boss > b.boss;
    });
    std::vector<BoardPosition> free;
    for (StageCell* cell : board->GetEmptyCells(GridObject::BlockingLayers(), 0, board->Rows, 0, -1))
        free.push_back(cell->BoardPosition());
    // Puts the highest cells in front. Cells of the last row are included but serve only as
    // something to aim at: the fit rule refuses them, and the search settles on the closest place
    // that is allowed.
    std::stable_sort(free.begin(), free.end(), [](BoardPosition a, BoardPosition b) { return a.Row() > b.Row(); });

    std::vector<const EnemyScript*> leaving;
    std::set<CellKey> claimed;
    for (const Candidate& candidate : candidates) {
        if (free.empty() || int(enemiesToWarp.size()) >= targetCount) break;
        const std::optional<BoardPosition> destination =
            TryGetClosestFittingBoardPosition(*candidate.enemy, free.front(), leaving, claimed);
        // An enemy without a fitting place is skipped and does not use up targetCount; a later,
        // smaller one may still fit.
        if (!destination) continue;
        enemiesToWarp.push_back({engine::Handle<EnemyScript>(candidate.enemy), *destination});
        // Added only after its own search, so the cells this enemy gives up are open to the
        // candidates after it, but its own search did not treat them as vacated.
        leaving.push_back(candidate.enemy);
        for (BoardPosition cell : Footprint(*candidate.enemy, *destination)) {
            claimed.insert(KeyOf(cell));
            std::erase(free, cell);
        }
    }
}

void ActiveSkillShockwave::Activate() {
    // Plans again, since the board may have changed after the last usability query.
    SetTargets();
    if (enemiesToWarp.empty()) {
        FireActiveSkillCancelledDelegate();
        return;
    }
    const engine::Handle<ActiveSkillShockwave> self(this);
    // The throws begin in the callback of the start delegate. It holds a handle, as the skill may
    // no longer exist when it is called.
    FireActiveSkillStartDelegate(SkillAnimation::Attack, [self] {
        if (ActiveSkillShockwave* skill = self.Get()) skill->BeginShockwave();
    });
    StrikeSkills::PlayActivatePs(*this);
    FadeInDarkScreen(DarkScreenFadeTime);
}

void ActiveSkillShockwave::BeginShockwave() {
    debuffedEnemies.clear();
    // A copy, because completing the use raises the event that Init subscribed to, and its handler
    // clears the stored targets; looping over the member could then lose its elements midway.
    const std::vector<Throw> throws = enemiesToWarp;
    // Set to the full count before the first throw, so that one ending early cannot complete the
    // use while others are still to start.
    throwsInFlight = int(throws.size());
    SpawnFiringEffect(PS_PATH_SHOCKWAVE, (Owner ? Owner->Position() : engine::Vec3{}) + kShockwaveOffset);
    for (const Throw& each : throws) {
        if (EnemyScript* enemy = each.enemy.Get())
            ThrowEnemy(*enemy, each.destination);
        else if (--throwsInFlight <= 0)
            FireActiveSkillCompleteDelegate();
    }
}

std::string ActiveSkillShockwave::GetToolTipDesc() const {
    return LocalizationModel::GetFormattedString(std::string("SKILL_TOOLTIP_") + SkillID,
                                                 FormatSkillValueForDisplay(float(targetCount), true),
                                                 FormatSkillValueForDisplay(float(rows), true));
}

std::string ActiveSkillShockwave::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int, const HeroData*,
                                                         const HeroScript*) {
    return LocalizationModel::GetFormattedString("SKILL_DESC_ActiveSkillShockwave",
                                                 BoardMoves::Value(parameters, "TargetCount"),
                                                 BoardMoves::Value(parameters, "Rows"));
}

// ---------------------------------------------------------------------------------------
// Toss

void ActiveSkillToss::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    ThrowSkill::Init(heroSkillData, owner);
    // "DamageTakenMult" is a multiplier (1.25: a quarter more damage, as its text says); the
    // additive bonus takes what it adds over 1, since the bonus itself is added to 1.
    damageTakenEffectParams = BoardMoves::DebuffParams(BonusType::DamageTakenMultAdd,
                                                       PassiveSkillKit::RoundToHundredths(damageTakenMult - 1));
    targetFilter = TargetFilter({}, {"Pawn", "Intangible", "Boss"});
}

// Holds the enemy over its start until progress 1/12 and over its destination from 11/12 on, so it
// rises and drops almost straight. In between it moves evenly: progress 0.5 gives 0.5.
float ActiveSkillToss::LateralProgress(float progress) const { return std::clamp(1.2f * progress - 0.1f, 0.0f, 1.0f); }

bool ActiveSkillToss::CanUseActiveSkill() const {
    return ActiveSkill::CanUseActiveSkill() && IsAnyEnemyTargetable(&targetFilter, true, 1);
}

// enemyToLaunchPosition is left alone: GetTargets replaces an enemy's entry whenever it plans, and
// Toss plans before it reads them.
void ActiveSkillToss::ClearTargets() {
    enemiesToToss.clear();
    thrownPositions.clear();
}

void ActiveSkillToss::Activate() {
    debuffedEnemies.clear();
    enemiesToToss.clear();
    std::vector<EnemyScript*> chosen;
    for (ITarget* target :
         Targeting::GetBottomMostEnemiesByHealth(CoreGameInstance, targetCount, TargetGroup::Enemies, &targetFilter, true))
        if (auto* enemy = dynamic_cast<EnemyScript*>(target)) chosen.push_back(enemy);
    // Larger enemies come first because GetTargets places them in this order, and they need more
    // free cells together: areas 1, 4 and 2 become 4, 2, 1. Equal sizes keep the order of the
    // query.
    std::stable_sort(chosen.begin(), chosen.end(), [](const EnemyScript* a, const EnemyScript* b) {
        return a->Width() * a->Height() > b->Width() * b->Height();
    });
    ManualPick pick{.pool = Targeting::GetAllEmptyCells(CoreGameInstance), .count = 1};
    for (EnemyScript* enemy : chosen) {
        enemiesToToss.emplace_back(enemy);
        pick.highlighted.push_back(enemy);
    }
    OpenManualPick(std::move(pick), [this](const std::vector<ITarget*>& picked) { Toss(picked); });
}

bool ActiveSkillToss::IsValidTarget(ITarget* target) const {
    auto* cell = dynamic_cast<StageCell*>(target);
    if (!cell || cell->BoardPosition().Row() >= BoardRows(CoreGameInstance) - 1) return false;
    if (cell->IsEmpty(GridObject::BlockingLayers())) return true;
    // Cells under the chosen enemies are valid too, as those enemies will have left them. This
    // matches the fit rule, which gets the same enemies as `leaving`.
    return std::any_of(enemiesToToss.begin(), enemiesToToss.end(), [&](const engine::Handle<EnemyScript>& enemy) {
        return enemy.Get() && enemy.Get()->ContainsBoardPosition(cell->BoardPosition());
    });
}

// Plans the landing around a cell and returns the cells to be covered. Though const, it rewrites
// thrownPositions and enemyToLaunchPosition, and Toss relies on the latter.
std::vector<ITarget*> ActiveSkillToss::GetTargets(ITarget* target) const {
    auto* cell = dynamic_cast<StageCell*>(target);
    // Anything but a valid cell is handed back alone, or as an empty list for null, and leaves the
    // earlier plan untouched.
    if (!cell || !IsValidTarget(target)) return target ? std::vector<ITarget*>{target} : std::vector<ITarget*>{};
    const StageScript* board = StageScript::Of(CoreGameInstance);
    // Claims from the previously planned cell must go first, or they would block this plan.
    thrownPositions.clear();
    std::vector<const EnemyScript*> leaving;
    // All tossed enemies count as leaving from the start, themselves included, because Toss moves
    // every one of them before any flies. Enemies that are gone add nulls, which the fit rule
    // ignores.
    for (const auto& enemy : enemiesToToss) leaving.push_back(enemy.Get());
    std::vector<ITarget*> claimedCells;
    for (const auto& handle : enemiesToToss) {
        EnemyScript* enemy = handle.Get();
        if (!enemy) continue;
        // If no place fits, the enemy's destination is its present position, so it goes up and
        // comes down on the spot.
        const BoardPosition destination =
            TryGetClosestFittingBoardPosition(*enemy, cell->BoardPosition(), leaving, thrownPositions)
                .value_or(enemy->BoardPosition());
        // Removes this enemy's previous destination, and with it the entries of enemies that no
        // longer exist, so there is one entry per enemy.
        std::erase_if(enemyToLaunchPosition, [&](const auto& entry) { return entry.first.Get() == enemy || !entry.first; });
        enemyToLaunchPosition.emplace_back(handle, destination);
        for (BoardPosition each : Footprint(*enemy, destination))
            if (thrownPositions.insert(KeyOf(each)).second && board)
                if (StageCell* claimed = board->GetCell(each)) claimedCells.push_back(claimed);
    }
    return claimedCells;
}

void ActiveSkillToss::Toss(const std::vector<ITarget*>& chosen) {
    // A pick without a cell cancels before the use starts: nothing was spent or counted.
    if (!StrikeSkills::ChosenCell(chosen)) {
        FireActiveSkillCancelledDelegate();
        return;
    }
    StrikeSkills::PlayActivatePs(*this);
    FireActiveSkillStartDelegate(SkillAnimation::Summon);
    // The landing places are those of the picked cell, whatever the last preview showed: a
    // tap without a drag before it previews nothing, and would throw each enemy onto itself.
    GetTargets(StrikeSkills::ChosenCell(chosen));
    std::vector<std::pair<EnemyScript*, BoardPosition>> throws;
    for (const auto& handle : enemiesToToss) {
        EnemyScript* enemy = handle.Get();
        if (!enemy) continue;
        // Its own position stands in if the plan holds no entry for the enemy.
        BoardPosition destination = enemy->BoardPosition();
        for (const auto& [launched, position] : enemyToLaunchPosition)
            if (launched.Get() == enemy) destination = position;
        throws.emplace_back(enemy, destination);
    }
    throwsInFlight = int(throws.size());
    thrownPositions.clear();
    SpawnFiringEffect(FiringPath, (Owner ? Owner->Position() : engine::Vec3{}) + kShockwaveOffset);
    // With every chosen enemy gone, no routine would ever count down to completion, so the use is
    // completed here.
    if (throws.empty()) {
        FireActiveSkillCompleteDelegate();
        return;
    }
    // Every tossed enemy leaves its cells before any flies.
    for (const auto& [enemy, destination] : throws) enemy->SetBoardPosition(destination, false);
    // Board positions are already those of the destinations by now, so the row part of
    // ThrowEnemy's delay is taken from the landing row.
    for (const auto& [enemy, destination] : throws) ThrowEnemy(*enemy, destination);
    // Can be cleared while the enemies are in the air: each routine has its own handle and
    // destination.
    ClearTargets();
}

std::string ActiveSkillToss::GetToolTipDesc() const {
    return LocalizationModel::GetFormattedString(std::string("SKILL_TOOLTIP_") + SkillID,
                                                 FormatSkillValueForDisplay(float(targetCount), true));
}

std::string ActiveSkillToss::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int, const HeroData*,
                                                    const HeroScript*) {
    // Turns the multiplier into the percentage it adds: 1.25 is shown as 25.
    const float percent = (ZVTool::GetValueOrDefault("DamageTakenMult", parameters, 0.0f) - 1) * 100;
    return LocalizationModel::GetFormattedString("SKILL_DESC_ActiveSkillToss", BoardMoves::Value(parameters, "TargetCount"),
                                                 FormatSkillValueForDisplay(percent, true),
                                                 BoardMoves::Value(parameters, "Duration"));
}
