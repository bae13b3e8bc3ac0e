// The store's purchases against the offline store, as the game makes them: the price is the
// listing's, a refusal grants nothing and raises no purchase event, a refresh spends only what
// its confirmed reply names, a chest's roll follows its save, and real money needs a server.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Json.h"
#include "engine/routine/RoutineScheduler.h"
#include "src/app/SaveModel.h"
#include "src/features/store/IAPController.h"
#include "src/features/store/OfflineStoreLedger.h"
#include "src/features/store/StorePurchaseController.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVText.h"
#include "src/model/BundleProduct.h"
#include "src/model/ChestProduct.h"
#include "src/model/DailyDealStoreProduct.h"
#include "src/model/EnergyBoostController.h"
#include "src/model/FreeEnergyModel.h"
#include "src/model/InventoryResponseHandler.h"
#include "src/model/PlayerModel.h"
#include "src/model/StoreCurrencyProducts.h"
#include "src/model/StoreChestsModel.h"
#include "src/model/StoreModel.h"
#include "src/net/OfflineBackend.h"
#include "src/ui/AlertPanelScript.h"
#include "src/ui/PanelModel.h"
#include "tests/src/net/NetFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using nettest::NetRun;

/// What one purchase's callback got.
struct Outcome {
    bool answered = false;
    ServerResponse reply;
    std::vector<Item> items;
    StorePurchaseController::PurchaseCallback Callback() {
        return [this](const ServerResponse& got, const std::vector<Item>& granted) {
            answered = true;
            reply = got;
            items = granted;
        };
    }
};

/// Every purchase event of the store, as "product id x count".
struct PurchaseEvents {
    std::vector<std::string> heard;
    engine::Subscription subscription = StoreModel::instance()->StoreProductPurchasedDelegate.Subscribe(
        [this](const StoreProduct& product, int count) { heard.push_back(product.ProductId + " x" + std::to_string(count)); });
};

/// The catalogue built from the offline listing.
void LoadCatalogue(NetRun& run) {
    bool loaded = false;
    StoreModel::instance()->GetStoreList([&](bool success) { loaded = success; });
    ASSERT_TRUE(run.StepUntil([&] { return loaded; }, 30)) << "the offline store did not list its products";
}

template <class T>
std::shared_ptr<T> Offered(std::string_view productId) {
    std::shared_ptr<T> product = std::dynamic_pointer_cast<T>(StoreModel::instance()->FindProductById(productId));
    EXPECT_NE(product, nullptr) << productId << " is not on offer";
    return product;
}

StorePurchaseController& Purchases() { return *StorePurchaseController::instance(); }

/// The transaction of a reply as text: what the offline store granted and took.
std::string TransactionText(const ServerResponse& reply) {
    const engine::Value* transaction = reply.Data() ? reply.Data()->Find(ZVConst::SERVER_TRANSACTION) : nullptr;
    return transaction ? engine::ToJson(*transaction) : "";
}

/// Sets what the player holds of a counted currency, up or down.
void Hold(ItemType type, int amount) {
    PlayerModel& player = *PlayerModel::instance();
    const int held = type == ItemType::Diamond      ? player.Diamond()
                     : type == ItemType::TimeStone  ? player.TimeStones()
                     : type == ItemType::EnergyToken ? player.EnergyTokens()
                                                     : player.Gold();
    std::vector<Item> change{Item(type, std::abs(amount - held))};
    if (amount != held) InventoryResponseHandler::instance()->ProcessItems(change, {.isConsume = amount < held});
}

int Granted(const std::vector<Item>& items, ItemType type) {
    int amount = 0;
    for (const Item& item : items)
        if (item.itemType == type) amount += item.amount;
    return amount;
}

