// The dropped coin on the virtual clock, built from its template: the arc from the enemy to the
// cell, one unit high, the bounces that each start lower and the completion once the last one
// lands, the ghost alpha until it turns solid with a fading flash, a drop that stops when the
// coin is disabled, and the sparkle it leaves where it goes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/battle/powerups/PowerUpTemplates.h"
#include "src/battle/presentation/effects/CoinPickupAnimation.h"
#include "src/foundation/InstanceManager.h"
#include "tests/support/ColourChecks.h"

namespace {

// Drops coins made from the real template and follows them frame by frame on a fixed clock. The
// coin object stays on its cell while its sprite child moves, so heights and offsets are read from
// the sprite's local position. SpawnCoin starts the arc, the bounces follow and OnComplete reports
// the end. Further tests cover the ghost and solid looks, a drop cut off by a disable and the
// sparkle left behind by a destroyed coin.
constexpr double kFrame = 1.0 / 60;

class CoinPickup : public ::testing::Test {
protected:
    // The engine member already exists when this body runs. Make instantiates the coin by its
    // template path, so the templates must be registered first.
    CoinPickup() { RegisterPowerUpTemplates(); }
    ~CoinPickup() override { InstanceManager::Reset(); }

    void RunSeconds(double seconds) {
        for (int frames = int(std::lround(seconds / kFrame)); frames > 0; --frames) engine.Step();
    }
    CoinPickupAnimation* Make(engine::Vec3 at) {
        engine::GameObject* object = engine::Templates::Instantiate(std::string(CoinPickupAnimation::TemplatePath));
        object->transform().SetPosition(at);
        return object->GetComponent<CoinPickupAnimation>();
    }
    // Measured from the coin object, so a zero position means that the sprite lies on its cell.
    static engine::Vec3 SpriteAt(const CoinPickupAnimation& coin) {
        return coin.coinSprite->transform().LocalPosition();
    }

