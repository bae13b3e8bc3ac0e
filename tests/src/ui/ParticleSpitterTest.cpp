/*
 * Drives ParticleSpitter through stepped frames and checks which particle system instance each
 * Spit call plays. The fixture registers two templates under test paths, builds a spitter from
 * type-and-path entries and reads the instances back from its per-type lists. Engine steps mark
 * the frames, and the place of a Spit within its frame picks the instance. Templates, time scale
 * and singletons are shared state, so TearDown puts them back for the next test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/InstanceManager.h"
#include "src/ui/ParticleSpitter.h"
#include "tests/src/ui/SceneSetting.h"
#include "tests/support/LogCapture.h"

namespace {

using ParticleType = ParticleSpitter::ParticleType;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Vec3;

constexpr const char* kBounce = "Tests/Bounce";
constexpr const char* kWind = "Tests/Wind";

class Spitting : public ::testing::Test {
protected:
    engine::Engine engine;

    void SetUp() override {
        // Both play on waking, as a careless template might: the spitter keeps them idle.
        for (const char* path : {kBounce, kWind})
            engine::Templates::Register(path, [](engine::Transform* parent) {
                GameObject* root = GameObject::Create("Burst", parent);
                // The rate is high enough that a single Step gives a playing system particles to
                // count, so one step tells it from an idle one.
                root->AddComponent<ParticleSystem>()->emissionRate = 600;
                return root;
            });
    }
    void TearDown() override {
        // One test freezes time with a scale of zero, so the scale goes back to one here.
        engine::Time::Current().SetTimeScale(1);
        engine::Templates::Clear();
        InstanceManager::Reset();
    }

    static ParticleSpitter* MakeSpitter(std::vector<ParticleSpitter::SpitParticle> kinds) {
        // The list is filled while the object is inactive, so it is complete when the spitter
        // wakes. Moving out of `kinds` is fine because the callback runs once.
        return uitest::AddSetAndWake<ParticleSpitter>("Spitter",
                                                      [&](ParticleSpitter& s) { s.spitParticles = std::move(kinds); });
    }
    static ParticleSpitter* BothKinds() {
        return MakeSpitter({{ParticleType::BallBounceEffect, kBounce}, {ParticleType::WindFuryTotem_Hit, kWind}});
    }
    static std::vector<ParticleSystem*> List(ParticleSpitter& spitter, ParticleType type) {
        std::vector<ParticleSystem*> out;
        // at() throws for a type that has no list, so ask only for types already spat. The raw
        // pointers allow a later comparison by identity.
        for (auto& h : spitter.particleListByParticleType.at(type)) out.push_back(h.Get());
        return out;
    }
};

TEST_F(Spitting, EffectsOfOneFrameGrowTheListAndTheNextFrameReusesTheFirst) {
    ParticleSpitter* spitter = BothKinds();
    engine.Step();
    const Vec3 at[] = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    // No Step comes between these calls, so they take places 0, 1 and 2 of one frame and the list
    // must grow to three.
    for (Vec3 p : at) spitter->Spit(ParticleType::BallBounceEffect, p, {1, 1, 1});
    std::vector<ParticleSystem*> bounces = List(*spitter, ParticleType::BallBounceEffect);
    ASSERT_EQ(bounces.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(bounces[i]->IsPlaying());
        EXPECT_EQ(bounces[i]->transform().Position(), at[i]);
        EXPECT_EQ(bounces[i]->gameObject().Name(), "BallBounceEffect");
        EXPECT_EQ(bounces[i]->transform().Parent(), &spitter->transform());
    }

    engine.Step();
    // A new frame starts the count again at 0, so this effect moves the first instance. The second
    // keeps the position it had.
    spitter->Spit(ParticleType::BallBounceEffect, {9, 9, 0}, {1, 1, 1});
    EXPECT_EQ(List(*spitter, ParticleType::BallBounceEffect), bounces) << "nothing new is made";
    EXPECT_EQ(bounces[0]->transform().Position(), (Vec3{9, 9, 0}));
    EXPECT_EQ(bounces[1]->transform().Position(), at[1]);
}

TEST_F(Spitting, TheCountWithinAFrameIsSharedByAllTypes) {
    ParticleSpitter* spitter = BothKinds();
    engine.Step();
    spitter->Spit(ParticleType::BallBounceEffect, {}, {1, 1, 1});
    // The bounce took place 0, so this effect takes place 1. The wind list had no instances and is
    // filled up to that place, which leaves winds[0] made but idle.
    spitter->Spit(ParticleType::WindFuryTotem_Hit, {4, 0, 0}, {1, 1, 1});
    std::vector<ParticleSystem*> winds = List(*spitter, ParticleType::WindFuryTotem_Hit);
    ASSERT_EQ(winds.size(), 2u) << "the second effect of the frame plays on the second instance";
    EXPECT_FALSE(winds[0]->IsPlaying());
    EXPECT_TRUE(winds[1]->IsPlaying());
    EXPECT_EQ(winds[1]->transform().Position(), (Vec3{4, 0, 0}));
    // Particles appear only as the engine steps, so the counts below mean something only after
    // this.
    engine.Step();
    EXPECT_EQ(winds[0]->ParticleCount(), 0) << "an instance not spat stays idle, though its template plays on waking";
    EXPECT_GT(winds[1]->ParticleCount(), 0);
}

TEST_F(Spitting, AZeroScaleBecomesOne) {
    struct Case {
        Vec3 scale, expected;
    };
    // The test is on the vector as a whole, not on each axis: 1e-6 squares to 1e-12 and counts as
    // zero, while 1e-4 squares to 1e-8 and is kept, its zero y and z included.
    const Case cases[] = {
        {{0, 0, 0}, {1, 1, 1}},
        {{1e-6f, 0, 0}, {1, 1, 1}},  // squared length below 1e-10
        {{1e-4f, 0, 0}, {1e-4f, 0, 0}},
        {{2, 0.5f, 1}, {2, 0.5f, 1}},
    };
    ParticleSpitter* spitter = BothKinds();
    for (const Case& c : cases) {
        // Each case gets its own frame, so its Spit lands on instance 0, the one read back below.
        engine.Step();
        spitter->Spit(ParticleType::WindFuryTotem_Hit, {}, c.scale);
        EXPECT_EQ(List(*spitter, ParticleType::WindFuryTotem_Hit)[0]->transform().LocalScale(), c.expected);
    }
}

TEST_F(Spitting, ATypeWithoutATemplateIsLoggedAndPlaysNothing) {
    testsupport::LogCapture log;
    ParticleSpitter* spitter = MakeSpitter({{ParticleType::BallBounceEffect, kBounce}});
    spitter->Spit(ParticleType::WindFuryTotem_Hit, {}, {1, 1, 1});
    ASSERT_EQ(log.OfLevel(engine::LogLevel::Error).size(), 1u);
    EXPECT_EQ(log.OfLevel(engine::LogLevel::Error)[0].text, "WindFuryTotem_Hit pool does not exists.");
    // No child exists even for the type that has a template: instances are made by Spit, not on
    // waking.
    EXPECT_EQ(spitter->transform().ChildCount(), 0);
    spitter->Spit(ParticleType::BallBounceEffect, {}, {1, 1, 1});
    // Had the miss counted, the bounce would be the frame's second effect and its list would hold
    // two instances.
    EXPECT_EQ(List(*spitter, ParticleType::BallBounceEffect).size(), 1u) << "the miss took no place in the frame's count";
}

TEST_F(Spitting, ASecondEntryOfOneTypeIsLoggedAndSkipped) {
    testsupport::LogCapture log;
    ParticleSpitter* spitter =
        MakeSpitter({{ParticleType::BallBounceEffect, kBounce}, {ParticleType::BallBounceEffect, kWind}});
    EXPECT_TRUE(log.Contains("BallBounceEffect already exists. You can not have two object pools with the same tag"));
    // The first entry wins, so the type still maps to the bounce path and not to the wind path
    // given second.
    EXPECT_EQ(spitter->spitParticleByParticleType.at(ParticleType::BallBounceEffect), kBounce);
}

TEST_F(Spitting, FramesFrozenByATimeScaleOfZeroStillCountAsFrames) {
    ParticleSpitter* spitter = BothKinds();
    engine::Time::Current().SetTimeScale(0);
    for (int frame = 0; frame < 5; ++frame) {
        engine.Step();
        // If frames were told apart by game time, which stands still here, the five effects would
        // share one frame and the list would grow to five.
        spitter->Spit(ParticleType::BallBounceEffect, {}, {1, 1, 1});
    }
    EXPECT_EQ(List(*spitter, ParticleType::BallBounceEffect).size(), 1u);
}

}  // namespace
