// The enemy's move in the board advance, the rule that picks its next cell, the boss crush,
// the walk between cells, and the path search that path-following abilities use.

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/enemies/EnemySource.h"
#include "src/foundation/TweenHelpers.h"

// ---- the move -------------------------------------------------------------------------------

::BoardPosition EnemyScript::GetNextMovePosition() const {
    ::BoardPosition next = GridObject::GetNextMovePosition();
    // The bonus is cut to a whole number, so 1.9 gives one extra step. Each step goes one row down
    // and is undone if refused: from a base target in row 5 with two extra steps, a refusal at row
    // 3 leaves the target in row 4.
    const int extra = int(GetBonus(BonusType::ExtraStep));
    // CanMoveTo tests footprints only, so an extra step may pass over an occupied cell.
    for (int step = 0; step < extra; ++step) {
        next.SetRow(next.Row() - 1);
        if (!CanMoveTo(next)) {
            next.SetRow(next.Row() + 1);
            break;
        }
    }
    return next;
}

// A null `layers` means the enemy's own list, Block and IntangibleBlock; a list passed in replaces
// it rather than adding to it.
bool EnemyScript::CanMoveTo(::BoardPosition newPosition, const LayerList* layers) const {
    return GridObject::CanMoveTo(newPosition, layers ? layers : &enemyBlockingOccupancyLayers());
}

void EnemyScript::OnMove() {
    // Set before the status check, so a stunned or immobile enemy is also marked as being in the
    // movement phase, although its IsMoving is not set here.
    IsMovementPhase = true;
    if (StatusEffects().IsStunned() || StatusEffects().IsImmobile()) return;
    IsMoving = true;
    const ::BoardPosition target = GetNextMovePosition();
    // A default position means there is nowhere to go. Each early exit from here on has to clear
    // IsMoving again, because only the end of the walk does it otherwise.
    if (target == BoardPosition()) {
        IsMoving = false;
        return;
    }
    // A boss does not ask CanMoveTo; it kills what stands in its way. The occupants are collected
    // first and killed in a second pass, so meeting another boss cancels the move before anything
    // has been harmed.
    if (IsBoss()) {
        std::vector<engine::Handle<GridObject>> crushed;
        for (GridObject* object : CollidingObjectsAtPosAndHere(target, false, &BlockingLayers())) {
            const auto* enemy = dynamic_cast<const EnemyScript*>(object);
            if (enemy && enemy->IsBoss()) {
                IsMoving = false;
                return;
            }
            crushed.emplace_back(object);
        }
        // Handles: a death may take other objects with it.
        const SourcePtr source = std::make_shared<EnemySource>(this);
        for (const auto& handle : crushed)
            if (GridObject* object = handle.Get()) object->KillOrDestroy(source, false);
    } else if (!CanMoveTo(target)) {
        IsMoving = false;
        return;
    }

    // Read before SetBoardPosition, which changes the logical position at once. The walk is only
    // the visible part and may start later, so it needs both ends captured here.
    const ::BoardPosition oldPosition = BoardPosition();
    SetBoardPosition(target, false);
    // The handle is taken with the move, not after the delay, so the battle's barrier also
    // covers a delayed walk instead of ending before it starts.
    auto walk = [self = engine::Handle<EnemyScript>(this), oldPosition, target, handle = Wait()] {
        EnemyScript* enemy = self.Get();
        if (!enemy) return;
        enemy->AllowHitAnimation = false;
        enemy->PlayMovementAnimation(oldPosition, target, ServerVarsModel::EnemyMoveDuration,
                                     enemy->MoveAnimationSpeed, [self, handle] {
                                         // The enemy may be destroyed during the walk, so it is
                                         // looked up again through its handle. The barrier handle
                                         // is called either way; otherwise the battle would keep
                                         // waiting for an enemy that no longer exists.
                                         if (EnemyScript* live = self.Get()) {
                                             live->IsMoving = false;
                                             live->AllowHitAnimation = true;
                                         }
                                         handle();
                                     });
    };
    if (MoveAnimationDelay <= 0)
        walk();
    else
        ZVTool::ScheduleCallback(MoveAnimationDelay, walk, this);
}

// ---- the walk -------------------------------------------------------------------------------

void EnemyScript::PlayMovementAnimation(::BoardPosition startPosition, ::BoardPosition endPosition, float duration,
                                        float animationSpeed, std::function<void()> onComplete,
                                        std::function<void()> onStart) {
    // Without a board both cells are null, and they are handed to the two vector methods like
    // that, so those have to cope with null cells.
    const StageScript* board = StageScript::Of(*this);
    const StageCell* startCell = board ? board->GetCell(startPosition) : nullptr;
    const StageCell* endCell = board ? board->GetCell(endPosition) : nullptr;
    PlayMovementAnimation(GetStartPositionMovementVector(startCell, endCell), GetEndPositionMovementVector(endCell),
                          duration, animationSpeed, std::move(onComplete), std::move(onStart));
}

