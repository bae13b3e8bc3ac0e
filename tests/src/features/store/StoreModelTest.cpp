// The store model: its currency words, the daily-deal clock, the catalogue placed from the
// offline listing, the lookups other features make, the unlock level, the discount window,
// unseen badges and what it saves.

#include <gtest/gtest.h>

#include <optional>

#include "src/model/BundleProduct.h"
#include "engine/routine/RoutineScheduler.h"
#include "src/composition/GameLaunchPanelManager.h"
#include "src/foundation/TextLocalization.h"
#include "src/model/ModelRequests.h"
#include "src/model/ChestProduct.h"
#include "src/foundation/MilestoneUnlockCriteria.h"
#include "src/model/DailyDealStoreProduct.h"
#include "src/model/StoreCurrencyProducts.h"
#include "tests/src/features/campaign/DungeonFixture.h"
#include "tests/src/features/store/StoreFixture.h"

namespace storetest {
namespace {

using namespace std::chrono_literals;

// Drives the store model through ParseServerStoreList, with the whole offline listing or a small
// one built in place, or through GetStoreList with the game's request swapped out. Results are
// read back as held objects, announcements and log lines. Tests that write now call the model
// themselves afterwards; tests of scheduled work use PassTime, which lets that work run.
class StoreModelTest : public StoreTest {
protected:
    /// The player at the store's unlock level, and the whole offline listing placed.
    void OpenStore() {
        // The level comes first: a listing parsed while the store is locked is placed but not
        // announced, so tests that count announcements depend on this order.
        RaisePlayerLevel(ServerVarsModel::ShopUnlockPlayerLevel);
        store->ParseServerStoreList(OfflineListing());
    }
};

TEST_F(StoreModelTest, CurrencyWordsAreExactAndCaseSensitive) {
    struct Case {
        const char* word;
        Currency currency;
    };
    // The token words are plural, so "GuildToken" is refused although the enum's own value is
    // spelled that way. TimeStones has an enum value but no word here; the deal categories tested
    // next do accept it.
    const Case cases[] = {{"SoftCurrency", Currency::SoftCurrency},     {"softcurrency", Currency::Unknown},
                          {"HardCurrency", Currency::HardCurrency},     {"GuildTokens", Currency::GuildToken},
                          {"GuildToken", Currency::Unknown},            {"DungeonTokens", Currency::DungeonToken},
                          {"CampaignTokens", Currency::CampaignToken},  {"TournamentTokens", Currency::TournamentToken},
                          {"ShardDust", Currency::ShardDust},           {"GauntletTokens", Currency::GauntletToken},
                          {"TimeStones", Currency::Unknown},            {"", Currency::Unknown}};
    for (const Case& c : cases) EXPECT_EQ(StoreModel::ServerStringToCurrency(c.word), c.currency) << c.word;

    EXPECT_EQ(StoreModel::GetCurrencyIconName(Currency::HardCurrency), "iconDiamond");
    EXPECT_EQ(StoreModel::GetCurrencyTextSprite(Currency::SoftCurrency), "<sprite=1>");
    EXPECT_EQ(StoreModel::GetCurrencyTextSprite(Currency::GauntletToken), "<sprite=25>");
    // A currency without an icon gives an empty name and a log line rather than a failure, so
    // callers must cope with an empty string.
    EXPECT_EQ(StoreModel::GetCurrencyIconName(Currency::CampaignToken), "");
    EXPECT_TRUE(log.Contains("Unhandled Currency CampaignToken provided."));
    EXPECT_EQ(StoreModel::GetCurrencyTextSprite(Currency::TimeStones), "");
}

TEST_F(StoreModelTest, DealCategoriesNameTheirCurrency) {
    EXPECT_EQ(StoreModel::DailyDealServerResponseToCurrency("DailyDealSoftCurrency"), Currency::SoftCurrency);
    EXPECT_EQ(StoreModel::DailyDealServerResponseToCurrency("DailyDealShardDust"), Currency::ShardDust);
    // This category has no "DailyDeal" prefix and is still known here, while
    // ServerStringToCurrency answers Unknown for the same word.
    EXPECT_EQ(StoreModel::DailyDealServerResponseToCurrency("TimeStones"), Currency::TimeStones);
    EXPECT_EQ(StoreModel::DailyDealServerResponseToCurrency("dailydealsoftcurrency"), Currency::Unknown);
}

TEST_F(StoreModelTest, DealsResetEveryPeriodCountedBackFromTheDailyReset) {
    // With a period of 6 hours the resets lie at 0, 6, 12 and 18 hours before the next daily
    // reset. From 14 h 30 min before it, the next one is the reset at 12 hours before, which is 2
    // h 30 min away.
    ServerVarsModel::ShopResetDuration = 6;
    const DateTimeOffset nextDay = ZVTime::GetNextDayReset();
    now = (nextDay - 14h - 30min).utc;
    // nextDay was computed from the old clock. This makes sure that the moved clock still lies in
    // the same day, or the expected spans below would be measured from the wrong reset.
    ASSERT_EQ(ZVTime::GetNextDayReset(), nextDay);
    EXPECT_EQ(StoreModel::GetTimeUntilShopReset(), TimeSpan(2h + 30min));
    now = (nextDay - 12h).utc;
    EXPECT_EQ(StoreModel::GetTimeUntilShopReset(), TimeSpan::zero()) << "a time on a reset is that reset";
    // A period of zero has no steps to count back, so the answer falls back to the daily reset
    // itself.
    ServerVarsModel::ShopResetDuration = 0;
    EXPECT_EQ(StoreModel::GetNextShopResetTime(ZVTime::CurrentTime()), nextDay) << "no period never divides";
}

TEST_F(StoreModelTest, TheStoreOpensAtItsUnlockLevel) {
    const int unlock = ServerVarsModel::ShopUnlockPlayerLevel;
    // The test needs a level below the unlock level to start from, so an unlock level of 1 would
    // leave it nothing to check.
    ASSERT_GT(unlock, 1);
    ASSERT_LE(unlock, 5) << "the store opens within the first hour of play";
    RaisePlayerLevel(unlock - 1);
    int unlocks = 0;
    // Subscribed one level short of the unlock, so the count holds only what the last raise
    // announces.
    engine::Subscription unlocked = store->OnStoreUnlock.Subscribe([&] { ++unlocks; });
    EXPECT_FALSE(store->IsStoreUnlocked());
    RaisePlayerLevel(unlock);
    EXPECT_TRUE(store->IsStoreUnlocked());
    EXPECT_EQ(unlocks, 1);
}

TEST_F(StoreModelTest, TheOfflineListingFillsEverySectionOfTheLayout) {
    int loaded = 0;
    engine::Subscription announced = store->StoreListLoadedDelegate.Subscribe([&](const StoreTabList&) { ++loaded; });
    // Parsed once while the store is still locked. OpenStore then parses the same listing again,
    // and only that second parse may reach the subscriber.
    store->ParseServerStoreList(OfflineListing());
    EXPECT_EQ(loaded, 0) << "a locked store announces no catalogue";
    OpenStore();
    EXPECT_EQ(loaded, 1);
    ASSERT_FALSE(store->StoreTabs().Empty());
    // The sections come from the layout and the products from the listing, so an empty section
    // here means that the two documents do not name the same categories.
    for (const StoreSectionPtr& section : store->StoreTabs().AllSections()) {
        if (section->storeElement == StoreElement::DailyDeals) continue;  // the backend draws them daily
        EXPECT_FALSE(section->StoreProducts().empty()) << section->storeSectionDisplayInfo.SectionTitle;
        for (const StoreProductPtr& product : section->StoreProducts())
            EXPECT_EQ(product->ParentSection(), section) << product->ProductId;
    }
    EXPECT_EQ(store->GetProductsOfType<ChestProduct>().size(), 4u);
    EXPECT_EQ(store->GetProductsOfType<FreeChestProduct>().size(), 1u);
    EXPECT_EQ(store->GetProductsOfType<ICashProduct>().size(), 4u) << "three diamond packs and a special offer";
    for (const auto& chest : store->GetProductsOfType<ChestProduct>())
        EXPECT_NE(chest->chestInfo, nullptr) << chest->ProductId << " names a chest the catalogue lacks";
}

TEST_F(StoreModelTest, ChestsAreFoundByTheItemsTheyCanGive) {
    OpenStore();
    const StoreProductSet gold = store->GetChestsWithItemID(ItemType::Shard, "Hero15");
    // An ASSERT, because the next line dereferences begin(), which must not happen on an empty
    // set.
    ASSERT_EQ(gold.Size(), 1u);
    EXPECT_EQ((*gold.begin())->ProductId, "GoldChest") << "bonus pools do not count";
    EXPECT_EQ(store->GetChestsWithItemID(ItemType::Rune, "RuneVitalityCommon").Size(), 1u);
    EXPECT_TRUE(store->GetChestsWithItemID(ItemType::Shard, "Hero16").Empty());
    // An item id that no chest can give and one that names no hero at all both end in an empty
    // set, so callers need no check of the id beforehand.
    EXPECT_TRUE(store->GetChestsWithItemID(ItemType::Shard, "NoHero").Empty());
}

TEST_F(StoreModelTest, AProductIdTheStoreDoesNotOfferIsRefused) {
    OpenStore();
    ASSERT_NE(store->FindProductById("GoldPouch"), nullptr);
    // The lookup by id and the section must hand out the very same object. If each kept its own
    // copy, a purchase or a merge would show in one and not in the other.
    EXPECT_EQ(store->FindProductById("GoldPouch"), Held("GoldPouch"));
    EXPECT_EQ(store->FindProductById("diamonds1"), nullptr) << "a platform product name is no store product";
    EXPECT_EQ(store->FindProductById(""), nullptr);
    EXPECT_TRUE(log.Contains("The store offers no product \"diamonds1\""));
}

TEST_F(StoreModelTest, APartialListingRefreshesOnlyTheSectionsItNames) {
    OpenStore();
    // These pointers are kept so that the checks below compare object identity and not content:
    // features that hold a product must still hold the live one after a refresh.
    const StoreProductPtr chest = Held("WoodChest");
    const StoreProductPtr pouch = Held("GoldPouch");
    ASSERT_TRUE(chest && pouch);
    // This entry has to match the offline listing's wood chest in content, since only an equal
    // product keeps the held object. Changing that chest's price or chest id in the offline data
    // means changing it here too.
    store->ParseServerStoreList(Listing("Chests", R"([{"ProductId": "WoodChest", "ChestId": "ChestWood", "Cost": 60}])"));
    EXPECT_EQ(Held("WoodChest"), chest) << "an equal product keeps the held object";
    EXPECT_EQ(Held("SilverChest"), nullptr) << "the chests section now holds only what the listing named";
    EXPECT_EQ(Held("GoldPouch"), pouch) << "a section the listing passes by keeps its products";
    // Checks the id lookup apart from the section, because a partial listing must not drop the ids
    // of the sections it passes by.
    EXPECT_EQ(store->FindProductById("GoldPouch"), pouch);
    EXPECT_EQ(Held("FreeChest"), nullptr) << "the free chest's category shares the section, and was not listed";
}

TEST_F(StoreModelTest, AnEmptyListingChangesNothing) {
    OpenStore();
    int loaded = 0;
    engine::Subscription announced = store->StoreListLoadedDelegate.Subscribe([&](const StoreTabList&) { ++loaded; });
    const StoreProductPtr chest = Held("WoodChest");
    store->ParseServerStoreList(engine::Dictionary());
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(Held("WoodChest"), chest);
    // The category is named this time, so its section is a candidate for being refilled. A value
    // of the wrong shape must leave it as it was, where a proper list would have replaced its
    // products.
    store->ParseServerStoreList(Listing("Chests", R"({"ProductId": "WoodChest"})"));
    EXPECT_EQ(Held("WoodChest"), chest) << "a category that is an object places nothing";
    // A bare number is neither a list nor an object; it is logged under its category's name and
    // the parse goes on without failing.
    store->ParseServerStoreList(Listing("Chests", "7"));
    EXPECT_TRUE(log.Contains("Product Chests is not a list or a dictionary!"));
}

TEST_F(StoreModelTest, DailyDealsTakeTheirCategoriesCurrencyAndSectionDiscount) {
    OpenStore();
    // The four discount variables are set before ApplyCurrentDiscounts, which works out from them
    // and the clock which sections are discounted. The window runs from an hour ago to an hour
    // ahead, so it is open now.
    ServerVarsModel::StoreDiscountSections = {"DailyDealSoftCurrency"};
    ServerVarsModel::StoreDiscountRate = 0.75f;
    ServerVarsModel::StoreDiscountStartTime = now - 1h;
    ServerVarsModel::StoreDiscountEndTime = now + 1h;
    store->ApplyCurrentDiscounts();
    // The deal arrives after the discount was applied, which shows that a section keeps its rate
    // when its products are replaced.
    store->ParseServerStoreList(Listing("DailyDealSoftCurrency",
                                        R"([{"ProductId": "d1", "ItemType": "Potion", "ItemId": "ExperiencePotionSmall",
                                             "Amount": 3, "Cost": 99}])"));
    const auto deals = store->GetDealsWithXReward(ItemType::Potion, "ExperiencePotionSmall");
    ASSERT_EQ(deals.size(), 1u);
    const auto deal = std::dynamic_pointer_cast<DailyDealStoreProduct>(deals[0]);
    ASSERT_TRUE(deal);
    EXPECT_EQ(deal->currency, Currency::SoftCurrency);
    // 99 x 0.75 is 74.25, and the fraction is dropped, giving 74.
    EXPECT_EQ(deal->Cost(), 74);
    EXPECT_EQ(SectionOf("DailyDealHardCurrency")->SectionDiscount(), 1) << "a section the window does not list";

