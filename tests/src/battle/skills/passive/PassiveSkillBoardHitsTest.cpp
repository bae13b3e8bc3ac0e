// Passives that answer what happens on the board with skill hits, in a held battle: the
// damage of enemies moved in the player's turn (one hit per rest, the battle held until it
// lands, never for good), and the fireballs that follow every completed active skill (the
// skill-complete phase waits for the last one; bounces go to the nearest enemies on the board).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "src/battle/controller/CoreGameController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/battle/controller/TurnPhaseController.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/passive/PassiveSkillFieryFallout.h"
#include "src/battle/skills/passive/PassiveSkillMovementPenalty.h"
#include "tests/src/battle/skills/passive/PassiveFamiliesFixture.h"
#include "src/model/ServerVarsModel.h"
#include "tests/support/BattleStateEditor.h"

namespace {

using passivetest::PassiveFamiliesFixture;

// Base fixture for both groups of tests in this namespace; FieryFalloutTest adds its volley
// helpers on top. Time moves only when a test asks for it through Wait or RunUntil, so whatever is
// checked between an event and the next wait happened inside that event.
class BoardHitPassives : public PassiveFamiliesFixture {
protected:
    // The position is set through the enemy itself, so OnBoardPositionChanged is raised before the
    // call returns. The crush handler further down depends on that, because it is reset right
    // after one Move.
    void Move(EnemyScript* enemy, int column, int row) {
        enemy->SetBoardPosition(BoardPosition(StageScript::Of(controller), column, row), true);
    }
    // Measured from full health, so this is the sum of every hit so far. A test that needs a
    // single hit has to subtract an earlier reading.
    static float Lost(const EnemyScript* enemy) { return enemy->MaxHP() - enemy->CurrentHP(); }
    /// The skill damage of `skill` for its owner, as the battle computes it.
    static float SkillDamage(const HeroSkill& skill) {
        // The expected damage comes from the battle's own formula and the skill's own multipliers.
        // The tests therefore check how many hits land and with which factor, not the formula.
        return HeroSkill::GetSkillDamageAmount(skill.baseDamageMult, skill.damageMult, skill.growthRate, nullptr,
                                               skill.Owner);
    }
    // The condition is never true, so only the time limit ends the run and the full time passes.
    void Wait(double seconds) { RunUntil([] { return false; }, seconds); }
    // Writes the turn type straight into the battle state and fires no turn event. That keeps it
    // apart from OnTurnStartEnemy, which makes the penalty skill drop its pending hits.
    void SetTurn(CoreGameController::TurnType turn) { BattleStateEditor::Of(*controller).CurrentTurnType = turn; }
};

// ---------------------------------------------------------------------------------------
// Displacement damage

constexpr const char* kPenalty = R"({"BaseDamageMult": 1, "DamageMult": 1, "DisplacementMult": 0.5, "DisplacementMax": 4})";

// A hit is worth (DisplacementMult x cells + 1) times the plain damage, with the cells capped at
// DisplacementMax. With 0.5 and a cap of 4, three cells give 2.5, six cells count as four and give
// 3, and two cells give 2.
TEST_F(BoardHitPassives, AMovedEnemyTakesOneHitGrowingWithItsCappedDisplacement) {
    StartWith({{"Hero01", {{"PassiveSkillEnemyMovementPenalty", kPenalty}}}});
    auto* skill = Passive<PassiveSkillEnemyMovementPenalty>(Hero(0));
    ASSERT_NE(skill, nullptr);
    struct Case {
        const char* what;
        int column;
        std::vector<std::pair<int, int>> path;  // cells moved to, one move each
        float factor;                            // displacementMult x counted cells + 1
    };
    // All three enemies start in row 8. Cells are summed move by move, so 8 to 7 and back to 8
    // counts as two although the enemy ends where it began.
    const std::vector<Case> cases = {
        {"two rows then one column: 3 cells", 1, {{1, 6}, {2, 6}}, 0.5f * 3 + 1},
        {"six cells, capped at four", 3, {{3, 6}, {3, 4}, {3, 2}}, 0.5f * 4 + 1},
        {"away and back: both moves count", 5, {{5, 7}, {5, 8}}, 0.5f * 2 + 1},
    };
    std::vector<EnemyScript*> enemies;
    for (const Case& c : cases) enemies.push_back(Enemy(c.column, 8));
    for (EnemyScript* enemy : enemies) ASSERT_NE(enemy, nullptr);
    // All seven moves are made before any time runs, so several moves of one enemy fall before its
    // rest. They must merge into one pending hit, which is why three waits are expected afterwards
    // and not seven.
    for (size_t i = 0; i < cases.size(); ++i)
        for (const auto& [column, row] : cases[i].path) Move(enemies[i], column, row);
    EXPECT_EQ(skill->HeldWaits(), cases.size()) << "each pending hit holds the battle";
    for (EnemyScript* enemy : enemies) EXPECT_FLOAT_EQ(Lost(enemy), 0) << "no hit before the enemy rests";

    Wait(0.3);
    // Taken once as the unit for every case; the tolerances below are a thousandth of it.
    const float plain = SkillDamage(*skill);
    ASSERT_GT(plain, 0);
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_NEAR(Lost(enemies[i]), cases[i].factor * plain, plain * 1e-3f) << cases[i].what;
        // The counter must be back at zero once the hit has landed, or the next move would be
        // charged for the old cells as well.
        EXPECT_EQ(skill->Displacement(enemies[i]), 0) << cases[i].what;
    }
    EXPECT_EQ(skill->HeldWaits(), 0u);

