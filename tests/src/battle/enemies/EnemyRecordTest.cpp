/*
 * Creates enemies through the battle's own factory path and checks what each one holds afterwards:
 * stats, bonuses, HP, ability parameters, tags, class and board cells. A test passes a level and
 * optional parameters to Create, then reads the enemy back or drives its setters and delegates.
 * Enemies that share a board need separate cells, because an occupied footprint is refused unless
 * forced. Many expected numbers start from a level 2 Grunt: 20 x 1.5 = 30 HP and 3 x 2 = 6 damage.
 * The ability test also relies on the static nextBindings, which must be set before Create and
 * cleared after it.
 */
#include "tests/src/battle/enemies/EnemyFixture.h"

#include <algorithm>

namespace enemytest {
namespace {

using RecordTest = EnemyTest;

// Two levels are in play. The "Level" parameter is an offset added to the creation level; the sum
// drives the live stats, while the Base values stay with the creation level.
TEST_F(RecordTest, StatsFollowTheCreationLevelAndTheLevelParameter) {
    // Grunt: HP x1.5, damage x2; level L has HP 10 L (5 at 0) and damage L + 1.
    struct Case {
        int level;
        // Added to `level`, not a replacement for it: 3 with 2 gives 5.
        int levelParameter;
        int effectiveLevel;
        // `maxHP` and `damage` belong to the effective level, the two base values to the creation
        // level. For {5, -3} that is 20 x 1.5 = 30 HP live against 50 x 1.5 = 75 base.
        float maxHP, damage, baseMaxHp, baseDamage;
    };
    // A sum of exactly 0 stays level 0, where 5 x 1.5 = 7.5 HP is expected as 8, so HP is rounded.
    // A negative sum, 5 - 7 = -2, ends at level 1 instead: 10 x 1.5 = 15 HP and 2 x 2 = 4 damage.
    const Case cases[] = {
        {2, 0, 2, 30, 6, 30, 6},     {5, -3, 2, 30, 6, 75, 12}, {5, -7, 1, 15, 4, 75, 12},
        {5, -5, 0, 8, 2, 75, 12},    {3, 2, 5, 75, 12, 45, 8},
        {9, 0, 9, 1, 0, 1, 0},  // a level without a growth row: no base, yet at least 1 HP
    };
    for (const Case& c : cases) {
        engine::Dictionary parameters{{"Level", c.levelParameter}};
        // The case's index picks the row, so enemies of earlier cases, which stay on the board,
        // don't block the next one.
        EnemyScript* enemy = Create("Grunt", 0, 1 + int(&c - cases), c.level, &parameters);
        ASSERT_NE(enemy, nullptr);
        // Identifies the case in a failure as one number: level 5 with -3 shows as 497.
        SCOPED_TRACE(c.level * 100 + c.levelParameter);
        EXPECT_EQ(enemy->Level(), c.effectiveLevel);
        EXPECT_FLOAT_EQ(enemy->MaxHP(), c.maxHP);
        EXPECT_FLOAT_EQ(enemy->CurrentHP(), c.maxHP);
        EXPECT_FLOAT_EQ(enemy->CurrentDamage(), c.damage);
        EXPECT_FLOAT_EQ(enemy->Data().BaseMaxHp, c.baseMaxHp);
        EXPECT_FLOAT_EQ(enemy->BaseDamage(), c.baseDamage);
    }
}

// A positive "BaseHP" or "BaseDamage" takes the place of the kind's multiplier instead of stacking
// with it: 20 x 4 = 80 HP, not 20 x 1.5 x 4, and 3 x 3 = 9 damage. Zero and negative values count
// as not given, so x1.5 and x2 stay.
TEST_F(RecordTest, BaseParametersReplaceTheDesignMultipliersOnlyAboveZero) {
    struct Case {
        float baseHP, baseDamage;
        float maxHP, damage;
    };
    for (const Case& c : {Case{4, 3, 80, 9}, Case{0, 0, 30, 6}, Case{-1, -2, 30, 6}}) {
        engine::Dictionary parameters{{"BaseHP", c.baseHP}, {"BaseDamage", c.baseDamage}};
        // The HP value doubles as the column: 4, 0 and -1 land in columns 6, 2 and 1.
        EnemyScript* enemy = Create("Grunt", int(c.baseHP + 2), 3, 2, &parameters);
        ASSERT_NE(enemy, nullptr);
        EXPECT_FLOAT_EQ(enemy->MaxHP(), c.maxHP) << c.baseHP;
        EXPECT_FLOAT_EQ(enemy->CurrentDamage(), c.damage) << c.baseDamage;
    }
}

// A change of maximum HP rescales the current HP in both directions, so 15 of 30 becomes 30 of 60
// and then 15 of 30 again.
TEST_F(RecordTest, BonusesRecomputeStatsAndKeepTheHpFraction) {
    EnemyScript* enemy = Create("Grunt", 1, 1);  // 30 HP, 6 damage
    enemy->SetCurrentHP(15);
    // The returned bonus is kept because removal takes that very object; the damage bonus added
    // later is left in place.
    const BonusPtr hp = enemy->AddBonus(BonusType::HPMult, 2);
    EXPECT_FLOAT_EQ(enemy->MaxHP(), 60);
    EXPECT_FLOAT_EQ(enemy->CurrentHP(), 30) << "still half";
    enemy->AddBonus(BonusType::DamageMult, 1.5f);
    EXPECT_FLOAT_EQ(enemy->CurrentDamage(), 9);
    EXPECT_FLOAT_EQ(enemy->DamageMult(), 3) << "design x2 times the bonus";
    enemy->RemoveBonus(hp);
    EXPECT_FLOAT_EQ(enemy->MaxHP(), 30);
    EXPECT_FLOAT_EQ(enemy->CurrentHP(), 15);
}

// Listeners get the value that was stored, not the one requested: -5 is reported as 0 and 100 as
// the maximum of 30. Zero HP set this way doesn't stop a later call from raising it again.
TEST_F(RecordTest, CurrentHpIsClampedAndReportedClamped) {
    EnemyScript* enemy = Create("Grunt", 1, 1);
    std::vector<std::vector<float>> reports;
    auto sub = enemy->HPChangedDelegate.Subscribe(
        [&](float previous, float current, float max) { reports.push_back({previous, current, max}); });
    enemy->SetCurrentHP(-5);
    enemy->SetCurrentHP(100);
    EXPECT_EQ(reports, (std::vector<std::vector<float>>{{30, 0, 30}, {0, 30, 30}}));
}

// The first override drops the old fraction: 10 of 30 becomes 40 of 40. Once an override is in
// force the next one keeps it, so 10 of 40, a quarter, becomes 20 of 80.
TEST_F(RecordTest, OverrideMaxHpFillsAFreshEnemyAndKeepsTheFractionOfAnEarlierOverride) {
    EnemyScript* enemy = Create("Grunt", 1, 1);
    enemy->SetCurrentHP(10);
    enemy->OverrideMaxHp(40);
    EXPECT_FLOAT_EQ(enemy->MaxHP(), 40);
    EXPECT_FLOAT_EQ(enemy->CurrentHP(), 40) << "no override was in force: full HP";
    enemy->SetCurrentHP(10);
    enemy->OverrideMaxHp(80);
    EXPECT_FLOAT_EQ(enemy->MaxHP(), 80);
    EXPECT_FLOAT_EQ(enemy->CurrentHP(), 20);
}

// Overrides are looked up by ability class name and merged key by key over the design's entry:
// "Cooldown" 2 becomes 5, "Mark" survives and "Extra" is added. The second Grunt shares the same
// design data, so its unchanged parameters show that the merge worked on a copy.
TEST_F(RecordTest, AbilityOverridesChangeOnlyTheirEnemy) {
    auto bind = [](TestKindEnemyScript& kind) {
        kind.CreateAbility<TestCountingAbility>(EnemyAbilityTrigger::OnAction);
        kind.CreateAbility<TestLateAbility>(EnemyAbilityTrigger::OnPostAction);
    };
    engine::Dictionary overrides{
        {"AbilitiesOverride",
         engine::Dictionary{{"TestCountingAbility", engine::Dictionary{{"Cooldown", 5}, {"Extra", true}}},
                            {"TestLateAbility", engine::Dictionary{{"Cooldown", 1}}}}}};
    // The kind reads the binder while Create runs, so it has to be in place before the call.
    // Cleared at the end, it can't bind abilities to enemies made later.
    TestKindEnemyScript::nextBindings = bind;
    EnemyScript* first = Create("Grunt", 1, 1, 2, &overrides);
    TestKindEnemyScript::nextBindings = bind;
    EnemyScript* second = Create("Grunt", 2, 1);
    TestKindEnemyScript::nextBindings = nullptr;

    const EnemyAbility* counting = first->GetAbility(EnemyAbilityTrigger::OnAction);
    EXPECT_EQ(counting->Cooldown, 5);
    EXPECT_EQ(counting->Parameters, (engine::Dictionary{{"Cooldown", 5}, {"Mark", "design"}, {"Extra", true}}));
    EXPECT_EQ(first->GetAbility(EnemyAbilityTrigger::OnPostAction)->Parameters,
              (engine::Dictionary{{"Cooldown", 1}}))
        << "a design entry that is no dictionary gives way to the override alone";
    EXPECT_EQ(second->GetAbility(EnemyAbilityTrigger::OnAction)->Parameters,
              (engine::Dictionary{{"Cooldown", 2}, {"Mark", "design"}}));
    EXPECT_TRUE(second->GetAbility(EnemyAbilityTrigger::OnPostAction)->Parameters.Empty());
}

// Adding a tag the enemy already has, adding an empty one and removing an absent one all stay
// silent, so six calls give three events.
TEST_F(RecordTest, TagEventsComeOnlyForRealChangesAndLeaveTheDesignAlone) {
    EnemyScript* enemy = Create("Grunt", 1, 1);
    std::vector<std::string> events;
    auto added = enemy->TagAddedDelegate.Subscribe(
        [&](EnemyScript*, const EnemyScript::SourcePtr&, const std::string& tag) { events.push_back("+" + tag); });
    auto removed = enemy->TagRemovedDelegate.Subscribe(
        [&](EnemyScript*, const EnemyScript::SourcePtr&, const std::string& tag) { events.push_back("-" + tag); });
    enemy->AddTag("Enemy", nullptr);
    enemy->AddTag("Linked", nullptr);
    enemy->AddTag("", nullptr);
    enemy->RemoveTag("Shielded", nullptr);
    enemy->RemoveTag("Linked", nullptr);
    enemy->AddTag("Pawn", nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"+Linked", "-Linked", "+Pawn"}));
    // "Pawn" came from AddTag and not from the design, so the block test must read the enemy's
    // current tags.
    EXPECT_TRUE(enemy->IsBlock());
    EXPECT_TRUE(enemy->HasAllTags({"Enemy", "Pawn"}));
    EXPECT_FALSE(enemy->HasAnyTag({"Boss", "Linked"}));
    // The kind's record is shared by its enemies; a tag written there would leak into every later
    // Grunt.
    EXPECT_EQ(Kind("Grunt").Tags(), (EnemyGameData::TagSet{"Enemy"}));
}

