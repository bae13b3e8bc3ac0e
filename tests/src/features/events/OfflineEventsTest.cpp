// The generalized events as the game ships them and played without a server: the built-in
// events and their texts, stage reports answered from the ledger with first-clear, farm and
// limited rewards and the progress replayed into the events model, starts and auto-battles
// that pay the event energy, energy purchases up to the daily limit, and the ledger kept over
// a restart.

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "src/app/GameController.h"
#include "src/battle/controller/BattleStarters.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/devtools/CampaignAutoplay.h"
#include "src/devtools/DeveloperBattle.h"
#include "src/features/events/OfflineEventLedger.h"
#include "src/foundation/ScreenTransition.h"
#include "src/foundation/InfoDocs.h"
#include "src/foundation/ZVConst.h"
#include "src/model/GeneralizedEventModel.h"
#include "src/model/PlayerModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/net/ServerAPI.h"
#include "src/net/ServerController.h"
#include "src/model/Team.h"
#include "tests/src/features/heroes/HeroScreenFixture.h"
#include "tests/support/EndOfBattleTaps.h"

namespace {

using namespace GeneralizedEvents;
using StagePtr = GeneralizedEventModel::StagePtr;

// Sends the event calls of ServerAPI to the offline backend and compares each reply with the
// design values held by the event model. A test gets a stage record from the model, passes it to a
// helper that sends the call and runs a few frames, then sums the items in the reply's
// transaction. The same stage record is read again afterwards, because a successful report also
// writes its progress into the model. Player, model and ledger are shared singletons, so the order
// of calls within a test matters: a stage has to be opened by earlier wins, and a start changes
// what the next report charges.
constexpr const char* kTrials = "legendary_archmage_trials";
// The hero whose shard count is compared before and after the played battle. The sums over reply
// lists look at the item type alone and do not tell one hero's shards from another's.
constexpr const char* kTrialsShard = "Hero15";

/// One list of a reply's transaction.
engine::List TransactionList(const ServerResponse& reply, std::string_view key) {
    // The data pointer may be null, as in a reply without a body. An empty dictionary then takes
    // its place, and the lookup of the key ends in an empty list, which sums to 0.
    const engine::Dictionary* data = reply.Data();
    const auto transaction = data ? ZVTool::GetValueOrEmpty<engine::Dictionary>(ZVConst::SERVER_TRANSACTION, *data)
                                  : engine::Dictionary{};
    return ZVTool::GetValueOrEmpty<engine::List>(key, transaction);
}

/// The summed amount of the list's items of `itemType`; with `limited`, only those marked
/// "limited_reward" (and without it, only the others).
int AmountOf(const engine::List& items, std::string_view itemType, std::optional<bool> limited = std::nullopt) {
    int sum = 0;
    for (const engine::Value& value : items) {
        const auto* item = value.TryGet<engine::Dictionary>();
        // Entries that are not dictionaries and items of another type are skipped, so a list
        // holding several kinds of reward can be asked for one kind at a time.
        if (!item || ZVTool::GetValueOrDefault<std::string>("item_type", *item, "") != itemType) continue;
        const auto data = ZVTool::GetValueOrEmpty<engine::Dictionary>("data", *item);
        // The mark sits in the item's nested "data" dictionary, not on the item itself. An item
        // without that dictionary or without the mark counts as not limited.
        const bool marked = ZVTool::GetValueOrDefault<bool>(GeneralizedEventModel::LIMITED_REWARD_DATA_KEY, data, false);
        // Leaving `limited` out counts marked and unmarked items together. With 10 plain shards
        // and 2 marked ones, no argument gives 12, true gives 2 and false gives 10.
        if (limited && *limited != marked) continue;
        sum += ZVTool::GetValueOrDefault<int>("amount", *item, 0);
    }
    return sum;
}

// The fixture for offline play on top of the hero screen's running game. Its helpers wrap the
// asynchronous server calls so that a test can treat each one as a function returning its reply.
class OfflineEvents : public testsupport::HeroScreenTest {
protected:
    void SetUp() override {
        // The base set-up has to come first: the model and the player used in the next lines are
        // singletons of the game it brings up.
        HeroScreenTest::SetUp();
        ASSERT_NE(Model(), nullptr);
        // The same level is passed to the timer checks further down. Level 3 is too low for the
        // trials, as one of those checks shows.
        RaisePlayerLevel(5);
        // A full legendary pool and diamonds to buy with.
        Player().ResetLegendaryHeroEventEnergyToBase();
    }
    // The instance is looked up at each call instead of being kept in a member, so a test that
    // restarts the game reads the model that is current afterwards.
    static GeneralizedEventModel* Model() { return GeneralizedEventModel::instance(); }
    static PlayerModel& Player() { return *PlayerModel::instance(); }
    static StagePtr Stage(int chapter, int stage) {
        // Looks in the trials only; a festival's stage has to be fetched from the model directly.
        // A missing stage is recorded as a failure, but null is still returned, since an EXPECT
        // does not leave the function.
        StagePtr info = Model()->GetGeneralizedEventStageInfo(kTrials, chapter, stage);
        EXPECT_NE(info, nullptr) << chapter << "/" << stage;
        return info;
    }