TEST(StorePurchases, GoldForDiamondsCostsTheListedPriceAndARefusalGrantsNothing) {
    testsupport::TempFolder folder;
    NetRun run(folder);
    LoadCatalogue(run);
    PlayerModel& player = *PlayerModel::instance();
    Hold(ItemType::Diamond, 30);
    const int gold = player.Gold();
    PurchaseEvents events;

    Outcome bought;
    Purchases().BuySoftCurrency("GoldPouch", bought.Callback());
    ASSERT_TRUE(run.StepUntil([&] { return bought.answered; }, 30));
    EXPECT_TRUE(bought.reply.IsSuccess());
    EXPECT_EQ(player.Diamond(), 10) << "the listing's 20 diamonds";
    EXPECT_EQ(player.Gold(), gold + 1000);
    EXPECT_EQ(Granted(bought.items, ItemType::Gold), 1000);

    Outcome refused;
    Purchases().BuySoftCurrency("GoldPouch", refused.Callback());
    ASSERT_TRUE(run.StepUntil([&] { return refused.answered; }, 30));
    EXPECT_FALSE(refused.reply.IsSuccess()) << "10 diamonds do not pay 20";
    EXPECT_TRUE(refused.items.empty());
    EXPECT_EQ(player.Diamond(), 10);
    EXPECT_EQ(player.Gold(), gold + 1000);
    EXPECT_TRUE(events.heard.empty()) << "gold for diamonds raises no purchase event";
}

TEST(StorePurchases, TheOfflineStoreChargesItsOwnPriceWhateverTheRequestSays) {
    testsupport::TempFolder folder;
    NetRun run(folder);
    PlayerModel::instance()->AddDiamonds(500);
    const engine::Dictionary body{{"product_id", "GoldSack"}, {"HC_to_spend", 1}, {"cost", 1}, {"price", 1}};
    ServerResponse reply = OfflineBackend::Answer("/store/buy/hc_product", HttpVerb::POST, &body, {});
    ASSERT_TRUE(reply.IsSuccess());
    EXPECT_EQ(TransactionText(reply),
              R"({"reward":[{"amount":5000,"item_type":"soft_currency","model_object":null}],)"
              R"("consumed":[{"amount":90,"item_type":"hard_currency","model_object":null}]})");

    // The discount the store shows on the product's section is the one charged: floor(0.75 x 90).
    LoadCatalogue(run);
    StoreProductPtr shown = StoreModel::instance()->FindProductById("GoldSack");
    ASSERT_TRUE(shown && shown->ParentSection());
    shown->ParentSection()->SetSectionDiscount(0.75f);
    ServerResponse discounted = OfflineBackend::Answer("/store/buy/hc_product", HttpVerb::POST, &body, {});
    EXPECT_NE(TransactionText(discounted).find(R"("consumed":[{"amount":67,"item_type":"hard_currency")"),
              std::string::npos)
        << TransactionText(discounted);
}

TEST(StorePurchases, AProductTheListingDoesNotSellIsRefusedAsNotAvailable) {
    testsupport::TempFolder folder;
    NetRun run(folder);
    PlayerModel::instance()->AddDiamonds(5000);
    PlayerModel::instance()->AddTimeStones(100);
    struct Case {
        const char* path;
        engine::Dictionary body;
    };
    const Case cases[] = {
        {"/store/buy/hc_product", {{"product_id", "NoSuchProduct"}}},
        {"/store/buy/hc_product", {{"product_id", "DiamondPackSmall"}}},  // real money, never for diamonds
        {"/store/buy/hc_product", {}},
        {"/store/buy/chest_product", {{"product_id", "NoSuchChest"}, {"bulk_purchase", false}}},
        {"/store/buy/chest_product", {{"product_id", "FreeChest"}, {"bulk_purchase", false}}},
        {"/store/buy/time_stone_product", {{"product_id", "GoldPouch"}}},
        {"/store/buy/sequential_bundle_product", {{"product_id", "AdventurerBundle"}}},  // real money
        {"/store/buy/free_rotating_bundle_product", {{"product_id", "RuneStarterBundle"}}},  // not free
        {"/daily_deals/buy", {{"daily_deal_section", "Chests"}, {"product_id", "WoodChest"}, {"HC_to_spend", 0}}},
    };
    for (const Case& c : cases) {
        ServerResponse reply = OfflineBackend::Answer(c.path, HttpVerb::POST, &c.body, {});
        EXPECT_EQ(reply.ErrorCode().errorVal, ZVConst::ERROR_CODE_STORE_PRODUCT_NOT_AVAILABLE)
            << c.path << " " << engine::ToJson(engine::Value(c.body));
        EXPECT_EQ(TransactionText(reply), "") << c.path;
    }
}

