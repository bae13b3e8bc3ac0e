// The kinds built around a theft or an explosion, in a held battle with the game's own enemy
// designs: what a thief takes comes back once and exactly, the bombers' blasts hit their
// shapes and are never a hero's kills, a splitter's copies never displace anyone, and the
// status-death enemies spread the status their kind names.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/effects/DamageOverTimeEffects.h"
#include "src/battle/effects/StatusEffectKinds.h"
#include "src/battle/powerups/PowerUpTemplates.h"
#include "src/battle/terrain/FloorTerrainKinds.h"
#include "src/battle/terrain/GroundTerrainScript.h"
#include "src/battle/terrain/TerrainTemplates.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "tests/support/BattleStateEditor.h"
#include "src/battle/abilities/ExplosionDeathAbilities.h"
#include "src/battle/abilities/SplitterDeathAbilities.h"
#include "src/battle/abilities/StatusDeathAbilities.h"
#include "src/battle/abilities/ThiefKindAbilities.h"
#include "src/battle/enemies/kinds/BomberEnemies.h"
#include "src/battle/enemies/kinds/SplitterEnemies.h"
#include "src/battle/enemies/kinds/ThiefEnemies.h"
#include "src/battle/heroes/Player.h"
#include "src/battle/powerups/PowerUpScript.h"
#include "src/battle/skills/passive/HeroSource.h"
#include "src/foundation/DictionaryReaders.h"
#include "tests/src/battle/abilities/AbilityFixture.h"

namespace abilitytest {
namespace {

using T = EnemyAbilityTrigger;

// Makes the kinds and effects available and offers the steps the tests are built from: Start the
// battle, Make enemies, then Use an ability or KillByHero. The last two also advance time, so
// drops, blasts and spreads have settled when the test looks at the board.
class DeathFamily : public AbilityFixture {
protected:
    void SetUp() override {
        AbilityFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        // What the thieves drop and the deaths spread: power-ups, statuses, buffs and grounds.
        RegisterPowerUpTemplates();
        RegisterStatusEffectTemplates();
        RegisterDamageOverTimeEffectTemplates();
        TerrainTemplates::RegisterTerrainTemplates();
        RegisterEffectClasses();
        RegisterBuffEffects();
        RegisterPowerUpClasses();
    }
    // Called first in each test, since it fills `heroes`, which KillByHero and many checks index.
    // Evasion is zeroed so that a thief's or bomber's attack cannot be dodged.
    void Start() {
        StartHeld();
        heroes = controller->AllHeroes();
        ASSERT_EQ(heroes.size(), 2u);
        for (HeroScript* hero : heroes) hero->data->Evasion = 0;
    }
    /// An enemy of the design `kind` at (column, row) through the battle's creation.
    EnemyScript* Make(const std::string& kind, int column, int row, const engine::Dictionary* parameters = nullptr) {
        // `kind` must name a design in the EnemyModel, as the lookup is dereferenced at once.
        // `parameters` may be null, which leaves the design's values in force.
        return controller->CreateEnemy(BoardPosition(StageScript::Of(controller), column, row), *EnemyModel::instance()->GetEnemyBaseInfo(kind), 1,
                                       false, parameters, nullptr, 0);
    }
    /// The ability bound under `trigger`, run to its end (or for `seconds`).
    void Use(EnemyScript& enemy, EnemyAbilityTrigger trigger, double seconds = 10) {
        // The wait ends at the completion callback or after `seconds`, and the caller is not told
        // which; it has to check the ability's results.
        bool done = false;
        enemy.UseAbility(trigger, [&done] { done = true; });
        RunUntil([&] { return done; }, seconds);
        Advance(3);  // what lands after the completion (trails, dropped power-ups)
    }
    void KillByHero(EnemyScript& enemy) {
        // The source is the first hero, so the death is credited to a hero and not to the enemy
        // itself, which matters to the abilities that skip a self-inflicted death.
        enemy.Kill(std::make_shared<HeroSource>(heroes[0]));
        Advance(4);
    }
    // Builds a new list from the battle's current power-ups on each call, so a count taken before
    // an event does not follow later drops.
    std::vector<PowerUpScript*> PowerUps(const std::string& id) const {
        std::vector<PowerUpScript*> found;
        for (PowerUpScript* powerUp : controller->AllPowerUpsList())
            if (powerUp->PowerUpID() == id) found.push_back(powerUp);
        return found;
    }
    /// How each enemy's kill was credited: the type of the source it died to.
    struct Kill {
        EnemyScript* enemy;
        ITarget::SourcePtr source;
        bool byBomberBlast;  // the source names a bomber's death blast, as it stood then
    };
    // To be called before the deaths of interest, since earlier ones are not recorded. The ability
    // type is tested inside the callback, while the dying bomber's ability can still be reached
    // through its handle.
    void WatchKills() {
        kills = controller->Events().OnEnemyKilled.Subscribe([this](EnemyScript* enemy, const ITarget::SourcePtr& source) {
            // Any other kind of source yields null here, and the && below then records false
            // without touching the handle.
            const auto* named = dynamic_cast<const EnemyAbilitySource*>(source.get());
            killedBy.push_back(
                {enemy, source, named && dynamic_cast<const WalkingBomberDeathAbility*>(named->EnemyAbility.Get())});
        });
    }
    ::Player& Team() { return *controller->State().Player.Get(); }