// The class name is the base type plus "EnemyScript". When none is registered under it, creation
// falls back to the generic class instead of failing.
TEST_F(RecordTest, KindsComeFromTheBaseTypeAndAnUnknownOneIsGeneric) {
    EXPECT_NE(dynamic_cast<TestKindEnemyScript*>(Create("Grunt", 0, 0)), nullptr);
    EnemyScript* stranger = Create("Stranger", 1, 0);
    EXPECT_NE(dynamic_cast<GenericEnemyScript*>(stranger), nullptr);
    EXPECT_TRUE(log.Contains("No enemy class NoSuchKindEnemyScript; using GenericEnemyScript"));
    EXPECT_TRUE(stranger->AllAbilities().empty()) << "the generic kind never attacks";
    EXPECT_FALSE(stranger->WillAttack());
    EXPECT_NE(dynamic_cast<GenericEnemyScript*>(Create("Stranger", 3, 0)), nullptr);
    const auto generic = [](const engine::LogMessage& m) { return m.text.find("No enemy class") != std::string::npos; };
    // Two Strangers exist by now, so a count of 1 means the second was made without a repeated
    // message.
    EXPECT_EQ(std::count_if(log.messages.begin(), log.messages.end(), generic), 1)
        << "a kind without a class says so once a run";
}

