/*
 * Checks the life of spawned effects and which touches count as hitting the HUD. An effect is made
 * from a registered template, placed and scaled, and removed after its time with a callback just
 * before; the tests follow it through a handle while game time is stepped. The HUD test places
 * colliders on several layers and asks about points on them. Templates and singletons are global,
 * so each test registers and clears them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/battle/presentation/HUD.h"
#include "src/foundation/InstanceManager.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVToolGeometry.h"
#include "src/foundation/ZVToolScreen.h"
#include "tests/support/LogCapture.h"

namespace {

class SpawnedEffects : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Templates::Register("Effects/Spark", [](engine::Transform* parent) {
            return engine::GameObject::Create("Spark", parent);
        });
    }
    // Runs before the fixture's members are destroyed, so the singletons are reset while the
    // engine still exists.
    void TearDown() override {
        engine::Templates::Clear();
        InstanceManager::Reset();
    }
    // Steps until game time has reached the end, so it may overshoot by part of a frame. The
    // checks keep 0.1 s or more away from the moment they test.
    void RunSeconds(double seconds) {
        const double end = engine.time().GameTime() + seconds;
        while (engine.time().GameTime() < end) engine.Step();
    }

    engine::Engine engine;
    testsupport::LogCapture log;
};

TEST_F(SpawnedEffects, AnEffectIsPlacedScaledAndGoesAfterItsTimeWithItsCallbackFirst) {
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    parent->transform().SetPosition({5, 0, 0});
    // Records one entry per call, so a single comparison shows both that the callback ran once and
    // that the object still existed then.
    std::vector<bool> aliveAtCallback;
    engine::GameObject* spark = ZVTool::SpawnParticleSystem(
        "Effects/Spark", {1, 2, 3}, 0.5f,
        [&] { aliveAtCallback.push_back(engine::World::Current().Find("Spark") != nullptr); }, 2, 3,
        &parent->transform());
    ASSERT_NE(spark, nullptr);
    // The handle turns false when the object is destroyed; the raw pointer must not be used after
    // that.
    engine::Handle<engine::GameObject> handle = engine::MakeHandle(spark);
    // The parent stands at x = 5, so keeping world x = 1 means a local x of -4. Treating the
    // position as local would put the effect at 6.
    EXPECT_EQ(spark->transform().Position(), (engine::Vec3{1, 2, 3})) << "re-parented keeping its world position";
    EXPECT_EQ(spark->transform().Parent(), &parent->transform());
    EXPECT_EQ(spark->transform().LocalScale(), (engine::Vec3{2, 3, 1}));

    // The effect's time is 0.5 s: the first check comes at about 0.4 s and the second at about 0.7
    // s.
    RunSeconds(0.4);
    EXPECT_TRUE(handle) << "still there before its time";
    EXPECT_TRUE(aliveAtCallback.empty());
    RunSeconds(0.3);
    EXPECT_FALSE(handle);
    EXPECT_EQ(aliveAtCallback, std::vector<bool>{true}) << "the callback runs once, just before the object goes";
}

TEST_F(SpawnedEffects, WithoutATimeTheEffectStaysAndAnUnknownTemplateCallsBackAtOnce) {
    int callbacks = 0;
    engine::Handle<engine::GameObject> kept =
        engine::MakeHandle(ZVTool::SpawnParticleSystem("Effects/Spark", {}, 0, [&] { ++callbacks; }));
    RunSeconds(2);
    EXPECT_TRUE(kept);
    EXPECT_EQ(callbacks, 0);

    // No step follows, so the callback has to run inside the call itself even though a time of 1 s
    // was given.
    EXPECT_EQ(ZVTool::SpawnParticleSystem("Effects/Missing", {}, 1, [&] { ++callbacks; }), nullptr);
    EXPECT_EQ(callbacks, 1) << "callers waiting for the effect's end go on";
    EXPECT_TRUE(log.Contains("Effects/Missing"));
}

TEST_F(SpawnedEffects, TheHudCameraDrawsTheUiLayersAndTouchesOnTheUiLayerCountAsHud) {
    // Has to come before HUD::instance(), which creates the HUD root; afterwards the null case
    // could no longer be seen.
    EXPECT_EQ(ZVTool::GetHUDCamera(), nullptr) << "no HUD root is made by asking";
    EXPECT_FALSE(ZVTool::IsTouchingHUD({0, 0, 0}));

    ASSERT_NE(HUD::instance(), nullptr);
    engine::Camera* hud = ZVTool::GetHUDCamera();
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->DrawsLayer(ZVConst::LAYER_HUD));
    EXPECT_TRUE(hud->DrawsLayer(ZVConst::LAYER_HORIZONTAL_SCROLL));
    EXPECT_FALSE(hud->DrawsLayer(ZVConst::LAYER_ENEMY));

    // The boxes are 1 unit wide and 3 apart, so each point asked about below lies in one box at
    // most, and the answer depends on that box's layer alone.
    auto box = [](const char* name, engine::Vec3 at, int layer) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform().SetPosition(at);
        object->SetLayer(layer);
        object->AddComponent<engine::BoxCollider2D>(engine::Vec2{1, 1});
    };
    box("Scroll", {0, 0, 0}, ZVConst::LAYER_HORIZONTAL_SCROLL);
    box("Bar", {3, 0, 0}, ZVConst::LAYER_HUD);
    box("Enemy", {-3, 0, 0}, ZVConst::LAYER_ENEMY);
    engine.Step();
    EXPECT_TRUE(ZVTool::IsTouchingHUD({0, 0, 0}));
    EXPECT_FALSE(ZVTool::IsTouchingHUD({3, 0, 0})) << "the HUD layer is hit, but only the UI layer counts";
    EXPECT_FALSE(ZVTool::IsTouchingHUD({-3, 0, 0})) << "other layers are not cast against";
    EXPECT_FALSE(ZVTool::IsTouchingHUD({8, 8, 0}));
}

}  // namespace