    std::vector<HeroScript*> heroes;
    engine::Subscription kills;
    // In order of death. The enemy pointers serve for comparison, as an enemy may be gone when the
    // test reads its entry.
    std::vector<Kill> killedBy;
};

/// A thief's action ready in every turn.
engine::Dictionary Ready(const std::string& ability) {
    // Sets both cooldown values to 0 under the ability's class name, so that each OnAction is a
    // steal and not a turn spent waiting.
    return {{"AbilitiesOverride", engine::Dictionary{{ability, engine::Dictionary{{"Cooldown", 0}, {"InitialCooldown", 0}}}}}};
}

// ---- thieves ------------------------------------------------------------------------------------

TEST_F(DeathFamily, AThiefKilledAfterStealingDropsExactlyWhatItTookOnce) {
    Start();
    const engine::Dictionary ready = Ready("HealthThiefAttackAbility");
    auto* thief = dynamic_cast<HealthThiefEnemyScript*>(Make("HealthThief", 3, 6, &ready));
    ASSERT_NE(thief, nullptr);
    auto* steal = dynamic_cast<HealthThiefAttackAbility*>(thief->thiefAttackAbility);
    ASSERT_NE(steal, nullptr);
    // The sum over both heroes is compared throughout, because a steal may fall on either of them.
    const float heroHP = heroes[0]->MaxHP() + heroes[1]->MaxHP();

    Use(*thief, T::OnAction);
    // A second steal makes sure that the loot is added up, not replaced, and that it later comes
    // out as one power-up.
    Use(*thief, T::OnAction);
    const float taken = heroHP - (heroes[0]->MaxHP() + heroes[1]->MaxHP());
    ASSERT_GT(taken, 0) << "two steals of maximum HP";
    EXPECT_EQ(thief->DropCount(), 2);
    EXPECT_NEAR(steal->CarriedHealth(), taken, 1e-4);
    EXPECT_TRUE(PowerUps("PowerUpMaxHpBase").empty()) << "the health thief carries its loot";

    // Read before the kill, after which the thief may no longer be there to ask.
    const BoardPosition cell = thief->BoardPosition();
    KillByHero(*thief);
    const std::vector<PowerUpScript*> dropped = PowerUps("PowerUpMaxHpBase");
    ASSERT_EQ(dropped.size(), 1u) << "one power-up for all the loot";
    EXPECT_EQ(dropped[0]->BoardPosition(), cell) << "on the thief's own cell";
    // Leaves time for a second drop to show itself, should the death hand out the loot twice.
    Advance(2);
    EXPECT_EQ(PowerUps("PowerUpMaxHpBase").size(), 1u) << "dropped once";
    // One hero collects it, yet the total of both must return to its starting value.
    dropped[0]->Trigger(heroes[0], nullptr);
    Advance(4);
    EXPECT_NEAR(heroes[0]->MaxHP() + heroes[1]->MaxHP(), heroHP, 1e-4) << "collected, it gives back all that was taken";
}

TEST_F(DeathFamily, AThiefThatEndsItselfStillDropsItsLoot) {
    Start();
    const engine::Dictionary ready = Ready("HealthThiefAttackAbility");
    auto* thief = dynamic_cast<HealthThiefEnemyScript*>(Make("HealthThief", 2, 5, &ready));
    ASSERT_NE(thief, nullptr);
    Use(*thief, T::OnAction);
    ASSERT_EQ(thief->DropCount(), 1);
    // Sets up by hand a thief that ends itself: the flag is raised and the source is its own
    // ability, with no hero involved. The drop must not depend on who made the kill.
    thief->IsSelfKilled = true;
    thief->Kill(thief->thiefAttackAbility->Source);
    Advance(4);
    EXPECT_EQ(PowerUps("PowerUpMaxHpBase").size(), 1u) << "stolen health is never lost with the thief";
}

TEST_F(DeathFamily, AManaThiefTurnsTheChargesItTakesIntoAPowerUpThatGivesThemBack) {
    Start();
    const engine::Dictionary ready = Ready("ManaThiefAttackAbility");
    EnemyScript* thief = Make("ManaThief", 3, 6, &ready);
    ASSERT_NE(thief, nullptr);

    // With no charges to take, the count must stay at 0 instead of going negative, and no power-up
    // may appear for nothing.
    Team().SetCurrentCharge(0);
    Use(*thief, T::OnAction);
    EXPECT_EQ(Team().CurrentCharge(), 0);
    EXPECT_TRUE(PowerUps("PowerUpExtraCharge").empty()) << "nothing to take: the plain attack";

    // One steal takes one charge: 2 becomes 1, matched by a single power-up.
    Team().SetCurrentCharge(2);
    Use(*thief, T::OnAction);
    EXPECT_EQ(Team().CurrentCharge(), 1);
    const std::vector<PowerUpScript*> dropped = PowerUps("PowerUpExtraCharge");
    ASSERT_EQ(dropped.size(), 1u);
    // Unlike the health thief, this one gives up its loot while still alive, on a cell within the
    // selection rows.
    EXPECT_GE(dropped[0]->BoardPosition().Row(), ThiefAttackAbility::SELECTION_INITIAL_ROW);
    EXPECT_LE(dropped[0]->BoardPosition().Row(), ThiefAttackAbility::SELECTION_FINAL_ROW);
}

TEST_F(DeathFamily, ABallThiefTakesOnlyBallsAboveTheFloorAndAtMostItsSteal) {
    Start();
    // A floor of 3 and a steal of 2 make the two limits differ, so the cases below can tell which
    // one applied.
    const engine::Dictionary tuned{
        {"AbilitiesOverride",
         engine::Dictionary{{"BallThiefAttackAbility",
                             engine::Dictionary{{"Cooldown", 0}, {"InitialCooldown", 0}, {"BallFloor", 3}, {"BallSteal", 2}}}}}};
    EnemyScript* thief = Make("BallThief", 3, 6, &tuned);
    ASSERT_NE(thief, nullptr);
    /// The "StartingBalls" amounts of the debuffs `hero` carries.
    auto debuffs = [](HeroScript* hero) {
        // Other buffs may be attached as well, so the bonus type is checked before an amount is
        // taken.
        std::vector<int> amounts;
        for (Effect* effect : hero->AttachedEffects().GetAllEffects(EffectType::Buff))
            if (ZVTool::GetValueOrDefault("BonusType", effect->Parameters(), "") == "StartingBalls")
                amounts.push_back(ZVTool::GetValueOrDefault<int>("Amount", effect->Parameters(), 0));
        return amounts;
    };
    // With floor 3 and steal 2, a hero loses min(2, balls - 3). Four balls lose 1, six lose 2
    // although 3 are above the floor, and three or fewer lose none. The same thief and heroes
    // serve all rows, so debuffs and power-ups add up and the expectations are running totals.
    const struct {
        int balls0, balls1;
        std::vector<int> taken0, taken1;  // every debuff so far
        size_t powerUps;
    } cases[] = {
        {4, 3, {-1}, {}, 1},         // only the hero above the floor, by what it has above it
        {3, 6, {-1}, {-2}, 2},       // at most "BallSteal"
        {3, 2, {-1}, {-2}, 2},       // nobody above the floor: the plain attack
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.balls0) + " and " + std::to_string(c.balls1) + " balls");
        // Ball counts are written afresh for each row, independent of what earlier debuffs took.
        heroes[0]->data->BallCount = c.balls0;
        heroes[1]->data->BallCount = c.balls1;
        Use(*thief, T::OnAction);
        EXPECT_EQ(debuffs(heroes[0]), c.taken0);
        EXPECT_EQ(debuffs(heroes[1]), c.taken1);
        EXPECT_EQ(PowerUps("PowerUpExtraBall").size(), c.powerUps);
    }
}

