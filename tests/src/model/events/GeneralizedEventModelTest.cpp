// The timed events as the game keeps them: the records the two documents make, the event's
// status in time and level, the unlock walk and stars, limited rewards, the player's progress
// saved, loaded and replaced by a sync (and kept when a sync lacks it or holds it malformed),
// the event menu's order, the reward search, the event team with its lent hero, and the
// game's own documents.

#include <gtest/gtest.h>

#include "src/foundation/SaveDict.h"
#include "src/features/events/GeneralizedEventActions.h"
#include "src/foundation/ZVConst.h"
#include "src/model/EnergyBoostController.h"
#include "src/model/GeneralizedEventModel.h"
#include "src/model/HeroData.h"
#include "src/model/HeroModel.h"
#include "src/model/PlayerModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/Team.h"
#include "src/model/TeamModel.h"
#include "src/ui/AlertPanelScript.h"
#include "src/features/heroes/TeamSelectPanel.h"
#include "tests/src/ui/panels/PanelFixture.h"

namespace {

using namespace GeneralizedEvents;
using StagePtr = GeneralizedEventModel::StagePtr;

// Both dates lie far from any clock the tests run under, so an event built from them has the same
// status on every run. A fixture event previews and starts at kPast and ends at kFuture, which
// makes it a started one.
constexpr std::string_view kPast = "2000-01-01T00:00:00Z";
constexpr std::string_view kFuture = "2100-01-01T00:00:00Z";

// Text that does not parse fails the test at once, and the caller still gets an empty dictionary
// to go on with. Valid JSON that is no object also gives an empty dictionary, but without a
// failure. The result is a copy because the parsed value dies with this function.
engine::Dictionary Object(std::string_view text) {
    auto parsed = engine::Value::FromJson(text);
    EXPECT_TRUE(parsed) << text;
    const auto* object = parsed ? parsed.Value().TryGet<engine::Dictionary>() : nullptr;
    return object ? *object : engine::Dictionary{};
}

/// One running event, "frost": chapter 0 holds a regular stage, two bonus stages and a regular
/// one, then a last regular stage; chapter 1 holds two stages; chapter 2 one.
constexpr std::string_view kClient = R"({"frost": [
  {"ChapterID": "frost_1", "HeroLevelMax": 12, "HeroStarsMax": 2, "RuneRankMax": 1,
   "Stages": [
    {"StageID": "Area00Stage03", "Energy": 4, "BaseLevel": 3, "Stars3Offset": 2, "Stars2Offset": 5,
     "FirstTimeRewards": {"SoftCurrency": 100, "HardCurrency": 5}, "Rewards": {"SoftCurrency": 20},
     "LimitedRewards": {"SoftCurrency": {"Amount": 50, "Max": 200}}},
    {"StageID": "Area00Stage04", "Rewards": {"HardCurrency": 1}},
    {"StageID": "Area00Stage05", "BonusStage": true},
    {"StageID": "Area00Stage06", "BonusStage": true},
    {"StageID": "Area00Stage07", "SpecialHero": "Hero02"}]},
  {"ChapterID": 2, "HeroStarsMin": 2, "HeroTag": "  ", "HeroRequirement": 2,
   "Stages": [{"StageID": "Area01Stage01", "FirstTimeRewards": {"HardCurrency": 7}}, {"StageID": "Area01Stage02"}]},
  {"ChapterID": "frost_3", "HeroTag": "Human", "HeroRequirement": 1, "Stages": [{"StageID": "Area01Stage03"}]}]})";

// Builds the second document, with the settings of "frost" alone. It ends in two closing braces,
// the event's and then the document's, and a later test relies on this when it inserts another
// event before the last brace.
std::string Info(std::string_view preview, std::string_view start, std::string_view end, int unlockLevel = 1) {
    // The first literal is made a std::string because two plain literals cannot be joined with +.
    // From there on each + has a string on its left.
    return std::string(R"({"frost": {"UnlockLevel": )") + std::to_string(unlockLevel) +
           R"(, "EventPreviewDate": ")" + std::string(preview) + R"(", "EventStartDate": ")" + std::string(start) +
           R"(", "EventEndDate": ")" + std::string(end) +
           R"(", "EventType": "HolidayEvent", "EventEnergyType": "holiday_event_energy"}})";
}

// Every test works on the one shared model instance, so its state would leak from test to test if
// SetUp did not load the small "frost" event anew. Loading the documents also drops the progress,
// so each test starts with stage 0/0 alone unlocked.
class EventModel : public paneltest::InTheMenus {
protected:
    // The base fixture is set up first, since the model is asked for only once the menus'
    // surroundings exist. The ASSERTs end the setup early, so no test body runs against a missing
    // model or half-loaded documents.
    void SetUp() override {
        InTheMenus::SetUp();
        model = GeneralizedEventModel::instance();
        ASSERT_NE(model, nullptr);
        ASSERT_TRUE(model->LoadDocuments(kClient, Info(kPast, kPast, kFuture)));
    }
    // Puts the game's own documents back in the shared model, so that whatever runs next in this
    // process does not find "frost" there.
    void TearDown() override { model->ReadDocuments(); }
    // A missing stage is reported with its indices, but the null pointer is still returned.
    // Progress and others dereference it directly, so a wrong index here ends in a crash after the
    // message. Use the model's lookup itself where null is the expected answer.
    StagePtr Stage(int chapter, int stage) const {
        StagePtr found = model->GetGeneralizedEventStageInfo("frost", chapter, stage);
        EXPECT_NE(found, nullptr) << chapter << "/" << stage;
        return found;
    }
    // Looks the stage up afresh on each call, so a check made after LoadDocuments reads the new
    // record. Do not keep the reference across a reload, which replaces the stages.
    const GeneralizedEventStageData& Progress(int chapter, int stage) const {
        return Stage(chapter, stage)->GeneralizedEventStageData();
    }
    // The chapter lookup is dereferenced without a check, so the index must be one the loaded
    // document has: 0 to 2 for "frost".
    const GeneralizedEventChapterData& ChapterProgress(int chapter) const {
        return model->GetGeneralizedEventChapterInfo("frost", chapter)->GeneralizedEventChapterData();
    }
    /// Which stages of the event are unlocked, "chapter/stage" in order.
    std::vector<std::string> Unlocked() const {
        // Collects from all loaded events, and the text carries no event id. The result is
        // unambiguous only while a single event is loaded, as in the tests that use it.
        std::vector<std::string> unlocked;
        for (const StagePtr& stage : model->GetAllGeneralizedEventStages())
            if (stage->GeneralizedEventStageData().StageUnlocked)
                unlocked.push_back(std::to_string(stage->ChapterIndex) + "/" + std::to_string(stage->StageIndex));
        return unlocked;
    }
    // Reports a finished battle the way the game does, with the stars inside a parameter
    // dictionary. The previous and new counts come back through the two reference arguments and
    // are dropped here; a test that wants them makes the call itself.
    void Win(int chapter, int stage, int stars) {
        int previous = -1;
        int next = -1;
        engine::Dictionary parameters;
        parameters.Set("Stars", stars);
        model->UpdateGeneralizedEventStars(GeneralizedEventStageKey("frost", chapter, stage), previous, next,
                                           parameters);
    }
    GeneralizedEventModel* model = nullptr;
};

