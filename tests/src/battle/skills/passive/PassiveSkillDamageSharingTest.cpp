// Damage-sharing, rage, bad-luck and skill-use passives in a held battle: the share of an
// ally's hit that flies to the absorbing hero (never passed back), the rage steps of one turn,
// the curse of arriving enemies, the stacks of skill use, the timed rows buff and the ball
// effects of each shot; each off while its hero is stunned and whole again after.
#include <gtest/gtest.h>

#include "engine/resources/Templates.h"
#include "src/battle/effects/BallChanceEffects.h"
#include "src/battle/effects/ShieldEffects.h"
#include "src/battle/effects/ShotBallEffects.h"
#include "src/battle/heroes/BallScript.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/battle/skills/passive/PassiveSkillDamageSharing.h"
#include "src/battle/skills/passive/PassiveSkillSkillUse.h"
#include "src/battle/presentation/PassiveSkillDisplayScript.h"
#include "tests/src/battle/skills/passive/CoolingSkillFixture.h"
#include "tests/src/battle/skills/passive/PassiveFamiliesFixture.h"
#include "tests/support/BattleStateEditor.h"

namespace {

using passivetest::PassiveFamiliesFixture;

// The id that SetUp registers; a test lists it as an "Active" skill when its hero needs a cooldown
// to read.
constexpr const char* kCooling = passivetest::CoolingSkillId;

// Hero(i) follows the order of the list given to StartWith, counted from 0, so Hero(0) is the
// first entry and, in these tests, the one that owns the passive under test.
class PassiveSkillDamageSharing : public PassiveFamiliesFixture {
protected:
    // The skill class is registered before any test body calls StartWith, because the tests name
    // it there by its id only.
    void SetUp() override {
        PassiveFamiliesFixture::SetUp();
        passivetest::RegisterCoolingSkill();
    }

