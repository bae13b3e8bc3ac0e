/*
 * Keeps an object's footprint and the occupancy recorded in the board's cells in step, and answers
 * whether a move would collide. The position is not stored here: it is read from the parent cell,
 * so SetBoardPosition has to take the old position before it sets a new parent. Movement queries
 * gather or scan the occupants of the footprint's cells and let each occupant decide through
 * CanCollideWith. Wait handles are kept in a map until invoked, and OnDestroy clears the cells
 * first and then invokes what is left.
 */
#include "src/battle/board/GridObject.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/terrain/WaterTerrainScript.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"

namespace {

void AddOnce(std::vector<GridObject*>& set, GridObject* object) {
    if (std::find(set.begin(), set.end(), object) == set.end()) set.push_back(object);
}

}  // namespace

const GridObject::LayerList& GridObject::BlockingLayers() {
    static const LayerList layers = {GridLayer::Block, GridLayer::IntangibleBlock};
    return layers;
}

bool GridObject::IsGroundLayer(GridLayer layer) {
    return layer == GridLayer::Ground || layer == GridLayer::GroundAcid || layer == GridLayer::GroundArctic;
}

engine::Vec2 GridObject::ViewCenter() const {
    // The object sits on the centre of its bottom-left cell, so half a cell leads back to the edge
    // and half the size on to the middle: width 3 at x 4 covers 3.5 to 6.5 and gives 5.
    engine::Vec3 p = transform().Position();
    return {p.x - 0.5f + float(Width()) * 0.5f, p.y - 0.5f + float(Height()) * 0.5f};
}

void GridObject::SetParentCell(StageCell* cell) { parentCell_ = engine::Handle<StageCell>(cell); }

::BoardPosition GridObject::BoardPosition() const {
    const StageCell* cell = ParentCell();
    return cell ? cell->BoardPosition() : ::BoardPosition();
}

// The layer tested is this object's own; the layer of the object asking plays no part.
bool GridObject::CanCollideWith(const GridObject* gridObject, ::BoardPosition, const LayerList* layers) const {
    if (!gridObject || gridObject == this) return false;
    const LayerList& blocking = layers ? *layers : BlockingLayers();
    return std::find(blocking.begin(), blocking.end(), Layer()) != blocking.end();
}

bool GridObject::CanMoveTo(::BoardPosition newPosition, const LayerList* layers) const {
    const int columns = ServerVarsModel::StageWidth, rows = ServerVarsModel::StageHeight;
    const ::BoardPosition current = BoardPosition();
    // An object still entering the board (reaching past its right or top edge) may move
    // anywhere; one fully on the board must stay on it.
    const bool fullyOnBoard = current.Column() + Width() <= columns && current.Row() + Height() <= rows;
    // On a board 6 columns wide, an object of width 2 at column 4 is fully on the board (4 + 2 =
    // 6), so a move to column 5 is refused because 5 + 2 is 7.
    if (fullyOnBoard && (newPosition.Column() + Width() > columns || newPosition.Row() + Height() > rows)) return false;
    // CollidingObjectsAtPosAndHere(newPosition, ...).empty(), asked cell by cell: an enemy's path
    // search asks thousands a turn, and the lists were most of their cost.
    const StageScript* board = StageScript::Of(*this);
    // Without a board there are no occupants to block the move.
    if (!board) return true;
    auto collides = [&](const StageCell& cell) { return cell.AnyOccupantCollides(this, newPosition, layers); };
    for (::BoardPosition position : {current, newPosition})
        if (board->AnyCell(position.Column(), position.Row(), Width(), Height(), collides)) return false;
    return true;
}

::BoardPosition GridObject::GetNextMovePosition() const {
    ::BoardPosition next = BoardPosition();
    next.SetRow(next.Row() - 1);
    return next;
}

