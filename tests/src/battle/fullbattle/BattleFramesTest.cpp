// Whole seeded battles against the engine's shortcuts: a headless frame is drawn only when it
// is asked for, the frame's passes walk registries instead of scanning the world, and world
// transforms are cached. None of that may change a battle: drawing every frame plays the same
// battle and draws the same frames, and throughout a battle the registries list what a scan
// of the world finds, in its order, and every cached world value has the bits of a fresh walk
// up the parent chain.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponent.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Canvas.h"
#include "src/app/GameParameterTags.h"
#include "src/battle/controller/BattleStarters.h"
#include "tests/src/battle/fullbattle/ScriptedBattle.h"
#include "tests/support/GameRun.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int64_t kFrameCap = 40000;

// Floats as their exact bits, so that equal text is equal values.
std::string Exact(float v) {
    char text[24];
    std::snprintf(text, sizeof text, "%a", double(v));
    return text;
}
std::string Exact(engine::Rect r) { return Exact(r.x) + "," + Exact(r.y) + "," + Exact(r.width) + "," + Exact(r.height); }

/// One frame's records in drawing order: what each draws, where, and its clip.
std::string Describe(const engine::DrawList& frame) {
    std::string text;
    for (const engine::DrawRecord& r : frame.records) {
        text += std::to_string(int(r.kind)) + " " + r.sprite + " " + r.text + " " + Exact(r.rect) + " " +
                Exact(r.rotation) + " " + Exact(r.color.r) + Exact(r.color.a) + " " + Exact(r.position.x) +
                Exact(r.position.y) + (r.clip ? " clip " + Exact(*r.clip) : "") + "\n";
    }
    return text;
}

struct Played {
    std::string end;                  ///< the end parameters as JSON
    int64_t frames = 0;               ///< frames from the start to the end
    std::vector<std::string> drawn;   ///< every sampled frame, described
};

/// Plays a battle of `stage` with `seed` from the game's start-up; `afterFrame(engine, n)`
/// runs after the battle's n-th frame.
Played Play(const std::string& stage, uint64_t seed,
            const std::function<void(engine::Engine&, int64_t, Played&)>& afterFrame) {
    testsupport::LogCapture quiet;
    testsupport::TempFolder folder;
    engine::DataFolder::SetPath(folder.Path());
    Played played;
    {
        testsupport::GameRun run;
        run.engine.RunFrames(2);  // loading, then the menu
        GameController* spine = GameController::instance();
        if (!spine) {
            ADD_FAILURE() << "the game did not start";
            return played;
        }
        bool ended = false;
        BattleStarters::StartCoreGame(*spine, {.stage = StageRef::Design(stage),
                                               .enemyBaseLevel = 1,
                                               .team = fullbattle::FirstHeroes(),
                                               .gameType = GameType::Offline,
                                               .onComplete =
                                                   [&](const engine::Dictionary& end) {
                                                       ended = true;
                                                       played.end = engine::ToJson(engine::Value(end), -1);
                                                   },
                                               .seed = seed});
        fullbattle::ScriptedShooter shooter(seed);
        while (!ended && played.frames < kFrameCap) {
            shooter.BeforeFrame();
            run.engine.Step();
            afterFrame(run.engine, ++played.frames, played);
        }
        EXPECT_TRUE(ended) << stage << ": no end within " << kFrameCap << " frames";
    }
    engine::DataFolder::SetPath({});
    return played;
}

// ---- drawing every frame or on demand ------------------------------------------------------

constexpr int64_t kSampleEvery = 97;  // frames from one compared frame to the next

TEST(BattleFrames, DrawingEveryFrameOrOnlyWhenAskedPlaysTheSameBattleAndDrawsTheSameFrames) {
    // A designed wave; a stage with power-ups and terrain.
    for (const char* stage : {"Area00Stage03", "Area01Stage02"}) {
        SCOPED_TRACE(stage);
        const Played everyFrame = Play(stage, 5, [](engine::Engine& engine, int64_t frame, Played& played) {
            const engine::DrawList& drawn = engine.renderer().LastFrame();  // as a window draws them: all
            if (frame % kSampleEvery == 0) played.drawn.push_back(Describe(drawn));
        });
        const Played whenAsked = Play(stage, 5, [](engine::Engine& engine, int64_t frame, Played& played) {
            if (frame % kSampleEvery == 0) played.drawn.push_back(Describe(engine.renderer().LastFrame()));
        });
        ASSERT_FALSE(everyFrame.end.empty());
        EXPECT_EQ(whenAsked.end, everyFrame.end);
        EXPECT_EQ(whenAsked.frames, everyFrame.frames);
        ASSERT_EQ(whenAsked.drawn.size(), everyFrame.drawn.size());
        ASSERT_FALSE(everyFrame.drawn.empty());
        EXPECT_NE(everyFrame.drawn.front().find("\n"), std::string::npos) << "the sampled frames draw nothing";
        for (size_t i = 0; i < everyFrame.drawn.size(); ++i)
            ASSERT_EQ(whenAsked.drawn[i], everyFrame.drawn[i]) << "frame " << (i + 1) * kSampleEvery;
    }
}

// ---- registries and cached transforms against a fresh look -------------------------------

// What a scan of the world gives, less the disabled components (as the registries give it).
template <class T>
std::vector<T*> ScanEnabled(engine::World& world) {
    std::vector<T*> found = world.FindObjectsOfType<T>();
    std::erase_if(found, [](T* c) { return !c->Enabled(); });
    return found;
}

template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The world values of `t`, walked up the chain as an uncached transform computes them.
void ExpectCachedValuesOfAFreshWalk(const engine::Transform& t) {
    float rotation = 0;
    engine::Vec3 scale = engine::Vec3::One();
    for (const engine::Transform* at = &t; at; at = at->Parent()) {
        rotation += at->LocalRotation();
        scale = engine::Vec3::Scale(scale, at->LocalScale());
    }
    const std::string& name = t.gameObject().Name();
    EXPECT_TRUE(SameBits(t.Position(), t.TransformPoint({0, 0, 0}))) << name;
    EXPECT_TRUE(SameBits(t.Rotation(), rotation)) << name;
    EXPECT_TRUE(SameBits(t.LossyScale(), scale)) << name;
}

TEST(BattleFrames, RegistriesListWhatAScanFindsAndCachedTransformsMatchAFreshWalkThroughoutABattle) {
    int checks = 0;
    const Played played = Play("Area01Stage03", 2, [&](engine::Engine& engine, int64_t frame, Played&) {
        if (frame % 13 != 0 || ::testing::Test::HasFailure()) return;
        engine::World& world = engine.world();
        EXPECT_EQ(world.Registry<engine::RenderComponent>().Find(), ScanEnabled<engine::RenderComponent>(world))
            << "frame " << frame;
        EXPECT_EQ(world.Registry<engine::Camera>().Find(), ScanEnabled<engine::Camera>(world)) << "frame " << frame;
        EXPECT_EQ(world.Registry<engine::Canvas>().Find(), ScanEnabled<engine::Canvas>(world)) << "frame " << frame;
        for (const auto& object : world.Objects()) ExpectCachedValuesOfAFreshWalk(object->transform());
        ++checks;
    });
    EXPECT_FALSE(played.end.empty());
    EXPECT_GT(checks, 50) << "the battle was over too soon to check much";
}

}  // namespace
