/*
 * Checks how a skill is created from its record, subscribed to the battle's events, given its
 * parameters, and removed again, along with the wait it holds during a persistent effect and its
 * display texts. The wiring tests share one table of events: they compare subscriber counts before
 * and after a skill exists, or raise each event in turn. Skills are mostly created straight on the
 * controller with a null hero; heroes are spawned where two owners of the same skill must be told
 * apart. The text tests at the end call static functions and need no battle.
 */
#include <functional>
#include <string>
#include <vector>

#include "src/battle/skills/active/HeroSkill.h"
#include "tests/src/battle/heroes/BattleHeroFixture.h"

namespace battleherotest {
namespace {

/// One of the sixteen skill events of the battle's hub: its subscriber count and a raise.
struct SkillEvent {
    // The event's identifier as text; the wiring test looks it up in its lists of handled events,
    // so the spelling there must match.
    const char* name;
    std::function<size_t(CoreGameController&)> count;
    // Invokes the event with placeholder arguments, such as a null enemy, so a handler reached
    // this way must not use them.
    std::function<void(CoreGameController&)> raise;
};

std::vector<SkillEvent> SkillEvents() {
    using C = CoreGameController;
    // An empty source for the events that carry one. The lambdas capture it by copy because they
    // outlive this function.
    const CoreGameController::SourcePtr none;
// The variadic part is needed for more than events without arguments: the preprocessor splits
// engine::Vec2{0, 1} at its comma, and __VA_ARGS__ puts the pieces back together. A single named
// parameter would not compile.
#define SKILL_EVENT(Event, ...) \
    {#Event, [](C& c) { return c.Events().Event.Count(); }, [none](C& c) { c.Events().Event.Invoke(__VA_ARGS__); }}
    // The order of the rows is the order in which events are raised and the index by which counts
    // are matched to names.
    return {
        SKILL_EVENT(OnGameStart),
        SKILL_EVENT(OnGameEndInitiated),
        SKILL_EVENT(OnTurnStartEnemy),
        SKILL_EVENT(OnTurnStartPlayer),
        SKILL_EVENT(OnTurnEndEnemy),
        SKILL_EVENT(OnTurnEnd),
        SKILL_EVENT(OnTurnEndPlayer),
        SKILL_EVENT(OnBallsReady),
        SKILL_EVENT(OnAdditionalBallsReady),
        SKILL_EVENT(OnPreBallsLaunched, engine::Vec2{0, 1}),
        SKILL_EVENT(OnBallsLaunched, engine::Vec2{0, 1}),
        SKILL_EVENT(OnAdditionalBallsLaunched),
        SKILL_EVENT(OnEnemySpawned, nullptr),
        SKILL_EVENT(OnEnemyCreated, nullptr),
        SKILL_EVENT(OnEnemyKilled, nullptr, none),
        SKILL_EVENT(OnEnemyDestroyed, nullptr, none),
    };
#undef SKILL_EVENT
}

// Entry i belongs to row i of SkillEvents, so two results can be compared element by element.
std::vector<size_t> Counts(CoreGameController& controller) {
    std::vector<size_t> counts;
    for (const SkillEvent& event : SkillEvents()) counts.push_back(event.count(controller));
    return counts;
}

// ---------------------------------------------------------------------------------------
// Wiring

TEST_F(BattleHeroTest, ASkillIsSubscribedToExactlyTheEventsItsClassHandles) {
    struct Case {
        const char* serverID;
        std::vector<std::string> handled;
    };
    // B_Ready's class handles OnBallsReady, and OnTurnStartPlayer as every active skill does.
    const Case cases[] = {{"A_TurnEnd", {"OnTurnEnd", "OnGameStart"}}, {"B_Ready", {"OnBallsReady", "OnTurnStartPlayer", "OnGameStart"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serverID);
        // The controller may have subscribers of its own, so the test looks at differences and not
        // at absolute counts.
        const std::vector<size_t> before = Counts(*controller);
        HeroSkill* skill = HeroSkill::Create(SkillRecord(c.serverID, 1), nullptr, controller);
        ASSERT_NE(skill, nullptr);
        const std::vector<size_t> after = Counts(*controller);
        const std::vector<SkillEvent> events = SkillEvents();
        for (size_t i = 0; i < events.size(); ++i) {
            // Init also hooks ApplyHeroTagCount to OnGameStart, whatever the class handles.
            const bool handled = std::find(c.handled.begin(), c.handled.end(), events[i].name) != c.handled.end();
            // Checks both directions: a handled event gains exactly one subscriber, an unhandled
            // one gains none.
            EXPECT_EQ(after[i], before[i] + (handled ? 1 : 0)) << events[i].name;
        }
        skill->gameObject().world().Destroy(&skill->gameObject());
        // The step lets the destruction finish before the subscribers are counted again.
        engine_.Step();
        EXPECT_EQ(Counts(*controller), before) << "destruction removes the same subscriptions";
    }
}

TEST_F(BattleHeroTest, ASkillReceivesTheEventsOfItsClassAndOfTheClassesBetweenItAndTheBase) {
    struct Case {
        const char* name;
        // A set of bits, one per event, worked out from the class without creating a skill. The
        // OnGameStart hook from Init is not part of it, which is why a class that overrides
        // nothing gives 0 here.
        HeroSkillEventSet expected;
        HeroSkillEventSet actual;
    };
    const Case cases[] = {
        {"overrides OnTurnEnd only", HeroSkillEventBit(HeroSkillEvent::OnTurnEnd),
         HeroSkill::HandledEventsOf<TestSkillTurnEnd>()},
        {"inherits OnBallsReady and the active skills' OnTurnStartPlayer, adds OnEnemyKilled",
         HeroSkillEventBit(HeroSkillEvent::OnBallsReady) | HeroSkillEventBit(HeroSkillEvent::OnTurnStartPlayer) |
             HeroSkillEventBit(HeroSkillEvent::OnEnemyKilled),
         HeroSkill::HandledEventsOf<TestActiveSkillKills>()},
        {"overrides nothing", 0, HeroSkill::HandledEventsOf<TestLeaderSkill>()},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;

    HeroSkill* created = HeroSkill::Create(SkillRecord("A_TurnEnd", 1), nullptr, controller);
    auto* turnEnd = dynamic_cast<TestSkillTurnEnd*>(created);
    ASSERT_NE(turnEnd, nullptr);
    // Raises the whole table once. A count of one shows that OnTurnEndPlayer and OnTurnEndEnemy do
    // not end up in OnTurnEnd.
    for (const SkillEvent& event : SkillEvents()) event.raise(*controller);
    EXPECT_EQ(turnEnd->turnEnds, 1);
}

TEST_F(BattleHeroTest, AnUnknownSkillIdIsLoggedAndCreatesNothing) {
    // Taken before the attempt, so the last check can show that no half-built skill is left in the
    // world.
    const size_t objects = engine::World::Current().FindObjectsOfType<HeroSkill>().size();
    EXPECT_EQ(HeroSkill::Create(SkillRecord("A_Unknown", 1), nullptr, controller), nullptr);
    EXPECT_TRUE(log_.Contains("No skill script found for: ActiveSkillNobodyWrote"));
    EXPECT_EQ(engine::World::Current().FindObjectsOfType<HeroSkill>().size(), objects);
}

// ---------------------------------------------------------------------------------------
// Parameters

TEST_F(BattleHeroTest, ParametersAreParsedWithTheirDefaults) {
    // Must be set before Create, which fills growthRate from it when the record has no GrowthRate.
    // The fixture's destructor restores the default.
    SV::SkillGrowthRate = 1.7f;
    HeroSkill* plain = HeroSkill::Create(SkillRecord("A_TurnEnd", 1), nullptr, controller);
    EXPECT_FLOAT_EQ(plain->growthRate, 1.7f) << "GrowthRate falls back to the tunable";
    EXPECT_EQ(plain->distance, 1);
    EXPECT_FLOAT_EQ(plain->critChance, 1);
    EXPECT_FLOAT_EQ(plain->damageMult, 1);
    EXPECT_FLOAT_EQ(plain->amount, 2);
    EXPECT_EQ(plain->bonusType, BonusType::HPMult) << "an enumeration is read from its name";
    EXPECT_EQ(plain->bonusHitTags, (std::vector<std::string>{"Boss", "Elite"})) << "a null tag is dropped";
    EXPECT_EQ(plain->ManaCost, 0);

    // This record brings its own GrowthRate, so 1.2 wins over the 1.7 still set in the tunable.
    HeroSkill* given = HeroSkill::Create(SkillRecord("B_Ready", 1), nullptr, controller);
    EXPECT_FLOAT_EQ(given->growthRate, 1.2f);
    EXPECT_EQ(given->distance, 3);
    EXPECT_FLOAT_EQ(given->critChance, 0.5f);
    EXPECT_EQ(given->ManaCost, 4);
    EXPECT_EQ(given->cooldown, 3);
}

TEST_F(BattleHeroTest, SetParameterChangesOnlyThatSkillsOwnCopy) {
    HeroScript* first = Spawn(Record("HeroB", 1, 3, 0, {{"B_Ready", 1}}));
    HeroScript* second = Spawn(Record("HeroB", 1, 3, 0, {{"B_Ready", 1}}));
    HeroSkill* changed = first->ActiveSkills().front();
    changed->SetParameter("Cooldown", engine::Value(9));
    changed->RemoveParameter("ManaCost");
    // The second argument is the fallback for a missing entry; 0 differs from both 9 and 3, so a
    // lost parameter cannot pass unnoticed.
    EXPECT_EQ(changed->GetParameter<int>("Cooldown", 0), 9);
    EXPECT_EQ(changed->GetParameter("ManaCost"), nullptr);
    EXPECT_EQ(second->ActiveSkills().front()->GetParameter<int>("Cooldown", 0), 3);
    // The skill works on a copy of its parameters, so even the record of its own hero keeps its
    // five entries after the removal.
    EXPECT_EQ(first->GetHeroData().GetHeroSkillDataByServerID("B_Ready")->GetCurrentCumulativeParameters().Size(),
              5u);
}

// ---------------------------------------------------------------------------------------
// Persistent effects

TEST_F(BattleHeroTest, APersistentEffectHoldsOneWaitHandleUntilItCompletes) {
    HeroSkill* skill = HeroSkill::Create(SkillRecord("A_TurnEnd", 1), nullptr, controller);
    int starts = 0, completions = 0;
    auto s = controller->Events().OnHeroSkillPersistentEffectStart.Subscribe([&](HeroScript*, HeroSkill* from) {
        EXPECT_EQ(from, skill);
        ++starts;
    });
    auto c = controller->Events().OnHeroSkillPersistentEffectComplete.Subscribe([&](HeroScript*, HeroSkill*) { ++completions; });
    skill->FireHeroSkillPersistentEffectStartDelegate();
    // A second start raises the event again but takes no second handle, hence two starts and one
    // pending wait.
    skill->FireHeroSkillPersistentEffectStartDelegate();
    EXPECT_EQ(controller->PendingWaitCount(), 1u);
    EXPECT_EQ(starts, 2);
    // Starts are not counted: a single completion releases the handle although two starts came
    // before it.
    skill->FireHeroSkillPersistentEffectCompleteDelegate();
    EXPECT_EQ(controller->PendingWaitCount(), 0u);
    EXPECT_FALSE(skill->HoldsWait());
    EXPECT_EQ(completions, 1);
}

// ---------------------------------------------------------------------------------------
// Texts

TEST(HeroSkillTexts, PercentagesKeepOneDecimalBelowTheThresholdUnlessWhole) {
    struct Case {
        float input;
        const char* text;
    };
    // With a threshold of 10, 0.055 is 5.5 percent and keeps its decimal, 0.05 is a whole 5 and
    // drops it, and 25 lies above the threshold.
    const Case cases[] = {{0.055f, "5.5%"}, {0.05f, "5%"}, {0.25f, "25%"}, {-0.055f, "-5.5%"}};
    for (const Case& c : cases)
        EXPECT_EQ(HeroSkill::FormatSkillValueAsPercentageForDisplay(c.input, true, 10),
                  std::string("<color=#EA750F>") + c.text + "</color>")
            << c.input;
    // The flag decides on the colour tag alone; the number is formatted the same way.
    EXPECT_EQ(HeroSkill::FormatSkillValueAsPercentageForDisplay(0.055f, false, 10), "5.5%");
}

TEST(HeroSkillTexts, ValuesWithoutAHeroAreAnErrorAndZero) {
    testsupport::LogCapture log;
    // With neither a record nor a battle hero there is no damage to scale, so the call logs an
    // error and returns 0 instead of reading through a null pointer.
    EXPECT_EQ(HeroSkill::GetSkillDamageAmount(1, 1, 1, nullptr, nullptr), 0);
    EXPECT_TRUE(log.Contains("HeroSkill.GetSkillDamageAmount was invoked with both HeroData and HeroScript being null."));
    EXPECT_EQ(HeroSkill::GetSkillHealAmount(1, 1, 1, nullptr, nullptr), 0);
    EXPECT_TRUE(log.Contains("HeroSkill.GetSkillHealAmount was invoked with both HeroData and HeroScript being null."));
}

}  // namespace
}  // namespace battleherotest