std::vector<GridObject*> GridObject::CollidingObjectsAtPosAndHere(::BoardPosition newPosition, bool stopAfterFirst,
                                                                  const LayerList* layers) const {
    // The occupants of the cells here and there, each tested against the new position; the
    // cells of the new position alone add no one more.
    return CollidingObjectsAtPos(BoardPosition(), newPosition, stopAfterFirst, layers);
}

std::vector<GridObject*> GridObject::CollidingObjectsAtPos(::BoardPosition basePosition,
                                                           ::BoardPosition targetPosition, bool stopAfterFirst,
                                                           const LayerList* layers) const {
    std::vector<GridObject*> gathered;
    // Gathering comes before testing, so an occupant that spans several of these cells is asked
    // only once.
    for (::BoardPosition position : {basePosition, targetPosition})
        for (StageCell* cell : FootprintCells(position))
            for (GridObject* occupant : cell->GetAllGridObjects()) AddOnce(gathered, occupant);
    std::vector<GridObject*> colliding;
    for (GridObject* occupant : gathered) {
        // The occupant is asked, not this object, so its layer and its own override of
        // CanCollideWith decide.
        if (!occupant->CanCollideWith(this, targetPosition, layers)) continue;
        colliding.push_back(occupant);
        if (stopAfterFirst) break;
    }
    return colliding;
}

void GridObject::SetBoardPosition(::BoardPosition newPosition, bool reposition) {
    // Must be read before SetParentCell below, which changes what BoardPosition returns.
    const ::BoardPosition oldPosition = BoardPosition();
    std::vector<StageCell*> oldCells = FootprintCells(oldPosition);
    const std::vector<StageCell*> newCells = FootprintCells(newPosition);
    // Cells covered both before and after are not cleared. An object of width 2 going from column
    // 1 to column 2 covers 1 and 2, then 2 and 3, so only column 1 is left.
    std::erase_if(oldCells, [&](StageCell* cell) {
        return std::find(newCells.begin(), newCells.end(), cell) != newCells.end();
    });
    // A cell whose layer has meanwhile been taken by another object keeps that occupant.
    for (StageCell* cell : oldCells)
        if (cell->GetGridObject(Layer()) == this) cell->ClearCell(Layer());
    for (size_t i = 0; i < newCells.size(); ++i) {
        // The first cell in footprint order is the parent; only there is the object parented and,
        // if asked, repositioned. The others just record it.
        if (i == 0) {
            SetParentCell(newCells[0]);
            newCells[0]->SetGridObject(this, Layer(), {.parentToCell = true, .repositionToCell = reposition});
        } else {
            newCells[i]->SetGridObject(this, Layer());
        }
    }
    OnBoardPositionChanged.Invoke(this, oldPosition, newPosition);
}

void GridObject::ChangeLayer(GridLayer newLayer) {
    for (StageCell* cell : FootprintCells(BoardPosition())) {
        if (cell->IsEmpty(newLayer))
            cell->ChangeLayer(Layer(), newLayer);
        else
            ZVDebug::LogError(ZVTool::Format("Ran into gridObject at newLayer {0} when attmepting to ChangeLayer",
                                             ZVTool::GetEnumString(newLayer)),
                              this);
    }
    // Comes after the loop, because the cells move the occupant from Layer(), which must still be
    // the old layer there.
    SetLayer(newLayer);
    // The physics layer goes on the collider's own game object, which may be a child.
    // IntangibleBlock alone gets the intangible layer; every other grid layer gets the enemy one.
    if (engine::Collider2D* collider = Collider())
        collider->gameObject().SetLayer(newLayer == GridLayer::IntangibleBlock ? ZVConst::LAYER_INTANGIBLE_ENEMY
                                                                               : ZVConst::LAYER_ENEMY);
}

void GridObject::ClearFromBoard() {
    for (StageCell* cell : FootprintCells(BoardPosition()))
        if (cell->GetGridObject(Layer()) == this) cell->ClearCell(Layer());
}

