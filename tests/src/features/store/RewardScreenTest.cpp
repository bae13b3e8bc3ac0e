// The reward tiles and the reward screens in the menus, driven by taps on their real buttons:
// the order of a reward list, the effect tiers and colours a tile keeps, its click action, the
// pop-in, the reveal press by press with its sounds and counter, and the way out, with the
// level-up panel, the top bar rolled back and the rewards flown to it.

#include <gtest/gtest.h>

#include <algorithm>

#include <optional>
#include <string>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/resources/Templates.h"
#include "src/features/store/PlayerLevelUpRewardPanelScript.h"
#include "src/ui/UnlockRevealAnimations.h"
#include "src/model/DailyLoginRewardsModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/features/store/RewardItemBackgroundScript.h"
#include "src/features/store/RewardItemScript.h"
#include "src/foundation/ZVText.h"
#include "src/ui/NotificationBadgeScript.h"
#include "tests/src/features/store/RewardScreenFixture.h"
#include "src/features/store/StorePanels.h"

namespace {

using rewardtest::RewardScreenTest;

// Drives reward tiles and reward screens through their real buttons and compares what they show
// with the player's data. Tile tests instantiate one tile from the panel's template and call it
// directly. Screen tests grant items first, then open the screen, so the model already holds the
// rewards while the top bar still has to count them up. Time passes through Frames and RunSeconds,
// so a check placed after too few or too many frames sees another stage of an animation. Kinds
// reduces items to strings such as "Gold" or "Shard Hero15", leaving out amounts and custom data,
// so that orders compare readably.
std::vector<std::string> Kinds(const std::vector<Item>& items) {
    std::vector<std::string> kinds;
    for (const Item& item : items) kinds.push_back(ZVTool::GetEnumString(item.itemType) + (item.itemId.empty() ? "" : " " + item.itemId));
    return kinds;
}

// Adds direct access to a single tile, without a reward screen around it, to the fixture of the
// screen tests.
class RewardTiles : public RewardScreenTest {
protected:
    // Throws where a test body would use ASSERT, because gtest's fatal assertions return without a
    // value and do not compile in a function that returns a reference. GoogleTest reports the
    // exception as a failure of the running test.
    RewardItemBackgroundScript& NewTile() {
        engine::GameObject* made = engine::Templates::Instantiate(MainQuestRewardPanelScript::kTileTemplate);
        if (!made || !made->GetComponent<RewardItemBackgroundScript>()) throw std::runtime_error("no reward tile template");
        return *made->GetComponent<RewardItemBackgroundScript>();
    }
};

// A chest splits the list into runs and each run is sorted by itself. In the first case Gold stays
// ahead of the chest, while the rune and the shards behind it swap places.
TEST_F(RewardTiles, ChestsSeparateTheRunsThatSortByBonusThenKindThenQuality) {
    struct Case {
        const char* name;
        std::vector<Item> rewards;
        std::vector<std::string> sorted;
    };
    // The chest_bonus flag in the custom data is what sends these diamonds to the end of their
    // run; without an item id, Kinds shows them as plain "Diamond".
    const Item bonusDiamonds(ItemType::Diamond, 5, "", engine::Dictionary{{"chest_bonus", true}});
    const Case cases[] = {
        {"a chest keeps its place",
         {Item(ItemType::Gold, 10), Item(ItemType::Chest, 1), Item(ItemType::Rune, 1, "RuneVitalityEpic"),
          Item(ItemType::Shard, 3, "Hero15")},
         {"Gold", "Chest", "Shard Hero15", "Rune RuneVitalityEpic"}},
        {"a chest bonus ends its run", {bonusDiamonds, Item(ItemType::Energy, 5), Item(ItemType::QuestPoint, 1)},
         {"QuestPoint", "Energy", "Diamond"}},
        {"richer, rarer first",
         {Item(ItemType::Potion, 1, "ExperiencePotionSmall"), Item(ItemType::Potion, 1, "ExperiencePotionHuge"),
          Item(ItemType::Shard, 1, "Hero01"), Item(ItemType::Shard, 1, "Hero15")},
         {"Shard Hero15", "Shard Hero01", "Potion ExperiencePotionHuge", "Potion ExperiencePotionSmall"}},
    };
    // The case name is streamed into the failure message, since the compared strings alone do not
    // tell which rule broke.
    for (const Case& c : cases) EXPECT_EQ(Kinds(MainQuestRewardPanelScript::SortRewards(c.rewards)), c.sorted) << c.name;
}

// One tile is initialised again and again, so the order of the steps is part of the test: the
// TimeStone has no tier of its own and is expected to show Tier3 and the potion colours left by
// the step before it.
TEST_F(RewardTiles, AKindWithoutATierKeepsTheTierAndColoursOfTheItemShownBefore) {
    RewardItemScript& tile = *NewTile().GetRewardItemScript();
    struct Step {
        Item item;
        RewardTier tier;
        engine::Color min, max;
    };
    // The expected colours are copied from the tile before its first Init. The chest_bonus flag
    // lifts the same 50 gold from Tier1 to Tier3 but keeps the gold colours, while limited_reward
    // keeps Tier1 and replaces the colours.
    const Step steps[] = {
        {Item(ItemType::Potion, 1, "ExperiencePotionSupreme"), RewardTier::Tier3, tile.potionColour.min,
         tile.potionColour.max},
        {Item(ItemType::TimeStone, 2), RewardTier::Tier3, tile.potionColour.min, tile.potionColour.max},
        {Item(ItemType::Rune, 1, "RuneVitalityEpic"), RewardTier::Tier2, tile.runeColour.min, tile.runeColour.max},
        {Item(ItemType::Gold, 50), RewardTier::Tier1, tile.goldColour.min, tile.goldColour.max},
        {Item(ItemType::Gold, 50, "", engine::Dictionary{{"chest_bonus", true}}), RewardTier::Tier3, tile.goldColour.min,
         tile.goldColour.max},
        {Item(ItemType::Gold, 50, "", engine::Dictionary{{"limited_reward", true}}), RewardTier::Tier1,
         RewardItemScript::LimitedRewardMinColour, RewardItemScript::LimitedRewardMaxColour},
    };
    // Moving a step changes what a kind without a tier inherits: with the TimeStone after the
    // rune, its expected tier would be Tier2 and its colours the rune's.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.item.ToString());
        // Both options matter here: the effect is asked for with useRewardPs, and the plain Init
        // after the loop shows that without options there is no effect object.
        ASSERT_TRUE(tile.Init(step.item, {}, {.useRewardPs = true, .isCenterItem = true}));
        EXPECT_EQ(tile.Tier(), step.tier);
        EXPECT_EQ(tile.rewardPsColourMin, step.min);
        ASSERT_NE(tile.FinalReward(), nullptr) << "the tier's effect shows";
        auto* glow = tile.FinalReward()->GetComponentInChildren<engine::ParticleSystem>(true);
        ASSERT_NE(glow, nullptr);
        // Each spark is born between the kind's two colours.
        EXPECT_TRUE(glow->HasRandomStartColor());
        // Sparks left from before are dropped, so the colours sampled below belong to sparks born
        // during the next 30 frames, half a second at 60 frames per second.
        glow->Clear();
        Frames(30);
        const std::vector<engine::Color> born = glow->ParticleStartColors();
        // Without this check an effect that emits nothing would pass, because the loop over its
        // sparks would have nothing to compare.
        ASSERT_FALSE(born.empty());
        for (const engine::Color& c : born)
            for (auto channel : {&engine::Color::r, &engine::Color::g, &engine::Color::b}) {
                // The two colours are not ordered channel by channel: the minimum colour may have
                // more red than the maximum one. The bounds are therefore taken per channel, with
                // a small allowance for rounding.
                EXPECT_GE(c.*channel, std::min(step.min.*channel, step.max.*channel) - 1e-4f);
                EXPECT_LE(c.*channel, std::max(step.min.*channel, step.max.*channel) + 1e-4f);
            }
        EXPECT_EQ(tile.amountText->cachedText.value_or(""), std::to_string(step.item.amount)) << "a plain decimal amount";
    }
    // The same tile showed an effect a moment ago, so a null result proves that Init removes the
    // earlier effect and does not merely skip making a new one.
    tile.Init(Item(ItemType::Gold, 1));
    EXPECT_EQ(tile.FinalReward(), nullptr) << "no effect unless asked";
}

