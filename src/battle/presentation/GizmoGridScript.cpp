/*
 * Overlays the board cells and hero slots with sprites and tints those the current targets cover.
 * Entering the CoreGame state rebuilds the overlay; UpdateGizmoGrid then clears it, collects the
 * sprites under the targets and paints them, and CancelGizmoGrid blanks it again. For valid
 * targets two routines work together: one runs the flash by changing dynamicCellColor, the other
 * copies that colour to the marked cells. Because they are separate, the targets can change
 * without restarting the flash.
 */
#include "src/battle/presentation/GizmoGridScript.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "src/app/GameController.h"
#include "src/battle/board/GridObject.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/foundation/ZVDebug.h"

namespace {

// The position is in world space, so it is set after parenting. A missing template gives an empty
// handle, which the painting code skips.
engine::Handle<engine::SpriteRenderer> Instantiate(const char* path, engine::Transform& parent, engine::Vec3 position) {
    engine::GameObject* object = engine::Templates::Instantiate(path, &parent);
    if (!object) return {};
    object->transform().SetPosition(position);
    return engine::Handle<engine::SpriteRenderer>(object->GetComponent<engine::SpriteRenderer>());
}

// Targets may cover the same cell; each sprite is listed once, and a null one, such as for a
// position off the board, is dropped.
void AddOnce(GizmoGridScript::SpriteList& cells, engine::SpriteRenderer* sprite) {
    if (!sprite) return;
    const engine::Handle<engine::SpriteRenderer> handle(sprite);
    if (std::find(cells.begin(), cells.end(), handle) == cells.end()) cells.push_back(handle);
}

}  // namespace

void GizmoGridScript::Awake() {
    // The lambda holds a bare this, so the subscription kept in stateChanged must not outlive the
    // component.
    if (GameController* spine = GameController::instance())
        stateChanged = spine->GameStateChangedDelegate.Subscribe([this](GameState state) {
            InitGizmoGridToCurrentStage(state);
        });
}

// ---- building ------------------------------------------------------------------------------

void GizmoGridScript::InitGizmoGridToCurrentStage(GameState state) {
    if (state != GameState::CoreGame) return;
    // Must come before the lists are emptied: it stops the running routines and blanks the old
    // sprites through those lists.
    CancelGizmoGrid();
    if (engine::GameObject* last = grid.Get()) engine::Destroy(last);
    gizmoCells.clear();
    heroGizmoCells.clear();
    if (!StageScript::Of(*this)) {
        ZVDebug::LogError("There is no stage to create a grid on.", this);
        return;
    }
    BuildGrid();
    // Fresh sprites still have their template's colour; this makes them transparent until the
    // first update.
    ClearGizmoGrid();
}

// The grid hangs below the battle's object and so goes away with it. Without a board, controller
// or battle object the lists stay empty, and later painting finds nothing to paint.
void GizmoGridScript::BuildGrid() {
    const StageScript* board = StageScript::Of(*this);
    const CoreGameController* controller = board ? BattleLink::Of(*board) : nullptr;
    engine::GameObject* battle = controller ? controller->State().CoreGameGO.Get() : nullptr;
    if (!battle) return;
    engine::GameObject* root = engine::GameObject::Create("GizmoGrid", &battle->transform());
    grid = root->handle();
    const float z = transform().Position().z;
    // Every position gets an empty handle first, so a position without a cell keeps its place and
    // column 2, row 3 is found at [2][3] regardless of gaps.
    gizmoCells.assign(size_t(board->Columns), SpriteList(size_t(board->Rows)));
    for (int column = 0; column < board->Columns; ++column)
        for (int row = 0; row < board->Rows; ++row)
            if (const StageCell* cell = board->GetCell(column, row)) {
                const engine::Vec3 at{cell->transform().Position().xy(), z};
                gizmoCells[size_t(column)][size_t(row)] = Instantiate(CellTemplatePath, root->transform(), at);
            }
    // A slot without a transform still adds an empty handle, which keeps the list index equal to
    // the slot number.
    for (int slot = 0; slot < board->HeroPositionsCount(); ++slot) {
        const engine::Transform* place = board->GetHeroSlotTransform(slot);
        heroGizmoCells.push_back(place ? Instantiate(HeroCellTemplatePath, root->transform(), place->Position())
                                       : engine::Handle<engine::SpriteRenderer>());
    }
}

// ---- painting ------------------------------------------------------------------------------

void GizmoGridScript::UpdateGizmoGrid(const std::vector<ITarget*>& targets, bool isTargetable,
                                      bool overrideTargeting) {
    // Returns before anything is cleared, so a disabled grid keeps what it last showed.
    if (!IsEnabled && !overrideTargeting) return;
    OnGizmoUpdated.Invoke();
    // The old repaint must stop before the clearing, or it would colour the previous cells again
    // on its next frame.
    StopGizmoUpdateRoutine();
    ClearGizmoGrid();
    const SpriteList cells = TargetCells(targets);
    if (isTargetable) {
        // Flashes only on the change from not targetable to targetable. While targets stay valid,
        // newly covered cells join the flash where it stands, or take activeColor if it has
        // finished.
        if (!prevIsTargetable) StartFlash();
        SetSprites(cells, gizmoAvailableSpriteName);
        StartRepaint(cells);
    } else {
        StopDynamicCellColorRoutine();
        SetSprites(cells, gizmoUnavailableSpriteName);
        Paint(cells, inactiveColor);
    }
    prevIsTargetable = isTargetable;
}

