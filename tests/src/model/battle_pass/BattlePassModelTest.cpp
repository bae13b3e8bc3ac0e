// The battle pass as the client keeps it from the server's "seasonal_rewards": the counts of
// unclaimed rewards by pass state, the final tier, the unlock at the progression level, the
// activation by a reply and not by a sync, the gold chest's event, the featured hero's shards,
// the auto-claimed rewards, partial or malformed syncs that must leave the pass as it was, and a
// new start that begins from none.

#include <gtest/gtest.h>

#include <string>

#include "src/model/BattlePassModel.h"
#include "src/model/PlayerModel.h"
#include "src/rules/FeaturedHeroReward.h"
#include "tests/support/LogCapture.h"
#include "tests/src/ui/panels/PanelFixture.h"

namespace {

// Text that cannot be parsed fails the test, while valid JSON that is no object quietly gives an
// empty dictionary. Neither case stops the test.
engine::Dictionary Object(std::string_view text) {
    auto parsed = engine::Value::FromJson(text);
    EXPECT_TRUE(parsed) << text;
    const auto* object = parsed ? parsed.Value().TryGet<engine::Dictionary>() : nullptr;
    return object ? *object : engine::Dictionary{};
}

class BattlePassModelTest : public paneltest::InTheMenus {
protected:
    BattlePassModel& Model() { return BattlePassModel::OfRun(); }
    // A sync carries the pass under "seasonal_rewards", and sections of other models may stand
    // beside it.
    void Sync(std::string_view text) { Model().Sync(Object(text)); }
    // A reply hands over the inner object directly, without the "seasonal_rewards" key around it.
    // The two paths differ in more than shape: only a reply raises the activation event.
    void Reply(std::string_view seasonalRewards) { Model().ParseTierStatus(Object(seasonalRewards)); }
    /// Level 2 (the progression quests' level) and a sync of `state`.
    void Accessible(std::string_view state) {
        // Both conditions are needed for access, the unlock level and a sync with a known track.
        RaisePlayerLevel(2);
        Sync(state);
        ASSERT_TRUE(Model().IsBattlePassAccessible());
    }
};

TEST_F(BattlePassModelTest, PremiumRewardsCountOnlyWhileThePassIsActive) {
    Accessible(R"({"seasonal_rewards": {"battle_pass": false, "tiers_status": {"current_tier": 1,
                  "unclaimed_free_tiers": [0, 1], "unclaimed_premium_tiers": [0, 1]}}})");
    // Two free and two premium tiers are waiting, but the premium ones stay out of the count while
    // the pass is inactive: 2 now, 4 once it is active.
    EXPECT_EQ(Model().UnclaimedRewardCount(), 2);
    EXPECT_TRUE(Model().IsFreeRewardClaimable(1));
    EXPECT_FALSE(Model().IsPremiumRewardClaimable(1));
    // This sync brings only the flag. The tier lists from the first one must survive it, or the
    // count would fall to 0 and not rise to 4.
    Sync(R"({"seasonal_rewards": {"battle_pass": true}})");
    EXPECT_EQ(Model().UnclaimedRewardCount(), 4);
    EXPECT_TRUE(Model().IsPremiumRewardClaimable(1));
    EXPECT_FALSE(Model().IsPremiumRewardClaimable(2)) << "a tier not reached";
}

TEST_F(BattlePassModelTest, TheFinalTierOfThirtyIsTwentyNineAndCountsOnlyWhenAccessible) {
    // Tiers are counted from 0, so the last of thirty is 29.
    Sync(R"({"seasonal_rewards": {"tiers_status": {"current_tier": 29}}})");
    ASSERT_LT(PlayerModel::instance()->Level(), 2);
    EXPECT_FALSE(Model().IsBattlePassAccessible()) << "below the unlock level";
    // The tier already stands at 29, so the refusal comes from the missing access alone. Raising
    // the level, with no further sync, turns the answer to true.
    EXPECT_FALSE(Model().DidReachFinalTier());
    RaisePlayerLevel(2);
    ASSERT_EQ(Model().CurrentSeasonalRewardsTrackInfo()->Tiers.size(), 30u);
    EXPECT_TRUE(Model().DidReachFinalTier());
    EXPECT_FALSE(Model().IsBattlePassComplete()) << "the pass is not active";
    Sync(R"({"seasonal_rewards": {"battle_pass": true, "tiers_status": {"current_tier": 28}}})");
    EXPECT_FALSE(Model().DidReachFinalTier());
    // The flag is left out here and stays on from the previous sync. Complete means both an active
    // pass and the final tier.
    Sync(R"({"seasonal_rewards": {"tiers_status": {"current_tier": 29}}})");
    EXPECT_TRUE(Model().IsBattlePassComplete());
}

