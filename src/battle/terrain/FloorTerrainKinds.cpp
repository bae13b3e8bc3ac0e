/*
 * Sets a floor behind its cell on arrival and splits its exit in two: the board side ends at once,
 * while the object lives until the view's fade calls back.
 */
#include "src/battle/terrain/FloorTerrainKinds.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/battle/terrain/TerrainViews.h"

void FloorTerrainScript::Init(::BoardPosition position, SourcePtr terrainSource,
                              const engine::Dictionary& terrainParameters) {
    GroundTerrainScript::Init(position, std::move(terrainSource), terrainParameters);
    if (const StageCell* cell = ParentCell())
        transform().SetPosition(cell->transform().Position() + engine::Vec3{0, 0, INITIAL_OFFSET});
    if (GroundTerrainView* view = View()) view->Spawn();
    // The enter subscription made by the base Init reports later arrivals; enemies already
    // standing here are picked up by this call.
    InvokeCurrentGridObjects();
}

void FloorTerrainScript::ExitAnimation() {
    if (exitAnimationPlayed) return;
    exitAnimationPlayed = true;
    // A handle, since the object may be gone before the fade ends.
    auto destroy = [self = engine::Handle<FloorTerrainScript>(this)] {
        if (FloorTerrainScript* terrain = self.Get()) engine::Destroy(&terrain->gameObject());
    };
    if (GroundTerrainView* view = View())
        view->FadeOut(destroy);
    else
        destroy();
    CleanUp();
    RemoveEffects();
}

GroundTerrainView* FloorTerrainScript::View() const { return gameObject().GetComponentInChildren<GroundTerrainView>(true); }