    // The displacement starts again from nothing after a hit.
    const float before = Lost(enemies[0]);
    // This enemy rests on (2, 6), so the move is one cell and the factor is 1.5. If the earlier
    // three cells were still counted, it would be four cells and a factor of 3.
    Move(enemies[0], 2, 5);
    Wait(0.3);
    EXPECT_NEAR(Lost(enemies[0]) - before, (0.5f * 1 + 1) * plain, plain * 1e-3f);
}

// With no DisplacementMax the displacement part is switched off but the hit stays. The enemy moves
// three rows with a multiplier of 2, which would give a factor of 7, yet it loses the plain
// damage.
TEST_F(BoardHitPassives, ADisabledCapLogsOnceAndHitsWithThePlainDamage) {
    StartWith({{"Hero01", {{"PassiveSkillEnemyMovementPenalty", R"({"DisplacementMult": 2})"}}}});
    auto* skill = Passive<PassiveSkillEnemyMovementPenalty>(Hero(0));
    ASSERT_NE(skill, nullptr);
    // Read before any enemy exists or moves, so the message comes from setting the skill up and
    // not from a hit.
    EXPECT_NE(Errors().find("Damage from displacement is disabled"), std::string::npos);
    EnemyScript* enemy = Enemy(2, 8);
    ASSERT_NE(enemy, nullptr);
    Move(enemy, 2, 5);
    Wait(0.3);
    EXPECT_NEAR(Lost(enemy), SkillDamage(*skill), 1e-3f);
}

