// The chests as the player meets them: the chest that drops in and opens on the reward screen,
// its opening counted once however often it is replayed, each chest of a screen heard on its
// own, the frame ranges of the chests' shared clip, the chest panel with its odds (its pools,
// their items, the items' amounts, the bonus pools), and the ad chest's panel.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "src/app/LocalizationModel.h"
#include "src/features/store/AdChestPanels.h"
#include "src/features/store/ChestInfoPanelScript.h"
#include "src/features/store/ChestOddsPanels.h"
#include "src/features/store/ChestViewScript.h"
#include "src/features/store/RewardItemScript.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/ZVText.h"
#include "src/foundation/ZVTime.h"
#include "src/model/ChestProduct.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/StoreChestsModel.h"
#include "src/model/StoreModel.h"
#include "src/ui/AlertPanelScript.h"
#include "src/ui/ChestAnimationScript.h"
#include "src/ui/NotificationBadgeScript.h"
#include "src/ui/TimerDisplay.h"
#include "src/features/heroes/ItemDisplayScript.h"
#include "tests/support/LogCapture.h"
#include "tests/src/features/store/RewardScreenFixture.h"
#include "src/features/store/StorePanels.h"

namespace {

using rewardtest::RewardScreenTest;

// Plays the chest screens as a player would: it opens reward screens, chest panels, odds panels
// and ad chest panels in the running game, taps their buttons and reads what is drawn. Products
// come either from small dictionaries or from the offline store's list, and the shared player and
// store models carry diamonds, keys and bonus counters between a test and its panel. Animations
// and store answers need frames to pass, so the tests run frames before checking them, with an
// upper limit wherever they wait for an event. Some tests work on the chest's clip and the odds
// helpers directly.
class ChestScreensTest : public RewardScreenTest {
protected:
    /// The wood chest as the offline listing sells it, with a key price when `keyCost` > 0.
    static std::shared_ptr<ChestProduct> WoodChest(int keyCost = 0) {
        // The bulk offer has its own price: ten chests cost 540, not ten times the single 60, so
        // the two prices on the panel cannot be mistaken for each other.
        engine::Dictionary product{{"ProductId", "WoodChest"}, {"ChestId", "ChestWood"}, {"Cost", 60},
                                   {"BulkPurchase", engine::Dictionary{{"Amount", 10}, {"Cost", 540}}}};
        // Without a key cost both key entries are left out, so the product is one that has no key
        // price rather than one with a price of 0 keys.
        if (keyCost > 0) {
            product.Set("ChestKey", "chestKeyWood");
            product.Set("KeyCost", keyCost);
        }
        return ChestProduct::CreateProduct(product);
    }
    ChestInfoPanelScript& OpenChestPanel(std::shared_ptr<ChestProduct> product) {
        ChestInfoPanelScript* panel = StorePanels::CreateChestInfoPanelScript(std::move(product));
        // Returning a reference leaves no room for a null panel and rules out an ASSERT here, so
        // the failure is thrown and googletest reports it against the running test.
        if (!panel) throw std::runtime_error("no chest panel");
        RunSeconds(0.5);  // the panel's opening animation takes no taps
        return *panel;
    }
    // Sets an exact balance by spending all there is and adding the wanted amount. It goes through
    // the player model's normal calls, so an open panel can follow the change.
    static void SetDiamonds(int diamonds) {
        PlayerModel* player = PlayerModel::instance();
        player->SpendDiamonds(player->Diamond());
        player->AddDiamonds(diamonds);
    }
    // Looks at the direct children only, skips those that are not pool rows and keeps their order,
    // so index 1 is the second row shown. The pointers are good only while the panel keeps its
    // rows.
    static std::vector<RewardPoolDisplayScript*> PoolRows(const ChestInfoPanelScript& panel) {
        std::vector<RewardPoolDisplayScript*> rows;
        for (engine::Transform* child : panel.possibleRewardsContents->transform().Children())
            if (auto* row = child->gameObject().GetComponent<RewardPoolDisplayScript>()) rows.push_back(row);
        return rows;
    }

