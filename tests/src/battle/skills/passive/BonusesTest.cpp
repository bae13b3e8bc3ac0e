/*
 * Checks how Bonuses folds the values added for a BonusType into one total, how it announces
 * changes, and how it reads its table of rules. The parsed table is static state shared by all
 * containers, so the fixture swaps it around each of its tests, and the plain tests that read
 * built-in rows parse them first. A typical check adds or removes a bonus, then compares GetBonus
 * with the total sent through BonusUpdatedDelegate. The removal tests go further and replay whole
 * sequences against an independent fold of the values still in force.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/resources/Resources.h"
#include "src/app/LocalizationModel.h"
#include "src/model/Bonuses.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::LogLevel;
using testsupport::LogCapture;

/// The fixture's "BonusInfo" as the table: HPBase Add 0, HPMult Multiply 1, RootChance Max
/// 0.25, CritChance Min 0.75, SkillDamageMultAdd Add 0, and broken rows after them. The table
/// is read again from the built-in data at the end.
class BonusesTest : public testing::Test {
protected:
    // The members below are initialised before this body runs. That order matters twice:
    // builtInRoot_ has already read the old root when SetRoot replaces it, and log_ is already
    // listening when ParseBonusInfo reports the broken rows.
    BonusesTest() {
        engine::Resources::SetRoot(std::filesystem::path(TEST_FIXTURE_DIR) / "BonusesFixture");
        Bonuses::ParseBonusInfo();
    }
    // Restoring the root alone would not be enough, because the rules parsed from the fixture stay
    // in the static table until ParseBonusInfo runs again. Later tests in the same process would
    // otherwise fold by the fixture's rows.
    ~BonusesTest() override {
        engine::Resources::SetRoot(builtInRoot_);
        Bonuses::ParseBonusInfo();
    }

    /// Records every BonusUpdatedDelegate of `bonuses`.
    engine::Subscription Record(Bonuses& bonuses) {
        // The caller keeps the returned Subscription in a local for as long as it wants events.
        // The handler appends to the fixture's one `events` list, so several recorded containers
        // in a test would share it.
        return bonuses.BonusUpdatedDelegate.Subscribe([this](BonusType type, float total) { events.emplace_back(type, total); });
    }

    // The data root in force before the fixture changed it, kept for the destructor.
    const std::filesystem::path builtInRoot_ = engine::Resources::Root();
    LogCapture log_;
    std::vector<std::pair<BonusType, float>> events;
};

// ---------------------------------------------------------------------------------------
// Folding by the type's rule

TEST_F(BonusesTest, AFreshContainerAnswersEachTypeWithItsDefaultAndRaisesNothing) {
    Bonuses bonuses;
    auto sub = Record(bonuses);
    // With nothing added the total is the default itself, not zero: Multiply starts at 1, and the
    // Max and Min types start at their row's 0.25 and 0.75.
    EXPECT_EQ(bonuses.GetBonus(BonusType::HPBase), 0.0f);
    EXPECT_EQ(bonuses.GetBonus(BonusType::HPMult), 1.0f);
    EXPECT_EQ(bonuses.GetBonus(BonusType::RootChance), 0.25f);
    EXPECT_EQ(bonuses.GetBonus(BonusType::CritChance), 0.75f);
    EXPECT_TRUE(bonuses.GetAllBonuses().empty());
    EXPECT_TRUE(events.empty());
}

TEST_F(BonusesTest, TotalsFoldFromTheDefaultByTheTypesRuleAndEveryChangeIsAnnounced) {
    // A step adds a value (remove < 0) or removes the bonus added at step `remove`.
    struct Step {
        float value;
        // Indexes the adds of this case, which come first in every list, so the index of an add is
        // also its step number.
        int remove;
        // The total expected after the step, both from GetBonus and in the event.
        float total;
    };
    struct Case {
        const char* rule;
        BonusType type;
        std::vector<Step> steps;
    };
    // The default takes part in every fold. For Max, adding 0.1 leaves max(0.25, 0.1) = 0.25,
    // adding 0.5 gives 0.5, and taking 0.5 out falls back to 0.25. For Min, with 0.9, 0.3 and 0.5
    // in force the total is 0.3; without 0.3 it is min(0.75, 0.9, 0.5) = 0.5.
    const std::vector<Case> cases = {
        {"Add", BonusType::HPBase, {{0.2f, -1, 0.2f}, {0.3f, -1, 0.5f}, {0, 0, 0.3f}, {0, 1, 0.0f}}},
        // Taking out a zero factor cannot divide: the rest is folded again.
        {"Multiply", BonusType::HPMult, {{2, -1, 2}, {0, -1, 0}, {0, 1, 2}, {0, 0, 1}}},
        {"Max", BonusType::RootChance, {{0.1f, -1, 0.25f}, {0.5f, -1, 0.5f}, {0, 1, 0.25f}, {0, 0, 0.25f}}},
        {"Min", BonusType::CritChance, {{0.9f, -1, 0.75f}, {0.3f, -1, 0.3f}, {0.5f, -1, 0.3f}, {0, 1, 0.5f}, {0, 2, 0.75f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        Bonuses bonuses;
        auto sub = Record(bonuses);
        // The list belongs to the fixture and outlives each case's container, so it is emptied to
        // let the count below match this case's steps.
        events.clear();
        std::vector<BonusPtr> added;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            if (step.remove < 0)
                added.push_back(bonuses.AddBonus(c.type, step.value));
            else
                bonuses.RemoveBonus(added[size_t(step.remove)]);
            EXPECT_FLOAT_EQ(bonuses.GetBonus(c.type), step.total) << "step " << i;
            // One event per step, even where the total stays the same, as when 0.1 is added under
            // Max. The check is fatal because back() below needs an element.
            ASSERT_EQ(events.size(), i + 1);
            EXPECT_EQ(events.back().first, c.type);
            EXPECT_FLOAT_EQ(events.back().second, step.total);
        }
    }
}

// ---------------------------------------------------------------------------------------
// Removal leaves no rounding behind

/// The type's default folded with `values` by the type's rule, in order: a container that
/// was only ever given these values.
float FreshFold(BonusType type, const std::vector<float>& values) {
    // Starts from the default just as a container does, so an empty list gives the default. The
    // order of the values matters: float addition and multiplication round at each step, and
    // another order can end on a different last bit.
    float total = Bonuses::GetDefaultValue(type);
    for (float value : values) total = Bonuses::AggregateValues(type, total, value);
    return total;
}

/// Plays add (remove < 0) and remove steps on one container and checks after each that the
/// total and the announced total are exactly those of a fresh fold of what is in force.
struct FoldStep {
    float value;
    int remove;  // -1 adds `value`; else the bonus of that add (counting adds only) goes
};

// Works on exact equality, so a total adjusted in place by subtracting or dividing would be caught
// where it drifts by one rounding step. The assertions are fatal but end only this function; a
// caller that wants to stop must ask HasFatalFailure.
void ExpectFreshFoldAfterEveryStep(BonusType type, const std::vector<FoldStep>& steps) {
    Bonuses bonuses;
    // NaN compares unequal to everything, itself included, so a first step that announces nothing
    // fails the comparison below.
    float announced = std::numeric_limits<float>::quiet_NaN();
    auto sub = bonuses.BonusUpdatedDelegate.Subscribe([&](BonusType, float total) { announced = total; });
    // Each value is kept beside its pointer so that the expected fold does not depend on what the
    // container reports.
    std::vector<std::pair<BonusPtr, float>> added;  // in the order added; null once removed
    for (size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].remove < 0) {
            added.emplace_back(bonuses.AddBonus(type, steps[i].value), steps[i].value);
        } else {
            bonuses.RemoveBonus(added[size_t(steps[i].remove)].first);
            // The entry is nulled rather than erased, since later steps refer to adds by their
            // index. After adds 0, 1 and 2, removing 1 must leave 2 at index 2.
            added[size_t(steps[i].remove)].first = nullptr;
        }
        // Collected in the order of adding, which is the order the container has to fold in for
        // the results to match bit for bit.
        std::vector<float> inForce;
        for (const auto& [bonus, value] : added)
            if (bonus) inForce.push_back(value);
        const float fresh = FreshFold(type, inForce);
        ASSERT_EQ(bonuses.GetBonus(type), fresh) << "step " << i;
        ASSERT_EQ(announced, fresh) << "step " << i;
    }
}

TEST(BonusRemoval, TotalsAfterRemovalEqualAFreshFoldExactly) {
    Bonuses::ParseBonusInfo();  // the built-in table: CritChance Add 0, DamageMult Multiply 1, RootChance Max 0
    struct Case {
        const char* name;
        BonusType type;
        std::vector<FoldStep> steps;
    };
    // 0.3 and 0.1 have no exact float form, so 0.3 + 0.1 - 0.3 - 0.1 need not come back to 0. In
    // the middle case the add of 0.45 comes after a removal yet is add number 3, because removals
    // are not counted.
    const Case cases[] = {
        {"0.3 and 0.1 out again", BonusType::CritChance, {{0.3f, -1}, {0.1f, -1}, {0, 0}, {0, 1}}},
        {"the later out first", BonusType::CritChance, {{0.3f, -1}, {0.1f, -1}, {0, 1}, {0, 0}}},
        {"a middle one out", BonusType::SkillDamageMultAdd,
         {{0.1f, -1}, {0.7f, -1}, {-0.15f, -1}, {0, 1}, {0.45f, -1}, {0, 0}, {0, 3}, {0, 2}}},
        {"factors", BonusType::DamageMult, {{1.1f, -1}, {0.3f, -1}, {7, -1}, {0, 1}, {0, 0}, {0, 2}}},
        {"a zero factor", BonusType::DamageMult, {{2, -1}, {0, -1}, {1.3f, -1}, {0, 1}, {0, 0}, {0, 2}}},
        {"a larger value", BonusType::RootChance, {{0.2f, -1}, {0.35f, -1}, {0, 1}, {0.1f, -1}, {0, 0}, {0, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectFreshFoldAfterEveryStep(c.type, c.steps);
    }

    // Back at the default, the total means what the default means.
    Bonuses bonuses;
    BonusPtr first = bonuses.AddBonus(BonusType::CritChance, 0.3f);
    BonusPtr second = bonuses.AddBonus(BonusType::CritChance, 0.1f);
    bonuses.RemoveBonus(first);
    bonuses.RemoveBonus(second);
    // Exact zero is demanded here, since the buff question below is asked of this very total.
    EXPECT_EQ(bonuses.GetBonus(BonusType::CritChance), 0.0f);
    EXPECT_TRUE(Bonuses::IsBonusBuff(BonusType::CritChance, bonuses.GetBonus(BonusType::CritChance)));
}

// Covers orders the hand-written cases do not: 200 sequences of 12 steps, each on a single type
// and a new container.
TEST(BonusRemoval, SeededRandomAddAndRemoveSequencesEqualAFreshFold) {
    Bonuses::ParseBonusInfo();
    const BonusType types[] = {BonusType::CritChance, BonusType::DamageMult, BonusType::RootChance,
                               BonusType::SkillDamageMultAdd};
    const float values[] = {0.1f, 0.2f, 0.3f, 0.7f, 1.1f, 1.25f, -0.05f, 0.15f, 3};
    // A fixed seed with mt19937, whose output the standard defines, gives the same sequences in
    // every run. The picks use % instead of a standard distribution, whose results may differ
    // between library implementations.
    std::mt19937 random(20240611);
    for (int sequence = 0; sequence < 200; ++sequence) {
        const BonusType type = types[random() % std::size(types)];
        std::vector<FoldStep> steps;
        // Holds add numbers, not positions in `steps`. With {0, 1, 2} in force, a pick of 1 writes
        // a step that removes add 1 and leaves {0, 2}, so no bonus is removed twice.
        std::vector<int> inForce;  // adds not yet removed
        int adds = 0;
        for (int step = 0; step < 12; ++step) {
            // A removal needs something in force, so the first step is always an add; after that
            // about one step in three removes while anything is left.
            if (!inForce.empty() && random() % 3 == 0) {
                const size_t pick = random() % inForce.size();
                steps.push_back({0, inForce[pick]});
                inForce.erase(inForce.begin() + std::ptrdiff_t(pick));
            } else {
                inForce.push_back(adds++);
                steps.push_back({values[random() % std::size(values)], -1});
            }
        }
        SCOPED_TRACE(testing::Message() << "sequence " << sequence << " of type " << int(type));
        ExpectFreshFoldAfterEveryStep(type, steps);
        // A fatal failure inside the helper returns only from the helper. Without this check the
        // remaining sequences would run on and bury the first failing one.
        if (testing::Test::HasFatalFailure()) return;
    }
}

TEST_F(BonusesTest, AHandlerSeesTheNewTotalAlreadyStored) {
    Bonuses bonuses;
    float seen = -1;
    // The handler asks the container again instead of using the total it is given, so the test
    // fails if the event is raised before the new total is stored.
    auto sub = bonuses.BonusUpdatedDelegate.Subscribe([&](BonusType type, float) { seen = bonuses.GetBonus(type); });
    bonuses.AddBonus(BonusType::HPBase, 7);
    EXPECT_EQ(seen, 7.0f);
}

TEST_F(BonusesTest, BonusesAreKnownByIdentityNotByValue) {
    Bonuses bonuses;
    auto sub = Record(bonuses);
    // Two bonuses of equal type and value count separately, giving 4 + 4 = 8, and each is removed
    // through its own pointer.
    BonusPtr first = bonuses.AddBonus(BonusType::HPBase, 4);
    BonusPtr second = bonuses.AddBonus(BonusType::HPBase, 4);
    EXPECT_EQ(bonuses.GetBonus(BonusType::HPBase), 8.0f);

    // The same object again leaves the total but is still announced.
    bonuses.AddBonus(first);
    EXPECT_EQ(bonuses.GetBonus(BonusType::HPBase), 8.0f);
    // Two adds that changed the total and one repeated add that did not.
    EXPECT_EQ(events.size(), 3u);

    bonuses.RemoveBonus(first);
    EXPECT_EQ(bonuses.GetBonus(BonusType::HPBase), 4.0f);
    EXPECT_EQ(bonuses.GetAllBonuses(), std::vector<BonusPtr>{second});

    // Removing it again, a bonus never added, or none, changes and raises nothing.
    events.clear();
    bonuses.RemoveBonus(first);
    // Equal in type and value to the bonus still in force, but a different object, so nothing
    // matches it.
    bonuses.RemoveBonus(std::make_shared<const Bonus>(BonusType::HPBase, 4));
    bonuses.RemoveBonus(nullptr);
    EXPECT_EQ(bonuses.GetBonus(BonusType::HPBase), 4.0f);
    EXPECT_TRUE(events.empty());

    // A removed bonus can be put back.
    bonuses.AddBonus(first);
    EXPECT_EQ(bonuses.GetBonus(BonusType::HPBase), 8.0f);
    // A bonus put back joins at the end of its type's list instead of taking its earlier place.
    EXPECT_EQ(bonuses.GetAllBonuses(BonusType::HPBase), (std::vector<BonusPtr>{second, first}));
}

TEST_F(BonusesTest, ListsAreNewAndGroupedByType) {
    Bonuses bonuses;
    BonusPtr hpMult = bonuses.AddBonus(BonusType::HPMult, 2);
    BonusPtr hpBase = bonuses.AddBonus(BonusType::HPBase, 1);
    BonusPtr hpBase2 = bonuses.AddBonus(BonusType::HPBase, 3);
    // HPMult was added first but is listed last: the list goes type by type, and within a type in
    // the order of adding.
    EXPECT_EQ(bonuses.GetAllBonuses(), (std::vector<BonusPtr>{hpBase, hpBase2, hpMult}));
    EXPECT_EQ(bonuses.GetAllBonuses(BonusType::HPMult), std::vector<BonusPtr>{hpMult});
    EXPECT_TRUE(bonuses.GetAllBonuses(BonusType::RootChance).empty());
}

TEST_F(BonusesTest, ACopyHoldsFreshBonusesOfTheSameValuesAndNoListeners) {
    Bonuses source;
    BonusPtr kept = source.AddBonus(BonusType::HPMult, 1.5f);
    source.AddBonus(BonusType::HPBase, 10);
    Bonuses copy(&source);
    // Read before any removal, to show the values came across with the copy.
    EXPECT_EQ(copy.GetBonus(BonusType::HPMult), 1.5f);
    EXPECT_EQ(copy.GetBonus(BonusType::HPBase), 10.0f);
    EXPECT_EQ(copy.BonusUpdatedDelegate.Count(), 0u);

    // The copy's bonuses are its own: the source's object is not in force there.
    copy.RemoveBonus(kept);
    EXPECT_EQ(copy.GetBonus(BonusType::HPMult), 1.5f);
    // Bonuses are removed while the list is walked, which works only because GetAllBonuses hands
    // out a list apart from the container's own storage.
    for (const BonusPtr& bonus : copy.GetAllBonuses()) copy.RemoveBonus(bonus);
    EXPECT_EQ(copy.GetBonus(BonusType::HPMult), 1.0f);
    EXPECT_EQ(source.GetBonus(BonusType::HPMult), 1.5f);

    // A null source is accepted and gives an empty container.
    EXPECT_TRUE(Bonuses(nullptr).GetAllBonuses().empty());
}

// The default plays no part here, unlike in a container's total: CritChance folds 2 and 3 to 2,
// although its row's default of 0.75 is smaller.
TEST_F(BonusesTest, AggregateValuesFoldsTwoValuesByTheTypesRule) {
    EXPECT_EQ(Bonuses::AggregateValues(BonusType::HPBase, 2, 3), 5.0f);
    EXPECT_EQ(Bonuses::AggregateValues(BonusType::HPMult, 2, 3), 6.0f);
    EXPECT_EQ(Bonuses::AggregateValues(BonusType::RootChance, 2, 3), 3.0f);
    EXPECT_EQ(Bonuses::AggregateValues(BonusType::CritChance, 2, 3), 2.0f);
}

// ---------------------------------------------------------------------------------------
// The document and a type without a row

TEST_F(BonusesTest, BadRowsAreLoggedAndSkippedAndTheFirstRowOfATypeWins) {
    // These messages were logged while the fixture's constructor parsed the table. A row that
    // lacks a required column leaves its type without any row, which the next test builds on.
    EXPECT_TRUE(log_.Contains("Duplicate BonusType HPBase found.  Skipping type until corrected."));
    EXPECT_TRUE(log_.Contains("BonusType DamageMult missing required column DisplayType.  Skipping type until corrected."));
    EXPECT_TRUE(log_.Contains("BonusType DamageBase missing required column DefaultValue.  Skipping type until corrected."));
    EXPECT_EQ(Bonuses::GetAggregateType(BonusType::HPBase), AggregateType::Add);
    EXPECT_EQ(Bonuses::GetDefaultValue(BonusType::HPBase), 0.0f);
    EXPECT_EQ(Bonuses::GetBonusDisplayType(BonusType::RootChance), BonusDisplayType::PercentageAbsolute);
}

TEST_F(BonusesTest, EveryOperationThatNeedsAMissingRowThrowsAndChangesNothing) {
    Bonuses bonuses;
    auto sub = Record(bonuses);
    // Checks the message as well as the type. Any other exception passes through the lambda and is
    // reported by the test framework as a failure.
    auto expectThrow = [](auto&& operation) {
        try {
            operation();
            ADD_FAILURE() << "no exception";
        } catch (const BonusInfoNotFound& e) {
            EXPECT_STREQ(e.what(), "No BonusInfo found for BonusType DamageMult.");
        }
    };
    expectThrow([&] { bonuses.GetBonus(BonusType::DamageMult); });
    // The throw has to come before the bonus is stored or announced; the empty lists and events
    // below confirm it.
    expectThrow([&] { bonuses.AddBonus(BonusType::DamageMult, 2); });
    expectThrow([] { Bonuses::GetDefaultValue(BonusType::DamageMult); });
    expectThrow([] { Bonuses::AggregateValues(BonusType::DamageMult, 1, 2); });
    expectThrow([] { Bonuses::GetBonusDescription(BonusType::DamageMult, 2); });
    EXPECT_TRUE(bonuses.GetAllBonuses().empty());
    // Listing the bonuses of a type needs no rule to fold by, so a missing row does not make it
    // throw.
    EXPECT_TRUE(bonuses.GetAllBonuses(BonusType::DamageMult).empty());
    EXPECT_TRUE(events.empty());
    // None needs no row for its empty description.
    EXPECT_EQ(Bonuses::GetBonusDescription(BonusType::None, 3), "");
    // The battle's check names the first type without a row.
    EXPECT_EQ(Bonuses::FirstMissingBonusInfo(), "No BonusInfo found for BonusType AbsorbDamageMult.");
}

// Ties the table to the naming of the enum, so a new BonusType needs a row whose rule and default
// suit its suffix.
TEST(BuiltInBonusInfo, EveryBonusTypeHasARowThatFitsHowTheFormulasReadIt) {
    LogCapture log;
    Bonuses::ParseBonusInfo();
    EXPECT_TRUE(log.OfLevel(LogLevel::Error).empty());
    EXPECT_EQ(Bonuses::FirstMissingBonusInfo(), std::nullopt);
    for (const EnumTable::Member& member : EnumTableOf<BonusType>().Members()) {
        SCOPED_TRACE(member.name);
        const BonusType type = static_cast<BonusType>(member.value);
        // Fatal, so the reference below is taken only when the row exists.
        ASSERT_NO_THROW(Bonuses::GetBonusInfo(type));
        const BonusInfo& info = Bonuses::GetBonusInfo(type);
        EXPECT_EQ(info.bonusType, type);
        // A factor of (1 + total), a plain factor, or an added amount: each neutral by default.
        if (member.name.ends_with("MultAdd")) {
            // Used as 1 + total, a sum of 0 gives a factor of 1 and changes nothing.
            EXPECT_EQ(info.aggregateType, AggregateType::Add);
            EXPECT_EQ(info.defaultValue, 0.0f);
        } else if (member.name.ends_with("Mult") || type == BonusType::PlayerDamageReduction) {
            EXPECT_EQ(info.aggregateType, AggregateType::Multiply);
            EXPECT_EQ(info.defaultValue, 1.0f);
            EXPECT_EQ(info.bonusDisplayType, BonusDisplayType::Percentage);
        } else {
            // The rule itself is left open for these types, as it varies: CritChance adds, while
            // RootChance takes the largest.
            EXPECT_EQ(info.defaultValue, 0.0f);
        }
    }
}

// ---------------------------------------------------------------------------------------
// Meaning and texts

TEST(BonusMeaning, IsBonusBuffFollowsTheTypesRule) {
    struct Case {
        BonusType type;
        float amount;
        bool buff;
        bool logged;
    };
    // The neutral amount counts as a buff, as HPMult at 1 shows. For DamageTakenMult and
    // AimerDispersion the smaller value is the good one. The last rows are types without a defined
    // answer: they still return one, and log an error.
    const Case cases[] = {
        {BonusType::CritRateMultAdd, 0.2f, true, false},   {BonusType::CritRateMultAdd, -0.1f, false, false},
        {BonusType::DamageTakenMult, 0.9f, true, false},   {BonusType::DamageTakenMult, 1.1f, false, false},
        {BonusType::HPMult, 1, true, false},               {BonusType::HPMult, 0.99f, false, false},
        {BonusType::AimerDispersion, -0.5f, true, false},  {BonusType::AimerDispersion, 0.1f, false, false},
        {BonusType::PowerUpMult, 2, true, true},           {BonusType::None, -1, false, true},
        {static_cast<BonusType>(77), 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << " at " << c.amount);
        // A new capture for each case, so the error count covers a single call.
        LogCapture log;
        EXPECT_EQ(Bonuses::IsBonusBuff(c.type, c.amount), c.buff);
        EXPECT_EQ(log.OfLevel(LogLevel::Error).size(), c.logged ? 1u : 0u);
    }
    LogCapture log;
    Bonuses::IsBonusBuff(BonusType::PowerUpMult, 2);
    EXPECT_TRUE(log.Contains("No buff value defined for PowerUpMult"));
}

TEST(BonusMeaning, OnlyTheTypesThatChangeAMaximumHPAreHPTypes) {
    // DungeonMult belongs here although its name does not mention HP.
    for (BonusType type : {BonusType::DungeonMult, BonusType::HPBase, BonusType::HPMult, BonusType::HPMultAdd})
        EXPECT_TRUE(Bonuses::IsBonusHP(type));
    for (BonusType type : {BonusType::DamageMult, BonusType::SkillHeal, BonusType::None})
        EXPECT_FALSE(Bonuses::IsBonusHP(type));
}

TEST_F(BonusesTest, DescriptionsShowTheValueByTheDisplayFormWithTheSignInTheText) {
    // The expected strings are English, so the language is chosen before the texts are
    // initialised.
    LocalizationModel::currentLanguage() = Language::English;
    LocalizationModel::Init();
    struct Case {
        BonusType type;
        float value;
        const char* text;
    };
    const Case cases[] = {
        {BonusType::HPMult, 1.25f, "+25% max HP"},           // Percentage: |(v - 1) x 100|
        {BonusType::HPMult, 0.8f, "-20% max HP"},
        {BonusType::RootChance, 0.125f, "12.5% chance to root"},  // PercentageAbsolute: |v x 100|
        {BonusType::SkillDamageMultAdd, 0.333f, "+33.3% skill damage"},  // PercentageAdd: |v| x 100
        {BonusType::HPBase, -12.345f, "-12.35 HP"},            // Standard: |v|, "0.##"
        {BonusType::HPBase, 40, "+40 HP"},
    };
    for (const Case& c : cases) {
        // The static call and the Bonus object's own method have to give the same text.
        EXPECT_EQ(Bonuses::GetBonusDescription(c.type, c.value), c.text);
        EXPECT_EQ(Bonus(c.type, c.value).GetBonusDescription(), c.text);
    }
    // With false the text is the one for a loss: the minus is part of the text and {0} stands for
    // the unsigned number.
    EXPECT_EQ(Bonuses::GetBonusTypeLocalization(BonusType::HPMult, false), "-{0}% max HP");
    EXPECT_EQ(Bonus(BonusType::HPBase, 2.5f).ToString(), "[Bonus] BonusType: HPBase, Value: 2.5");
}

}  // namespace