// ---- records ----

TEST_F(EventModel, TheDocumentsBuildChaptersStagesRewardsAndDefaults) {
    const auto event = model->GetEventInfo("frost");
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->EventType(), GeneralizedEventType::HolidayEvent);
    EXPECT_EQ(event->EventEnergyType(), GeneralizedEventEnergyType::holiday_event_energy);
    EXPECT_EQ(event->EventPriority(), 1) << "the default priority";
    ASSERT_EQ(event->AllChapters().size(), 3u);
    const auto chapter0 = event->GetChapterInfo(0);
    EXPECT_EQ(chapter0->ChapterID, "frost_1");
    // The cap comes from HeroLevelMax, 12. The document gives no leader skill cap, so the next
    // check sees the default.
    EXPECT_EQ(chapter0->HeroStatCaps.Level(), 12);
    EXPECT_EQ(chapter0->HeroStatCaps.LeaderSkillLevel(), std::optional<int>(1)) << "always a leader cap, 1 by default";
    EXPECT_EQ(event->GetChapterInfo(1)->ChapterID, "2") << "a number taken as text";
    // The tag is two spaces with a HeroRequirement of 2, so the count alone does not make a
    // requirement. The same chapter still has a star requirement, from HeroStarsMin.
    EXPECT_FALSE(event->GetChapterInfo(1)->HasHeroTagRequirement()) << "a blank tag asks nothing";
    EXPECT_TRUE(event->GetChapterInfo(1)->HasHeroStarRequirement());
    EXPECT_TRUE(event->GetChapterInfo(2)->HasHeroTagRequirement());

    const StagePtr first = Stage(0, 0);
    EXPECT_EQ(first->StageId(), "Area00Stage03");
    EXPECT_EQ(first->Energy, 4);
    EXPECT_EQ(first->Stars3Offset, 2);
    // The first-clear rewards hold two entries, gold and diamonds, while the farm rewards come
    // from "Rewards" with its single entry. The two lists must not be mixed up, as a cleared stage
    // goes on giving only the second.
    EXPECT_EQ(first->Rewards().size(), 2u);
    EXPECT_EQ(first->FarmRewards.size(), 1u);
    ASSERT_TRUE(first->LimitedReward.has_value());
    EXPECT_EQ(first->LimitedReward->amount, 50);
    EXPECT_EQ(first->FirstTimeLimitedRewardAmount, 100) << "the first clear's gold counts toward the limited gold";
    // The chapter's maximum adds the stage's limited Max and the gold of its first clear: 200 +
    // 100 = 300. Stage 0/0 is the only one in the chapter with a limited reward, so no other stage
    // adds to it.
    EXPECT_EQ(chapter0->MaxLimitedRewardAmount, 300);
    ASSERT_TRUE(chapter0->LimitedRewardItem.has_value());
    EXPECT_EQ(chapter0->LimitedRewardItem->amount, 300);
    EXPECT_FALSE(event->GetChapterInfo(1)->LimitedRewardItem.has_value());
    EXPECT_EQ(Stage(1, 0)->BaseLevel(), 1) << "the default level";
    EXPECT_TRUE(Stage(0, 4)->HasSpecialHero());
    EXPECT_FALSE(Stage(0, 1)->HasSpecialHero());

    EXPECT_EQ(Unlocked(), std::vector<std::string>{"0/0"}) << "only the first stage starts unlocked";
    EXPECT_TRUE(ChapterProgress(0).ChapterUnlocked);
    EXPECT_FALSE(ChapterProgress(1).ChapterUnlocked);
}

// Indices are zero-based: "frost" has chapters 0 to 2 and chapter 0 has stages 0 to 4, so 3 and 5
// are the first values past the end. Negative indices must give null as well, not wrap around to a
// huge unsigned index.
TEST_F(EventModel, LookupsPastTheTablesAnswerNull) {
    const auto event = model->GetEventInfo("frost");
    EXPECT_EQ(model->GetEventInfo(""), nullptr);
    EXPECT_EQ(model->GetEventInfo("Frost"), nullptr) << "ids are matched exactly";
    EXPECT_EQ(event->GetChapterInfo(-1), nullptr);
    EXPECT_EQ(event->GetChapterInfo(3), nullptr);
    EXPECT_EQ(model->GetGeneralizedEventStageInfo("frost", 0, 5), nullptr);
    EXPECT_EQ(model->GetGeneralizedEventStageInfo("frost", 0, -1), nullptr);
    EXPECT_EQ(model->GetGeneralizedEventStageInfo(nullptr), nullptr);
    // Null has two meanings here: the following chapter exists but is locked, or, as in the next
    // check, there is none. GetPreviousChapter does not look at the lock, since it returns chapter
    // 1 although that is still locked.
    EXPECT_EQ(event->GetNextUnlockedChapter(event->GetChapterInfo(0).get()), nullptr) << "chapter 1 is locked";
    EXPECT_EQ(event->GetNextUnlockedChapter(event->GetChapterInfo(2).get()), nullptr);
    EXPECT_EQ(event->GetPreviousChapter(event->GetChapterInfo(0).get()), nullptr);
    EXPECT_EQ(event->GetPreviousChapter(event->GetChapterInfo(2).get()), event->GetChapterInfo(1));
}