    /// Runs frames until the screen's current chest has opened, at most `seconds`.
    void UntilChestOpens(MainQuestRewardPanelScript& screen, int openings, double seconds = 2) {
        // The count is the total to reach, not the number of further openings. With the default 2
        // seconds it gives up after about 120 frames without failing, so a caller has to check
        // ChestOpenings afterwards.
        for (double t = 0; t < seconds && screen.ChestOpenings() < openings; t += 1.0 / 60) Frames(1);
    }
};

TEST_F(ChestScreensTest, TheChestDropsInOpensByItselfAndItsOpeningIsTheFirstPressOnce) {
    Grant grant = GrantItems({Item(ItemType::Gold, 40), Item(ItemType::Diamond, 2)});
    MainQuestRewardPanelScript* screen = StorePanels::CreateRewardPanel({.rewards = grant.items, .prependChestAnimation = true});
    ASSERT_NE(screen, nullptr);
    ChestViewScript* chest = screen->CurrentChest();
    ASSERT_NE(chest, nullptr) << "the opening chest stands in the centre";
    EXPECT_EQ(chest->Image(), ChestViewScript::NORMAL_CHEST) << "a chest without an image is the normal chest";
    EXPECT_FALSE(chest->IsOpen());
    // A few frames in, the chest must still be entering: nothing was tapped, and the opening that
    // follows has to start by itself.
    Frames(12);
    EXPECT_EQ(chest->CurrentState(), ChestViewScript::REWARD_CHEST_ANIM);
    Screenshot("reward-chest-entering");
    UntilChestOpens(*screen, 1);
    ASSERT_EQ(screen->ChestOpenings(), 1);
    EXPECT_TRUE(chest->IsOpen());
    EXPECT_EQ(screen->CurrentRewardIncrement(), 1) << "the opening is press 1";
    EXPECT_NEAR(screen->LastCoinPitch(), 1.075f, 1e-5f);
    EXPECT_TRUE(screen->rewardCountNotificationBadgeScript->gameObject().ActiveSelf());
    Screenshot("reward-chest-open");

    engine::Clickable& next = ButtonNamed(screen->gameObject(), "ContinueButton");
    RunSeconds(0.35);
    Tap(next);
    EXPECT_EQ(chest->CurrentState(), ChestViewScript::CHEST_OPEN_ANIM) << "a press replays the opening";
    // Gives the replay time to reach the point where the first run was counted as an opening. The
    // tap itself moves the increment from 1 to 2, and the replay must add nothing to either count.
    RunSeconds(0.5);
    EXPECT_EQ(screen->ChestOpenings(), 1) << "a replayed opening is not a press of its own";
    EXPECT_EQ(screen->CurrentRewardIncrement(), 2);
}

TEST_F(ChestScreensTest, EachChestOfAScreenIsHeardOnceAndTheOneBeforeGoes) {
    Grant grant = GrantItems({Item(ItemType::Gold, 40), Item(ItemType::Diamond, 2)});
    std::vector<Item> rewards = grant.items;
    // The gold chest goes in after the first reward, so the screen has its prepended chest, a
    // reward and then a second chest. The image travels in the item's data, which is where the
    // screen is expected to find it.
    rewards.insert(rewards.begin() + 1,
                   Item(ItemType::Chest, 1, "ChestGold", engine::Dictionary{{"chestImage", "iconChestGold"}}));
    MainQuestRewardPanelScript* screen = StorePanels::CreateRewardPanel({.rewards = rewards, .prependChestAnimation = true});
    ASSERT_NE(screen, nullptr);
    // A handle instead of a plain pointer, because the first chest is destroyed during the test
    // and the handle can then be asked whether it is still there.
    engine::Handle<ChestViewScript> first(screen->CurrentChest());
    UntilChestOpens(*screen, 1);
    ASSERT_EQ(screen->ChestOpenings(), 1);
    EXPECT_EQ(screen->CurrentRewardIncrement(), 1);

    engine::Clickable& next = ButtonNamed(screen->gameObject(), "ContinueButton");
    // Taps on until another chest, or none, is current. The limit of four presses turns a screen
    // that is stuck on the first chest into a failed expectation instead of an endless loop.
    for (int press = 0; press < 4 && screen->CurrentChest() == first.Get(); ++press) {
        RunSeconds(0.35);
        Tap(next);
    }
    Frames(1);
    ChestViewScript* second = screen->CurrentChest();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(first) << "the chest before is gone";
    EXPECT_EQ(second->Image(), "iconChestGold");
    // Read before the second chest opens, so the presses needed to reach it do not matter and only
    // the opening's own step is measured.
    const int before = screen->CurrentRewardIncrement();
    UntilChestOpens(*screen, 2);
    EXPECT_EQ(screen->ChestOpenings(), 2);
    EXPECT_EQ(screen->CurrentRewardIncrement(), before + 1) << "the second chest's opening is one press, not two";
}

// ---- the chest panel and its odds ---------------------------------------------------------------

TEST_F(ChestScreensTest, ChancesAreWeightOverTotalWithTwoDecimalsAndAnEmptyPoolShowsNone) {
    struct Case {
        int weight, total;
        const char* shown;
    };
    // Covers exact and rounded quotients, such as 1/3 shown as 33.33 %. The total alone decides
    // the dash: a weight of 2 over a total of 0 shows it too, so no division by 0 is tried.
    const Case cases[] = {{1, 4, "25.00 %"}, {3, 4, "75.00 %"}, {1, 8, "12.50 %"}, {1, 3, "33.33 %"},
                          {4, 4, "100.00 %"}, {0, 0, "-"}, {2, 0, "-"}};
    for (const Case& c : cases)
        EXPECT_EQ(ChestContentsItemDisplayScript::ChanceText(c.weight, c.total), c.shown) << c.weight << "/" << c.total;
}

TEST_F(ChestScreensTest, APoolIsNamedByItsKindsAndGuaranteesOnlyWhenItNeverRepeatsAnItem) {
    // Turns JSON into a pool and throws when none can be made, so a typing error in a test's JSON
    // shows up with its text and not as a failed expectation further on.
    auto pool = [](const char* json) {
        auto parsed = engine::Value::FromJson(json);
        std::optional<RewardPool> made = RewardPool::ParseFromJson(*parsed.Value().TryGet<engine::Dictionary>());
        if (!made) throw std::runtime_error(std::string("no pool from ") + json);
        return *made;
    };
    // Two kinds are both named in the key. The range is the amount times Count, 3 * 2 = 6, and
    // since the lowest and highest are equal a single number is shown instead of "6-6".
    const RewardPool mixed = pool(R"({"Count": 3, "RewardPool": [[1, {"ID": "Hero02", "Type": "HeroShards", "RewardAmounts": [[1, 2]]}],
        [1, {"ID": "RuneVitalityCommon", "Type": "Rune", "RewardAmounts": [[1, 2]]}]]})");
    EXPECT_EQ(RewardPoolDisplayScript::TypeKey(mixed), "ITEM_TYPE_Shard_or_Rune");
    EXPECT_EQ(RewardPoolDisplayScript::RangeText(mixed), "6");
    // With a third kind the name falls back to the generic key, as no single kind describes the
    // pool. The amounts run from 1 to 50 and Count is 1, hence "1-50".
    const RewardPool generic = pool(R"({"Count": 1, "RewardPool": [[1, {"ID": "Hero02", "Type": "HeroShards", "RewardAmounts": [[1, 2]]}],
        [1, {"ID": "RuneVitalityCommon", "Type": "Rune", "RewardAmounts": [[1, 1]]}], [1, {"ID": "", "Type": "SoftCurrency", "RewardAmounts": [[1, 50]]}]]})");
    EXPECT_EQ(RewardPoolDisplayScript::TypeKey(generic), "ITEM_TYPE_Generic");
    EXPECT_EQ(RewardPoolDisplayScript::RangeText(generic), "1-50");
    EXPECT_EQ(RewardPoolDisplayScript::IconName(generic), "iconDefault");

    engine::GameObject* made = engine::Templates::Instantiate(RewardPoolDisplayScript::kTemplate);
    ASSERT_NE(made, nullptr);
    RewardPoolDisplayScript& row = *made->GetComponent<RewardPoolDisplayScript>();
    row.Init("STORE_PRODUCT_NAME_WoodChest", mixed, false);
    EXPECT_TRUE(row.guaranteeText->gameObject().ActiveSelf()) << "three different items of two";
    EXPECT_TRUE(row.detailContainer->ActiveSelf()) << "shards and runes show their odds";
    // The same hero is listed twice, so the picks need not be different items. As both entries are
    // shards, the pool still gets the shard icon and not the default one.
    const RewardPool repeated = pool(R"({"Count": 3, "RewardPool": [[1, {"ID": "Hero02", "Type": "HeroShards", "RewardAmounts": [[1, 2]]}],
        [1, {"ID": "Hero02", "Type": "HeroShards", "RewardAmounts": [[1, 4]]}]]})");
    // The row that has just shown its guarantee is used again, so Init has to hide the text
    // actively and not merely leave it off.
    row.Init("STORE_PRODUCT_NAME_WoodChest", repeated, false);
    EXPECT_FALSE(row.guaranteeText->gameObject().ActiveSelf()) << "an item listed twice guarantees nothing";
    EXPECT_EQ(RewardPoolDisplayScript::IconName(repeated), "iconShard");
}

