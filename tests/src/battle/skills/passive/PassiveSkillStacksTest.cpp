// Stacking and counting passives in a held battle: the mining-charge stacks on the weakest
// hero, the slot check of position passives, the bomber chain reaction, the kills of a turn
// and the n-th ball hit of a turn; each shown to count per turn, to start again when its
// rule says and never to hold its buff twice.
#include <gtest/gtest.h>

#include "src/battle/board/StageScript.h"
#include "src/battle/effects/ManaGainOverTimeEffect.h"
#include "src/battle/heroes/BallHitInfo.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/battle/skills/passive/PassiveSkillCatalogue.h"
#include "src/battle/skills/passive/PassiveSkillCounting.h"
#include "src/battle/skills/passive/PassiveSkillStacks.h"
#include "src/model/EnemyModel.h"
#include "src/model/HeroModel.h"
#include "src/model/HeroSkillBaseInfo.h"
#include "src/model/HeroSkillDescriptionLookup.h"
#include "tests/src/battle/skills/passive/CoolingSkillFixture.h"
#include "tests/src/battle/skills/passive/PassiveFamiliesFixture.h"
#include "tests/src/battle/skills/passive/SkillClassesFixture.h"
#include "tests/src/model/TeamFixture.h"

namespace {

using passivetest::PassiveFamiliesFixture;

// The two chain reaction tests that watch a cooldown give the hero this skill as its active one,
// since the passive needs an active skill to shorten. SetUp registers it.
constexpr const char* kCooling = passivetest::CoolingSkillId;

/// The position base as a skill of its own, to read its check.
class StackTestPositionSkill final : public PositionPassiveSkill {};
// SetUp registers the class under this id and the position test names it in its hero data. Both
// must use the same string, or the lookup by class finds no skill.
constexpr const char* kPosition = "PassiveSkillStackTestPosition";

// Drives the skills by raising battle events and killing enemies by hand instead of playing turns,
// so a test decides exactly how many kills or hits fall between two turn starts.
class PassiveSkillStacking : public PassiveFamiliesFixture {
protected:
    // The base comes first because the battle fixture must stand before anything is added. The
    // registrations come before a test body calls StartWith, whose hero data names these skills by
    // id.
    void SetUp() override {
        PassiveFamiliesFixture::SetUp();
        passivetest::RegisterCoolingSkill();
        HeroSkill::RegisterClass<StackTestPositionSkill>(kPosition);
    }

