/*
 * Checks that seeded random streams repeat and keep to their ranges, and that frames move game
 * time, unscaled time and fixed steps by exact amounts.
 */
#include <gtest/gtest.h>

#include "engine/app/Engine.h"

using namespace engine;

TEST(RandomStreams, SameSeedSameSequenceAndStreamsApart) {
    Engine a(EngineConfig{.seed = 42});
    std::vector<uint32_t> first;
    for (int i = 0; i < 8; ++i) first.push_back(a.gameplayRandom().NextUInt());
    Engine b(EngineConfig{.seed = 42});
    for (int i = 0; i < 8; ++i) EXPECT_EQ(b.gameplayRandom().NextUInt(), first[size_t(i)]);
    EXPECT_NE(b.cosmeticRandom().NextUInt(), first[0]);
}

TEST(RandomStreams, RangesStayInBounds) {
    Random r(7);
    for (int i = 0; i < 10000; ++i) {
        // The integer range leaves out its upper bound, giving -3 to 3, while the float range
        // below may return 1.5 itself.
        int v = r.Range(-3, 4);
        EXPECT_GE(v, -3);
        EXPECT_LT(v, 4);
        float f = r.Range(0.5f, 1.5f);
        EXPECT_GE(f, 0.5f);
        EXPECT_LE(f, 1.5f);
    }
    // An empty integer range returns its bound.
    EXPECT_EQ(r.Range(5, 5), 5);
}

TEST(FrameClock, HeadlessFramesAdvanceTheVirtualClockAndFixedSteps) {
    Engine engine;  // 60 frames per second, fixed step 0.02 s
    int fixed = 0;
    struct Counter : Component {
        int* n = nullptr;
        void FixedUpdate() override { ++*n; }
    };
    GameObject::Create("C")->AddComponent<Counter>()->n = &fixed;
    engine.RunFrames(60);
    EXPECT_NEAR(engine.time().GameTime(), 1.0, 1e-9);
    EXPECT_EQ(engine.time().FrameCount(), 60);
    // 60 frames of 1/60 s make 1 s, and 1 / 0.02 = 50 fixed steps.
    EXPECT_EQ(fixed, 50);
    engine.time().SetTimeScale(0);
    engine.Step();
    EXPECT_NEAR(engine.time().GameTime(), 1.0, 1e-9);
    // Scale 0 freezes game time only; the 61st frame still counts here.
    EXPECT_NEAR(engine.time().UnscaledTime(), 61.0 / 60, 1e-9);
}

TEST(FrameClock, InjectedUtcSourceIsUsed) {
    Engine engine;
    UtcTime fixed = std::chrono::sys_days{std::chrono::year{2026} / 1 / 2} + std::chrono::hours{3};
    engine.time().SetUtcSource([fixed] { return fixed; });
    EXPECT_EQ(engine.time().UtcNow(), fixed);
}