TEST_F(ChestScreensTest, TheChestPanelListsThePoolsAndItsOddsPanelShowsEachItemsChance) {
    // Half of the price of 60, so the panel must open with the single price dimmed.
    SetDiamonds(30);
    ChestInfoPanelScript& panel = OpenChestPanel(WoodChest());
    EXPECT_EQ(panel.chestName->cachedText.value_or(""), "STORE_PRODUCT_NAME_WoodChest");
    EXPECT_EQ(panel.chestView->Image(), "iconChestWood");
    std::vector<RewardPoolDisplayScript*> rows = PoolRows(panel);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(panel.singleCostText->text(), "60");
    EXPECT_FLOAT_EQ(panel.singleCostText->GetColour().a, ChestInfoPanelScript::kUnaffordableAlpha) << "30 of 60 diamonds";
    EXPECT_EQ(panel.bulkCostText->text(), "x10  540");
    EXPECT_TRUE(panel.bulkBuyContainer->ActiveSelf());
    // Changes the balance while the panel is open. The price has to regain full alpha without the
    // panel being opened again.
    SetDiamonds(100);
    EXPECT_FLOAT_EQ(panel.singleCostText->GetColour().a, 1) << "the price follows the diamonds";
    Screenshot("chest-panel");

    // The second row belongs to the pool whose two items weigh three to one, which is where the 75
    // and 25 percent below come from.
    Tap(*rows[1]->detailButton);
    RunSeconds(0.5);
    auto* odds = Front<RewardPoolInfoPanelScript>();
    ASSERT_NE(odds, nullptr);
    std::vector<std::string> chances;
    for (engine::Transform* child : odds->rewardItemContainer->transform().Children())
        if (auto* item = child->gameObject().GetComponent<ChestContentsItemDisplayScript>())
            chances.push_back(item->probabilityText->text());
    EXPECT_EQ(chances, (std::vector<std::string>{"75.00 %", "25.00 %"}));
    EXPECT_FALSE(odds->rewardPoolDisplayScript->detailContainer->ActiveSelf()) << "the header offers no odds of its own";
    Screenshot("chest-odds");
}

TEST_F(ChestScreensTest, EnoughKeysPayForTheChestAndOneKeyTooFewShowsTheDiamondPrice) {
    // Five keys at two per chest pay for 5 / 2 = 2 openings, rounded down. Spending four leaves
    // one key, too few for a chest, so the panel must switch back to the diamond price and its
    // button sprite while it is open.
    PlayerModel::instance()->AddChestKeys("chestKeyWood", 5);
    ChestInfoPanelScript& panel = OpenChestPanel(WoodChest(2));
    EXPECT_EQ(panel.KeyOpenings(), 2);
    EXPECT_EQ(panel.singleCostText->text(), LocalizationModel::GetLocalizedString("HERO_UNLOCK_AVAILABLE") + " 2");
    EXPECT_EQ(panel.buyButtonSprite->SpriteName(), "buttonBlueCurrency");
    PlayerModel::instance()->SpendChestKeys("chestKeyWood", 4);
    EXPECT_EQ(panel.KeyOpenings(), 0);
    EXPECT_EQ(panel.singleCostText->text(), "60") << "one key of two: the diamond price";
    EXPECT_EQ(panel.buyButtonSprite->SpriteName(), "buttonGreenCurrency");
}