    /// An enemy of the data set's kind `id` at (column, row).
    EnemyScript* OfKind(const char* id, int column, int row) {
        // A helper that returns a value cannot use the fatal ASSERT macros. The EXPECT records the
        // failure and goes on, so the null check after it is what keeps the dereference of info
        // from running.
        const EnemyBaseInfo* info = EnemyModel::instance()->GetEnemyBaseInfo(id);
        EXPECT_NE(info, nullptr) << id;
        if (!info) return nullptr;
        EnemyScript* enemy = controller->CreateEnemy(BoardPosition(StageScript::Of(controller), column, row), *info, 1,
                                                     false, nullptr, nullptr, 0);
        EXPECT_NE(enemy, nullptr) << id;
        return enemy;
    }
    // The enemy is made and killed in one step, so the same default cell can serve kill after
    // kill. IsSelfKilled is left as created, which makes this a death caused by the player's side.
    void KillKind(const char* id, int column = 3, int row = 6) {
        if (EnemyScript* enemy = OfKind(id, column, row)) Kill(enemy, controller->GetCoreGameSource());
    }
    /// A kind that blows itself up: its death is its own.
    void SelfKill(const char* id) {
        if (EnemyScript* enemy = OfKind(id, 3, 6)) {
            // The flag must be set before Kill, because the passives answer during the death. The
            // kill source is the same as in KillKind, so this flag is the one thing that tells the
            // two kinds of death apart.
            enemy->IsSelfKilled = true;
            Kill(enemy, controller->GetCoreGameSource());
        }
    }
    // Raises the event alone, without playing a turn. It is enough to mark a turn boundary for the
    // skills that count per turn.
    void StartPlayerTurn() { CoreGameController::FireEvent(controller->Events().OnTurnStartPlayer); }
    // No ball flies and no enemy is touched: each round raises the collision event with a
    // default-built hit. A skill that counts hits sees exactly `count` of them, all in the current
    // turn.
    void BallHits(int count) {
        for (int i = 0; i < count; ++i) {
            BallHitInfo hit;
            CoreGameController::FireEvent(controller->Events().OnBallCollidedEnemy, hit);
        }
    }
    // Needs the very effect that Stun returned, so a test keeps that pointer until the stun is to
    // end.
    static void Unstun(HeroScript* hero, Effect* stun) { hero->RemoveEffect(stun, true); }
    // Lets the battle run until no wait is pending, with a limit of 5. The chain reaction works
    // over time after a kill, so its tests end with this to avoid stopping in the middle of it.
    void Settle() {
        RunUntil([this] { return controller->PendingWaitCount() == 0; }, 5);
    }
};

// ---------------------------------------------------------------------------------------
// Mining-charge stacks

TEST_F(PassiveSkillStacking, MiningChargesStackOnTheWeakestHeroWithRoomUpToTheMaximum) {
    // The skill sits on Hero01 while the stacks go to whichever hero is weakest, so the owner and
    // the holder can be different heroes. MaxStacks is counted per hero, here 2 each.
    StartWith({{"Hero01", {{"PassiveSkillStacks", R"({"Amount": 0.1, "MaxStacks": 2})"}}}, {"Hero02", {}}});
    auto* skill = Passive<PassiveSkillStacks>(Hero(0));
    ASSERT_NE(skill, nullptr);
    HeroScript* weak = Hero(1);
    HeroScript* strong = Hero(0);
    // At 30 percent of its maximum this hero is the weakest, so the first two stacks must land on
    // it and not on the owner.
    weak->SetCurrentHP(weak->MaxHP() * 0.3f);

    KillKind("MiningCharge");
    EXPECT_EQ(skill->StackCount(weak), 1);
    EXPECT_NEAR(weak->GetBonus(BonusType::HPMultAdd), 0.1f, 1e-5);
    KillKind("MiningCharge");
    EXPECT_EQ(skill->StackCount(weak), 2);
    // The single buff carries the whole sum: two stacks of 0.1 give 0.2. The tolerance is there
    // because the sum is a float.
    EXPECT_NEAR(weak->GetBonus(BonusType::HPMultAdd), 0.2f, 1e-5);
    EXPECT_EQ(CountOf(weak, BuffEffectScript::ClassName), 1) << "each stack replaces the last buff";

    // Full, the weak hero gives way to the one with room.
    KillKind("MiningCharge");
    EXPECT_EQ(skill->StackCount(weak), 2);
    // The third kill finds the weak hero at 2 of 2. Health alone no longer decides, and the owner
    // goes from 0 to 1.
    EXPECT_EQ(skill->StackCount(strong), 1);
    EXPECT_NEAR(strong->GetBonus(BonusType::HPMultAdd), 0.1f, 1e-5);

    // Neither a charge that blew itself up nor another enemy gives a stack.
    SelfKill("MiningCharge");
    KillKind("WalkingBomber");
    // The strong hero still has room for one more stack, so a stack given wrongly by either of the
    // two deaths would show up here.
    EXPECT_EQ(skill->StackCount(strong), 1);
    EXPECT_EQ(skill->StackCount(weak), 2);
}

TEST_F(PassiveSkillStacking, MiningChargeTiesNeverPushAHeroPastTheMaximum) {
    StartWith({{"Hero01", {{"PassiveSkillStacks", R"({"Amount": 0.05, "MaxStacks": 2})"}}}, {"Hero02", {}}});
    auto* skill = Passive<PassiveSkillStacks>(Hero(0));
    ASSERT_NE(skill, nullptr);
    // With equal hit points neither hero is the weaker one. The test leaves open which of them
    // gets a stack and checks just the sum and the limit of each.
    for (int i = 0; i < 2; ++i) Hero(i)->SetCurrentHP(100);
    for (int kill = 1; kill <= 5; ++kill) {
        KillKind("MiningCharge");
        const int held = skill->StackCount(Hero(0)) + skill->StackCount(Hero(1));
        // Two heroes with two places each hold four stacks. Kills 1 to 4 raise the sum to 1, 2, 3
        // and 4; the fifth finds both full and the sum stays at 4.
        EXPECT_EQ(held, std::min(kill, 4)) << "after kill " << kill;
        EXPECT_LE(skill->StackCount(Hero(0)), 2);
        EXPECT_LE(skill->StackCount(Hero(1)), 2);
    }
}

TEST_F(PassiveSkillStacking, MiningChargeStacksWaitWhileTheOwnerIsStunnedAndEndWithTheirHero) {
    StartWith({{"Hero01", {{"PassiveSkillStacks", R"({"Amount": 0.1, "MaxStacks": 5})"}}}, {"Hero02", {}}});
    auto* skill = Passive<PassiveSkillStacks>(Hero(0));
    ASSERT_NE(skill, nullptr);
    HeroScript* weak = Hero(1);
    weak->SetCurrentHP(weak->MaxHP() * 0.3f);
    KillKind("MiningCharge");
    ASSERT_EQ(skill->StackCount(weak), 1);

    // The stun is on the owner of the skill, not on the hero that holds the stacks. That separates
    // the two rules: giving new stacks pauses, while the ones already given keep working.
    Effect* stun = Stun(Hero(0));
    KillKind("MiningCharge");
    EXPECT_EQ(skill->StackCount(weak), 1) << "no new stack while the owner is stunned";
    EXPECT_NEAR(weak->GetBonus(BonusType::HPMultAdd), 0.1f, 1e-5) << "the stacks stay";
    Unstun(Hero(0), stun);
    EXPECT_EQ(CountOf(weak, BuffEffectScript::ClassName), 1) << "switched on again, nothing is laid twice";
    KillKind("MiningCharge");
    // The charge killed during the stun is not made up for afterwards: the count goes from 1 to 2,
    // not to 3.
    EXPECT_EQ(skill->StackCount(weak), 2);
    EXPECT_NEAR(weak->GetBonus(BonusType::HPMultAdd), 0.2f, 1e-5);

    // The hero falls and is brought back: it starts from one stack, with one buff.
    weak->Kill(controller->GetCoreGameSource());
    // Death clears the count together with the bonus. If the count survived, the first kill after
    // the return would bring the hero to 3 stacks instead of 1.
    EXPECT_EQ(skill->StackCount(weak), 0);
    EXPECT_NEAR(weak->GetBonus(BonusType::HPMultAdd), 0, 1e-5);
    weak->ResurrectHero(controller->GetCoreGameSource(), 10);
    KillKind("MiningCharge");
    EXPECT_EQ(skill->StackCount(weak), 1);
    EXPECT_NEAR(weak->GetBonus(BonusType::HPMultAdd), 0.1f, 1e-5);
    EXPECT_EQ(CountOf(weak, BuffEffectScript::ClassName), 1);
}

// ---------------------------------------------------------------------------------------
// Position passives

TEST_F(PassiveSkillStacking, APositionPassivePassesOnlyInItsSlots) {
    // Both heroes get the same params; slot0 and slot1 are the answers expected from the skill on
    // the first and on the second hero.
    struct Case {
        const char* params;
        bool slot0, slot1;
        bool logsError;
    };
    // A missing or empty list puts no limit on the slot. [1] shuts out slot 0, and [0, 2] shuts
    // out slot 1. A value that is no list is logged and then treated as no limit, while a bad
    // entry inside a list is logged and skipped, so [1, "back"] still means slot 1.
    const Case cases[] = {
        {"{}", true, true, false},
        {R"({"Positions": []})", true, true, false},
        {R"({"Positions": [1]})", false, true, false},
        {R"({"Positions": [0, 2]})", true, false, false},
        {R"({"Positions": "front"})", true, true, true},
        {R"({"Positions": [1, "back"]})", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.params);
        // Each case must be judged by its own messages. Left in the log, the error of the "front"
        // case would satisfy the last case even if that one logged nothing.
        log.messages.clear();
        StartWith({{"Hero01", {{kPosition, c.params}}}, {"Hero02", {{kPosition, c.params}}}});
        // StartWith has just set up the heroes of this case, so both skills are looked up again
        // and no pointer is carried over from the case before.
        auto* first = Passive<StackTestPositionSkill>(Hero(0));
        auto* second = Passive<StackTestPositionSkill>(Hero(1));
        ASSERT_TRUE(first && second);
        EXPECT_EQ(first->PositionCheck(), c.slot0);
        EXPECT_EQ(second->PositionCheck(), c.slot1);
        // Compares in both directions: a valid list that logs an error fails just as a bad one
        // that logs none.
        EXPECT_EQ(Errors().find("Positions of") != std::string::npos, c.logsError) << Errors();
    }
}

// ---------------------------------------------------------------------------------------
// Chain reaction

constexpr const char* kChainParams = R"({"CooldownReduction": 1, "BonusType": "DamageMultAdd", "Amount": 0.1, "MaxStacks": 3})";

TEST_F(PassiveSkillStacking, ChainReactionStacksPerBomberUntilTheFirstSkillIsUsed) {
    StartWith({{"Hero01", {{kCooling, "{}", "Active"}, {"PassiveSkillChainReaction", kChainParams}}}});
    HeroScript* owner = Hero(0);
    auto* skill = Passive<PassiveSkillChainReaction>(owner);
    // HasActiveSkills is checked here because the next line takes the front of the list, which is
    // undefined for an empty one.
    ASSERT_TRUE(skill && owner->HasActiveSkills()) << Errors();
    ActiveSkill* active = owner->ActiveSkills().front();
    // Starting at 6 leaves room for four reductions of 1, to 5, 4, 3 and 2, so the cooldown cannot
    // reach zero and hide a missing step.
    active->SetCurrentCooldown(6);

    // The bonus stops at MaxStacks, 3 times 0.1, while the cooldown goes on falling: the fourth
    // kill adds no stack but still takes one turn off.
    const float expected[] = {0.1f, 0.2f, 0.3f, 0.3f};
    for (int kill = 0; kill < 4; ++kill) {
        KillKind("WalkingBomber", 2 + kill, 6);
        // The reduction arrives some time after the kill, so the battle has to run before it can
        // be read. If the limit passes first, the check below reports the wrong cooldown.
        RunUntil([&] { return active->CurrentCooldown() == 5 - kill; }, 3);
        EXPECT_EQ(active->CurrentCooldown(), 5 - kill) << "kill " << kill + 1 << " still shortens the cooldown";
        EXPECT_NEAR(owner->GetBonus(BonusType::DamageMultAdd), expected[kill], 1e-5) << "kill " << kill + 1;
    }
    EXPECT_EQ(CountOf(owner, BuffEffectScript::ClassName), 1);

    // Using the first skill spends the stacks; the next kill starts again.
    CoreGameController::FireEvent(controller->Events().OnActiveSkillComplete, owner, active);
    EXPECT_EQ(skill->StackCount(), 0);
    EXPECT_NEAR(owner->GetBonus(BonusType::DamageMultAdd), 0, 1e-5);
    KillKind("WalkingBomber");
    // Starting again means from one stack: the bonus is 0.1 and not the 0.3 held before the skill
    // was used.
    RunUntil([&] { return skill->StackCount() == 1; }, 3);
    EXPECT_NEAR(owner->GetBonus(BonusType::DamageMultAdd), 0.1f, 1e-5);
    Settle();
}

TEST_F(PassiveSkillStacking, ChainReactionAnswersOnlyBombersKilledByOthersAndGoesOnWhileStunned) {
    StartWith({{"Hero01", {{kCooling, "{}", "Active"}, {"PassiveSkillChainReaction", kChainParams}}}});
    HeroScript* owner = Hero(0);
    auto* skill = Passive<PassiveSkillChainReaction>(owner);
    ASSERT_NE(skill, nullptr);
    ActiveSkill* active = owner->ActiveSkills().front();
    active->SetCurrentCooldown(4);

    SelfKill("WalkingBomber");
    Kill(Enemy(2, 6), controller->GetCoreGameSource());
    // The condition is never true, so the battle runs for the whole span. Checking right after the
    // kills would miss an answer that comes late.
    RunUntil([] { return false; }, 1);
    EXPECT_EQ(active->CurrentCooldown(), 4) << "a bomber's own blast and a plain enemy send nothing";
    EXPECT_EQ(skill->StackCount(), 0);

    // Unlike the mining-charge stacks, this passive keeps answering while its owner is stunned:
    // the cooldown goes from 4 to 3 and the first stack is given before the stun ends.
    Effect* stun = Stun(owner);
    KillKind("WalkingBomber");
    RunUntil([&] { return skill->StackCount() == 1; }, 3);
    EXPECT_EQ(active->CurrentCooldown(), 3);
    EXPECT_EQ(skill->StackCount(), 1);
    Unstun(owner, stun);
    Settle();
}

TEST_F(PassiveSkillStacking, ChainReactionWithoutActiveSkillsStaysInert) {
    StartWith({{"Hero01", {{"PassiveSkillChainReaction", kChainParams}}}});
    auto* skill = Passive<PassiveSkillChainReaction>(Hero(0));
    ASSERT_NE(skill, nullptr);
    KillKind("WalkingBomber");
    RunUntil([] { return false; }, 1);
    EXPECT_EQ(skill->StackCount(), 0);
    EXPECT_EQ(skill->Buff(), nullptr);
    // The unsigned 0 matches the type of the count. A wait left open by the inert skill would show
    // here even though no stack and no buff exist.
    EXPECT_EQ(controller->PendingWaitCount(), 0u);
}

// ---------------------------------------------------------------------------------------
// Destructive force

constexpr const char* kForceParams = R"({"ActivationCount": 3, "BonusType": "DamageMultAdd", "Amount": 0.1, "MaxStacks": 3})";

TEST_F(PassiveSkillStacking, DestructiveForceCountsTheKillsOfOneTurn) {
    struct Case {
        std::vector<int> killsPerTurn;
        int stacks;
    };
    // Three kills within one turn make a stack, and stacks stay over the turns while the kill
    // count does not. In {5, 1} the third kill gives one stack, the two kills left over are lost
    // at the next turn start, and the single kill then leads to nothing.
    const Case cases[] = {
        {{2, 1}, 0},     // the count starts again at the next player turn
        {{3}, 1},
        {{6}, 2},        // and again after each stack
        {{5, 1}, 1},
        {{3, 3, 3, 3}, 3},  // never past the maximum
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.killsPerTurn));
        StartWith({{"Hero01", {{"PassiveSkillDestructiveForce", kForceParams}}}});
        HeroScript* owner = Hero(0);
        auto* skill = Passive<PassiveSkillDestructiveForce>(owner);
        ASSERT_NE(skill, nullptr);
        for (int kills : c.killsPerTurn) {
            StartPlayerTurn();
            // Catches leftovers at once: in {5, 1} the count stood at 2 when the second turn
            // began.
            EXPECT_EQ(skill->KillCount(), 0);
            // The columns run from 1 to 6, so the kills of one turn, at most six here, use
            // different cells.
            for (int i = 0; i < kills; ++i) Kill(Enemy(1 + i % 6, 6), controller->GetCoreGameSource());
        }
        EXPECT_EQ(skill->StackCount(), c.stacks);
        EXPECT_NEAR(owner->GetBonus(BonusType::DamageMultAdd), 0.1f * float(c.stacks), 1e-5);
        // However many stacks there are, they share one buff, and with none there must be no buff
        // at all, not one with an amount of zero.
        EXPECT_EQ(CountOf(owner, BuffEffectScript::ClassName), c.stacks > 0 ? 1 : 0);
    }
}