TEST(StorePurchases, AChestIsBoughtOnceOrInBulkAndAFailedPurchaseRaisesNoEvent) {
    testsupport::TempFolder folder;
    NetRun run(folder);
    LoadCatalogue(run);
    PlayerModel& player = *PlayerModel::instance();
    Hold(ItemType::Diamond, 600);
    PurchaseEvents events;
    std::shared_ptr<ChestProduct> wood = Offered<ChestProduct>("WoodChest");
    ASSERT_TRUE(wood);

    Outcome single;
    Purchases().BuyChest(wood, false, false, single.Callback());
    ASSERT_TRUE(run.StepUntil([&] { return single.answered; }, 30));
    ASSERT_TRUE(single.reply.IsSuccess());
    EXPECT_EQ(player.Diamond(), 540);
    EXPECT_EQ(events.heard, std::vector<std::string>{"WoodChest x1"});
    // Two shards and a rune from the wood chest's pools, each listed in the chest it came in.
    const std::string opened = TransactionText(single.reply);
    EXPECT_NE(opened.find(R"("item_type":"chests")"), std::string::npos) << opened;
    EXPECT_NE(opened.find(R"("item_id":"ChestWood")"), std::string::npos) << opened;
    EXPECT_NE(opened.find(R"("item_type":"rune")"), std::string::npos) << opened;
    ASSERT_EQ(single.items.size(), 4u) << "the chest, then its two shard draws and its rune";
    EXPECT_EQ(single.items[0].itemType, ItemType::Chest);
    EXPECT_EQ(single.items[0].itemId, "ChestWood");
    EXPECT_EQ(Granted(single.items, ItemType::Rune), 1);
    for (size_t i = 1; i < single.items.size(); ++i)
        EXPECT_TRUE(single.items[i].manifest.has_value()) << "content " << i << " reached its inventory";

    Outcome bulk;
    Purchases().BuyChest(wood, true, false, bulk.Callback());
    ASSERT_TRUE(run.StepUntil([&] { return bulk.answered; }, 30));
    ASSERT_TRUE(bulk.reply.IsSuccess());
    EXPECT_EQ(player.Diamond(), 0) << "the bulk price, 540";
    EXPECT_EQ(events.heard, (std::vector<std::string>{"WoodChest x1", "WoodChest x10"}));
    const engine::List chests =
        ZVTool::GetValueOrEmpty<engine::List>(ZVConst::SERVER_REWARD,
                                              ZVTool::GetValueOrEmpty<engine::Dictionary>(ZVConst::SERVER_TRANSACTION, bulk.reply.Data()));
    EXPECT_EQ(chests.size(), 10u);

    Outcome broke;
    Purchases().BuyChest(wood, false, false, broke.Callback());
    ASSERT_TRUE(run.StepUntil([&] { return broke.answered; }, 30));
    EXPECT_FALSE(broke.reply.IsSuccess());
    EXPECT_TRUE(broke.items.empty());
    EXPECT_EQ(events.heard.size(), 2u) << "a refused purchase raises no event";
    EXPECT_EQ(player.Diamond(), 0);

    // No advertisement can be shown: the ad chest's caller hears so at once, and nothing is raised.
    Outcome ad;
    Purchases().WatchAdChest(std::make_shared<FreeChestProduct>(engine::Dictionary{{"ProductId", "AdChest"}}), ad.Callback());
    ASSERT_TRUE(ad.answered);
    EXPECT_EQ(ad.reply.ErrorCode().errorVal, ZVConst::ERROR_CODE_PLAYER_AD_UNAVAILABLE);
    EXPECT_EQ(ad.reply.ErrorCode().ToString(), "No video is available right now. Please try again later.");
    EXPECT_EQ(events.heard.size(), 2u);
}

