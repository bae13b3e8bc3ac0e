// The terrain views on the virtual clock: the base hidden until it spawns, the grow and fade-in
// to each view's colour and the completion at its end, a fade-out that cuts off a running spawn
// without its completion (and one before any spawn that still completes), the splashes and the
// submerge effect of an enemy entering and leaving, and a floor tile that keeps its own colour
// when it spawns again half faded.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "src/battle/terrain/TerrainViews.h"
#include "src/foundation/InstanceManager.h"
#include "tests/support/ColourChecks.h"

namespace {

constexpr double kFrame = 1.0 / 60;

class TerrainViews : public ::testing::Test {
protected:
    ~TerrainViews() override { InstanceManager::Reset(); }

    void RunSeconds(double seconds) {
        for (int frames = int(std::lround(seconds / kFrame)); frames > 0; --frames) engine.Step();
    }
    template <class V>
    V* Make(engine::Color tileColour = engine::Color::White()) {
        V* view = BuildTerrainView<V>(engine::GameObject::Create("Terrain")->transform(), "waterSurface", 1);
        view->waterBase->color = tileColour;
        return view;
    }
    static engine::GameObject& Base(const TerrainSurfaceView& view) { return view.waterBase->gameObject(); }
    static float Scale(const TerrainSurfaceView& view) { return Base(view).transform().LocalScale().x; }

    engine::Engine engine{engine::EngineConfig{.frameSeconds = kFrame}};
};

TEST_F(TerrainViews, TheBaseGrowsInToItsColourAndTellsWhenItHasGrown) {
    const engine::Color acid{0.55f, 0.9f, 0.2f, 1};
    struct Case {
        const char* name;
        std::function<TerrainSurfaceView*()> make;
        engine::Color colour;
    } cases[] = {
        {"water", [this] { return Make<DeepWaterTerrain>(); }, DeepWaterTerrain::waterBaseColor},
        {"acid floor", [this, acid] { return Make<GroundTerrainView>(acid); }, acid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TerrainSurfaceView* view = c.make();
        EXPECT_FALSE(Base(*view).ActiveSelf()) << "hidden until it spawns";
        EXPECT_FALSE(view->waterBaseFx->IsPlaying());
        EXPECT_FALSE(view->submergeFx->IsPlaying());
        int completions = 0;
        view->Spawn([&completions] { ++completions; });
        EXPECT_TRUE(Base(*view).ActiveSelf());
        EXPECT_TRUE(view->waterBaseFx->IsPlaying());
        RunSeconds(TerrainSurfaceView::SPAWN_TIME / 2);
        EXPECT_NEAR(Scale(*view), 0.5f, 0.05f) << "linear";
        EXPECT_EQ(completions, 0);
        EXPECT_LT(view->waterBase->color.a, c.colour.a);
        RunSeconds(TerrainSurfaceView::SPAWN_TIME / 2 + 2 * kFrame);
        EXPECT_EQ(completions, 1);
        EXPECT_FLOAT_EQ(Scale(*view), 1);
        testsupport::ExpectColour(view->waterBase->color, c.colour, "base", 1e-3f);
    }
}

TEST_F(TerrainViews, AFadeOutCutsOffTheSpawnAndEndsClearAndStill) {
    struct Case {
        const char* name;
        std::function<TerrainSurfaceView*()> make;
        engine::Color clear;
    } cases[] = {
        {"water", [this] { return Make<DeepWaterTerrain>(); }, DeepWaterTerrain::waterBaseColorClear},
        // A floor of any colour fades out to the water's clear colour.
        {"ice floor", [this] { return Make<GroundTerrainView>({0.7f, 0.9f, 1, 1}); },
         GroundTerrainView::waterBaseColorClear},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TerrainSurfaceView* view = c.make();
        int spawned = 0, gone = 0;
        view->Spawn([&spawned] { ++spawned; });
        view->PlayFilled();
        RunSeconds(0.3);
        view->FadeOut([&gone] { ++gone; });
        EXPECT_FALSE(view->waterBaseFx->IsPlaying());
        EXPECT_FALSE(view->submergeFx->IsPlaying());
        EXPECT_FLOAT_EQ(Scale(*view), 1) << "the shrink starts from full size";
        RunSeconds(TerrainSurfaceView::REMOVE_TIME - 0.1);
        EXPECT_EQ(gone, 0);
        RunSeconds(0.1 + 2 * kFrame);
        EXPECT_EQ(gone, 1);
        EXPECT_EQ(spawned, 0) << "the cut-off spawn never completes";
        EXPECT_FLOAT_EQ(Scale(*view), 0);
        testsupport::ExpectColour(view->waterBase->color, c.clear, "base", 1e-3f);
        RunSeconds(1);
        EXPECT_EQ(spawned + gone, 1) << "nothing runs late";
    }
}

TEST_F(TerrainViews, AnEnemyEnteringSplashesAndSubmergesAndLeavingSplashesOut) {
    DeepWaterTerrain* water = Make<DeepWaterTerrain>();
    water->Spawn();
    RunSeconds(1);
    // Leaving water nobody entered: only the splash, the submerge effect stays off.
    water->PlayEmptied();
    engine.Step();
    EXPECT_GT(water->splashOut->ParticleCount(), 0);
    EXPECT_EQ(water->splashIn->ParticleCount(), 0);
    EXPECT_FALSE(water->submergeFx->IsPlaying());
    RunSeconds(1);

    water->PlayFilled();
    engine.Step();
    EXPECT_GT(water->splashIn->ParticleCount(), 0);
    EXPECT_TRUE(water->submergeFx->IsPlaying());
    RunSeconds(1);
    EXPECT_TRUE(water->submergeFx->IsPlaying()) << "for as long as the enemy stays";
    EXPECT_GT(water->submergeFx->ParticleCount(), 0);

    water->PlayEmptied();
    engine.Step();
    EXPECT_GT(water->splashOut->ParticleCount(), 0);
    EXPECT_FALSE(water->submergeFx->IsPlaying());
    EXPECT_TRUE(water->waterBaseFx->IsPlaying()) << "the surface itself goes on";
}

TEST_F(TerrainViews, AFadeOutBeforeAnySpawnStillTellsItsEnd) {
    // Water removed in the frame it was made: the terrain waits on this completion.
    DeepWaterTerrain* water = Make<DeepWaterTerrain>();
    int gone = 0;
    water->FadeOut([&gone] { ++gone; });
    RunSeconds(TerrainSurfaceView::REMOVE_TIME + 2 * kFrame);
    EXPECT_EQ(gone, 1);
    EXPECT_FLOAT_EQ(Scale(*water), 0);
}

TEST_F(TerrainViews, AFloorSpawnedAgainHalfFadedKeepsItsOwnColour) {
    const engine::Color acid{0.55f, 0.9f, 0.2f, 1};
    GroundTerrainView* floor = Make<GroundTerrainView>(acid);
    floor->Spawn();
    RunSeconds(TerrainSurfaceView::SPAWN_TIME / 3);
    floor->Spawn();
    RunSeconds(TerrainSurfaceView::SPAWN_TIME + 2 * kFrame);
    testsupport::ExpectColour(floor->waterBase->color, acid, "base", 1e-3f);
    testsupport::ExpectColour(floor->BaseColor(), acid, "base", 1e-3f);
}

}  // namespace