TEST_F(ChestScreensTest, TheBonusBarFillsThePurchasesMadeOfItsCycle) {
    // The counter is the number of chests still to buy. With 3 left of a cycle of 10, the bar has
    // 10 - 3 = 7 filled segments.
    StoreChestsModel::instance()->Sync(engine::Dictionary{{"chest_bonus", engine::Dictionary{{"GoldChest", 3}}}});
    ChestInfoPanelScript& panel = OpenChestPanel(ChestProduct::CreateProduct(
        engine::Dictionary{{"ProductId", "GoldChest"}, {"ChestId", "ChestGold"}, {"Cost", 300}}));
    ASSERT_TRUE(panel.bonusContainer->ActiveSelf());
    ASSERT_EQ(panel.BonusSegments().size(), 10u);
    int filled = 0;
    // Adds the comparison as 0 or 1, counting the segments that carry the filled colour wherever
    // they stand in the bar.
    for (const auto& segment : panel.BonusSegments()) filled += segment->color == ChestInfoPanelScript::kBonusFilled;
    EXPECT_EQ(filled, 7);
    EXPECT_EQ(panel.bonusText->text(), LocalizationModel::GetFormattedString("CHEST_BONUS_CHESTS_REMAINING", 3));
    // At 1 the next purchase completes the cycle, and the panel then uses a text of its own
    // instead of a remaining count of 1.
    StoreChestsModel::instance()->Sync(engine::Dictionary{{"chest_bonus", engine::Dictionary{{"GoldChest", 1}}}});
    // The update is announced by the test itself, so the redraw checked next does not depend on
    // whether Sync announces it.
    StoreChestsModel::instance()->BonusCountersUpdated.Invoke();
    EXPECT_EQ(panel.bonusText->text(), LocalizationModel::GetLocalizedString("CHEST_BONUS_NEXT_CHEST"));
    OpenChestPanel(WoodChest());
    EXPECT_FALSE(Front<ChestInfoPanelScript>()->bonusContainer->ActiveSelf()) << "the wood chest has no bonus";
}

TEST_F(ChestScreensTest, BuyingTheChestOpensItOnTheRewardScreenAboveThePanel) {
    bool loaded = false;
    StoreModel::instance()->GetStoreList([&](bool success) { loaded = success; });
    // The list arrives through the callback while frames run. The loop ends as soon as it does and
    // gives up after 600 frames, and the ASSERT after it tells the two apart.
    for (int frame = 0; frame < 600 && !loaded; ++frame) Frames(1);
    ASSERT_TRUE(loaded) << "the offline store lists its products";
    // Taken from the store's own list and not from the WoodChest helper, so the price that is paid
    // is the catalogue's: 100 - 60 leaves the 40 diamonds expected below.
    auto wood = std::dynamic_pointer_cast<ChestProduct>(StoreModel::instance()->FindProductById("WoodChest"));
    ASSERT_TRUE(wood);
    SetDiamonds(100);
    ChestInfoPanelScript& panel = OpenChestPanel(wood);
    Tap(*panel.buyButtonClick);
    MainQuestRewardPanelScript* screen = nullptr;
    // The purchase is answered some frames after the tap, so the front panel is polled until it is
    // the reward screen, for 600 frames at most.
    for (int frame = 0; frame < 600 && !screen; ++frame) {
        Frames(1);
        screen = Front<MainQuestRewardPanelScript>();
    }
    ASSERT_NE(screen, nullptr) << "the reward screen opens over the chest panel";
    EXPECT_EQ(PlayerModel::instance()->Diamond(), 40) << "the catalogue's price, 60";
    ASSERT_FALSE(screen->AllItems().empty());
    // The bought chest must lead the rewards and carry its picture in its data, since the opening
    // chest on the screen is drawn from it.
    const Item& first = screen->AllItems().front();
    EXPECT_EQ(first.itemType, ItemType::Chest);
    EXPECT_EQ(ZVTool::GetValueOrDefault<std::string>("chestImage", first.data, ""), "iconChestWood");
    // Counts the chests among all rewards: one added for the opening as well as one from the
    // purchase would make two, and the player would see the same chest open twice.
    int chests = 0;
    for (const Item& item : screen->AllItems()) chests += item.itemType == ItemType::Chest;
    EXPECT_EQ(chests, 1) << "the chest is shown once";
    ASSERT_NE(screen->CurrentChest(), nullptr);
    EXPECT_EQ(screen->CurrentChest()->Image(), "iconChestWood");
    // Looks for this very panel by address, because another chest panel opened in its place would
    // not prove that the first one stayed.
    bool panelOpen = false;
    for (PanelScript* open : Panels().GetAllPanels(true)) panelOpen = panelOpen || open == &panel;
    EXPECT_TRUE(panelOpen) << "a purchase does not close the chest panel";

    // One title at a time: the screen's "Rewards" stands where the chest's name was, which
    // comes back once the screen is gone.
    EXPECT_TRUE(screen->rewardText->gameObject().ActiveInHierarchy());
    EXPECT_FALSE(panel.chestName->gameObject().ActiveInHierarchy());
    // The panel's title was only hidden, so closing the screen must bring it back with the same
    // text. A few frames pass before it is checked.
    screen->DestroyPanel();
    Frames(3);
    EXPECT_TRUE(panel.chestName->gameObject().ActiveInHierarchy());
    EXPECT_EQ(panel.chestName->text(), LocalizationModel::GetLocalizedString("STORE_PRODUCT_NAME_WoodChest"));
}

