/*
 * Moves enemies along a searched path, one animated step after another. Activate takes the wait
 * handle and picks a goal, WalkAlong settles the end cell and waits out the stagger, and
 * BuildActions turns the path nodes into steps that RunNextAction plays through PlayStep. Every
 * exit after HoldTurn has to reach FinishWalk, which releases the handle and completes the
 * ability; otherwise the turn stays held. The derived walkers differ in their goal, their
 * condition for walking and their step animation.
 */
#include "src/battle/controller/BattleLink.h"
#include "src/battle/abilities/PathAbilities.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>

#include "engine/app/Engine.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVDebug.h"

// ---- the chain of steps -------------------------------------------------------------------------

void PathWalkingAbility::WalkAlong(const Path::List& path, int last, int numMovementActions, bool staggerEndsWithOwner) {
    // Never end where the owner would reach into the top row, where new rows appear.
    const StageScript* board = StageScript::Of(*this);
    // With 10 rows and an owner 2 high the limit is 8, so the walk ends in row 7 at most and the
    // owner covers rows 7 and 8, leaving row 9 free. Without a board the limit is 0, no node
    // passes and the walk finishes at once.
    const int rowLimit = board ? board->Rows - Owner->Height() : 0;
    ::BoardPosition target = Owner->BoardPosition();
    // Lowering last itself, and not just the target, keeps the animated steps in line with the
    // board position set below.
    for (; last >= 0; --last)
        if (path[size_t(last)]->BoardPosition.Row() < rowLimit) {
            target = path[size_t(last)]->BoardPosition;
            break;
        }
    if (target == Owner->BoardPosition()) {
        FinishWalk();
        return;
    }
    Owner->SetBoardPosition(target, false);
    // Drawn only for a walk that really happens. Moving it above the early return would use up
    // extra values of the shared generator and change later gameplay draws.
    const float stagger = engine::Engine::Current().gameplayRandom().Range(0.0f, ServerVarsModel::EnemyPathMoveWaitMax);
    // The callback keeps its own copy of the wait handle, because the member is out of reach once
    // the ability is gone; the turn can then still be released.
    ZVTool::ScheduleCallback(
        stagger,
        [self = engine::Handle<PathWalkingAbility>(this), path, last, numMovementActions, handle = wait] {
            PathWalkingAbility* walker = self.Get();
            if (!walker) {
                handle();  // the owner went with its ability
                return;
            }
            walker->BuildActions(path, last, numMovementActions);
        },
        staggerEndsWithOwner ? &Owner->gameObject() : nullptr);
}

void PathWalkingAbility::BuildActions(const Path::List& path, int last, int numMovementActions) {
    movementActions.clear();
    index = 0;
    for (int i = 0; i <= last; ++i) {
        const Path::Ptr& node = path[size_t(i)];
        // A node without a parent has no cell to come from, so it yields no step.
        if (!node->Parent) continue;
        const ::BoardPosition from = node->Parent->BoardPosition, to = node->BoardPosition;
        movementActions.push_back([this, from, to, numMovementActions](int movementActionIndex) {
            PlayStep(from, to, movementActionIndex, numMovementActions, [self = engine::Handle<PathWalkingAbility>(this)] {
                if (PathWalkingAbility* walker = self.Get())
                    walker->RunNextAction();
                else
                    ZVDebug::LogError("Owner == null");
            });
        });
    }
    if (movementActions.empty()) {
        FinishWalk();
        return;
    }
    // This call does not advance index, so the first report runs step 0 again. Three steps are
    // therefore called with 0, 0, 1, 2, and the report after that finishes the walk.
    movementActions.front()(index);  // the start: kinds play their walk-start
}

void PathWalkingAbility::RunNextAction() {
    if (size_t(index) >= movementActions.size()) {
        index = 0;
        FinishWalk();
        return;
    }
    // The index moves on before the step runs: a step may report back at once.
    const int current = index++;
    movementActions[size_t(current)](current);
}

void PathWalkingAbility::HoldTurn() { wait = Owner->Wait(); }

void PathWalkingAbility::ReleaseTurn() {
    // The member is emptied before the call, so a nested or second release finds no handle and
    // does nothing.
    CoreGameController::WaitHandle handle = std::move(wait);
    wait = {};
    if (handle) handle();
}

// ---- toward row 0 -------------------------------------------------------------------------------

std::vector<AbilityDisplayInfo> EnemyPathAbility::GetAbilityDisplayInfos() const {
    if (Range <= 0) return {};
    return PathWalkingAbility::GetAbilityDisplayInfos();
}

