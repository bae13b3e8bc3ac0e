// The passives that change whom the enemies attack: the redirect with its revival, the guard
// of the heroes that use skills and the taunt on a ball kill.

#include <gtest/gtest.h>

#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/abilities/EnemyAttackAbility.h"
#include "src/battle/board/HeroTargets.h"
#include "src/battle/effects/DeathPreventionEffects.h"
#include "src/battle/effects/TauntEffects.h"
#include "src/battle/effects/WizardGuardEffects.h"
#include "src/battle/heroes/BallHitInfo.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/passive/PassiveSkillGuards.h"
#include "src/model/HeroSkillBaseInfo.h"
#include "src/model/HeroSkillDescriptionLookup.h"
#include "tests/src/battle/skills/passive/PassiveFamiliesFixture.h"

namespace {

// Asks the battle's target picking for its answer instead of playing out attacks: a hero goes into
// Targeting::TryChangeTargetFromEnemyAbility together with an enemy's attack, and the hero that
// comes back is compared with the expected one. AttackFrom supplies that attack, Member places
// enemies that share a design for the ball-kill tests, and UseSkill and EndTurn fire the battle's
// events in place of a played turn. StartWith has to come first in a test, because heroes, board
// and events are reached through the controller. The last two tests turn to the description texts
// and the registration of the skill classes.
class PassiveSkillGuards : public passivetest::PassiveFamiliesFixture {
protected:
    /// An enemy attack ability on a fresh enemy at (column, row), as the hero picks see it.
    std::shared_ptr<EnemyAbilitySource> AttackFrom(int column, int row) {
        // Without an enemy at that cell the result is null, so each caller asserts on it before
        // picking targets.
        EnemyScript* attacker = Enemy(column, row);
        if (!attacker) return nullptr;
        EnemyAttackAbility* attack = EnemyAbility::AddTo<EnemyAttackAbility>(attacker->gameObject());
        attack->Owner = attacker;
        return std::make_shared<EnemyAbilitySource>(attack);
    }
    /// An enemy of the design `design` (shared by a kind's members) at (column, row).
    EnemyScript* Member(const EnemyBaseInfo& design, int column, int row) {
        // The kind of an enemy lies in its design: calls that pass the same one make members of
        // one kind, which is what the taunt on a kill matches.
        EnemyScript* enemy = EnemyFactory::CreateEnemyOnBoard(*controller, BoardPosition(StageScript::Of(controller), column, row),
                                                              design, 1, false, nullptr, nullptr,
                                                              CoreGameController::MAX_WAIT_TIME);
        // An ASSERT would not compile here, since gtest's fatal checks return without a value. A
        // failed creation is therefore reported and null handed on, and the tests assert on their
        // members before using them.
        EXPECT_NE(enemy, nullptr);
        return enemy;
    }
    // Passes one whole turn by its events: the player's end, the enemies' end, then the end of the
    // turn itself. The guard test counts durations in these calls, so all three must be fired, in
    // this order, for one call to stand for one turn.
    void EndTurn() {
        CoreGameController::FireEvent(controller->Events().OnTurnEndPlayer);
        CoreGameController::FireEvent(controller->Events().OnTurnEndEnemy);
        CoreGameController::FireEvent(controller->Events().OnTurnEnd);
    }
    // The second argument of the event is null, so these tests rely on the guard needing no more
    // than the hero to know who used a skill.
    void UseSkill(HeroScript* hero) { CoreGameController::FireEvent(controller->Events().OnActiveSkillUsed, hero, nullptr); }
};

// With Chance 1 each draw succeeds, so a pick that does not go to the owner comes from the owner's
// state or from the kind of source, not from luck.
TEST_F(PassiveSkillGuards, RedirectTurnsAttacksOnOthersToTheOwnerWhileItIsAble) {
    StartWith({{"Hero01", {}}, {"Hero02", {{"PassiveSkillRedirectAttack", R"({"Chance": 1, "DamageReduction": 0.8})"}}}});
    HeroScript* owner = Hero(1);
    const auto attack = AttackFrom(3, 5);
    ASSERT_NE(attack, nullptr);
    // The reduction names its stat: what the owner takes is multiplied by DamageReduction.
    EXPECT_FLOAT_EQ(owner->GetBonus(BonusType::DamageTakenMult), 0.8f);

    EXPECT_EQ(Targeting::TryChangeTargetFromEnemyAbility(Hero(0), attack), owner);
    EXPECT_EQ(Targeting::TryChangeTargetFromEnemyAbility(owner, attack), owner) << "already the owner: no answer";
    // Same hero, but the source is the battle itself and not an enemy's attack: the target must
    // stay as it was.
    EXPECT_EQ(Targeting::TryChangeTargetFromEnemyAbility(Hero(0), controller->GetCoreGameSource()), Hero(0));

    // Two overlapping stuns: off until the last has gone; the reduction stays all along, once.
    Effect* first = Stun(owner);
    Effect* second = Stun(owner);
    EXPECT_EQ(Targeting::TryChangeTargetFromEnemyAbility(Hero(0), attack), Hero(0));
    EXPECT_FLOAT_EQ(owner->GetBonus(BonusType::DamageTakenMult), 0.8f);
    owner->RemoveEffect(first, true);
    // One stun is still on the owner. A passive that simply switched back on when a stun is
    // removed would already redirect here; it has to wait for the second one.
    EXPECT_EQ(Targeting::TryChangeTargetFromEnemyAbility(Hero(0), attack), Hero(0));
    owner->RemoveEffect(second, true);
    EXPECT_EQ(Targeting::TryChangeTargetFromEnemyAbility(Hero(0), attack), owner);
    // Coming back on must not add the reduction a second time. The number of entries shows this
    // directly, however the entries are combined into the bonus.
    EXPECT_EQ(BonusCount(owner, BonusType::DamageTakenMult), 1u);

    // A taunt laid later is asked first.
    EnemyAbility* ability = attack->EnemyAbility.Get();
    ASSERT_NE(ability, nullptr);
    engine::Dictionary taunt;
    // The taunt lies on the hero that draws the attacks, and its parameter lists the enemies it
    // holds, here just the attacker.
    taunt.Set(TauntingEffect::TargetsKey, TauntingEffect::MakeTargetsParameter({attack->Enemy.Get()}));
    ASSERT_NE(Effect::CreateEffect(TauntingEffect::ClassName,
                                   EffectRequest{.target = Hero(0), .source = controller->GetCoreGameSource(),
                                                 .duration = 2, .parameters = std::make_shared<engine::Dictionary>(taunt)}),
              nullptr);
    // Starting from the owner is the telling case: the redirect alone leaves the owner in place,
    // as checked above, so Hero(0) can come only from the taunt. It also shows that the redirect
    // does not turn the taunt's answer back to the owner.
    EXPECT_EQ(Targeting::TryChangeTargetFromEnemyAbility(owner, attack), Hero(0));
}

TEST_F(PassiveSkillGuards, RedirectDrawsItsChanceAfreshAtEveryPick) {
    // Charges is 0 so that the kill at the end of the test is not followed by a revival, which
    // would set the redirect going again.
    StartWith({{"Hero01", {}}, {"Hero02", {{"PassiveSkillRedirectAttack", R"({"Chance": 0.25, "Charges": 0})"}}}});
    const auto attack = AttackFrom(3, 5);
    ASSERT_NE(attack, nullptr);
    int redirected = 0;
    constexpr int kPicks = 800;
    for (int i = 0; i < kPicks; ++i)
        if (Targeting::TryChangeTargetFromEnemyAbility(Hero(0), attack) == Hero(1)) ++redirected;
    // At a chance of 0.25, 800 picks give 200 redirects on average with a standard deviation of
    // about 12, so the accepted range of 121 to 279 lies more than six deviations to each side and
    // a random failure is very unlikely. A single draw kept for the whole battle would give 0 or
    // 800 and fail.
    EXPECT_GT(redirected, kPicks / 4 - 80);
    EXPECT_LT(redirected, kPicks / 4 + 80);

    // Dead, the owner draws nothing.
    Hero(1)->Kill(controller->GetCoreGameSource());
    ASSERT_TRUE(Hero(1)->IsDead());
    // One pick would prove little, as a living owner also lets three of four attacks pass. Fifty
    // in a row would get past a living owner with a probability of 0.75 to the 50th, less than one
    // in a million.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Targeting::TryChangeTargetFromEnemyAbility(Hero(0), attack), Hero(0));
}

// Chance 0 switches the redirect off, which leaves the revival as the one part of the passive
// under test. Its single charge is used up by the first death.
TEST_F(PassiveSkillGuards, RedirectRevivesTheOwnerOnceWithItsShareOfHealth) {
    StartWith({{"Hero01", {{"PassiveSkillRedirectAttack", R"({"Chance": 0, "Charges": 1, "HealMult": 0.4})"}}},
               {"Hero02", {}}});
    HeroScript* owner = Hero(0);
    owner->Kill(controller->GetCoreGameSource());
    // The revival need not happen inside Kill, so the clock runs until the owner lives again, for
    // 3 seconds at most.
    RunUntil([owner] { return !owner->IsDead(); }, 3);
    ASSERT_FALSE(owner->IsDead()) << "the first death is undone";
    EXPECT_NEAR(owner->CurrentHP(), 0.4f * owner->MaxHP(), 0.01f);
    owner->Kill(controller->GetCoreGameSource());
    // The condition is never met, so the full second passes. A wrong second revival gets the time
    // to show itself; a check right after Kill could miss it.
    RunUntil([] { return false; }, 1);
    EXPECT_TRUE(owner->IsDead()) << "the second death stays";
}

TEST_F(PassiveSkillGuards, GuardTakesTheAttacksOnSkillUsersForItsTurns) {
    StartWith({{"Hero01", {}},
               {"Hero02", {{"PassiveSkillWizardsGuard", R"({"DamageReductionMult": 0.1, "Duration": 2})"}}},
               {"Hero03", {}}});
    HeroScript* owner = Hero(1);
    auto* skill = Passive<PassiveSkillWizardsGuard>(owner);
    ASSERT_NE(skill, nullptr);
    const auto attack = AttackFrom(3, 5);
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(skill->GuardEffect(), nullptr);
    EXPECT_EQ(Targeting::TryChangeTargetFromEnemyAbility(Hero(0), attack), Hero(0)) << "nobody guarded yet";

    UseSkill(Hero(0));
    ASSERT_NE(skill->GuardEffect(), nullptr);
    EXPECT_EQ(CountOf(Hero(0), WizardGuardRedirectionEffect::ClassName), 1);
    EXPECT_EQ(Targeting::TryChangeTargetFromEnemyAbility(Hero(0), attack), owner);
    // Hero(2) has used no skill and keeps its attacks: the guard covers the users one by one, not
    // the whole team.
    EXPECT_EQ(Targeting::TryChangeTargetFromEnemyAbility(Hero(2), attack), Hero(2));

    // A second use one turn later renews the guard: it lasts two turns after that use.
    EndTurn();
    UseSkill(Hero(0));
    // The renewal must leave one redirection on the hero, not lay a second beside the first.
    EXPECT_EQ(CountOf(Hero(0), WizardGuardRedirectionEffect::ClassName), 1);
    EndTurn();
    // Two turns have ended since the first use, so with a Duration of 2 the first guard alone
    // would be over by now. The redirect still works because the second use started the count
    // again; the next turn's end is the second after that use and finishes it.
    EXPECT_EQ(Targeting::TryChangeTargetFromEnemyAbility(Hero(0), attack), owner);
    EndTurn();
    EXPECT_EQ(CountOf(Hero(0), WizardGuardRedirectionEffect::ClassName), 0);
    EXPECT_EQ(skill->GuardEffect(), nullptr) << "the last guard ended: the owner's taunt goes at once";
    EXPECT_EQ(CountOf(owner, WizardGuardTauntEffect::ClassName), 0);
    EXPECT_EQ(Targeting::TryChangeTargetFromEnemyAbility(Hero(0), attack), Hero(0));
}

// No turn ends in this test, so the Duration of 3 cannot run out, and each guard that disappears
// does so because of the stun.
TEST_F(PassiveSkillGuards, GuardEndsWithTheOwnersStunAndStartsAfreshAfterIt) {
    StartWith({{"Hero01", {}},
               {"Hero02", {{"PassiveSkillWizardsGuard", R"({"DamageReductionMult": 0.1, "Duration": 3})"}}},
               {"Hero03", {}}});
    HeroScript* owner = Hero(1);
    auto* skill = Passive<PassiveSkillWizardsGuard>(owner);
    ASSERT_NE(skill, nullptr);
    UseSkill(Hero(0));
    UseSkill(Hero(2));
    EXPECT_EQ(skill->GuardedHeroes().size(), 2u);

    // The stun has to clear both sides at once: the redirection on each guarded hero and the taunt
    // on the owner that belongs to them.
    Effect* stun = Stun(owner);
    EXPECT_TRUE(skill->GuardedHeroes().empty());
    EXPECT_EQ(CountOf(Hero(0), WizardGuardRedirectionEffect::ClassName), 0);
    EXPECT_EQ(CountOf(Hero(2), WizardGuardRedirectionEffect::ClassName), 0);
    EXPECT_EQ(CountOf(owner, WizardGuardTauntEffect::ClassName), 0);
    UseSkill(Hero(0));
    EXPECT_TRUE(skill->GuardedHeroes().empty()) << "a stunned owner guards nobody";

    owner->RemoveEffect(stun, true);
    EXPECT_TRUE(skill->GuardedHeroes().empty()) << "re-enabled, it waits for the next skill use";
    // Hero(2) alone uses a skill now. If the guards from before the stun had been kept somewhere,
    // Hero(0) would turn up in the list as well.
    UseSkill(Hero(2));
    ASSERT_EQ(skill->GuardedHeroes().size(), 1u);
    EXPECT_EQ(skill->GuardedHeroes()[0], Hero(2));
    EXPECT_EQ(CountOf(Hero(2), WizardGuardRedirectionEffect::ClassName), 1);
    EXPECT_EQ(CountOf(owner, WizardGuardTauntEffect::ClassName), 1);
}

// The last argument of StartWith, false, holds back the game's start. The maximum health can so be
// read without the passive's bonus before the test fires OnGameStart itself.
TEST_F(PassiveSkillGuards, TauntOnKillGivesEveryHeroHealthAndFollowsTheOwner) {
    StartWith({{"Hero01", {}}, {"Hero02", {{"PassiveSkillTauntChanceOnKill", R"({"ActivateChance": 1, "HPMult": 1.2})"}}}},
              false);
    const float before0 = Hero(0)->MaxHP(), before1 = Hero(1)->MaxHP();
    CoreGameController::FireEvent(controller->Events().OnGameStart);
    EXPECT_NEAR(Hero(0)->MaxHP(), before0 * 1.2f, 0.02f);
    EXPECT_NEAR(Hero(1)->MaxHP(), before1 * 1.2f, 0.02f);
    // The owner is stunned, yet the health checked next is the other hero's: the bonus given to
    // the team must go with its giver.
    Effect* stun = Stun(Hero(1));
    EXPECT_NEAR(Hero(0)->MaxHP(), before0, 0.02f);
    Hero(1)->RemoveEffect(stun, true);
    // A bonus laid twice would give 1.2 times 1.2, so 1.44 times the former health, far outside
    // the tolerance.
    EXPECT_NEAR(Hero(0)->MaxHP(), before0 * 1.2f, 0.02f) << "back once, not twice";
    EXPECT_EQ(BonusCount(Hero(0), BonusType::HPMult), 1u);
}

TEST_F(PassiveSkillGuards, TauntOnKillTauntsTheVictimsKindOncePerTurnAfterABallKill) {
    StartWith({{"Hero01", {{"PassiveSkillTauntChanceOnKill", R"({"ActivateChance": 1, "Duration": 2})"}}}});
    HeroScript* owner = Hero(0);
    auto* skill = Passive<PassiveSkillTauntChanceOnKill>(owner);
    ASSERT_NE(skill, nullptr);
    designs.push_back(EnemyBaseInfo::FromDocument("KindA", engine::Dictionary{{"BaseType", std::string("Generic")},
                                                                              {"HPMult", 1000.0f}}));
    // The copy stays valid whatever is pushed to the list of designs later, and all members below
    // are made from it.
    const EnemyBaseInfo kindA = designs.back();
    EnemyScript* victim = Member(kindA, 1, 4);
    EnemyScript* near = Member(kindA, 2, 4);
    EnemyScript* far = Member(kindA, 4, 8);
    EnemyScript* other = Enemy(3, 6);
    ASSERT_TRUE(victim && near && far && other);

    // A kill by a skill taunts nothing.
    EnemyScript* skillVictim = Member(kindA, 0, 7);
    // Besides taunting nobody, this kill must leave the flag unset. Otherwise the once-per-turn
    // taunt would be spent before the ball kill that follows.
    Kill(skillVictim, std::make_shared<HeroSkillSource>(skill));
    EXPECT_FALSE(skill->tauntedThisTurn);

    Kill(victim, std::make_shared<BallSource>(nullptr, false));
    EXPECT_TRUE(skill->tauntedThisTurn);
    // The flag is set within Kill, but the taunts reach the members later. numTauntedTargets
    // counts those still to be reached, so the effects are looked at once it is back to 0.
    RunUntil([skill] { return skill->numTauntedTargets == 0; }, 5);
    EXPECT_EQ(CountOf(near, TauntedEffect::ClassName), 1);
    EXPECT_EQ(CountOf(far, TauntedEffect::ClassName), 1);
    EXPECT_EQ(CountOf(other, TauntedEffect::ClassName), 0) << "another kind is left alone";
    ASSERT_NE(skill->TauntEffect(), nullptr);
    // Both ends of the link are checked: the effect on each enemy above, and here the owner's own
    // taunt, which must know the same enemies.
    EXPECT_TRUE(skill->TauntEffect()->IsTaunting(near));
    EXPECT_TRUE(skill->TauntEffect()->IsTaunting(far));

    // A second ball kill in the same turn taunts nothing more.
    EnemyScript* late = Member(kindA, 0, 9);
    EnemyScript* secondVictim = Member(kindA, 5, 9);
    // The late member was placed after the first taunt had finished and so carries none from it. A
    // taunt that must not come cannot be waited for, hence the fixed 2 seconds.
    Kill(secondVictim, std::make_shared<BallSource>(nullptr, false));
    RunUntil([] { return false; }, 2);
    EXPECT_EQ(CountOf(late, TauntedEffect::ClassName), 0);
}

// The near member stands about 1.4 cells from the victim and the far one about 7.8, so the taunt
// reaches them at different times and leaves a gap in which the far one can die.
TEST_F(PassiveSkillGuards, TauntOnKillKeepsTheTauntWhenItsFarthestMemberDiesOnTheWay) {
    StartWith({{"Hero01", {{"PassiveSkillTauntChanceOnKill", R"({"ActivateChance": 1, "Duration": 2})"}}}});
    auto* skill = Passive<PassiveSkillTauntChanceOnKill>(Hero(0));
    ASSERT_NE(skill, nullptr);
    designs.push_back(EnemyBaseInfo::FromDocument("KindB", engine::Dictionary{{"BaseType", std::string("Generic")},
                                                                              {"HPMult", 1000.0f}}));
    const EnemyBaseInfo kindB = designs.back();
    EnemyScript* victim = Member(kindB, 1, 4);
    EnemyScript* near = Member(kindB, 2, 3);
    EnemyScript* far = Member(kindB, 6, 10);
    ASSERT_TRUE(victim && near && far);
    Kill(victim, std::make_shared<BallSource>(nullptr, false));
    RunUntil([near] { return CountOf(near, TauntedEffect::ClassName) == 1; }, 3);
    // Guards the test's own premise: had the far member been reached already, its death would no
    // longer fall on the way and the rest would prove nothing.
    ASSERT_GT(skill->numTauntedTargets, 0) << "the far member is still to come";
    Kill(far, controller->GetCoreGameSource());
    RunUntil([skill] { return skill->numTauntedTargets == 0; }, 5);
    ASSERT_NE(skill->TauntEffect(), nullptr);
    // The member that was reached before the death must still be held by the owner's taunt.
    EXPECT_TRUE(skill->TauntEffect()->IsTaunting(near));
}

TEST_F(PassiveSkillGuards, TauntOnKillOfAPawnTauntsItsWeightClass) {
    StartWith({{"Hero01", {{"PassiveSkillTauntChanceOnKill", R"({"ActivateChance": 1})"}}}});
    auto* skill = Passive<PassiveSkillTauntChanceOnKill>(Hero(0));
    ASSERT_NE(skill, nullptr);
    // Makes a design with two tags, the general one for pawns and one for the weight. It is
    // returned by value, so the next call's push cannot disturb it.
    const auto pawn = [this](const char* id, const char* weight) {
        engine::List tags{engine::Value(std::string("Pawn")), engine::Value(std::string(weight))};
        designs.push_back(EnemyBaseInfo::FromDocument(
            id, engine::Dictionary{{"BaseType", std::string("Pawn")}, {"Tags", tags}, {"HPMult", 1000.0f}}));
        return designs.back();
    };
    // Two designs that share their weight tag and one that shares just the general pawn tag: a
    // match by design would miss LightB, a match by the general tag would take HeavyA too.
    const EnemyBaseInfo light = pawn("LightA", "LightPawn");
    const EnemyBaseInfo otherLight = pawn("LightB", "LightPawn");
    const EnemyBaseInfo heavy = pawn("HeavyA", "HeavyPawn");
    EnemyScript* victim = Member(light, 1, 4);
    EnemyScript* sameWeight = Member(otherLight, 3, 4);
    EnemyScript* heavier = Member(heavy, 5, 4);
    ASSERT_TRUE(victim && sameWeight && heavier);
    Kill(victim, std::make_shared<BallSource>(nullptr, false));
    RunUntil([skill] { return skill->numTauntedTargets == 0; }, 5);
    EXPECT_EQ(CountOf(sameWeight, TauntedEffect::ClassName), 1) << "every light pawn, whatever its kind";
    EXPECT_EQ(CountOf(heavier, TauntedEffect::ClassName), 0);
}

TEST_F(PassiveSkillGuards, TauntOnKillOfSceneryOnlyTakesNoWait) {
    StartWith({{"Hero01", {{"PassiveSkillTauntChanceOnKill", R"({"ActivateChance": 1})"}}}});
    auto* skill = Passive<PassiveSkillTauntChanceOnKill>(Hero(0));
    ASSERT_NE(skill, nullptr);
    engine::List tags{engine::Value(std::string("Scenery"))};
    designs.push_back(EnemyBaseInfo::FromDocument(
        "KindC", engine::Dictionary{{"BaseType", std::string("Generic")}, {"Tags", tags}, {"HPMult", 1000.0f}}));
    const EnemyBaseInfo kindC = designs.back();
    EnemyScript* victim = Member(kindC, 1, 4);
    EnemyScript* rock = Member(kindC, 2, 4);
    ASSERT_TRUE(victim && rock);
    Kill(victim, std::make_shared<BallSource>(nullptr, false));
    // Checked straight after Kill with no time run: the rock shares the victim's design but is
    // scenery, so there is nobody to taunt. The turn's taunt must stay unspent and no target may
    // be left to wait for.
    EXPECT_FALSE(skill->tauntedThisTurn);
    EXPECT_EQ(skill->numTauntedTargets, 0);
    EXPECT_EQ(CountOf(rock, TauntedEffect::ClassName), 0);
}

TEST_F(PassiveSkillGuards, DescriptionsShowTheirValuesAsPercentages) {
    StartWith({{"Hero01", {}}});
    engine::Dictionary redirect;
    redirect.Set("Chance", 0.22f);
    // The parameter is the factor on the damage taken, while the text shows what is saved: 1 - 0.9
    // gives the 10% looked for below.
    redirect.Set("DamageReduction", 0.9f);
    redirect.Set("HealMult", 0.3f);
    const std::string text = PassiveSkillRedirectAttack::GetCumulativeLevelDesc(redirect, 1, nullptr, Hero(0));
    EXPECT_NE(text.find("22%"), std::string::npos) << text;
    EXPECT_NE(text.find("10%"), std::string::npos) << text;
    EXPECT_NE(text.find("30%"), std::string::npos) << text;
    EXPECT_EQ(PassiveSkillRedirectAttack::GetCumulativeLevelDesc(engine::Dictionary(), 1, nullptr, Hero(0)), "");

    engine::Dictionary guard;
    guard.Set("Duration", 2);
    // Unlike the redirect's factor, this one is shown as it stands: 0.04 becomes 4. The brackets
    // in the search are the ends of the markup around the number, so a 4 inside 40 or 14 does not
    // match.
    guard.Set("DamageReductionMult", 0.04f);
    const std::string guardText = PassiveSkillWizardsGuard::GetCumulativeLevelDesc(guard, 1, nullptr, Hero(0));
    EXPECT_NE(guardText.find(">4<"), std::string::npos) << guardText;
    EXPECT_EQ(guardText.find("TODO"), std::string::npos) << guardText;

    engine::Dictionary taunt;
    taunt.Set("ActivateChance", 0.2f);
    taunt.Set("Duration", 1);
    // The cumulative text shows the whole multiplier, 1.05 as 105, in contrast to the text of a
    // single level further down.
    taunt.Set("HPMult", 1.05f);
    const std::string tauntText = PassiveSkillTauntChanceOnKill::GetCumulativeLevelDesc(taunt, 1, nullptr, Hero(0));
    EXPECT_NE(tauntText.find(">20<"), std::string::npos) << tauntText;
    EXPECT_NE(tauntText.find(">105<"), std::string::npos) << tauntText;

    // The first level carries the whole multiplier and shows what it adds.
    const auto design = HeroSkillBaseInfo::FromDocument(
        "Test_TauntLevels",
        engine::Value::FromJson(R"({"SkillID": "PassiveSkillTauntChanceOnKill", "Type": "Passive", "LevelData": {
            "1": {"UnlockReq": {"Rank": 1}, "Params": {"ActivateChance": 0.2, "HPMult": 1.05}},
            "2": {"UnlockReq": {"Rank": 1}, "Params": {"ActivateChance": 0.05}},
            "3": {"UnlockReq": {"Rank": 1}, "Params": {"HPMult": 0.03}}}})")
            .Value()
            .AsDictionary(),
        nullptr);
    struct Level {
        int level;
        std::string shown;
    };
    // Level 1 holds 1.05 and must show 1.05 - 1, so 5. Level 2 adds 0.05 to the chance and shows
    // 5; level 3 holds an HPMult of 0.03 that is already an addition and shows 3. Taking 1 off at
    // level 3 as well would give a negative number.
    for (const Level& l : {Level{1, ">5<"}, Level{2, ">5<"}, Level{3, ">3<"}}) {
        const std::string text = PassiveSkillTauntChanceOnKill::GetLevelDesc(*design, l.level);
        EXPECT_NE(text.find(l.shown), std::string::npos) << l.level << ": " << text;
    }
}