// A pending hit is put off while the owner's active skill or a totem is running, and the battle
// stays held for the enemy meanwhile. Each way of ending the hold must let the hit land.
TEST_F(BoardHitPassives, PendingHitsWaitForTheOwnersSkillAndForTotems) {
    StartWith({{"Hero01", {{"PassiveSkillEnemyMovementPenalty", kPenalty}}}, {"Hero02", {}}});
    auto* skill = Passive<PassiveSkillEnemyMovementPenalty>(Hero(0));
    ASSERT_NE(skill, nullptr);
    EnemyScript* enemy = Enemy(2, 8);
    ASSERT_NE(enemy, nullptr);
    BattleEvents& events = controller->Events();

    // Another hero's skill does not hold the hit back.
    CoreGameController::FireEvent(events.OnActiveSkillUsed, Hero(1), static_cast<ActiveSkill*>(nullptr));
    // Hero02's use is never completed, so it stays open through the cases below as well and must
    // not count against the owner in them either.
    Move(enemy, 2, 7);
    Wait(0.3);
    EXPECT_GT(Lost(enemy), 0);

    struct Hold {
        const char* what;
        // The event that opens the hold and the one that closes it. Every case has to close what
        // it opened, since the same skill and enemy serve the next case.
        std::function<void()> start, end;
    };
    const std::vector<Hold> holds = {
        {"the owner's skill, until it completes",
         [&] { CoreGameController::FireEvent(events.OnActiveSkillUsed, Hero(0), static_cast<ActiveSkill*>(nullptr)); },
         [&] { CoreGameController::FireEvent(events.OnActiveSkillComplete, Hero(0), static_cast<ActiveSkill*>(nullptr)); }},
        {"the owner's skill, until it is cancelled",
         [&] { CoreGameController::FireEvent(events.OnActiveSkillUsed, Hero(0), static_cast<ActiveSkill*>(nullptr)); },
         [&] { CoreGameController::FireEvent(events.OnActiveSkillCancelled, Hero(0), static_cast<ActiveSkill*>(nullptr)); }},
        {"a totem, until it completes", [&] { CoreGameController::FireEvent(events.OnTotemUsed, static_cast<Effect*>(nullptr)); },
         [&] { CoreGameController::FireEvent(events.OnTotemComplete, static_cast<Effect*>(nullptr)); }},
    };
    for (const Hold& hold : holds) {
        hold.start();
        const float before = Lost(enemy);
        // One row down per case, from row 7 to 6, 5 and 4, so each case has a fresh displacement
        // of one cell. The hold must already be open when the enemy moves.
        Move(enemy, 2, enemy->BoardPosition().Row() - 1);
        // More than three times the 0.3 s in which an unhindered hit landed above, so an unchanged
        // loss means the hit is held back and not merely late.
        Wait(1);
        EXPECT_FLOAT_EQ(Lost(enemy), before) << hold.what;
        EXPECT_TRUE(skill->HoldsWaitFor(enemy)) << hold.what;
        hold.end();
        // Far shorter than the wait before it: the hit has to follow closely once the hold is
        // gone.
        Wait(0.1);
        EXPECT_GT(Lost(enemy), before) << hold.what;
        EXPECT_FALSE(skill->HoldsWaitFor(enemy)) << hold.what;
    }
}

TEST_F(BoardHitPassives, AnUnbalancedSkillCountHoldsAHitNoLongerThanTheBattlesWaitCap) {
    StartWith({{"Hero01", {{"PassiveSkillEnemyMovementPenalty", kPenalty}}}});
    auto* skill = Passive<PassiveSkillEnemyMovementPenalty>(Hero(0));
    ASSERT_NE(skill, nullptr);
    EnemyScript* enemy = Enemy(2, 8);
    ASSERT_NE(enemy, nullptr);
    // A use that never completes nor cancels.
    CoreGameController::FireEvent(controller->Events().OnActiveSkillUsed, Hero(0), static_cast<ActiveSkill*>(nullptr));
    Move(enemy, 2, 6);
    // Half the cap has passed, so the hit must still be pending and the battle still held for it.
    Wait(CoreGameController::MAX_WAIT_TIME / 2);
    EXPECT_TRUE(skill->HoldsWaitFor(enemy));
    // Brings the total to one and a half times the cap. The open skill use is never balanced, so
    // only the cap can have ended the wait, and the hit must land then instead of being lost.
    Wait(CoreGameController::MAX_WAIT_TIME);
    EXPECT_FALSE(skill->HoldsWaitFor(enemy)) << "the wait ends";
    EXPECT_GT(Lost(enemy), 0) << "and the hit lands";
}

