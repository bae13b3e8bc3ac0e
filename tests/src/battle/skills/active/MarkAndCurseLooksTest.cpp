// The hunter's mark over an enemy and the death curse's glyph wheel, in a real battle: the
// mark comes with the first mark and goes with the last, punches at hits and keeps turning;
// the wheel shows its glyphs in turn, explodes once and runs every completion once.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/scene/GameObject.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/Effects.h"
#include "src/battle/effects/HuntersMarkEffect.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/skills/active/DamageOverTimeSkills.h"
#include "src/battle/skills/objects/BountyMarkIndicator.h"
#include "src/battle/skills/objects/DeathCurse.h"
#include "tests/src/battle/skills/active/StrikeSkillFixture.h"
#include "tests/support/LogCapture.h"

namespace strikeskilltest {
namespace {

using Mark = BountyMarkIndicatorScript;

class MarkAndCurseBattle : public StrikeSkillBattle {
protected:
    // Makes the mark by its effect's class name and never spawns the picture itself, so a picture
    // found afterwards was put there by the enemy's side. Each call builds its own dictionary, so
    // two marks share no parameters.
    Effect* MarkEnemy(EnemyScript* enemy) {
        auto parameters = std::make_shared<engine::Dictionary>(engine::Dictionary{{"DamageMax", 100000}});
        return Effect::CreateEffect(HuntersMarkEffect::ClassName,
                                    EffectRequest{.target = enemy, .duration = 3, .parameters = parameters});
    }
    // Searches beneath the enemy's object and gives null when there is no picture. A mark that has
    // let go of its enemy is no longer found here, which is why the test follows it by handle.
    static Mark* MarkOn(const EnemyScript* enemy) {
        return enemy->gameObject().GetComponentInChildren<Mark>();
    }
    // Compares alpha and green only, enough to tell the clear, the normal and the flashed colour
    // apart. A failed assertion in here leaves this helper but not the test that called it.
    static void ExpectParts(const Mark& mark, engine::Color colour, float scale, const char* when) {
        ASSERT_EQ(mark.spriteList.size(), 4u) << when;
        for (const engine::Handle<engine::SpriteRenderer>& part : mark.spriteList) {
            ASSERT_NE(part.Get(), nullptr) << when;
            EXPECT_NEAR(part->color.a, colour.a, 0.02) << when;
            EXPECT_NEAR(part->color.g, colour.g, 0.02) << when;
            EXPECT_NEAR(part->transform().LocalScale().x, scale, 0.02) << when;
        }
    }
};

TEST_F(MarkAndCurseBattle, TheHuntersMarkPopsInPunchesAtHitsAndShrinksAwayOffItsEnemy) {
    // The death curse only serves to get a battle going; it is not used. The enemy to mark is the
    // one at (2, 4), first in the list.
    StartWith<ActiveSkill>(std::string(ActiveSkillDeathCurse::Id), R"({"DestroyDamageMult": 1})", {{2, 4}, {0, 8}});
    EnemyScript* enemy = enemies[0];
    Effect* first = MarkEnemy(enemy);
    ASSERT_NE(first, nullptr);
    // The picture does not come with the effect itself; a frame has to pass first.
    engine_.Step();
    Mark* mark = MarkOn(enemy);
    ASSERT_NE(mark, nullptr) << "the effects view shows the mark";
    EXPECT_EQ(mark->owner.Get(), enemy);
    EXPECT_EQ(mark->spriteList[0], mark->crosshairInner) << "the parts in their order";
    EXPECT_EQ(mark->spriteList[3], mark->crosshairOuter);
    // The parts appear one after another, so the wait adds four offsets to the time of a single
    // spawn to let the last one finish.
    RunSeconds(Mark::SPAWN_TIME + 4 * Mark::SPAWN_OFFSET_TIME);
    ExpectParts(*mark, Mark::crosshairColor, 1, "after the spawn");

    // Turning, by its own fixed step each frame.
    const float innerBefore = mark->circleInner->transform().LocalRotation();
    const float outerBefore = mark->crosshairOuter->transform().LocalRotation();
    // The turn is counted in frames and not in seconds: ten steps must add ten times the speed
    // constant, whatever time a step takes.
    for (int frame = 0; frame < 10; ++frame) engine_.Step();
    EXPECT_NEAR(mark->circleInner->transform().LocalRotation() - innerBefore, 10 * Mark::CIRCLE_INNER_ROT_SPEED, 0.01);
    EXPECT_NEAR(mark->crosshairOuter->transform().LocalRotation() - outerBefore, 10 * Mark::CROSSHAIR_OUTER_ROT_SPEED,
                0.01);

    enemy->Damage(DamageRequest{.amount = 5});
    RunSeconds(0.05);
    // Green must have risen by more than 0.05 a moment after the hit; the return to the plain
    // colour is checked once the punch is over.
    EXPECT_GT(mark->crosshairInner->color.g, Mark::crosshairColor.g + 0.05) << "flashed white";
    RunSeconds(0.05);
    enemy->Damage(DamageRequest{.amount = 5});  // a second hit starts the punch again
    // Counted from the second hit, which came while the first punch was still young. Colour and
    // scale must be back at their plain values, so a restarted punch may not leave a part of the
    // first one behind.
    RunSeconds(Mark::HIT_TIME + 0.05);
    ExpectParts(*mark, Mark::crosshairColor, 1, "after the hits");

    // A second mark does not make a second picture; the mark goes with the last one.
    Effect* second = MarkEnemy(enemy);
    engine_.Step();
    EXPECT_EQ(MarkOn(enemy), mark);
    // The mark is destroyed further down, and a handle then reads as null where the raw pointer
    // would dangle.
    const engine::Handle<Mark> going(mark);
    // Takes off the older mark first, to show that the picture belongs to whichever mark is left
    // and not to the one that brought it.
    enemy->RemoveEffect(first, true);
    engine_.Step();
    ASSERT_TRUE(going.Get()) << "the other mark still holds";
    ASSERT_NE(second, nullptr);
    enemy->RemoveEffect(second, true);
    engine_.Step();
    ASSERT_TRUE(going.Get()) << "it shrinks away first";
    // It lets go of the enemy before it shrinks, so MarkOn would no longer find it.
    EXPECT_NE(going->transform().Parent(), &enemy->transform()) << "off its enemy";
    RunSeconds(Mark::HIDE_TIME + 0.1);
    EXPECT_FALSE(going.Get());
}

TEST_F(MarkAndCurseBattle, AMarkWithoutAnEnemyLogsAndStaysUnseen) {
    StartWith<ActiveSkill>(std::string(ActiveSkillDeathCurse::Id), R"({"DestroyDamageMult": 1})", {{0, 8}});
    // Spawned directly, without an effect or an enemy, to reach the case that Init turns down.
    engine::GameObject* made = CoreGameUtilities::SpawnObjectInCoreGame(controller, Mark::TemplatePath, hero->Position());
    ASSERT_NE(made, nullptr);
    const engine::Handle<engine::GameObject> going(made);
    Mark* mark = made->GetComponent<Mark>();
    ASSERT_NE(mark, nullptr);
    testsupport::LogCapture log;
    mark->Init(nullptr);
    EXPECT_TRUE(log.Contains("BountyMarkIndicator should only be placed on enemies"));
    EXPECT_EQ(mark->owner.Get(), nullptr);
    RunSeconds(1);
    // The scale is 1 as on a shown mark; what keeps the parts unseen is the clear colour.
    ExpectParts(*mark, Mark::crosshairColorClear, 1, "never shown");
    // Removal takes the same hiding time as for a mark with an owner, so an unowned one does not
    // stay in the scene.
    mark->Destroy();
    RunSeconds(Mark::HIDE_TIME + 0.1);
    EXPECT_FALSE(going.Get()) << "gone all the same";
}

TEST_F(MarkAndCurseBattle, TheCurseShowsAGlyphAPhaseShareApartAndRunsEveryCompletionOnce) {
    StartWith<ActiveSkill>(std::string(ActiveSkillDeathCurse::Id), R"({"DestroyDamageMult": 1})", {{0, 8}});
    engine::GameObject* made = CoreGameUtilities::SpawnObjectInCoreGame(controller, DeathCurse::TemplatePath, {0, 2, 0});
    ASSERT_NE(made, nullptr);
    const engine::Handle<engine::GameObject> curseObject(made);
    DeathCurse* curse = made->GetComponent<DeathCurse>();
    ASSERT_NE(curse, nullptr);
    const size_t count = curse->glyphs.size();
    ASSERT_GE(count, 2u);
    // Set before the start, so that each glyph's share of the spawn phase is 0.1 s however many
    // glyphs there are: with eight of them the phase lasts 0.8 s.
    curse->spawnTime = 0.1f * float(count);
    int first = 0, second = 0;
    const double start = Now();
    curse->StartDeathCurse([&] { ++first; });
    // Added to the list after the start, beside the callback given to it, to show that the wheel
    // runs the whole list at the end and not just that first one.
    curse->onComplete.push_back([&] { ++second; });  // one more completion, held already
    // Counts the glyphs with a scale above 0; a glyph waiting for its moment has none yet, and an
    // empty handle counts as not shown.
    const auto shown = [&] {
        size_t n = 0;
        for (const engine::Handle<engine::SpriteRenderer>& glyph : curse->glyphs)
            n += glyph && glyph->transform().LocalScale().x > 0 ? 1 : 0;
        return n;
    };
    for (size_t g = 0; g < count; ++g) {
        // Midway between glyph g's moment and the next, measured from the start: a run of
        // steps overshoots by up to a frame, which must not add up.
        RunSeconds(start + 0.05 + 0.1 * double(g) - Now());
        EXPECT_EQ(shown(), g + 1) << "glyph " << g << " pops up 0.1 s after the one before";
    }
    for (size_t i = 0; i < count; ++i) {
        // The places are offsets from the wheel's centre: the wheel stands at (0, 2, 0), yet their
        // distance is measured from 0. All glyphs lie on one circle.
        const engine::Vec3 place = curse->GlyphPlace(i);
        EXPECT_NEAR(std::hypot(place.x, place.y), curse->glyphSpawnDistance, 0.001);
    }
    const float wheelBefore = curse->wheelRot;
    // The loop ended 0.05 s before the end of the spawn phase, so this run goes about 0.45 s into
    // the rumble. Neither completion may have run by then.
    RunSeconds(0.5);
    EXPECT_GT(curse->wheelRot, wheelBefore) << "the wheel turns";
    EXPECT_EQ(first + second, 0);
    // Covers both remaining phases and, with the 0.45 s already gone, ends about that much past
    // the explosion.
    RunSeconds(curse->rumbleTime + curse->implodeTime);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    for (const engine::Handle<engine::SpriteRenderer>& glyph : curse->glyphs)
        EXPECT_FALSE(glyph->gameObject().ActiveSelf()) << "hidden at the explosion";
    RunSeconds(1);
    EXPECT_EQ(first, 1) << "once";
    // About 1.45 s after the explosion the object must still exist; it goes after the linger time,
    // well after its completions have run.
    ASSERT_TRUE(curseObject.Get()) << "the explosion still plays";
    RunSeconds(DeathCurse::LingerTime);
    EXPECT_FALSE(curseObject.Get());
}

TEST_F(MarkAndCurseBattle, TheDeathCurseExecutesWhenItsWheelExplodes) {
    // The huge multiplier lifts the threshold over the enemy's health, so it can be picked at full
    // HP.
    auto* skill = StartWith<ActiveSkillDeathCurse>(std::string(ActiveSkillDeathCurse::Id),
                                                   R"({"DestroyDamageMult": 2000000})", {{3, 4}, {0, 8}});
    ASSERT_NE(skill, nullptr);
    UseOn(3, 4);
    DeathCurse* curse = nullptr;
    // The skill does not hand out its wheel, so the test looks for it among the direct children of
    // the core game object.
    for (engine::Transform* child : controller->State().CoreGameGO->transform().Children())
        if (auto* found = child->gameObject().GetComponent<DeathCurse>()) curse = found;
    ASSERT_NE(curse, nullptr) << "the wheel over the enemy";
    // The times are read from the wheel itself, so the checks around the explosion follow any
    // change to its phases.
    const double phases = curse->spawnTime + curse->rumbleTime + curse->implodeTime;
    RunSeconds(phases - 0.2);
    EXPECT_FALSE(enemies[0]->IsDead) << "still cursed";
    EXPECT_EQ(Completions(), 0);
    // From 0.2 s before the end of the phases to 0.3 s after it, so the death falls between the
    // two checks and is tied to the explosion.
    RunSeconds(0.5);
    EXPECT_TRUE(enemies[0]->IsDead) << "executed at the explosion";
    // The use is complete only some time after the death, so the count gets another second before
    // it is read.
    RunSeconds(1);
    EXPECT_EQ(Completions(), 1);
    EXPECT_FALSE(skill->HoldsUseWait());
}

}  // namespace
}  // namespace strikeskilltest