    /// A hit on `hero` that no evasion misses.
    void Hit(HeroScript* hero, float amount) {
        // The hit comes from the game itself, not from a hero or an enemy. What is finally lost
        // may differ from `amount`, so the tests compare measured health and not this number.
        hero->Damage(DamageRequest{.amount = amount, .source = controller->GetCoreGameSource(), .ignoreEvasion = true});
    }
    /// An enemy on the board, so the battle does not end on its own while frames run.
    void KeepBattleOpen() { ASSERT_NE(Enemy(6, 8), nullptr); }
    // Runs frames until no wait is pending. The limit of 5 keeps a wait that never ends from
    // hanging the test, and nothing is asserted here, so a test that needs the waits gone checks
    // PendingWaitCount itself.
    void Settle() {
        RunUntil([this] { return controller->PendingWaitCount() == 0; }, 5);
    }
    /// A ball of `hero` in the battle's list, not launched.
    BallScript* AddBall(HeroScript* hero) {
        // The template path depends on the hero's id, so RegisterBallTemplates has to run before
        // the first call.
        engine::GameObject* object = engine::Templates::Instantiate(BallScript::TemplatePathFor(hero->HeroId()),
                                                                    &controller->State().CoreGameGO->transform());
        auto* ball = object ? object->GetComponent<BallScript>() : nullptr;
        // EXPECT and not ASSERT, because a gtest ASSERT can only leave a function that returns
        // void. The check after it returns null by hand.
        EXPECT_NE(ball, nullptr);
        if (!ball) return nullptr;
        // Init ties the ball to its hero before the ball joins the list, so whoever walks AllBalls
        // meets no ball without one.
        ball->Init(hero);
        BattleStateEditor::Of(*controller).AllBalls.Add(ball);
        return ball;
    }
    // Fires the event by hand, as a stand-alone step: no shot is played and no ball moves, which
    // lets a test repeat "the next shot" as often as it likes.
    void BallsReady() { CoreGameController::FireEvent(controller->Events().OnBallsReady); }
};

// ---------------------------------------------------------------------------------------
// Absorb damage

TEST_F(PassiveSkillDamageSharing, AbsorbDamageTakesItsShareOfAnAllysHitWhenTheShareLands) {
    StartWith({{"Hero01", {{"PassiveSkillAbsorbDamage", R"({"DamageMultAbsorbed": 0.2, "HPMult": 1.1})"}}},
               {"Hero02", {}}});
    HeroScript* owner = Hero(0);
    HeroScript* ally = Hero(1);
    auto* skill = Passive<PassiveSkillAbsorbDamage>(owner);
    ASSERT_NE(skill, nullptr);
    KeepBattleOpen();
    // The ignoreEvasion flag of Hit belongs to that one request. The share reaches the owner as a
    // later hit of its own, so the owner's evasion is pushed far down instead.
    owner->AddBonus(BonusType::EvasionBase, -10);  // the landing share never misses
    ASSERT_NE(skill->Marker(), nullptr);
    EXPECT_EQ(CountOf(owner, AbsorbDamageEffect::ClassName), 1);
    for (HeroScript* hero : {owner, ally}) {
        EXPECT_NEAR(hero->GetBonus(BonusType::HPMult), 1.1f, 1e-5);
        EXPECT_NEAR(hero->CurrentHP(), hero->MaxHP(), 1e-3) << "healed by the rise";
    }

    // Records the raw amount, the second argument of the delegate, before the owner's own
    // modifiers can change it. The vector is declared before the subscription and therefore
    // outlives the lambda that refers to it.
    std::vector<float> ownerHits;
    auto recorder = owner->HeroDamagedDelegate.Subscribe(
        [&ownerHits](HeroScript*, float raw, float, const HeroSkill::SourcePtr&) { ownerHits.push_back(raw); });
    // What the ally takes of a hit without the share: the skill off.
    Effect* stun = Stun(owner);
    // Taken while the owner is stunned, when the HP buff is off, so this is a fifth of the ally's
    // lower maximum. The same number serves for the second hit, which makes the two losses
    // comparable.
    const float hit = ally->MaxHP() * 0.2f;  // three of them leave it standing
    float before = ally->CurrentHP();
    Hit(ally, hit);
    // The loss after all of the ally's own modifiers. It is the yardstick for the shared hit
    // below: if this is 100, the ally must later lose 80 and the owner must receive 20.
    const float whole = before - ally->CurrentHP();
    ASSERT_GT(whole, 0);
    Settle();
    EXPECT_TRUE(ownerHits.empty()) << "nothing is shared while the owner is stunned";
    owner->RemoveEffect(stun, true);

    before = ally->CurrentHP();
    Hit(ally, hit);
    // The ally's part is reduced at the moment of the hit, not when the share lands. No frame has
    // run yet, which is why the owner's list is still empty on the next line.
    EXPECT_NEAR(before - ally->CurrentHP(), whole * 0.8f, 1e-3);
    EXPECT_TRUE(ownerHits.empty()) << "the share is in flight";
    RunUntil([&] { return !ownerHits.empty(); }, 3);
    // An exact count, so a share that was split up or delivered twice fails here even if its sum
    // were right.
    ASSERT_EQ(ownerHits.size(), 1u);
    EXPECT_NEAR(ownerHits[0], whole * 0.2f, 1e-3);
    // The share may be recorded before its flight has been cleaned up, so the waits get time to
    // end before they are counted.
    Settle();
    EXPECT_EQ(controller->PendingWaitCount(), 0u);

    // A hit on the owner itself stays with it.
    before = ally->CurrentHP();
    // No share may go the other way: the ally's health has to stay exactly as it was, even after
    // all waits have ended.
    Hit(owner, owner->MaxHP() * 0.2f);
    Settle();
    EXPECT_FLOAT_EQ(ally->CurrentHP(), before);
}

TEST_F(PassiveSkillDamageSharing, AbsorbDamageSwitchedOffAndOnHoldsOneHPBuffPerHero) {
    StartWith({{"Hero01", {{"PassiveSkillAbsorbDamage", R"({"DamageMultAbsorbed": 0.25, "HPMult": 1.2})"}}},
               {"Hero02", {}}});
    HeroScript* owner = Hero(0);
    auto* skill = Passive<PassiveSkillAbsorbDamage>(owner);
    ASSERT_NE(skill, nullptr);
    // Two stuns overlap on purpose. The passive has to stay off until the last one is gone, so
    // switching it on at the first removal would fail below.
    Effect* first = Stun(owner);
    Effect* second = Stun(owner);
    for (int i = 0; i < 2; ++i) EXPECT_NEAR(Hero(i)->GetBonus(BonusType::HPMult), 1, 1e-5) << "off while stunned";
    owner->RemoveEffect(first, true);
    EXPECT_FALSE(skill->IsPassiveActive()) << "a second stun keeps it off";
    owner->RemoveEffect(second, true);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(Hero(i)->GetBonus(BonusType::HPMult), 1.2f, 1e-5);
        // Counting the entries as well as the value shows directly that switching off and on left
        // no second buff behind on either hero.
        EXPECT_EQ(Hero(i)->GetAllBonuses().GetAllBonuses(BonusType::HPMult).size(), 1u);
    }
    // One live buff for each of the two heroes, the owner included. Buffs removed by the stuns
    // must no longer be counted.
    EXPECT_EQ(skill->HPBoostEffects().LiveCount(), 2u);