TEST_F(EventModel, AMalformedEventIsLeftOutAndTheOthersStay) {
    struct Case {
        const char* name;
        const char* client;
    };
    // Each case pairs one bad event with a good "ok", so a case passes only if the damage stays
    // within its own event. In the last case the key "frost" comes twice, first well formed and
    // then as 3; the later value holds, so the event is dropped and the earlier chapters do not
    // come back.
    const Case cases[] = {
        {"a chapter without an id", R"({"frost": [{"Stages": []}], "ok": [{"ChapterID": "a", "Stages": [{}]}]})"},
        {"a chapter without stages", R"({"frost": [{"ChapterID": "a"}], "ok": [{"ChapterID": "a", "Stages": [{}]}]})"},
        {"chapters that are no list", R"({"frost": 3, "ok": [{"ChapterID": "a", "Stages": [{}]}]})"},
        {"an event missing from the info", R"({"gone": [], "ok": [{"ChapterID": "a", "Stages": [{}]}]})"},
        {"a chapter that is no object", R"({"frost": [[]], "ok": [{"ChapterID": "a", "Stages": [{}]}]})"},
        {"stages that are no list", R"({"frost": [{"ChapterID": "a", "Stages": {}}], "ok": [{"ChapterID": "a", "Stages": [{}]}]})"},
        {"a repeated event whose last chapters are malformed",
         R"({"frost": [{"ChapterID": "a", "Stages": [{}]}], "ok": [{"ChapterID": "a", "Stages": [{}]}], "frost": 3})"},
    };
    const std::string info = R"({"frost": {}, "ok": {}})";
    for (const Case& c : cases) {
        // The messages are cleared for each case, since otherwise the line logged by an earlier
        // case would satisfy the check for this one.
        log.messages.clear();
        // The result is false as soon as one event is left out, even though "ok" is loaded and
        // usable. False therefore does not mean that nothing was loaded.
        EXPECT_FALSE(model->LoadDocuments(c.client, info)) << c.name;
        EXPECT_TRUE(log.Contains("is left out")) << c.name << ": logged by the reading, before any lookup";
        EXPECT_EQ(model->GetAllGeneralizedEventItems().size(), 1u) << c.name;
        EXPECT_NE(model->GetEventInfo("ok"), nullptr) << c.name;
        EXPECT_TRUE(log.Contains("is left out")) << c.name;
    }
    // Text that cannot be parsed at all leaves the model empty; the "ok" event of the last case
    // does not survive it.
    EXPECT_FALSE(model->LoadDocuments("not json", info));
    EXPECT_TRUE(model->GetAllGeneralizedEventItems().empty());
}

TEST(EventStatus, TimeAndLevelStatusFollowTheDatesStrictly) {
    // The time is passed in, so no real clock takes part. It lies about a hundred years before
    // MaxValue because MaxValue itself stands for a missing date: at() must stay clear of that
    // value and must not overflow when hours are added.
    const DateTimeOffset now = DateTimeOffset::MaxValue() - std::chrono::hours(24 * 365 * 100);
    const auto at = [&](int hours) { return now + std::chrono::hours(hours); };
    const DateTimeOffset never = DateTimeOffset::MaxValue();
    struct Case {
        const char* name;
        DateTimeOffset preview, start, end;
        GeneralizedEventStatus expected;
    };
    // The end is tested before anything else, so an event with its end at -1 is completed even
    // with a preview at +5. Start and end are compared strictly: an event whose end equals now is
    // still running, and one whose start equals now has not started.
    const Case cases[] = {
        {"running", at(-2), at(-1), at(1), GeneralizedEventStatus::Started},
        {"in preview", at(-1), at(1), at(2), GeneralizedEventStatus::Preview},
        {"not shown yet", at(1), at(2), at(3), GeneralizedEventStatus::NotAvailable},
        {"ended whatever the preview says", at(5), at(-2), at(-1), GeneralizedEventStatus::Completed},
        {"no end date never ends", at(-2), at(-1), never, GeneralizedEventStatus::Started},
        {"no start date never starts", at(-2), never, never, GeneralizedEventStatus::Preview},
        {"at the instant of the end it still runs", at(-2), at(-1), at(0), GeneralizedEventStatus::Started},
        {"at the instant of the start it is still in preview", at(-2), at(0), at(1), GeneralizedEventStatus::Preview},
    };
    for (const Case& c : cases) {
        GeneralizedEventItemInfo::Settings settings;
        settings.UnlockLevel = 5;
        settings.EventPreviewTime = c.preview;
        settings.EventStartTime = c.start;
        settings.EventEndTime = c.end;
        const GeneralizedEventItemInfo event(settings);
        // Time and level are answered separately in one result. The level has no influence on
        // TimeStatus, so a player below the unlock level still gets the event's true place in
        // time.
        EXPECT_EQ(event.GetGeneralizedEventTimerStatus(now, 5).TimeStatus, c.expected) << c.name;
        EXPECT_EQ(event.GetGeneralizedEventTimerStatus(now, 5).LevelStatus, GeneralizedEventStatus::AdequateLevel)
            << "exactly at the unlock level";
        EXPECT_EQ(event.GetGeneralizedEventTimerStatus(now, 4).LevelStatus, GeneralizedEventStatus::InadequateLevel);
    }
}

TEST(EventKeys, KeysAreEqualByKindAndFields) {
    const GeneralizedEventStageKey stage("frost", 1, 2);
    const GeneralizedEventChapterKey chapter("frost", 1);
    EXPECT_TRUE(stage == GeneralizedEventStageKey("frost", 1, 2));
    EXPECT_FALSE(stage == GeneralizedEventStageKey("Frost", 1, 2));
    EXPECT_FALSE(stage == GeneralizedEventStageKey("frost", 1, 3));
    EXPECT_TRUE(stage.Equals(&stage));
    EXPECT_FALSE(stage.Equals(nullptr));
    // Both keys name "frost" and chapter 1, so comparing only the shared fields would make them
    // equal. The kind has to be compared as well, and in both directions, or equality would depend
    // on which key is asked.
    EXPECT_FALSE(stage.Equals(&chapter)) << "a stage key and a chapter key never are equal";
    EXPECT_FALSE(chapter.Equals(&stage));
    EXPECT_TRUE(GeneralizedEventChapterKey() == GeneralizedEventChapterKey()) << "two missing ids are equal";
}

// ---- progress ----

TEST_F(EventModel, StarsKeepTheBetterCountUnlessForced) {
    const StagePtr stage = Stage(0, 0);
    // The second argument forces the count. Unforced, 3 followed by 2 stays 3; forced, it drops to
    // 2. The 5 that follows is better than 2 and is taken, but cut to the maximum stars of a
    // stage.
    stage->UpdateStarsReceived(3, false);
    stage->UpdateStarsReceived(2, false);
    EXPECT_EQ(Progress(0, 0).StarsReceived, 3);
    stage->UpdateStarsReceived(2, true);
    EXPECT_EQ(Progress(0, 0).StarsReceived, 2);
    stage->UpdateStarsReceived(5, false);
    EXPECT_EQ(Progress(0, 0).StarsReceived, ServerVarsModel::MaxStarsPerStage);
    const StagePtr other = Stage(0, 1);
    other->UpdateStarsReceived(0, true);
    EXPECT_EQ(other->GeneralizedEventStageData().StarsReceived, 0);
    EXPECT_FALSE(other->GeneralizedEventStageData().StageCompleted) << "no star completes nothing";
}