// The given cell is the footprint's lowest column and row: a 2 x 2 Block at (2, 3) also takes
// column 3 and row 4.
TEST_F(RecordTest, CreationPlacesTheFootprintAndListsTheEnemy) {
    std::vector<std::string> events;
    auto created = controller->Events().OnEnemyCreated.Subscribe([&](EnemyScript*) { events.push_back("created"); });
    auto spawned = controller->Events().OnEnemySpawned.Subscribe([&](EnemyScript*) { events.push_back("spawned"); });
    EnemyScript* block = Create("Block", 2, 3);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"created", "spawned"}));
    EXPECT_EQ(block->Width(), 2);
    EXPECT_EQ(block->Height(), 2);
    for (auto [column, row] : {std::pair{2, 3}, {3, 3}, {2, 4}, {3, 4}})
        EXPECT_EQ(stage->GetCell(column, row)->Enemy(), block) << column << "," << row;
    EXPECT_EQ(controller->AllEnemies(), std::vector<EnemyScript*>{block});
    EXPECT_TRUE(block->IsNewSpawn);

    engine::Dictionary size{{"Size", 3}};
    // From column 4 a width of 3 reaches column 6, the last one of the board, and rows 0 to 2 stay
    // clear of the Block.
    EnemyScript* big = Create("Grunt", 4, 0, 2, &size);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->Width(), 3) << "a Size of 3 makes a 3 x 3 square whatever the kind's own size";
    EXPECT_EQ(big->Height(), 3);
}