// Moves made while the skill is off are never made up later. The test turns off one reason at a
// time, first the stun and then the enemy turn, so that each is checked on its own.
TEST_F(BoardHitPassives, MovesAreNotCountedWhileTheOwnerIsStunnedNorInTheEnemyTurn) {
    StartWith({{"Hero01", {{"PassiveSkillEnemyMovementPenalty", kPenalty}}}});
    HeroScript* owner = Hero(0);
    auto* skill = Passive<PassiveSkillEnemyMovementPenalty>(owner);
    ASSERT_NE(skill, nullptr);
    EnemyScript* enemy = Enemy(2, 8);
    ASSERT_NE(enemy, nullptr);

    // The effect is kept because the same object has to be removed again to bring the passive
    // back.
    Effect* stun = Stun(owner);
    Move(enemy, 2, 6);
    EXPECT_EQ(skill->Displacement(enemy), 0);
    EXPECT_FALSE(skill->HoldsWaitFor(enemy));
    Wait(0.3);
    EXPECT_FLOAT_EQ(Lost(enemy), 0);

    // The stun has to go before the turn changes, or it would still explain why the next move is
    // not counted.
    owner->RemoveEffect(stun, true);
    SetTurn(CoreGameController::TurnType::EnemyTurn);
    Move(enemy, 2, 5);
    EXPECT_EQ(skill->Displacement(enemy), 0);
    Wait(0.3);
    EXPECT_FLOAT_EQ(Lost(enemy), 0);

    SetTurn(CoreGameController::TurnType::PlayerTurn);
    Move(enemy, 2, 4);
    // Only the step from row 5 to 4 is counted. The three cells moved while the skill was off (8
    // to 6, then 6 to 5) would otherwise make it four.
    EXPECT_EQ(skill->Displacement(enemy), 1) << "back on, a move counts";
    Wait(0.3);
    EXPECT_GT(Lost(enemy), 0);
}

// Four ways in which a moved enemy can miss its normal hit, each enemy in a column of its own.
// Whatever the way, no wait may be left over, because a leftover wait keeps the battle from going
// on.
TEST_F(BoardHitPassives, NoPathLeavesTheBattleHeldForAMovedEnemy) {
    StartWith({{"Hero01", {{"PassiveSkillEnemyMovementPenalty", kPenalty}}}});
    auto* skill = Passive<PassiveSkillEnemyMovementPenalty>(Hero(0));
    ASSERT_NE(skill, nullptr);

    // Killed by the move itself (the move's own damage comes after the step is counted).
    EnemyScript* crushed = Enemy(1, 8, {"Enemy"}, 1);
    ASSERT_NE(crushed, nullptr);
    engine::Subscription crush = crushed->OnBoardPositionChanged.Subscribe([this](GridObject* moved, BoardPosition, BoardPosition) {
        auto* enemy = dynamic_cast<EnemyScript*>(moved);
        // The handler runs on every position change of this enemy, so it skips one that is already
        // dead. The amount is far above its single hit point, which makes the kill certain.
        if (enemy && !enemy->IsDead)
            enemy->Damage(DamageRequest{.amount = 1e12f, .source = controller->GetCoreGameSource(), .ignoreImmuneTags = true});
    });
    // The raw pointer cannot tell whether the enemy still exists. The handle turns false once it
    // is destroyed, and the end of the test waits for that.
    const engine::Handle<EnemyScript> crushedHandle(crushed);
    Move(crushed, 1, 6);
    crush.Reset();
    // Gone from the board without its destruction event.
    EnemyScript* vanished = Enemy(3, 8);
    ASSERT_NE(vanished, nullptr);
    Move(vanished, 3, 6);
    // Destroys the object without a kill, so the skill has to let go of its wait without a death
    // to react to.
    engine::Destroy(&vanished->gameObject());
    // Made untargetable before its hit: no damage, the wait goes, the displacement stays.
    EnemyScript* hidden = Enemy(4, 8);
    ASSERT_NE(hidden, nullptr);
    Move(hidden, 4, 7);
    // The tag is added after the enemy was watched and moved, unlike in
    // NonEssentialEnemiesAreNotWatched, where the enemy has it from the start.
    hidden->AddTag("NonEssential", nullptr);
    Wait(0.3);
    EXPECT_FALSE(skill->HoldsWaitFor(hidden));
    EXPECT_FLOAT_EQ(Lost(hidden), 0);
    EXPECT_EQ(skill->Displacement(hidden), 1);
    // Moved, then the enemy turn begins before the hit.
    EnemyScript* late = Enemy(5, 8);
    ASSERT_NE(late, nullptr);
    Move(late, 5, 6);
    CoreGameController::FireEvent(controller->Events().OnTurnStartEnemy);
    // No time has run since the event, so the wait and the displacement must both be dropped
    // inside the turn start itself.
    EXPECT_FALSE(skill->HoldsWaitFor(late));
    EXPECT_EQ(skill->Displacement(late), 0) << "the displacement of the turn is dropped";

    // Gives a late hit time to show up before the final count of waits and the check that this
    // enemy lost nothing.
    Wait(0.5);
    EXPECT_EQ(skill->HeldWaits(), 0u);
    EXPECT_FLOAT_EQ(Lost(late), 0);
    RunUntil([&crushedHandle] { return !crushedHandle; }, 5);
    EXPECT_FALSE(crushedHandle);
    // By now the enemy is gone, so the pointer serves only as a key to look up. Nothing in the
    // test may read through it.
    EXPECT_FALSE(skill->IsWatching(crushed)) << "a destroyed enemy is forgotten";
}