TEST_F(PassiveSkillStacking, DestructiveForceCountsNothingWhileStunnedAndStartsAgainAfterADeath) {
    StartWith({{"Hero01", {{"PassiveSkillDestructiveForce", kForceParams}}}, {"Hero02", {}}});
    HeroScript* owner = Hero(0);
    auto* skill = Passive<PassiveSkillDestructiveForce>(owner);
    ASSERT_NE(skill, nullptr);
    StartPlayerTurn();
    Effect* stun = Stun(owner);
    // Three kills are exactly one stack's worth, so counting them in spite of the stun would
    // change the stack count and not just the kill count.
    for (int i = 0; i < 3; ++i) Kill(Enemy(1 + i, 6), controller->GetCoreGameSource());
    EXPECT_EQ(skill->KillCount(), 0);
    EXPECT_EQ(skill->StackCount(), 0);
    Unstun(owner, stun);
    SelfKill("WalkingBomber");
    EXPECT_EQ(skill->KillCount(), 0) << "an enemy's own death is no kill";
    // Six kills from a count of zero give two stacks. Had the kills during the stun been kept,
    // there would be nine in this turn and three stacks.
    for (int i = 0; i < 6; ++i) Kill(Enemy(1 + i, 6), controller->GetCoreGameSource());
    ASSERT_EQ(skill->StackCount(), 2);

    owner->Kill(controller->GetCoreGameSource());
    EXPECT_EQ(skill->StackCount(), 0);
    EXPECT_EQ(skill->Buff(), nullptr);
    owner->ResurrectHero(controller->GetCoreGameSource(), 50);
    StartPlayerTurn();
    // The two stacks lost with the death do not come back: three new kills give one stack, not a
    // third.
    for (int i = 0; i < 3; ++i) Kill(Enemy(1 + i, 6), controller->GetCoreGameSource());
    EXPECT_EQ(skill->StackCount(), 1);
    EXPECT_NEAR(owner->GetBonus(BonusType::DamageMultAdd), 0.1f, 1e-5) << "one buff, of one stack";
    EXPECT_EQ(CountOf(owner, BuffEffectScript::ClassName), 1);
}