/// The transactions of `count` wood chests bought one after another in the run's save.
std::vector<std::string> OpenWoodChests(NetRun& run, int count) {
    PlayerModel::instance()->AddDiamonds(60 * count);
    std::vector<std::string> opened;
    for (int n = 0; n < count; ++n) {
        nettest::Replies replies;
        const engine::Dictionary body{{"product_id", "WoodChest"}, {"bulk_purchase", false}, {"use_chest_keys", false}};
        ServerAPI::Store::BuyChest("WoodChest", false, replies.Callback(), false);
        EXPECT_TRUE(run.StepUntil([&] { return !replies.got.empty(); }, 30));
        if (replies.got.empty()) break;
        EXPECT_TRUE(replies.got.front().IsSuccess());
        opened.push_back(TransactionText(replies.got.front()));
    }
    return opened;
}

TEST(StorePurchases, ACopyOfASaveOpensTheSameChestsAndAnotherSaveOpensOthers) {
    testsupport::TempFolder original;
    testsupport::TempFolder copy;
    std::vector<std::string> first;
    {
        NetRun run(original);
        first = OpenWoodChests(run, 6);
        run.Quit();
    }
    std::filesystem::copy(original.Path(), copy.Path(), std::filesystem::copy_options::recursive |
                                                            std::filesystem::copy_options::overwrite_existing);
    std::vector<std::string> fromOriginal;
    {
        NetRun run(original);
        fromOriginal = OpenWoodChests(run, 6);
    }
    std::vector<std::string> fromCopy;
    {
        NetRun run(copy);
        fromCopy = OpenWoodChests(run, 6);
    }
    ASSERT_EQ(fromOriginal.size(), 6u);
    EXPECT_EQ(fromCopy, fromOriginal) << "the same save rolls the same chests";
    // A run of openings, not one: a wood chest has few outcomes, so two single rolls can match by chance.
    EXPECT_NE(fromOriginal, first) << "the opening count goes on across runs";

    testsupport::TempFolder other;
    NetRun run(other);
    std::vector<std::string> fromOther = OpenWoodChests(run, 12);
    fromOriginal.insert(fromOriginal.begin(), first.begin(), first.end());
    EXPECT_NE(fromOther, fromOriginal) << "another save has a seed of its own";
}

/// The number of items in the chest each of `count` gold chests bought one by one came with.
std::vector<size_t> OpenGoldChests(NetRun& run, int count) {
    std::shared_ptr<ChestProduct> gold = Offered<ChestProduct>("GoldChest");
    std::vector<size_t> sizes;
    for (int n = 0; gold && n < count; ++n) {
        Hold(ItemType::Diamond, gold->Cost());
        Outcome bought;
        Purchases().BuyChest(gold, false, false, bought.Callback());
        EXPECT_TRUE(run.StepUntil([&] { return bought.answered; }, 30));
        const engine::Dictionary transaction =
            ZVTool::GetValueOrEmpty<engine::Dictionary>(ZVConst::SERVER_TRANSACTION, bought.reply.Data());
        const engine::List reward = ZVTool::GetValueOrEmpty<engine::List>(ZVConst::SERVER_REWARD, transaction);
        const auto* chest = reward.empty() ? nullptr : reward.front().TryGet<engine::Dictionary>();
        const engine::Dictionary inside =
            chest ? ZVTool::GetValueOrEmpty<engine::Dictionary>(ZVConst::SERVER_MODEL_OBJECT, *chest) : engine::Dictionary{};
        sizes.push_back(ZVTool::GetValueOrEmpty<engine::List>("contents", inside).size());
    }
    return sizes;
}

TEST(StorePurchases, TheGoldChestsBonusComesWithEveryTenthPurchaseAndItsCountOutlastsARestart) {
    // The offline store keeps each chest's bonus counter as a server does and hands it over in
    // the account's sync; the game counts its own copy down as it buys.
    testsupport::TempFolder folder;
    testsupport::LogCapture log;
    std::vector<size_t> sizes;
    {
        NetRun run(folder);
        LoadCatalogue(run);
        run.SyncAccount();
        StoreChestsModel& chests = *StoreChestsModel::instance();
        EXPECT_EQ(chests.GetBonusCounter("GoldChest"), 10);
        EXPECT_FALSE(log.Contains("Unable to find the requested counter")) << "the sync handed the counter over";
        sizes = OpenGoldChests(run, 4);
        EXPECT_EQ(chests.GetBonusCounter("GoldChest"), 6);
        run.Quit();
    }
    NetRun run(folder);
    LoadCatalogue(run);
    run.SyncAccount();
    EXPECT_EQ(StoreChestsModel::instance()->GetBonusCounter("GoldChest"), 6) << "the count goes on after a restart";
    for (size_t size : OpenGoldChests(run, 7)) sizes.push_back(size);
    EXPECT_EQ(StoreChestsModel::instance()->GetBonusCounter("GoldChest"), 9);
    ASSERT_EQ(sizes.size(), 11u);
    for (size_t n = 0; n < sizes.size(); ++n)
        EXPECT_EQ(sizes[n], sizes[0] + (n == 9 ? 1 : 0))
            << "purchase " << n + 1 << ": the tenth brings the bonus pool's item";
}

