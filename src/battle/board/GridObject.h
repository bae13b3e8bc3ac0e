#pragma once
// Base of everything that occupies cells of the board: enemies, power-ups, terrain and the
// placeholder object.
//
// An object covers a footprint of Width x Height cells growing up and to the right from its
// parent cell (the bottom-left one) on its one GridLayer. The cells record the occupancy; the
// object remembers only its parent cell and keeps the cells in step when it moves, changes
// layer or leaves. A footprint may reach past the top or right edge (an object still
// entering the board): only the cells that exist record it.
//
// The battle drives every board object through the turn hooks, each pass followed by its
// wait barrier; an object that needs time takes a handle with Wait() and invokes it when
// done. Wait handles an object still holds are invoked when it is destroyed, so the battle
// never waits for an object that no longer exists.

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Component.h"
#include "src/battle/board/BoardPosition.h"
#include "src/model/GridLayer.h"
#include "src/battle/controller/CoreGameController.h"

class StageCell;

class GridObject : public engine::Component {
public:
    using LayerList = std::vector<GridLayer>;

    /// The layers whose occupants block each other, in this order: Block, IntangibleBlock.
    static const LayerList& BlockingLayers();
    /// True for Ground, GroundAcid and GroundArctic.
    static bool IsGroundLayer(GridLayer layer);

    virtual GridLayer Layer() const { return layer_; }
    virtual void SetLayer(GridLayer layer) { layer_ = layer; }
    virtual int Height() const { return height_; }
    virtual void SetHeight(int height) { height_ = height; }
    virtual int Width() const { return width_; }
    virtual void SetWidth(int width) { width_ = width; }

    /// (object, old position, new position) after every SetBoardPosition.
    engine::Event<GridObject*, ::BoardPosition, ::BoardPosition> OnBoardPositionChanged;

    /// The visual centre of the footprint: the object sits on its parent cell's centre.
    virtual engine::Vec2 ViewCenter() const;
    virtual engine::Vec3 ViewCenter3() const { return {ViewCenter(), 0}; }

    /// The footprint's bottom-left cell, or null while the object is not on the board.
    virtual StageCell* ParentCell() const { return parentCell_.Get(); }
    /// This grid object as an enemy, else nullptr, without a cast (a cell asks it of each layer).
    virtual EnemyScript* AsEnemy() { return nullptr; }
    virtual void SetParentCell(StageCell* cell);
    /// The parent cell's position, or the zero position without one.
    virtual ::BoardPosition BoardPosition() const;

    // ---- turn hooks, in the order the battle calls them; the base does nothing, each kind
    // supplies the ones it acts on ----
    virtual void OnGameStart() {}
    virtual void OnTurnStart() {}
    virtual void OnPreAction() {}
    virtual void OnAction() {}
    virtual void OnPostAction() {}
    virtual void OnMove() {}
    virtual void OnPostMove() {}
    virtual void OnTurnEnd() {}
    /// A ball passed through the object.
    virtual void OnBallPassThrough() {}

    /// True when `gridObject` is present, is not this object, and this object's layer is
    /// one of `layers` (BlockingLayers when null). The base ignores the position.
    virtual bool CanCollideWith(const GridObject* gridObject, ::BoardPosition boardPosition,
                                const LayerList* layers = nullptr) const;
    /// Whether the footprint fits at `newPosition` with nothing there blocking it; an object
    /// fully on the board must stay on it. O(footprint cells).
    virtual bool CanMoveTo(::BoardPosition newPosition, const LayerList* layers = nullptr) const;
    /// One row toward the heroes, clamped at row 0.
    virtual ::BoardPosition GetNextMovePosition() const;
    /// The objects this one would collide with moving to `newPosition` (see the .cpp).
    virtual std::vector<GridObject*> CollidingObjectsAtPosAndHere(::BoardPosition newPosition, bool stopAfterFirst,
                                                                  const LayerList* layers = nullptr) const;
    /// The occupants of the footprint's cells at `basePosition` and `targetPosition` that
    /// collide with this object at `targetPosition`, each once, in the order found.
    std::vector<GridObject*> CollidingObjectsAtPos(::BoardPosition basePosition, ::BoardPosition targetPosition,
                                                   bool stopAfterFirst, const LayerList* layers = nullptr) const;
    /// Moves the footprint: leaves the old cells it no longer covers (exit events), records
    /// itself in the new ones (enter events where the occupant changed), then raises
    /// OnBoardPositionChanged. With `reposition` the object moves onto its new parent cell.
    virtual void SetBoardPosition(::BoardPosition newPosition, bool reposition);
    /// Moves the occupancy of every footprint cell to `newLayer` (a taken cell is logged and
    /// kept), then takes the layer and puts the collider on the matching physics layer.
    virtual void ChangeLayer(GridLayer newLayer);
    /// Clears every footprint cell that records this object on its layer (exit events).
    virtual void ClearFromBoard();
    virtual bool ContainsBoardPosition(::BoardPosition boardPosition) const;
    /// The footprint's positions, rows outside and columns inside, clamped and each once.
    virtual std::vector<::BoardPosition> GetContainedBoardPositions() const;
    /// Destroys the object and reports true; enemies decide for themselves.
    virtual bool KillOrDestroy(const CoreGameController::SourcePtr& source, bool killBosses);
    /// The start cell's world position, or the origin without one.
    virtual engine::Vec3 GetStartPositionMovementVector(const StageCell* startCell, const StageCell* endCell) const;
    /// The end cell's world position (where water there says, for water), or the origin
    /// without one.
    virtual engine::Vec3 GetEndPositionMovementVector(const StageCell* endCell) const;

    /// A battle wait handle that this object holds until it is invoked or the object is
    /// destroyed, whichever comes first.
    CoreGameController::WaitHandle Wait();
    /// Wait handles taken and not yet invoked.
    size_t HeldWaitCount() const { return allWaitActions.size(); }
    /// Invokes every wait handle still held, in the order taken: an interrupted enemy lets the
    /// battle go on without the animation it broke off.
    void ReleaseAllWaits();

    /// The first collider on the object or its children, found on first need.
    engine::Collider2D* Collider();

    float MoveAnimationSpeed = 1;
    float MoveAnimationDelay = 0;

protected:
    /// Clears the object from the board and releases its wait handles; kinds that extend
    /// it run this too.
    void OnDestroy() override;

private:
    /// The existing cells of the footprint at `position`, columns outside and rows inside.
    std::vector<StageCell*> FootprintCells(::BoardPosition position) const;

    GridLayer layer_ = GridLayer::None;
    int height_ = 1;
    int width_ = 1;
    engine::Handle<StageCell> parentCell_;
    std::map<uint64_t, CoreGameController::WaitHandle> allWaitActions;
    uint64_t nextWaitId_ = 0;
    engine::Handle<engine::Collider2D> collider2D;
};