void EnemyScript::PlayPathingAnimation(::BoardPosition start, ::BoardPosition end, int movementActionIndex,
                                       int numMovementActions, float duration, std::function<void()> onComplete) {
    PlayPathingAnimation(start.ToVector3(StageScript::Of(*this)), end.ToVector3(StageScript::Of(*this)), movementActionIndex, numMovementActions, duration,
                         std::move(onComplete));
}

void EnemyScript::PlayPathingAnimation(engine::Vec3, engine::Vec3, int, int, float, std::function<void()>) {
    engine::Log::Error("Not Implemented", ClassSuffix);
}

// ---- the path search ------------------------------------------------------------------------

Path::List EnemyScript::HappyPath(::BoardPosition destination, const Path::Factory& pathType) const {
    const ::BoardPosition here = BoardPosition();
    // Best-first search from the enemy's cell, scored by TotalScore. `pathType` is required here:
    // without a factory, or if it returns null for the start, the search throws. Neighbours are
    // more lenient and fall back to a plain Path.
    Path::Ptr start = pathType ? pathType(0, StageScript::GetDistance(here, destination), nullptr, here) : nullptr;
    if (!start) throw std::invalid_argument("HappyPath: the path type made no start node");

    Path::List open = {start};
    Path::List closed;
    while (!open.empty()) {
        Path::Ptr node = ItemWithLowestFScore(open);
        open.erase(std::find(open.begin(), open.end(), node));
        closed.push_back(node);
        // Tested when a node is taken from the open list, so a destination equal to the enemy's
        // own cell returns at once with just the start node.
        if (node->BoardPosition == destination) return BuildPath(node);
        for (Path::Ptr& neighbour : GetAdjacentSquares(node, destination, pathType)) {
            // A cell enters the lists once, which makes the search end on a finite board. The
            // first node made for a cell keeps its parent and distance; a later route to the same
            // cell is dropped.
            if (DoesPathListContain(closed, neighbour->BoardPosition)) continue;
            if (DoesPathListContain(open, neighbour->BoardPosition)) continue;
            open.push_back(std::move(neighbour));
        }
    }
    // The destination was not reached, for example because CanMoveTo refuses it. The result is
    // then the path to the best-scored visited node, so callers must compare the last node with
    // the destination. `closed` holds at least the start, so the node is not null.
    return BuildPath(ItemWithLowestFScore(closed));
}

Path::List EnemyScript::GetAdjacentSquares(const Path::Ptr& node, ::BoardPosition destination,
                                           const Path::Factory& pathType) const {
    Path::List squares;
    const StageScript* board = StageScript::Of(*this);
    if (!board) return squares;
    const int column = node->BoardPosition.Column(), row = node->BoardPosition.Row();
    // Four neighbours, no diagonals. The order matters: nodes are appended to the open list in
    // this order, and on equal scores the earlier one is expanded first.
    const std::pair<int, int> offsets[] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};  // (column, row)
    for (const auto& [dc, dr] : offsets) {
        const int c = column + dc, r = row + dr;
        // The top row, where new rows appear, is never entered.
        if (c < 0 || c >= board->Columns || r < 0 || r >= board->Rows - 1) continue;
        const ::BoardPosition cell(board, c, r);
        if (!CanMoveTo(cell)) continue;
        const int remaining = StageScript::GetDistance(cell, destination);
        Path::Ptr next = pathType ? pathType(node->Distance + 1, remaining, node, cell) : nullptr;
        if (!next) next = std::make_shared<Path>(node->Distance + 1, remaining, node, cell);
        squares.push_back(std::move(next));
    }
    return squares;
}

Path::Ptr EnemyScript::ItemWithLowestFScore(const Path::List& list) {
    Path::Ptr best;
    // The strict comparison keeps the first of several equal scores. An empty list gives null.
    for (const Path::Ptr& node : list)
        if (!best || node->TotalScore() < best->TotalScore()) best = node;
    return best;
}

bool EnemyScript::DoesPathListContain(const Path::List& list, ::BoardPosition position) {
    return std::any_of(list.begin(), list.end(), [&](const Path::Ptr& node) { return node->BoardPosition == position; });
}

Path::List EnemyScript::BuildPath(const Path::Ptr& node) {
    // Walks the parents back and inserts each at the front. The loop stops at the node without a
    // parent, so the start cell is left out: for A to B to C to D the result is B, C, D. Only when
    // `node` is the start itself does the list contain it.
    Path::List path = {node};
    for (Path::Ptr step = node->Parent; step && step->Parent; step = step->Parent) path.insert(path.begin(), step);
    return path;
}