    // Dead, it lays nothing; brought back, the marker and one buff each return.
    owner->Kill(controller->GetCoreGameSource());
    // The buff on the ally hangs on the owner being alive, so it goes with the owner's death
    // although the ally itself is untouched.
    EXPECT_NEAR(Hero(1)->GetBonus(BonusType::HPMult), 1, 1e-5);
    owner->ResurrectHero(controller->GetCoreGameSource(), 10);
    EXPECT_NEAR(Hero(1)->GetBonus(BonusType::HPMult), 1.2f, 1e-5);
    // The return must lay the marker once; a marker that survived the death beside a new one would
    // give 2.
    EXPECT_EQ(CountOf(owner, AbsorbDamageEffect::ClassName), 1);
    EXPECT_EQ(skill->HPBoostEffects().LiveCount(), 2u);
}

TEST_F(PassiveSkillDamageSharing, TwoAbsorbingHeroesNeverPassAShareBack) {
    // Both heroes absorb half, the case in which a share could bounce. Of a hit of 100, one hero
    // keeps 50 and the other gets 50; passing that on again would send 25 back, then 12.5, and so
    // on. An HPMult of 1 leaves the health as it is.
    const char* params = R"({"DamageMultAbsorbed": 0.5, "HPMult": 1})";
    StartWith({{"Hero01", {{"PassiveSkillAbsorbDamage", params}}}, {"Hero02", {{"PassiveSkillAbsorbDamage", params}}}});
    KeepBattleOpen();
    for (int i = 0; i < 2; ++i) Hero(i)->AddBonus(BonusType::EvasionBase, -10);
    int hits = 0;
    // Holds both subscriptions until the test ends, so hits on either hero go into the one
    // counter.
    std::vector<engine::Subscription> counting;
    for (int i = 0; i < 2; ++i)
        counting.push_back(Hero(i)->HeroDamagedDelegate.Subscribe(
            [&hits](HeroScript*, float, float, const HeroSkill::SourcePtr&) { ++hits; }));
    Hit(Hero(0), Hero(0)->MaxHP() * 0.3f);
    // Waits for both expected hits and for the flights to end, so the extra run after it starts
    // from a quiet battle.
    RunUntil([&] { return hits >= 2 && controller->PendingWaitCount() == 0; }, 5);
    // The condition is never true, so this runs its full time. A third hit would get its chance to
    // land before the count is checked.
    RunUntil([] { return false; }, 2);
    EXPECT_EQ(hits, 2) << "the hit and one share";
    EXPECT_EQ(controller->PendingWaitCount(), 0u);
}