TEST_F(BoardHitPassives, NonEssentialEnemiesAreNotWatched) {
    StartWith({{"Hero01", {{"PassiveSkillEnemyMovementPenalty", kPenalty}}}});
    auto* skill = Passive<PassiveSkillEnemyMovementPenalty>(Hero(0));
    ASSERT_NE(skill, nullptr);
    EnemyScript* minor = Enemy(2, 8, {"Enemy", "NonEssential"});
    EnemyScript* major = Enemy(4, 8);
    ASSERT_TRUE(minor && major);
    // The tag is looked at when the enemy appears: the untagged one beside it is watched, which
    // shows that the skill itself is on.
    EXPECT_FALSE(skill->IsWatching(minor));
    EXPECT_TRUE(skill->IsWatching(major));
    Move(minor, 2, 6);
    Wait(0.3);
    EXPECT_FLOAT_EQ(Lost(minor), 0);
}

// Checks the texts by the values found in them, so the wording may change. The raw placeholders,
// the raw fraction 0.25 and the text key must not reach the player.
TEST_F(BoardHitPassives, TheDescriptionsShowTheirValuesAsThePlayerReadsThem) {
    StartWith({{"Hero01", {}}});
    const engine::Dictionary penalty{{"BaseDamageMult", 1}, {"DamageMult", 1}, {"DisplacementMult", 0.5},
                                     {"DisplacementMax", 4}};
    const engine::Dictionary fallout{{"BaseDamageMult", 1}, {"DamageMult", 1}, {"TargetCount", 3},
                                     {"ActivationChance", 0.25}};
    const std::string penaltyText = PassiveSkillEnemyMovementPenalty::GetCumulativeLevelDesc(penalty, 1, nullptr, Hero(0));
    const std::string falloutText = PassiveSkillFieryFallout::GetCumulativeLevelDesc(fallout, 1, nullptr, Hero(0));
    struct Case {
        // A reference, so the two texts above must stay named variables that outlive the list of
        // cases.
        const std::string& text;
        std::vector<std::string> shown, absent;
    };
    // There is no skill object to ask, so the multipliers of 1 from both dictionaries are passed
    // by hand. The penalty text then shows this amount, half of it per cell, and three times it at
    // the cap, from 0.5 x 4 + 1.
    const float plain = HeroSkill::GetSkillDamageAmount(1, 1, ServerVarsModel::SkillGrowthRate, nullptr, Hero(0));
    const auto amount = [](float value) { return HeroSkill::FormatSkillValueForDisplay(value, false); };
    for (const Case& c : std::vector<Case>{
             {penaltyText, {amount(plain), amount(0.5f * plain), amount(3 * plain)}, {"{0}", "{1}", "{2}", "SKILL_DESC"}},
             {falloutText, {"3", "25%", amount(plain)}, {"0.25", "{0}", "{2}", "SKILL_DESC"}},
         }) {
        for (const std::string& part : c.shown) EXPECT_NE(c.text.find(part), std::string::npos) << part << " in " << c.text;
        for (const std::string& part : c.absent) EXPECT_EQ(c.text.find(part), std::string::npos) << part << " in " << c.text;
    }
}