// Fading must act on the alpha alone. The test follows one text through the shown, collected and
// restored states and checks brightness apart from alpha, so a fade that also brightened the ink
// would fail.
TEST_F(RewardTiles, TheAmountIsDarkOnThePaleTileAndStaysDarkWhenCollectedOrShownAgain) {
    RewardItemScript& tile = *NewTile().GetRewardItemScript();
    ASSERT_TRUE(tile.Init(Item(ItemType::Gold, 1000)));
    ZVText& amount = *tile.amountText;
    EXPECT_EQ(amount.cachedText.value_or(""), "1000");
    // Weighted sum of the linear channels: green counts most and blue least, white gives 1 and
    // black 0. The limit of 0.3 accepts a range of dark inks without fixing one shade.
    const auto luminance = [](engine::Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
    EXPECT_LT(luminance(amount.GetColour()), 0.3f) << "ink, not white, on the tile's pale face";
    EXPECT_FLOAT_EQ(amount.GetColour().a, 1);

    tile.FadeRewardSprite();
    EXPECT_LT(luminance(amount.GetColour()), 0.3f) << "a collected reward's amount fades, still in ink";
    EXPECT_LT(amount.GetColour().a, 1);
    tile.UnfadeRewardSprite();
    // Compares the whole colour, alpha included, so an unfade that left the text partly
    // transparent fails here.
    EXPECT_EQ(amount.GetColour(), tile.amountColour);
    EXPECT_LT(luminance(amount.GetColour()), 0.3f);
}

// The counter shows the shards the player owns against the hero's requirement, not the two shards
// in the reward. An unknown hero id makes Init return false, so callers have to look at its
// result.
TEST_F(RewardTiles, ShardTilesCountTheHerosShardsAndAnUnknownHeroIsRefused) {
    RewardItemScript& tile = *NewTile().GetRewardItemScript();
    HeroData& hero = Hero("Hero05");
    const int required = heroes->GetShardsRequirementForHero(hero);
    // Keeps the test on the branch below the requirement; with enough shards the colour for a
    // requirement not reached, checked below, would be the wrong expectation.
    ASSERT_GT(required, hero.shards());
    ASSERT_TRUE(tile.Init(Item(ItemType::Shard, 2, "Hero05")));
    EXPECT_EQ(tile.inventoryText->cachedText.value_or(""), std::to_string(hero.shards()) + "/" + std::to_string(required));
    EXPECT_EQ(tile.inventoryText->GetColour(), tile.inventoryNotReachedColor);
    EXPECT_TRUE(tile.inventoryDisplayContainerGO->ActiveSelf());
    EXPECT_FALSE(tile.Init(Item(ItemType::Shard, 2, "NoSuchHero")));
}

// The frame and the tile inside it treat an empty action differently. Init on the frame replaces
// the action, and an empty one clears it; Init on the tile with no action leaves the earlier one
// in place.
TEST_F(RewardTiles, TheFramesActionIsTheOneTapActionAndANullTileActionKeepsTheEarlierOne) {
    RewardItemBackgroundScript& frame = NewTile();
    int first = 0, second = 0;
    frame.Init(RewardLocation::StageListItem, [&] { ++first; });
    EXPECT_TRUE(frame.stageListRewardContainer->ActiveSelf());
    EXPECT_EQ(frame.stageListFirstRewardText->cachedText.value_or(""), "SHORT_1ST_TIME");
    ASSERT_TRUE(frame.clickableArea->Click());
    // The second Init also has to undo the first location's look: the stage list container goes
    // off again and the limited banner comes on.
    frame.Init(RewardLocation::LimitedRewardStageListItem, [&] { ++second; });
    EXPECT_FALSE(frame.stageListRewardContainer->ActiveSelf());
    EXPECT_TRUE(frame.limitedBannerGo->ActiveSelf());
    ASSERT_TRUE(frame.clickableArea->Click());
    // Had the second Init added its action to the first, the second tap would have run both and
    // this count would be 2.
    EXPECT_EQ(first, 1) << "replaced, not added";
    EXPECT_EQ(second, 1);

    RewardItemScript& tile = *frame.GetRewardItemScript();
    int tileTaps = 0;
    tile.Init(Item(ItemType::Gold, 1), [&] { ++tileTaps; });
    // Shows another item without passing an action. The tap that follows still reaches the lambda
    // given with the gold, so a tile that is reused carries its old action along unless a new one
    // is given.
    tile.Init(Item(ItemType::Diamond, 1));
    tile.clickItem->Click();
    EXPECT_EQ(tileTaps, 1) << "a null action leaves the earlier one";

    frame.Init(RewardLocation::Default, {});
    EXPECT_FALSE(frame.HasClickAction());
    // Disabling the area matters as well as clearing the action: an enabled area with nothing to
    // do would still take the tap from whatever lies behind the tile.
    EXPECT_FALSE(frame.clickableArea->Enabled()) << "a tile without an action lets taps through";
}

// Scale over time at 60 frames per second: 2 at the start, about 1.5 after 0.1 s, about 2 again
// after 0.2 s. The texts start growing only then and reach full size within the next 12 frames.
TEST_F(RewardTiles, TheCentreTilePopsFromTwoToOneAndAHalfAndBackThenItsTextsGrow) {
    RewardItemScript& tile = *NewTile().GetRewardItemScript();
    tile.Init(Item(ItemType::Gold, 5), {}, {.isCenterItem = true});
    tile.StartRoutine(tile.PlayGetItemAnimation());
    // Read before a frame has passed, so StartRoutine must run the routine up to its first wait at
    // once.
    EXPECT_FLOAT_EQ(tile.transform().LocalScale().x, 2);
    Frames(6);  // 0.1 s
    // The tolerance of 0.1 allows for the routine being a frame or so ahead of or behind the exact
    // turning point.
    EXPECT_NEAR(tile.transform().LocalScale().x, 1.5f, 0.1f);
    Frames(6);
    EXPECT_NEAR(tile.transform().LocalScale().x, 2, 0.1f);
    Frames(2);
    EXPECT_LT(tile.amountText->transform().LocalScale().x, 0.5f) << "the texts start from nothing";
    Frames(10);
    EXPECT_NEAR(tile.amountText->transform().LocalScale().x, 1, 0.01f);
}

// ---- the reward screen ---------------------------------------------------------------------------

TEST_F(RewardScreenTest, AnEmptyGrantOpensNoRewardScreen) {
    // Callers have to expect null here: an empty reward list is refused with a log line, not shown
    // as an empty panel.
    EXPECT_EQ(StorePanels::CreateRewardPanel({}), nullptr);
    EXPECT_TRUE(log.Contains("Trying to create a reward panel with no rewards.  Aborting panel creation."));
}

// Follows one screen from the chest's arrival to the counted-up top bar. GrantItems has already
// paid the rewards when the screen opens, so from then on the player's gold and the gold on the
// bar are separate values.
TEST_F(RewardScreenTest, EachTapRevealsOneRewardWithARisingCoinAndTheWayOutFliesThemToTheTopBar) {
    ShowGoldOnTheTopBar();
    // Read before the grant, because afterwards the model already includes the 120 gold and the
    // value the bar rolls back to could not be told from it.
    const int goldBefore = PlayerModel::instance()->Gold();
    Grant grant = GrantItems({Item(ItemType::Gold, 120), Item(ItemType::Diamond, 4), Item(ItemType::ShardDust, 30)});
    MainQuestRewardPanelScript* screen =
        StorePanels::CreateRewardPanel({.rewards = grant.items, .prependChestAnimation = true});
    ASSERT_NE(screen, nullptr);
    engine::Clickable& next = ButtonNamed(screen->gameObject(), "ContinueButton");
    // Four entries for three rewards: the opening chest is put in front, and the rewards follow in
    // sorted order, not in the order they were granted.
    ASSERT_EQ(Kinds(screen->AllItems()), (std::vector<std::string>{"Chest DummyRewardScreenChest", "Diamond", "Gold", "ShardDust"}));
    Tap(next);
    EXPECT_EQ(screen->CurrentRewardIncrement(), 0) << "a tap while the chest arrives does nothing";
    RunSeconds(0.35);
    // Waits for the opening itself instead of a fixed time, with 120 frames as the limit. Stopping
    // at the first opening matters, since the checks for press 1 below read the state right after
    // it.
    for (int frame = 0; frame < 120 && screen->ChestOpenings() < 1; ++frame) Frames(1);
    ASSERT_EQ(screen->ChestOpenings(), 1) << "the opening chest drops in and opens by itself";

    NotificationBadgeScript& badge = *screen->rewardCountNotificationBadgeScript;
    // The pitch rises by 0.075 with each press, from 1 + 0.075 at the chest to 1 + 4 * 0.075 = 1.3
    // at the last reward.
    const float pitches[] = {1.075f, 1.15f, 1.225f, 1.3f};
    // After press n the badge is expected to show 3 - n but not less than 0: 2, 1, 0 and again 0.
    const int left[] = {2, 1, 0, 0};
    for (int press = 0; press < 4; ++press) {
        SCOPED_TRACE(press + 1);
        if (press > 0) Tap(next);  // the chest's opening is press 1
        EXPECT_NEAR(screen->LastCoinPitch(), pitches[press], 1e-5f);
        EXPECT_EQ(badge.HighPriorityNotifications(), left[press]);
        // Entries line up with presses, the chest's at index 0, so press indexes the tile that
        // this press has just revealed.
        const RewardItemScript& revealed = *screen->AllRewardEntries()[size_t(press)];
        EXPECT_EQ(revealed.gameObject().ActiveSelf(), press > 0) << "the opening chest's own tile stays hidden";
        RunSeconds(0.35);
    }
    EXPECT_TRUE(screen->AllRevealed());
    EXPECT_TRUE(screen->tapToContinueText->gameObject().ActiveSelf());
    EXPECT_EQ(screen->tapToContinueText->cachedText.value_or(""), "TAP_TO_CONTINUE");
    Screenshot("reward-screen");

    // With everything revealed, the same button now leaves the screen instead of revealing.
    Tap(next);
    Frames(1);
    EXPECT_EQ(Front<MainQuestRewardPanelScript>(), nullptr) << "out of a battle the screen closes";
    // Has to be checked this early: the model already holds goldBefore + 120, and the bar shows
    // the old amount only until the icons begin to land.
    EXPECT_EQ(GoldShown(), goldBefore) << "the top bar shows the gold before the grant";
    EXPECT_GT(FlyingIcons(), 0);
    RunSeconds(4);
    EXPECT_EQ(FlyingIcons(), 0);
    EXPECT_EQ(GoldShown(), goldBefore + 120) << "the icons counted it up again";
}

// The claim is asynchronous: ClaimLoginReward accepts it, and the reward arrives later through
// OnLoginRewardClaimed, which is also when the reward screen can know what to show.
TEST_F(RewardScreenTest, ADailyLoginClaimOpensTheRewardScreenOverItsRewardAndASecondClaimOpensNothing) {
    DailyLoginRewardsModel& calendar = *DailyLoginRewardsModel::instance();
    // A static shared by the whole process, lowered so that a level 1 player may claim and put
    // back by RestoreDefaults once the wait is over.
    ServerVarsModel::DailyLoginRewardsUnlockLevel = 1;
    std::optional<std::vector<Item>> claimed;
    // The lambda writes to a local by reference. The subscription is declared after that local and
    // is therefore destroyed before it.
    engine::Subscription heard =
        calendar.OnLoginRewardClaimed.Subscribe([&](const std::vector<Item>& items) { claimed = items; });
    ASSERT_TRUE(calendar.ClaimLoginReward());
    for (int frame = 0; frame < 30 && !claimed; ++frame) Frames(1);
    ServerVarsModel::RestoreDefaults();
    ASSERT_TRUE(claimed.has_value()) << "the offline backend confirms the claim";
    ASSERT_EQ(claimed->size(), 1u);
    MainQuestRewardPanelScript* screen = Front<MainQuestRewardPanelScript>();
    ASSERT_NE(screen, nullptr) << "the claim shows what it gave";
    ASSERT_EQ(Kinds(screen->AllItems()), Kinds(*claimed));
    EXPECT_EQ(screen->AllItems().front().amount, claimed->front().amount);
    EXPECT_GT(claimed->front().amount, 0);

    EXPECT_FALSE(calendar.ClaimLoginReward());
    Frames(2);
    // The one panel left is the reward screen of the first claim.
    EXPECT_EQ(PanelModel::instance()->GetAllPanels(true).size(), 1u) << "a second claim opens nothing";
}

// The banner and the badge run on different clocks: after about 0.57 s the banner is at rest while
// the badge still fades, and after about 1.17 s both are done. The checks between the waits pin
// that overlap.
TEST_F(RewardScreenTest, TheLevelUpBannerAndTheLevelsBadgeSpringInFromWhiteAsTheLevelUpPanelShows) {
    PlayerLevelUpRewardPanelScript* levelUp = StorePanels::CreatePlayerLevelUpRewardPanel(1, 2, {}, {}, false);
    ASSERT_NE(levelUp, nullptr);
    auto* popIn = levelUp->gameObject().GetComponentInChildren<PlayerLevelUpInfoContainerScript>(true);
    ASSERT_NE(popIn, nullptr) << "the panel plays the pop-in";
    engine::SpriteRenderer& banner = *popIn->LevelUpBanner;
    engine::SpriteRenderer& badge = *popIn->LevelUpNumber;
    EXPECT_TRUE(levelUp->leveledUpText->transform().IsChildOf(banner.transform())) << "the words go with the banner";
    EXPECT_TRUE(levelUp->levelText->transform().IsChildOf(badge.transform())) << "the number with its badge";
    Frames(1);  // it starts
    // The banner's start scale is a constant of the script, while the badge starts near zero, so
    // the two cannot share one expectation.
    EXPECT_NEAR(banner.transform().LocalScale().x, PlayerLevelUpInfoContainerScript::BANNER_START_SCALE, 0.05);
    EXPECT_LT(badge.transform().LocalScale().x, 0.2f) << "the badge grows from nothing";
    EXPECT_GT(banner.addColor.r, 0.8f) << "both flash white";
    EXPECT_GT(badge.addColor.r, 0.8f);
    RunSeconds(0.55);
    EXPECT_NEAR(banner.transform().LocalScale().x, 1, 1e-3) << "the banner has settled";
    // An added colour of zero in every channel leaves the sprite as drawn, so this is the end of
    // the white flash.
    EXPECT_EQ(banner.addColor, (engine::Color{0, 0, 0, 1}));
    EXPECT_GT(badge.addColor.r, 0.1f) << "the number is still fading";
    RunSeconds(0.6);
    EXPECT_NEAR(badge.transform().LocalScale().x, 1, 1e-3);
    EXPECT_EQ(badge.addColor, (engine::Color{0, 0, 0, 1}));
}

// Two panels follow one another, and the exit action has to wait for the second. The bar is rolled
// back by the level's rewards only, so the 40 gold of the first screen already counts on it.
TEST_F(RewardScreenTest, ALevelUpOpensTheLevelUpPanelWhoseCollectFliesItsRewardsToTheRolledBackBar) {
    ShowGoldOnTheTopBar();
    PlayerModel& player = *PlayerModel::instance();
    ASSERT_EQ(player.Level(), 1);
    const int goldBefore = player.Gold();
    // The XP item is exactly what is missing to the next level, which brings the player to level 2
    // with nothing left over.
    Grant grant = GrantItems({Item(ItemType::Gold, 40), Item(ItemType::PlayerXP, player.GetCurrentRequiredXP() - player.XP())});
    ASSERT_EQ(player.Level(), 2);
    ASSERT_FALSE(grant.levelUpRewards.empty());
    int levelUpGold = 0;
    // The level may pay gold in several items or in none; the sum is what the flying icons must
    // add to the bar.
    for (const Item& item : grant.levelUpRewards) levelUpGold += item.itemType == ItemType::Gold ? item.amount : 0;
    int exits = 0;
    MainQuestRewardPanelScript* screen = StorePanels::CreateRewardPanel({.rewards = grant.items,
                                                                     .exitToMenuButtonDelegate = [&] { ++exits; },
                                                                     .playerLevelUpRewards = grant.levelUpRewards});
    ASSERT_NE(screen, nullptr);
    engine::Clickable& next = ButtonNamed(screen->gameObject(), "ContinueButton");
    // No chest is put in front here, so there is one tap per granted item; the tap after the loop
    // is the one that leaves the screen.
    for (size_t i = 0; i < grant.items.size(); ++i) {
        Tap(next);
        RunSeconds(0.1);
    }
    RunSeconds(0.3);
    Tap(next);
    Frames(2);
    PlayerLevelUpRewardPanelScript* levelUp = Front<PlayerLevelUpRewardPanelScript>();
    ASSERT_NE(levelUp, nullptr) << "the level-up panel follows the reward screen";
    EXPECT_EQ(exits, 0) << "the exit waits for the level-up panel";
    EXPECT_EQ(levelUp->levelText->cachedText.value_or(""), "2");
    EXPECT_EQ(levelUp->leveledUpText->cachedText.value_or(""), "LEVEL_UP_LOWER");
    EXPECT_EQ(levelUp->Tiles().size(), grant.levelUpRewards.size());
    RunSeconds(0.5);
    Screenshot("level-up-panel");

    Tap(ButtonNamed(levelUp->gameObject(), "CollectButton"));
    Frames(2);
    // The delegate runs once, on collecting, though two panels were closed on the way out.
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(Front<PlayerLevelUpRewardPanelScript>(), nullptr);
    // The level-up panel goes last: the bar stands where it was before the level's rewards.
    EXPECT_EQ(GoldShown(), goldBefore + 40);
    EXPECT_GT(FlyingIcons(), 0);
    RunSeconds(4);
    EXPECT_EQ(GoldShown(), goldBefore + 40 + levelUpGold);
    // The bar and the model agree again, so no part of the rollback is left behind after the
    // flight.
    EXPECT_EQ(GoldShown(), player.Gold());
}

}  // namespace