    engine::Engine engine{engine::EngineConfig{.frameSeconds = kFrame}};
};

TEST_F(CoinPickup, TheArcBlendsFromTheEnemyToTheCellOneUnitHigh) {
    // Half way, the sprite has covered half the offset and stands one unit higher: (-2, 1) gives
    // (-1, 0.5 + 1) = (-1, 1.5).
    struct Case {
        engine::Vec3 enemyOffset;  // from the coin's cell
        engine::Vec3 halfway;      // the sprite's local position half way through the arc
    } cases[] = {
        {{0, 0, 0}, {0, 1, 0}},        // dropped on its own cell: only the hop
        {{0, 3, 0}, {0, 2.5f, 0}},
        {{-2, 1, 0}, {-1, 1.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.enemyOffset.x << ", " << c.enemyOffset.y);
        const engine::Vec3 cell{2, -1, 0};
        CoinPickupAnimation* coin = Make(cell);
        // Takes the enemy's world position, and the sprite must sit there at once, before a frame
        // has run.
        coin->SpawnCoin(cell + c.enemyOffset);
        EXPECT_NEAR(SpriteAt(*coin).x, c.enemyOffset.x, 1e-4f);
        EXPECT_NEAR(SpriteAt(*coin).y, c.enemyOffset.y, 1e-4f);
        RunSeconds(CoinPickupAnimation::ARC_TIME / 2);
        EXPECT_NEAR(SpriteAt(*coin).x, c.halfway.x, 1e-3f);
        EXPECT_NEAR(SpriteAt(*coin).y, c.halfway.y, 1e-3f);
        RunSeconds(CoinPickupAnimation::ARC_TIME / 2);
        // Just x is checked, since the first bounce may already be lifting the sprite.
        EXPECT_NEAR(SpriteAt(*coin).x, 0, 1e-4f) << "on its cell when the arc ends";
        // The launch speed varies from coin to coin within a spread around initVel, so the test
        // can only check its range.
        EXPECT_GE(coin->LaunchSpeed(), coin->initVel - CoinPickupAnimation::LAUNCH_SPREAD);
        EXPECT_LE(coin->LaunchSpeed(), coin->initVel + CoinPickupAnimation::LAUNCH_SPREAD);
        engine::Destroy(&coin->gameObject());
    }
}

TEST_F(CoinPickup, EachBounceStartsLowerAndTheLastLandingCompletes) {
    // With no bounces the coin must still come to rest and complete, without dividing by the
    // count.
    for (int bounces : {3, 1, 0}) {
        SCOPED_TRACE(bounces);
        CoinPickupAnimation* coin = Make({});
        coin->bounceCount = bounces;
        int completions = 0;
        coin->OnComplete = [&completions] { ++completions; };
        coin->SpawnCoin({1, 2, 0});
        // One frame past the arc, so its own descent is not taken for a bounce.
        RunSeconds(CoinPickupAnimation::ARC_TIME + kFrame);
        // Each bounce's peak, read frame by frame until the coin lies still.
        std::vector<float> peaks;
        float previous = 0;
        bool rising = false;
        // At most 600 frames, ten seconds, so a drop that never ends fails the check below and
        // does not hang the test.
        for (int frame = 0; frame < 600 && coin->IsDropping(); ++frame) {
            engine.Step();
            const float height = SpriteAt(*coin).y;
            if (height > previous) rising = true;
            // The first lower height after a rise marks the one before as the peak. That is the
            // highest sampled frame and not the true top, hence the tolerance of 0.05 below.
            if (rising && height < previous) {
                peaks.push_back(previous);
                rising = false;
            }
            previous = height;
        }
        EXPECT_FALSE(coin->IsDropping());
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(SpriteAt(*coin).y, 0) << "it ends on its cell";
        ASSERT_EQ(int(peaks.size()), bounces);
        const float gravity = -coin->gravity;
        for (int i = 0; i < bounces; ++i) {
            // The start speed falls in equal parts: with three bounces it is all, 2/3 and 1/3 of
            // the launch speed. Height goes with its square, so the peaks are 1, 4/9 and 1/9 of
            // the first.
            const float start = (1 - float(i) / float(bounces)) * coin->LaunchSpeed();
            EXPECT_NEAR(peaks[i], start * start / (2 * gravity), 0.05f) << "bounce " << i;
        }
        RunSeconds(1);
        EXPECT_EQ(completions, 1) << "once";
        engine::Destroy(&coin->gameObject());
    }
}

TEST_F(CoinPickup, AGhostUntilShownThenSolidWithAFadingFlash) {
    CoinPickupAnimation* coin = Make({});
    const engine::Color gold{1, 0.85f, 0.3f, 1};
    coin->coinSprite->color = gold;
    coin->SetSpriteTransparency(CoinPickupAnimation::GHOST_ALPHA);
    testsupport::ExpectColour(coin->coinSprite->color, gold.WithAlpha(0.3f), "ghost, its colour kept");
    coin->gameObject().SetActive(false);
    // Made solid while disabled, so the ghost alpha seen after the enable must have been set by
    // that enable and not left from before.
    coin->SetSpriteTransparency(1);
    coin->gameObject().SetActive(true);
    EXPECT_FLOAT_EQ(coin->coinSprite->color.a, CoinPickupAnimation::GHOST_ALPHA) << "a ghost each time it is enabled";

    coin->ShowCoin();
    testsupport::ExpectColour(coin->coinSprite->color, gold, "solid");
    engine.Step();
    EXPECT_GT(coin->coinSprite->addColor.r, 0.8f) << "the flash starts white";
    EXPECT_GT(coin->coinSpawnFX->ParticleCount(), 0);
    EXPECT_GT(coin->EnemyDropSparkle->ParticleCount(), 0);
    RunSeconds(CoinPickupAnimation::SHOW_FLASH_TIME + kFrame);
    EXPECT_NEAR(coin->coinSprite->addColor.r, 0, 1e-4f) << "and fades to nothing";
    EXPECT_NEAR(coin->coinSprite->addColor.g, 0, 1e-4f);
}

TEST_F(CoinPickup, ADisabledCoinStopsItsDropAndAGoneCoinLeavesASparkle) {
    CoinPickupAnimation* coin = Make({3, 4, 0});
    int completions = 0;
    coin->OnComplete = [&completions] { ++completions; };
    coin->SpawnCoin({3, 6, 0});
    RunSeconds(CoinPickupAnimation::ARC_TIME / 2);
    // Switched off in mid-arc and straight on again. A drop that was merely paused would carry on
    // in the seconds that follow and call OnComplete.
    coin->gameObject().SetActive(false);
    coin->gameObject().SetActive(true);
    RunSeconds(3);
    EXPECT_FALSE(coin->IsDropping());
    EXPECT_EQ(completions, 0) << "the stopped drop never completes";

    // The name is read while the coin exists; afterwards the sparkle is looked up by it, as the
    // coin can no longer be asked.
    const std::string sparkle = coin->coinSpawnFX->gameObject().Name();
    engine::Destroy(&coin->gameObject());
    RunSeconds(2 * kFrame);
    engine::GameObject* left = engine::GameObject::Find(sparkle);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->transform().Position().x, 3);
    EXPECT_EQ(left->transform().Position().y, 4);
    EXPECT_GT(left->GetComponent<engine::ParticleSystem>()->ParticleCount(), 0);
    // A handle, because the sparkle removes itself during the next two seconds and a plain pointer
    // could not tell.
    const engine::Handle<engine::GameObject> copy(left);
    RunSeconds(2);
    EXPECT_FALSE(copy) << "it goes when its particles are done";
}

}  // namespace