TEST_F(EventModel, AWinReportsThePreviousAndNewStarsAndAnUnknownStageKeepsNone) {
    Win(0, 0, 2);
    int previous = -1;
    int next = -1;
    engine::Dictionary parameters;
    parameters.Set("Stars", 3);
    model->UpdateGeneralizedEventStars(GeneralizedEventStageKey("frost", 0, 0), previous, next, parameters);
    EXPECT_EQ(previous, 2);
    EXPECT_EQ(next, 3);
    // Chapter 7 does not exist. Both outputs are still written: previous goes from 2 back to 0,
    // and next repeats the 3 stars handed in, so a caller never reads values left over from an
    // earlier call.
    model->UpdateGeneralizedEventStars(GeneralizedEventStageKey("frost", 7, 0), previous, next, parameters);
    EXPECT_EQ(previous, 0);
    EXPECT_EQ(next, 3);
}

TEST_F(EventModel, CompletingAStageUnlocksTheNextRegularStageWithTheBonusStagesBetween) {
    std::vector<std::string> unlockEvents;
    // The list is declared before the subscription because the handler holds a reference to it.
    // Locals are destroyed in reverse order, so the list outlives the handle.
    auto listen = model->OnStageUnlock.Subscribe([&unlockEvents](const StagePtr& stage) {
        unlockEvents.push_back(std::to_string(stage->ChapterIndex) + "/" + std::to_string(stage->StageIndex));
    });
    Win(0, 0, 3);
    EXPECT_EQ(Unlocked(), (std::vector<std::string>{"0/0", "0/1"}));
    // Stages 2 and 3 are bonus stages. The walk from stage 1 opens each of them and goes on until
    // it has opened a regular stage, here 4. If it stopped at the first bonus stage, a player
    // would have to clear that one to get further.
    Win(0, 1, 1);
    EXPECT_EQ(Unlocked(), (std::vector<std::string>{"0/0", "0/1", "0/2", "0/3", "0/4"})) << "both bonus stages and the next";
    EXPECT_FALSE(ChapterProgress(0).ChapterCompleted);
    unlockEvents.clear();
    // Stages 2 and 3 have not been won, yet the chapter counts as completed and the next one
    // opens. Bonus stages do not hold a chapter back.
    Win(0, 4, 2);
    EXPECT_TRUE(ChapterProgress(0).ChapterCompleted);
    EXPECT_TRUE(ChapterProgress(1).ChapterUnlocked);
    EXPECT_EQ(unlockEvents, std::vector<std::string>{"1/0"}) << "the next chapter's first stage, once";
    EXPECT_EQ(model->GetEventInfo("frost")->GetLastUnlockedChapterInfo()->ChapterIndex, 1);
}