TEST_F(BattlePassModelTest, AReplysTierOutsideTheTrackIsTakenAsItsNearestTierAndLogged) {
    Accessible(R"({"seasonal_rewards": {"tiers_status": {"current_tier": 3}}})");
    const int finalTier = Model().CurrentSeasonalRewardsTrackInfo()->FinalTier();
    struct Case {
        std::string tier;
        int expected;
    };
    // One step beyond each end, the limits of a 32-bit int, and one tier inside the track as the
    // control. The values are put into the JSON as bare numbers, so they reach the parser
    // unchanged.
    for (const Case& c : {Case{"-1", 0}, Case{"-2147483648", 0}, Case{std::to_string(finalTier + 1), finalTier},
                          Case{"2147483647", finalTier}, Case{"5", 5}}) {
        // A new capture for each case, so that the message of an earlier case cannot satisfy the
        // check of a later one.
        testsupport::LogCapture log;
        Reply(R"({"tiers_status": {"current_tier": )" + c.tier + "}}");
        EXPECT_EQ(Model().CurrentTier(), c.expected) << c.tier;
        EXPECT_EQ(log.Contains("lies outside the track"), c.tier != "5") << c.tier;
        // The reason for the limit: whoever looks up the current tier in the track must get a tier
        // and not null.
        ASSERT_NE(Model().CurrentSeasonalRewardsTrackInfo()->Tier(Model().CurrentTier()), nullptr) << c.tier;
    }
    // A sync reads the tier before the track: the track's own bound applies once it is read.
    Sync(R"({"seasonal_rewards": {"tiers_status": {"current_tier": 900}}})");
    EXPECT_EQ(Model().CurrentTier(), finalTier);
}

TEST_F(BattlePassModelTest, ReachingTheUnlockLevelUnlocksOnceAfterTheFirstSync) {
    int unlocks = 0;
    auto listen = Model().BattlePassUnlocked.Subscribe([&unlocks] { ++unlocks; });
    ASSERT_LT(PlayerModel::instance()->Level(), 2);
    // Even an empty section counts as the first sync. At this level it must not unlock anything,
    // but without it the level-up below would have no pass to unlock.
    Sync(R"({"seasonal_rewards": {}})");
    EXPECT_EQ(unlocks, 0);
    // The unlock comes from the level-up itself, with no new sync in between.
    RaisePlayerLevel(2);
    EXPECT_EQ(unlocks, 1);
    RaisePlayerLevel(4);
    EXPECT_EQ(unlocks, 1) << "later level-ups unlock nothing again";
    EXPECT_TRUE(Model().IsBattlePassAccessible());
}

TEST_F(BattlePassModelTest, ANewStartForgetsTheLastStartsPassAndItsSubscriptions) {
    ASSERT_LT(PlayerModel::instance()->Level(), 2);
    // Every value differs from what a new start has, so a field that was forgotten in the reset
    // shows up below.
    Sync(R"({"seasonal_rewards": {"battle_pass": true, "featured_hero": "Hero05", "accumulated_soft_currency": 120,
                  "tiers_status": {"current_tier": 5, "unclaimed_free_tiers": [4, 5], "unclaimed_premium_tiers": [5]}}})");
    ASSERT_EQ(Model().CurrentTier(), 5);
    int unlocks = 0;
    auto listen = Model().BattlePassUnlocked.Subscribe([&unlocks] { ++unlocks; });
    Model().StartRun(nullptr);
    EXPECT_FALSE(Model().IsBattlePassActive);
    EXPECT_FALSE(Model().IsBattlePassAccessible());
    EXPECT_EQ(Model().CurrentTier(), 0);
    EXPECT_EQ(Model().AccumulatedGold(), 0);
    EXPECT_EQ(Model().UnclaimedRewardCount(), 0);
    EXPECT_EQ(Model().FeaturedHero(), "Hero1");
    EXPECT_EQ(Model().TrackId(), "0");
    EXPECT_EQ(Model().LocalizedBattlePassName(), "") << "no season until the new start's save has loaded";
    // This level-up would have unlocked the pass before the restart. Now it must do nothing, since
    // no sync has arrived in the new start.
    RaisePlayerLevel(2);
    EXPECT_EQ(unlocks, 0) << "the last start's level-up handler is gone";
    EXPECT_FALSE(Model().IsBattlePassAccessible());
}