TEST_F(ChestScreensTest, ACollectedFreeChestShowsItsCountdownAndNoPriceOnItsPanel) {
    RaisePlayerLevel(ServerVarsModel::ShopUnlockPlayerLevel);
    bool loaded = false;
    StoreModel::instance()->GetStoreList([&](bool success) { loaded = success; });
    for (int frame = 0; frame < 600 && !loaded; ++frame) Frames(1);
    ASSERT_TRUE(loaded);
    auto free = std::dynamic_pointer_cast<ChestProduct>(StoreModel::instance()->FindProductById(ChestProduct::FREE_CHEST_ID));
    ASSERT_TRUE(free);
    // Uses the product from the store's list, because its collection state is the store's and a
    // product made by hand would not have one to follow.
    ChestInfoPanelScript& panel = OpenChestPanel(free);
    ASSERT_TRUE(panel.freeButtonContainer->ActiveSelf()) << "a free chest ready to collect offers its collection";
    Tap(*panel.collectButtonClick);
    MainQuestRewardPanelScript* screen = nullptr;
    for (int frame = 0; frame < 600 && !screen; ++frame) {
        Frames(1);
        screen = Front<MainQuestRewardPanelScript>();
    }
    ASSERT_NE(screen, nullptr) << "the collection opens the reward screen";
    screen->DestroyPanel();
    RunSeconds(3);  // the store lists its products again after a chest
    // The product is asked of the panel and not read from the earlier pointer, because the list is
    // fetched again after the chest and the panel has to show the state that belongs to it now.
    const auto* waiting = dynamic_cast<const FreeChestProduct*>(panel.Product());
    ASSERT_NE(waiting, nullptr);
    EXPECT_FALSE(waiting->CanCollect()) << "collected, the chest waits for its next free time";
    EXPECT_FALSE(panel.freeButtonContainer->ActiveSelf()) << "no second collection is offered";
    EXPECT_FALSE(panel.buyButtonContainer->ActiveSelf()) << "a free chest is never sold: no price of 0 diamonds";
    EXPECT_TRUE(panel.timerContainer->ActiveSelf()) << "the countdown to the next free chest shows";
}

// ---- the chest's clip -----------------------------------------------------------------------

/// A chest made from its template, and what its callbacks heard, with the frame each came at.
struct ClipRun {
    ChestViewScript* chest = nullptr;
    std::vector<std::string> heard;
    // The text is copied into the callback but the run is reached through this, so a ClipRun must
    // stay where it is while its callbacks can fire. The frame is read at the moment of the call,
    // giving entries such as "mid@19".
    std::function<void()> Note(const std::string& what) {
        return [this, what] { heard.push_back(what + "@" + std::to_string(chest->chestAnimation->CurrentFrame())); };
    }
};

TEST_F(ChestScreensTest, ARangePlaysItsMiddleAndItsEndAndStaysOnTheFrameAfterIt) {
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    ClipRun run{ChestViewScript::CreateChest(holder->transform(), "iconChestWood")};
    ASSERT_NE(run.chest, nullptr);
    ChestAnimationScript& clip = *run.chest->chestAnimation;
    // Creating a chest must not start the clip, or the frames recorded below would depend on how
    // long ago the chest was made.
    EXPECT_FALSE(clip.IsPlaying()) << "a chest stands still until a range plays";
    run.chest->PlayAnimation(ChestAnimationFlags::LockedEnterStart, run.Note("mid"), run.Note("end"));
    EXPECT_FLOAT_EQ(clip.TotalAnimationFrames(), 160);
    Frames(80);
    // The entering range reports its middle at frame 19 and its end at 39. It then stops there,
    // even though the clip has 160 frames and further ranges follow.
    EXPECT_EQ(run.heard, (std::vector<std::string>{"mid@19", "end@39"}));
    EXPECT_FALSE(clip.IsPlaying());
    EXPECT_EQ(clip.CurrentFrame(), 39) << "the chest rests on the frame after the range";
    EXPECT_FALSE(run.chest->IsOpen());

    // Opening right after entering: the entering range's callbacks are replaced.
    ClipRun replaced{ChestViewScript::CreateChest(holder->transform(), "iconChestWood")};
    replaced.chest->PlayAnimation(ChestAnimationFlags::LockedEnterStart, replaced.Note("enter-mid"), replaced.Note("enter-end"));
    // Five frames are too few to reach the middle point, so neither entering callback has fired
    // when the opening range takes over. If the old callbacks stayed registered, they would appear
    // in the list next to the opening's.
    Frames(5);
    replaced.chest->PlayAnimation(ChestAnimationFlags::LockedOpenStart, replaced.Note("open-mid"), replaced.Note("open-end"));
    Frames(80);
    EXPECT_EQ(replaced.heard, (std::vector<std::string>{"open-mid@59", "open-end@79"}));
    EXPECT_TRUE(replaced.chest->IsOpen());
}

