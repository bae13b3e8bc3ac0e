// The design read straight from the built-in documents answers the campaign's stages and
// levels, the battle pass, the login calendar, the events and the host's day exactly as the
// game's models answer them, on the same clock: every stage of the layout and of each event,
// the level table's ends, the month's and the day's resets, an event's window and unlock level,
// and the ids and indices the documents lack.

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "src/foundation/DateTimeOffset.h"
#include "src/net/ModelRules.h"
#include "tests/src/net/NetFixture.h"
#include "tests/src/rules/DocumentDesignFixture.h"

namespace {

using engine::Dictionary;
using engine::List;

/// A whole answer as one JSON text, so a difference shows where it lies.
std::string Json(const engine::Value& value) { return engine::ToJson(value); }

// An absent item turns into the bare word none, which no JSON object prints as, so a missing item
// and an empty record stay distinguishable in a comparison.
std::string ItemJson(const std::optional<Dictionary>& item) { return item ? Json(*item) : "none"; }

// A stage that is not there must compare equal only to another that is not there, hence the plain
// word instead of an empty record.
std::string Json(const std::optional<RuleDesign::CampaignStageDesign>& stage) {
    if (!stage) return "none";
    return Json(Dictionary{{"energy", stage->energy}, {"farm", stage->farmRewards}});
}

std::string Json(const std::optional<RuleDesign::CampaignBattleDesign>& battle) {
    if (!battle) return "none";
    // The share is widened to double, which keeps a float's value exactly, so two equal shares
    // print alike and no tolerance is applied.
    return Json(Dictionary{{"firstWin", battle->firstWinRewards},
                           {"opensNextArea", battle->opensNextArea},
                           {"lostShareMax", double(battle->lostShareMax)}});
}

// The tiers keep their order and number in the text, so a track with a tier missing, added or
// moved differs even if the other tiers agree.
std::string Json(const std::vector<RuleDesign::SeasonTier>& tiers) {
    List list;
    for (const RuleDesign::SeasonTier& tier : tiers)
        list.emplace_back(Dictionary{
            {"skip", tier.diamondsToSkip}, {"free", tier.freeRewards}, {"premium", tier.premiumRewards}});
    return Json(list);
}

std::string Json(const RuleDesign::LoginCalendarToday& calendar) {
    List entries;
    // A day without an entry still takes its place in the list. Dropping it would shift the later
    // days and hide which day differs.
    for (const std::optional<Dictionary>& entry : calendar.entries)
        entries.emplace_back(entry ? engine::Value(*entry) : engine::Value(std::string("none")));
    return Json(Dictionary{{"unlockLevel", calendar.unlockLevel},
                           {"month", calendar.month},
                           {"monthIndex", calendar.monthIndex},
                           {"entries", entries}});
}

std::string Json(const std::optional<RuleDesign::EventEnergyOffer>& offer) {
    if (!offer) return "none";
    return Json(Dictionary{
        {"type", offer->energyType}, {"amount", offer->amount}, {"price", offer->price}, {"max", offer->maxPerDay}});
}

// The fields that depend on the clock and the player's level, such as playable, go into the text
// beside the fixed ones, so one comparison covers both.
std::string Json(const std::optional<RuleDesign::EventStageDesign>& stage) {
    if (!stage) return "none";
    return Json(Dictionary{{"chapter", stage->chapterID},
                           {"stage", stage->stageID},
                           {"energyType", stage->energyType},
                           {"playable", stage->playable},
                           {"bonus", stage->bonus},
                           {"energy", stage->energy},
                           {"farm", stage->farmRewards},
                           {"limited", ItemJson(stage->limitedReward)},
                           {"limitedMax", stage->limitedMax},
                           {"firstWin", stage->firstWinRewards},
                           {"limitedEntry", ItemJson(stage->limitedEntry)}});
}

// Each chapter becomes its own inner list, one flag a stage, so chapters of 2 and 3 stages cannot
// read the same as chapters of 3 and 2.
std::string Json(const std::vector<std::vector<bool>>& layout) {
    List chapters;
    for (const std::vector<bool>& chapter : layout) {
        List stages;
        for (bool bonus : chapter) stages.emplace_back(bonus);
        chapters.emplace_back(stages);
    }
    return Json(chapters);
}

DateTimeOffset At(std::string_view text) {
    const std::optional<DateTimeOffset> at = DateTimeText::Parse(text);
    // The expectation records a failure but does not stop the test, so the fallback below keeps an
    // unreadable literal from being dereferenced.
    EXPECT_TRUE(at) << text;
    return at.value_or(DateTimeOffset{});
}

/// The game's models and the documents' design on one clock the test sets.
class DocumentDesignSeason : public ::testing::Test {
protected:
    DocumentDesignSeason() {
        // The source reads now_ at each call instead of copying it, so the engine's clock follows
        // later changes. It is set once all members are built; until then the engine runs on its
        // own source.
        run_.Engine().time().SetUtcSource([this] { return now_.utc; });
    }