// The Block at (2, 3) collides only through its far corner (3, 4), so the whole footprint has to
// be checked, not just the given cell.
TEST_F(RecordTest, AnOccupiedFootprintRefusesTheEnemyUnlessForced) {
    EnemyScript* first = Create("Grunt", 3, 4);
    EXPECT_EQ(Create("Block", 2, 3), nullptr);
    EXPECT_TRUE(log.Contains("Attempting to create an enemy in occupied cell: "));
    EnemyScript* forced = Create("Block", 2, 3, 2, nullptr, true);
    ASSERT_NE(forced, nullptr);
    EXPECT_TRUE(first->IsDead);
    EXPECT_EQ(stage->GetCell(3, 4)->Enemy(), forced);
    // The occupant is marked dead and loses its cell at once, but the list is checked only after
    // its death animation has run. Don't use `first` after this line, as the object may be gone.
    Advance(first->GetAnimationTime("Death", 1));
    EXPECT_EQ(controller->AllEnemies(), std::vector<EnemyScript*>{forced});
}

// The same rule as for a negative sum of level and parameter; a level of 0 would be kept as it is.
TEST_F(RecordTest, ANegativeLevelIsTheBattlesEnemyBaseLevel) {
    // No battle parameters: the base level defaults to 1.
    EXPECT_EQ(Create("Grunt", 0, 0, -1)->Level(), 1);
}

}  // namespace
}  // namespace enemytest