TEST(StorePurchases, ADealRefreshSpendsDiamondsOnlyWhenItsReplyConfirmsIt) {
    testsupport::TempFolder folder;
    NetRun run(folder);
    LoadCatalogue(run);
    PlayerModel& player = *PlayerModel::instance();
    const int price = StoreModel::instance()->DailyDealRefreshCost().at("DailyDealHardCurrency");
    ASSERT_GT(price, 0);
    Hold(ItemType::Diamond, price - 1);
    int refreshed = 0;
    engine::Subscription counting = Purchases().OnDailyDealsRefreshed.Subscribe([&] { ++refreshed; });
    auto dealIds = [] {
        std::vector<std::string> ids;
        for (const auto& deal : StoreModel::instance()->GetProductsOfType<DailyDealStoreProduct>())
            if (deal->ProductCategoryId == "DailyDealHardCurrency") ids.push_back(deal->UUID);
        return ids;
    };
    const std::vector<std::string> before = dealIds();
    ASSERT_FALSE(before.empty());

    std::optional<ServerResponse> refusal;
    Purchases().RefreshDailyDeals({"DailyDealHardCurrency"}, [&](const ServerResponse& reply) { refusal = reply; });
    ASSERT_TRUE(run.StepUntil([&] { return refusal.has_value(); }, 30));
    EXPECT_FALSE(refusal->IsSuccess());
    EXPECT_EQ(player.Diamond(), price - 1) << "a refused refresh spends nothing";
    EXPECT_EQ(refreshed, 0);
    EXPECT_EQ(dealIds(), before);

    player.AddDiamonds(1);
    std::optional<ServerResponse> confirmed;
    Purchases().RefreshDailyDeals({"DailyDealHardCurrency"}, [&](const ServerResponse& reply) { confirmed = reply; });
    ASSERT_TRUE(run.StepUntil([&] { return confirmed.has_value(); }, 30));
    EXPECT_TRUE(confirmed->IsSuccess());
    EXPECT_EQ(player.Diamond(), 0) << "the confirmed refresh spends its price once";
    EXPECT_EQ(refreshed, 1);
    EXPECT_NE(dealIds(), before) << "new deals";
}

TEST(StorePurchases, ADealSellsOnceForItsCategorysCurrency) {
    testsupport::TempFolder folder;
    NetRun run(folder);
    LoadCatalogue(run);
    PlayerModel& player = *PlayerModel::instance();
    player.AddGold(100000);
    std::shared_ptr<DailyDealStoreProduct> deal;
    for (const auto& offered : StoreModel::instance()->GetProductsOfType<DailyDealStoreProduct>())
        if (offered->ProductCategoryId == "DailyDealSoftCurrency") deal = offered;
    ASSERT_TRUE(deal);
    const int gold = player.Gold();
    PurchaseEvents events;

    Outcome bought;
    Purchases().BuyDailyDeal(deal, 0, bought.Callback());
    ASSERT_TRUE(run.StepUntil([&] { return bought.answered; }, 30));
    ASSERT_TRUE(bought.reply.IsSuccess());
    EXPECT_EQ(player.Gold(), gold - deal->Cost());
    EXPECT_TRUE(deal->IsSold);
    EXPECT_EQ(events.heard, std::vector<std::string>{deal->ProductId + " x1"});

    Outcome again;
    Purchases().BuyDailyDeal(deal, 0, again.Callback());
    ASSERT_TRUE(run.StepUntil([&] { return again.answered; }, 30));
    EXPECT_EQ(again.reply.ErrorCode().errorVal, ZVConst::ERROR_CODE_STORE_PRODUCT_NOT_AVAILABLE) << "sold already";
    EXPECT_EQ(player.Gold(), gold - deal->Cost());
    EXPECT_EQ(events.heard.size(), 1u);

    // The next run of the same save finds the gold spent and the deal sold.
    const std::string uuid = deal->UUID;
    const int goldLeft = player.Gold();
    deal.reset();
    run.Quit();
    NetRun next(folder);
    LoadCatalogue(next);
    EXPECT_EQ(PlayerModel::instance()->Gold(), goldLeft);
    bool found = false;
    for (const auto& offered : StoreModel::instance()->GetProductsOfType<DailyDealStoreProduct>())
        if (offered->UUID == uuid) {
            found = true;
            EXPECT_TRUE(offered->IsSold);
        }
    EXPECT_TRUE(found) << "the same deals until the next shop reset";
}