    // Moves both sides at once, since the engine's source and the documents' clock both read now_.
    // Nothing has to be rebuilt after a change.
    void SetNow(std::string_view text) { now_ = At(text); }

    // The order of these members matters: run_ is built on the folder, models_ refers to
    // modelRules_, and the documents' clock reads now_. Each must come after what it uses, and is
    // then destroyed before it.
    testsupport::TempFolder folder_;
    nettest::NetRun run_{folder_};
    DateTimeOffset now_ = At("2027-01-12T12:00:00Z");
    const ModelRules modelRules_;
    /// The models' answers, through the interface the rules read.
    const RuleDesign& models_ = modelRules_;
    // Built without host variables, so its answers come from the documents alone. The clock
    // captures the fixture itself and is valid only as long as the fixture lives.
    const DocumentDesign documents_ = rulecases::BuiltInDesign([this] { return now_; });
};

TEST_F(DocumentDesignSeason, ReadsEveryCampaignStageAsTheLayoutModelDoes) {
    int stages = 0;
    for (int area = -1; area <= 7; ++area)
        for (int difficulty = -1; difficulty <= 2; ++difficulty) {
            const int count = models_.CampaignStageCount(area, difficulty);
            // The bounds run one past either end on purpose: with a count of 10, stages -1 to 10
            // are asked. At the edges both sides need only agree on the answer.
            for (int stage = -1; stage <= count; ++stage) {
                // Counts just the stages inside the layout. Without this tally the test could pass
                // on out-of-range indices alone if the counts all came back as zero.
                stages += stage >= 0 && stage < count;
                EXPECT_EQ(Json(documents_.CampaignStage(area, difficulty, stage)),
                          Json(models_.CampaignStage(area, difficulty, stage)))
                    << area << "-" << difficulty << "-" << stage;
                EXPECT_EQ(Json(documents_.CampaignBattle(area, difficulty, stage)),
                          Json(models_.CampaignBattle(area, difficulty, stage)))
                    << area << "-" << difficulty << "-" << stage;
            }
        }
    EXPECT_GT(stages, 0) << "the layout has stages";
    EXPECT_EQ(documents_.AutoBattle().maxStarsPerStage, models_.AutoBattle().maxStarsPerStage);
    EXPECT_EQ(documents_.AutoBattle().stageDailyCap, models_.AutoBattle().stageDailyCap);
}

TEST_F(DocumentDesignSeason, ClimbsAndRewardsTheLevelTableAsThePlayerModelDoes) {
    // Besides ordinary climbs, the rows cover no gain, levels below 1 and the largest gain an int
    // holds. That last row starts from 0 xp, so adding the two still fits in an int.
    const struct {
        int level, xp, gained;
    } climbs[] = {{1, 0, 0},     {1, 0, 24},      {1, 0, 25},  {1, 10, 1000}, {1, 0, INT_MAX},
                  {39, 0, 99999}, {40, 5, 10},    {41, 0, 10}, {0, 0, 10},    {-3, 0, 10}};
    for (const auto& c : climbs) {
        // The answer is a pair with the level reached first, and comparing it whole also checks
        // the xp left over.
        EXPECT_EQ(documents_.PlayerLevelAfter(c.level, c.xp, c.gained), models_.PlayerLevelAfter(c.level, c.xp, c.gained))
            << c.level << " " << c.xp << " +" << c.gained;
    }
    // The ranges include an empty one (5 to 5), a backward one (5 to 3) and starts below level 1,
    // where both sides must still give the same list.
    const std::pair<int, int> rewards[] = {{1, 2}, {1, 5}, {0, 40}, {5, 5}, {5, 3}, {38, 45}, {-2, 1}};
    for (const auto& [from, to] : rewards) {
        EXPECT_EQ(Json(documents_.PlayerLevelUpRewards(from, to)), Json(models_.PlayerLevelUpRewards(from, to)))
            << from << " to " << to;
    }
}

TEST_F(DocumentDesignSeason, ReadsTheSeasonTrackWithItsFeaturedHero) {
    const std::pair<std::string_view, std::string_view> tracks[] = {
        {"0", "Hero07"}, {"0", "Hero01"}, {"missing", "Hero07"}, {"", "Hero07"}};
    for (const auto& [track, hero] : tracks) {
        EXPECT_EQ(Json(documents_.SeasonTrack(track, hero)), Json(models_.SeasonTrack(track, hero)))
            << track << " " << hero;
    }
    // Agreement alone would also hold for two empty tracks, so a known track must have tiers.
    EXPECT_FALSE(documents_.SeasonTrack("0", "Hero07").empty());
}

// The month is the one the next month reset closes: the first reset of a month falls an hour
// after its midnight, so the last hour before it still belongs to the month before.
TEST_F(DocumentDesignSeason, NamesTheCalendarMonthAtTheHostsClock) {
    // The reset comes at 01:00, so 00:30 and 01:30 on 1 February fall on either side of it, and
    // 01:00:00 on 1 January 2028 falls exactly on it.
    const char* times[] = {"2027-01-12T12:00:00Z", "2027-01-31T23:30:00Z", "2027-02-01T00:30:00Z",
                           "2027-02-01T01:30:00Z", "2027-12-31T23:59:00Z", "2028-01-01T01:00:00Z",
                           "2028-02-29T12:00:00Z"};
    for (const char* time : times) {
        SetNow(time);
        EXPECT_EQ(Json(documents_.LoginCalendar()), Json(models_.LoginCalendar())) << time;
    }
    SetNow("2027-02-01T00:30:00Z");
    EXPECT_EQ(documents_.LoginCalendar().monthIndex, 0) << "before the reset it is still January";
    SetNow("2027-02-01T01:30:00Z");
    // The index counts from zero: January is 0 and February 1. An hour after the check above, with
    // the reset passed, it has moved on by one.
    EXPECT_EQ(documents_.LoginCalendar().monthIndex, 1);
}

TEST_F(DocumentDesignSeason, TellsTodayByTheDailyReset) {
    // Half an hour before the 01:00 reset, so the current day still runs from 01:00 on 9 March to
    // 01:00 on 10 March.
    SetNow("2027-03-10T00:30:00Z");
    EXPECT_EQ(documents_.Now(), models_.Now());
    // The list holds both edges of that day, the second before it, an ISO form and texts that are
    // no time. For these the loop asks only for the same answer from both sides.
    const char* times[] = {"Wed, 10-Mar-2027 00:00:00 GMT", "Tue, 09-Mar-2027 01:00:00 GMT",
                           "Tue, 09-Mar-2027 00:59:59 GMT", "Wed, 10-Mar-2027 01:00:00 GMT",
                           "Mon, 08-Mar-2027 12:00:00 GMT", "2027-03-10T00:30:00Z",
                           "not a time",                    ""};
    for (const char* time : times) {
        EXPECT_EQ(documents_.IsToday(time), models_.IsToday(time)) << time;
    }
    // These two fix the edge itself: the reset's own second belongs to the new day, the second
    // before it does not.
    EXPECT_TRUE(documents_.IsToday("Tue, 09-Mar-2027 01:00:00 GMT")) << "the period began at the last reset";
    EXPECT_FALSE(documents_.IsToday("Tue, 09-Mar-2027 00:59:59 GMT"));
    EXPECT_FALSE(documents_.AccountSyncSections()) << "a host of the documents sends the whole state";
}

TEST_F(DocumentDesignSeason, ReadsEveryEventStageAndOfferAsTheEventsModelDoes) {
    const std::vector<std::string> events = {"legendary_archmage_trials", "winter_festival_2026",
                                             "winter_festival_2027", "unknown_event", ""};
    // Before every event, in a festival's preview, during it, and after it ended.
    const char* times[] = {"2025-12-01T00:00:00Z", "2026-12-10T00:00:00Z", "2026-12-20T00:00:00Z",
                           "2027-01-20T00:00:00Z"};
    for (const char* time : times) {
        SetNow(time);
        for (const std::string& event : events) {
            EXPECT_EQ(Json(documents_.EventEnergy(event)), Json(models_.EventEnergy(event))) << event << " " << time;
            EXPECT_EQ(Json(documents_.EventLayout(event)), Json(models_.EventLayout(event))) << event;
            const std::vector<std::vector<bool>> layout = models_.EventLayout(event);
            for (int chapter = -1; chapter <= int(layout.size()); ++chapter) {
                // A chapter outside the layout has no size to read, so the range check must come
                // before the indexing. It is given one stage, which makes the loop ask stages -1
                // to 1.
                const int stages = chapter >= 0 && chapter < int(layout.size()) ? int(layout[size_t(chapter)].size()) : 1;
                for (int stage = -1; stage <= stages; ++stage)
                    for (int level : {1, 4, 5}) {
                        // Levels 4 and 5 lie on either side of the winter festival's unlock level,
                        // so the playable flag is compared both locked and open.
                        EXPECT_EQ(Json(documents_.EventStage(event, chapter, stage, level)),
                                  Json(models_.EventStage(event, chapter, stage, level)))
                            << event << " " << chapter << "-" << stage << " level " << level << " " << time;
                    }
            }
        }
    }
    SetNow("2026-12-20T00:00:00Z");
    EXPECT_TRUE(documents_.EventStage("winter_festival_2026", 0, 0, 5)->playable);
    EXPECT_FALSE(documents_.EventStage("winter_festival_2026", 0, 0, 4)->playable) << "below its unlock level";
    EXPECT_FALSE(documents_.EventEnergy("winter_festival_2027")) << "an event that has not begun sells no energy";
}

// The host's variables stand over the documents' own: the developer server's level cap, reset
// hour, calendar level and star count.
TEST_F(DocumentDesignSeason, TakesTheHostsVariablesOverTheDocuments) {
    // This design reads the same now_ as the fixture, so a later SetNow moves it too. documents_
    // stays without the variables and serves as the contrast below.
    const DocumentDesign host = rulecases::BuiltInDesign(
        [this] { return now_; }, Dictionary{{"MaxPlayerLevel", 10},
                                            {"DailyResetHourOffsetFromMidnight", 6},
                                            {"DailyLoginRewardsUnlockLevel", 7},
                                            {"MaxStarsPerStage", 4},
                                            {"StageFailMaxRewardPercent", 0.5}});
    // From level 9 the huge gain reaches level 10 and the rest is dropped: the pair ends with 0
    // xp, not with the surplus.
    EXPECT_EQ(host.PlayerLevelAfter(9, 0, 1000000), std::pair(10, 0)) << "the climb stops at the host's cap";
    // The same climb without the cap goes past 10, which shows that the variable stops it and not
    // the table.
    EXPECT_GT(documents_.PlayerLevelAfter(9, 0, 1000000).first, 10);
    // At 05:00 the host's 06:00 reset is still ahead, while the documents' 01:00 reset has passed.
    // So 07:00 on 9 March is today for the host and yesterday for the documents.
    SetNow("2027-03-10T05:00:00Z");
    EXPECT_TRUE(host.IsToday("Tue, 09-Mar-2027 07:00:00 GMT")) << "the host's day began at 06:00 yesterday";
    EXPECT_FALSE(documents_.IsToday("Tue, 09-Mar-2027 07:00:00 GMT"));
    EXPECT_EQ(host.LoginCalendar().unlockLevel, 7);
    EXPECT_EQ(host.AutoBattle().maxStarsPerStage, 4);
    // The variable is a fraction, not a number out of 100: 0.5 comes back as a share of one half.
    EXPECT_FLOAT_EQ(host.CampaignBattle(0, 0, 0)->lostShareMax, 0.5f);
}

}  // namespace