TEST_F(DeathFamily, ADroppedPowerUpGivesBackTheAmountItWasMadeWith) {
    Start();
    // The thieves hand their loot to the power-up as creation data; the reward is that amount,
    // not the design's default of one.
    Team().SetCurrentCharge(0);
    // Created directly, without a thief, to test the power-up's side of the exchange alone.
    PowerUpScript* charges =
        controller->CreatePowerUp("PowerUpExtraCharge", BoardPosition(StageScript::Of(controller), 2, 4), {{"ExtraCharges", 2}}, nullptr, false);
    ASSERT_NE(charges, nullptr);
    charges->Trigger(heroes[0], nullptr);
    Advance(4);
    // From 0 charges the reward must give 2; the design's default would have left 1.
    EXPECT_EQ(Team().CurrentCharge(), 2);
}

// ---- bombers --------------------------------------------------------------------------------------

TEST_F(DeathFamily, AWalkingBombersBlastHitsTheSquareAroundItAndIsNoHerosKill) {
    Start();
    // Subscribed before anything dies, so the deaths caused by the blast are in the record.
    WatchKills();
    EnemyScript* bomber = Make("WalkingBomber", 3, 5);
    ASSERT_NE(bomber, nullptr);
    // Half the bomber's maximum health: one with 100 would deal 50.
    const float blast = bomber->MaxHP() * 0.5f;  // the design's "DamageMult"
    // Diagonal to the bomber, so it is reached by a square blast but would be missed by a cross.
    EnemyScript* near = Make("PoisonBlob", 4, 6);
    EnemyScript* far = Make("PoisonBlob", 6, 5);
    ASSERT_NE(near, nullptr);
    ASSERT_NE(far, nullptr);
    // Health equal to the blast is the tightest case: any weaker blast would leave this enemy
    // alive and the search below would fail.
    near->SetCurrentHP(blast);  // the blast kills it
    const float farHP = far->CurrentHP();
    KillByHero(*bomber);

    EXPECT_FLOAT_EQ(far->CurrentHP(), farHP) << "three columns away";
    // Finds the neighbour's own entry, because the bomber's death, credited to the hero, is
    // recorded as well.
    const auto byNear = std::find_if(killedBy.begin(), killedBy.end(), [&](const Kill& k) { return k.enemy == near; });
    ASSERT_NE(byNear, killedBy.end()) << "the neighbour died in the blast";
    EXPECT_EQ(byNear->source->SourceType(), SourceType::EnemyAbility) << "the bomber's kill, not the hero's";
    EXPECT_TRUE(byNear->byBomberBlast);
}

