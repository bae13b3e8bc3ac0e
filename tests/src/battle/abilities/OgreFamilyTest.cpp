// The ogres and the ogre boss in a held battle: the chained ogre's break-out and the thrown
// ogre's flight, the angry ogre's enraged entrance and steady strike, and the boss's frost
// missile, smash, hop and eye glow.

#include <iostream>
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/abilities/EnrageAbility.h"
#include "src/battle/abilities/OgreAbilities.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/enemies/kinds/OgreEnemies.h"
#include "src/battle/heroes/BallHitInfo.h"
#include "tests/src/battle/abilities/BossFamilyFixture.h"

namespace abilitytest {
namespace {

// These tests set up ogres and the ogre boss on a held board, start a hop, a missile, a smash or a
// flight, and advance the clock to points just before and after the expected effect. The boss's
// frost missile runs as its pre-action and the smash as its action, each with a cooldown timer
// that the tests set to zero when they need it ready. Creatures that may be destroyed on the way
// are watched through handles, which turn null when the object goes. Recorded hits come from the
// fixture and show who was struck and for how much.
class OgreFamily : public BossFamilyFixture {
protected:
    /// The ogre boss at (column, row), its entrance over.
    OgreBossEnemyScript* MakeBoss(int column, int row, const engine::Dictionary* parameters = nullptr) {
        auto* boss = MakeAs<OgreBossEnemyScript>("OgreBoss", column, row, parameters);
        Advance(7);
        return boss;
    }
    // This looks for an attached effect, which is separate from the IsEnraged flag that the boss
    // test reads.
    static bool HasEnragedEffect(EnemyScript& enemy) {
        return !enemy.AttachedEffects().GetAllEffects(EffectType::EnragedOld).empty();
    }
};

// The boss goes right when the hero's column is greater than its own anchor column, and left
// otherwise. The result is held between column 0 and column 7 - 2 = 5, because the boss is two
// wide: from column 4 with a range of 2 it would reach 6 and stops at 5. The row drops by its
// range and stops at 0.
TEST_F(OgreFamily, TheHopGoesTowardTheHeroByTheColumnRule) {
    OgreBossEnemyScript* boss = MakeBoss(3, 5);
    ASSERT_NE(boss, nullptr);
    // The expected right edge in the cases is worked out for seven columns, so another board width
    // has to stop the test here.
    ASSERT_EQ(stage->Columns, 7);
    OgreBossMoveAbility& hop = *boss->moveAbility;
    struct Case {
        const char* why;
        int column, row, aim, columns, rows;
        int toColumn, toRow;
    };
    const Case cases[] = {
        {"a hero in the anchor's column sends it left", 3, 5, 3, 2, 1, 1, 4},
        {"a hero to the right sends it right", 3, 5, 4, 2, 1, 5, 4},
        {"the right edge holds a two-wide boss", 4, 5, 6, 2, 1, 5, 4},
        {"the left edge holds it too", 1, 5, 0, 3, 1, 0, 4},
        {"row 0 stays row 0", 3, 0, 5, 1, 1, 4, 0},
        {"no range, no move", 3, 5, 6, 0, 0, 3, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        hop.moveColumnRange = c.columns;
        hop.moveRowRange = c.rows;
        EXPECT_EQ(hop.Destination(BoardPosition(StageScript::Of(controller), c.column, c.row), c.aim), BoardPosition(StageScript::Of(controller), c.toColumn, c.toRow));
    }
}

TEST_F(OgreFamily, TheHopCrushesWhatItLandsOnAfterAMomentButSparesABoss) {
    // With a column range of 0 the hop goes straight down, from row 6 to row 4, whatever column
    // the hero is in. That makes the landing place fixed.
    const engine::Dictionary ranges = Override("OgreBossMoveAbility", {{"MoveColumnRange", 0}, {"MoveRowRange", 2}});
    OgreBossEnemyScript* boss = MakeBoss(1, 6, &ranges);
    ASSERT_NE(boss, nullptr);
    engine::Handle<EnemyScript> pawn(Make("PawnWoodSquare", 1, 4));
    // The other boss takes columns 2 and 3 and the hopping boss columns 1 and 2, so they meet in
    // column 2.
    engine::Handle<EnemyScript> otherBoss(Make("OgreBoss", 2, 3));
    ASSERT_NE(pawn.Get(), nullptr);
    ASSERT_NE(otherBoss.Get(), nullptr);
    Advance(0.05f);
    boss->OnMove();
    EXPECT_EQ(boss->BoardPosition(), BoardPosition(StageScript::Of(controller), 1, 4)) << "the board position changes as the hop starts";
    EXPECT_FALSE(boss->AllowHitAnimation);
    ASSERT_NE(pawn.Get(), nullptr);
    EXPECT_FALSE(pawn->IsDead) << "not yet: the crush comes 0.15 s into the hop";
    // Together with the check just before it, this brackets the crush: the pawn is alive at the
    // start of the hop and dead 0.2 s in, after the crush at 0.15 s.
    Advance(0.2f);
    // The null test comes first, because a crushed pawn may already be destroyed and could not be
    // asked whether it is dead.
    EXPECT_TRUE(!pawn.Get() || pawn->IsDead);
    ASSERT_NE(otherBoss.Get(), nullptr);
    EXPECT_FALSE(otherBoss->IsDead) << "bosses are spared";
    RunUntil([&] { return !boss->IsMoving; }, 5);
    EXPECT_FALSE(boss->IsMoving);
    EXPECT_TRUE(boss->AllowHitAnimation) << "hit animations come back with the landing";
}

TEST_F(OgreFamily, TheFrostMissileChillsTheHeroItHits) {
    OgreBossEnemyScript* boss = MakeBoss(2, 6);
    ASSERT_NE(boss, nullptr);
    for (HeroScript* hero : heroes) hero->data->Evasion = 1;
    boss->preActionAbility->SetCooldownTimer(0);
    ASSERT_TRUE(UseAndWait(*boss, T::OnPreAction));
    Advance(3);
    // This has to stop the test on failure, since reading the front of an empty list below would
    // be undefined.
    ASSERT_EQ(hits.size(), 1u) << "one missile, and it ignores evasion";
    // The test does not fix which hero the missile goes for, so it takes the struck hero from the
    // recorded hit and checks the chill on that one.
    HeroScript* struck = hits.front().first;
    EXPECT_FLOAT_EQ(hits.front().second, boss->preActionAbility->GetCurrentDamage());
    EXPECT_TRUE(struck->StatusEffects().IsChilled()) << "the design's status lands with the missile";
    EXPECT_TRUE(boss->HasUsedAction) << "the frost missile is the boss's action";
}

TEST_F(OgreFamily, TheSmashStrikesAndLeapsBackOrEndsTheBoss) {
    struct Case {
        const char* why;
        bool destroyAfterAttack;
    };
    for (const Case& c : {Case{"the leap back", false}, Case{"DestroyAfterAttack", true}}) {
        SCOPED_TRACE(c.why);
        hits.clear();
        const engine::Dictionary parameters =
            Override("OgreBossActionAbility", {{"DestroyAfterAttack", c.destroyAfterAttack}, {"Cooldown", 1}});
        engine::Handle<OgreBossEnemyScript> boss(MakeBoss(2, 0, &parameters));
        ASSERT_NE(boss.Get(), nullptr);
        boss->actionAbility->SetCooldownTimer(0);
        // The damage is read before the attack, because in the second case the boss no longer
        // exists afterwards.
        const float damage = boss->actionAbility->GetCurrentDamage();
        ASSERT_TRUE(UseAndWait(*boss, T::OnAction));
        // Pending destruction is carried out here, so that the handle tells whether the boss is
        // really gone.
        Flush();
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_FLOAT_EQ(hits.front().second, damage);
        EXPECT_EQ(boss.Get() == nullptr, c.destroyAfterAttack);
        if (OgreBossEnemyScript* standing = boss.Get()) {
            EXPECT_EQ(standing->BoardPosition(), BoardPosition(StageScript::Of(controller), 2, 0)) << "the smash leaves the board position";
            EXPECT_TRUE(standing->AllowHitAnimation);
            // The surviving boss is taken off the board and destroyed, because the next case puts
            // a new boss on the same place.
            standing->ClearFromBoard();
            engine::Destroy(&standing->gameObject());
            Flush();
        }
    }
}

// The readiness is looked at when the default animation is played, and a change of it starts a
// fade. While a fade runs, a further change is not taken up; it needs another call once the fade
// has ended, as the last step shows.
TEST_F(OgreFamily, TheEyesFadeOncePerChangeOfTheFrostMissilesReadiness) {
    OgreBossEnemyScript* boss = MakeBoss(2, 6);
    ASSERT_NE(boss, nullptr);
    boss->preActionAbility->SetCooldownTimer(2);
    boss->PlayDefaultAnimation();
    Advance(0.3f);
    ASSERT_FALSE(boss->IsSpriteFaded()) << "not ready: plain eyes";
    boss->preActionAbility->SetCooldownTimer(0);
    boss->PlayDefaultAnimation();
    EXPECT_TRUE(boss->IsSpriteFaded()) << "ready: the eyes glow";
    EXPECT_TRUE(boss->IsFadeRunning());
    boss->preActionAbility->SetCooldownTimer(2);
    boss->PlayDefaultAnimation();
    EXPECT_TRUE(boss->IsSpriteFaded()) << "no second fade within the first";
    Advance(0.3f);
    EXPECT_FALSE(boss->IsFadeRunning());
    boss->PlayDefaultAnimation();
    EXPECT_FALSE(boss->IsSpriteFaded()) << "no longer ready: the glow fades back";
}

TEST_F(OgreFamily, TheAngryOgreIsEnragedAMomentAfterItsSetUpAndStrikesWithoutFlinching) {
    engine::Handle<EnemyScript> ogre(Make("OgreAngry", 2, 0));
    ASSERT_NE(ogre.Get(), nullptr);
    EXPECT_FALSE(HasEnragedEffect(*ogre));
    Advance(0.15f);
    EXPECT_TRUE(HasEnragedEffect(*ogre)) << "enraged for good 0.1 s after its set-up";

    ogre->GetAbility(T::OnAction)->SetCooldownTimer(0);
    bool done = false;
    // This starts as true and turns false once a poll finds the ogre attacking with hit animations
    // off. It cannot turn back, so one such poll during the strike is enough.
    bool flinchable = true;
    ogre->UseAbility(T::OnAction, [&] { done = true; });
    // The condition also takes the samples: it is polled while the battle runs, so it sees the
    // state during the strike and not just at its end.
    RunUntil([&] {
        if (EnemyScript* o = ogre.Get(); o && o->IsAttacking) flinchable = flinchable && o->AllowHitAnimation;
        return done;
    }, 10);
    ASSERT_TRUE(done);
    EXPECT_FALSE(flinchable) << "no hit animation while it strikes";
    EXPECT_TRUE(ogre->AllowHitAnimation) << "allowed again once back";
    EXPECT_EQ(hits.size(), 1u);
}

TEST_F(OgreFamily, TheChainedOgreBreaksOutAndTheThrownOgreLandsAsAnAngryOgre) {
    auto* ogre = MakeAs<OgreEnemyScript>("Ogre", 3, 4);
    ASSERT_NE(ogre, nullptr);
    const auto ball = std::make_shared<BallSource>(nullptr, false);
    ogre->Damage({.amount = 1, .source = ball});
    ogre->Damage({.amount = 1, .source = ball});
    ASSERT_TRUE(ogre->IsEnraging) << "a ball hit provokes it";
    // The chained ogre is destroyed when it breaks out, so from here on it is watched through a
    // handle and the raw pointer is not used after the wait.
    const engine::Handle<EnemyScript> boxed(ogre);
    bool done = false;
    ogre->UseAbility(T::OnAction, [&] { done = true; });
    RunUntil([&] { return !boxed.Get(); }, 5);
    ASSERT_EQ(boxed.Get(), nullptr) << "the box breaks and the ogre leaves it";
    EXPECT_TRUE(done) << "the action ends with the ogre; the battle's wait holds the turn for the flight";
    EnemyScript* angry = nullptr;
    // The angry ogre is a new enemy that appears when the flight ends, so the test searches the
    // battle's enemies by type until one turns up or the time limit of 3 runs out.
    RunUntil([&] {
        for (EnemyScript* enemy : controller->AllEnemies())
            if (dynamic_cast<OgreAngryEnemyScript*>(enemy)) angry = enemy;
        return angry != nullptr;
    }, 3);
    ASSERT_NE(angry, nullptr) << "the angry ogre joins the battle";
    EXPECT_EQ(angry->BoardPosition().Row(), 0) << "on the lowest free place";
}

TEST_F(OgreFamily, TheThrownOgreFliesItsCurveOnceAndNeverLandsWhenItGoesFirst) {
    const engine::Vec3 start{0, 2, 0}, end{4, 2, 0};
    EXPECT_EQ(OgreSpawnProjectile::PointAt(start, end, 0), (engine::Vec3{0, 2, OgreSpawnProjectile::Z_POS}));
    EXPECT_EQ(OgreSpawnProjectile::PointAt(start, end, 1), (engine::Vec3{4, 2, OgreSpawnProjectile::Z_POS}));
    // In a cubic curve the two control points weigh 3/8 each at the middle. Both are lifted by
    // MAGNITUDE, so the middle rises by 6/8 of it above the ends' height of 2.
    EXPECT_FLOAT_EQ(OgreSpawnProjectile::PointAt(start, end, 0.5f).y, 2 + 0.75f * OgreSpawnProjectile::MAGNITUDE)
        << "the curve's middle rises three quarters of its control points' lift";

    struct Case {
        const char* why;
        bool destroyedMidFlight;
    };
    for (const Case& c : {Case{"a whole flight", false}, Case{"a flight cut short", true}}) {
        SCOPED_TRACE(c.why);
        engine::GameObject* object = engine::GameObject::Create("Thrown", &controller->State().CoreGameGO->transform());
        const engine::Handle<engine::GameObject> thrown(object);
        int landings = 0;
        // The callback counts the landings, so a second call would show up as 2 and a call after
        // an early destruction as 1.
        object->AddComponent<OgreSpawnProjectile>()->Fire(start, end, [&] { ++landings; });
        Advance(0.5f);
        ASSERT_NE(thrown.Get(), nullptr);
        EXPECT_GT(thrown->transform().Position().y, 2) << "it arcs above the line";
        EXPECT_EQ(landings, 0);
        if (c.destroyedMidFlight) engine::Destroy(object);
        // At 1.2 s in all, the whole flight must be over. In the cut case the same wait gives a
        // late landing time to show itself.
        Advance(0.7f);
        EXPECT_EQ(landings, c.destroyedMidFlight ? 0 : 1);
        EXPECT_EQ(thrown.Get(), nullptr) << "the object goes with the flight";
    }
}

TEST_F(OgreFamily, TheBossEnragesBelowItsThresholdAndFreesItsFrostMissile) {
    struct Case {
        float share;
        bool enrages;
    };
    int column = 0;
    // As with the ninja boss, exactly 0.3 of the maximum HP is not enough and 0.299 is. Here the
    // check comes at the turn end.
    for (const Case& c : {Case{0.3f, false}, Case{0.299f, true}}) {
        SCOPED_TRACE(c.share);
        OgreBossEnemyScript* boss = MakeBoss(column, 6);
        column += 3;
        ASSERT_NE(boss, nullptr);
        boss->SetCurrentHP(boss->MaxHP() * c.share);
        boss->OnTurnEnd();
        EXPECT_EQ(boss->IsEnraged, c.enrages);
        // Enraging brings the frost missile's cooldown to 0, and a calm boss must keep a cooldown
        // other than 0. The smash is checked in both cases, so the enrage must leave it alone.
        EXPECT_EQ(boss->preActionAbility->Cooldown == 0, c.enrages);
        EXPECT_NE(boss->actionAbility->Cooldown, 0) << "the smash keeps its cooldown";
        Advance(4);
    }
}

}  // namespace
}  // namespace abilitytest