// The far edges are exclusive: width 2 at column 3 contains columns 3 and 4, but not 5.
bool GridObject::ContainsBoardPosition(::BoardPosition p) const {
    const ::BoardPosition here = BoardPosition();
    const int dc = p.Column() - here.Column(), dr = p.Row() - here.Row();
    return dc >= 0 && dc < Width() && dr >= 0 && dr < Height();
}

std::vector<::BoardPosition> GridObject::GetContainedBoardPositions() const {
    const ::BoardPosition here = BoardPosition();
    std::vector<::BoardPosition> positions;
    for (int r = here.Row(); r < here.Row() + Height(); ++r)
        for (int c = here.Column(); c < here.Column() + Width(); ++c) {
            ::BoardPosition p(StageScript::Of(*this), c, r);
            // Clamping can turn positions past the edge into one already listed, which this test
            // drops.
            if (std::find(positions.begin(), positions.end(), p) == positions.end()) positions.push_back(p);
        }
    return positions;
}

bool GridObject::KillOrDestroy(const CoreGameController::SourcePtr&, bool) {
    engine::Destroy(&gameObject());
    return true;
}

engine::Vec3 GridObject::GetStartPositionMovementVector(const StageCell* startCell, const StageCell*) const {
    return startCell ? startCell->transform().Position() : engine::Vec3{};
}

engine::Vec3 GridObject::GetEndPositionMovementVector(const StageCell* endCell) const {
    if (!endCell) return {};
    // The cast of a null ground object gives null, so a cell without ground falls through to its
    // plain position.
    if (const auto* water = dynamic_cast<const WaterTerrainScript*>(endCell->GetGridObject(GridLayer::Ground)))
        return water->GetGridObjectEndMovementPosition(this);
    return endCell->transform().Position();
}

// Wraps the battle's handle so that invoking it also strikes it from allWaitActions. The wrapper
// holds an engine handle instead of a bare pointer, since it may be invoked after this object is
// gone; the battle's handle still runs then. Without a controller the inner handle does nothing.
CoreGameController::WaitHandle GridObject::Wait() {
    CoreGameController* controller = BattleLink::Of(*this);
    CoreGameController::WaitHandle battle = controller ? controller->Wait() : CoreGameController::WaitHandle([] {});
    // Ids only rise, so the map's key order is the order in which the waits were taken.
    const uint64_t id = ++nextWaitId_;
    auto wrapped = [battle, self = engine::Handle<GridObject>(this), id] {
        battle();
        if (GridObject* object = self.Get()) object->allWaitActions.erase(id);
    };
    allWaitActions.emplace(id, wrapped);
    return wrapped;
}

void GridObject::ReleaseAllWaits() {
    while (!allWaitActions.empty()) {
        const auto first = allWaitActions.begin();
        // Copied and erased before the call: the handle erases its own id, which would otherwise
        // destroy the function while it runs. Starting again from begin() also picks up waits
        // taken during a call.
        CoreGameController::WaitHandle handle = first->second;
        allWaitActions.erase(first);
        handle();
    }
}

engine::Collider2D* GridObject::Collider() {
    // Looked up again on each call while none is held.
    if (!collider2D) collider2D = engine::Handle<engine::Collider2D>(gameObject().GetComponentInChildren<engine::Collider2D>(true));
    return collider2D.Get();
}

void GridObject::OnDestroy() {
    ClearFromBoard();
    // The loop runs over a copy because erasing from the map being iterated would invalidate the
    // iterator.
    auto pending = allWaitActions;  // invoking erases from the map
    for (auto& [id, handle] : pending) handle();
}

std::vector<StageCell*> GridObject::FootprintCells(::BoardPosition position) const {
    const StageScript* board = StageScript::Of(*this);
    return board ? board->GetCells(position.Column(), position.Row(), Width(), Height()) : std::vector<StageCell*>{};
}