TEST_F(DeathFamily, ABomberThatBlewItselfUpDoesNotExplodeAgain) {
    Start();
    WatchKills();
    // Placed in row 0 in a hero's column, where its action is to blow itself up.
    auto* bomber = dynamic_cast<WalkingBomberEnemyScript*>(Make("WalkingBomber", heroes[0]->HeroColumn, 0));
    ASSERT_NE(bomber, nullptr);
    // Right beside the bomber, well within reach of a death blast, so its unchanged health proves
    // that none followed.
    EnemyScript* beside = Make("PoisonBlob", heroes[0]->HeroColumn + 1, 0);
    ASSERT_NE(beside, nullptr);
    const float besideHP = beside->CurrentHP();
    // Taken over both heroes, so the check holds whichever of them the explosion hurts.
    const float heroHP = heroes[0]->CurrentHP() + heroes[1]->CurrentHP();
    Use(*bomber, T::OnAction);
    Advance(3);
    EXPECT_LT(heroes[0]->CurrentHP() + heroes[1]->CurrentHP(), heroHP) << "its own explosion hurt the hero line";
    EXPECT_FLOAT_EQ(beside->CurrentHP(), besideHP) << "no death blast after the self-destruct";
    ASSERT_FALSE(killedBy.empty());
    // The first recorded death is compared, and an enemy ability as its source means that no hero
    // is credited.
    EXPECT_EQ(killedBy.front().source->SourceType(), SourceType::EnemyAbility) << "its death is its own";
}