    // The clock is only written here, so the discounts are applied again by hand; the scheduled
    // change is tested below. The deal is not parsed again: the price returns to 99 because the
    // base cost was never overwritten.
    now += 2h;
    store->ApplyCurrentDiscounts();
    EXPECT_EQ(deal->Cost(), 99) << "after the window the price is back";
}

TEST_F(StoreModelTest, TheDiscountWindowEdgesAreScheduled) {
    ServerVarsModel::StoreDiscountSections = {"Chests"};
    ServerVarsModel::StoreDiscountRate = 0.5f;
    ServerVarsModel::StoreDiscountStartTime = now + 1h;
    ServerVarsModel::StoreDiscountEndTime = now + 3h;
    // Called an hour before the window opens, this leaves the sections at full price and has to
    // schedule both edges, since nothing below calls it again.
    store->ApplyCurrentDiscounts();
    const StoreSectionPtr chests = SectionOf("Chests");
    ASSERT_NE(chests, nullptr);
    EXPECT_EQ(chests->SectionDiscount(), 1);
    // Each step ends one second past an edge: first at 1 h 1 s, just after the start at 1 h, then
    // at 3 h 1 s, just after the end at 3 h.
    PassTime(1h + 1s);
    EXPECT_EQ(chests->SectionDiscount(), 0.5f) << "the window opened on its own";
    PassTime(2h);
    EXPECT_EQ(chests->SectionDiscount(), 1) << "and closed on its own";
}

TEST_F(StoreModelTest, ABadgeIsSeenOnceAndOnlyAnnouncedWhileTheStoreIsOpen) {
    // Parsed without raising the level, so the products are there to be viewed while the store is
    // still locked.
    store->ParseServerStoreList(OfflineListing());
    const auto bundle = std::dynamic_pointer_cast<BundleProduct>(Held("RuneStarterBundle"));
    ASSERT_TRUE(bundle);
    EXPECT_TRUE(store->UnviewedNotifyProducts().count("RuneStarterBundle"));
    int viewed = 0;
    engine::Subscription seen = store->OnNotifyProductViewed.Subscribe([&](const INotifyProduct&) { ++viewed; });
    store->ViewNotifyProduct(*bundle);
    EXPECT_EQ(viewed, 0) << "below the unlock level the badge is recorded, not announced";
    EXPECT_FALSE(store->UnviewedNotifyProducts().count("RuneStarterBundle"));

    OpenStore();
    // A second bundle is needed, because the first already counts as seen and viewing it again
    // would announce nothing.
    const auto other = std::dynamic_pointer_cast<BundleProduct>(Held("HeroShardBundle"));
    ASSERT_TRUE(other);
    store->ViewNotifyProduct(*other);
    store->ViewNotifyProduct(*other);
    // The count runs from the start of the test. A total of 1 means that the second view of this
    // bundle was silent and that the badge recorded while the store was locked was not announced
    // late.
    EXPECT_EQ(viewed, 1);
}

TEST_F(StoreModelTest, TheNotificationCountFollowsCollectableChestsAndUnseenBundles) {
    OpenStore();
    // The free chest can be collected, the other chests need keys nobody has: the chests tab counts 1.
    EXPECT_EQ(store->GetNotificationCount({StoreTabId::MainTab0}), 1);
    // The bundles for diamonds and for gold and the tiered heroes' container are unseen.
    EXPECT_EQ(store->GetNotificationCount({StoreTabId::MainTab1}), 4) << "four unseen bundles";
    // One bundle seen takes the second tab from 4 to 3. The count for several tabs is their sum,
    // so 1 free chest and 3 bundles give 4 again.
    store->ViewNotifyProduct(*std::dynamic_pointer_cast<BundleProduct>(Held("HeroShardBundle")));
    EXPECT_EQ(store->GetNotificationCount({StoreTabId::MainTab0, StoreTabId::MainTab1}), 4) << "the free chest and three bundles";
    EXPECT_EQ(store->GetNotificationCount({StoreTabId::MainTab2}), 0) << "currency products never ask for attention";
}

TEST_F(StoreModelTest, AWaitingFreeChestIsAnnouncedOnceAtItsTime) {
    // The wait below must not cross a day reset, whose store refresh finds the chest collectable
    // and announces it a second time: a test run shortly before one lets that reset pass first.
    if (ZVTime::GetNextDayReset() - ZVTime::CurrentTime() < TimeSpan(30min)) PassTime(31min);
    OpenStore();
    Frames(5);  // the replies to the level-ups' catalogue requests land first
    // The collect time lies ten minutes ahead, so the chest is not collectable when it is placed
    // and its announcement has to be scheduled.
    const std::string at = ZVTime::GetServerDateTimeOffsetString(DateTimeOffset(now + 10min));
    const engine::Dictionary waiting =
        Listing("FreeChests", R"([{"ProductId": "FreeChest", "ChestId": "ChestFree", "NextCollectTime": ")" + at + "\"}]");
    int announced = 0;
    // Subscribed only after the offline listing and the pending replies have landed, so that
    // nothing about the free chest they carry is counted, only the waiting one.
    engine::Subscription available = store->OnChestAvailable.Subscribe([&](const FreeChestProduct&) { ++announced; });
    // Each round does what a refresh of the store does: the listing is placed and the announcement
    // scheduled again. Callbacks that piled up would give 3 at the end instead of 1.
    for (int rebuild = 0; rebuild < 3; ++rebuild) {
        store->ParseServerStoreList(waiting);
        store->ScheduleChestAvailableNotification();
    }
    EXPECT_EQ(announced, 0);
    PassTime(11min);
    EXPECT_EQ(announced, 1) << "rebuilds replace the waiting chest's callback, they do not pile up";
}

