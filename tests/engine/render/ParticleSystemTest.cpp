/*
 * Runs particle systems in a headless scene for an exact number of frames and checks how many
 * particles live, where they are and how they are drawn. A system made here plays without a call
 * to Play, so each test sets its fields before time runs. Emission is regular, which lets the
 * tests derive counts from rate and time. Particle lists come oldest first, so front() is the
 * earliest born and new ones join at the end. Tests that look at draw records call Render
 * directly, which draws without ageing the particles.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

// 60 frames of 1/60 s make one second of game time.
class Particles : public rendertest::HeadlessScene {
protected:
    // Ten a second puts the first birth at 0.1 s. A lifetime of 10 s outlasts the tests that keep
    // it, so there a count changes only through emission, Stop, Clear or the cap.
    ParticleSystem* AddSystem(const std::string& name = "Effect", Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        auto* system = go->AddComponent<ParticleSystem>();
        system->emissionRate = 10;
        system->startLifetime = 10;
        system->startSpeed = 2;
        return system;
    }
    // Rounds to whole frames, so a product that comes out just under a whole number doesn't lose a
    // frame. Seconds(0.75) runs 45 frames.
    void Seconds(double s) { engine.RunFrames(int64_t(std::lround(s * 60))); }

    testsupport::LogCapture log;  // a particle sprite without a picture is a placeholder
};

TEST_F(Particles, EmitsAtItsRateMovesAtItsSpeedAndDiesAtItsLifetime) {
    ParticleSystem* system = AddSystem();
    // The cut falls between two births: at 2 s the particles born up to 0.5 s are dead and those
    // from 0.6 s live, 15 in all. A lifetime of 1.5 would put a birth right on the edge.
    system->startLifetime = 1.45f;
    Seconds(1);
    EXPECT_EQ(system->ParticleCount(), 10) << "ten a second";
    // The tolerance of 0.05 leaves room for one frame of movement, 2 / 60 = 0.033 units.
    EXPECT_NEAR(Vec2::Distance(system->ParticlePositions().front(), {}), 2 * (1 - 0.1f), 0.05f)
        << "the first, born after 0.1 s, has moved at 2 units a second";
    Seconds(1);
    EXPECT_EQ(system->ParticleCount(), 15) << "those born before 0.55 s are gone";
}

TEST_F(Particles, StopEndsEmissionClearRemovesAndPlayStartsAgain) {
    ParticleSystem* system = AddSystem();
    Seconds(0.5);
    system->Stop();
    EXPECT_FALSE(system->IsPlaying());
    Seconds(0.5);
    EXPECT_EQ(system->ParticleCount(), 5) << "living particles stay after Stop";
    system->Clear();
    EXPECT_EQ(system->ParticleCount(), 0);
    // Time has to pass after Clear, so that the system meets an update with nothing alive and can
    // go to sleep.
    Seconds(0.5);
    EXPECT_TRUE(system->HookAsleep(FrameHook::Update)) << "stopped with nothing alive, it is left out of Update";
    system->Play();
    Seconds(0.5);
    // Five births in half a second, counted from Play: the time spent stopped is not made up for.
    EXPECT_EQ(system->ParticleCount(), 5) << "Play wakes it";
}

// Ten would be born in this second and none would die, so the cap alone holds the count at 3.
TEST_F(Particles, MaxParticlesCapsTheLivingCount) {
    ParticleSystem* system = AddSystem();
    system->maxParticles = 3;
    Seconds(1);
    EXPECT_EQ(system->ParticleCount(), 3);
}

TEST_F(Particles, OneFixedSeedMakesTheSameParticlesAndAutomaticSeedsDiffer) {
    auto positionsOf = [&](bool autoSeed, uint32_t seed) {
        ParticleSystem* system = AddSystem();
        // The system is already playing when it is made. It is stopped first so that Play starts
        // it with the seed set below.
        system->Stop();
        system->useAutoRandomSeed = autoSeed;
        system->randomSeed = seed;
        system->Play();
        Seconds(0.5);
        // A copy, taken before the system is destroyed.
        auto positions = system->ParticlePositions();
        Destroy(system->gameObject());
        return positions;
    };
    auto first = positionsOf(false, 77), second = positionsOf(false, 77), other = positionsOf(false, 78);
    ASSERT_EQ(first.size(), 5u);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);
    // Both calls pass the same fixed seed, so the difference shows that it is ignored while
    // automatic seeds are on.
    EXPECT_NE(positionsOf(true, 77), positionsOf(true, 77)) << "each Play draws a new seed";
}

TEST_F(Particles, AutomaticSeedsComeFromTheCosmeticGeneratorSoASeededRunRepeats) {
    auto run = [](uint64_t seed) {
        // This local engine hides the fixture's. Each run starts from its own seed, so nothing
        // drawn in an earlier run can shift the next one.
        Engine engine(EngineConfig{.seed = seed});
        auto* system = GameObject::Create("Effect")->AddComponent<ParticleSystem>();
        engine.RunFrames(30);
        return system->ParticlePositions();
    };
    testsupport::LogCapture quiet;
    EXPECT_EQ(run(5), run(5));
    EXPECT_NE(run(5), run(6));
}

TEST_F(Particles, PlayAndStopReachChildSystemsUnlessAskedNotTo) {
    ParticleSystem* parent = AddSystem("Parent");
    ParticleSystem* child = AddSystem("Child", &parent->transform());
    parent->Stop();
    EXPECT_FALSE(child->IsPlaying());
    // Each call starts from a state in which a wrong reach would show: the child is stopped before
    // Play(false) and playing before Stop(false).
    parent->Play(false);
    EXPECT_FALSE(child->IsPlaying());
    parent->Play();
    EXPECT_TRUE(child->IsPlaying());
    parent->Stop(false);
    EXPECT_TRUE(child->IsPlaying());
}

TEST_F(Particles, AreDrawnAsSpritesColouredByTheirAge) {
    ParticleSystem* system = AddSystem();
    system->startLifetime = 0.5f;
    system->startSpeed = 0;
    system->startSize = 0.5f;
    system->colorStart = {1, 0, 0, 1};
    system->colorEnd = {0, 0, 1, 0};
    // The next birth would come at 1 s, so at 0.75 s there is exactly one particle, 0.25 s old
    // with a lifetime of 0.5 s. Half way from red to fading blue is (0.5, 0, 0.5, 0.5).
    system->emissionRate = 2;  // one at 0.5 s
    system->spriteName = "AgeTestParticle";  // no picture: its placeholder colour is the base
    Seconds(0.75);
    renderer.Render();
    std::vector<const DrawRecord*> drawn;
    for (const DrawRecord& r : renderer.LastFrame().records)
        if (r.sprite == "Particles/AgeTestParticle") drawn.push_back(&r);
    ASSERT_EQ(drawn.size(), 1u);
    // Half a unit is 48 px, centred on (270, 480): 270 - 24 = 246 and 480 - 24 = 456.
    EXPECT_EQ(drawn[0]->rect, (Rect{246, 456, 48, 48})) << "half a unit square at the origin";
    Color base = SpriteLibrary::PlaceholderColor("Particles/AgeTestParticle");
    EXPECT_NEAR(drawn[0]->color.r, base.r * 0.5f, 0.03f) << "a quarter of a second old: half way";
    EXPECT_NEAR(drawn[0]->color.b, base.b * 0.5f, 0.03f);
    EXPECT_NEAR(drawn[0]->color.a, 0.5f, 0.03f);
    ASSERT_TRUE(system->WorldBounds().has_value());
    EXPECT_NEAR(system->WorldBounds()->width, 0.5f, 1e-4);
}

// A moving object's local particles go with it; world ones stay where they were born, in
// world units, so the object leaves a trail behind it.
TEST_F(Particles, WorldSpaceParticlesStayWhereTheyWereBornAsTheObjectMoves) {
    struct Case {
        bool worldSpace;
        // The object is scaled by 2 and moved to x = 2. A local particle goes along and is 0.5 * 2
        // = 1 unit wide, with bounds from 2 - 0.5 = 1.5; a world one stays at 0, half a unit wide,
        // with bounds from -0.25.
        float centreX, width;  // of the drawn particle, in pixels (96 a unit, the origin at 270)
        float boundsX;
    };
    for (const Case c : {Case{false, 270 + 2 * 96, 96, 1.5f}, Case{true, 270, 48, -0.25f}}) {
        SCOPED_TRACE(c.worldSpace);
        ParticleSystem* system = AddSystem("Trail");
        system->worldSpace = c.worldSpace;
        system->startSpeed = 0;
        system->startSize = 0.5f;
        system->emissionRate = 2;  // one at 0.5 s
        system->spriteName = "TrailTestParticle";
        system->transform().SetLocalScale({2, 2, 1});
        Seconds(0.75);
        ASSERT_EQ(system->ParticleCount(), 1);
        // Moved only after the birth, and no frame runs before Render: the drawing itself must
        // apply the new position to local particles.
        system->transform().SetPosition({2, 0, 0});
        renderer.Render();
        std::vector<const DrawRecord*> drawn;
        for (const DrawRecord& r : renderer.LastFrame().records)
            if (r.sprite == "Particles/TrailTestParticle") drawn.push_back(&r);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_NEAR(drawn[0]->rect.x + drawn[0]->rect.width / 2, c.centreX, 0.5f);
        EXPECT_NEAR(drawn[0]->rect.width, c.width, 0.5f) << "a world particle is not scaled by its object";
        ASSERT_TRUE(system->WorldBounds().has_value());
        EXPECT_NEAR(system->WorldBounds()->x, c.boundsX, 1e-4);
        // Both cases use the same sprite name, so a system still alive would add a second record
        // to the next case's count.
        Destroy(&system->gameObject());
        engine.RunFrames(1);
    }
}

// Emission over distance keeps a fast trail as dense as a slow one: so many to a unit moved,
// spread evenly along the way the object went in the frame; a system that does not move emits
// none of them.
TEST_F(Particles, EmissionOverDistanceSpreadsParticlesEvenlyAlongTheWayMoved) {
    ParticleSystem* system = AddSystem("Fall");
    system->worldSpace = true;
    // Turns off emission over time, so each particle counted below comes from movement.
    system->emissionRate = 0;
    system->emissionPerUnit = 4;
    Seconds(0.5);
    EXPECT_EQ(system->ParticleCount(), 0) << "standing still";
    system->transform().SetPosition({0, -2.5f, 0});  // one frame's fall of 2.5 units: ten particles
    engine.RunFrames(1);
    const std::vector<Vec2> at = system->ParticlePositions();
    ASSERT_EQ(at.size(), 10u);
    for (size_t i = 0; i < at.size(); ++i) {
        // The start speed is still 2, so this also shows that new particles have not yet moved in
        // the frame of their birth; one frame of it would be 0.033 units off.
        EXPECT_NEAR(at[i].x, 0, 1e-5);
        EXPECT_NEAR(at[i].y, -0.25f * float(i + 1), 1e-4) << "evenly, the newest at the object";
    }
    system->transform().SetPosition({0, -2.6f, 0});  // 0.4 of a particle, owed till the next move
    engine.RunFrames(1);
    EXPECT_EQ(system->ParticleCount(), 10);
    // A move of 0.25 units is worth one particle. With the 0.4 owed that makes 1.4: one is born
    // and 0.4 stays owed.
    system->transform().SetPosition({0, -2.85f, 0});
    engine.RunFrames(1);
    EXPECT_EQ(system->ParticleCount(), 11);
}

TEST_F(Particles, EachParticleKeepsAStartRotationDrawnFromTheRangeSetWhenItWasBorn) {
    ParticleSystem* system = AddSystem();
    system->startSpeed = 0;
    // The setter sorts its two ends, so the minimum never exceeds the maximum and the draw below
    // has a proper range.
    system->SetStartRotationRange(0.9f, 0.3f);  // ends given the wrong way round
    EXPECT_EQ(system->startRotationMin, 0.3f);
    EXPECT_EQ(system->startRotationMax, 0.9f);
    Seconds(1);
    std::vector<float> early = system->ParticleRotations();
    ASSERT_EQ(early.size(), 10u);
    for (float r : early) {
        EXPECT_GE(r, 0.3f);
        EXPECT_LE(r, 0.9f);
    }
    EXPECT_NE(early.front(), early.back()) << "each draws its own angle";
    system->SetStartRotationRange(-2, -2);
    Seconds(0.5);
    std::vector<float> all = system->ParticleRotations();
    ASSERT_EQ(all.size(), 15u);
    // The ten older particles come first in the list, so comparing that many entries is enough;
    // the five new ones follow.
    EXPECT_TRUE(std::equal(early.begin(), early.end(), all.begin())) << "those out already keep theirs";
    EXPECT_EQ(all.back(), -2) << "a range of one value gives that value";

    renderer.Render();
    std::vector<float> drawn;
    // The sprite recorded when a system's spriteName is left as it is.
    for (const DrawRecord& r : renderer.LastFrame().records)
        if (r.sprite == "Particles/Default") drawn.push_back(r.rotation);
    ASSERT_EQ(drawn.size(), 15u);
    // Rotations are kept in radians but recorded in degrees: -2 becomes about -114.6.
    EXPECT_NEAR(drawn.front(), early.front() * 180 / 3.14159265f, 1e-3) << "the sprite turns by it, in degrees";
    EXPECT_NEAR(drawn.back(), -2 * 180 / 3.14159265f, 1e-3);
}

TEST_F(Particles, ADrawnStartColourLiesBetweenItsTwoColoursAndStaysWithTheParticle) {
    ParticleSystem* system = AddSystem();
    system->startSpeed = 0;
    system->colorStart = {0, 0, 0, 1};  // not used while the start colour is drawn
    system->colorEnd = {1, 1, 1, 0};
    // The two reds must differ, since the fraction below divides by their distance. A red of 0.8
    // gives (0.8 - 1) / (0.6 - 1) = 0.5, which calls for green 0.6 and blue 0.2.
    const Color a{1, 0.2f, 0, 1}, b{0.6f, 1, 0.4f, 1};
    system->SetRandomStartColor(a, b);
    EXPECT_TRUE(system->HasRandomStartColor());
    Seconds(1);
    std::vector<Color> born = system->ParticleStartColors();
    ASSERT_EQ(born.size(), 10u);
    for (const Color& c : born) {
        // One fraction for every channel: each colour lies on the line from a to b.
        const float t = (c.r - a.r) / (b.r - a.r);
        EXPECT_GE(t, 0.0f);
        EXPECT_LE(t, 1.0f);
        EXPECT_NEAR(c.g, a.g + t * (b.g - a.g), 1e-4);
        EXPECT_NEAR(c.b, a.b + t * (b.b - a.b), 1e-4);
        EXPECT_EQ(c.a, 1.0f);
    }
    EXPECT_NE(born.front().r, born.back().r) << "each draws its own";

    // Drawn: the particle's own colour, run towards the end colour over its life (the oldest
    // is about a tenth of the way).
    system->spriteName = "DrawnColourParticle";  // no picture: its placeholder colour is the base
    // The sprite name was changed after these particles were born, and they are drawn with it all
    // the same: it belongs to the system, not to the particle.
    renderer.Render();
    const Color base = SpriteLibrary::PlaceholderColor("Particles/DrawnColourParticle");
    const DrawRecord* first = nullptr;
    for (const DrawRecord& r : renderer.LastFrame().records)
        if (r.sprite == "Particles/DrawnColourParticle" && !first) first = &r;
    ASSERT_NE(first, nullptr);
    // The oldest was born at about 0.1 s and lives 10 s, so at 1 s it has used some 0.9 / 10 of
    // its life. The tolerance of 0.03 covers a few frames either way.
    const float life = 0.095f;
    // The end colour is white with alpha 0, so green climbs towards 1 by the used share of life
    // while alpha falls from 1 by the same share.
    EXPECT_NEAR(first->color.g, base.g * (born.front().g + life * (1 - born.front().g)), 0.03f);
    EXPECT_NEAR(first->color.a, 1 - life, 0.03f);

    // From here new particles no longer draw a colour, but those alive hold their own and take
    // nothing from the colorStart set next.
    system->ClearRandomStartColor();
    system->colorStart = {0, 0, 1, 1};
    Seconds(0.5);
    std::vector<Color> later = system->ParticleStartColors();
    ASSERT_EQ(later.size(), 15u);
    EXPECT_EQ(later.front(), born.front()) << "those out already keep theirs";
}

}  // namespace
