// The mana trail's glow on the virtual clock: lit when the trail is shown, off a second later,
// lit again when a pooled trail is shown once more, and a glow part gone meanwhile is skipped.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/battle/skills/objects/ManaTrailScript.h"

namespace {

constexpr double kFrame = 1.0 / 60;

class ManaTrailTest : public ::testing::Test {
protected:
    void RunSeconds(double seconds) {
        for (int frames = int(std::lround(seconds / kFrame)); frames > 0; --frames) engine.Step();
    }
    engine::Engine engine{engine::EngineConfig{.frameSeconds = kFrame}};
};

TEST_F(ManaTrailTest, TheGlowGoesOutASecondAfterTheTrailIsShownAndComesBackWithIt) {
    engine::GameObject* trail = engine::GameObject::Create("Trail");
    trail->SetActive(false);
    engine::GameObject* glow = engine::GameObject::Create("Glow", &trail->transform());
    engine::GameObject* halo = engine::GameObject::Create("Halo", &trail->transform());
    trail->AddComponent<ManaTrailScript>()->GlowPS = {glow->handle(), halo->handle()};
    trail->SetActive(true);
    engine.Step();
    RunSeconds(0.9);
    EXPECT_TRUE(glow->ActiveSelf()) << "still lit before the second is out";
    RunSeconds(0.2);
    EXPECT_FALSE(glow->ActiveSelf());
    EXPECT_FALSE(halo->ActiveSelf());
    EXPECT_TRUE(trail->ActiveSelf()) << "the trail itself stays";

    // Shown again, as a pooled trail is; one glow part is gone before the second is out.
    trail->SetActive(false);
    trail->SetActive(true);
    EXPECT_TRUE(glow->ActiveSelf());
    EXPECT_TRUE(halo->ActiveSelf());
    engine::Destroy(halo);
    RunSeconds(1.1);
    EXPECT_FALSE(glow->ActiveSelf());
}

}  // namespace