    /// Sends `call` with a callback keeping the reply and lets the reply arrive.
    template <class Call>
    ServerResponse Answer(Call call) {
        std::optional<ServerResponse> reply;
        // The callback writes into a local through a reference, so the reply has to arrive during
        // the frames run below, before this function returns.
        call([&reply](const ServerResponse& response) { reply = response; });
        Frames(3);
        EXPECT_TRUE(reply.has_value()) << "the offline backend answers";
        // If no reply came, a made-up one with code 599 is returned in place of reading an empty
        // optional. The failure is already recorded above, so a test that expects a refusal cannot
        // pass unnoticed on it.
        return reply.value_or(ServerResponse(std::string(), 599, "no reply", std::nullopt));
    }
    ServerResponse Report(const StagePtr& stage, const char* result, int stars) {
        // Event, chapter and stage are sent both as indexes and as ids, all taken from one stage
        // record so that they agree. The tests for refused reports call the API directly to send
        // values that do not.
        return Answer([&](ServerAPI::Callback callback) {
            ServerAPI::GeneralizedEvents::CompleteGeneralizedEvents(stage->EventID, stage->ChapterIndex, stage->ChapterID,
                                                                    stage->StageIndex, stage->StageId(), stars, result,
                                                                    engine::Dictionary{}, std::move(callback));
        });
    }
    ServerResponse StartBattle(const StagePtr& stage) {
        // Starts the stage on the server side only; no battle is played. A report sent afterwards
        // finds the energy already paid.
        return Answer([&](ServerAPI::Callback callback) {
            ServerAPI::GeneralizedEvents::StartStage(stage->EventID, stage->ChapterIndex, stage->ChapterID,
                                                     stage->StageIndex, stage->StageId(), {}, std::move(callback));
        });
    }
    ServerResponse AutoBattle(const StagePtr& stage, int battles) {
        return Answer([&](ServerAPI::Callback callback) {
            ServerAPI::GeneralizedEvents::StartAutoBattleStage(stage->EventID, stage->ChapterIndex, stage->ChapterID,
                                                               stage->StageIndex, stage->StageId(), battles,
                                                               std::move(callback));
        });
    }
    /// Wins the stages of chapter 0 from stage 0 up to `last` with three stars each.
    void WinUpTo(int last) {
        // The order matters, because each win opens the stage after it. `last` is included:
        // WinUpTo(1) reports stages 0 and 1. A failed ASSERT here leaves this helper, not the test
        // that called it.
        for (int stage = 0; stage <= last; ++stage) ASSERT_TRUE(Report(Stage(0, stage), "Pass", 3).IsSuccess()) << stage;
    }
};

// ---- the shipped events ----

TEST_F(OfflineEvents, TheGameShipsTheTrialsAndAWinterFestivalForEachYearWithTextsInBothLanguages) {
    const auto english = engine::Value::FromJson(InfoDocs::LoadAsText("LocalizationInfo_English"));
    const auto french = engine::Value::FromJson(InfoDocs::LoadAsText("LocalizationInfo_French"));
    // Both texts must have parsed before their values are read. The dictionary pointers taken next
    // point into these two results, which therefore stay alive for the whole test.
    ASSERT_TRUE(english && french);
    const auto* en = english.Value().TryGet<engine::Dictionary>();
    const auto* fr = french.Value().TryGet<engine::Dictionary>();
    ASSERT_TRUE(en && fr);

    // Collected while walking the events and compared as a whole at the end, so a missing event
    // and an unexpected one both fail the test.
    std::set<std::string> ids;
    for (const auto& event : Model()->GetAllGeneralizedEventItems()) {
        const std::string& id = event->EventItemID();
        ids.insert(id);
        for (const std::string& key : {"GENERALIZED_EVENT_TITLE_" + id, "GENERALIZED_EVENT_DESC_" + id}) {
            EXPECT_TRUE(en->Contains(key)) << key;
            EXPECT_TRUE(fr->Contains(key)) << key;
        }
        ASSERT_GE(event->AllChapters().size(), 3u) << id;
        // These two flags gather over all chapters of an event: one lent hero and one later
        // requirement anywhere are enough.
        bool lendsAHero = false;
        bool laterRequirement = false;
        for (const auto& chapter : event->AllChapters()) {
            // Text keys count chapters from 1 while ChapterIndex counts from 0. Chapter 0 of the
            // trials needs the key GENERALIZED_EVENT_CHAPTER_TITLE_legendary_archmage_trials_1.
            const std::string number = std::to_string(chapter->ChapterIndex + 1);
            for (const std::string& key : {"GENERALIZED_EVENT_CHAPTER_TITLE_" + id + "_" + number,
                                          "GENERALIZED_EVENT_CHAPTER_DESC_" + id + "_" + number}) {
                EXPECT_TRUE(en->Contains(key)) << key;
                EXPECT_TRUE(fr->Contains(key)) << key;
            }
            EXPECT_GE(chapter->Stages.size(), 4u) << id << " " << number;
            EXPECT_LE(chapter->Stages.size(), 8u) << id << " " << number;
            // Reset for each chapter, unlike the two flags above, so every chapter needs a bonus
            // stage of its own.
            bool bonus = false;
            for (const auto& stage : chapter->Stages) {
                bonus = bonus || stage->IsBonusStage;
                lendsAHero = lendsAHero || stage->HasSpecialHero();
                EXPECT_GT(stage->Energy, 0) << stage->StageId();
                EXPECT_FALSE(stage->FarmRewards.empty()) << stage->StageId();
            }
            EXPECT_TRUE(bonus) << id << " chapter " << number << " has a bonus stage";
            EXPECT_TRUE(chapter->LimitedRewardItem.has_value()) << id << " chapter " << number;
            // A requirement on the first chapter does not count here; at least one chapter after
            // it must ask for hero stars or a hero tag.
            if (chapter->ChapterIndex > 0)
                laterRequirement = laterRequirement || chapter->HasHeroStarRequirement() || chapter->HasHeroTagRequirement();
        }
        EXPECT_TRUE(lendsAHero) << id;
        EXPECT_TRUE(laterRequirement) << id;
        // Reachable in the first hours of play.
        EXPECT_LE(event->UnlockLevel(), 6) << id;
    }
    // The trials plus the festivals of 2026 to 2030 make six ids. Shipping another event or
    // another year means extending this set.
    std::set<std::string> expected{kTrials};
    for (int year = 2026; year <= 2030; ++year) expected.insert("winter_festival_" + std::to_string(year));
    EXPECT_EQ(ids, expected);
}

// Asks the timer status for fixed moments passed as arguments, so the result does not depend on
// the clock of the machine or of the game.
TEST_F(OfflineEvents, TheTrialsRunForYearsAndEachFestivalFromMidDecemberAfterAWeekOfPreview) {
    const auto trials = Model()->GetEventInfo(kTrials);
    const auto festival = Model()->GetEventInfo("winter_festival_2027");
    ASSERT_TRUE(trials && festival);
    EXPECT_EQ(trials->EventType(), GeneralizedEventType::LegendaryHeroEvent);
    EXPECT_EQ(festival->EventType(), GeneralizedEventType::HolidayEvent);
    EXPECT_EQ(festival->EventEnergyType(), GeneralizedEventEnergyType::holiday_event_energy);
    struct Case {
        const char* at;
        GeneralizedEventStatus trials;
        GeneralizedEventStatus festival;
    };
    // The moments follow the 2027 festival through its phases: long before, in preview, running
    // and over. It carries the year it starts in, so it is still running on 5 January 2028. The
    // trials stay started throughout, up to the last moment in 2034.
    const Case cases[] = {
        {"2026-06-01T00:00:00Z", GeneralizedEventStatus::Started, GeneralizedEventStatus::NotAvailable},
        {"2027-12-10T00:00:00Z", GeneralizedEventStatus::Started, GeneralizedEventStatus::Preview},
        {"2028-01-05T00:00:00Z", GeneralizedEventStatus::Started, GeneralizedEventStatus::Started},
        {"2028-02-01T00:00:00Z", GeneralizedEventStatus::Started, GeneralizedEventStatus::Completed},
        {"2034-07-01T00:00:00Z", GeneralizedEventStatus::Started, GeneralizedEventStatus::Completed},
    };
    for (const Case& c : cases) {
        const DateTimeOffset now = DateTimeText::Parse(c.at).value();
        // The 5 is the player's level. Time and level are answered in separate fields of the
        // status, and only the time is compared in this loop.
        EXPECT_EQ(trials->GetGeneralizedEventTimerStatus(now, 5).TimeStatus, c.trials) << c.at;
        EXPECT_EQ(festival->GetGeneralizedEventTimerStatus(now, 5).TimeStatus, c.festival) << c.at;
    }
    // At the first moment the trials are already running, so what level 3 reports here comes from
    // the level and not from the date.
    EXPECT_EQ(trials->GetGeneralizedEventTimerStatus(DateTimeText::Parse(cases[0].at).value(), 3).LevelStatus,
              GeneralizedEventStatus::InadequateLevel);
}

// ---- stage reports ----

TEST_F(OfflineEvents, AWonStageGivesItsFirstClearOnceItsFarmEveryTimeAndOpensTheNextStage) {
    // No start is sent before the report, which is why the report itself has to charge the stage's
    // energy.
    const StagePtr first = Stage(0, 0);
    ServerResponse reply = Report(first, "Pass", 3);
    ASSERT_TRUE(reply.IsSuccess());
    const engine::List granted = TransactionList(reply, ZVConst::SERVER_REWARD);
    EXPECT_GT(AmountOf(granted, "soft_currency"), 0);
    // First-clear shards come unmarked and the battle's limited shards come marked, both as
    // "hero_shards". Without the filter the two amounts would be added together and neither could
    // be checked.
    EXPECT_EQ(AmountOf(granted, "hero_shards", false), first->FirstTimeLimitedRewardAmount) << "the first clear's shards";
    EXPECT_EQ(AmountOf(granted, "hero_shards", true), first->LimitedReward->amount) << "one battle's limited shards";
    EXPECT_EQ(AmountOf(TransactionList(reply, ZVConst::SERVER_CONSUMED), "legendary_hero_event_energy"), first->Energy)
        << "no start took the energy: the report charges it";
    // The reply's progression was replayed into the model before the callback.
    EXPECT_TRUE(first->GeneralizedEventStageData().StageCompleted);
    // `first` was fetched before the report and already shows the new stars: the replay writes
    // into the existing stage records and does not replace them.
    EXPECT_EQ(first->GeneralizedEventStageData().StarsReceived, 3);
    EXPECT_TRUE(Stage(0, 1)->GeneralizedEventStageData().StageUnlocked);
    // One win opens one step only. Stage 2 stays closed until stage 1 is won as well.
    EXPECT_FALSE(Stage(0, 2)->GeneralizedEventStageData().StageUnlocked);

    // A second win with fewer stars checks two things at once: the first clear is not repeated,
    // and 2 stars do not overwrite the 3 already earned.
    reply = Report(first, "Pass", 2);
    ASSERT_TRUE(reply.IsSuccess());
    EXPECT_EQ(AmountOf(TransactionList(reply, ZVConst::SERVER_REWARD), "hero_shards", false), 0) << "no second first clear";
    EXPECT_EQ(first->GeneralizedEventStageData().StarsReceived, 3) << "the better stars are kept";
}

// A loss is still a successful call. The reply carries an energy charge and an empty reward list,
// and the stage stays open for another try.
TEST_F(OfflineEvents, ALostBattlePaysItsEnergyAndGivesNothing) {
    const StagePtr first = Stage(0, 0);
    const ServerResponse reply = Report(first, "Fail", 0);
    ASSERT_TRUE(reply.IsSuccess());
    EXPECT_TRUE(TransactionList(reply, ZVConst::SERVER_REWARD).empty());
    EXPECT_EQ(AmountOf(TransactionList(reply, ZVConst::SERVER_CONSUMED), "legendary_hero_event_energy"), first->Energy);
    EXPECT_FALSE(first->GeneralizedEventStageData().StageCompleted);
    EXPECT_TRUE(first->GeneralizedEventStageData().StageUnlocked) << "the replay keeps the first stage open";
}

TEST_F(OfflineEvents, AReportOfAStageNotOpenOrOfAnUnknownStageIsRefused) {
    // On fresh progress only the stages before it could open stage 3, and none of them has been
    // won. The refusal must also leave the model untouched, which the next line checks.
    EXPECT_FALSE(Report(Stage(0, 3), "Pass", 3).IsSuccess()) << "stage 3 is still locked";
    EXPECT_FALSE(Stage(0, 3)->GeneralizedEventStageData().StageCompleted);
    // Sent directly because no stage record exists for chapter 99, so the usual helper would have
    // nothing to read its values from.
    const ServerResponse unknown = Answer([](ServerAPI::Callback callback) {
        ServerAPI::GeneralizedEvents::CompleteGeneralizedEvents(kTrials, 99, "archmage_1", 0, "Area00Stage03", 3, "Pass",
                                                                engine::Dictionary{}, std::move(callback));
    });
    EXPECT_FALSE(unknown.IsSuccess()) << "a chapter index past the table";
    const StagePtr first = Stage(0, 0);
    // Stage 0 is open, and its chapter index, chapter id and stage index are the right ones. The
    // stage id alone is wrong, so the refusal has to come from comparing it.
    const ServerResponse mismatched = Answer([&first](ServerAPI::Callback callback) {
        ServerAPI::GeneralizedEvents::CompleteGeneralizedEvents(kTrials, 0, first->ChapterID, 0, "Area04Stage09", 3,
                                                                "Pass", engine::Dictionary{}, std::move(callback));
    });
    EXPECT_FALSE(mismatched.IsSuccess()) << "a stage id that is not the stage's";
}

TEST_F(OfflineEvents, ABonusStageWonWithoutStarsCountsAsCompletedInTheReplay) {
    // Winning stages 0 and 1 opens the bonus stage 2 and, past it, the regular stage 3. A bonus
    // stage therefore does not block the way.
    WinUpTo(1);
    const StagePtr bonus = Stage(0, 2);
    ASSERT_TRUE(bonus->IsBonusStage);
    ASSERT_TRUE(bonus->GeneralizedEventStageData().StageUnlocked) << "opened with stage 3 by the walk past it";
    // For a bonus stage the win counts even with 0 stars, so completion cannot be derived from the
    // star count alone.
    ASSERT_TRUE(Report(bonus, "Pass", 0).IsSuccess());
    EXPECT_TRUE(bonus->GeneralizedEventStageData().StageCompleted);
    // Another report replays the whole ledger again: the bonus stage stays completed.
    ASSERT_TRUE(Report(Stage(0, 3), "Pass", 3).IsSuccess());
    EXPECT_TRUE(bonus->GeneralizedEventStageData().StageCompleted);
    // Stage 3 was reported while the bonus stage held no stars, and the stage after it opens all
    // the same.
    EXPECT_TRUE(Stage(0, 4)->GeneralizedEventStageData().StageUnlocked);
}

TEST_F(OfflineEvents, TheLimitedRewardStopsAtItsMaximumAndIsCountedOnTheStageAndTheChapter) {
    const StagePtr first = Stage(0, 0);
    ASSERT_TRUE(first->LimitedReward.has_value());
    const int perBattle = first->LimitedReward->amount;
    const int maximum = first->LimitedReward->maxAmount;
    // A share of 0 would keep the loop condition below true forever, so the test stops here in
    // that case.
    ASSERT_GT(perBattle, 0);
    int collected = 0;
    // Runs one battle past the maximum. With a share of 2 and a maximum of 5, battles 0 to 3 are
    // played and must give 2, 2, 1 and 0: the last share is cut to what remains, and then nothing
    // is left.
    for (int battle = 0; battle * perBattle < maximum + perBattle; ++battle) {
        const ServerResponse reply = Report(first, "Pass", 3);
        ASSERT_TRUE(reply.IsSuccess());
        const int share = AmountOf(TransactionList(reply, ZVConst::SERVER_REWARD), "hero_shards", true);
        EXPECT_EQ(share, std::min(perBattle, maximum - collected)) << "battle " << battle;
        collected += share;
    }
    EXPECT_EQ(collected, maximum);
    // The stage counts the limited shares of its battles and leaves its first-clear shards out.
    EXPECT_EQ(first->GeneralizedEventStageData().CollectedLimitedRewardAmount, maximum);
    EXPECT_FALSE(first->IsLimitedRewardRemaining());
    const auto chapter = Model()->GetGeneralizedEventChapterInfo(kTrials, 0);
    ASSERT_NE(chapter, nullptr);
    // The chapter's count does include the first clear. With a maximum of 5 and 10 first-clear
    // shards, the stage shows 5 and the chapter 15.
    EXPECT_EQ(chapter->GeneralizedEventChapterData().CollectedLimitedRewardAmount,
              maximum + first->FirstTimeLimitedRewardAmount);
}

// ---- starts and energy ----

TEST_F(OfflineEvents, AStartTakesTheEnergyOnceAndAShortPoolIsRefusedWithTheEnergyError) {
    const StagePtr first = Stage(0, 0);
    ServerResponse start = StartBattle(first);
    ASSERT_TRUE(start.IsSuccess());
    EXPECT_EQ(AmountOf(TransactionList(start, ZVConst::SERVER_CONSUMED), "legendary_hero_event_energy"), first->Energy);
    // The report after a start must not charge again. It finds the battle paid for and lists no
    // energy among the consumed items.
    const ServerResponse report = Report(first, "Pass", 3);
    ASSERT_TRUE(report.IsSuccess());
    EXPECT_EQ(AmountOf(TransactionList(report, ZVConst::SERVER_CONSUMED), "legendary_hero_event_energy"), 0)
        << "the start paid for this battle";

    // Spends all but one less than the stage costs. With 30 in the pool and a cost of 6, it spends
    // 25 and leaves 5, the largest amount that is still too little.
    Player().SpendLegendaryHeroEventEnergy(Player().LegendaryHeroEventEnergy() - (first->Energy - 1));
    ASSERT_LT(Player().LegendaryHeroEventEnergy(), first->Energy);
    start = StartBattle(first);
    EXPECT_FALSE(start.IsSuccess());
    EXPECT_EQ(start.ErrorCode().errorVal, ZVConst::ERROR_CODE_PLAYER_ENERGY_INSUFFICIENT);
    ASSERT_NE(start.Data(), nullptr);
    // A refusal carries the pool's current amount and its recharge start. The default of -1 cannot
    // be mistaken for a real amount if the key is missing.
    EXPECT_EQ(ZVTool::GetValueOrDefault<int>("legendary_hero_event_energy", *start.Data(), -1),
              Player().LegendaryHeroEventEnergy());
    EXPECT_TRUE(start.Data()->Contains("legendary_hero_event_energy_recharge_start_time"));
}

// The conditions are met one after another on the same stage, with a refused call before each
// step, and the accepted call comes last.
TEST_F(OfflineEvents, AnAutoBattleNeedsAMasteredRegularStageAndPaysEnergyAndTimeStones) {
    const StagePtr first = Stage(0, 0);
    EXPECT_FALSE(AutoBattle(first, 1).IsSuccess()) << "not won yet";
    ASSERT_TRUE(Report(first, "Pass", 2).IsSuccess());
    EXPECT_FALSE(AutoBattle(first, 1).IsSuccess()) << "two stars are not mastery";
    ASSERT_TRUE(Report(first, "Pass", 3).IsSuccess());
    EXPECT_FALSE(AutoBattle(first, 4).IsSuccess()) << "more battles than the panel offers";

    Player().AddTimeStones(5);
    // The two reports above were charged to the pool, so it is refilled before the auto-battle
    // that is meant to succeed.
    Player().ResetLegendaryHeroEventEnergyToBase();
    const ServerResponse reply = AutoBattle(first, 2);
    ASSERT_TRUE(reply.IsSuccess());
    const engine::List granted = TransactionList(reply, ZVConst::SERVER_REWARD);
    const engine::List spent = TransactionList(reply, ZVConst::SERVER_CONSUMED);
    EXPECT_EQ(AmountOf(spent, "legendary_hero_event_energy"), first->Energy * 2);
    // One time stone for each battle, next to the stage's energy for each battle.
    EXPECT_EQ(AmountOf(spent, "time_stones"), 2);
    // Only the gold among the farm rewards is added up, since the stage was cleared before and no
    // first-clear gold may come again. Farm gold of 100 would have to give 200 for two battles.
    int farmGold = 0;
    for (const Item& item : first->FarmRewards)
        if (item.itemType == ItemType::Gold) farmGold += item.amount;
    EXPECT_EQ(AmountOf(granted, "soft_currency"), farmGold * 2);
    EXPECT_GT(AmountOf(granted, "hero_shards", true), 0);
    ASSERT_NE(reply.Data(), nullptr);
    EXPECT_FALSE(reply.Data()->Contains("sync_data")) << "the panel counts an auto-battle's limited rewards itself";

    WinUpTo(1);
    // The bonus stage is won with three stars first, so a lack of stars cannot be the reason for
    // the refusal that follows.
    ASSERT_TRUE(Report(Stage(0, 2), "Pass", 3).IsSuccess());
    EXPECT_FALSE(AutoBattle(Stage(0, 2), 1).IsSuccess()) << "a bonus stage is never auto-battled";
}

TEST_F(OfflineEvents, EventEnergyIsBoughtForDiamondsUpToThePoolsDailyLimit) {
    const auto buy = [this](const std::string& eventID) {
        return Answer([&eventID](ServerAPI::Callback callback) {
            ServerAPI::EventEnergy::BuyEventEnergy(eventID, std::move(callback));
        });
    };
    // A reference to the player's own purchase settings, so the limit, the price and the boost are
    // the ones in force and no numbers are written into the test.
    const PlayerEnergy::EventEnergyPurchase& purchase = Player().legendaryHeroEventEnergyPurchase;
    ASSERT_GT(purchase.maxRefresh, 0);
    // Pays for one purchase more than the limit allows. At 3 purchases of 50 diamonds that is 200,
    // so the refused fourth one cannot fail for want of diamonds.
    Player().AddDiamonds(purchase.currencyRequired * (purchase.maxRefresh + 1));
    for (int bought = 0; bought < purchase.maxRefresh; ++bought) {
        const ServerResponse reply = buy(kTrials);
        ASSERT_TRUE(reply.IsSuccess()) << bought;
        EXPECT_EQ(AmountOf(TransactionList(reply, ZVConst::SERVER_REWARD), "legendary_hero_event_energy"),
                  purchase.boostAmount);
        EXPECT_EQ(AmountOf(TransactionList(reply, ZVConst::SERVER_CONSUMED), "hard_currency"),
                  purchase.currencyRequired);
    }
    EXPECT_FALSE(buy(kTrials).IsSuccess()) << "past the day's purchases";
    EXPECT_FALSE(buy("no_such_event").IsSuccess());
    // Collecting free energy is answered with its own error code and not with silence, so the
    // caller can tell the player why nothing came.
    const ServerResponse free = Answer([](ServerAPI::Callback callback) {
        ServerAPI::EventEnergy::FreeEnergy::CollectFreeEnergy(std::move(callback), kTrials);
    });
    EXPECT_EQ(free.ErrorCode().errorVal, ZVConst::ERROR_CODE_PLAYER_AD_UNVERIFIED) << "no advertisement plays offline";
}

TEST_F(OfflineEvents, AFestivalsBattlesAndPurchasesUseTheHolidayPoolWhileThatYearsFestivalRuns) {
    const DateTimeOffset midFestival = DateTimeText::Parse("2027-12-20T12:00:00Z").value();
    // The game's clock is moved before anything is sent, because whether a festival can be played
    // or bought for depends on the date.
    Engine().time().SetUtcSource([&midFestival] { return midFestival.utc; });
    // The fixture fills the legendary pool only; the festival pays from this one.
    Player().ResetHolidayEventEnergyToBase();
    const StagePtr first = Model()->GetGeneralizedEventStageInfo("winter_festival_2027", 0, 0);
    ASSERT_NE(first, nullptr);
    const ServerResponse report = Report(first, "Pass", 3);
    ASSERT_TRUE(report.IsSuccess());
    EXPECT_EQ(AmountOf(TransactionList(report, ZVConst::SERVER_CONSUMED), "holiday_event_energy"), first->Energy);
    // The pool is chosen by the event: a festival battle must leave the legendary energy out of
    // its consumed items entirely.
    EXPECT_EQ(AmountOf(TransactionList(report, ZVConst::SERVER_CONSUMED), "legendary_hero_event_energy"), 0);
    // The festival's limited reward is diamonds where the trials give hero shards. The mark on the
    // item is the same, so the same filter finds it.
    EXPECT_GT(AmountOf(TransactionList(report, ZVConst::SERVER_REWARD), "hard_currency", true), 0)
        << "the festival's limited diamonds";

    Player().AddDiamonds(Player().holidayEventEnergyPurchase.currencyRequired);
    const auto buy = [this](const char* eventID) {
        return Answer([eventID](ServerAPI::Callback callback) {
            ServerAPI::EventEnergy::BuyEventEnergy(eventID, std::move(callback));
        });
    };
    EXPECT_FALSE(buy("winter_festival_2026").IsSuccess()) << "last year's festival is over";
    const ServerResponse bought = buy("winter_festival_2027");
    ASSERT_TRUE(bought.IsSuccess());
    EXPECT_EQ(AmountOf(TransactionList(bought, ZVConst::SERVER_REWARD), "holiday_event_energy"),
              Player().holidayEventEnergyPurchase.boostAmount);
}

// ---- a battle played ----

TEST_F(OfflineEvents, AWonEventBattleGrantsWhatItsReportGaveAndPaysTheStagesEnergy) {
    const StagePtr first = Stage(0, 0);
    const auto team = Model()->GetGeneralizedEventTeam(Model()->GetUnlockedHeroesForGeneralizedEvents(*first), *first);
    ASSERT_NE(team.first, nullptr);
    // Energy, gold and shards are noted before the battle starts, since the checks at the end
    // compare the player's totals and not a reply.
    const int energy = Player().LegendaryHeroEventEnergy();
    const int gold = Player().Gold();
    const int shards = Hero(kTrialsShard).shards();
    BattleStarters::StartGeneralizedEvent(*GameController::instance(), first, *team.first);
    bool ready = false;
    // Waits at most 1200 frames for the aimer. Story dialogs that come up on the way are skipped,
    // as they would otherwise wait for a tap.
    for (int frame = 0; frame < 1200 && !ready; ++frame) {
        if (engine::Clickable* skip = CampaignAutoplay::StoryDialogSkipButton()) skip->Click();
        ready = DeveloperBattle::AimerIsReady();
        Frames(1);
    }
    ASSERT_TRUE(ready) << "the battle waits for a shot";
    // Ends the battle as won without firing a shot. From here the game sends its own report, which
    // is the part this test is after.
    CoreGameController::instance()->EndGame(ResultEnum::Pass);
    // Both conditions are needed: the menu state alone could hold while the screen is still
    // moving. The wait gives up after 1800.
    ASSERT_TRUE(testsupport::TapThroughTheEndOfBattle(
        Engine(), [] { return GameController::gameState() == GameState::Menu && !TransitionAnimation::IsScreenMoving(); },
        1800))
        << "back in the menu through the end-of-battle panels";

    EXPECT_EQ(Player().LegendaryHeroEventEnergy(), energy - first->Energy) << "the report charged the stage's energy";
    EXPECT_GT(Player().Gold(), gold) << "first-clear and farm gold";
    // The 2 is one battle's limited share on this stage, written as a number. It has to follow if
    // the stage's limited amount is changed in the documents.
    EXPECT_EQ(Hero(kTrialsShard).shards(), shards + first->FirstTimeLimitedRewardAmount + 2)
        << "the first clear's shards and one battle's limited shards";
    EXPECT_TRUE(first->GeneralizedEventStageData().StageCompleted);
    EXPECT_TRUE(Stage(0, 1)->GeneralizedEventStageData().StageUnlocked);
    EXPECT_NE(OfflineEventLedger::OfRun().Stage(kTrials, 0, 0), nullptr);
}

// ---- over a restart ----

TEST_F(OfflineEvents, TheLedgerKeepsThePlayersProgressOverARestart) {
    WinUpTo(1);
    const StagePtr first = Stage(0, 0);
    // Copied into a plain number because the restart below brings up the game anew, and the value
    // must be compared with what the new run rebuilds.
    const int collected = first->GeneralizedEventStageData().CollectedLimitedRewardAmount;
    ASSERT_GT(collected, 0);
    Start();
    const OfflineEventLedger::StageRecord* kept = OfflineEventLedger::OfRun().Stage(kTrials, 0, 1);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->stars, 3);
    // The next report's replay rebuilds what the first run won, nothing lost.
    ASSERT_TRUE(Report(Stage(0, 0), "Fail", 0).IsSuccess());
    // The stages are fetched again after the restart; `first` still belongs to the run before it.
    EXPECT_TRUE(Stage(0, 1)->GeneralizedEventStageData().StageCompleted);
    EXPECT_TRUE(Stage(0, 2)->GeneralizedEventStageData().StageUnlocked);
    // The lost battle reported above adds no limited share, so the count must equal the one from
    // before the restart exactly.
    EXPECT_EQ(Stage(0, 0)->GeneralizedEventStageData().CollectedLimitedRewardAmount, collected);
}