bool EnemyPathAbility::MayWalk() const { return Owner && !Owner->IsDestructing; }

void EnemyPathAbility::Activate() {
    if (!MayWalk()) {
        Skip();
        return;
    }
    CallActivateDelegate();
    HoldTurn();
    const Path::List path = Owner->HappyPath(::BoardPosition(StageScript::Of(*this), Owner->BoardPosition().Column(), 0), PathType());
    if (path.empty()) {
        FinishWalk();
        return;
    }
    // Set before WalkAlong, which may finish at once and clear it again through FinishWalk.
    IsPathing = true;
    // A Range of 3 on a path of 5 nodes gives 3 steps ending at node 2; on a path of 2 nodes it
    // gives 2 steps ending at node 1. A Range of 0 gives last = -1, and WalkAlong finishes without
    // moving.
    const int steps = std::min(Range, int(path.size()));
    WalkAlong(path, steps - 1, steps, StaggerEndsWithOwner());
}

void EnemyPathAbility::PlayStep(::BoardPosition from, ::BoardPosition to, int movementActionIndex,
                                int numMovementActions, std::function<void()> onDone) {
    Owner->PlayPathingAnimation(from, to, movementActionIndex, numMovementActions, PATH_MOVE_DURATION, std::move(onDone));
}

void EnemyPathAbility::FinishWalk() {
    index = 0;
    IsPathing = false;
    if (Owner) Owner->PlayDefaultAnimation();
    ReleaseTurn();
    Complete();
}

// ---- the clumsy swordfighter --------------------------------------------------------------------

void ClumsySwordfighterPathAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    EnemyPathAbility::Init(owner, parameters);
    clumsyOwner = dynamic_cast<ClumsySwordfighter*>(owner);
}

// Replaces the base condition: it asks for IsDead where the base asks for IsDestructing. An owner
// of another kind leaves clumsyOwner null and never walks.
bool ClumsySwordfighterPathAbility::MayWalk() const {
    return clumsyOwner && Owner && !Owner->IsDead && clumsyOwner->HasSword() && !clumsyOwner->PickedUpSwordThisTurn();
}

void ClumsySwordfighterPathAbility::PlayStep(::BoardPosition from, ::BoardPosition to, int movementActionIndex,
                                             int numMovementActions, std::function<void()> onDone) {
    if (clumsyOwner) {
        EnemyPathAbility::PlayStep(from, to, movementActionIndex, numMovementActions, std::move(onDone));
        return;
    }
    ZVDebug::LogError("[ClumsySwordfighterPathAbility] MovementAction => clumsyOwner == null");
    Owner->PlayMovementAnimation(from, to, PATH_MOVE_DURATION, AnimationSpeed, std::move(onDone));
}

// ---- below an ally ------------------------------------------------------------------------------

float EnemyPathToBelowTargetAbility::RowRating(int row) const {
    if (rowRatings.empty()) return 0;
    // With the default table, row 12 reads the entry of row 9, which is 1, and a negative row
    // reads that of row 0, which is -2.
    return rowRatings[size_t(std::clamp(row, 0, int(rowRatings.size()) - 1))];
}

namespace {

/// The bonus of an ally by its role.
float RoleBonus(const EnemyScript& ally) {
    // The first match wins, so an ally tagged both Ranged and Melee gets 3.5, and the base type
    // counts only without either tag.
    if (ally.Tags().contains("Ranged")) return EnemyPathToBelowTargetAbility::RATING_RANGED_BONUS;
    if (ally.Tags().contains("Melee")) return EnemyPathToBelowTargetAbility::RATING_MELEE_BONUS;
    const std::string& type = ally.EnemyBaseInfo().BaseType();
    if (type == "Pawn" || type == "Shaped") return EnemyPathToBelowTargetAbility::RATING_PAWN_BONUS;
    return 0;
}

}  // namespace

float EnemyPathToBelowTargetAbility::RateSpotBelow(const EnemyScript& ally) const {
    // An ally without a positive maximum counts as unhurt. A ranged ally in row 3 at half health
    // rates 3.5 + 8 + 0.5 * 0.4 = 11.7; an unhurt one in row 5 rates 3.5 + 6 = 9.5.
    const float health = ally.MaxHP() > 0 ? ally.CurrentHP() / ally.MaxHP() : 1;
    return RoleBonus(ally) + RowRating(ally.BoardPosition().Row() - 1) + (1 - health) * RATING_LOW_HEALTH_BONUS;
}