TEST_F(ChestScreensTest, TheSharedClipGetsItsPointsOnceAndTheControllerHearsTheChestOpen) {
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    ChestViewScript* first = ChestViewScript::CreateChest(holder->transform(), "iconChestGold");
    first->PlayLockedEnterAnimation();
    const std::shared_ptr<ChestAnimationClip> clip = first->chestAnimation->clip;
    // The clip is shared by the chests, so points added once per chest would pile up on it. The
    // size is taken after the first chest has played and must be the same after the second: 3 + 10
    // * 2 = 23.
    const size_t events = clip->events.size();
    EXPECT_EQ(events, 3u + 10u * 2u) << "the controller's three moments and two points per range";
    ChestViewScript* second = ChestViewScript::CreateChest(holder->transform(), "iconChestGold");
    EXPECT_EQ(second->chestAnimation->clip, clip);
    second->PlayLockedIdleAnimation();
    EXPECT_EQ(clip->events.size(), events) << "a second chest adds no points";

    // The controller is the second chest's, which added no points of its own, so this also shows
    // that the shared points reach the chest that is playing.
    auto* controller = second->gameObject().GetComponent<ChestAnimationController>();
    ASSERT_NE(controller, nullptr);
    std::vector<std::string> moments;
    engine::Subscription entered = controller->ChestEnterDelegate.Subscribe([&] { moments.push_back("enter"); });
    engine::Subscription opening = controller->ChestOpeningDelegate.Subscribe([&] { moments.push_back("opening"); });
    engine::Subscription open = controller->ChestOpenDelegate.Subscribe([&] { moments.push_back("open"); });
    second->PlayLockedEnterAnimation();
    Frames(50);
    second->PlayLockedOpenAnimation();
    Frames(60);
    // Entering gives one moment, and opening gives two, its start and the open lid. The exact list
    // also rules out a moment that is heard twice.
    EXPECT_EQ(moments, (std::vector<std::string>{"enter", "opening", "open"}));
}

TEST_F(ChestScreensTest, AFlagWithoutARangePlaysNothingAndKeepsTheRangePlaying) {
    engine::GameObject* object = engine::GameObject::Create("Chest");
    auto* clip = object->AddComponent<ChestAnimationScript>();
    // Removes one range from this component, leaving a flag that is valid but has nothing to play.
    std::erase_if(clip->chestAnimations, [](const auto& range) { return range.AnimFlag == ChestAnimationFlags::UnlockedOpenStart; });
    // An empty clip of its own keeps the test away from the clip that chests made from the
    // template share.
    clip->clip = std::make_shared<ChestAnimationClip>();
    std::vector<std::string> heard;
    clip->PlayAnimation(ChestAnimationFlags::LockedOpenStart, nullptr, [&] { heard.push_back("locked open"); });
    Frames(5);
    // Asked for while the locked opening still runs. The request must be ignored as a whole: the
    // running range goes on to its end and callback, and the callback given here is not heard.
    clip->PlayAnimation(ChestAnimationFlags::UnlockedOpenStart, nullptr, [&] { heard.push_back("unlocked open"); });
    ASSERT_NE(clip->CurrentPlayingAnimation(), nullptr);
    EXPECT_EQ(clip->CurrentPlayingAnimation()->AnimFlag, ChestAnimationFlags::LockedOpenStart);
    Frames(60);
    EXPECT_EQ(heard, std::vector<std::string>{"locked open"});
    // Converts frame 79 to a time and back. Float rounding must not land it on frame 78, or a
    // chest would rest one frame short.
    EXPECT_EQ(clip->GetAnimationFrame(clip->GetAnimationTime(79)), 79);
}

// ---- the odds behind the odds ---------------------------------------------------------------

TEST_F(ChestScreensTest, TheBonusInfoButtonListsTheChestsBonusPools) {
    ChestInfoPanelScript& panel = OpenChestPanel(ChestProduct::CreateProduct(
        engine::Dictionary{{"ProductId", "GoldChest"}, {"ChestId", "ChestGold"}, {"Cost", 300}}));
    ASSERT_TRUE(panel.bonusContainer->ActiveSelf());
    // Refers to the list inside the panel's own chest and makes no copy, so the rows are compared
    // with the data the panel was given.
    const std::vector<RewardPool>& bonus = panel.Product()->chestInfo->BonusRewardPools;
    ASSERT_FALSE(bonus.empty());
    Tap(*panel.bonusInfoButton);
    RunSeconds(0.5);
    auto* pools = Front<RewardPoolsInfoPanelScript>();
    ASSERT_NE(pools, nullptr);
    EXPECT_EQ(pools->title->cachedText.value_or(""), RewardPoolsInfoPanelScript::BONUS_REWARDS_LOCALIZATION_KEY);
    // Holds the rows' range texts. The expected list is built with the same RangeText function, so
    // the check is about which pools are listed and in what order, not about how a range is
    // written.
    std::vector<std::string> kinds;
    for (engine::Transform* child : pools->rewardPoolContainer->transform().Children())
        if (auto* row = child->gameObject().GetComponent<RewardPoolDisplayScript>()) kinds.push_back(row->rangeText->text());
    std::vector<std::string> expected;
    for (const RewardPool& pool : bonus) expected.push_back(RewardPoolDisplayScript::RangeText(pool));
    EXPECT_EQ(kinds, expected) << "one row per bonus pool, in order";
    Screenshot("chest-bonus-pools");
}

