#pragma once
// One square of the battle board. It records which grid object occupies it on each
// GridLayer (at most one per layer) and tells listeners when an occupant arrives or leaves.
// It is a target of its own (skills that aim at squares aim at cells) and an effect carrier
// (lingering board effects attach to cells).
//
// The cell does not own its occupants: they are destroyed by their own code and clear
// themselves from the board when they go. An occupant is recorded in every cell of its
// footprint; the object remembers only its bottom-left cell.

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "src/battle/board/BoardPosition.h"
#include "src/model/GridLayer.h"
#include "src/battle/effects/Effects.h"
#include "src/battle/effects/IEffectable.h"
#include "src/battle/heroes/ITarget.h"

class EnemyScript;
class GridObject;

/// Whether the object recorded on a cell also moves under it: parented, placed at it.
struct CellPlacement {
    bool parentToCell = false;
    bool repositionToCell = false;
};

class StageCell : public engine::Component, public ITarget, public IEffectable {
public:
    using LayerList = std::vector<GridLayer>;

    /// (cell, object) when an object becomes the occupant of a layer.
    engine::Event<StageCell*, GridObject*> OnGridObjectEnter;
    /// (cell, object) when an object stops being the occupant of a layer.
    engine::Event<StageCell*, GridObject*> OnGridObjectExit;

    // ---- occupancy ----
    /// Empties every layer and the tags; effects and the enter and exit listeners stay (each
    /// listener's owner unsubscribes itself).
    void ResetCell();
    using Placement = CellPlacement;
    /// Records `gridObject` (or nothing) on `gridLayer`; see the .cpp for the events.
    void SetGridObject(GridObject* gridObject, GridLayer gridLayer, Placement placement = {});
    /// Empties `layer` (an exit event when it held something).
    void ClearCell(GridLayer layer) { SetGridObject(nullptr, layer, {.parentToCell = true, .repositionToCell = true}); }
    GridObject* GetGridObject(GridLayer layer) const;
    /// Moves the occupant of `oldLayer` to `newLayer` (overwriting it) and empties `oldLayer`;
    /// raises nothing.
    void ChangeLayer(GridLayer oldLayer, GridLayer newLayer);
    /// A new list of the occupants, in layer order from Block to Wall.
    std::vector<GridObject*> GetAllGridObjects() const;
    /// The first occupant over `gridLayers` in their order, or null.
    GridObject* GetAnyGridObject(const LayerList& gridLayers) const;
    /// The first occupant of the blocking layers, or null.
    GridObject* GetAnyGridObject() const;
    bool IsEmpty(GridLayer layer) const { return GetGridObject(layer) == nullptr; }
    bool IsEmpty(const LayerList& layers) const { return GetAnyGridObject(layers) == nullptr; }
    /// The first enemy among the blocking layers' occupants, or null.
    EnemyScript* Enemy() const;
    /// True when an occupant here (GetAllGridObjects' layers) collides with `mover` at `at`, asked
    /// over `layers` (GridObject::CanCollideWith); no list.
    bool AnyOccupantCollides(const GridObject* mover, ::BoardPosition at, const LayerList* layers = nullptr) const;
    /// True when `fromPosition` is this cell, or when no occupant here collides with
    /// `gridObject` coming into this cell.
    bool CanEnterFrom(const GridObject* gridObject, ::BoardPosition fromPosition) const;
    /// True when `toPosition` is this cell, or when no occupant here collides with
    /// `gridObject` at `toPosition`.
    bool CanExitTo(const GridObject* gridObject, ::BoardPosition toPosition) const;

    ::BoardPosition BoardPosition() const { return boardPosition_; }
    void SetBoardPosition(::BoardPosition position) { boardPosition_ = position; }

    // ---- ITarget ----
    ::TargetGroup TargetGroup() const override { return ::TargetGroup::StageCell; }
    StageCell* AsCell() override { return this; }
    TagSet& Tags() override { return tags_; }
    engine::Vec3 Position() const override;
    bool isNull() const override;
    /// A cell takes no damage: a new miss.
    TargetHitInfo Damage(const DamageRequest& request) override;
    /// A cell heals nothing: 0.
    float Heal(float amount, const SourcePtr& source) override;

    // ---- IEffectable ----
    Effect* AddEffect(Effect* effect, std::string_view typeName, std::shared_ptr<Source> source, int duration,
                      const engine::Dictionary& parameters) override;
    void RemoveEffect(Effect* effect, bool removeUncleansable) override;
    Effects& AttachedEffects() override { return attachedEffects; }
    engine::GameObject& gameObject() const override { return Component::gameObject(); }
    /// The cell's own transform.
    engine::Transform& ViewParent() override { return transform(); }
    engine::Event<Effect*>& EffectAddedDelegate() override { return effectAdded_; }
    engine::Event<Effect*>& EffectRemovedDelegate() override { return effectRemoved_; }

protected:
    void Awake() override;

private:
    ::BoardPosition boardPosition_;
    TagSet tags_;
    std::map<GridLayer, engine::Handle<GridObject>> allGridObjects;
    Effects attachedEffects;
    engine::Event<Effect*> effectAdded_;
    engine::Event<Effect*> effectRemoved_;
};