// The replay earns 1 star against a record of 3, so it checks three things together: listeners
// hear of the completion again, the unlock walk raises nothing for stage 0/1, which is already
// open, and the better count stays.
TEST_F(EventModel, AReplayRaisesCompletedAgainButUnlocksNothing) {
    Win(0, 0, 3);
    int completed = 0;
    int unlocked = 0;
    auto onCompleted = model->OnStageCompleted.Subscribe([&completed](const StagePtr&) { ++completed; });
    auto onUnlocked = model->OnStageUnlock.Subscribe([&unlocked](const StagePtr&) { ++unlocked; });
    Win(0, 0, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(unlocked, 0);
    EXPECT_EQ(Progress(0, 0).StarsReceived, 3);
}

TEST_F(EventModel, TheFirstClearsLimitedShareCountsOnceAndTheOfferShrinksToWhatIsLeft) {
    const StagePtr stage = Stage(0, 0);
    GeneralizedEventStageData& progress = stage->GeneralizedEventStageData();
    // CompleteStage returns true only for the call that changes the stage from open to completed.
    // The first clear's gold is added to the chapter on that call alone.
    EXPECT_TRUE(progress.CompleteStage());
    EXPECT_FALSE(progress.CompleteStage());
    EXPECT_EQ(ChapterProgress(0).CollectedLimitedRewardAmount, 100) << "the first clear's gold, once";
    // The stage and its chapter keep separate counts. The stage has 170 of its 200, so its offer
    // shrinks from 50 to the 30 left. The chapter has 100 + 170 = 270. The first clear's 100 is
    // not part of the stage's own count, or its limit would already be passed.
    stage->IncrementCollectedLimitedRewardAmount(170, true);
    ASSERT_TRUE(stage->LimitedReward.has_value());
    EXPECT_EQ(stage->LimitedReward->amount, 30);
    EXPECT_EQ(stage->LimitedReward->maxAmount, 200);
    EXPECT_TRUE(stage->IsLimitedRewardRemaining());
    EXPECT_EQ(ChapterProgress(0).CollectedLimitedRewardAmount, 270);
    // The last 30 bring the stage to 170 + 30 = 200, its maximum, and the offer falls to 0.
    // LimitedReward keeps its value even then, so test the remaining amount and not whether the
    // reward is present.
    stage->IncrementCollectedLimitedRewardAmount(30, false);
    EXPECT_FALSE(stage->IsLimitedRewardRemaining());
    EXPECT_EQ(stage->LimitedReward->amount, 0);
    EXPECT_EQ(ChapterProgress(0).CollectedLimitedRewardAmount, 270) << "not counted on the chapter without the flag";
}

// Only items whose data carries the marker key count as limited rewards: two marked items of 50
// give 100, and the plain 20 is ignored although it is gold too. Listeners are told once for the
// whole batch, not once per item. The stage is never completed here, so the chapter gets just
// these 100.
TEST_F(EventModel, AnAutoBattlesMarkedRewardsCountOnTheStageAndItsChapterOnce) {
    int updates = 0;
    auto listen = model->OnLimitedRewardUpdated.Subscribe([&updates](const StagePtr&) { ++updates; });
    engine::Dictionary marked;
    marked.Set(GeneralizedEventModel::LIMITED_REWARD_DATA_KEY, true);
    model->UpdatePotentialLimitedRewardInfo(GeneralizedEventStageKey("frost", 0, 0),
                                            {Item(ItemType::Gold, 50, "", marked), Item(ItemType::Gold, 20),
                                             Item(ItemType::Gold, 50, "", marked)});
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(Progress(0, 0).CollectedLimitedRewardAmount, 100);
    EXPECT_EQ(ChapterProgress(0).CollectedLimitedRewardAmount, 100);
    model->UpdatePotentialLimitedRewardInfo(GeneralizedEventStageKey("frost", 0, 0), {Item(ItemType::Gold, 20)});
    model->UpdatePotentialLimitedRewardInfo(GeneralizedEventStageKey("frost", 9, 0),
                                            {Item(ItemType::Gold, 50, "", marked)});
    EXPECT_EQ(updates, 1) << "nothing marked, or no such stage";
}

// ---- playability ----

TEST_F(EventModel, OnlyAnUnlockedStageOfARunningEventThePlayerMayEnterIsPlayable) {
    EXPECT_TRUE(model->CheckEventStagePlayable(Stage(0, 0).get(), false));
    EXPECT_FALSE(model->CheckEventStagePlayable(Stage(0, 1).get(), false));
    EXPECT_TRUE(log.Contains("because it was locked."));
    EXPECT_FALSE(model->CheckEventStagePlayable(nullptr, false));
    EXPECT_TRUE(log.Contains("because it was null."));
    // Each reload builds new stages and unlocks the first one again, so the lock cannot be what
    // refuses the stage below. The unlock level of 90 is the sole difference from the case that
    // was playable.
    ASSERT_TRUE(model->LoadDocuments(kClient, Info(kPast, kPast, kFuture, 90)));
    EXPECT_FALSE(model->CheckEventStagePlayable(Stage(0, 0).get(), false)) << "the level is too low";
    ASSERT_TRUE(model->LoadDocuments(kClient, Info(kPast, kFuture, kFuture)));
    EXPECT_FALSE(model->CheckEventStagePlayable(Stage(0, 0).get(), false)) << "still in preview";
}

// Whether a stage can be played is seen here through the kind of panel that opens. Panels are
// closed between the steps so that the count of one speaks for the last press alone, and the
// engine is stepped once before looking, to let the panel open.
TEST_F(EventModel, TheBattleButtonOpensTeamSelectionForAPlayableStageAndTheAlertOtherwise) {
    ClosePanelsThatOpenByThemselves();
    GeneralizedEventActions::BattleButtonHandler(*model, Stage(0, 1));
    Engine().Step();
    ASSERT_EQ(Panels().GetAllPanels(true).size(), 1u);
    EXPECT_NE(dynamic_cast<AlertPanelScript*>(Panels().GetAllPanels(true).front()), nullptr) << "a locked stage";
    ClosePanelsThatOpenByThemselves();

    GeneralizedEventActions::BattleButtonHandler(*model, Stage(0, 0));
    Engine().Step();
    ASSERT_EQ(Panels().GetAllPanels(true).size(), 1u);
    EXPECT_NE(dynamic_cast<TeamSelectPanel*>(Panels().GetAllPanels(true).front()), nullptr);
    ClosePanelsThatOpenByThemselves();

    // Stage 0/1 is locked, so the request must stop before it reaches the server. The callback
    // fails the test if an answer arrives, and the log is searched for the request's path, which
    // would show one that was sent but not answered.
    GeneralizedEventActions::StartAutoBattleStage(
        *model, Stage(0, 1), 3,
        [](const ServerResponse&, const std::vector<Item>&, const std::vector<Item>&) { ADD_FAILURE() << "nothing is sent"; });
    Engine().Step();
    EXPECT_NE(dynamic_cast<AlertPanelScript*>(Panels().GetAllPanels(true).front()), nullptr);
    EXPECT_FALSE(log.Contains("/generalized_event/auto_battle"));
}

// ---- saving and syncing ----

TEST_F(EventModel, SavedProgressComesBackAndRecordsOfUnknownStagesAreDropped) {
    Win(0, 0, 3);
    Win(0, 1, 2);
    Stage(0, 0)->IncrementCollectedLimitedRewardAmount(60, true);
    SaveDict<ISavableGame> saved;
    model->Save(saved);
    // Loading the documents again resets the progress, as the check below shows. What is there
    // after Load can then only come from the saved section and not from the wins still in memory.
    ASSERT_TRUE(model->LoadDocuments(kClient, Info(kPast, kPast, kFuture)));
    EXPECT_EQ(Unlocked(), std::vector<std::string>{"0/0"});
    model->Load(saved);
    EXPECT_EQ(Unlocked(), (std::vector<std::string>{"0/0", "0/1", "0/2", "0/3", "0/4"}));
    EXPECT_EQ(Progress(0, 1).StarsReceived, 2);
    EXPECT_TRUE(Progress(0, 1).StageCompleted);
    EXPECT_EQ(Progress(0, 0).CollectedLimitedRewardAmount, 60);
    // The chapter's 160 is the first clear's 100 plus the 60 collected, while the stage's own
    // count is 60. That leaves 200 - 60 = 140 on the stage, more than one full reward, so the
    // offer stays at 50.
    EXPECT_EQ(ChapterProgress(0).CollectedLimitedRewardAmount, 160);
    EXPECT_EQ(Stage(0, 0)->LimitedReward->amount, 50);

    // The event keeps its id but shrinks to one chapter with one stage. The saved records for 0/1
    // and beyond no longer match anything, and loading them must not create stages.
    ASSERT_TRUE(model->LoadDocuments(R"({"frost": [{"ChapterID": "x", "Stages": [{}]}]})",
                                     Info(kPast, kPast, kFuture)));
    model->Load(saved);
    EXPECT_EQ(model->GetAllGeneralizedEventStages().size(), 1u) << "stages gone from the document are dropped";
    SaveDict<ISavableGame> empty;
    ASSERT_TRUE(model->LoadDocuments(kClient, Info(kPast, kPast, kFuture)));
    // The same model loads two files in a row. The second is empty, and nothing of the first may
    // remain: Load replaces the progress and does not merge into it.
    model->Load(saved);
    model->Load(empty);
    EXPECT_EQ(Unlocked(), std::vector<std::string>{"0/0"}) << "a file loaded after another starts afresh";
    EXPECT_EQ(Progress(0, 0).StarsReceived, 0);
}

// A start saves before anything has built the stages, or with only some events built; what it
// writes must be what the same progress writes once they are built, however the file held it.
TEST_F(EventModel, ProgressSavedBeforeTheStagesAreBuiltIsWhatTheBuiltStagesSave) {
    // The wins give the file some variety: 0/1 opens the bonus stages, and 0/4 completes the
    // chapter and opens the next. Together with the 60 collected, the saved lists hold completed,
    // merely unlocked and counted records.
    Win(0, 0, 3);
    Win(0, 1, 2);
    Win(0, 4, 1);
    Stage(0, 0)->IncrementCollectedLimitedRewardAmount(60, true);
    SaveDict<ISavableGame> played;
    model->Save(played);
    const engine::List& playedStages = played.Find("GeneralizedEventStageData")->AsList();
    const engine::List& playedChapters = played.Find("GeneralizedEventChapterData")->AsList();
    ASSERT_GE(playedStages.size(), 3u);

    // The records are made by the real record types and their ToValue, so the hand-made ones have
    // the same form as those the model writes and differ only in the fields set here.
    auto stageRecord = [](std::string eventID, int chapter, int stage, bool unlocked, int stars) {
        GeneralizedEventStageData record(GeneralizedEventStageKey(std::move(eventID), chapter, stage));
        record.StageUnlocked = unlocked;
        record.StarsReceived = stars;
        return record.ToValue();
    };
    auto chapterRecord = [](std::string eventID, int chapter, bool unlocked) {
        GeneralizedEventChapterData record(GeneralizedEventChapterKey(std::move(eventID), chapter));
        record.ChapterUnlocked = unlocked;
        return record.ToValue();
    };
    auto section = [](engine::List stages, engine::List chapters) {
        SaveDict<ISavableGame> saved;
        saved.Set("GeneralizedEventStageData", std::move(stages));
        saved.Set("GeneralizedEventChapterData", std::move(chapters));
        return saved;
    };
    // The odd records are appended after the played ones, so a repeat is read later than the
    // record it repeats. Stage 0/1 was won with 2 stars and its repeat says 1, which makes it
    // visible in the saved text which of the two was kept.
    engine::List odd = playedStages;
    odd.push_back(stageRecord("frost", 0, 9, true, 3));    // past the chapter's stages
    odd.push_back(stageRecord("gone", 0, 0, true, 3));     // an event the documents lack
    odd.push_back(stageRecord("frost", 0, 1, true, 1));    // a repeat: the later one holds
    odd.push_back(stageRecord("frost", 1, 1, false, 0));   // a locked stage
    odd.push_back(engine::Value(3));                       // no record at all
    odd.push_back(stageRecord("thaw", 0, 1, true, 2));     // the second event's
    engine::List oddChapters = playedChapters;
    oddChapters.push_back(chapterRecord("frost", 7, true));
    oddChapters.push_back(chapterRecord("thaw", 1, true));
    oddChapters.push_back(chapterRecord("frost", 0, false));  // the first chapter locked again
    engine::List reversed(playedStages.rbegin(), playedStages.rend());
    engine::List withoutFirst(playedStages.begin() + 1, playedStages.end());

    struct Case {
        const char* name;
        SaveDict<ISavableGame> saved;
    };
    const Case cases[] = {
        {"a first start", SaveDict<ISavableGame>()},
        {"empty lists", section({}, {})},
        {"a played file", played},
        {"records of unknown stages, repeats, locks and junk", section(odd, oddChapters)},
        {"records out of order", section(reversed, playedChapters)},
        {"no record of the first stage", section(withoutFirst, {})},
    };
    // Two events: "frost" and a small "thaw" after it.
    std::string client(kClient);
    // The last closing brace of the text is the document's own, so inserting in front of it adds a
    // second event beside "frost". "thaw" has two stages in its first chapter and one in its
    // second, which makes the "thaw" records above match real places. Its empty settings object is
    // enough for it to load.
    client.insert(client.rfind('}'), R"(, "thaw": [{"ChapterID": "t1", "Stages": [{}, {}]}, {"ChapterID": "t2", "Stages": [{}]}])");
    std::string info = Info(kPast, kPast, kFuture);
    info.insert(info.rfind('}'), R"(, "thaw": {})");
    // Comparing the whole saved section as JSON text catches a difference in any field and in the
    // order of the records, and a failure prints both sides in full.
    auto text = [](const SaveDict<ISavableGame>& saved) { return engine::ToJson(engine::Value(engine::Dictionary(saved))); };
    auto saveNow = [this, &text] {
        SaveDict<ISavableGame> saved;
        model->Save(saved);
        return text(saved);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(model->LoadDocuments(client, info));
        // Asking for all stages builds every event before the load. What is saved after that is
        // the yardstick for the other orders of building and loading in this loop.
        model->GetAllGeneralizedEventStages();
        model->Load(c.saved);
        const std::string built = saveNow();

        ASSERT_TRUE(model->LoadDocuments(client, info));
        model->Load(c.saved);
        // Nothing has been built since the reload, so the records are still held as they were
        // loaded. Saving must not use them up: the same pending records have to fill "frost" on
        // the next lines and "thaw" after it.
        EXPECT_EQ(saveNow(), built) << "nothing built";
        ASSERT_NE(model->GetEventInfo("frost"), nullptr);  // builds that event only
        EXPECT_EQ(saveNow(), built) << "one event built after the load";
        model->GetAllGeneralizedEventStages();
        EXPECT_EQ(saveNow(), built) << "every event built after the load";

        ASSERT_TRUE(model->LoadDocuments(client, info));
        // The mixed case: "thaw" exists when the load comes and takes its records directly, while
        // those of "frost" have to wait. The saved text must still list both as if they had been
        // built together.
        ASSERT_NE(model->GetEventInfo("thaw"), nullptr);
        model->Load(c.saved);
        EXPECT_EQ(saveNow(), built) << "one event built before the load";
    }
}

TEST_F(EventModel, ASyncReplacesTheProgressWithTheServers) {
    Win(0, 0, 3);
    Win(0, 1, 3);
    std::vector<int> limitedCounted;  // the collected amount each update shows
    auto listen = model->OnLimitedRewardUpdated.Subscribe([&limitedCounted](const StagePtr& stage) {
        limitedCounted.push_back(stage->GeneralizedEventStageData().CollectedLimitedRewardAmount);
    });
    // The server names events by id and chapters by index written as text; a stage is known only
    // by its place in completed_stages. Stage 1 goes from the local 3 stars to the server's 2, so
    // a sync is not held to the better count. The third entry has 0 stars and completes nothing.
    model->Sync(Object(R"({"generalized_event_progression": {"frost": {"0": {"completed_stages": [
        {"stage": {"stars": 3}, "limited_rewards": {"SoftCurrency": {"Amount": 40, "Max": 200}}},
        {"stage": {"stars": 2}},
        {"stage": {"stars": 0}}]}}}})"));
    EXPECT_EQ(Progress(0, 0).StarsReceived, 3);
    EXPECT_TRUE(Progress(0, 1).StageCompleted);
    EXPECT_EQ(Progress(0, 1).StarsReceived, 2);
    EXPECT_TRUE(Progress(0, 2).StageUnlocked) << "unlocked by the walk from stage 1";
    EXPECT_FALSE(Progress(0, 2).StageCompleted);
    EXPECT_EQ(Progress(0, 0).CollectedLimitedRewardAmount, 40);
    EXPECT_EQ(ChapterProgress(0).CollectedLimitedRewardAmount, 140) << "the first clear's 100 and the 40 collected";
    EXPECT_EQ(limitedCounted, std::vector<int>{40}) << "the stage's rows redraw with the count";
    EXPECT_TRUE(ChapterProgress(0).ChapterUnlocked);
    EXPECT_FALSE(ChapterProgress(1).ChapterUnlocked);

    // An empty progression is a valid answer meaning no progress, and it resets the event. Leaving
    // the key out altogether means that the sync says nothing about events, and the local progress
    // stays.
    model->Sync(Object(R"({"generalized_event_progression": {}})"));
    EXPECT_EQ(Unlocked(), std::vector<std::string>{"0/0"}) << "an empty progression resets every event";
}