TEST_F(OfflineEvents, ASavedLedgerDropsWhatNoKnownStageHoldsAndKeepsTheRest) {
    // The saved form nests event id, chapter index and stage index, with the indexes as text keys.
    // The entries to be dropped are a stage without stars, a key that is no number, an index past
    // the chapter, a negative chapter and an unknown event.
    const engine::Dictionary saved{
        {"events",
         engine::Dictionary{
             {kTrials, engine::Dictionary{{"0", engine::Dictionary{{"0", engine::Dictionary{{"stars", 2}, {"limited", 4}}},
                                                                   {"1", engine::Dictionary{{"stars", 0}}},
                                                                   {"x", engine::Dictionary{{"stars", 3}}},
                                                                   {"42", engine::Dictionary{{"stars", 3}}}}},
                                          {"-1", engine::Dictionary{{"0", engine::Dictionary{{"stars", 3}}}}}}},
             {"retired_event", engine::Dictionary{{"0", engine::Dictionary{{"0", engine::Dictionary{{"stars", 3}}}}}}}}}};
    OfflineEventLedger& ledger = OfflineEventLedger::OfRun();
    // Loads straight into the ledger in use, so the next report works on these records without a
    // restart.
    ledger.Load(SaveDict<ISavableGame>(saved));
    ASSERT_NE(ledger.Stage(kTrials, 0, 0), nullptr);
    EXPECT_EQ(ledger.Stage(kTrials, 0, 0)->stars, 2);
    EXPECT_EQ(ledger.Stage(kTrials, 0, 0)->limitedCollected, 4);
    EXPECT_EQ(ledger.Stage(kTrials, 0, 1), nullptr) << "no star: never won";
    EXPECT_EQ(ledger.Stage(kTrials, 0, 42), nullptr) << "a stage index past the chapter";
    EXPECT_EQ(ledger.Events().count("retired_event"), 0u) << "an event the documents no longer hold";
    EXPECT_TRUE(log.Contains("[OfflineEventLedger] Dropped the saved stage"));
    // The replay of the next report holds only the kept stage.
    ASSERT_TRUE(Report(Stage(0, 0), "Fail", 0).IsSuccess());
    // The lost battle's 0 stars do not lower the 2 that were loaded.
    EXPECT_EQ(Stage(0, 0)->GeneralizedEventStageData().StarsReceived, 2);
    EXPECT_FALSE(Stage(0, 1)->GeneralizedEventStageData().StageCompleted);
}

}  // namespace