TEST_F(PassiveSkillGuards, EveryProtectionClassIsRegisteredWithItsTexts) {
    StartWith({{"Hero01", {}}});
    const std::vector<std::string> ids = {
        "PassiveSkillRedirectAttack", "PassiveSkillWizardsGuard", "PassiveSkillTauntChanceOnKill",
        "PassiveSkillThorn",          "PassiveSkillThickFur",     "PassiveSkillQueenOfPain",
        "PassiveSkillVengefulSpirit", "PassiveSkillSpellShield",  "PassiveSkillUndyingResolve",
        "PassiveSkillWeakenedSpirit", "PassiveSkillRepair"};
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        const HeroSkillDescriptionMethods* methods = HeroSkillDescriptionLookup::Find(id);
        ASSERT_NE(methods, nullptr);
        // Both functions are called in the loop below, so a missing one has to stop the test here.
        ASSERT_TRUE(methods->GetCumulativeLevelDesc);
        ASSERT_TRUE(methods->GetLevelDesc);
        const auto design = HeroSkillBaseInfo::FromDocument(
            "Test_" + id,
            engine::Value::FromJson(R"({"SkillID": ")" + id +
                                    R"(", "Type": "Passive", "LevelData": {"1": {"UnlockReq": {"Rank": 1}, "Params": {}}}})")
                .Value()
                .AsDictionary(),
            nullptr);
        // The skill is added by its id alone, and the newest passive is then expected at the back
        // of the list, which shows that the id led to a script.
        Hero(0)->AddSkill(HeroSkillData(design, 1));
        EXPECT_EQ(Hero(0)->PassiveSkills().back()->SkillID, id);
        // The design has data for level 1 only, and its parameters are empty. Levels 2 to 10
        // therefore check that the texts cope with a level the design does not know.
        for (int level = 1; level <= 10; ++level) {
            const std::string text = methods->GetCumulativeLevelDesc(engine::Dictionary(), level, nullptr, Hero(0)) +
                                     methods->GetLevelDesc(*design, level);
            EXPECT_EQ(text.find("TODO"), std::string::npos) << text;
            EXPECT_EQ(text.find("SKILL_"), std::string::npos) << "a text without its entry: " << text;
        }
    }
    // Read once after the loop, as the text names the problem for whichever id caused it.
    EXPECT_EQ(Errors().find("No skill script found"), std::string::npos) << Errors();
}

}  // namespace
