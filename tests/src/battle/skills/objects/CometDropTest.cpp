// The falling comets and the molten rain's tint and zone fade on the virtual clock, built from
// their registered templates: when each impact is reported, which way a comet leans, what a
// comet destroyed before its fall does, and how long the tint holds.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/app/Engine.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/battle/skills/active/MoltenRainSkill.h"
#include "src/battle/skills/objects/CometDrop.h"
#include "src/foundation/InstanceManager.h"

namespace {

// Launches falling objects and screen effects from their templates and checks them shortly before
// and shortly after each due moment. Make instantiates a template, places it and steps once; the
// test then fires the component and advances the clock in frames of 1/60 s. Impacts are counted by
// a callback, which shows both that they come on time and that they come once. The loops destroy
// their object before the next case, so no case meets leftovers of another.
constexpr double kFrame = 1.0 / 60;

class CometDropTest : public ::testing::Test {
protected:
    // Members are constructed before this body runs, so the engine exists when the templates are
    // registered; Make depends on that registration.
    CometDropTest() { RegisterCometDropTemplates(); }
    ~CometDropTest() override { InstanceManager::Reset(); }
    void RunSeconds(double seconds) {
        for (int frames = int(std::lround(seconds / kFrame)); frames > 0; --frames) engine.Step();
    }
    /// The template at `path`, its object placed at (x, 1).
    template <class T>
    T* Make(const char* path, float x) {
        engine::GameObject* made = engine::Templates::Instantiate(path);
        // A fatal assertion cannot be used in a function that returns a value, so a failure is
        // recorded here and null returned for the caller to assert on.
        EXPECT_NE(made, nullptr) << path;
        if (!made) return nullptr;
        // Placed before the caller fires it, because the sign of x decides which way a comet
        // leans.
        made->transform().SetPosition({x, 1, 0});
        engine.Step();
        return made->GetComponent<T>();
    }