// ---------------------------------------------------------------------------------------
// Fiery fallout

class FieryFalloutTest : public BoardHitPassives {
protected:
    /// Hero01 carries the fallout with `params`; Hero02 an active skill whose completion
    /// starts the volleys.
    PassiveSkillFieryFallout* Begin(const std::string& params) {
        // The active skill sits on the other hero, so stunning Hero01 switches off the passive
        // without touching the hero whose completions start the volleys.
        StartWith({{"Hero01", {{"PassiveSkillFieryFallout", params}}},
                   {"Hero02", {{"ActiveSkillSilence", R"({"Duration": 1, "TargetCount": 1})", "Active"}}}});
        return Passive<PassiveSkillFieryFallout>(Hero(0));
    }
    // Fires only the completion event; the skill is never cast, so the damage measured afterwards
    // belongs to the fireballs. A failed assertion leaves this helper but not the test that called
    // it.
    void CompleteSkill(HeroScript* hero) {
        ASSERT_FALSE(hero->ActiveSkills().empty());
        CoreGameController::FireEvent(controller->Events().OnActiveSkillComplete, hero, hero->ActiveSkills().front());
    }
    static SkillPhaseController* Phases() { return CoreGameController::instance()->Machinery().SkillPhases(); }
    // Waiting is the state in which the skill-complete phase is held open. It can be read straight
    // after CompleteSkill, as the event starts the phase before it returns.
    bool PhaseRunning() const { return Phases()->State() == PhaseControllerState::Waiting; }
    // Stops when the phase ends or after 10 s, without reporting which. Tests that care must check
    // PhaseRunning afterwards.
    void RunVolley() { RunUntil([this] { return !PhaseRunning(); }, 10); }
};

// Two fireballs for three enemies with 100, 3000 and 1000 hit points. The weakest is made first
// and stands in the lowest column, so choosing by order or position would give a different result.
TEST_F(FieryFalloutTest, AVolleyStrikesTheMostHPAndThePhaseWaitsForItsLastFireball) {
    PassiveSkillFieryFallout* skill = Begin(R"({"BaseDamageMult": 1, "DamageMult": 1, "TargetCount": 2})");
    ASSERT_NE(skill, nullptr);
    EnemyScript* weak = Enemy(1, 8, {"Enemy"}, 100);
    EnemyScript* strong = Enemy(3, 8, {"Enemy"}, 3000);
    EnemyScript* middle = Enemy(5, 8, {"Enemy"}, 1000);
    ASSERT_TRUE(weak && strong && middle);

    CompleteSkill(Hero(1));
    EXPECT_TRUE(PhaseRunning());
    EXPECT_TRUE(skill->HoldsWait());
    // Both fireballs of the volley count as active from the start, including the one not launched
    // yet. Otherwise the phase could end between two launches.
    EXPECT_EQ(skill->FireballsCurrentlyActive(), 2);
    EXPECT_EQ(skill->FireballsLaunched(), 1) << "the second leaves 0.2 s after the first";
    RunUntil([&] { return skill->FireballsLaunched() == 2; }, 1);
    EXPECT_EQ(skill->FireballsLaunched(), 2);
    EXPECT_FLOAT_EQ(Lost(strong), 0) << "nothing lands before its flight is over";

    RunVolley();
    EXPECT_FALSE(PhaseRunning());
    EXPECT_FALSE(skill->HoldsWait());
    EXPECT_EQ(skill->FireballsCurrentlyActive(), 0);
    const float damage = SkillDamage(*skill);
    EXPECT_NEAR(Lost(strong), damage, damage * 1e-3f);
    EXPECT_NEAR(Lost(middle), damage, damage * 1e-3f);
    EXPECT_FLOAT_EQ(Lost(weak), 0);

    // Every completion brings a volley of its own.
    const float strongBefore = Lost(strong);
    // The strongest enemy must still be among the top two after its first hit, which the wide gaps
    // in hit points provide for.
    CompleteSkill(Hero(1));
    RunVolley();
    EXPECT_NEAR(Lost(strong) - strongBefore, damage, damage * 1e-3f);
}