TEST_F(ChestScreensTest, AnItemsAmountsShowInAscendingOrderAndAnUnlockedHerosImpossibleAmountsAreLeftOut) {
    const std::vector<HeroData*> unlocked = heroes->GetAllUnlockedHeroes();
    // Heroes that are locked but could be unlocked right now are left out, so the first case below
    // is a hero that counts as locked beyond doubt.
    std::vector<HeroData*> locked;
    for (HeroData* hero : heroes->GetAllLockedHeroes())
        if (!hero->CanUnlock()) locked.push_back(hero);
    ASSERT_FALSE(unlocked.empty());
    ASSERT_FALSE(locked.empty());
    // Here an entry is amount, weight and the flag for unlocked heroes, whereas the JSON lists the
    // weight first. The two entries of amount 5 differ only in weight.
    const std::vector<WeightedAmountDistribution> amounts{{10, 20, false}, {5, 60, true}, {5, 20, true}};
    struct Case {
        std::string heroId;
        std::vector<int> shown;
    };
    // A locked hero shows all three amounts, sorted from 10, 5, 5 to 5, 5, 10. For an unlocked
    // hero the entry of 10 carries false and drops out. Equal amounts are kept as separate rows
    // and not merged.
    const Case cases[] = {{locked.front()->id(), {5, 5, 10}}, {unlocked.front()->id(), {5, 5}}};
    for (const Case& c : cases) {
        std::vector<int> shown;
        for (const auto& amount : ChestContentsItemDisplayPanelScript::ShownAmounts(
                 ChestContentsItem(ItemType::Shard, c.heroId, 1, amounts)))
            shown.push_back(amount.Amount);
        EXPECT_EQ(shown, c.shown) << c.heroId;
    }

    // From the pool's odds: a tap on an item's row shows its amounts, their chances over what is shown.
    RewardPool pool;
    pool.NumberToSelect = 1;
    pool.AddItem(ChestContentsItem(ItemType::Shard, unlocked.front()->id(), 1, amounts));
    RewardPoolInfoPanelScript* odds = StorePanels::CreateRewardPoolInfoPanel("STORE_PRODUCT_NAME_WoodChest", pool, false);
    ASSERT_NE(odds, nullptr);
    RunSeconds(0.5);
    auto* row = odds->rewardItemContainer->transform().Children().front()->gameObject().GetComponent<ChestContentsItemDisplayScript>();
    ASSERT_NE(row, nullptr);
    Tap(*row->openPanel);
    RunSeconds(0.5);
    auto* panel = Front<ChestContentsItemDisplayPanelScript>();
    ASSERT_NE(panel, nullptr);
    std::vector<std::string> rows;
    for (engine::Transform* child : panel->distributionContainer->transform().Children())
        if (auto* amount = child->gameObject().GetComponent<WeightedAmountDistributionDisplayItem>())
            rows.push_back(amount->countText->text() + " " + amount->probabilityText->text());
    // The chances are taken over the rows shown, 60 + 20 = 80, which gives 75 and 25 percent. If
    // the hidden entry's weight of 20 still counted, the first would be 60 percent.
    EXPECT_EQ(rows, (std::vector<std::string>{"5 75.00 %", "5 25.00 %"}));
    Screenshot("chest-item-amounts");
}

// ---- the ad chest ---------------------------------------------------------------------------

/// The ad chest at its tier `numCollected` + 1 of the catalogue's three, collectable or not.
std::shared_ptr<ChestProduct> AdChest(int numCollected, bool collectable = true) {
    // The chest is the next tier to collect, held at the last one: 1 collected gives ChestAd2,
    // while 2 and 3 collected both give ChestAd3, so no tier outside the catalogue is named.
    engine::Dictionary product{{"ProductId", "AdChest"},
                               {"ChestId", "ChestAd" + std::to_string(std::min(numCollected + 1, 3))},
                               {"Cost", 0},
                               {"NumCollected", numCollected}};
    // A collect time two hours ahead is what makes the chest wait. Without the key it can be
    // collected at once.
    if (!collectable)
        product.Set("NextCollectTime", ZVTime::GetServerDateTimeOffsetString(ZVTime::CurrentTimeUTC() + std::chrono::hours(2)));
    return ChestProduct::CreateProduct(product);
}

TEST_F(ChestScreensTest, TheAdChestsTiersAreCollectedCurrentOrToComeByHowManyWereCollected) {
    using S = AdChestInfoPanelState;
    struct Case {
        int numCollected;
        std::vector<S> states;
    };
    // The tier after the collected ones is current: with 1 collected, tier 1 is collected, tier 2
    // current and tier 3 still to come. At 3 none is current, and counts outside 0 to 3 give an
    // empty list instead of a guess.
    const Case cases[] = {{0, {S::Current, S::Future, S::Future}},
                          {1, {S::Collected, S::Current, S::Future}},
                          {2, {S::Collected, S::Collected, S::Current}},
                          {3, {S::Collected, S::Collected, S::Collected}},
                          {4, {}},
                          {-1, {}}};
    for (const Case& c : cases) EXPECT_EQ(AdChestInfoPanelScript::TierStates(c.numCollected, 3), c.states) << c.numCollected;

    AdChestInfoPanelScript* panel = StorePanels::CreateAdChestInfoPanelScript(AdChest(1));
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->adChestDisplays.size(), 3u);
    // With one tier collected, the three tiers show the three states in enum order, so the index k
    // serves as tier, state and position in this list alike. The current tier alone is drawn at
    // full strength.
    const float alphas[] = {0.3f, 1.0f, 0.7f};
    for (int k = 0; k < 3; ++k) {
        AdChestInfoPanelDisplay& tier = *panel->adChestDisplays[size_t(k)];
        EXPECT_EQ(tier.ChestLevel(), k + 1);
        EXPECT_EQ(int(tier.State()), k) << "tier " << k + 1;
        // A tier has a separate item display for each state, so the one matching its state is
        // picked and must be the one that is visible.
        ItemDisplayScript* shown = k == 0 ? tier.collectedItemDisplay.Get() : k == 1 ? tier.currentItemDisplay.Get()
                                                                                     : tier.futureItemDisplay.Get();
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->gameObject().ActiveInHierarchy());
        EXPECT_FLOAT_EQ(shown->rewardSprite->color.a, alphas[k]);
        EXPECT_EQ(tier.collectedTitleGO->ActiveSelf(), k == 0);
        EXPECT_EQ(tier.futureTitleGO->ActiveSelf(), k == 2);
    }
    EXPECT_EQ(panel->adChestDisplays[1]->currentTitleText->text(), LocalizationModel::GetFormattedString("LEVEL", 2));
    // The next tier's reward: the second tier gives shards of an uncommon hero at best.
    EXPECT_EQ(panel->rewardTitle->text(), LocalizationModel::GetLocalizedString("SHARD"));
    Screenshot("ad-chest-panel");
}