/// The deal bought from inside a frame, as a tap buys it.
engine::Routine BuyDealInTheNextFrame(std::shared_ptr<DailyDealStoreProduct> deal, Outcome* outcome) {
    co_await engine::WaitFrames(1);
    Purchases().BuyDailyDeal(std::move(deal), 0, outcome->Callback());
}

TEST(StorePurchases, AKillAtAnyFrameOfADealPurchaseFindsItSoldAndPaidOrNeither) {
    testsupport::TempFolder folder;
    std::vector<std::unique_ptr<testsupport::TempFolder>> kills;  // the data folder as each frame left it
    std::string uuid;
    int gold = 0;
    int price = 0;
    {
        NetRun run(folder);
        LoadCatalogue(run);
        PlayerModel::instance()->AddGold(100000);
        ASSERT_EQ(SaveModel::Save(), SaveModel::SaveOutcome::Written);
        std::shared_ptr<DailyDealStoreProduct> deal;
        for (const auto& offered : StoreModel::instance()->GetProductsOfType<DailyDealStoreProduct>())
            if (offered->ProductCategoryId == "DailyDealSoftCurrency") deal = offered;
        ASSERT_TRUE(deal);
        uuid = deal->UUID;
        gold = PlayerModel::instance()->Gold();
        price = deal->Cost();
        ASSERT_GT(price, 0);
        Outcome bought;
        engine::RoutineScheduler::Current().Start(BuyDealInTheNextFrame(deal, &bought));
        for (int frame = 0; frame < 4; ++frame) {
            run.Engine().Step();
            kills.push_back(std::make_unique<testsupport::TempFolder>());
            std::filesystem::copy(folder.Path(), kills.back()->Path(),
                                  std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        }
        ASSERT_TRUE(bought.answered);
        ASSERT_TRUE(bought.reply.IsSuccess());
    }
    for (size_t frame = 0; frame < kills.size(); ++frame) {
        NetRun run(*kills[frame]);
        LoadCatalogue(run);
        std::optional<bool> sold;
        for (const auto& offered : StoreModel::instance()->GetProductsOfType<DailyDealStoreProduct>())
            if (offered->UUID == uuid) sold = offered->IsSold;
        ASSERT_TRUE(sold.has_value()) << "frame " << frame;
        EXPECT_EQ(PlayerModel::instance()->Gold(), *sold ? gold - price : gold)
            << "a kill after frame " << frame << " finds the deal " << (*sold ? "sold" : "on offer");
    }
}

TEST(StorePurchases, AKillRightAfterABundlePurchaseFindsItCountedAndPaid) {
    testsupport::TempFolder folder;
    testsupport::TempFolder killed;
    {
        NetRun run(folder);
        LoadCatalogue(run);
        Hold(ItemType::Diamond, 300);
        ASSERT_EQ(SaveModel::Save(), SaveModel::SaveOutcome::Written);
        Outcome bought;
        Purchases().BuySequentialBundle(Offered<GameCurrencyBundleProduct>("RuneStarterBundle"), bought.Callback());
        ASSERT_TRUE(run.StepUntil([&] { return bought.answered; }, 30));
        ASSERT_TRUE(bought.reply.IsSuccess());
        std::filesystem::copy(folder.Path(), killed.Path(),
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }
    NetRun run(killed);
    EXPECT_EQ(OfflineStoreLedger::OfRun().BundlePurchases("RuneStarterBundle"), 1);
    EXPECT_EQ(PlayerModel::instance()->Diamond(), 180);
    LoadCatalogue(run);
    Outcome again;
    Purchases().BuySequentialBundle(Offered<GameCurrencyBundleProduct>("RuneStarterBundle"), again.Callback());
    ASSERT_TRUE(run.StepUntil([&] { return again.answered; }, 30));
    EXPECT_EQ(again.reply.ErrorCode().errorVal, ZVConst::ERROR_CODE_STORE_PRODUCT_NOT_AVAILABLE) << "its limit of one holds";
}

TEST(StorePurchases, TimeStonesTradeForGoldBundlesKeepTheirLimitAndTheFreeChestWaitsItsInterval) {
    testsupport::TempFolder folder;
    NetRun run(folder);
    LoadCatalogue(run);
    PlayerModel& player = *PlayerModel::instance();
    Hold(ItemType::TimeStone, 5);
    Hold(ItemType::Diamond, 300);
    const int gold = player.Gold();
    PurchaseEvents events;

    Outcome traded;
    Purchases().BuyTimeStoneExchange(Offered<TimeStoneExchangeProduct>("TimeStoneTradeSmall"), traded.Callback());
    ASSERT_TRUE(run.StepUntil([&] { return traded.answered; }, 30));
    ASSERT_TRUE(traded.reply.IsSuccess());
    EXPECT_EQ(player.TimeStones(), 0);
    EXPECT_EQ(player.Gold(), gold + 600);

    std::shared_ptr<GameCurrencyBundleProduct> bundle = Offered<GameCurrencyBundleProduct>("RuneStarterBundle");
    ASSERT_TRUE(bundle);
    Outcome first, second;
    Purchases().BuySequentialBundle(bundle, first.Callback());
    ASSERT_TRUE(run.StepUntil([&] { return first.answered; }, 30));
    ASSERT_TRUE(first.reply.IsSuccess());
    EXPECT_EQ(player.Diamond(), 300 - 120);
    EXPECT_EQ(Granted(first.items, ItemType::Gold), 2000);
    Purchases().BuySequentialBundle(bundle, second.Callback());
    ASSERT_TRUE(run.StepUntil([&] { return second.answered; }, 30));
    EXPECT_EQ(second.reply.ErrorCode().errorVal, ZVConst::ERROR_CODE_STORE_PRODUCT_NOT_AVAILABLE) << "a limit of one";
    EXPECT_EQ(player.Diamond(), 300 - 120);
    EXPECT_EQ(events.heard, (std::vector<std::string>{"TimeStoneTradeSmall x1", "RuneStarterBundle x1"}));

    std::shared_ptr<ChestProduct> freeChest = Offered<ChestProduct>("FreeChest");
    ASSERT_TRUE(freeChest);
    Outcome collected;
    Purchases().CollectChest(freeChest, collected.Callback());
    ASSERT_TRUE(run.StepUntil([&] { return collected.answered; }, 30));
    ASSERT_TRUE(collected.reply.IsSuccess());
    ASSERT_FALSE(collected.items.empty());
    EXPECT_EQ(collected.items.front().itemType, ItemType::Chest);
    EXPECT_EQ(collected.items.front().itemId, "ChestFree");
    const engine::Dictionary body{{"product_id", "FreeChest"}};
    EXPECT_EQ(OfflineBackend::Answer("/store/buy/free_chest_product", HttpVerb::POST, &body, {}).ErrorCode().errorVal,
              ZVConst::ERROR_CODE_STORE_PRODUCT_NOT_AVAILABLE)
        << "the next free chest comes after its interval";
    run.Engine().RunFrames(10);  // the rebuild after the chest reply
    std::shared_ptr<FreeChestProduct> listed = Offered<FreeChestProduct>("FreeChest");
    ASSERT_TRUE(listed);
    EXPECT_FALSE(listed->CanCollect());
}

TEST(StorePurchases, AnEnergyBoostCostsATokenOrItsDiamondPriceAndAnAdsBoostIsRefused) {
    testsupport::TempFolder folder;
    NetRun run(folder);
    PlayerModel& player = *PlayerModel::instance();
    const EnergyBoostController& boosts = FreeEnergyModel::instance()->GetEnergyBoosts();
    const int price = boosts.GetEnergyBoostPrice();
    const int energy = boosts.EnergyBoostAmount();
    ASSERT_GT(price, 0);
    ASSERT_GT(energy, 0);
    Hold(ItemType::Diamond, price);
    Hold(ItemType::EnergyToken, 1);
    struct Case {
        const char* name;
        bool tokens;
        bool fromAd;
        int errorValue;  // 200: granted
    };
    const Case cases[] = {
        {"an energy token", true, false, 200},
        {"with no token left", true, false, 400},
        {"for diamonds", false, false, 200},
        {"for diamonds, none left", false, false, 400},
        {"after an advertisement", false, true, ZVConst::ERROR_CODE_PLAYER_AD_UNVERIFIED},
    };
    for (const Case& c : cases) {
        const int before = player.Energy();
        const engine::Dictionary body{{"hard_currency_backup", !c.tokens}, {"from_ad", c.fromAd}};
        nettest::Replies replies;
        ServerAPI::CallEndpoint(replies.Callback(), "/player/energy/buy", HttpVerb::POST, &body, {}, BackendService::Api,
                                ServerAPI::Delivery::Direct);
        ASSERT_TRUE(run.StepUntil([&] { return !replies.got.empty(); }, 30)) << c.name;
        const ServerResponse& reply = replies.got.front();
        EXPECT_EQ(reply.ErrorCode().errorVal, c.errorValue) << c.name;
        if (reply.IsSuccess()) InventoryResponseHandler::instance()->Process(*reply.Data());
        EXPECT_EQ(player.Energy(), before + (reply.IsSuccess() ? energy : 0)) << c.name;
    }
    EXPECT_EQ(player.Diamond(), 0);
    EXPECT_EQ(player.EnergyTokens(), 0);
}

TEST(StorePurchases, OfflineARealMoneyProductShowsTheServerErrorAndBuysNothing) {
    testsupport::TempFolder folder;
    NetRun run(folder);
    LoadCatalogue(run);
    PlayerModel& player = *PlayerModel::instance();
    const int diamonds = player.Diamond();
    PurchaseEvents events;
    int started = 0, ended = 0;
    engine::Subscription onStart = Purchases().StoreIAPPurchaseInitiatedDelegate.Subscribe([&] { ++started; });
    engine::Subscription onEnd =
        Purchases().StoreIAPPurchasedDelegate.Subscribe([&](bool, const std::vector<Item>&) { ++ended; });

    std::shared_ptr<CashForHardCurrencyStoreProduct> pack = Offered<CashForHardCurrencyStoreProduct>("DiamondPackSmall");
    ASSERT_TRUE(pack);
    EXPECT_FALSE(Purchases().BuyProductWithCash(pack));
    run.Engine().RunFrames(15);
    std::vector<PanelScript*> open = PanelModel::instance()->GetAllPanels(true);
    ASSERT_FALSE(open.empty());
    engine::Handle<AlertPanelScript> alert(dynamic_cast<AlertPanelScript*>(open.back()));
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title->text(), "Error");
    EXPECT_NE(alert->description->text().find("need a connection to the game's server"), std::string::npos)
        << alert->description->text();
    EXPECT_EQ(Purchases().IapPendingProduct(), nullptr);
    EXPECT_EQ(started, 0);

    // A purchase the platform reports completed is sent to the server, which offline nobody
    // answers: it stays pending and grants nothing.
    IAPController& iap = *StorePurchaseController::InAppPurchases();
    iap.ProcessPurchase({.productId = IAPController::GetIAPIdentifier(IAPItem::diamonds1), .transactionId = "t1"});
    run.Engine().RunFrames(30);
    EXPECT_TRUE(iap.HasPendingPurchases());
    EXPECT_EQ(player.Diamond(), diamonds);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(events.heard.empty());
}

}  // namespace