// The limit counts the first fireball as a link of the chain, so 0 and 1 both give a single
// fireball, 2 gives one bounce and 3 gives two. A chance of 1 and a spread of 1 keep the chain
// exact.
TEST_F(FieryFalloutTest, BouncesFollowTheChainLimit) {
    PassiveSkillFieryFallout* skill =
        Begin(R"({"BaseDamageMult": 1, "DamageMult": 1, "TargetCount": 1, "ActivationChance": 1, "SpreadCount": 1})");
    ASSERT_NE(skill, nullptr);
    // The only target, so every bounce returns to it. It has to outlive the seven fireballs that
    // the four cases send in all.
    ASSERT_NE(Enemy(3, 8), nullptr);
    struct Case {
        int maxBounces, fireballs;
    };
    for (const Case& c : std::vector<Case>{{0, 1}, {1, 1}, {2, 2}, {3, 3}}) {
        // Set on the living skill, so all cases share one battle. The launch counter runs on
        // across volleys, which is why each case takes the difference.
        skill->maxBounces = c.maxBounces;
        const int before = skill->FireballsLaunched();
        CompleteSkill(Hero(1));
        RunVolley();
        EXPECT_FALSE(PhaseRunning()) << c.maxBounces;
        EXPECT_EQ(skill->FireballsLaunched() - before, c.fireballs) << "MaxBounces " << c.maxBounces;
    }
}

TEST_F(FieryFalloutTest, ABounceGoesToTheEnemiesNearestTheHitCellOnTheBoard) {
    PassiveSkillFieryFallout* skill = Begin(
        R"({"BaseDamageMult": 1, "DamageMult": 1, "TargetCount": 1, "ActivationChance": 1, "SpreadCount": 2, "MaxBounces": 2})");
    ASSERT_NE(skill, nullptr);
    // The struck enemy stands in a corner; one enemy is a cell away on the board, one across it.
    EnemyScript* struck = Enemy(0, 8, {"Enemy"}, 5000);
    // The first fireball goes to the enemy with 5000 hit points. Its bounce picks two targets by
    // distance from the hit cell: the struck enemy at distance 0 and this one at distance 1. The
    // limit of 2 then ends the chain.
    EnemyScript* near = Enemy(1, 8);
    EnemyScript* far = Enemy(6, 1);
    ASSERT_TRUE(struck && near && far);
    CompleteSkill(Hero(1));
    RunVolley();
    const float damage = SkillDamage(*skill);
    EXPECT_NEAR(Lost(struck), 2 * damage, damage * 1e-3f) << "the struck enemy is the nearest candidate of its bounce";
    EXPECT_NEAR(Lost(near), damage, damage * 1e-3f);
    EXPECT_FLOAT_EQ(Lost(far), 0);
}

TEST_F(FieryFalloutTest, ABounceFromTheOnlySurvivorGoesBackToIt) {
    PassiveSkillFieryFallout* skill = Begin(
        R"({"BaseDamageMult": 1, "DamageMult": 1, "TargetCount": 1, "ActivationChance": 1, "SpreadCount": 2, "MaxBounces": 2})");
    ASSERT_NE(skill, nullptr);
    EnemyScript* only = Enemy(3, 8);
    ASSERT_NE(only, nullptr);
    CompleteSkill(Hero(1));
    RunVolley();
    // One fireball and one bounce. The spread of 2 finds a single candidate and does not send two
    // fireballs at the same enemy.
    EXPECT_EQ(skill->FireballsLaunched(), 2);
    EXPECT_NEAR(Lost(only), 2 * SkillDamage(*skill), SkillDamage(*skill) * 1e-3f);
}