// ---------------------------------------------------------------------------------------
// Blind rage

TEST_F(PassiveSkillDamageSharing, BlindRageCountsTheDamageOfATurnInStepsAndTriggersOnce) {
    StartWith({{"Hero01", {{kCooling, "{}", "Active"}, {"PassiveSkillBlindRage", R"({"HealthThreshold": 0.25, "CooldownReduction": 1})"}}}});
    HeroScript* owner = Hero(0);
    auto* skill = Passive<PassiveSkillBlindRage>(owner);
    ASSERT_TRUE(skill && owner->HasActiveSkills());
    ActiveSkill* active = owner->ActiveSkills().front();
    // One step is a quarter of the maximum health, from the HealthThreshold of 0.25.
    const float step = owner->MaxHP() * 0.25f;
    // Calls the delegate directly, so the passive hears of damage while no health is lost. The
    // first three calls add up to 4.5 steps, or 112.5% of the maximum, which real hits could not
    // deliver to a living hero.
    const auto damaged = [&](float amount) {
        owner->HeroDamagedDelegate.Invoke(owner, amount, amount, controller->GetCoreGameSource());
    };
    active->SetCurrentCooldown(5);

    damaged(step * 0.5f);
    EXPECT_EQ(active->CurrentCooldown(), 5) << "half a step";
    // 0.5 + 1 makes 1.5 steps: one full step is used up and takes the cooldown from 5 to 4, and
    // half a step is carried on.
    damaged(step);
    EXPECT_EQ(active->CurrentCooldown(), 4) << "a step and a half: one turn off";
    EXPECT_NEAR(skill->AccumulatedDamage(), step * 0.5f, 1e-2);
    // 0.5 + 3 makes 3.5 steps. The three full ones are taken off but change no cooldown, as the
    // turn's single trigger is spent.
    damaged(step * 3);
    EXPECT_EQ(active->CurrentCooldown(), 4) << "once a turn";
    EXPECT_NEAR(skill->AccumulatedDamage(), step * 0.5f, 1e-2) << "the steps are used up all the same";

    CoreGameController::FireEvent(controller->Events().OnTurnStartPlayer);
    EXPECT_FLOAT_EQ(skill->AccumulatedDamage(), 0);
    EXPECT_FALSE(skill->TriggeredThisTurn());
    // Set after the event, so whatever the turn start itself does to the cooldown has no part in
    // the next check.
    active->SetCurrentCooldown(5);
    // This amount tells a reset from a carry-over: with the old half step it would come to 1.25
    // steps and trigger, from nothing it stays at 0.75.
    damaged(step * 0.75f);
    EXPECT_EQ(active->CurrentCooldown(), 5) << "the new turn counts from nothing";

    // Stunned it counts nothing; after the stun it counts again.
    Effect* stun = Stun(owner);
    damaged(step * 2);
    EXPECT_EQ(active->CurrentCooldown(), 5);
    // The stun only pauses the count. The 0.75 of a step gathered before it is kept, neither
    // raised nor cleared.
    EXPECT_NEAR(skill->AccumulatedDamage(), step * 0.75f, 1e-2);
    owner->RemoveEffect(stun, true);
    // 0.75 + 0.25 is exactly one step, so reaching the step is enough and it need not be exceeded.
    damaged(step * 0.25f);
    EXPECT_EQ(active->CurrentCooldown(), 4);
}

