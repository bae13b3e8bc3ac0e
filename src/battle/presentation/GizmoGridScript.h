#pragma once
// The preview of manual targeting: while the player drags a hero's active skill over the
// board, the cells (and hero slots) the skill would hit at the pointed target light up. One
// flat sprite lies over every board cell and one over every hero slot, all clear until a
// targeting update paints some of them: at a valid aim point they flash from a bright colour
// to the active colour with the "GizmoAvailable" sprite, at an invalid one they show the
// "GizmoUnavailable" sprite in the inactive colour at once. The overlay decides nothing: the
// targeting view (and a scripted tutorial, which switches IsEnabled off and forces its own
// updates) tell it what to show.
//
// A component singleton for the run. Each change of the game state to CoreGame builds the
// sprites for the new board under the battle's root, so they go with the battle. The targets
// of an update are resolved to their sprites at once: the repaint routine holds handles to
// sprites, never the targets.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "src/battle/board/BoardPosition.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

class GridObject;
class ITarget;
enum class GameState : int;

class GizmoGridScript : public engine::Component {
public:
    using SpriteList = std::vector<engine::Handle<engine::SpriteRenderer>>;

    static constexpr const char* CellTemplatePath = "Prefabs/CoreGame/Targeting/GizmoCell";
    static constexpr const char* HeroCellTemplatePath = "Prefabs/CoreGame/Targeting/HeroGizmoCell";
    /// The collection of the two sprites below.
    static constexpr const char* SpriteCollection = "Targeting";
    /// Seconds of the flash and of the repaint routine.
    static constexpr float FlashTime = 0.3f;

    // ---- the look ----
    engine::Color inactiveColor{1, 0.3f, 0.25f, 0.75f};
    engine::Color activeColor{0.35f, 0.95f, 0.45f, 0.6f};
    engine::Color flashActiveColor{1, 1, 1, 0.95f};
    std::string gizmoAvailableSpriteName = "GizmoAvailable";
    std::string gizmoUnavailableSpriteName = "GizmoUnavailable";

    /// Updates are accepted (unless forced).
    bool IsEnabled = true;
    /// Raised by every accepted update, before it paints, and by every cancel: a lesson hides
    /// its hand while a target shows.
    engine::Event<> OnGizmoUpdated, OnGizmoCancelled;

    /// Builds the overlay for the battle's board when the state is CoreGame; logs "There is no
    /// stage to create a grid on." without a board. The last battle's sprites go.
    void InitGizmoGridToCurrentStage(GameState state);
    /// Repaints the overlay for the cells and hero slots `targets` cover (grid objects by every
    /// cell they cover, cells, heroes by the slot they stand in, as the hero boxes do; anything
    /// else marks nothing). A valid
    /// aim point after an invalid one (or a cancel) starts the flash; one after a valid one
    /// continues it. Nothing while IsEnabled is off, unless `overrideTargeting`. O(board).
    void UpdateGizmoGrid(const std::vector<ITarget*>& targets, bool isTargetable, bool overrideTargeting);
    /// Makes every sprite of the overlay clear (0, 0, 0, 0); their sprite names stay. O(board).
    void ClearGizmoGrid();
    /// Stops both routines, clears the overlay and forgets the last aim point's validity.
    void CancelGizmoGrid();
    void StopGizmoUpdateRoutine();
    void StopDynamicCellColorRoutine();

    // ---- read-only state ----
    /// The sprite over a board cell; null off the board or before a battle.
    engine::SpriteRenderer* CellSprite(BoardPosition position) const;
    /// The sprite over a hero slot; null for a slot the board lacks.
    engine::SpriteRenderer* HeroSlotSprite(int slot) const;
    /// The colour the flash has reached.
    engine::Color DynamicCellColor() const { return dynamicCellColor; }

protected:
    void Awake() override;

private:
    /// Builds the sprites of the battle's board under a new object of its root.
    void BuildGrid();
    /// The sprites the targets cover, each once.
    SpriteList TargetCells(const std::vector<ITarget*>& targets) const;
    void MarkGridObjectCells(const GridObject& object, SpriteList& cells) const;
    /// The flash from flashActiveColor to activeColor over FlashTime, into dynamicCellColor.
    void StartFlash();
    /// Paints `cells` with dynamicCellColor every frame for FlashTime.
    void StartRepaint(const SpriteList& cells);
    static void Paint(const SpriteList& cells, engine::Color color);
    static void SetSprites(const SpriteList& cells, const std::string& sprite);

    engine::Subscription stateChanged;
    engine::Handle<engine::GameObject> grid;
    /// [column][row].
    std::vector<SpriteList> gizmoCells;
    SpriteList heroGizmoCells;
    engine::Color dynamicCellColor;
    bool prevIsTargetable = false;
    engine::RoutineHandle colorRoutine;
    engine::RoutineHandle cellRoutine;
};