TEST_F(FieryFalloutTest, NoVolleyWhileTheOwnerIsStunnedAndNoneWithoutTargets) {
    PassiveSkillFieryFallout* skill = Begin(R"({"BaseDamageMult": 1, "DamageMult": 1, "TargetCount": 2})");
    ASSERT_NE(skill, nullptr);

    // No enemy: the phase is over at once and nothing holds the battle.
    CompleteSkill(Hero(1));
    // No time has run since the completion, so the phase must have closed by itself inside the
    // event.
    EXPECT_FALSE(PhaseRunning());
    EXPECT_FALSE(skill->HoldsWait());
    EXPECT_EQ(skill->FireballsLaunched(), 0);

    // Created only now, because the part above needs a board without enemies.
    EnemyScript* enemy = Enemy(3, 8);
    ASSERT_NE(enemy, nullptr);
    Effect* stun = Stun(Hero(0));
    EXPECT_FALSE(skill->IsPassiveActive());
    CompleteSkill(Hero(1));
    EXPECT_FALSE(PhaseRunning());
    // Long enough for a volley started by mistake to show as damage, since the phase alone would
    // not reveal one that forgot to hold it.
    Wait(1.5);
    EXPECT_FLOAT_EQ(Lost(enemy), 0);

    Hero(0)->RemoveEffect(stun, true);
    EXPECT_TRUE(skill->IsPassiveActive());
    CompleteSkill(Hero(1));
    RunVolley();
    EXPECT_GT(Lost(enemy), 0);
}

TEST_F(FieryFalloutTest, ACompletionDuringAVolleyAddsItsOwnAndTheLastLandingEndsThePhase) {
    PassiveSkillFieryFallout* skill = Begin(R"({"BaseDamageMult": 1, "DamageMult": 1, "TargetCount": 1})");
    ASSERT_NE(skill, nullptr);
    EnemyScript* enemy = Enemy(3, 8);
    ASSERT_NE(enemy, nullptr);
    CompleteSkill(Hero(1));
    // The first fireball is still in the air after this, as the count of two active fireballs
    // below confirms. A longer wait would test two separate volleys instead.
    Wait(0.4);
    CompleteSkill(Hero(1));
    EXPECT_EQ(skill->FireballsCurrentlyActive(), 2);
    // Both volleys share one phase. The first landing must not close it, and the doubled damage
    // shows that the second fireball landed before the end.
    RunVolley();
    EXPECT_FALSE(PhaseRunning());
    EXPECT_FALSE(skill->HoldsWait());
    EXPECT_EQ(skill->FireballsCurrentlyActive(), 0);
    EXPECT_NEAR(Lost(enemy), 2 * SkillDamage(*skill), SkillDamage(*skill) * 1e-3f);
}

TEST_F(FieryFalloutTest, AVolleyInFlightStillEndsWhenItsTargetDies) {
    PassiveSkillFieryFallout* skill = Begin(R"({"BaseDamageMult": 1, "DamageMult": 1, "TargetCount": 1})");
    ASSERT_NE(skill, nullptr);
    EnemyScript* enemy = Enemy(3, 8);
    ASSERT_NE(enemy, nullptr);
    CompleteSkill(Hero(1));
    // The target dies before the fireball can arrive. The fireball must still be counted off as
    // finished, or the phase would wait for a landing that never comes.
    Kill(enemy, controller->GetCoreGameSource());
    RunVolley();
    EXPECT_FALSE(PhaseRunning());
    EXPECT_FALSE(skill->HoldsWait());
    EXPECT_EQ(skill->FireballsCurrentlyActive(), 0);
}

}  // namespace