// ---------------------------------------------------------------------------------------
// Elf bounce

TEST_F(PassiveSkillStacking, ElfBounceTriggersOnTheNthHitOfATurnOnceAndRefreshes) {
    StartWith({{"Hero01", {{"PassiveSkillElfBounce",
                            R"({"ActivationCount": 5, "BonusType": "SkillDamageMultAdd", "Amount": 0.2, "Duration": 2})"}}}});
    HeroScript* owner = Hero(0);
    auto* skill = Passive<PassiveSkillElfBounce>(owner);
    ASSERT_NE(skill, nullptr);
    StartPlayerTurn();
    // Four of the five hits needed must leave the owner without a buff; the single hit after them
    // completes the count.
    BallHits(4);
    EXPECT_EQ(skill->CurrentEffect(), nullptr);
    BallHits(1);
    // The pointer is kept to tell a refresh from a replacement later: the next trigger must leave
    // this same effect in place.
    Effect* buff = skill->CurrentEffect();
    ASSERT_NE(buff, nullptr);
    EXPECT_EQ(buff->Duration(), 3) << "created with one turn more";
    EXPECT_NEAR(owner->GetBonus(BonusType::SkillDamageMultAdd), 0.2f, 1e-5);
    // Ten hits would be enough for two more triggers in the same turn, yet none may add a second
    // buff.
    BallHits(10);
    EXPECT_EQ(CountOf(owner, BuffEffectScript::ClassName), 1) << "once a turn";

    // The next turn counts from nothing; its trigger refreshes the running buff.
    buff->SetDuration(1);
    StartPlayerTurn();
    EXPECT_EQ(skill->HitCount(), 0);
    BallHits(5);
    EXPECT_EQ(skill->CurrentEffect(), buff);
    EXPECT_EQ(buff->TurnsRemaining, 3);
    EXPECT_EQ(CountOf(owner, BuffEffectScript::ClassName), 1);

    // The hits count while the owner is stunned too.
    Effect* stun = Stun(owner);
    // With the old buff gone, an effect found after the next five hits must be a new one, laid
    // during the stun. The check in between also shows that the skill lets go of a removed effect.
    owner->RemoveEffect(buff, true);
    EXPECT_EQ(skill->CurrentEffect(), nullptr);
    StartPlayerTurn();
    BallHits(5);
    EXPECT_NE(skill->CurrentEffect(), nullptr);
    Unstun(owner, stun);
}

