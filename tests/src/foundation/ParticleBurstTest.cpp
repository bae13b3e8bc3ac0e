// One-off bursts: a burst that plays on awake throws its particles at once and no more; one
// that waits for its caller stays empty until played, whether its parent was active or not;
// each later Play bursts once more.

#include "src/foundation/ParticleBurst.h"

#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"

namespace {

constexpr BurstLook kLook{"Sparkle", {1, 1, 1, 1}, {1, 1, 1, 0}, 1, 0.2f, 0.5f, 12};

TEST(ParticleBurst, PlaysOnAwakeOnlyWhenAskedAndThenBurstsItsMaximumOnce) {
    struct Case {
        bool playOnAwake, parentActive;
        int afterFrames;  // particles alive two frames after the parent is active
    };
    const Case cases[] = {{true, true, 12}, {true, false, 12}, {false, true, 0}, {false, false, 0}};
    engine::Engine engine{engine::EngineConfig{}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "playOnAwake " << c.playOnAwake << ", parent active " << c.parentActive);
        engine::GameObject* parent = engine::GameObject::Create("Parent");
        parent->SetActive(c.parentActive);
        engine::GameObject* burst = BuildParticleBurst(kLook, c.playOnAwake, &parent->transform());
        auto* system = burst->GetComponent<engine::ParticleSystem>();
        ASSERT_NE(system, nullptr);
        parent->SetActive(true);
        engine.Step();
        engine.Step();
        EXPECT_EQ(system->ParticleCount(), c.afterFrames);
        system->Play();
        for (int i = 0; i < 5; ++i) engine.Step();
        EXPECT_EQ(system->ParticleCount(), 12) << "played, it bursts its maximum";
        EXPECT_FALSE(system->IsPlaying()) << "and stops emitting";
        for (int i = 0; i < 40; ++i) engine.Step();  // its particles run out while it rests
        system->Play();
        for (int i = 0; i < 5; ++i) engine.Step();
        EXPECT_EQ(system->ParticleCount(), 12) << "a later Play bursts again";
        EXPECT_FALSE(system->IsPlaying()) << "and is cut short again";
        engine::Destroy(parent);
        engine.Step();
    }
}

}  // namespace