TEST_F(EventModel, ASyncWithoutTheProgressionOrWithItMalformedKeepsTheLocalProgress) {
    Win(0, 0, 3);
    const std::vector<std::string> before = Unlocked();
    // The first sync lacks the key, and each later one breaks the structure at one level: the
    // progression, the event, the chapter's key, the chapter without its list, an entry without
    // its "stage", an entry that is no object. The whole progression must be checked before
    // anything is reset, or a fault found deep inside would leave the local progress half erased.
    const char* syncs[] = {
        R"({"player": {}})",
        R"({"generalized_event_progression": 4})",
        R"({"generalized_event_progression": {"frost": []}})",
        R"({"generalized_event_progression": {"frost": {"first": {"completed_stages": []}}}})",
        R"({"generalized_event_progression": {"frost": {"0": {}}}})",
        R"({"generalized_event_progression": {"frost": {"0": {"completed_stages": [{"stars": 3}]}}}})",
        R"({"generalized_event_progression": {"frost": {"0": {"completed_stages": [5]}}}})",
    };
    for (const char* sync : syncs) {
        model->Sync(Object(sync));
        EXPECT_EQ(Unlocked(), before) << sync;
        EXPECT_EQ(Progress(0, 0).StarsReceived, 3) << sync;
    }
    EXPECT_TRUE(log.Contains("the local progress kept"));
}