TEST_F(ChestScreensTest, TheAdChestDescribesItsNextTierAndItsLastOnceAllAreCollected) {
    const StoreChestsModel& chests = *StoreChestsModel::instance();
    const auto first = chests.GetChestInfo("ChestAd1"), last = chests.GetChestInfo("ChestAd3");
    ASSERT_TRUE(first && last);
    EXPECT_EQ(AdChestInfoPanelScript::RewardTitleKey(*first), "RUNE");
    EXPECT_EQ(AdChestInfoPanelScript::RewardDescriptionKey(*first), "AD_CHEST_REWARD_DESCRIPTION_UNCOMMON");
    EXPECT_EQ(AdChestInfoPanelScript::RewardDescriptionKey(*last), "AD_CHEST_REWARD_DESCRIPTION_RARE");

    // Once every tier is collected there is no next one to describe, so the panel has to fall back
    // on the last tier and not look for a fourth.
    AdChestInfoPanelScript* allCollected = StorePanels::CreateAdChestInfoPanelScript(AdChest(ServerVarsModel::AdChestNumTiers));
    ASSERT_NE(allCollected, nullptr);
    EXPECT_EQ(allCollected->genericRewardItemIcon->amountText->text(), "x" + std::to_string(last->TotalRewards))
        << "the last tier is described once every tier is collected";
    EXPECT_EQ(allCollected->rewardDescription->text(),
              LocalizationModel::GetFormattedString("AD_CHEST_REWARD_DESCRIPTION_RARE",
                                                    LocalizationModel::GetLocalizedString("RUNE")));

    // Capturing starts only here, so the message can come only from the wrong product and not from
    // the panel opened before it.
    testsupport::LogCapture log;
    // Given another kind of chest, the panel is still created but logs the mistake and keeps no
    // product, so code that uses the panel has to expect a null Product.
    AdChestInfoPanelScript* wrong = StorePanels::CreateAdChestInfoPanelScript(WoodChest());
    ASSERT_NE(wrong, nullptr);
    EXPECT_TRUE(log.Contains(AdChestInfoPanelScript::kNotAnAdChest));
    EXPECT_EQ(wrong->Product(), nullptr);
}

TEST_F(ChestScreensTest, GenericShardIconsShowTheBestRarityOfTheChest) {
    struct Case {
        std::set<int> rarities;
        std::string sprite;
    };
    // The highest rarity decides: 2 and 4 give the epic icon, and 5 wins over 3 although it is
    // named first. An empty set and the unknown rarity 7 both give an empty sprite name, not a
    // default icon.
    const Case cases[] = {{{2, 4}, "iconShardGenericEpic"}, {{1}, "iconShardGenericCommon"},
                          {{5, 3}, "iconShardGenericLegendary"}, {{}, ""}, {{7}, ""}};
    for (const Case& c : cases) {
        ChestInfo chest;
        chest.RaritiesInPools = c.rarities;
        EXPECT_EQ(GenericChestItemIcon::ShardSpriteFor(chest), c.sprite);
    }
}

TEST_F(ChestScreensTest, WatchingTheAdChestsAdSaysNoVideoIsAvailableAndKeepsThePanel) {
    AdChestInfoPanelScript* panel = StorePanels::CreateAdChestInfoPanelScript(AdChest(0));
    ASSERT_NE(panel, nullptr);
    RunSeconds(0.5);
    EXPECT_TRUE(panel->watchAdButton->interactable);
    EXPECT_FALSE(panel->timerContainer->ActiveSelf());
    const int diamonds = PlayerModel::instance()->Diamond();
    Tap(*panel->watchAdButton);
    Frames(3);
    AlertPanelScript* error = Front<AlertPanelScript>();
    ASSERT_NE(error, nullptr) << "the ad request answers at once";
    // The blocker must be gone by the time the error shows, or it would go on holding back the
    // player's taps.
    EXPECT_FALSE(ScreenBlocker::IsBlockerActive());
    EXPECT_EQ(Front<MainQuestRewardPanelScript>(), nullptr) << "nothing was granted";
    EXPECT_EQ(PlayerModel::instance()->Diamond(), diamonds);
    // The failed request must leave the ad panel open beneath the alert, so it is searched for
    // among all panels instead of being expected in front.
    bool open = false;
    for (PanelScript* shown : Panels().GetAllPanels(true)) open = open || shown == panel;
    EXPECT_TRUE(open);

    // A tier that is not ready yet waits with its countdown and takes no watch.
    AdChestInfoPanelScript* waiting = StorePanels::CreateAdChestInfoPanelScript(AdChest(1, false));
    // The second tier has its collect time still ahead, so the button takes no taps while the
    // countdown is visible, the reverse of the first panel's state.
    ASSERT_NE(waiting, nullptr);
    EXPECT_FALSE(waiting->watchAdButton->interactable);
    EXPECT_TRUE(waiting->timerContainer->ActiveSelf());
}

}  // namespace
