// The magic caster boss's abilities in a held battle of two heroes: the attack that consumes
// the enemies of one kind to power one volley, its statuses and its panel rows, and the
// rule that nothing acts through a boss that has died.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "src/battle/abilities/MagicCasterBossAbilities.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/enemies/EnemySource.h"
#include "src/battle/enemies/kinds/MagicCasterEnemies.h"
#include "src/battle/heroes/HeroScript.h"
#include "tests/src/battle/abilities/AbilityFixture.h"

namespace abilitytest {
namespace {

using T = EnemyAbilityTrigger;

// Measures the boss's attack by the health it costs two heroes on a board cleared of its starting
// enemies. Caster spawns a test enemy that carries the attack and counts its completions; a test
// then triggers the ability, waits for the counter and compares hero health before and after. The
// heroes' defences are switched off so that the loss follows the attack's damage. The entrance
// tests below build on the same set-up and counter, with the boss from the data set.
class MagicCasterBossAbility : public AbilityFixture {
protected:
    void SetUp() override {
        AbilityFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        RegisterEffectClasses();
        StartHeld();
        ASSERT_FALSE(HasFatalFailure());
        // With the starting enemies gone, the attack can consume only what a test creates, and
        // counts of living enemies start from nothing.
        for (EnemyScript* enemy : controller->AllEnemies()) Remove(enemy);
        // Heroes that take every hit in full and survive many.
        for (HeroScript* hero : controller->AllHeroes()) {
            hero->data->Evasion = 0;
            hero->data->Armor = 0;
            hero->data->BlockRate = 0;
            hero->IsBlockingAttacks = false;
            // Maximum and current health are raised together. The attack's damage in these tests
            // peaks at 200, so no hero gets near zero, where the measured loss would be cut short.
            hero->data->MaxHP = hero->data->CurrentHP = 5000;
        }
    }
    // The engine is stepped once so that the destruction is carried out before the test goes on.
    // The pointer must not be used after this call.
    void Remove(EnemyScript* enemy) {
        enemy->ClearFromBoard();
        engine::Destroy(&enemy->gameObject());
        engine_.Step();
    }
    EnemyScript* Create(const std::string& id, int column, int row) {
        return controller->CreateEnemy(BoardPosition(StageScript::Of(controller), column, row), *EnemyModel::instance()->GetEnemyBaseInfo(id), 1,
                                       false, nullptr, nullptr, 0);
    }
    /// A caster of the test kind carrying the attack with `keys` and a base damage of 100.
    MagicCasterBossActionAbility* Caster(const engine::Dictionary& keys, int column = 3, int row = 7) {
        MagicCasterBossActionAbility* ability = nullptr;
        // The keys are nested under the ability's class name, so they reach this one ability and
        // not the enemy as a whole.
        const engine::Dictionary overrides{{"AbilitiesOverride",
                                            engine::Dictionary{{"MagicCasterBossActionAbility", keys}}}};
        owner = Spawn(
            [&](TestFighterEnemyScript& kind) {
                // Runs inside Spawn and hands the new ability out through the captured pointer,
                // which stays null if the callback is never reached.
                ability = kind.CreateAbility<MagicCasterBossActionAbility>(T::OnPreAction);
            },
            column, row, &overrides);
        EXPECT_NE(owner, nullptr);
        // Set after spawning, so it replaces whatever damage the spawn gave. The expected 100 and
        // 200 in the tests rest on it.
        if (owner) owner->Data().CurrentDamage = 100;
        if (ability)
            completions = ability->OnAbilityComplete.Subscribe([this](EnemyAbility*) { ++completed; });
        return ability;
    }
    std::vector<float> HeroHP() const {
        std::vector<float> hp;
        for (HeroScript* hero : controller->AllHeroes()) hp.push_back(hero->CurrentHP());
        return hp;
    }
    /// What each hero lost since `before`.
    std::vector<float> LostSince(const std::vector<float>& before) const {
        std::vector<float> lost = HeroHP();
        // Heroes are paired by index, so the hero list must keep its length and order between the
        // two readings. A healed hero would give a negative loss.
        for (size_t i = 0; i < lost.size(); ++i) lost[i] = before[i] - lost[i];
        return lost;
    }

