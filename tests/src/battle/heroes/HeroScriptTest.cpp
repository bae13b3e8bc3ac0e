/*
 * Checks a hero in battle against numbers worked out by hand: stats from progress and bonuses, the
 * skills a record creates, the block shield, and the use of an active skill. The fixture's tables
 * supply the base values; a test builds a record, spawns a hero from it under the battle
 * controller, then changes the hero directly or raises the controller's turn events. Handlers run
 * inside the raise, so several checks read the state before a frame has passed, while the block
 * animation needs the engine stepped through game time. Tests that loop over turn cases destroy
 * their hero at the end of each case.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "src/battle/heroes/Player.h"
#include "engine/time/Time.h"
#include "src/battle/presentation/CritShieldScript.h"
#include "tests/src/battle/heroes/BattleHeroFixture.h"
#include "tests/support/BattleStateEditor.h"

namespace battleherotest {
namespace {

// ---------------------------------------------------------------------------------------
// Stats

struct StatsCase {
    const char* name;
    const char* heroID;
    // Level and stars count from 1 and rank from 0, so growth is applied level - 1 and stars - 1
    // times: level 3 doubles HeroA's HP twice, 50 to 200, before stars and rank multiply it to
    // 450.
    int level, stars, rank;
    float maxHP, ballDamage, skillDamageMult;
    int ballCount;
    // Ball damage times ball count, 4 x 5 = 20 for the fresh hero. The product uses the rounded
    // ball damage: 3 x 42.19, not 3 x 42.1875.
    float heroDamage;
    int durability;
    float launchSpeed, launchDelay, launchWidth;
};

TEST_F(BattleHeroTest, BattleStatsAreTheFormulasNumbersForLevelStarsAndRank) {
    const StatsCase cases[] = {
        {"fresh hero", "HeroA", 1, 1, 0, 50, 5, 3, 4, 20, 60, 22, 0.04f, 0.3f},
        // HP 50 x 2^2 x 1.5 x 1.5; damage 5 x 2^2 x 1.25 x 2; skill damage 3 x 2^2 x 1.25 x 2
        {"level 3, two stars, rank 1", "HeroA", 3, 2, 1, 450, 50, 30, 4, 200, 60, 22, 0.04f, 0.3f},
        // HP 40 x 1.5 x 1.5^2 x 2; damage 6 x 1.5 x 1.25^2 x 3 = 42.1875 and skill damage
        // 14.0625, each rounded to two decimals; launch values held to the tunables' bounds
        {"level 2, three stars, rank 2", "HeroB", 2, 3, 2, 270, 42.19f, 14.06f, 3, 3 * 42.19f, 10, 32, 0.01f, 3},
    };
    for (const StatsCase& c : cases) {
        SCOPED_TRACE(c.name);
        const HeroScript* hero = Spawn(Record(c.heroID, c.level, c.stars, c.rank));
        ASSERT_NE(hero, nullptr);
        EXPECT_FLOAT_EQ(hero->MaxHP(), c.maxHP);
        // A newly initialised hero starts at full health.
        EXPECT_FLOAT_EQ(hero->CurrentHP(), c.maxHP);
        EXPECT_FLOAT_EQ(hero->BallDamage(), c.ballDamage);
        // With no battle bonus added, the base damage and the ball damage are the same number.
        EXPECT_FLOAT_EQ(hero->DamageBase(), c.ballDamage);
        EXPECT_FLOAT_EQ(hero->SkillDamageMult(), c.skillDamageMult);
        EXPECT_EQ(hero->GetBallCount(), c.ballCount);
        EXPECT_FLOAT_EQ(hero->HeroDamage(), c.heroDamage);
        EXPECT_EQ(hero->Durability(), c.durability);
        EXPECT_FLOAT_EQ(hero->LaunchSpeed(), c.launchSpeed);
        EXPECT_FLOAT_EQ(hero->LaunchDelay(), c.launchDelay);
        EXPECT_FLOAT_EQ(hero->LaunchWidth(), c.launchWidth);
    }
}

TEST_F(BattleHeroTest, DesignValuesWithoutGrowthPassThrough) {
    // Level, stars and rank are all above their start, so a value that grew by mistake would show:
    // armour doubled per level would read 0.25 x 2^3 = 2 here.
    HeroScript* hero = Spawn(Record("HeroA", 4, 3, 2));
    EXPECT_FLOAT_EQ(hero->CritChance(), 0.1f);
    EXPECT_FLOAT_EQ(hero->CritRate(), 1.5f);
    EXPECT_FLOAT_EQ(hero->BlockChance(), 0.2f);
    EXPECT_FLOAT_EQ(hero->BlockRate(), 0.5f);
    EXPECT_FLOAT_EQ(hero->Armour(), 0.25f);
    EXPECT_FLOAT_EQ(hero->Evasion(), 0.05f);
    EXPECT_FLOAT_EQ(hero->AimerDispersion(), 0.2f);
    EXPECT_FLOAT_EQ(hero->Radius(), 0.15f);
    EXPECT_EQ(hero->Tags(), (ITarget::TagSet{"Human", "Knight"}));
    EXPECT_EQ(hero->TargetGroup(), TargetGroup::Heroes);
}

TEST_F(BattleHeroTest, ABattleBonusRefreshesTheStatsAndKeepsTheHPFraction) {
    HeroScript* hero = Spawn(Record("HeroA", 2, 1, 0));  // 100 HP
    ASSERT_FLOAT_EQ(hero->MaxHP(), 100);
    // 40 of 100 HP is a fraction of 0.4. The bonus raises the maximum to 150 and the current HP to
    // 0.4 x 150 = 60; removing it leads back to 0.4 x 100 = 40.
    hero->data->CurrentHP = 40;
    // The returned pointer identifies this one bonus and is what RemoveBonus takes, so it has to
    // be kept.
    const BonusPtr bonus = hero->AddBonus(BonusType::HPMult, 1.5f);
    EXPECT_FLOAT_EQ(hero->MaxHP(), 150);
    EXPECT_FLOAT_EQ(hero->CurrentHP(), 60);
    hero->RemoveBonus(bonus);
    EXPECT_FLOAT_EQ(hero->MaxHP(), 100);
    EXPECT_FLOAT_EQ(hero->CurrentHP(), 40);

    // At zero the fraction is 0, so a larger maximum must not revive the hero.
    hero->data->CurrentHP = 0;
    hero->AddBonus(BonusType::HPMult, 2);
    EXPECT_FLOAT_EQ(hero->MaxHP(), 200);
    EXPECT_FLOAT_EQ(hero->CurrentHP(), 0) << "a dead hero stays dead";
}

TEST_F(BattleHeroTest, BallCountBonusesAnnounceTheNewCountAndADeadHeroHasNoBalls) {
    HeroScript* hero = Spawn(Record("HeroA", 1, 1, 0));
    std::vector<int> announced;
    auto sub = hero->HeroBallCountUpdatedDelegate.Subscribe([&](int count) { announced.push_back(count); });
    // This bonus changes the stats but not the ball count, so it must announce nothing; the list
    // below starts with the second bonus.
    hero->AddBonus(BonusType::HPMult, 2);
    hero->AddBonus(BonusType::StartingBalls, 2);
    // The multiplier works on the count with the added balls in it: (4 + 2) x 2 = 12, not 4 x 2 +
    // 2 = 10.
    hero->AddBonus(BonusType::StartingBallsMult, 2);
    EXPECT_EQ(announced, (std::vector<int>{6, 12}));

    // GetBallCount looks at the current HP when it is called, so writing the field is enough and
    // no stat refresh is needed.
    hero->data->CurrentHP = 0;
    EXPECT_EQ(hero->GetBallCount(), 0);
    EXPECT_EQ(hero->data->BallCount, 12) << "the stat itself is unchanged";
}

// ---------------------------------------------------------------------------------------
// Skills

TEST_F(BattleHeroTest, InitCreatesTheUnlockedSkillsAndSkipsUnknownIds) {
    HeroScript* hero = Spawn(Record("HeroA", 1, 1, 0,
                                    {{"A_TurnEnd", 1}, {"A_Locked", 0}, {"A_StageBound", 1}, {"A_Unknown", 1},
                                     {"A_Leader", 1}}));
    // A_Locked and A_StageBound use the same class as A_TurnEnd, so a size of one shows that both
    // were left out.
    ASSERT_EQ(hero->PassiveSkills().size(), 1u);
    EXPECT_NE(dynamic_cast<TestSkillTurnEnd*>(hero->PassiveSkills().front()), nullptr);
    ASSERT_EQ(hero->LeaderSkills().size(), 1u) << "the leader skill goes to its own list only";
    EXPECT_FALSE(hero->HasActiveSkills());
    EXPECT_EQ(hero->gameObject().GetComponents<HeroSkill>().size(), 2u)
        << "level 0 and a locked campaign stage create nothing";
    // A skill whose class is not registered costs a log line; the hero and its other skills are
    // still created.
    EXPECT_TRUE(log_.Contains("No skill script found for: ActiveSkillNobodyWrote"));
    EXPECT_EQ(hero->PassiveSkills().front()->Owner, hero);
}

TEST_F(BattleHeroTest, AddSkillFilesActiveAndPassiveSkillsAndStoresTheRecord) {
    // Spawned without skill records, so whatever the lists hold later came through AddSkill.
    HeroScript* hero = Spawn(Record("HeroB", 1, 3, 0));
    hero->AddSkill(SkillRecord("B_Ready", 0));
    EXPECT_FALSE(hero->HasActiveSkills()) << "a locked record adds nothing";

    hero->AddSkill(SkillRecord("B_Ready", 2));
    ASSERT_EQ(hero->ActiveSkills().size(), 1u);
    EXPECT_NE(hero->GetHeroData().GetHeroSkillDataByServerID("B_Ready"), nullptr);
    hero->AddSkill(SkillRecord("A_Leader", 1));
    EXPECT_FALSE(hero->HasLeaderSkills()) << "only active and passive skills are assigned";

    // Removal takes the record out of the hero's data but leaves the running skill in the active
    // list, so the two can differ afterwards.
    hero->RemoveSkill("B_Ready");
    EXPECT_EQ(hero->GetHeroData().GetHeroSkillDataByServerID("B_Ready"), nullptr);
    EXPECT_EQ(hero->ActiveSkills().size(), 1u) << "the battle skill stays";
}

// ---------------------------------------------------------------------------------------
// Turn hooks

TEST_F(BattleHeroTest, TheBlockShieldRollsAtTurnEndAndFallsAtTheNextTurnStart) {
    struct Case {
        const char* name;
        float blockChanceBonus;  // HeroB's own chance is 0
        bool dead;
        bool shield;
    };
    const Case cases[] = {
        {"chance 0 never raises it", 0, false, false},
        {"chance 1 always raises it", 1, false, true},
        {"a dead hero raises none", 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeroScript* hero = Spawn(Record("HeroB", 1, 3, 0));
        // A total chance of exactly 0 or 1 fixes the outcome of the roll, so the test needs no
        // seed.
        hero->AddBonus(BonusType::BlockChance, c.blockChanceBonus);
        if (c.dead) hero->data->CurrentHP = 0;
        // A count other than zero, so that the check after the turns proves the reset, for the
        // dead hero too.
        hero->HitCountThisTurn = 3;
        ASSERT_NE(hero->critShield.Get(), nullptr);
        const engine::Transform& shield = hero->critShield->sprite->transform();
        for (int turn = 0; turn < 5; ++turn) {
            controller->Events().OnTurnEndPlayer.Invoke();
            EXPECT_EQ(hero->IsBlockingAttacks, c.shield);
            // No frame runs between the event and this check, so it sees the first value of the
            // animation; a shield that was not raised rests at scale zero.
            EXPECT_EQ(shield.LocalScale(), c.shield ? (engine::Vec3{2, 2, 2}) : (engine::Vec3{0, 0, 0}))
                << "the raised shield appears from twice its size";
            controller->Events().OnTurnStartPlayer.Invoke();
            EXPECT_FALSE(hero->IsBlockingAttacks);
            if (!c.shield) continue;
            // The scale was 2 a moment ago and no frame has passed, so the turn start itself sets
            // the full size before the fade.
            EXPECT_EQ(shield.LocalScale(), (engine::Vec3{1, 1, 1})) << "and fades out from its size";
        }
        EXPECT_EQ(hero->HitCountThisTurn, 0);
        hero->gameObject().world().Destroy(&hero->gameObject());
    }
}

TEST_F(BattleHeroTest, ABlockWithoutAStandingShieldShowsItOnlyForTheBlock) {
    struct Case {
        const char* name;
        bool raisedBefore;  // the turn's roll raised the shield before the block
        bool raisedAfter;   // the roll raises it 0.3 s after the block
        bool standsAtTheEnd;
    };
    const Case cases[] = {
        {"a standing shield flashes and stays", true, false, true},
        {"without one it appears for the block and goes", false, false, false},
        {"one raised meanwhile stays", false, true, true},
    };
    // Steps whole frames until the game time is reached, so it can overrun by part of a frame.
    auto runSeconds = [this](double seconds) {
        const double end = engine::Time::Current().GameTime() + seconds;
        while (engine::Time::Current().GameTime() < end) engine_.Step();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeroScript* hero = Spawn(Record("HeroB", 1, 3, 0));
        // The chance of 1 raises the shield only when a turn end rolls it; the block animation
        // alone does not.
        hero->AddBonus(BonusType::BlockChance, 1);
        ASSERT_NE(hero->critShield.Get(), nullptr);
        const engine::Transform& shield = hero->critShield->sprite->transform();
        if (c.raisedBefore) {
            controller->Events().OnTurnEndPlayer.Invoke();
            // Lets the appearing animation finish, so the block meets a settled shield.
            runSeconds(1);
        }
        hero->PlayBlockAnimation();
        runSeconds(0.3);
        EXPECT_GT(shield.LocalScale().x, 0.5f) << "the block shows the shield";
        // Raised 0.3 s into the block, this shield must outlast the moment at which the block
        // would take its own away.
        if (c.raisedAfter) controller->Events().OnTurnEndPlayer.Invoke();
        runSeconds(0.25);
        EXPECT_GT(shield.LocalScale().x, 0.5f) << "still there just before 0.6 s";
        // About 1.55 s after the block by now, well past the 0.6 s for which it shows a shield of
        // its own.
        runSeconds(1);
        EXPECT_EQ(shield.LocalScale(), c.standsAtTheEnd ? (engine::Vec3{1, 1, 1}) : (engine::Vec3{0, 0, 0}));
        EXPECT_EQ(hero->IsBlockingAttacks, c.standsAtTheEnd) << "the block changes nothing of the blocking";
        hero->gameObject().world().Destroy(&hero->gameObject());
    }
}

TEST_F(BattleHeroTest, ActiveSkillUseChecksTheTeamChargeAndRaisesTargetingFirst) {
    HeroScript* hero = Spawn(Record("HeroB", 1, 3, 0, {{"B_Ready", 1}}));
    ASSERT_TRUE(hero->HasActiveSkills());
    auto* skill = dynamic_cast<TestActiveSkillBallsReady*>(hero->ActiveSkills().front());
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->ManaCost, 4);
    // A null skill is refused, and at this point the battle state has no player yet either.
    EXPECT_FALSE(hero->CanUseActiveSkill(nullptr));

    engine::GameObject* team = engine::GameObject::Create("Player");
    BattleStateEditor::Of(*controller).Player = team->AddComponent<::Player>();  // charge 3, below the cost of 4
    EXPECT_FALSE(hero->UseActiveSkill(skill));
    EXPECT_EQ(skill->activations, 0);

    // 3 + 1 = 4 meets the cost exactly, which is enough.
    controller->State().Player->GainCharge(1);
    std::vector<std::string> order;
    auto targeting = controller->Events().OnTargetingStarted.Subscribe([&](HeroScript* owner, ActiveSkill* started) {
        EXPECT_EQ(owner, hero);
        EXPECT_EQ(started, skill);
        // Storing the activation count at the time of the event proves the order: 0 here and 1
        // after the call means targeting is announced before Activate runs.
        order.push_back("targeting, activations " + std::to_string(skill->activations));
    });
    EXPECT_TRUE(hero->UseActiveSkill(skill));
    EXPECT_EQ(order, (std::vector<std::string>{"targeting, activations 0"}));
    EXPECT_EQ(skill->activations, 1);

    int cancelled = 0;
    auto cancel = controller->Events().OnActiveSkillCancelled.Subscribe([&](HeroScript*, ActiveSkill*) { ++cancelled; });
    // A running cooldown blocks use; cancelling raises its event once and clears the cooldown from
    // 2 to 0.
    skill->SetCurrentCooldown(2);
    EXPECT_FALSE(skill->CanUseActiveSkill());
    hero->CancelActiveSkill(skill);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(skill->GetCooldown(), 0);
    // The test put this pointer into the state by hand, so it takes it out again before the
    // fixture tears the battle down.
    BattleStateEditor::Of(*controller).Player = nullptr;
}

}  // namespace
}  // namespace battleherotest