std::optional<::BoardPosition> EnemyPathToBelowTargetAbility::FindBestSpot() const {
    Targeting::TargetList candidates = Targeting::GetTargets(BattleLink::Of(*this), TargetGroup::Enemies);
    Targeting::RemoveRows(candidates, {0, 1, 2});
    std::optional<::BoardPosition> best;
    float bestRating = 0;
    for (ITarget* target : candidates) {
        auto* ally = dynamic_cast<EnemyScript*>(target);
        // The owner never shields itself.
        if (!ally || ally == Owner || ally->Tags().contains("FrontBlocker")) continue;
        const ::BoardPosition spot(StageScript::Of(*this), ally->BoardPosition().Column(), ally->BoardPosition().Row() - 1);
        const float rating = RateSpotBelow(*ally);
        // Ties keep the earlier candidate.
        if ((!best || rating > bestRating) && Owner->CanMoveTo(spot)) {
            best = spot;
            bestRating = rating;
        }
    }
    return best;
}

std::optional<::BoardPosition> EnemyPathToBelowTargetAbility::StepAsideSpot() const {
    const StageScript* board = StageScript::Of(*this);
    const ::BoardPosition here = Owner->BoardPosition();
    if (!board || here.Row() > 1) return std::nullopt;
    const StageCell* above = board->GetCell(here.Column(), here.Row() + Owner->Height());
    if (!above || !above->Enemy()) return std::nullopt;
    const int row = here.Row() + 1;
    std::optional<::BoardPosition> nearest;
    int nearestDistance = 0;
    for (int column = 0; column < board->Columns; ++column) {
        const StageCell* cell = board->GetCell(column, row);
        if (!cell || !cell->IsEmpty(GridObject::BlockingLayers())) continue;
        // Counts the columns sideways plus the one row up. From column 3, free cells in columns 2
        // and 5 are 2 and 3 away, so column 2 is taken; on a tie the lower column stays.
        const int distance = std::abs(column - here.Column()) + 1;
        if (!nearest || distance < nearestDistance) {
            nearest = ::BoardPosition(board, column, row);
            nearestDistance = distance;
        }
    }
    // With no free cell in the row the result is the owner's own cell, not an empty one, so
    // Activate still calls WalkTo.
    return nearest ? nearest : here;
}

void EnemyPathToBelowTargetAbility::Activate() {
    if (!Owner || Range < 1) {
        Skip();
        return;
    }
    CallActivateDelegate();
    HoldTurn();
    const std::optional<::BoardPosition> spot = FindBestSpot();
    foundPosition = spot.has_value();
    if (spot) {
        // An owner already on the best spot stays there; stepping aside is considered only when no
        // spot was found.
        if (*spot == Owner->BoardPosition() || !Owner->CanMoveTo(*spot))
            FinishWalk();
        else
            WalkTo(*spot);
        return;
    }
    if (const std::optional<::BoardPosition> aside = StepAsideSpot())
        WalkTo(*aside);
    else
        FinishWalk();
}

void EnemyPathToBelowTargetAbility::WalkTo(::BoardPosition spot) {
    // This node type scores by the remaining distance alone, so steps already taken do not count
    // in its total.
    const Path::List path = Owner->HappyPath(spot, Path::TypeOf<FrontWalkerBlockerPath>());
    if (path.empty()) {
        FinishWalk();
        return;
    }
    const int last = std::min(Range - 1, int(path.size()) - 1);
    WalkAlong(path, last, std::min(Range, int(path.size())), true);
}

void EnemyPathToBelowTargetAbility::PlayStep(::BoardPosition from, ::BoardPosition to, int movementActionIndex,
                                             int numMovementActions, std::function<void()> onDone) {
    // The step time comes from the server variables here, not from PATH_MOVE_DURATION as in
    // EnemyPathAbility.
    const float duration = ServerVarsModel::EnemyPathingMoveDuration;
    if (dynamic_cast<FrontBlockerWalker*>(Owner))
        Owner->PlayPathingAnimation(from, to, movementActionIndex, numMovementActions, duration, std::move(onDone));
    else
        Owner->PlayMovementAnimation(from, to, duration, AnimationSpeed, std::move(onDone));
}

// Unlike EnemyPathAbility, this leaves the owner's animation as it is. The handle is released
// before the completion is reported.
void EnemyPathToBelowTargetAbility::FinishWalk() {
    index = 0;
    ReleaseTurn();
    Complete();
}