    TestFighterEnemyScript* owner = nullptr;
    // Held as a member so that the subscription outlasts the helper that makes it. A new caster or
    // boss replaces it, and the earlier one is no longer heard.
    engine::Subscription completions;
    // Runs on through a whole test and is never reset, so a second activation is awaited as 2.
    int completed = 0;
};

// Asks for three targets where the battle has two heroes, and adds half the base damage for each
// enemy consumed: two of them give 100 * (1 + 2 * 0.5) = 200.
const engine::Dictionary kConsuming{{"NumTargets", 3},        {"StatusEffect", "Silence"},
                                    {"Duration", 1},          {"ConsumedEnemyId", "PawnWoodSquare"},
                                    {"ConsumedDamageMult", 0.5f}, {"Range", -1}};

/// The missiles land after the attack's animation: its start delay and flight at most.
constexpr double kLanding = 1.5;

TEST_F(MagicCasterBossAbility, TwoConsumedEnemiesDoubleTheNextVolleyOnly) {
    MagicCasterBossActionAbility* attack = Caster(kConsuming);
    ASSERT_NE(attack, nullptr);
    // Handles, because a consumed enemy may be destroyed while the test still asks about it.
    const engine::Handle<EnemyScript> first(Create("PawnWoodSquare", 1, 4));
    const engine::Handle<EnemyScript> second(Create("PawnWoodSquare", 5, 4));
    const engine::Handle<EnemyScript> bystander(Create("StoneBlock", 3, 3));
    ASSERT_TRUE(first.Get() && second.Get() && bystander.Get());
    ASSERT_EQ(controller->AllHeroes().size(), 2u);
    EXPECT_TRUE(attack->IsConsumableEnemy());
    EXPECT_FLOAT_EQ(attack->GetCurrentDamage(), 100);

    std::vector<float> before = HeroHP();
    owner->UseAbility(T::OnPreAction);
    // Dead covers two stages: the object is already destroyed, or it is still there with its death
    // flag set.
    auto gone = [](const engine::Handle<EnemyScript>& h) { return !h.Get() || h->IsDead; };
    // The wait stops at the condition or at the time limit, so the assert after it tells which of
    // the two happened.
    RunUntil([&] { return gone(first) && gone(second); }, 4);
    ASSERT_TRUE(gone(first) && gone(second)) << "both consumed";
    EXPECT_FALSE(gone(bystander)) << "only the consumed kind dies";
    // Count and damage have to be read here, between the consumption and the volley, because the
    // volley clears them.
    EXPECT_EQ(attack->consumedEnemyCount, 2);
    EXPECT_FLOAT_EQ(attack->GetCurrentDamage(), 200) << "the shown damage carries the bonus until the volley";
    RunUntil([&] { return completed == 1; }, 8);
    ASSERT_EQ(completed, 1);
    // The completion is announced before the missiles have landed, so health is read only after
    // this further wait.
    Advance(kLanding);
    EXPECT_EQ(attack->soulsCapturedCount, 0);
    EXPECT_EQ(attack->consumedEnemyCount, 0) << "the bonus was that volley's";
    const std::vector<float> powered = LostSince(before);
    for (HeroScript* hero : controller->AllHeroes()) EXPECT_TRUE(hero->IsSilenced());

    // Nothing left to consume: straight to the missiles, at the base damage.
    before = HeroHP();
    // Both pawns are gone and the stone block is of another kind, so the second cast has no fuel
    // and serves as the yardstick for the first.
    EXPECT_FALSE(attack->IsConsumableEnemy());
    owner->UseAbility(T::OnPreAction);
    RunUntil([&] { return completed == 2; }, 8);
    ASSERT_EQ(completed, 2);
    Advance(kLanding);
    const std::vector<float> plain = LostSince(before);
    ASSERT_EQ(powered.size(), 2u);
    // Three targets asked, two heroes: one missile each, never two on one hero.
    EXPECT_GT(plain[0], 0);
    EXPECT_NEAR(plain[0], plain[1], 0.01f);
    EXPECT_NEAR(powered[0], powered[1], 0.01f);
    // Compares the volleys with each other instead of with a fixed number, so a factor common to
    // both cancels out: if the plain one costs 100, the powered one must cost 200.
    EXPECT_NEAR(powered[0], 2 * plain[0], 0.01f);
}

TEST_F(MagicCasterBossAbility, NothingActsThroughACasterThatHasDied) {
    MagicCasterBossActionAbility* attack = Caster(kConsuming);
    ASSERT_NE(attack, nullptr);
    const engine::Handle<EnemyScript> pawn(Create("PawnWoodSquare", 1, 4));
    const std::vector<float> before = HeroHP();

    // Killed between the consumption and the volley: the volley's step finds it dead.
    owner->Kill(std::make_shared<EnemySource>(owner));
    // Called directly to stand for the moment the volley is due. No time passes after the kill, so
    // the caster's object is still there to be asked.
    attack->AttackHero();
    // Whoever waits for this event would wait forever if a dead caster simply returned without
    // announcing it.
    EXPECT_EQ(completed, 1) << "the activation still closes";
    // Asked to cast when dead: it opens and closes without consuming anything.
    attack->Activate();
    // Activate is called on the ability itself, so its own check for a dead caster is what gets
    // tested.
    EXPECT_EQ(completed, 2);
    // As long as the first test allows for a consumption, so that one started by mistake would
    // show on the pawn.
    Advance(4);
    // Exact comparison is fine here: untouched health minus itself is exactly zero.
    EXPECT_EQ(LostSince(before), std::vector<float>(before.size(), 0)) << "no missile from a dead caster";
    ASSERT_NE(pawn.Get(), nullptr);
    EXPECT_FALSE(pawn->IsDead);
}

TEST_F(MagicCasterBossAbility, ThePanelShowsTheDamageAndTheConsumptionRows) {
    // Works on a copy, so the cooldown added here doesn't leak into the shared keys.
    engine::Dictionary keys = kConsuming;
    keys.Set("Cooldown", 2);
    MagicCasterBossActionAbility* attack = Caster(keys);
    ASSERT_NE(attack, nullptr);
    const std::vector<AbilityDisplayInfo> rows = attack->GetAbilityDisplayInfos();
    ASSERT_EQ(rows.size(), 2u);
    for (const AbilityDisplayInfo& row : rows) {
        EXPECT_EQ(row.InfoIcon, "iconCoreEnemySkillMagicAttack");
        EXPECT_FALSE(row.IsShortInfo);
        EXPECT_TRUE(row.IsShownInUi);
    }
    // A cooldown of 2 in the keys is shown as 3, and only on the first row; the consumption row
    // leaves it empty.
    EXPECT_EQ(rows[0].CooldownString, "3");
    EXPECT_EQ(rows[1].CooldownString, "");
}

// ---- the entrance ------------------------------------------------------------------------------

class MagicCasterBossEntrance : public MagicCasterBossAbility {
protected:
    /// The data set's boss at (2, 7), its entrance heard.
    MagicCasterBossEnemyScript* Boss() {
        auto* boss = dynamic_cast<MagicCasterBossEnemyScript*>(Create("MagicCasterBoss", 2, 7));
        EXPECT_NE(boss, nullptr);
        if (!boss) return nullptr;
        // The entrance is filed under OnSpawn and is under way once the boss is created.
        // Subscribing afterwards is early enough because it completes only seconds later. A second
        // call points enter and the subscription at the new boss, while the counter carries on.
        enter = dynamic_cast<MagicCasterBossEnterAbility*>(boss->GetAbility(T::OnSpawn));
        EXPECT_NE(enter, nullptr);
        if (enter) completions = enter->OnAbilityComplete.Subscribe([this](EnemyAbility*) { ++completed; });
        return boss;
    }
    size_t Others(const EnemyScript* boss) const {
        const std::vector<EnemyScript*> enemies = controller->AllEnemies();
        // Dead enemies can still be listed, so they are left out by their flag. With a null boss
        // every living enemy is counted.
        return size_t(std::count_if(enemies.begin(), enemies.end(),
                                    [boss](const EnemyScript* e) { return e != boss && !e->IsDead; }));
    }