TEST_F(PassiveSkillDamageSharing, BlindRageWithoutAThresholdCountsNothing) {
    StartWith({{"Hero01", {{kCooling, "{}", "Active"}, {"PassiveSkillBlindRage", R"({"CooldownReduction": 2})"}}}});
    HeroScript* owner = Hero(0);
    auto* skill = Passive<PassiveSkillBlindRage>(owner);
    ASSERT_TRUE(skill && owner->HasActiveSkills());
    ActiveSkill* active = owner->ActiveSkills().front();
    // With a reduction of 2, a wrong trigger would show as 1 here. Without a threshold the step is
    // zero, and taking zero-sized steps off the damage would never come to an end, so the passive
    // has to leave the damage uncounted.
    active->SetCurrentCooldown(3);
    owner->HeroDamagedDelegate.Invoke(owner, 10, 10, controller->GetCoreGameSource());
    EXPECT_EQ(active->CurrentCooldown(), 3);
    EXPECT_FLOAT_EQ(skill->AccumulatedDamage(), 0) << "no step to count in";
    EXPECT_FALSE(skill->TriggeredThisTurn());
}

// ---------------------------------------------------------------------------------------
// Bad luck

TEST_F(PassiveSkillDamageSharing, BadLuckCursesArrivingEnemiesButNeverBossesPawnsOrExtras) {
    struct Case {
        const char* tag;
        bool cursed;
    };
    // The first row repeats the tag "Enemy" and so stands for a plain enemy. The others add a tag
    // that must keep the curse away although "Enemy" is there too.
    const Case cases[] = {{"Enemy", true}, {"Boss", false}, {"Pawn", false}, {"NonEssential", false}};
    // A chance of 2 makes both draws certain: the debuff and the silence.
    StartWith({{"Hero01", {{"PassiveSkillBadLuck", R"({"ActivationChance": 2, "DamageReductionMult": 0.3, "Duration": 2})"}}}});
    auto* skill = Passive<PassiveSkillBadLuck>(Hero(0));
    ASSERT_NE(skill, nullptr);
    // The parameter is the part taken away, the debuff is the factor that remains: 1 - 0.3 = 0.7.
    EXPECT_FLOAT_EQ(skill->DebuffAmount(), 0.7f);
    int column = 0;
    for (const Case& c : cases) {
        // The column moves on with each case, so every enemy arrives on a cell of its own.
        EnemyScript* enemy = Enemy(column++, 6, {"Enemy", c.tag});
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(CountOf(enemy, BuffEffectScript::ClassName), c.cursed ? 1 : 0) << c.tag;
        EXPECT_EQ(enemy->StatusEffects().IsSilenced(), c.cursed) << c.tag;
        if (c.cursed) {
            EXPECT_NEAR(enemy->GetBonus(BonusType::DamageMult), 0.7f, 1e-5);
        }
    }

    Effect* stun = Stun(Hero(0));
    // The curse is decided on arrival, so the enemy has to be created while the stun holds, and
    // another one after it to show that the passive works again.
    EnemyScript* whileStunned = Enemy(5, 6);
    EXPECT_EQ(CountOf(whileStunned, BuffEffectScript::ClassName), 0);
    EXPECT_FALSE(whileStunned->StatusEffects().IsSilenced());
    Hero(0)->RemoveEffect(stun, true);
    EnemyScript* after = Enemy(6, 6);
    EXPECT_EQ(CountOf(after, BuffEffectScript::ClassName), 1);
}

TEST_F(PassiveSkillDamageSharing, BadLuckWithNoChanceNeverActs) {
    StartWith({{"Hero01", {{"PassiveSkillBadLuck", R"({"ActivationChance": 0, "DamageReductionMult": 0.3, "Duration": 2})"}}}});
    // Seven arrivals instead of one, so an unlucky draw has several openings to show itself.
    for (int column = 0; column < 7; ++column) {
        EnemyScript* enemy = Enemy(column, 6);
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(CountOf(enemy, BuffEffectScript::ClassName), 0);
        EXPECT_FALSE(enemy->StatusEffects().IsSilenced());
    }
}

// ---------------------------------------------------------------------------------------
// Bonus from skill use