    engine::Engine engine{engine::EngineConfig{.frameSeconds = kFrame}};
};

TEST_F(CometDropTest, ACometLandsAfterItsFallLeaningAwayFromItsSideAndHidesItsRock) {
    struct Case {
        float x;
        bool withCallback;
    };
    // Covers both halves, the boundary x = 0, and a comet fired without a callback.
    for (const Case c : {Case{-2, true}, Case{0, true}, Case{3, true}, Case{-1, false}}) {
        auto* drop = Make<CometDrop>(CometDrop::TemplatePath, c.x);
        ASSERT_NE(drop, nullptr);
        int impacts = 0;
        drop->Fire(c.withCallback ? std::function<void()>([&impacts] { ++impacts; }) : std::function<void()>());
        EXPECT_EQ(drop->tiltAngle, std::round(drop->tiltAngle)) << "a whole angle";
        EXPECT_GE(std::abs(drop->tiltAngle), CometDrop::MinTilt) << c.x;
        // The size of the tilt lies in a half-open range: MinTilt itself may occur, MaxTilt may
        // not.
        EXPECT_LT(std::abs(drop->tiltAngle), CometDrop::MaxTilt) << c.x;
        // So x = -2 gives a positive angle, while x = 0 and x = 3 give negative ones.
        EXPECT_EQ(drop->tiltAngle < 0, c.x >= 0) << "x = 0 leans as the right half does: " << c.x;
        ASSERT_TRUE(drop->rock.Get());
        EXPECT_TRUE(drop->rock->ActiveSelf()) << "shown while it falls";
        // The impact has to fall between 0.1 s before and 0.05 s after the nominal duration.
        RunSeconds(drop->duration - 0.1);
        EXPECT_EQ(impacts, 0) << c.x;
        EXPECT_GT(drop->comet->transform().LocalPosition().y, 0) << "still above its point";
        RunSeconds(0.15);
        EXPECT_EQ(impacts, c.withCallback ? 1 : 0) << c.x;
        EXPECT_FLOAT_EQ(drop->comet->transform().LocalPosition().y, 0) << "it lands on its point";
        EXPECT_FALSE(drop->rock->ActiveSelf()) << "hidden at impact";
        RunSeconds(1);
        EXPECT_EQ(impacts, c.withCallback ? 1 : 0) << "once";
        engine::Destroy(&drop->gameObject());
        engine.Step();
    }
}

TEST_F(CometDropTest, AMoltenRainCometLandsTwoAndAHalfSecondsAfterItsLaunchUnlessDestroyedFirst) {
    struct Case {
        float x;
        bool destroyedWhileWaiting;
    };
    for (const Case c : {Case{-3, false}, Case{0, false}, Case{2, false}, Case{1, true}}) {
        auto* drop = Make<MoltenRainCometDrop>(ActiveSkillMoltenRain::cometPath, c.x);
        ASSERT_NE(drop, nullptr);
        // The handle notices when the object is destroyed, which a raw pointer would not.
        const engine::Handle<engine::GameObject> object(&drop->gameObject());
        int impacts = 0;
        drop->Fire([&impacts] { ++impacts; });
        const float tilt = drop->tiltAngle;
        // On this side the names run against the numeric order: the MAX constant is the lower
        // bound and the MIN constant the upper one. For negative x they are in the usual order.
        if (c.x >= 0) {
            EXPECT_LE(tilt, MoltenRainCometDrop::MIN_Z_POSITIVE_RANGE) << c.x;
            EXPECT_GE(tilt, MoltenRainCometDrop::MAX_Z_POSITIVE_RANGE) << c.x;
        } else {
            EXPECT_GE(tilt, MoltenRainCometDrop::MIN_Z_NEGATIVE_RANGE) << c.x;
            EXPECT_LE(tilt, MoltenRainCometDrop::MAX_Z_NEGATIVE_RANGE) << c.x;
        }
        if (c.destroyedWhileWaiting) {
            RunSeconds(0.3);
            engine::Destroy(object.Get());
            // 3.3 s after the launch in total, well past the 2.5 s at which the comet would have
            // landed.
            RunSeconds(3);
            EXPECT_EQ(impacts, 0) << "it never falls and never calls back";
            continue;
        }
        // 2.4 s and then 2.55 s enclose the landing at 2.5 s.
        RunSeconds(2.4);
        EXPECT_EQ(impacts, 0) << c.x;
        RunSeconds(0.15);
        EXPECT_EQ(impacts, 1) << c.x;
        RunSeconds(1);
        EXPECT_EQ(impacts, 1) << "once";
        engine::Destroy(object.Get());
        engine.Step();
    }
}

TEST_F(CometDropTest, TheRainsTintHoldsForItsCometsThenClearsAndTheZoneFadesOut) {
    struct Case {
        float extraCometsWaitTime;
    };
    for (const Case c : {Case{0}, Case{1}}) {
        auto* dimmer = Make<MoltenRainScreenDimmerScript>(ActiveSkillMoltenRain::screenDimmerPath, 0);
        ASSERT_NE(dimmer, nullptr);
        ASSERT_TRUE(dimmer->screenDimmer.Get());
        dimmer->DimScreen(c.extraCometsWaitTime);
        // The extra wait for later comets simply lengthens the hold; the fades before and after it
        // keep their length.
        const double hold = MoltenRainScreenDimmerScript::START_SCREEN_FADE_DURATION +
                            MoltenRainScreenDimmerScript::WAIT_TO_FADE_DURATION + c.extraCometsWaitTime;
        RunSeconds(hold - 0.1);
        EXPECT_NEAR(dimmer->screenDimmer->color.a, MoltenRainScreenDimmerScript::MID_DIM_COLOR_ALPHA, 0.01)
            << "held while the comets fall, " << c.extraCometsWaitTime;
        // Moves from 0.1 s before the end of the hold to 0.1 s after it, into the flash, where the
        // alpha rises above its held value.
        RunSeconds(0.2);
        EXPECT_GT(dimmer->screenDimmer->color.a, MoltenRainScreenDimmerScript::MID_DIM_COLOR_ALPHA)
            << "the orange flash as the last comets land";
        RunSeconds(MoltenRainScreenDimmerScript::END_SCREEN_FADE_DURATION);
        EXPECT_NEAR(dimmer->screenDimmer->color.a, 0, 0.01) << "clear";
        engine::Destroy(&dimmer->gameObject());
        engine.Step();
    }

    auto* zone = Make<MoltenRainAoeFadeScript>(ActiveSkillMoltenRain::fieldBurnPath, 0);
    ASSERT_NE(zone, nullptr);
    ASSERT_TRUE(zone->sprite.Get());
    zone->FadeSprite();
    // Halfway through, the sprite must be partly transparent, which rules out both a late start
    // and an instant cut.
    RunSeconds(MoltenRainAoeFadeScript::FADE_DURATION / 2);
    EXPECT_GT(zone->sprite->color.a, 0);
    EXPECT_LT(zone->sprite->color.a, 1);
    // One and a half durations have passed in all, so the fade is certainly over.
    RunSeconds(MoltenRainAoeFadeScript::FADE_DURATION);
    EXPECT_NEAR(zone->sprite->color.a, 0, 0.01);
}

}  // namespace