void GizmoGridScript::StartFlash() {
    StopDynamicCellColorRoutine();
    // The values are passed as parameters, not captured: a coroutine keeps copies of its
    // parameters, while the captures would die with the temporary lambda at its first suspension.
    colorRoutine = StartRoutine([](GizmoGridScript* self, float time, engine::Color to) -> engine::Routine {
        for (float elapsed = 0; elapsed < time; elapsed += engine::Time::Current().DeltaTime()) {
            const float progress = std::clamp(elapsed / time, 0.0f, 1.0f);
            self->dynamicCellColor = engine::Color::Lerp(self->flashActiveColor, to, progress);
            co_await engine::WaitFrames(1);
        }
        // The loop stops short of full progress, so the end colour is set explicitly. With a time
        // of 0.25 s and frames of 0.1 s, progress runs 0, 0.4, 0.8 and then lands here.
        self->dynamicCellColor = to;
    }(this, FlashTime, activeColor));
}

// The routine takes its own copy of the list, since the caller's list is a local that is gone
// before the next frame.
void GizmoGridScript::StartRepaint(const SpriteList& cells) {
    // No last paint at the end: the cells keep the colour the flash had reached.
    cellRoutine = StartRoutine([](GizmoGridScript* self, float time, SpriteList painted) -> engine::Routine {
        for (float elapsed = 0; elapsed < time; elapsed += engine::Time::Current().DeltaTime()) {
            Paint(painted, self->dynamicCellColor);
            co_await engine::WaitFrames(1);
        }
    }(this, FlashTime, cells));
}

// Changes colours only; a repaint still running would undo it, so callers stop that routine first.
void GizmoGridScript::ClearGizmoGrid() {
    for (const SpriteList& column : gizmoCells) Paint(column, engine::Color::Clear());
    Paint(heroGizmoCells, engine::Color::Clear());
}

void GizmoGridScript::CancelGizmoGrid() {
    OnGizmoCancelled.Invoke();
    StopGizmoUpdateRoutine();
    StopDynamicCellColorRoutine();
    ClearGizmoGrid();
    // Makes the next valid target flash again from the start.
    prevIsTargetable = false;
}

void GizmoGridScript::StopGizmoUpdateRoutine() {
    StopRoutine(cellRoutine);
    cellRoutine = {};
}

void GizmoGridScript::StopDynamicCellColorRoutine() {
    StopRoutine(colorRoutine);
    colorRoutine = {};
}

void GizmoGridScript::Paint(const SpriteList& cells, engine::Color color) {
    for (const auto& cell : cells)
        if (engine::SpriteRenderer* sprite = cell.Get()) sprite->color = color;
}

void GizmoGridScript::SetSprites(const SpriteList& cells, const std::string& name) {
    for (const auto& cell : cells)
        if (engine::SpriteRenderer* sprite = cell.Get()) sprite->SetSprite(SpriteCollection, name);
}

// ---- what the targets cover ----------------------------------------------------------------

GizmoGridScript::SpriteList GizmoGridScript::TargetCells(const std::vector<ITarget*>& targets) const {
    SpriteList cells;
    for (ITarget* target : targets) {
        if (!target || target->isNull()) continue;
        // The order matters: a target that resolves to a grid object marks its whole footprint,
        // and only the others are tried as a cell or a hero. Any other target marks nothing.
        if (const GridObject* object = Targeting::GetGridObjectFromTarget(target, true))
            MarkGridObjectCells(*object, cells);
        else if (const auto* cell = dynamic_cast<StageCell*>(target))
            AddOnce(cells, CellSprite(cell->BoardPosition()));
        else if (const auto* hero = dynamic_cast<HeroScript*>(target))
            AddOnce(cells, HeroSlotSprite(hero->HeroSlotIndex));
    }
    return cells;
}

void GizmoGridScript::MarkGridObjectCells(const GridObject& object, SpriteList& cells) const {
    // An object with neither width nor height still marks the one cell at its board position.
    if (object.Width() > 0 || object.Height() > 0) {
        for (const BoardPosition position : object.GetContainedBoardPositions()) AddOnce(cells, CellSprite(position));
        return;
    }
    AddOnce(cells, CellSprite(object.BoardPosition()));
}

// Gives null for positions outside the grid, as when an object reaches past the edge, and for any
// position while no grid is built. Negative values are rejected before the cast to size_t.
engine::SpriteRenderer* GizmoGridScript::CellSprite(BoardPosition position) const {
    const int column = position.Column(), row = position.Row();
    if (column < 0 || size_t(column) >= gizmoCells.size()) return nullptr;
    const SpriteList& cells = gizmoCells[size_t(column)];
    return row >= 0 && size_t(row) < cells.size() ? cells[size_t(row)].Get() : nullptr;
}

engine::SpriteRenderer* GizmoGridScript::HeroSlotSprite(int slot) const {
    return slot >= 0 && size_t(slot) < heroGizmoCells.size() ? heroGizmoCells[size_t(slot)].Get() : nullptr;
}