TEST_F(PassiveSkillDamageSharing, BonusFromSkillUseStacksWithEverySkillUsedUpToItsMaximum) {
    StartWith({{"Hero01", {{"PassiveSkillBonusFromSkillUse", R"({"BonusType": "DamageMultAdd", "Amount": 0.05, "MaxStacks": 3})"}}},
               {"Hero02", {}}});
    HeroScript* owner = Hero(0);
    auto* skill = Passive<PassiveSkillBonusFromSkillUse>(owner);
    ASSERT_NE(skill, nullptr);
    // The event carries a null skill pointer: only the use itself is counted, and a handler that
    // read the skill would crash here.
    const auto used = [this](HeroScript* by) {
        CoreGameController::FireEvent(controller->Events().OnActiveSkillUsed, by, static_cast<ActiveSkill*>(nullptr));
    };
    // Each use adds 0.05 until the third stack; the fourth use stays at 3 x 0.05 = 0.15.
    const float expected[] = {0.05f, 0.1f, 0.15f, 0.15f};
    for (int use = 0; use < 4; ++use) {
        // Owner and ally take turns, so uses two and four come from the ally and have to count as
        // well.
        used(Hero(use % 2));
        EXPECT_NEAR(owner->GetBonus(BonusType::DamageMultAdd), expected[use], 1e-5) << "use " << use + 1;
        // The stacks live in a single buff whose amount grows, not in one buff for each use.
        EXPECT_EQ(CountOf(owner, BuffEffectScript::ClassName), 1);
    }

    // A fresh skill, stunned, counts nothing until the stun ends.
    StartWith({{"Hero01", {{"PassiveSkillBonusFromSkillUse", R"({"BonusType": "DamageMultAdd", "Amount": 0.05, "MaxStacks": 3})"}}}});
    // The second StartWith sets up another battle, so the hero and skill pointers are fetched
    // again; the earlier ones belong to the first.
    owner = Hero(0);
    skill = Passive<PassiveSkillBonusFromSkillUse>(owner);
    ASSERT_NE(skill, nullptr);
    Effect* stun = Stun(owner);
    used(owner);
    EXPECT_EQ(skill->CurrentStacks(), 0);
    owner->RemoveEffect(stun, true);
    used(owner);
    used(owner);
    EXPECT_EQ(skill->CurrentStacks(), 2);

    // A death takes the buff off; brought back, the hero holds its stacks again, once.
    owner->Kill(controller->GetCoreGameSource());
    EXPECT_NEAR(owner->GetBonus(BonusType::DamageMultAdd), 0, 1e-5);
    owner->ResurrectHero(controller->GetCoreGameSource(), 10);
    // The two stacks outlive the death: 2 x 0.05 = 0.1 is back without a new skill use.
    EXPECT_NEAR(owner->GetBonus(BonusType::DamageMultAdd), 0.1f, 1e-5);
    EXPECT_EQ(CountOf(owner, BuffEffectScript::ClassName), 1);
}

// ---------------------------------------------------------------------------------------
// Bonus rows