TEST_F(EventModel, ASyncPastTheTablesCountsOnlyTheStagesThatExist) {
    // Chapter 9 and the event "elsewhere" do not exist, and chapter 1 is sent three results for
    // its two stages. These are passed over without rejecting the sync, unlike malformed data.
    // Chapter 1 is then complete and opens chapter 2, although nothing in chapter 0 has been
    // cleared.
    model->Sync(Object(R"({"generalized_event_progression": {"frost": {"9": {"completed_stages": [{"stage": {"stars": 3}}]},
        "1": {"completed_stages": [{"stage": {"stars": 1}}, {"stage": {"stars": 1}}, {"stage": {"stars": 1}}]}},
        "elsewhere": {"0": {"completed_stages": []}}}})"));
    EXPECT_TRUE(Progress(1, 0).StageCompleted);
    EXPECT_TRUE(Progress(1, 1).StageCompleted);
    EXPECT_TRUE(ChapterProgress(2).ChapterUnlocked) << "chapter 1 done, chapter 2 open";
    EXPECT_TRUE(Progress(2, 0).StageUnlocked);
}

// ---- menu order, energy, reward search ----

TEST_F(EventModel, TheMenuListsRunningEventsFirstThenPreviewsThenLaterOnesAndNoEndedOne) {
    auto info = [](const char* id, int priority, std::string_view start, std::string_view end, std::string_view preview) {
        return "\"" + std::string(id) + "\": {\"EventPriority\": " + std::to_string(priority) +
               ", \"EventPreviewDate\": \"" + std::string(preview) + "\", \"EventStartDate\": \"" + std::string(start) +
               "\", \"EventEndDate\": \"" + std::string(end) + "\"}";
    };
    // Empty chapter lists are valid, so the events need nothing but ids and settings here. No
    // event type is given either, which is why the lookup by type at the end asks for None.
    const std::string client = R"({"a": [], "b": [], "c": [], "d": [], "e": [], "f": []})";
    const std::string infos = "{" + info("a", 1, kFuture, kFuture, kPast) + ", " +
                              info("b", 2, kPast, "2090-01-01T00:00:00Z", kPast) + ", " +
                              info("c", 1, kPast, kPast, kPast) + ", " +
                              info("d", 2, kPast, "2080-01-01T00:00:00Z", kPast) + ", " +
                              info("e", 1, kPast, "2095-01-01T00:00:00Z", kPast) + ", " +
                              info("f", 0, kFuture, kFuture, kFuture) + "}";
    ASSERT_TRUE(model->LoadDocuments(client, infos));
    std::vector<std::string> order;
    for (const auto& event : model->GetAllSortedGeneralizedEventItems()) order.push_back(event->EventItemID());
    // Status comes first: f has the lowest priority number, 0, but is not even in preview and
    // stands last. Among the running events the lower number leads, so e (1) comes before d and b
    // (both 2), and the tie goes to the earlier end, 2080 before 2090. The ended c is missing.
    EXPECT_EQ(order, (std::vector<std::string>{"e", "d", "b", "a", "f"}));
    // The lookup by type does not follow the menu's order, or it would answer e. It passes over a,
    // which has not started, and gives b.
    EXPECT_EQ(model->GetGeneralizedEventItemInfoByType(GeneralizedEventType::None)->EventItemID(), "b");
}

TEST_F(EventModel, EnergyIsReadFromThePoolOfTheEventsKind) {
    PlayerModel* player = PlayerModel::instance();
    // The pool is filled first so that the amount is known to be above 0. Otherwise a lookup that
    // falls through to its answer for unhandled kinds, also 0, would look right.
    player->ResetHolidayEventEnergyToBase();
    const int energy = player->HolidayEventEnergy();
    ASSERT_GT(energy, 0);
    EXPECT_EQ(model->GetAppropriateEventEnergyAmount(Stage(0, 0).get()), energy);
    EXPECT_EQ(model->IsEnergySufficient(model->GetEventInfo("frost").get(), Stage(0, 0).get()), energy >= 4);
    EXPECT_EQ(model->GetEnergyTextSprite(model->GetEventInfo("frost").get()), "<sprite=26>");
    // The cast picks the overload that takes an event, since a bare nullptr would fit the one for
    // stages as well. Without an event the answer is 0 and a log line, not a crash.
    EXPECT_EQ(model->GetAppropriateEventEnergyAmount(static_cast<const GeneralizedEventItemInfo*>(nullptr)), 0);
    EXPECT_TRUE(log.Contains("not handled in accessor GetAppropriateEventEnergyAmount"));
}