TEST_F(BattlePassModelTest, AReplyActivatesThePassOnceAndASyncSilently) {
    Accessible(R"({"seasonal_rewards": {"battle_pass": false}})");
    int activations = 0;
    auto listen = Model().BattlePassActivated.Subscribe([&activations] { ++activations; });
    testsupport::LogCapture log;
    // The change from inactive to active raises the event, not the flag as such, which is why the
    // same reply sent again is silent.
    Reply(R"({"battle_pass": true})");
    EXPECT_EQ(activations, 1);
    EXPECT_TRUE(Model().IsBattlePassActive);
    Reply(R"({"battle_pass": true})");
    EXPECT_EQ(activations, 1) << "already active: nothing raised";
    EXPECT_FALSE(log.Contains("already active")) << "and nothing logged";
    // A sync is taken as the full truth in both directions: it can switch the pass off as well as
    // on, and neither raises the event.
    Sync(R"({"seasonal_rewards": {"battle_pass": false}})");
    EXPECT_FALSE(Model().IsBattlePassActive);
    Sync(R"({"seasonal_rewards": {"battle_pass": true}})");
    EXPECT_TRUE(Model().IsBattlePassActive);
    EXPECT_EQ(activations, 1) << "a sync sets the flag without the event";
}

TEST_F(BattlePassModelTest, TheGoldChestRaisesItsEventOnlyWhenItsAmountChanges) {
    Accessible(R"({"seasonal_rewards": {"accumulated_soft_currency": 300}})");
    int updates = 0;
    auto listen = Model().AccumulatedGoldUpdated.Subscribe([&updates] { ++updates; });
    // The amount is the one the sync has already set, so nothing is raised and a listener does not
    // react to a value that stayed the same.
    Reply(R"({"accumulated_soft_currency": 300})");
    EXPECT_EQ(updates, 0);
    Reply(R"({"accumulated_soft_currency": 350})");
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(Model().AccumulatedGold(), 350);
    Reply(R"({"tiers_status": {"current_tier": 2}})");
    EXPECT_EQ(Model().AccumulatedGold(), 350) << "a reply without the chest keeps it";
}

TEST_F(BattlePassModelTest, APartialOrMalformedSyncLeavesThePassAsItWas) {
    Accessible(R"({"seasonal_rewards": {"battle_pass": true, "track_id": "0", "featured_hero": "Hero05",
                  "accumulated_soft_currency": 120, "tiers_status": {"current_tier": 5,
                  "unclaimed_free_tiers": [4, 5], "unclaimed_premium_tiers": [5]}}})");
    int statusUpdates = 0;
    auto listen = Model().TierStatusUpdated.Subscribe([&statusUpdates] { ++statusUpdates; });
    testsupport::LogCapture log;
    // Four ways to bring nothing usable: no section, an empty one, a section that is a number, and
    // a tier status that is a text. None may clear a value or raise the status event.
    for (std::string_view sync : {R"({"player": {"level": 3}})", R"({"seasonal_rewards": {}})",
                                  R"({"seasonal_rewards": 7})", R"({"seasonal_rewards": {"tiers_status": "none"}})"}) {
        Sync(sync);
        EXPECT_TRUE(Model().IsBattlePassActive) << sync;
        EXPECT_EQ(Model().FeaturedHero(), "Hero05") << sync;
        EXPECT_EQ(Model().CurrentTier(), 5) << sync;
        EXPECT_EQ(Model().AccumulatedGold(), 120) << sync;
        EXPECT_EQ(Model().UnclaimedFreeRewards(), (std::set<int>{4, 5})) << sync;
        EXPECT_TRUE(Model().IsBattlePassAccessible()) << sync;
    }
    EXPECT_EQ(statusUpdates, 0);
    EXPECT_TRUE(log.Contains("is not an object")) << "the wrong type is logged";
    // The status object is valid this time, so it is applied entry by entry. The tier "six" is
    // ignored and 5 stays; in the list 1 is kept, "two" and the object are dropped, and 3.0 counts
    // as 3.
    Reply(R"({"tiers_status": {"current_tier": "six", "unclaimed_free_tiers": [1, "two", {}, 3.0]}})");
    EXPECT_EQ(Model().CurrentTier(), 5) << "a tier of the wrong type keeps the current one";
    EXPECT_EQ(Model().UnclaimedFreeRewards(), (std::set<int>{1, 3}));
    // Once a tier status is present, a list missing from it empties the set, which held 5 before.
    // That differs from a sync without any status, which leaves both sets alone.
    EXPECT_TRUE(Model().UnclaimedPremiumRewards().empty()) << "a missing list is an empty set";
    EXPECT_EQ(statusUpdates, 1);
}