TEST_F(PassiveSkillStacking, ElfBounceGivesManaWithoutABonusTypeAndNothingForAnotherType) {
    // Hero01 has no BonusType and gets mana over time. Hero02 names a type the skill does not
    // handle, which is logged and leaves that skill without an effect.
    StartWith({{"Hero01", {{"PassiveSkillElfBounce", R"({"ActivationCount": 2, "Amount": 3, "Duration": 1})"}}},
               {"Hero02", {{"PassiveSkillElfBounce", R"({"ActivationCount": 2, "BonusType": "HPBase", "Amount": 3})"}}}});
    auto* mana = Passive<PassiveSkillElfBounce>(Hero(0));
    auto* none = Passive<PassiveSkillElfBounce>(Hero(1));
    ASSERT_TRUE(mana && none);
    EXPECT_NE(Errors().find("PassiveSkillElfBounce gives no effect"), std::string::npos);
    EXPECT_FALSE(none->GivesAnEffect());
    // Every hit event reaches both skills, so Hero02 also completes its count of 2 and still must
    // give nothing.
    BallHits(2);
    auto* regen = dynamic_cast<ManaGainOverTimeEffect*>(mana->CurrentEffect());
    ASSERT_NE(regen, nullptr);
    EXPECT_EQ(regen->manaGainAmount, 3);
    // The extra turn applies to the mana effect too: a Duration of 1 is laid as 2.
    EXPECT_EQ(regen->Duration(), 2);
    EXPECT_EQ(none->CurrentEffect(), nullptr);
    // Looks at all effects on the hero and not just at the one the skill reports, so an effect
    // laid but not remembered would be found.
    EXPECT_EQ(Hero(1)->AttachedEffects().GetAllEffects().size(), 0u);
}

}  // namespace