TEST_F(EventModel, TheRewardSearchListsTheStagesThatCanStillGiveTheItem) {
    // HardCurrency in the document is the Diamond item. Stage 0/0 gives it on the first clear (5),
    // 0/1 on every win (1) and 1/0 on the first clear (7). The last two are still locked, so the
    // search does not ask whether a stage can be entered yet.
    auto found = model->GetStagesWithXReward(ItemType::Diamond, "");
    ASSERT_EQ(found.size(), 1u);
    std::vector<std::string> stages;
    for (const StagePtr& stage : found[0].second)
        stages.push_back(std::to_string(stage->ChapterIndex) + "/" + std::to_string(stage->StageIndex));
    EXPECT_EQ(stages, (std::vector<std::string>{"0/0", "0/1", "1/0"}));
    Win(0, 0, 3);
    // Once cleared, 0/0 has only its farm reward left, which is gold, so 0/1 and 1/0 remain. Stage
    // 0/1 would stay even after a win, because its diamond is a regular reward.
    found = model->GetStagesWithXReward(ItemType::Diamond, "");
    EXPECT_EQ(found[0].second.size(), 2u) << "a first clear made is not offered again";
    EXPECT_TRUE(model->GetStagesWithXReward(ItemType::QuestPoint, "").empty());

    ASSERT_TRUE(model->LoadDocuments(kClient, Info(kPast, kPast, kPast)));
    // Check the inner list before using a result: an ended event still gives an entry, with no
    // stages in it, while an item that no stage gives, as above, yields no entries at all.
    found = model->GetStagesWithXReward(ItemType::Diamond, "");
    ASSERT_EQ(found.size(), 1u) << "an ended event is listed";
    EXPECT_TRUE(found[0].second.empty()) << "with nothing to play";
}

// ---- the event team ----

TEST_F(EventModel, TheLentHeroTakesItsOldSlotElseAFreeOneElseTheFirst) {
    HeroModel* heroes = HeroModel::instance();
    TeamModel* teams = TeamModel::instance();
    const StagePtr stage = Stage(0, 4);  // lends Hero02
    std::vector<std::shared_ptr<HeroData>> owned;
    // The heroes are copied so that the team built here works on the test's own objects and not on
    // those the hero model holds.
    for (HeroData* hero : heroes->GetAllUnlockedHeroes()) owned.push_back(std::make_shared<HeroData>(*hero));
    ASSERT_FALSE(owned.empty());
    for (const auto& hero : model->GetUnlockedHeroesForGeneralizedEvents(*stage)) {
        EXPECT_NE(hero->id(), "Hero02") << "the lent hero is not offered as the player's";
        EXPECT_LE(hero->level(), 12) << "capped by the chapter";
    }

    auto [team, lent] = model->GetGeneralizedEventTeam(owned, *stage);
    ASSERT_NE(team, nullptr);
    ASSERT_NE(lent, nullptr);
    EXPECT_EQ(lent->uuid(), GeneralizedEventModel::MOCK_HERO_UUID);
    // Taking the smaller of 12 and the level and comparing it with the level holds exactly when
    // the level is at most 12, the chapter's HeroLevelMax.
    EXPECT_EQ(lent->level(), std::min(12, lent->level())) << "held to the chapter's caps";
    EXPECT_EQ(team->Heroes().size(), size_t(ServerVarsModel::MaxHerosPerTeam));
    // Finds the hero by the address of the object and not by its id, so an owned hero with the
    // same id is not mistaken for the lent one. A hero that is not in the team gives the number of
    // slots, which is why a result below the team size proves that it is there.
    const auto slotOf = [](const Team& t, const HeroData* hero) {
        const auto& slots = t.Heroes();
        return std::find_if(slots.begin(), slots.end(), [hero](const auto& h) { return h.get() == hero; }) - slots.begin();
    };
    const auto first = slotOf(*team, lent.get());
    EXPECT_LT(first, ServerVarsModel::MaxHerosPerTeam);

    // The next time the team is built, the old lent hero's slot is free and taken again.
    auto again = model->GetGeneralizedEventTeam(owned, *stage);
    // The second call returns its own lent hero, so the slot is looked up with the new pointer and
    // compared as a number.
    EXPECT_EQ(slotOf(*again.first, again.second.get()), first);

    // A full team of owned heroes gives up slot 0.
    std::vector<std::shared_ptr<HeroData>> full;
    // Heroes with the lent hero's id are skipped, so the team is filled with others only and has
    // neither an old lent slot nor a free one. If the player owns too few heroes to fill a team,
    // this part is not run.
    for (size_t i = 0; i < owned.size() && full.size() < size_t(ServerVarsModel::MaxHerosPerTeam); ++i)
        if (owned[i]->id() != "Hero02") full.push_back(owned[i]);
    if (full.size() == size_t(ServerVarsModel::MaxHerosPerTeam)) {
        teams->GetTeam(ZVConst::DEFAULT_GENERALIZED_EVENT_TEAM_KEY)->SetHeroes(full);
        auto replaced = model->GetGeneralizedEventTeam(owned, *stage);
        EXPECT_EQ(slotOf(*replaced.first, replaced.second.get()), 0);
    }
    EXPECT_EQ(model->GetGeneralizedEventTeam(owned, *Stage(0, 0)).second, nullptr) << "a stage that lends nobody";
}

// ---- the game's own documents ----

TEST_F(EventModel, TheGamesOwnDocumentsLoadWholeWithARunningLegendaryHeroEvent) {
    // Replaces the fixture's "frost" with the documents the game ships, so this test checks the
    // data as well as the code. An edit to those documents that breaks an event shows up here.
    model->ReadDocuments();
    EXPECT_FALSE(log.Contains("is left out"));
    ASSERT_FALSE(model->GetAllGeneralizedEventItems().empty());
    const auto legendary = model->GetGeneralizedEventItemInfoByType(GeneralizedEventType::LegendaryHeroEvent);
    ASSERT_NE(legendary, nullptr) << "a player always has the legendary-hero event";
    // Two separate paths must name the same event: the search by type and the controller behind
    // energy purchases. If they differed, energy could be bought for an event other than the one
    // shown.
    EXPECT_EQ(EnergyBoostController::StartedEventID(ItemType::LegendaryHeroEventEnergy), legendary->EventItemID())
        << "its energy purchases name it";
    for (const auto& event : model->GetAllGeneralizedEventItems()) {
        EXPECT_NE(event->EventEnergyType(), GeneralizedEventEnergyType::None) << event->EventItemID();
        EXPECT_GE(event->AllChapters().size(), 3u) << event->EventItemID();
        // A date that is missing is held as MaxValue, and such an event would never start. A start
        // below it shows that the text was really read as a date.
        EXPECT_LT(event->EventStartTime(), DateTimeOffset::MaxValue()) << "its dates parse: " << event->EventItemID();
    }
}

}  // namespace
