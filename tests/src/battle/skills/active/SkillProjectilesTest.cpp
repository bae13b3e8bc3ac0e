// The battle toolbox's flights in a real battle: when they leave, that they arrive once, what
// they hold of the battle's wait barrier meanwhile, and the hero skill view's arcs built on them.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "src/battle/controller/CoreGameController.h"
#include "engine/render/Camera.h"
#include "src/battle/heroes/Player.h"
#include "src/battle/presentation/CoreGameHUD.h"
#include "src/battle/presentation/PlayerChargesScript.h"
#include "src/battle/skills/active/HeroSkillView.h"
#include "src/foundation/ZVToolScreen.h"
#include "src/battle/skills/passive/SkillProjectiles.h"
#include "tests/src/battle/skills/active/ActiveSkillFixture.h"

namespace activeskilltest {
namespace {

// Every test begins with the skill's battle already running and judges the battle's wait barrier
// against a count taken at that moment. A flight that holds its wait shows as one more than that
// count, and a flight that is over brings the barrier back to it. Time passes only while a test
// runs the engine, so arrivals are counted by end actions between those runs.
class SkillProjectiles : public ActiveSkillBattle {
protected:
    void SetUp() override {
        ActiveSkillBattle::SetUp();
        StartWithSkill();
        // Read after the battle has started, so waits that the start itself leaves pending belong
        // to the baseline and are not taken for a flight's.
        waits = controller->PendingWaitCount();
    }
    /// Steps until `arrivals` reaches 1 or `seconds` pass; the game time it took.
    double TimeToArrival(const int& arrivals, double seconds) {
        // The counter must still be 0 on entry, or the run has nothing to wait for. When nothing
        // arrives the result is about the whole limit, so callers check the counter as well as the
        // time.
        const double start = Now();
        RunUntil([&] { return arrivals > 0; }, seconds);
        return Now() - start;
    }
    size_t waits = 0;
};

TEST_F(SkillProjectiles, AProjectileLeavesAfterItsIndexTimesTheDelayAndArrivesOnce) {
    struct Case {
        int index;
        float delay;
        double leaves;
    };
    // A flight leaves after index times delay: 3 at 0.2 s and 2 at 0.3 s both give 0.6 s, so those
    // land at about 1.1 s. Index 0 leaves at once whatever the delay, the negative one included.
    const Case cases[] = {{0, -1, 0}, {0, 0.3f, 0}, {3, 0.2f, 0.6}, {2, 0.3f, 0.6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "index " << c.index << ", delay " << c.delay);
        int arrivals = 0;
        size_t waitsAtArrival = 0;
        const engine::Vec3 end = enemy->Position();
        // The end action refers to locals of this loop pass, so the flight has to land before the
        // pass ends.
        engine::GameObject* projectile = SkillUtils::Fire({.battle = controller,
                                                           .start = hero->Position(),
                                                           .end = end,
                                                           .duration = 0.5f,
                                                           .useWait = true,
                                                           .endAction =
                                                               [&] {
                                                                   ++arrivals;
                                                                   // Taken inside the end action because the wait is
                                                                   // already released by the time the run returns; only
                                                                   // here can the order of the two be seen.
                                                                   waitsAtArrival = controller->PendingWaitCount();
                                                               },
                                                           .index = c.index,
                                                           .delay = c.delay});
        ASSERT_NE(projectile, nullptr);
        EXPECT_EQ(controller->PendingWaitCount(), waits + 1) << "held from the launch";
        // The handle turns false once the projectile is destroyed, where the plain pointer would
        // dangle. It serves both checks below: still there on landing, gone half a second later.
        const engine::Handle<engine::GameObject> flown(projectile);
        const double took = TimeToArrival(arrivals, 3);
        EXPECT_EQ(arrivals, 1);
        EXPECT_NEAR(took, c.leaves + 0.5, 0.05);
        EXPECT_EQ(waitsAtArrival, waits + 1) << "the end action runs before the release";
        EXPECT_EQ(controller->PendingWaitCount(), waits);
        ASSERT_TRUE(flown);
        EXPECT_NEAR(flown->transform().Position().y, end.y, 1e-3);
        RunSeconds(0.5);
        EXPECT_EQ(arrivals, 1) << "never twice";
        EXPECT_FALSE(flown) << "gone a little after landing";
    }
}

TEST_F(SkillProjectiles, ABezierFlightEndsOnItsLastPointAndNeedsThreePoints) {
    std::vector<engine::Vec3> two{{0, 0, 0}, {1, 1, 0}};
    // Both launches share this counter, so the single arrival at the end also shows that the
    // refused two-point flight never ran its end action.
    int arrivals = 0;
    EXPECT_EQ(SkillUtils::FireBezier({.battle = controller, .endAction = [&] { ++arrivals; }}, two), nullptr);
    EXPECT_TRUE(log.Contains("Must use at least 3 bezier points"));
    EXPECT_EQ(controller->PendingWaitCount(), waits) << "no wait without a flight";

    std::vector<engine::Vec3> three{{-2, -3, 0}, {0, 3, 0}, {2, 1, 0}};
    // The flight takes 0.5 s and the test looks at 1 s; the destroy time of 2 keeps the landed
    // projectile around long enough to read its position.
    engine::GameObject* projectile = SkillUtils::FireBezier(
        {.battle = controller, .endAction = [&] { ++arrivals; }, .duration = 0.5f, .autoDestroyTime = 2}, three);
    ASSERT_NE(projectile, nullptr);
    const engine::Handle<engine::GameObject> flown(projectile);
    EXPECT_EQ(controller->PendingWaitCount(), waits + 1);
    RunSeconds(1);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(controller->PendingWaitCount(), waits);
    ASSERT_TRUE(flown);
    EXPECT_EQ(flown->transform().Position(), three.back());
}

TEST_F(SkillProjectiles, TheCooldownTrailShortensEveryActiveSkillOfItsHeroOnArrival) {
    // Starting at 3, a reduction by 2 leaves 1, which tells the reduction apart from a reset to 0.
    skill->SetCurrentCooldown(3);
    int arrivals = 0;
    SkillUtils::FireAndReduceCooldowns(
        enemy->Position(), hero, 2, [&] { ++arrivals; }, 0.5f, ActiveSkill::GENERIC_HOURGLASS_ICON, true);
    EXPECT_EQ(skill->CurrentCooldown(), 3) << "nothing before the arrival";
    TimeToArrival(arrivals, 2);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(skill->CurrentCooldown(), 1);
    EXPECT_EQ(controller->PendingWaitCount(), waits);

    // The second hero has no active skill to shorten. The counter still stands at 1 from the first
    // flight, so it must stay at 1 rather than at 0.
    HeroScript* without = controller->AllHeroes().at(1);
    ASSERT_FALSE(without->HasActiveSkills());
    SkillUtils::FireAndReduceCooldowns(
        enemy->Position(), without, 2, [&] { ++arrivals; }, 0.5f, "", true);
    RunSeconds(1);
    EXPECT_EQ(arrivals, 1) << "a hero without active skills: no flight, no end action";
}

TEST_F(SkillProjectiles, ManaFliesToWhereTheHudShowsTheManaIconAndFillsTheBar) {
    const CoreGameHUD* hud = CoreGameController::instance()->Machinery().Hud();
    ASSERT_TRUE(hud && hud->playerChargesScript);
    // Where the battle camera shows the icon the HUD camera draws; one world without both.
    const engine::Camera* hudCamera = ZVTool::GetHUDCamera();
    const engine::Camera* board = engine::Camera::Main();
    const engine::Vec3 start = enemy->Position();
    const engine::Vec3 shown = hud->playerChargesScript->GetManaIconPosition();
    const engine::Vec3 icon = hudCamera && board ? ZVTool::ConvertCameraPosition(shown, *hudCamera, *board) : shown;
    // From an empty bar, the one point gained reads as exactly 1 at the end.
    controller->State().Player->SetCurrentCharge(0);
    int arrivals = 0;
    SkillUtils::FireAndGainMana(controller, start, true, 1, [&] { ++arrivals; }, 0.5f);
    // The flight is the newest projectile under the battle's root.
    engine::GameObject* flight = nullptr;
    // The launch hands back no object here, so the flight is looked up by name before the engine
    // steps again. The loop has no break: a later match replaces an earlier one, which picks the
    // newest as long as children are listed in order of creation.
    for (engine::Transform* child : controller->State().CoreGameGO->transform().Children())
        if (child->gameObject().Name().find("ManaTrail") != std::string::npos ||
            child->gameObject().Name() == "Projectile")
            flight = &child->gameObject();
    ASSERT_NE(flight, nullptr);
    const engine::Handle<engine::GameObject> flown(flight);
    TimeToArrival(arrivals, 2);
    ASSERT_EQ(arrivals, 1);
    ASSERT_TRUE(flown);
    EXPECT_NEAR(flown->transform().Position().x, icon.x, 1e-3f);
    EXPECT_NEAR(flown->transform().Position().y, icon.y, 1e-3f);
    // The x and y distances are added up. If the icon lay at the launch position, the two checks
    // above could pass for a flight that never went to the HUD.
    EXPECT_GT(std::abs(icon.x - controller->LaunchPos().x) + std::abs(icon.y - controller->LaunchPos().y), 0.5f)
        << "the icon is not where the heroes stand";
    EXPECT_EQ(controller->State().Player->CurrentCharge(), 1);
    EXPECT_EQ(controller->PendingWaitCount(), waits);
}

TEST_F(SkillProjectiles, TheViewsArcAndFanEachCallBackOnce) {
    ASSERT_NE(skill->view, nullptr);
    int arcs = 0, fans = 0;
    // Index 2 at 0.3 s leaves at 0.6 s and lands at 1.6 s, between the looks at 1.5 s and 1.8 s.
    // The last second of running would reveal a repeated call.
    skill->view->Fire(
        hero->Position(), enemy->Position(), [&] { ++arcs; }, 2, 0.3f);
    skill->view->FireAtSelf(hero->Position(), [&] { ++fans; });
    RunSeconds(1.5);
    EXPECT_EQ(arcs, 0) << "the arc leaves after 0.6 s and flies 1 s";
    EXPECT_EQ(fans, 1) << "the fourth of the fan is back after 1 s";
    RunSeconds(0.3);
    EXPECT_EQ(arcs, 1);
    RunSeconds(1);
    EXPECT_EQ(arcs, 1);
    EXPECT_EQ(fans, 1);
}

}  // namespace
}  // namespace activeskilltest