TEST_F(BattlePassModelTest, AnUnknownTrackLeavesThePassInaccessible) {
    // The level is reached first, so the unknown track is the only thing that can deny access.
    RaisePlayerLevel(2);
    testsupport::LogCapture log;
    Sync(R"({"seasonal_rewards": {"track_id": "missing"}})");
    EXPECT_FALSE(Model().IsBattlePassAccessible());
    EXPECT_FALSE(Model().DidReachFinalTier());
    EXPECT_TRUE(log.Contains("holds no track \"missing\""));
}

TEST_F(BattlePassModelTest, TheFeaturedHerosShardsGoToTheHeroTheServerNames) {
    struct Case {
        // The placeholder's 10 shards go to the featured hero. For HeroA they join its own 5 to
        // make 15 under one key; for HeroB they become a second entry and HeroA keeps its 5.
        std::string featured;
        std::string expected;
    } cases[] = {{"HeroA", R"({"HeroShards":{"HeroA":15}})"}, {"HeroB", R"({"HeroShards":{"HeroA":5,"HeroB":10}})"}};
    for (const Case& c : cases) {
        // Built anew for each case, because GiveTo changes the dictionary it is given and the
        // placeholder is gone afterwards.
        engine::Dictionary rewards = Object(R"({"HeroShards": {"FeaturedHero": 10, "HeroA": 5}})");
        FeaturedHeroReward::GiveTo(rewards, c.featured);
        EXPECT_TRUE(rewards == Object(c.expected)) << c.featured;
    }
    engine::Dictionary plain = Object(R"({"SoftCurrency": 5})");
    // Rewards without hero shards must come out unchanged, with no empty "HeroShards" entry added.
    FeaturedHeroReward::GiveTo(plain, "HeroA");
    EXPECT_TRUE(plain == Object(R"({"SoftCurrency": 5})"));
}

TEST_F(BattlePassModelTest, TheTracksTiersComeFromTheDocumentWithTheFeaturedHerosShards) {
    Accessible(R"({"seasonal_rewards": {"featured_hero": "Hero07"}})");
    const SeasonalRewardsTrackInfo& track = *Model().CurrentSeasonalRewardsTrackInfo();
    EXPECT_EQ(track.GoldCap, 20000);
    EXPECT_EQ(track.ExchangeRateQuestPoints, 10);
    EXPECT_EQ(track.ExchangeRateGold, 50);
    EXPECT_EQ(track.Tiers[0].PointsToAdvance, 100);
    EXPECT_EQ(track.Tiers[1].DiamondsToSkip, 20);
    // The tier shown to the player counts from 1 while the index counts from 0.
    EXPECT_EQ(track.Tiers[0].DisplayTier(), 1);
    ASSERT_EQ(track.Tiers[29].PremiumRewards.size(), 1u);
    EXPECT_EQ(track.Tiers[29].PremiumRewards[0].itemType, ItemType::Shard);
    // The track names the sync's featured hero, Hero07, so the placeholder has been replaced by
    // the time the tiers are read.
    EXPECT_EQ(track.Tiers[29].PremiumRewards[0].itemId, "Hero07");
    EXPECT_EQ(track.Tiers[29].PremiumRewards[0].amount, 35);
}

TEST_F(BattlePassModelTest, AutoClaimedRewardsAreShownFromTheSyncThatBringsThemAndKeptOverAnEmptyList) {
    Accessible(R"({"seasonal_rewards": {}})");
    EXPECT_FALSE(Model().ShowAutoClaimedRewardsOnStartup());
    // Read before the sync, so that adding the 700 to the player's gold a second time would be
    // noticed.
    const int gold = PlayerModel::instance()->Gold();
    Sync(R"({"seasonal_rewards": {"auto_claimed_rewards": [{"item_type": "SoftCurrency", "amount": 700}]}})");
    ASSERT_TRUE(Model().ShowAutoClaimedRewardsOnStartup());
    EXPECT_EQ(Model().AutoClaimedRewards()[0].amount, 700);
    EXPECT_EQ(PlayerModel::instance()->Gold(), gold) << "the server granted them: they are only shown";
    // An empty list does not clear the earlier rewards, so a later sync cannot remove them before
    // they have been shown.
    Sync(R"({"seasonal_rewards": {"auto_claimed_rewards": []}})");
    EXPECT_TRUE(Model().ShowAutoClaimedRewardsOnStartup());
}

}  // namespace