TEST_F(DeathFamily, ACrossBomberHitsEveryEnemyOfItsRowAndColumnOnce) {
    Start();
    EnemyScript* bomber = Make("CrossBomber", 3, 5);
    ASSERT_NE(bomber, nullptr);
    // Placed three columns to either side and three or four rows away, beyond the reach of a
    // one-cell square.
    EnemyScript* both[] = {Make("PoisonBlob", 0, 5), Make("PoisonBlob", 6, 5), Make("PoisonBlob", 3, 1),
                           Make("PoisonBlob", 3, 8)};
    // A diagonal neighbour: nearer than the other four, but in neither the row nor the column of
    // the bomber.
    EnemyScript* aside = Make("PoisonBlob", 4, 6);
    std::vector<engine::Subscription> watched;
    int hits = 0;
    for (EnemyScript* enemy : both) {
        ASSERT_NE(enemy, nullptr);
        // Counts damage events instead of comparing health, so an enemy hit twice would push the
        // total above four.
        watched.push_back(enemy->EnemyDamagedDelegate.Subscribe(
            [&hits](EnemyScript*, const ITarget::SourcePtr&, float, float, float) { ++hits; }));
    }
    const float asideHP = aside->CurrentHP();
    KillByHero(*bomber);
    EXPECT_EQ(hits, 4) << "each once, however far";
    EXPECT_FLOAT_EQ(aside->CurrentHP(), asideHP);
}

// ---- charges --------------------------------------------------------------------------------------

TEST_F(DeathFamily, AMiningChargeBlastsItsAreaWithItsGivenDamageOrItsMaximumHP) {
    Start();
    const struct {
        int damage;  // the creation's "Damage"; 0 gives none
    } cases[] = {{0}, {7}};
    // Moves three columns per case: the first uses columns 1 and 2, the second 4 and 5. The second
    // blast reaches columns 3 to 5 and so misses whatever the first case left behind.
    int column = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE("Damage " + std::to_string(c.damage));
        engine::Dictionary parameters;
        // Left out for 0, so that the charge falls back on its own maximum health.
        if (c.damage) parameters.Set("Damage", c.damage);
        EnemyScript* charge = Make("MiningCharge", column + 1, 4, &parameters);
        ASSERT_NE(charge, nullptr);
        EnemyScript* inside = Make("Splitter", column + 2, 5);
        EnemyScript* outside = Make("Splitter", column + 1, 6);
        ASSERT_NE(inside, nullptr);
        ASSERT_NE(outside, nullptr);
        // One list collects the events of both targets, so its size shows at once whether the
        // outer one was touched.
        std::vector<std::pair<EnemyScript*, float>> taken;
        auto watch = [&taken](EnemyScript* enemy, const ITarget::SourcePtr&, float, float, float dealt) {
            taken.emplace_back(enemy, dealt);
        };
        engine::Subscription a = inside->EnemyDamagedDelegate.Subscribe(watch);
        engine::Subscription b = outside->EnemyDamagedDelegate.Subscribe(watch);
        // Read before the kill, since the charge may not outlast its own blast.
        const float blast = c.damage ? float(c.damage) : charge->MaxHP();
        const float insideHP = inside->CurrentHP();
        KillByHero(*charge);
        ASSERT_EQ(taken.size(), 1u) << "\"AreaX\" 3: the 8 cells around, not two rows up";
        EXPECT_EQ(taken[0].first, inside);
        // The reported damage is capped by the health that was left: a blast of 50 on an enemy
        // with 20 reports 20, while a blast of 7 reports 7.
        EXPECT_FLOAT_EQ(taken[0].second, std::min(blast, insideHP));
        column += 3;
    }
}