TEST_F(StoreModelTest, ALayoutWithFaultsKeepsItsGoodTabsAndSections) {
    // The overlay stands in for the layout document, with one fault for each rule: a tab name
    // outside the enum, a tab without DisplayInfo, an unknown currency word, an unknown section
    // element and a malformed colour.
    dungeontest::OverlaidData data(std::map<std::string, std::string>{{"StoreSectionsDisplay", R"({
        "MainTab7": {"DisplayInfo": {}, "Sections": []},
        "MainTab1": {"Sections": []},
        "MainTab2": {"DisplayInfo": {"TabTitle": "T", "CurrencyTypes": ["HardCurrency", "softcurrency"]}, "Sections": [
            {"Element": "None", "DisplayInfo": {}, "Products": []},
            {"Element": "Chests", "DisplayInfo": {"SectionBackgroundColour": "#12", "SectionTitleColor": "teal"},
             "Products": ["Chests"]}]}})"}});
    // Reads the layout again, now from the overlay; until this call the model still holds the
    // layout it started with.
    store->ReadDocuments();
    EXPECT_TRUE(log.Contains("Key MainTab7 isn't included in StoreTabId enum!"));
    EXPECT_TRUE(log.Contains("DisplayInfo key not found in store tab dictionary"));
    EXPECT_TRUE(log.Contains("Unrecognized store element: None"));
    EXPECT_TRUE(log.Contains("Background colour: \"#12\" is not a valid colour"));
    // Of three tabs only MainTab2 is left. This is an ASSERT because the next line takes the first
    // tab by index.
    ASSERT_EQ(store->StoreTabs().Tabs.size(), 1u);
    const StoreTab& tab = store->StoreTabs().Tabs[0].second;
    // An unknown currency word keeps its place in the list as Unknown instead of being dropped or
    // costing the tab.
    EXPECT_EQ(tab.storeTabDisplayInfo.Currencies, (std::vector<Currency>{Currency::HardCurrency, Currency::Unknown}));
    ASSERT_EQ(tab.StoreTabContents.Sections.size(), 1u);
    const StoreSectionDisplayInfo& display = tab.StoreTabContents.Sections[0]->storeSectionDisplayInfo;
    // A colour that cannot be read becomes fully transparent black and the section is kept.
    EXPECT_EQ(display.SectionBackgroundColour, (engine::Color{0, 0, 0, 0}));
    EXPECT_TRUE(display.ParsedSectionTitleColor);
    // Colour names are accepted beside hex codes. Teal is 0, 128, 128 out of 255, and a name
    // without alpha is opaque.
    EXPECT_EQ(display.SectionTitleColor, (engine::Color{0, 128 / 255.0f, 128 / 255.0f, 1}));
}

TEST_F(StoreModelTest, BadgesSeenAndTheLastBundleOfferSurviveARestart) {
    store->ParseServerStoreList(OfflineListing());
    store->ViewNotifyProduct(*std::dynamic_pointer_cast<BundleProduct>(Held("RuneStarterBundle")));
    store->MarkBundleInfoPanelShown();
    OpenStore();
    store->ScheduleProgressiveBundleNotifications(*std::dynamic_pointer_cast<CashForBundleProduct>(Held("AdventurerBundle")));
    // Checked before the restart too, so that a failure further down points at saving or loading
    // and not at the recording of the offer.
    ASSERT_TRUE(store->LatestProgressiveBundlePurchaseRecord());
    Restart();
    // Exactly one entry: being listed, or having its reward notifications scheduled, does not mark
    // a bundle as seen.
    EXPECT_EQ(store->ViewedNotifyProducts(), std::set<std::string>{"RuneStarterBundle"});
    // This holds only if the time is saved without loss and the clock has not moved since the
    // panel was marked, so no step that passes time belongs in between.
    EXPECT_EQ(store->LastBundleInfoPanelShown(), DateTimeOffset(now));
    ASSERT_TRUE(store->LatestProgressiveBundlePurchaseRecord());
    EXPECT_EQ(store->LatestProgressiveBundlePurchaseRecord()->NumRewardDays, 3);
    EXPECT_EQ(store->LatestProgressiveBundlePurchaseRecord()->BundleNameLocalizationKey,
              "STORE_PRODUCT_NAME_AdventurerBundle");
}

/// While it lives the server is down for the store's listing, and only for it.
class StoreListingDown {
public:
    // Starts as a copy of the requests installed at this moment and replaces one of them, so the
    // others keep working as before.
    StoreListingDown() : real_(ModelRequests::Get()), down_(real_) {
        down_.getStoreList = [](ModelRequests::Callback callback) {
            // The callback runs inside the request itself, so the failure is delivered before the
            // caller's ask returns.
            callback(ServerResponse("/store", 503, "Service Unavailable", engine::Dictionary{}));
        };
        ModelRequests::Install(&down_);
    }
    // Puts the earlier requests back before down_ is destroyed; Install was given its address,
    // which would dangle otherwise.
    ~StoreListingDown() { ModelRequests::Install(&real_); }
    // A copy would carry its own down_, and its destructor would restore the real requests while
    // the first object still expects to be in force.
    StoreListingDown(const StoreListingDown&) = delete;
    StoreListingDown& operator=(const StoreListingDown&) = delete;

private:
    // Declared before down_ because members are initialised in this order and down_ is copied from
    // it.
    const ModelRequests& real_;
    ModelRequests down_;
};

TEST_F(StoreModelTest, AFailedStoreReplyDoesNotHoldTheLaunchSequence) {
    RaisePlayerLevel(ServerVarsModel::ShopUnlockPlayerLevel);
    // Down from the restart's first frame on: after the new run's start-up has installed the
    // game's own requests.
    std::optional<StoreListingDown> down;
    // The optional lets the object be built in the middle of the restart and still live to the end
    // of the test. Built earlier, it would copy the old run's requests and then be replaced by the
    // new ones.
    Restart([&] { down.emplace(); });
    Frames(10);
    auto* manager = InstanceManager::GetInstance<GameLaunchPanelManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(store->IsStoreUnlocked());
    // No catalogue ever arrives in this run, so storeLoaded stays false. A launch sequence that
    // waited for it alone would never end, which is why the last check looks at the routine
    // itself.
    EXPECT_FALSE(manager->storeLoaded) << "no catalogue was announced";
    EXPECT_FALSE(store->IsLoading()) << "the store has its reply";
    EXPECT_FALSE(engine::RoutineScheduler::Current().IsRunning(manager->SpawnPanelsRoutine()))
        << "the launch popups went on without the catalogue";
}

/// The store listing answered with ScriptedStoreReply() while installed.
ServerResponse& ScriptedStoreReply() {
    // Kept in a static so that the request, a lambda without captures, can reach it. A case sets
    // it before asking, since it keeps its last value.
    static ServerResponse reply;
    return reply;
}
// The same swap as StoreListingDown, but the reply may change between asks without installing the
// requests again.
class StoreListingScripted {
public:
    StoreListingScripted() : real_(ModelRequests::Get()), scripted_(real_) {
        scripted_.getStoreList = [](ModelRequests::Callback callback) { callback(ScriptedStoreReply()); };
        ModelRequests::Install(&scripted_);
    }
    ~StoreListingScripted() { ModelRequests::Install(&real_); }
    StoreListingScripted(const StoreListingScripted&) = delete;
    StoreListingScripted& operator=(const StoreListingScripted&) = delete;

private:
    const ModelRequests& real_;
    ModelRequests scripted_;
};

TEST_F(StoreModelTest, AFailedEmptyOrMalformedListingReplyKeepsTheCatalogue) {
    OpenStore();
    const StoreProductPtr chest = Held("WoodChest");
    const StoreProductPtr pouch = Held("GoldPouch");
    ASSERT_TRUE(chest && pouch);
    struct Case {
        const char* name;
        int status;
        std::optional<engine::Dictionary> data;
    };
    // The cases fail one step later each time: the status, then the body, then the "store_offers"
    // key, then that key's type. Each must end like a plain failure, with the old catalogue in
    // place.
    const Case cases[] = {
        {"a failure", 503, engine::Dictionary{}},
        {"an empty success", 200, std::nullopt},
        {"a success without offers", 200, engine::Dictionary{{"other", 1}}},
        {"offers that are no object", 200, engine::Dictionary{{"store_offers", engine::List{1, 2}}}},
    };
    StoreListingScripted scripted;
    for (const Case& c : cases) {
        ScriptedStoreReply() = ServerResponse("/store", c.status, "", c.data);
        bool answered = false;
        // The success flag is ignored on purpose: what matters here is that the caller hears back
        // at all. The scripted reply comes within the call, so no frame has to run before the
        // checks.
        store->GetStoreList([&](bool) { answered = true; });
        EXPECT_TRUE(answered) << c.name;
        EXPECT_FALSE(store->IsLoading()) << c.name;
        EXPECT_EQ(Held("WoodChest"), chest) << c.name;
        EXPECT_EQ(store->FindProductById("GoldPouch"), pouch) << c.name;
        EXPECT_EQ(store->GetProductsOfType<ChestProduct>().size(), 4u) << c.name;
    }
}

TEST_F(StoreModelTest, TheBundleOfferShowsAtStartUpAtMostOnceInItsInterval) {
    // Both unlock levels are made equal, so that OpenStore, which only reaches the store's level,
    // opens the bundle panel as well.
    ServerVarsModel::BundlePanelUnlockLevel = ServerVarsModel::ShopUnlockPlayerLevel;
    EXPECT_FALSE(store->ShowBundlesOnStartup()) << "a locked store offers nothing";
    OpenStore();
    ASSERT_TRUE(store->ShowBundlesOnStartup()) << "a new player has waited long enough";
    store->MarkBundleInfoPanelShown();
    EXPECT_FALSE(store->ShowBundlesOnStartup());
    // One second past the interval, so the check does not depend on how the exact edge is treated.
    now += std::chrono::hours(ServerVarsModel::HoursBetweenBundleInfoPanelSeen) + 1s;
    EXPECT_TRUE(store->ShowBundlesOnStartup());
    // Buys each real-money bundle until its limit is reached. A bundle without a limit would keep
    // the inner loop running forever, so those in the offline listing need one.
    for (const auto& bundle : store->GetProductsOfType<CashForBundleProduct>())
        while (bundle->CanPurchase()) bundle->MarkPurchased();
    EXPECT_FALSE(store->ShowBundlesOnStartup()) << "no real-money bundle left to buy";
}

TEST_F(StoreModelTest, TheCatalogueIsRebuiltAtEveryDailyReset) {
    int rebuilds = 0;
    engine::Subscription loading = store->OnStoreListLoading.Subscribe([&] { ++rebuilds; });
    const DateTimeOffset nextDay = ZVTime::GetNextDayReset();
    // Stops one second after the reset; the 24 hours added later then end one second after the
    // following one, crossing exactly one reset each time.
    PassTime(nextDay - DateTimeOffset(now) + 1s);
    EXPECT_EQ(rebuilds, 1);
    // Lets the reply to the first rebuild land. A refresh made while an ask is out waits for that
    // ask, which would blur the second count.
    Frames(3);
    PassTime(24h);
    EXPECT_EQ(rebuilds, 2) << "the rebuild registered the next one";
}

TEST_F(StoreModelTest, MilestoneValuesShowOneBasedExceptThePlayerLevel) {
    struct Case {
        const char* json;
        const char* value;
    };
    // Stored values count from zero, so area "2" shows as 3 and tier "0" as 1, while a player
    // level is shown as it is. Text that is no number, an unknown type and a missing value all
    // show as empty.
    const Case cases[] = {{R"({"UnlockType": "CampaignArea", "UnlockId": "Normal", "UnlockValue": "2"})", "3"},
                          {R"({"UnlockType": "PlayerLevel", "UnlockValue": "12"})", "12"},
                          {R"({"UnlockType": "TowerStage", "UnlockId": "DungeonWorld0", "UnlockValue": "two"})", ""},
                          {R"({"UnlockType": "GauntletTier", "UnlockValue": "0"})", "1"},
                          {R"({"UnlockType": "Unknown", "UnlockValue": "4"})", ""},
                          {R"({"UnlockType": "TournamentTier"})", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(MilestoneUnlockCriteria::FromDictionary(Object(c.json)).GetLocalizedUnlockValue(), c.value) << c.json;
    // A player level has no id to name, so even a given "UnlockId" is left out of the text.
    EXPECT_EQ(MilestoneUnlockCriteria::FromDictionary(Object(R"({"UnlockType": "PlayerLevel", "UnlockId": "x"})"))
                  .GetLocalizedUnlockId(),
              "");
    EXPECT_EQ(MilestoneUnlockCriteria::FromDictionary(Object(R"({"UnlockType": "TowerStage", "UnlockId": "DungeonWorld0"})"))
                  .GetLocalizedUnlockId(),
              TextLocalization::Text("DUNGEON_NAME_DungeonWorld0"));
}

TEST_F(StoreModelTest, EveryProductAndChestHasItsEnglishName) {
    // The document is read directly instead of through TextLocalization, so a missing key is found
    // whatever text the game would show in its place.
    auto parsed = engine::Value::FromJson(InfoDocs::LoadAsText("LocalizationInfo_English"));
    ASSERT_TRUE(parsed);
    const auto& english = *parsed.Value().TryGet<engine::Dictionary>();
    OpenStore();
    for (const StoreSectionPtr& section : store->StoreTabs().AllSections()) {
        EXPECT_TRUE(english.Contains(section->storeSectionDisplayInfo.SectionTitle))
            << section->storeSectionDisplayInfo.SectionTitle;
        if (section->storeElement == StoreElement::DailyDeals) continue;  // a deal is named by the item it sells
        // The name's key is built from the product id, so a product added to the offline listing
        // needs a matching "STORE_PRODUCT_NAME_" entry in the English document.
        for (const StoreProductPtr& product : section->StoreProducts())
            EXPECT_TRUE(english.Contains("STORE_PRODUCT_NAME_" + product->ProductId)) << product->ProductId;
    }
    for (const auto& [id, tab] : store->StoreTabs().Tabs) EXPECT_TRUE(english.Contains(tab.storeTabDisplayInfo.TabTitle));
    for (const auto& chest : store->GetProductsOfType<ChestProduct>())
        EXPECT_TRUE(english.Contains(std::string(ChestInfo::NAME_PREFIX) + chest->ChestId)) << chest->ChestId;
}

}  // namespace
}  // namespace storetest
