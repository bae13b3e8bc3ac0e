// The shot and aimer buff skills of the data set in a real battle: the buff lasts its turns and
// changes the aimer or the next launch, one shot effect and one aimer effect at a time, the
// explosive ball's blast and the split shot's carriers, and a split count of 0.

#include <gtest/gtest.h>

#include "src/battle/controller/CoreGameController.h"
#include "src/battle/effects/Effects.h"
#include "src/battle/effects/ShotBallEffects.h"
#include "src/battle/effects/ShotBuffEffects.h"
#include "src/battle/heroes/AimerScript.h"
#include "src/battle/heroes/FiringScript.h"
#include "src/battle/presentation/effects/BitwiseAnimationScript.h"
#include "src/battle/presentation/effects/WeaponReplicatorVisuals.h"
#include "engine/scene/World.h"
#include "src/battle/skills/active/ShotBuffSkills.h"
#include "tests/src/battle/skills/active/ShotSkillsFixture.h"

namespace shotskilltest {
namespace {

int CountOf(IEffectable& carrier, EffectType type) { return int(carrier.AttachedEffects().GetAllEffects(type).size()); }

// Goes through the effects by class instead of by EffectType and returns the first match. Null
// means that the hero carries no replicator buff, which the tests use to see that it has run out.
WeaponReplicatorHeroBuffEffect* ReplicatorOn(HeroScript& hero) {
    for (Effect* effect : hero.AttachedEffects().GetAllEffects())
        if (auto* replicator = dynamic_cast<WeaponReplicatorHeroBuffEffect*>(effect)) return replicator;
    return nullptr;
}

constexpr const char* kReplicatorParams = R"({"Duration": 2, "BallBonusMult": 1, "DurabilityMult": 0.5})";

/// The firing input with its aimer, on which the replicator's visual sits. The fixture's battle
/// makes the input before the firing templates are registered: it gets its aimer as its Awake
/// would have made it.
FiringScript* GameFiring() {
    // The templates must be registered before the aimer is instantiated from its path below.
    RegisterFiringTemplates();
    FiringScript* firing = CoreGameController::instance()->Machinery().Firing();
    // An aimer that is already there is kept, so calling this again does not make a second one.
    if (firing && !firing->aimerGO) {
        firing->aimerGO = engine::Templates::Instantiate(FiringScript::AimerTemplatePath, &firing->transform());
        firing->Aimer = firing->aimerGO ? firing->aimerGO->GetComponent<AimerScript>() : nullptr;
    }
    return firing;
}

// Follows one aimer buff from its use to its removal: the style and bonuses it brings, what it
// holds back meanwhile, and that all of it is gone after two turns.
TEST_F(ShotSkillBattle, TheAimerBuffLastsItsTurnsAndHoldsBackASecondAimerEffectOnly) {
    HeroScript* hero = heroes[0];
    ActiveSkill* aimer = Give(hero, "Hero02_Active");  // AimerLengthMult 1.3, CritChance 0.05, Duration 2
    ActiveSkill* explosive = Give(heroes[1], "Hero14_Active");
    ASSERT_NE(dynamic_cast<ActiveSkillShotBuff*>(aimer), nullptr);
    // The hero may have a critical chance of its own, so the buff's 0.05 is checked as a
    // difference from this value. The aimer length is a multiplier that stands at 1 without the
    // buff and can be compared directly.
    const float critBefore = hero->GetAllBonuses().GetBonus(BonusType::CritChance);

    ASSERT_TRUE(hero->UseActiveSkill(aimer));
    EXPECT_FALSE(aimer->HoldsUseWait()) << "started and completed in one step";
    EXPECT_EQ(CountOf(*hero, EffectType::AimerStyle), 1);
    EXPECT_EQ(AimerScript::AimerStyle(controller), AimerStyleEffect::DefaultStyle);
    EXPECT_FLOAT_EQ(hero->GetAllBonuses().GetBonus(BonusType::AimerLengthMult), 1.3f);
    EXPECT_FLOAT_EQ(hero->GetAllBonuses().GetBonus(BonusType::CritChance), critBefore + 0.05f);
    EXPECT_TRUE(IsAnyAimerEffectActive(controller));
    EXPECT_FALSE(IsAnyShotEffectActive(controller));

    // Cooldown and charge are both reset, so the effect in force is the one reason left for the
    // refusal below.
    aimer->SetCurrentCooldown(0);
    controller->State().Player->SetCurrentCharge(controller->State().Player->MaxCharge);
    EXPECT_FALSE(aimer->CanUseActiveSkill()) << "an aimer effect is in force";
    EXPECT_TRUE(explosive->CanUseActiveSkill()) << "a shot effect may join it";

    EndTurn();
    EXPECT_EQ(CountOf(*hero, EffectType::AimerStyle), 1) << "two turns: still there after the first";
    EndTurn();
    EXPECT_EQ(CountOf(*hero, EffectType::AimerStyle), 0);
    EXPECT_EQ(AimerScript::AimerStyle(controller), AimerScript::AimerStyleDefault) << "the removal resets the style";
    EXPECT_FLOAT_EQ(hero->GetAllBonuses().GetBonus(BonusType::AimerLengthMult), 1) << "its bonuses went with it";
    EXPECT_FLOAT_EQ(hero->GetAllBonuses().GetBonus(BonusType::CritChance), critBefore);
    EXPECT_TRUE(aimer->CanUseActiveSkill());
}

// A 3 by 3 area around the enemy at column 3, row 3 covers columns 2 to 4 and rows 2 to 4. The
// neighbours at (2, 3) and (4, 4) lie inside it, while (5, 3) is one column too far.
TEST_F(ShotSkillBattle, AnExplosiveBallBlastsTheBlockAroundItsFirstEnemyOnceAndDealsNoContactHit) {
    EnemyScript* hit = Enemy(3, 3);
    EnemyScript* left = Enemy(2, 3);
    EnemyScript* above = Enemy(4, 4);
    EnemyScript* outside = Enemy(5, 3);
    ASSERT_TRUE(hit && left && above && outside);
    HeroScript* hero = heroes[0];
    ActiveSkill* skill = Give(hero, "Hero14_Active");  // BaseDamageMult 0.5, AreaX 3, AreaY 3, Duration 1
    ActiveSkill* split = Give(heroes[1], "Assignable_SplitShot");
    ASSERT_TRUE(hero->UseActiveSkill(skill));
    EXPECT_EQ(CountOf(*hero, EffectType::ExplosiveBall), 1);
    EXPECT_FALSE(split->CanUseActiveSkill()) << "one shot effect at a time";

    std::vector<BallScript*> balls = MakeBalls(hero, 1);
    CoreGameController::FireEvent(controller->Events().OnBallsReady);
    BallScript* ball = balls.front();
    ASSERT_EQ(CountOf(*ball, EffectType::BallBuff), 1) << "the ready ball carries the blast";
    engine::Handle<BallScript> flying(ball);
    LaunchUp(ball, 3);
    Wait(3);

    EXPECT_EQ(flying.Get(), nullptr) << "the ball went at its first contact";
    // The enemy that was touched must lose exactly as much as its neighbours. A contact hit on top
    // of the blast, or a second blast centred elsewhere, would make the amounts differ.
    const float blast = Lost(hit);
    EXPECT_GT(blast, 0);
    EXPECT_FLOAT_EQ(Lost(left), blast) << "the row beside it";
    EXPECT_FLOAT_EQ(Lost(above), blast) << "the diagonal above it";
    EXPECT_FLOAT_EQ(Lost(outside), 0) << "two columns off";

    EndTurn();
    EXPECT_EQ(CountOf(*hero, EffectType::ExplosiveBall), 0) << "one turn";
    // Filled up so that the split shot's cost cannot be what stops it: the earlier refusal must
    // end with the explosive effect.
    controller->State().Player->SetCurrentCharge(controller->State().Player->MaxCharge);
    EXPECT_TRUE(split->CanUseActiveSkill());
}

// The ball starts in column 0 and heads up and to the left, so it meets the wall before it can
// reach the enemy in column 3. The ball must be gone and the enemy unhurt.
TEST_F(ShotSkillBattle, AnExplosiveBallThatMeetsAWallFirstVanishesWithoutABlast) {
    EnemyScript* enemy = Enemy(3, 3);
    HeroScript* hero = heroes[0];
    ASSERT_TRUE(hero->UseActiveSkill(Give(hero, "Hero14_Active")));
    BallScript* ball = MakeBalls(hero, 1).front();
    CoreGameController::FireEvent(controller->Events().OnBallsReady);
    engine::Handle<BallScript> flying(ball);
    LaunchUp(ball, 0, {-1, 3});  // towards the left wall: its first contact is the wall
    Wait(3);
    EXPECT_EQ(flying.Get(), nullptr);
    EXPECT_FLOAT_EQ(Lost(enemy), 0);
}

// Covers the split shot from the raised ball count, through the choice of carriers when the balls
// are ready, to the burst at the first enemy. One carrier is launched by hand, so exactly one
// burst is expected.
TEST_F(ShotSkillBattle, TheSplitShotFliesItsCarriersHoldsTheRestAndBurstsIntoTheOwnersShare) {
    EnemyScript* enemy = Enemy(3, 5);
    ASSERT_NE(enemy, nullptr);
    HeroScript* hero = heroes[0];
    // Read before the skill is used, since the buff changes what BallCount returns.
    const int before = hero->BallCount();
    ActiveSkill* skill = Give(hero, "Assignable_SplitShot");  // SplitBallCount 2, SplitBallCountMult 1.2
    ASSERT_TRUE(hero->UseActiveSkill(skill));
    ASSERT_EQ(CountOf(*hero, EffectType::SplitShot), 1);
    const int balls = hero->BallCount();
    // With 5 balls before, 5 * 1.2 * 2 gives 12. The conversion to int cuts off the fraction, so
    // the small 0.001 keeps a float product such as 11.9999 from becoming 11.
    EXPECT_EQ(balls, int(float(before) * 2.4f + 0.001f)) << "1.2 x 2 times the balls";

    std::vector<BallScript*> shot = MakeBalls(hero, balls);
    std::vector<BallScript*> others = MakeBalls(heroes[1], 2);
    CoreGameController::FireEvent(controller->Events().OnBallsReady);
    for (size_t i = 0; i < shot.size(); ++i) {
        SCOPED_TRACE(i);
        // SplitBallCount is 2, so the first two balls are carriers and may launch. The rest of the
        // owner's balls carry no split effect and are held back by SkipLaunch.
        EXPECT_EQ(CountOf(*shot[i], EffectType::SplitShotBall), i < 2 ? 1 : 0);
        EXPECT_EQ(shot[i]->SkipLaunch, i >= 2);
    }
    EXPECT_TRUE(others[0]->SkipLaunch && others[1]->SkipLaunch) << "every other hero's ball is held back too";

    const size_t listed = controller->State().AllBalls.Live().size();
    size_t afterBurst = 0;
    int bursts = 0;
    engine::Subscription launched = controller->Events().OnAdditionalBallsLaunched.Subscribe([&] {
        ++bursts;
        // Counted inside the event, because the new balls start to fly at once and some could be
        // gone by the time the loop returns.
        afterBurst = controller->State().AllBalls.Live().size();
    });
    LaunchUp(shot[0], 3);
    RunUntil([&] { return bursts > 0; }, 3);
    ASSERT_EQ(bursts, 1);
    // The owner's balls are shared between the two carriers, and a burst gives that share to every
    // hero. With 12 balls and 3 heroes one burst adds 12 / 2 * 3 = 18 to the balls listed before
    // the launch.
    EXPECT_EQ(afterBurst, listed + size_t(balls / 2) * heroes.size()) << "each hero got the owner's share";
    EXPECT_GT(Lost(enemy), 0) << "a carrier still deals its own hit";
}

// A count of 0 must not multiply the hero's balls down to none. The use still succeeds, but it
// logs an error, leaves the ball count alone, marks no carriers and holds no ball back.
TEST_F(ShotSkillBattle, ASplitCountOfZeroIsLoggedAddsNoBallsAndLeavesTheShotAsItIs) {
    HeroScript* hero = heroes[0];
    const int before = hero->BallCount();
    ActiveSkill* skill = GiveRecord(hero, "ActiveSkillSplitShot",
                                    R"({"Cooldown": 3, "ManaCost": 1, "Duration": 2, "SplitBallCount": 0})");
    ASSERT_TRUE(hero->UseActiveSkill(skill));
    EXPECT_NE(Errors().find("Splitter ball count was 0"), std::string::npos) << Errors();
    EXPECT_EQ(hero->BallCount(), before);
    std::vector<BallScript*> shot = MakeBalls(hero, 3);
    CoreGameController::FireEvent(controller->Events().OnBallsReady);
    for (BallScript* ball : shot) {
        EXPECT_FALSE(ball->SkipLaunch);
        EXPECT_EQ(CountOf(*ball, EffectType::SplitShotBall), 0);
    }
    EndTurn();
    EXPECT_EQ(CountOf(*hero, EffectType::SplitShot), 0) << "the buff ends with the turn, not the 2 turns asked";
}

// The second hero's skill is used while the first hero's explosive effect is still in force, which
// the ordinary shot skills would refuse. Its parameters name no Duration, and after four turns it
// remains while the one-turn effect has gone.
TEST_F(ShotSkillBattle, TheExplosiveFirstBallIsPermanentAndUsableBesideAnotherShotEffect) {
    HeroScript* hero = heroes[0];
    ASSERT_TRUE(hero->UseActiveSkill(Give(hero, "Hero14_Active")));
    ActiveSkill* first = GiveRecord(heroes[1], "ActiveSkillExplosiveFirstBall", R"({"Cooldown": 3, "ManaCost": 1})");
    controller->State().Player->SetCurrentCharge(controller->State().Player->MaxCharge);
    // This assertion is the check that the skill may join another shot effect. The charge was
    // filled just before, so the cost of the first skill plays no part.
    ASSERT_TRUE(heroes[1]->UseActiveSkill(first));
    for (int turn = 0; turn < 4; ++turn) EndTurn();
    EXPECT_EQ(CountOf(*hero, EffectType::ExplosiveBall), 0);
    EXPECT_EQ(CountOf(*heroes[1], EffectType::ExplosiveBall), 1) << "it never runs out";
}

// The length of the direction does not matter: (3, 0) gives 90 just as a unit vector would.
// Straight down could be read as 180 or -180 and is fixed at -180, and a zero direction gives 0.
TEST(WeaponReplicatorAim, TheAimAngleRunsFromStraightUpPositiveToTheRight) {
    const struct {
        engine::Vec2 direction;
        float degrees;
    } cases[] = {{{0, 1}, 0}, {{1, 1}, 45}, {{-1, 1}, -45}, {{3, 0}, 90}, {{0, -1}, -180}, {{0, 0}, 0}, {{-2, -2}, -135}};
    for (const auto& c : cases)
        EXPECT_NEAR(WeaponReplicatorHeroBuffEffect::AimAngle(c.direction), c.degrees, 1e-3)
            << c.direction.x << "," << c.direction.y;
}

// Drives the aimer's status by hand and watches the blades: hidden at first, shown and turned
// while ready, hidden and left unturned after the release. At the end the visual must go together
// with the buff.
TEST_F(ShotSkillBattle, TheReplicatorsBladesShowWhileTheAimerIsReadyTurnedWithinTheAimsSpreadAndGoWithTheBuff) {
    FiringScript* firing = GameFiring();
    ASSERT_TRUE(firing && firing->aimerGO && firing->Aimer);
    HeroScript* hero = heroes[0];
    ActiveSkill* skill = GiveRecord(hero, "ActiveSkillWeaponReplicator", kReplicatorParams);
    ASSERT_TRUE(hero->UseActiveSkill(skill));
    WeaponReplicatorHeroBuffEffect* buff = ReplicatorOn(*hero);
    ASSERT_NE(buff, nullptr);
    hero->gameObject().SetActive(true);  // as the held battle's entrance would: the buff runs on its hero
    ASSERT_TRUE(buff->IsActiveAndEnabled());
    WeaponReplicatorVisuals* visuals = buff->weaponReplicatorVisuals.Get();
    ASSERT_NE(visuals, nullptr) << "the visual is made under the aimer";
    EXPECT_EQ(visuals->transform().Parent(), &firing->aimerGO->transform());
    engine::ParticleSystem* blades = visuals->aimerPS.Get();
    ASSERT_NE(blades, nullptr);
    EXPECT_FALSE(blades->gameObject().ActiveSelf()) << "hidden until the aimer is ready";

    // The delegate takes the new status first and the one before it second, as the release further
    // down shows.
    firing->FiringAimerStatusDelegate.Invoke(FiringScript::FiringStatus::AimerReadyToFire,
                                             FiringScript::FiringStatus::AimerActivated);
    EXPECT_TRUE(blades->gameObject().ActiveSelf());
    firing->Aimer->ballDirection = engine::Vec2{1, 1}.Normalized();
    // The turn is applied as frames run, so the new direction is not visible in the blades until
    // some have passed.
    engine_.RunFrames(3);
    // The particles turn counter-clockwise: an aim 45 degrees right of up is a turn of -45.
    const float spread = buff->aimerDispersion, radians = 3.14159265f / 180;
    // The sign change swaps the two ends of the range: the widest aim angle gives the smallest
    // rotation. With a spread of 10 degrees the range is -55 to -35 degrees, or about -0.960 to
    // -0.611 radians.
    EXPECT_NEAR(blades->startRotationMin, -(45 + spread) * radians, 1e-4);
    EXPECT_NEAR(blades->startRotationMax, -(45 - spread) * radians, 1e-4);

    firing->FiringAimerStatusDelegate.Invoke(FiringScript::FiringStatus::AimerReleased,
                                             FiringScript::FiringStatus::AimerReadyToFire);
    EXPECT_FALSE(blades->gameObject().ActiveSelf()) << "released: the blades go";
    EXPECT_FALSE(buff->isAimerAiming);
    // Straight left is far from the earlier 45 degrees, so if the blades still followed the aim,
    // the check below would notice.
    firing->Aimer->ballDirection = {-1, 0};
    engine_.RunFrames(3);
    EXPECT_NEAR(blades->startRotationMin, -(45 + spread) * radians, 1e-4) << "not turned while not aiming";

    // Taken while the visual still exists. After the buff has ended the raw pointer could not be
    // used to ask whether the object is gone.
    engine::Handle<engine::GameObject> visual(&visuals->gameObject());
    EndTurn();
    EndTurn();
    engine_.RunFrames(3);
    EXPECT_EQ(ReplicatorOn(*hero), nullptr) << "two turns";
    EXPECT_FALSE(visual) << "the visual went with the buff";
}

// Three balls meet three ends: one runs out of durability, one is destroyed without that mark, and
// one is shot. This shows that the burst depends on the mark, and that balls which are gone do not
// keep the visual waiting for them.
TEST_F(ShotSkillBattle, AReplicatedBallThatRunsOutOfDurabilityBreaksInACloneErrorAndTheLastShotBallHidesTheVisual) {
    FiringScript* firing = GameFiring();
    ASSERT_TRUE(firing && firing->aimerGO);
    HeroScript* hero = heroes[0];
    ASSERT_TRUE(hero->UseActiveSkill(GiveRecord(hero, "ActiveSkillWeaponReplicator", kReplicatorParams)));
    WeaponReplicatorHeroBuffEffect* buff = ReplicatorOn(*hero);
    ASSERT_TRUE(buff && buff->instantiatedAimerBuffGO);
    std::vector<BallScript*> balls = MakeBalls(hero, 3);
    CoreGameController::FireEvent(controller->Events().OnBallsReady);
    EXPECT_EQ(buff->ballsHandled, 3);

    // The position is copied before the ball is destroyed, because the burst must appear where the
    // ball was.
    const engine::Vec3 where = balls[0]->transform().Position();
    // Destroying the object does not say why it went. This flag is the sole difference between the
    // first ball and the second, which must leave no burst.
    balls[0]->DestroyedByDurability = true;
    engine::Destroy(balls[0]->gameObject());
    engine::Destroy(balls[1]->gameObject());  // gone another way: no clone error
    engine_.Step();
    std::vector<engine::GameObject*> bursts;
    // Other flip-book animations may be in the scene, so the burst is picked out by its object's
    // name.
    for (BitwiseAnimationScript* flipBook : engine::World::Current().FindObjectsOfType<BitwiseAnimationScript>())
        if (flipBook->gameObject().Name() == "CloneErrorExplode") bursts.push_back(&flipBook->gameObject());
    ASSERT_EQ(bursts.size(), 1u) << "one burst, for the ball that ran out of durability";
    EXPECT_NEAR(bursts[0]->transform().Position().x, where.x, 1e-4);
    EXPECT_NEAR(bursts[0]->transform().LocalScale().x, WeaponReplicatorHeroBuffEffect::CloneErrorScale, 1e-4);
    engine::Handle<engine::GameObject> burst(bursts[0]);
    Wait(WeaponReplicatorHeroBuffEffect::CloneErrorSeconds + 0.1);
    EXPECT_FALSE(burst) << "gone after its second";

    // The other two balls are already gone, so this is the last of the three and its shot must
    // hide the whole visual.
    balls[2]->BallShotDelegate.Invoke(balls[2]);
    EXPECT_FALSE(buff->instantiatedAimerBuffGO->ActiveSelf()) << "the shot is the hero's alone: its last ball hides it";
    // The turn's end makes the buff ready for the next shot: the visual's object is active again,
    // the blades wait for the aimer as at the start, and the count of handled balls returns to 0
    // so that the next set is counted afresh.
    CoreGameController::FireEvent(controller->Events().OnTurnEnd);
    EXPECT_TRUE(buff->instantiatedAimerBuffGO->ActiveSelf()) << "the turn's end shows it again";
    EXPECT_FALSE(buff->weaponReplicatorVisuals->aimerPS->gameObject().ActiveSelf()) << "with its blades hidden";
    EXPECT_EQ(buff->ballsHandled, 0);
}

}  // namespace
}  // namespace shotskilltest