// ---- splitters ------------------------------------------------------------------------------------

TEST_F(DeathFamily, ASplitterTakesOnlyFreeCellsAndNeverDisplacesANeighbour) {
    Start();
    // One life still allows a split, and the copies it produces are then at 0, which the last
    // checks need.
    const engine::Dictionary oneLife{{"LifeCount", 1}};
    auto* splitter = dynamic_cast<SplitterEnemyScript*>(Make("Splitter", 3, 4, &oneLife));
    ASSERT_NE(splitter, nullptr);
    ASSERT_EQ(splitter->splitterDeathAbility->LifeCount(), 1) << "a copy's lives come from its parameters";
    // The design's window ("RowRange" 1, "ColRange" 1) is full but for the splitter's own cell.
    std::vector<engine::Handle<EnemyScript>> neighbours;
    // Fills the eight cells around (3, 4), so the cell freed by the splitter is the one place left
    // in its window.
    for (int row = 3; row <= 5; ++row)
        for (int column = 2; column <= 4; ++column)
            if (row != 4 || column != 3) neighbours.emplace_back(Make("PoisonBlob", column, row));
    KillByHero(*splitter);

    for (const auto& neighbour : neighbours) {
        // The handle is checked first: a displaced neighbour could be gone altogether, and the
        // next line dereferences it.
        ASSERT_NE(neighbour.Get(), nullptr) << "still there";
        EXPECT_FALSE(neighbour->IsDead);
    }
    std::vector<SplitterEnemyScript*> copies;
    // The battle's list can still hold the dying original, so dead splitters are left out of the
    // count.
    for (EnemyScript* enemy : controller->AllEnemies())
        if (auto* copy = dynamic_cast<SplitterEnemyScript*>(enemy); copy && !copy->IsDead) copies.push_back(copy);
    ASSERT_EQ(copies.size(), 1u) << "of \"SplitCount\" 2, one copy in the splitter's own cell";
    EXPECT_EQ(copies[0]->BoardPosition(), BoardPosition(StageScript::Of(controller), 3, 4));
    EXPECT_EQ(copies[0]->splitterDeathAbility->LifeCount(), 0);
    EXPECT_FALSE(copies[0]->splitterDeathAbility->CanActivate()) << "no lives left: it dies for good";
}

// ---- status-death enemies ------------------------------------------------------------------------

TEST_F(DeathFamily, AStatusBomberSpreadsItsKindsStatusUnlessItBlewItselfUp) {
    Start();
    // The designs name no status for the death abilities: each kind applies its own.
    const struct {
        const char* kind;
        EffectType status;
    } cases[] = {{"StunBlob", EffectType::Stun}, {"SilenceBlob", EffectType::Silence}, {"RootBlob", EffectType::Root}};
    // Each case takes two rows, one for the ordinary death and one for the self-destruct, and the
    // next case moves up by two.
    int row = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        EnemyScript* blob = Make(c.kind, 3, row);
        // Stands directly beside the blob, and has to survive for its status to be read after the
        // blast.
        EnemyScript* neighbour = Make("Splitter", 4, row);
        ASSERT_NE(blob, nullptr);
        ASSERT_NE(neighbour, nullptr);
        KillByHero(*blob);
        EXPECT_TRUE(neighbour->StatusEffects().HasEffect(c.status));

        // Created after the first blob has died: `spared` stands diagonally next to that blob's
        // cell and would otherwise have caught its status.
        EnemyScript* diver = Make(c.kind, 1, row + 1);
        EnemyScript* spared = Make("Splitter", 2, row + 1);
        // Marks the blob as destroying itself; it is then killed by a hero just like the first, so
        // the flag alone makes the difference.
        diver->IsDestructing = true;
        KillByHero(*diver);
        EXPECT_FALSE(spared->StatusEffects().HasEffect(c.status)) << "it blew itself up";
        row += 2;
    }
}