TEST_F(PassiveSkillDamageSharing, BonusRowsGivesATimedBuffForEachShotBuffItsHeroReceives) {
    StartWith({{"Hero01", {{"PassiveSkillBonusRows", R"({"RowsToSpawn": -1, "Duration": 2})"}}}});
    HeroScript* owner = Hero(0);
    auto* skill = Passive<PassiveSkillBonusRows>(owner);
    ASSERT_NE(skill, nullptr);
    PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(owner);
    ASSERT_NE(badge, nullptr);

    // A plain buff is no shot buff.
    Effect::CreateEffect(BuffEffectScript::ClassName,
                         {.target = owner, .parameters = std::make_shared<engine::Dictionary>(
                                               engine::Dictionary{{"BonusType", std::string("CritChance")}, {"Amount", 0.1}})});
    // Null here also proves that the effects read in the loop below come from the shot buffs.
    EXPECT_EQ(skill->LastEffect(), nullptr);

    for (int shot = 1; shot <= 2; ++shot) {
        Effect* shotBuff = Effect::CreateEffect(ExplosiveBallHeroBuff::ClassName, {.target = owner, .duration = 1});
        ASSERT_NE(shotBuff, nullptr);
        Effect* rows = skill->LastEffect();
        ASSERT_NE(rows, nullptr) << "shot " << shot;
        // The duration is the skill's own parameter, 2, and not the 1 of the shot buff that set it
        // off.
        EXPECT_EQ(rows->Duration(), 2);
        // -1 after the first shot and -2 after the second: the buffs add up. The first one still
        // counts although its shot buff was removed at the end of the previous round.
        EXPECT_NEAR(owner->GetBonus(BonusType::RowsToSpawn), -1.0f * float(shot), 1e-5) << "one buff per shot buff";
        EXPECT_TRUE(badge->IsShownActive());
        // No frame has run since the shot buff was created, so any wait it opened must also have
        // been closed within that call.
        EXPECT_EQ(controller->PendingWaitCount(), 0u) << "the wait ends with the creation";
        owner->RemoveEffect(shotBuff, true);
    }
    // Only the latest rows buff is removed and the one from the first shot remains, so the badge
    // follows the latest effect.
    owner->RemoveEffect(skill->LastEffect(), true);
    EXPECT_FALSE(badge->IsShownActive()) << "its buff ended";
}

// ---------------------------------------------------------------------------------------
// Action-bar reduction chance

TEST_F(PassiveSkillDamageSharing, ActionBarReductionArmsEveryBallOfAShotWhileTheHeroCanAct) {
    StartWith({{"Hero01", {{"PassiveSkillActionBarReductionChance", R"({"Chance": 0.5, "Amount": 1, "Triggers": 2})"}}},
               {"Hero02", {}}});
    RegisterBallTemplates();
    HeroScript* owner = Hero(0);
    auto* skill = Passive<PassiveSkillActionBarReductionChance>(owner);
    ASSERT_NE(skill, nullptr);
    // One ball of the owner and two of its ally, because the passive has to arm the whole shot and
    // not only its owner's balls.
    std::vector<BallScript*> balls{AddBall(Hero(0)), AddBall(Hero(1)), AddBall(Hero(1))};
    // Adds up effects, not balls, so a ball that held two would push the sum past three.
    const auto armed = [&] {
        int count = 0;
        for (BallScript* ball : balls) count += CountOf(ball, ActionReductionChanceBallEffect::ClassName);
        return count;
    };

    BallsReady();
    EXPECT_EQ(armed(), 3) << "every hero's balls";
    BallsReady();
    EXPECT_EQ(armed(), 3) << "a ball still about from the last shot holds one";
    // Takes the first effect on the ball and checks its type, which works because nothing else has
    // been put on these balls.
    auto* effect = dynamic_cast<ActionReductionChanceBallEffect*>(balls[0]->AttachedEffects().GetAllEffects().front());
    ASSERT_NE(effect, nullptr);
    EXPECT_FLOAT_EQ(effect->chance, 0.5f);
    EXPECT_EQ(effect->triggers, 2);

    // Stunned twice: the balls in flight lose theirs and no shot gets any until both end.
    Effect* stun = Stun(owner);
    Effect* second = Stun(owner);
    // The effects go as soon as the hero is stunned, without waiting for an event or a frame.
    EXPECT_EQ(armed(), 0);
    BallsReady();
    EXPECT_EQ(armed(), 0);
    owner->RemoveEffect(stun, true);
    BallsReady();
    EXPECT_EQ(armed(), 0) << "the second stun still holds";
    owner->RemoveEffect(second, true);
    // The end of the last stun re-arms nothing by itself; only the next OnBallsReady does.
    EXPECT_EQ(armed(), 0) << "back with the next shot";
    BallsReady();
    EXPECT_EQ(armed(), 3) << "one each, never two";
    // The skill's own list must have let go of the three effects removed by the stun, or it would
    // count six.
    EXPECT_EQ(skill->LiveBallEffects(), 3u);
}

}  // namespace
