/*
 * Plays the game's registered effect templates through their two users, ObjectPooler and
 * ParticleSpitter. SetUp registers the templates before either is used; a test then asks for an
 * effect, steps the engine and watches the particle count, the playing flag and the active flag.
 * The registry and the singletons are global, so both are emptied after each test.
 */
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/InstanceManager.h"
#include "src/ui/ObjectPooler.h"
#include "src/ui/ParticleSpitter.h"
#include "src/ui/PooledEffectTemplates.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::ParticleSystem;

// The game's own pools and kinds, reached as the battle reaches them: through the singletons.
class PooledEffects : public ::testing::Test {
protected:
    testsupport::LogCapture log;  // the particle sprites are placeholders
    engine::Engine engine;

    void SetUp() override { RegisterPooledEffectTemplates(); }
    void TearDown() override {
        engine::Templates::Clear();
        InstanceManager::Reset();
    }
};

TEST_F(PooledEffects, ACritIsAShortBurstThatGoesBackToItsPool) {
    ObjectPooler* pooler = ObjectPooler::instance();
    ASSERT_NE(pooler, nullptr);
    PoolObject* crit = pooler->Generate(ObjectPooler::ObjectType::CritEffect, {1, 2, 0});
    ASSERT_NE(crit, nullptr);
    auto* system = crit->GetComponent<ParticleSystem>();
    ASSERT_NE(system, nullptr);

    engine.Step();
    const int burst = system->ParticleCount();
    EXPECT_GT(burst, 0);
    EXPECT_LE(burst, system->maxParticles);
    // Emission ends within three frames, but the object stays active: the pool takes it back by
    // its duration, not when the burst stops.
    engine.RunFrames(2);
    EXPECT_FALSE(system->IsPlaying()) << "a burst, not a stream";
    EXPECT_TRUE(crit->gameObject().ActiveSelf());

    // Converts the duration to frames at 60 a second, with two spare for the truncation: a
    // duration of 1.5 gives 90 + 2 = 92 frames.
    const int framesOut = int(crit->duration * 60) + 2;
    engine.RunFrames(framesOut);
    EXPECT_FALSE(crit->gameObject().ActiveSelf()) << "back in the pool after its duration";

    // The next hand-out of the same instance bursts afresh.
    PoolObject* again = nullptr;
    // The pool may hand out its other instances first, so this asks until the same one returns.
    // The limit of 100 turns a pool that never returns it into a failed assertion instead of an
    // endless loop.
    for (int i = 0; i < 100 && again != crit; ++i) again = pooler->Generate(ObjectPooler::ObjectType::CritEffect, {});
    ASSERT_EQ(again, crit);
    EXPECT_TRUE(system->IsPlaying());
    // Playing with no particles is the expected state here, because the fresh burst is emitted by
    // the next Step.
    EXPECT_EQ(system->ParticleCount(), 0) << "the old particles are gone";
    engine.Step();
    EXPECT_GT(system->ParticleCount(), 0);
}

TEST_F(PooledEffects, EveryPoolAndKindOfTheGameHasAWorkingTemplate) {
    for (const ObjectPooler::Pool& pool : DefaultPools()) {
        SCOPED_TRACE(pool.asset);
        PoolObject* effect = ObjectPooler::instance()->Generate(pool.objectType, {});
        ASSERT_NE(effect, nullptr);
        EXPECT_NE(effect->GetComponent<ParticleSystem>(), nullptr);
        EXPECT_LE(pool.startSize, pool.maxInstances);
    }
    // A new ObjectType value without a matching entry in DefaultPools makes these sizes differ.
    EXPECT_EQ(DefaultPools().size(), EnumTableOf<ObjectPooler::ObjectType>().SortedValues().size())
        << "every effect type has its pool";

    ParticleSpitter* spitter = engine::GameObject::Create("Spitter")->AddComponent<ParticleSpitter>();
    for (const ParticleSpitter::SpitParticle& kind : DefaultSpitParticles()) {
        SCOPED_TRACE(kind.PS);
        spitter->Spit(kind.type, {}, {});
        auto& list = spitter->particleListByParticleType.at(kind.type);
        ASSERT_FALSE(list.empty());
        // No Step separates the kinds, so the frame's count keeps rising and each kind plays on
        // the last instance its list was grown to. The third kind, for example, plays on index 2,
        // with 0 and 1 idle.
        EXPECT_TRUE(list.back()->IsPlaying());
    }
}

TEST_F(PooledEffects, OnlyTheCritEffectCarriesWhatTheBattleAddsToIt) {
    // SetUp has already registered the templates without an addition, so they are cleared before
    // being registered again with one.
    engine::Templates::Clear();
    RegisterPooledEffectTemplates(
        [](engine::Transform& crit) { engine::GameObject::Create("Bolt", &crit); });
    for (const ObjectPooler::Pool& pool : DefaultPools()) {
        SCOPED_TRACE(pool.asset);
        PoolObject* effect = ObjectPooler::instance()->Generate(pool.objectType, {});
        ASSERT_NE(effect, nullptr);
        const bool crit = pool.objectType == ObjectPooler::ObjectType::CritEffect;
        // Comparing with the flag checks both directions: the crit must have the child and the
        // others must not.
        EXPECT_EQ(effect->transform().Find("Bolt") != nullptr, crit);
    }
}

TEST_F(PooledEffects, ASpatBurstStopsEmittingAndRunsOut) {
    ParticleSpitter* spitter = engine::GameObject::Create("Spitter")->AddComponent<ParticleSpitter>();
    engine.Step();
    spitter->Spit(ParticleSpitter::ParticleType::BallBounceEffect, {0, 0, 0}, {1, 1, 1});
    ParticleSystem* bounce = spitter->particleListByParticleType.at(ParticleSpitter::ParticleType::BallBounceEffect)[0].Get();
    engine.RunFrames(3);
    EXPECT_FALSE(bounce->IsPlaying());
    EXPECT_GT(bounce->ParticleCount(), 0);
    // One more second of frames outlasts the particles still alive when emission stopped.
    engine.RunFrames(60);
    EXPECT_EQ(bounce->ParticleCount(), 0);

    // Frames have passed since the last effect, so this one is first in its frame and reuses
    // instance 0. That is why `bounce` is still the system to watch.
    spitter->Spit(ParticleSpitter::ParticleType::BallBounceEffect, {1, 0, 0}, {1, 1, 1});
    engine.Step();
    EXPECT_GT(bounce->ParticleCount(), 0) << "spat again, it bursts again";
}

}  // namespace