TEST_F(DeathFamily, AnAcidBomberLeavesAcidWhereItDiesUnlessEveryBossIsDead) {
    Start();
    StageScript& stage = *controller->State().CurrentStage.Get();
    const struct {
        bool bossesDead;
        bool acid;
    } cases[] = {{false, true}, {true, false}};
    // The bombers die in columns 1 and 5, whose areas cover columns 0 to 2 and 4 to 6. They do not
    // overlap, so acid from the first case cannot be mistaken for acid of the second.
    int column = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bossesDead ? "after the last boss" : "with bosses standing");
        // The flag is forced through the editor, which spares the test a real boss fight; it must
        // be set before the bomber dies.
        BattleStateEditor::Of(*controller).AllBossesDead = c.bossesDead;
        EnemyScript* bomber = Make("AcidBomber", column, 5);
        ASSERT_NE(bomber, nullptr);
        KillByHero(*bomber);
        // "Range" 1: its own cell and the eight around it.
        for (int dc = -1; dc <= 1; ++dc)
            for (int dr = -1; dr <= 1; ++dr)
                EXPECT_EQ(GroundTerrainScript::ContainsGroundTerrain<AcidTerrainScript>(stage.GetCell(column + dc, 5 + dr)),
                          c.acid)
                    << dc << "," << dr;
        // Two rows above the bomber and so just outside its range, this cell stays free of acid in
        // both cases.
        EXPECT_FALSE(GroundTerrainScript::ContainsGroundTerrain<AcidTerrainScript>(stage.GetCell(column, 7)));
        column += 4;
    }
}

TEST_F(DeathFamily, ASplitterSpreadsItsCopiesBeforeTakingItsOwnCellAndHandsDownItsLives) {
    Start();
    // Design: "SplitCount" 2, "LifeCount" 2, "HpMult" 0.5, a window of one row and column.
    auto* splitter = dynamic_cast<SplitterEnemyScript*>(Make("Splitter", 3, 4));
    ASSERT_NE(splitter, nullptr);
    ASSERT_EQ(splitter->splitterDeathAbility->LifeCount(), 2);
    // Saved before the kill, because the copies' health is derived from the parent's maximum.
    const float parentHP = splitter->MaxHP();
    KillByHero(*splitter);

    std::vector<SplitterEnemyScript*> copies;
    for (EnemyScript* enemy : controller->AllEnemies())
        if (auto* copy = dynamic_cast<SplitterEnemyScript*>(enemy); copy && !copy->IsDead) copies.push_back(copy);
    // Contrast with the crowded window above: with free cells around, the full "SplitCount" of 2
    // appears.
    ASSERT_EQ(copies.size(), 2u);
    for (SplitterEnemyScript* copy : copies) {
        EXPECT_EQ(copy->splitterDeathAbility->LifeCount(), 1) << "one life less";
        // A copy starts with half the parent's maximum health, limited by its own maximum: a
        // parent of 40 gives copies of 20, or less if their maximum is lower.
        EXPECT_FLOAT_EQ(copy->CurrentHP(), std::min(parentHP * 0.5f, copy->MaxHP()));
        // The window spans rows 3 to 5, and row 3 alone has three free cells, enough for both
        // copies, so the parent's own cell in row 4 stays unused.
        EXPECT_EQ(copy->BoardPosition().Row(), 3) << "the window's lowest row comes first";
    }
}

TEST_F(DeathFamily, ASpellSatchelSilencesWhatItHitsAndRestoresMana) {
    Start();
    // Starting from 0 makes the recovered charge visible and keeps any upper limit out of the way.
    Team().SetCurrentCharge(0);
    EnemyScript* satchel = Make("SpellSatchel", 3, 4);
    EnemyScript* hit = Make("Splitter", 4, 4);
    ASSERT_NE(satchel, nullptr);
    ASSERT_NE(hit, nullptr);
    hit->SetCurrentHP(hit->MaxHP());
    // A target killed by the blast could not be asked for its status afterwards.
    hit->AddBonus(BonusType::HPBase, 10000);  // it outlives the blast
    KillByHero(*satchel);
    EXPECT_TRUE(hit->StatusEffects().HasEffect(EffectType::Silence));
    EXPECT_EQ(Team().CurrentCharge(), 1) << "\"ManaRecover\" 1";
}

}  // namespace
}  // namespace abilitytest