namespace {

// ---------------------------------------------------------------------------------------
// Texts

class StackingSkillTexts : public teamtest::GameFixture {
protected:
    void SetUp() override {
        // The texts need the loaded game data but no battle, so the menu is far enough. The skill
        // classes and their texts are registered after that.
        ReachMenu();
        skilltest::RegisterSkillClassesAndTexts();
    }
};

TEST_F(StackingSkillTexts, EveryLevelReadsWithItsValuesAndNoPlaceholder) {
    struct Case {
        const char* serverID;
        int level;
        std::vector<std::string> shows;  ///< parts of the level's whole description
    };
    // The numbers are searched together with the ends of the colour tags around them. So >5< is
    // not met by >15<, and a wrong value cannot pass as part of a longer one.
    const std::vector<Case> cases = {
        {"Assignable_Stacks", 1, {">4</color>% maximum health", ">12<"}},
        {"Assignable_ChainReaction", 1, {">1<", ">5<", "damage", ">15<"}},
        {"Assignable_DestructiveForce", 3, {">3<", ">5<", "damage", ">4<"}},
        {"Assignable_ElfBounce", 1, {">12</color>th", ">15<", "skill damage", ">2<"}},
        {"Assignable_AbsorbDamage", 1, {">15<", ">8<"}},
        // The HP factor adds up over the levels; its rise stays a rise: 1.12 shows 12.
        {"Assignable_AbsorbDamage", 4, {">21<", ">12<"}},
        {"Assignable_BlindRage", 2, {">27<", ">1<"}},
        {"Assignable_BadLuck", 1, {">20<", ">15<", ">2<", ">10<"}},
        {"Assignable_BonusFromSkillUse", 1, {"4%", "ball damage", "12%"}},
        {"Assignable_BonusRows", 2, {">-1<", ">2<"}},
        {"Assignable_ActionBarReductionChance", 1, {"10%", ">1<"}},
    };
    const std::shared_ptr<HeroData> hero = Hero("Hero01");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.serverID) + " level " + std::to_string(c.level));
        const std::shared_ptr<HeroSkillBaseInfo> info = HeroModel::instance()->GetHeroSkillBaseInfoByServerID(c.serverID);
        ASSERT_NE(info, nullptr);
        const std::string text = HeroSkillDescriptionLookup::GetSkillCumulativeLevelLocalization(*info, c.level, hero.get(), nullptr);
        for (const std::string& part : c.shows) EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
        // The table picks single levels for exact values; this loop covers all levels of the
        // skill, both the text summed up to a level and the text of the change it brings.
        for (int level : info->GetOrderedLevels()) {
            const std::string whole = HeroSkillDescriptionLookup::GetSkillCumulativeLevelLocalization(*info, level, hero.get(), nullptr);
            const std::string change = HeroSkillDescriptionLookup::GetSkillLevelLocalization(*info, level, true);
            for (const std::string& shown : {whole, change}) {
                EXPECT_FALSE(shown.empty()) << "level " << level;
                // An open brace is a placeholder that was not filled in, and the upper-case
                // prefixes are keys that were not replaced by text.
                for (const char* leftover : {"{", "SKILL_", "BONUS_", "EFFECT_", "TODO"})
                    EXPECT_EQ(shown.find(leftover), std::string::npos) << "level " << level << ": " << shown;
            }
        }
    }
    // Turns each error in the log into a failure of its own with its text, so a problem met while
    // building a description counts even if the finished text looks right.
    for (const engine::LogMessage& error : log.OfLevel(engine::LogLevel::Error)) ADD_FAILURE() << error.text;
}

}  // namespace