    MagicCasterBossEnterAbility* enter = nullptr;
};

TEST_F(MagicCasterBossEntrance, TheTurnGoesOnAfterTheRoarAndTheEntranceEndsWithTheFirstSummoning) {
    // Taken before the boss is created, so the times below count from the start of its entrance.
    const double start = Now();
    MagicCasterBossEnemyScript* boss = Boss();
    ASSERT_TRUE(boss && enter);
    EXPECT_TRUE(enter->GetAbilityDisplayInfos().empty()) << "no row in the panel";
    const float landing = controller->State().CurrentStage->GetCell(BoardPosition(StageScript::Of(controller), 2, 7))->Position().y;
    EXPECT_GT(boss->transform().Position().y, landing + MagicCasterBossEnterAbility::DROP_HEIGHT - 0.01f)
        << "it starts above the board";

    // Each wait is the target time minus what has already passed, so overshoot from one wait isn't
    // added to the next.
    Advance(BossEnemyScript::BOSS_ENTER_DELAY + 0.2 - (Now() - start));
    EXPECT_NEAR(boss->transform().Position().y, landing, 0.01f) << "landed";
    EXPECT_EQ(Others(boss), 0u) << "no summoning yet";

    // The entrance's hold on the turn goes 1.05 s after the roar (4.55 s in).
    Advance(4.45 - (Now() - start));
    // The two readings at 4.45 and 4.65 seconds straddle the release at 4.55. Taking their
    // difference leaves out any other holds the boss has throughout.
    const size_t heldBefore = boss->HeldWaitCount();
    Advance(4.65 - (Now() - start));
    EXPECT_EQ(heldBefore - boss->HeldWaitCount(), 1u);
    EXPECT_EQ(completed, 0) << "the entrance is not over before its summoning";

    RunUntil([&] { return completed == 1; }, 10);
    EXPECT_EQ(completed, 1);
    // The data set's entrance: two minions at full health.
    EXPECT_EQ(Others(boss), 2u);
    for (EnemyScript* enemy : controller->AllEnemies())
        if (enemy != boss) {
            EXPECT_GE(enemy->BoardPosition().Row(), 4) << "the entrance's band";
        }
}

TEST_F(MagicCasterBossEntrance, AnEntranceNeverRunsOnABossThatHasDied) {
    // Killed while it falls: no landing, no roar and no summoning follow.
    MagicCasterBossEnemyScript* boss = Boss();
    ASSERT_TRUE(boss && enter);
    Advance(1);
    boss->Kill(std::make_shared<EnemySource>(boss));
    // The last test expects a living boss to finish its whole entrance within 12 seconds, so a
    // summoning that still went ahead would show by now.
    Advance(12);
    EXPECT_EQ(Others(boss), 0u) << "a dead boss summons nothing";

    // Asked to enter when already dead: the activation opens and closes, nothing moves.
    MagicCasterBossEnemyScript* second = Boss();
    ASSERT_TRUE(second && enter);
    Advance(BossEnemyScript::BOSS_ENTER_DELAY + 3);
    RunUntil([&] { return completed == 1; }, 10);
    ASSERT_EQ(completed, 1);
    // Clears away the minions of the completed entrance, so any living enemy counted at the end
    // must have come from the call on the dead boss.
    for (EnemyScript* enemy : controller->AllEnemies())
        if (enemy != second) Remove(enemy);
    const engine::Handle<EnemyScript> held(second);
    second->Kill(std::make_shared<EnemySource>(second));
    // Read after the kill and just before the call, so only a move made by Activate itself could
    // change it.
    const engine::Vec3 where = second->transform().Position();
    enter->Activate();
    EXPECT_EQ(completed, 2);
    EXPECT_NEAR(second->transform().Position().y, where.y, 0.01f) << "no drop";
    Advance(8);
    // The handle is null if the dead boss's object is gone by now. The count then takes in every
    // living enemy, and zero still means that nothing was summoned.
    EXPECT_EQ(Others(held.Get()), 0u);
}

TEST_F(MagicCasterBossEntrance, TheDataSetsBossConsumesItsPawnsAndMarksItsAction) {
    MagicCasterBossEnemyScript* boss = Boss();
    ASSERT_TRUE(boss && enter);
    RunUntil([&] { return completed == 1; }, 12);
    ASSERT_EQ(completed, 1);
    // The entrance's own minions are removed so that exactly two pawns, the ones created next, can
    // be consumed.
    for (EnemyScript* enemy : controller->AllEnemies())
        if (enemy != boss) Remove(enemy);
    for (int column : {0, 5}) ASSERT_NE(Create("PawnWoodSquare", column, 3), nullptr);
    MagicCasterBossActionAbility* cast = boss->actionAbility;
    ASSERT_NE(cast, nullptr);
    // Clears the cooldown, so the check that follows depends on the ability's other conditions.
    cast->SetCooldownTimer(0);
    ASSERT_TRUE(cast->CanActivate()) << "it casts from where it stands";
    const float base = boss->GetDisplayDamage();
    int casts = 0;
    // The cast gets its own counter because the shared one already holds the entrance's
    // completion.
    const engine::Subscription heard = cast->OnAbilityComplete.Subscribe([&](EnemyAbility*) { ++casts; });

    boss->UseAbility(T::OnPreAction);
    // Checked before any time passes: the flag must be set as the action begins, not when it ends.
    EXPECT_TRUE(boss->HasUsedAction) << "the post-move summoning reads it";
    RunUntil([&] { return Others(boss) == 0; }, 4);
    EXPECT_EQ(Others(boss), 0u) << "both pawns consumed";
    // The multiplier is read from the ability, so the check holds when the data is retuned. At
    // 0.5, two pawns would double the base.
    EXPECT_FLOAT_EQ(boss->GetDisplayDamage(), base * (1 + 2 * cast->consumedDamageMult));
    RunUntil([&] { return casts == 1; }, 8);
    EXPECT_EQ(casts, 1);
    // The bonus must be gone once the cast completes, so the next cast starts from the base again.
    EXPECT_FLOAT_EQ(boss->GetDisplayDamage(), base);
    EXPECT_EQ(boss->currentState, TeleportEnemyStates::Idle);
}

}  // namespace
}  // namespace abilitytest
