// The store's screens in the menus: the section divider's discount, the display's build from
// a catalogue (rows of tiles padded to their columns, tabs the catalogue lacks hidden, tiles
// reused by a rebuild and the unlisted ones destroyed), scroll requests without a section,
// the deal tile's buy action chosen when its panel opens, a gold deal bought through its
// panel from the offline store, and what a paid diamond pack does to the screen while the
// platform and the server handle it.

#include <gtest/gtest.h>

#include <map>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/TextRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/app/LocalizationModel.h"
#include "src/features/store/IAPController.h"
#include "src/features/store/RewardItemScript.h"
#include "src/features/store/ChestListItem.h"
#include "src/features/store/DailyDealListItem.h"
#include "src/features/store/StoreCard.h"
#include "src/features/store/StoreDisplay.h"
#include "src/features/store/StoreMenu.h"
#include "src/features/battle_pass/BattlePassInfoPanel.h"
#include "src/features/battle_pass/SeasonalRewardsPanel.h"
#include "src/features/battle_pass/BattlePassListItem.h"
#include "src/features/store/StorePurchaseController.h"
#include "src/features/store/StoreSectionParts.h"
#include "src/features/store/StoreTemplateParts.h"
#include "src/foundation/InputBlocker.h"
#include "src/model/BattlePassModel.h"
#include "src/model/DailyDealStoreProduct.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/StoreCurrencyProducts.h"
#include "src/model/StoreModel.h"
#include "src/ui/AlertPanelScript.h"
#include "src/ui/NotEnoughCurrencyPanels.h"
#include "src/ui/TabMenu.h"
#include "src/ui/TimerDisplay.h"
#include "tests/src/features/store/RewardScreenFixture.h"
#include "tests/src/features/store/ScriptedStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScreenshotFolder.h"

namespace {

using rewardtest::RewardScreenTest;

// A daily deal for two of an Item of type Potion, whatever the item id. The category is the string
// the deal's currency comes from: the tests below read HardCurrency, GuildToken or SoftCurrency
// off products made with the matching category.
std::shared_ptr<DailyDealStoreProduct> Deal(const std::string& itemId, int cost, const std::string& category) {
    return std::make_shared<DailyDealStoreProduct>(
        engine::Dictionary{{"ProductId", "deal-" + itemId + "-" + category},
                           {"ItemType", "Potion"},
                           {"ItemId", itemId},
                           {"Amount", 2},
                           {"Cost", cost}},
        category);
}

// A gold offer of fixed size, 20 diamonds for 1000 gold, so that callers vary only the id. Two
// offers with different ids are enough to tell sections apart.
std::shared_ptr<HardCurrencyForSoftCurrencyStoreProduct> GoldOffer(const std::string& id) {
    return std::make_shared<HardCurrencyForSoftCurrencyStoreProduct>(engine::Dictionary{
        {"ProductId", id}, {"HardCurrency", 20}, {"Rewards", engine::Dictionary{{"SoftCurrency", 1000}}}});
}

// Shared ground for the store tests: it reaches the live display behind the Store page and builds
// small catalogues by hand. Tests feed these to StoreListLoadedHandler directly, so what is built
// depends on the test's list and not on what the offline store happens to sell.
class StoreScreens : public RewardScreenTest {
protected:
    // Throws instead of asserting, because a gtest ASSERT can only leave a function that returns
    // void, and this one must return a reference. The exception fails the running test before a
    // null display is used.
    StoreDisplay& Display() {
        StoreMenu* menu = StoreMenu::OfTabMenu();
        if (!menu || menu->allMainDisplays.empty() || !menu->allMainDisplays.front())
            throw std::runtime_error("no store display on the Store page");
        return *menu->allMainDisplays.front();
    }

    /// One main tab of a deals section and a gold section.
    static StoreTabList Catalogue(std::vector<StoreProductPtr> deals) {
        // The deals section is added first and the gold section second, and the display builds
        // them in that order. The one tab is MainTab0, which leaves the navigator's second button
        // without content. The deals are taken by value so they can be moved into the section.
        StoreTab tab;
        tab.storeTabDisplayInfo.TabTitle = "STORE_TAB_CHESTS";
        StoreSectionDisplayInfo info;
        info.SectionTitle = "STORE_SECTION_DAILY_DEALS_GOLD";
        tab.StoreTabContents.Add(StoreElement::DailyDeals, {"DailyDealSoftCurrency"}, info, std::move(deals));
        tab.StoreTabContents.Add(StoreElement::HardCurrencyForSoftCurrency, {}, info, {GoldOffer("GoldPouch")});
        StoreTabList list;
        list.Add(StoreTabId::MainTab0, std::move(tab));
        return list;
    }

    // Turns built objects into a list of names that can be compared in one expectation. A handle
    // that no longer points at an object becomes "(gone)", so a destroyed object shows up as a
    // mismatch in the list instead of a null access.
    static std::vector<std::string> Names(const std::vector<engine::Handle<engine::GameObject>>& objects) {
        std::vector<std::string> names;
        for (const auto& object : objects) names.push_back(object ? object->Name() : "(gone)");
        return names;
    }
};

// The section's discount is the share of the price still paid, and the text is the share taken
// off: 0.75 gives "25%", and a surcharge of 1.05 gives "-5%". The text is made for every case, but
// its container shows only for the larger cuts: 15% is shown, 5% and -5% are not.
TEST_F(StoreScreens, TheDividerShowsTheShareTakenOffOnlyWhenItIsSizeable) {
    struct Case {
        float discount;
        const char* text;
        bool shown;
    };
    const Case cases[] = {{0.75f, "25%", true}, {1.05f, "-5%", false}, {0.95f, "5%", false}, {0.85f, "15%", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.discount);
        engine::GameObject* object = engine::GameObject::Create("Divider");
        auto* divider = object->AddComponent<StoreDivider>();
        // The divider is made without its template, so its labels and container have to be wired
        // by hand before Init, which writes to them.
        divider->discountText = engine::Handle<ZVText>(NewLabel("Discount"));
        divider->discountContainer = divider->discountText->gameObject().handle();
        divider->dividerText.push_back(engine::Handle<ZVText>(NewLabel("Title")));
        StoreSection section(StoreElement::DailyDeals, {}, {});
        // The discount has to be on the section before Init, since Init takes it from there to
        // decide whether the container shows.
        section.SetSectionDiscount(c.discount);
        StoreSectionDisplayInfo info;
        info.SectionTitle = "STORE_SECTION_DAILY_DEALS_GOLD";
        divider->Init(info, section);
        EXPECT_EQ(StoreDivider::DiscountText(c.discount), c.text);
        EXPECT_EQ(divider->discountContainer->ActiveSelf(), c.shown);
        EXPECT_EQ(divider->dividerText.front()->cachedText, "STORE_SECTION_DAILY_DEALS_GOLD");
    }
}

// With three columns, four deals make a row of three and a row of one plus two fillers, and the
// single gold offer makes a row of one plus two fillers. BuiltObjects names the sections,
// dividers, rows and cards but not the fillers, which is why the expected list has single cards
// after the last two rows.
TEST_F(StoreScreens, FourDealsFillTwoRowsOfThreeAndTheLastRowIsPaddedWithFillers) {
    StoreDisplay& display = Display();
    display.StoreListLoadedHandler(
        Catalogue({Deal("ExperiencePotionSmall", 900, "DailyDealSoftCurrency"), Deal("ExperiencePotionMedium", 1500, "DailyDealSoftCurrency"),
                   Deal("ExperiencePotionLarge", 1200, "DailyDealSoftCurrency"), Deal("ExperiencePotionHuge", 700, "DailyDealSoftCurrency")}));
    const std::vector<std::string> expected = {"StoreSection", "StoreDivider", "StoreRow", "StoreCard", "StoreCard",
                                               "StoreCard",    "StoreRow",     "StoreCard", "StoreSection",
                                               "StoreDivider", "StoreRow",     "StoreCard"};
    EXPECT_EQ(Names(display.BuiltObjects()), expected);
    int rowsOfThree = 0;
    // Adds one for each row with exactly three children. The fillers are counted here, as children
    // of the row, although they are absent from the list of names above.
    for (const auto& object : display.BuiltObjects())
        if (object->Name() == "StoreRow") rowsOfThree += object->transform().Children().size() == 3;
    EXPECT_EQ(rowsOfThree, 3) << "every row keeps its three columns, fillers included";
    EXPECT_TRUE(display.ContainsElement(StoreElement::DailyDeals));
    EXPECT_TRUE(display.ContainsDailyDealCurrency(Currency::SoftCurrency));
    EXPECT_FALSE(display.ContainsDailyDealCurrency(Currency::HardCurrency));
    EXPECT_TRUE(display.tabNavigator->buttonInfos[0].tabGO->ActiveSelf());
    EXPECT_FALSE(display.tabNavigator->buttonInfos[1].tabGO->ActiveSelf()) << "a tab the catalogue lacks is hidden";
}

TEST_F(StoreScreens, TheWatchAdSectionIsItsDividerAndABannerThatSaysNoAdvertisementPlaysHere) {
    // The Store tab opens only from this level on, so the level must be raised before the switch
    // or the assertion below fails.
    RaisePlayerLevel(ServerVarsModel::ShopUnlockPlayerLevel);
    ASSERT_TRUE(TabMenu::instance()->SwitchTabHandler(Tab::Store));
    ClosePanelsThatOpenByThemselves();  // the offline store's own list lands meanwhile
    StoreDisplay& display = Display();
    StoreTab tab;
    tab.storeTabDisplayInfo.TabTitle = "STORE_TAB_CHESTS";
    StoreSectionDisplayInfo info;
    info.SectionTitle = "STORE_SECTION_DAILY_DEALS_GOLD";
    // The ad section carries no products at all, yet it must still be built. The gold section
    // after it shows that an empty product list does not stop the rest of the tab.
    tab.StoreTabContents.Add(StoreElement::AdReward, {}, info, {});
    tab.StoreTabContents.Add(StoreElement::HardCurrencyForSoftCurrency, {}, info, {GoldOffer("GoldPouch")});
    StoreTabList list;
    list.Add(StoreTabId::MainTab0, std::move(tab));
    // Handed over only after the offline store's list has arrived; in the other order that list
    // would replace this one and the names below would not match.
    display.StoreListLoadedHandler(std::move(list));
    const std::vector<std::string> expected = {"StoreSection", "StoreDivider", "StoreWatchAd", "StoreSection",
                                               "StoreDivider", "StoreRow",     "StoreCard"};
    EXPECT_EQ(Names(display.BuiltObjects()), expected);
    EXPECT_TRUE(display.ContainsElement(StoreElement::AdReward)) << "the section is a scroll target";
    // Index 2 is the StoreWatchAd entry of the expected names and index 0 the section it belongs
    // to. The banner hangs directly under its section, with no row between them.
    const engine::GameObject& banner = *display.BuiltObjects()[2];
    EXPECT_EQ(banner.transform().Parent(), &display.BuiltObjects()[0]->transform());
    EXPECT_TRUE(banner.GetComponentsInChildren<engine::Clickable>(true).empty()) << "no button that could play nothing";
    const std::vector<ZVText*> texts = banner.GetComponentsInChildren<ZVText>(true);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts.front()->cachedText, StoreDisplay::kWatchAdUnavailable);
    // A string that differs from its key shows that the key has an entry in the localization
    // table, so the player reads a sentence and not the key.
    EXPECT_NE(LocalizationModel::GetLocalizedString(StoreDisplay::kWatchAdUnavailable), StoreDisplay::kWatchAdUnavailable);
    Frames(10);
    EXPECT_TRUE(Engine().renderer().SaveScreenshot(testsupport::ScreenshotPath("store-watch-ad-section.png")));
}

// Each of the two tabs is shown in turn and both names are checked every time, which gives four
// combinations. A name that only looks right in its first state, or is not restored when its tab
// is shown again, fails in one of them.
TEST_F(StoreScreens, TheTabNamesAreInkOnTheirPaleTabsTheShownOneFullAndTheirBoxesBesideTheIcon) {
    StoreDisplay& display = Display();
    StoreTabList list = Catalogue({Deal("ExperiencePotionSmall", 900, "DailyDealSoftCurrency")});
    StoreTab second;
    second.storeTabDisplayInfo.TabTitle = "STORE_TAB_BUNDLES";
    StoreSectionDisplayInfo info;
    info.SectionTitle = "STORE_SECTION_GOLD";
    second.StoreTabContents.Add(StoreElement::HardCurrencyForSoftCurrency, {}, info, {GoldOffer("GoldSack")});
    // The second tab gets content of its own, because a tab without content is hidden and could
    // not be switched to here.
    list.Add(StoreTabId::MainTab1, std::move(second));
    display.StoreListLoadedHandler(std::move(list));
    TabNavigator& tabs = *display.tabNavigator;
    for (int shown : {0, 1}) {
        SCOPED_TRACE(shown);
        tabs.TabSwitch(shown);
        for (int tab : {0, 1}) {
            const ZVText& name = *tabs.buttonInfos[size_t(tab)].text;
            const engine::Color colour = name.GetColour();
            // Alpha is set to 1 for the comparison, so this checks the ink's red, green and blue
            // alone. The fade is checked separately below: full for the shown tab, less than 1 for
            // the other.
            EXPECT_EQ((engine::Color{colour.r, colour.g, colour.b, 1}), storeparts::kInk) << "dark on the pale tab";
            if (tab == shown) EXPECT_EQ(colour.a, 1);
            else EXPECT_LT(colour.a, 1) << "the other tabs' names are faded";
            // The name's box is its rectangle beside the icon, not the whole tab.
            const engine::TextRenderer* text = name.textComponent();
            ASSERT_NE(text, nullptr);
            // The wrapping width must equal the width of the label's own rectangle and be smaller
            // than the tab's. A width taken from the whole tab would let a long name run over the
            // icon.
            EXPECT_EQ(text->maxWidth, engine::RectTransform::On(name.gameObject()).SizeDelta().x);
            EXPECT_LT(text->maxWidth, engine::RectTransform::On(*tabs.buttonInfos[size_t(tab)].tabGO.Get()).SizeDelta().x);
        }
    }
}

// Builds twice from the same display, first with two deals and then with one. The second list
// holds a newly made product object, so the tile can only be matched by the product's identity,
// not by its pointer.
TEST_F(StoreScreens, ARebuildReusesTheTilesOfListedProductsAndDestroysTheOthers) {
    StoreDisplay& display = Display();
    const std::vector<StoreProductPtr> deals = {Deal("ExperiencePotionSmall", 900, "DailyDealSoftCurrency"),
                                                Deal("ExperiencePotionMedium", 1500, "DailyDealSoftCurrency")};
    display.StoreListLoadedHandler(Catalogue(deals));
    std::vector<DailyDealListItem*> first = engine::World::Current().FindObjectsOfType<DailyDealListItem>();
    ASSERT_EQ(first.size(), 2u);
    // The second build lists a fresh read of the first deal only.
    display.StoreListLoadedHandler(Catalogue({Deal("ExperiencePotionSmall", 900, "DailyDealSoftCurrency")}));
    // One frame passes before counting, so that the tile dropped by the rebuild has left the world
    // and is not found again.
    Frames(1);
    std::vector<DailyDealListItem*> second = engine::World::Current().FindObjectsOfType<DailyDealListItem>();
    ASSERT_EQ(second.size(), 1u);
    // The product's ProductId is the item id, not the longer
    // "deal-ExperiencePotionSmall-DailyDealSoftCurrency" that Deal writes in the dictionary.
    // Lookups by ProductId, such as the price table further down, depend on that.
    EXPECT_EQ(second.front()->Product()->ProductId, "ExperiencePotionSmall");
    // Either old pointer is accepted, since the order in which tiles are found is not fixed. One
    // of the two tiles is destroyed by now, so the old pointers are compared but not dereferenced.
    EXPECT_TRUE(second.front() == first[0] || second.front() == first[1]) << "the listed deal keeps its tile";
    const auto& members = display.tabNavigator->buttonInfos[0].GoMembers;
    // Counts by object identity. A rebuild that adds the reused tile without clearing the old
    // membership would give 2, and a rebuild that clears it without adding it again would give 0.
    EXPECT_EQ(std::count_if(members.begin(), members.end(),
                            [&](const auto& m) { return m.Get() == &second.front()->gameObject(); }),
              1)
        << "a reused tile is a member of its tab once";
    int switches = 0;
    display.tabNavigator->OnTabSwitch = [&switches] { ++switches; };
    // Two builds have run by now, so a handler added per build would make this one click count two
    // switches.
    display.tabNavigator->buttonInfos[0].button->Click();
    EXPECT_EQ(switches, 1) << "the tab buttons keep one handler over rebuilds";
}

// Follows the pass from its store tile to its offer panel and on to the reward track. The same
// product object has to appear at each stop, which is why the tests compare the shared pointer and
// not just the id.
TEST_F(StoreScreens, ThePassSectionShowsItsTileWithThePassNameAndBorderAndOnlyThePassProduct) {
    RaisePlayerLevel(std::max(2, ServerVarsModel::ShopUnlockPlayerLevel));  // the pass opens at 2, the store at its level
    ASSERT_TRUE(TabMenu::instance()->SwitchTabHandler(Tab::Store));
    ClosePanelsThatOpenByThemselves();  // the offline store's own list lands meanwhile
    StoreTab tab;
    tab.storeTabDisplayInfo.TabTitle = "STORE_TAB_CHESTS";
    StoreSectionDisplayInfo info;
    info.SectionTitle = "STORE_SECTION_DAILY_DEALS_GOLD";
    auto pass = std::make_shared<BattlePassStoreProduct>(
        engine::Dictionary{{"ProductId", "BattlePass"}, {"SKUId", "battle_pass"}, {"BorderColor", "#FF8000"}});
    // The gold offer is put in the wrong section on purpose: it must be left out with a log line,
    // while the valid pass beside it still gets its tile.
    tab.StoreTabContents.Add(StoreElement::BattlePass, {}, info, {pass, GoldOffer("NotAPass")});
    StoreTabList list;
    list.Add(StoreTabId::MainTab0, std::move(tab));
    // The capture has to exist before the list is handed over, because the message about the
    // misplaced product is logged during the build.
    testsupport::LogCapture log;
    Display().StoreListLoadedHandler(std::move(list));
    Frames(2);
    const std::vector<BattlePassListItem*> tiles = engine::World::Current().FindObjectsOfType<BattlePassListItem>(true);
    ASSERT_EQ(tiles.size(), 1u) << "a product of another kind gets no tile in the pass's section";
    EXPECT_TRUE(log.Contains("does not fit its section"));
    BattlePassListItem& tile = *tiles.front();
    Frames(20);
    EXPECT_TRUE(Engine().renderer().SaveScreenshot(testsupport::ScreenshotPath("store-battle-pass-tile.png")));
    EXPECT_EQ(tile.Product(), pass);
    // Rules out an empty name first; otherwise the next comparison would also pass when both the
    // name and the title were blank.
    ASSERT_FALSE(BattlePassModel::OfRun().LocalizedBattlePassName().empty());
    EXPECT_EQ(tile.titleText->cachedText, BattlePassModel::OfRun().LocalizedBattlePassName());
    EXPECT_EQ(tile.descriptionText->cachedText, std::string(BattlePassListItem::DESC_LOCALIZATION_KEY));
    // The border colour is parsed from "#FF8000": FF is 255 and gives 1, 80 is 128 and gives
    // 128/255, about 0.5, and 00 gives 0. Alpha, which the string does not hold, comes out as 1.
    EXPECT_EQ(tile.borderSprite->color, (engine::Color{1, 128 / 255.0f, 0, 1}));
    EXPECT_FALSE(tile.timerDisplay->gameObject().ActiveSelf()) << "a pass without an end counts down nothing";
    // The click handler is invoked directly, so no pointer position or layout is involved. The
    // frames after it give the panel time to open.
    tile.infoPanelButton->onClick.Invoke();
    Frames(3);
    BattlePassInfoPanel* offer = Front<BattlePassInfoPanel>();
    ASSERT_NE(offer, nullptr) << "the info button opens the pass's offer";
    EXPECT_EQ(offer->Product(), pass);
    Frames(20);
    EXPECT_TRUE(Engine().renderer().SaveScreenshot(testsupport::ScreenshotPath("battle-pass-offer.png")));
    ASSERT_TRUE(offer->storeTile);
    BattlePassListItem& embedded = *offer->storeTile;
    EXPECT_EQ(embedded.Product(), pass) << "the offer shows the product's own tile";
    EXPECT_EQ(embedded.titleText->cachedText, BattlePassModel::OfRun().LocalizedBattlePassName());
    EXPECT_TRUE(embedded.buyButton->gameObject().ActiveInHierarchy());
    EXPECT_FALSE(embedded.infoPanelButton->gameObject().ActiveInHierarchy()) << "no info button to open itself again";
    // Offline nothing is sold for real money: the buy button says so and the pass stays locked.
    embedded.buyButton->onClick.Invoke();
    Frames(3);
    AlertPanelScript* refused = Front<AlertPanelScript>();
    ASSERT_NE(refused, nullptr) << "a real-money pass bought offline is refused aloud";
    ASSERT_TRUE(refused->description);
    EXPECT_NE(refused->description->text().find("need a connection to the game's server"), std::string::npos)
        << refused->description->text();
    EXPECT_FALSE(BattlePassModel::OfRun().IsBattlePassActive);
    refused->DestroyPanel();
    Frames(2);
    // The purchase event is raised by hand, since the offline store has just refused to sell the
    // pass. It tests only how the open offer reacts to a completed purchase: it closes and gives
    // way to the track.
    StoreModel::instance()->StoreProductPurchasedDelegate.Invoke(*pass, 1);
    Frames(3);
    EXPECT_EQ(Front<BattlePassInfoPanel>(), nullptr) << "the bought offer closes";
    EXPECT_NE(Front<SeasonalRewardsPanel>(), nullptr) << "and the track opens";
}

TEST_F(StoreScreens, AScrollToASectionNobodyBuiltLogsAndChangesNothing) {
    StoreDisplay& display = Display();
    display.StoreListLoadedHandler(Catalogue({Deal("ExperiencePotionSmall", 900, "DailyDealSoftCurrency")}));
    const int tab = display.tabNavigator->CurrentTab();
    // The test only means something if the section is really absent, so that is asserted before
    // the scroll.
    ASSERT_FALSE(display.ContainsElement(StoreElement::Chests));
    StoreMenu::OfTabMenu()->ScrollToElement(StoreElement::Chests);
    // The catalogue does have a deals section, but with gold deals only. The lookup by currency
    // must therefore fail on its own, even though the DailyDeals element exists.
    StoreMenu::OfTabMenu()->ScrollToDailyDealCurrency(Currency::GuildToken);
    EXPECT_TRUE(log.Contains("Couldn't scroll to store section of element Chests because none currently have been "
                             "created under the main store."));
    EXPECT_TRUE(log.Contains("Couldn't scroll to daily deal of currency GuildToken"));
    EXPECT_EQ(display.tabNavigator->CurrentTab(), tab);
}

// ChooseBuyAction decides between buying and a not-enough panel when it is called, and returns
// that decision as a function. Running the function later does not look at the balance again. The
// three deals cover one currency each, and each price is beyond what the player holds.
TEST_F(StoreScreens, ADealsActionIsChosenFromWhatThePlayerOwnsWhenItsPanelOpens) {
    StoreDisplay& display = Display();
    display.StoreListLoadedHandler(Catalogue({Deal("ExperiencePotionSmall", 900, "DailyDealHardCurrency"),
                                              Deal("ExperiencePotionMedium", 40, "DailyDealGuildToken"),
                                              Deal("ExperiencePotionLarge", 90000000, "DailyDealSoftCurrency")}));
    std::vector<DailyDealListItem*> tiles = engine::World::Current().FindObjectsOfType<DailyDealListItem>();
    ASSERT_EQ(tiles.size(), 3u);
    const int diamonds = PlayerModel::instance()->Diamond();
    // Precondition for the diamond deal: its price is 900, so with 900 or more the chosen action
    // would be a purchase and no panel would open.
    ASSERT_LT(diamonds, 900);
    for (DailyDealListItem* tile : tiles) {
        if (tile->Product()->currency != Currency::HardCurrency) continue;
        std::function<void()> action = tile->ChooseBuyAction();
        // After this the player holds more than the 900 needed, so an action that checked the
        // balance on being run would buy the deal. The not-enough panel proves that the earlier
        // choice stands.
        PlayerModel::instance()->AddDiamonds(5000);  // too late: the action was chosen
        action();
        Frames(2);
        EXPECT_NE(Front<NotEnoughHCPanelScript>(), nullptr) << "too few diamonds open the not-enough panel";
        // The panel is closed before the next deal is tried, so that the next look at the front
        // panel finds the one opened by that deal.
        Front<PanelScript>()->DestroyPanel();
        Frames(2);
    }
    for (const Currency currency : {Currency::GuildToken, Currency::SoftCurrency}) {
        for (DailyDealListItem* tile : tiles) {
            if (tile->Product()->currency != currency) continue;
            SCOPED_TRACE(int(currency));
            tile->ChooseBuyAction()();
            Frames(2);
            auto* alert = Front<AlertPanelScript>();
            ASSERT_NE(alert, nullptr) << "too little of the deal's currency opens the insufficient-currency alert";
            // The cached title is optional. An unset one is read as an empty string, so the search
            // fails as an ordinary expectation instead of throwing.
            EXPECT_NE(alert->title->cachedText.value_or("").find("Not enough"), std::string::npos);
            alert->DestroyPanel();
            Frames(2);
        }
    }
}

TEST_F(StoreScreens, AShardCardsOwnedBarShortensItsFillAndLeavesItsTextsInPlace) {
    // A locked hero is needed because its shards are still being collected; the bar then stands
    // for progress towards an amount not yet reached.
    const std::vector<HeroData*> locked = heroes->GetAllLockedHeroes();
    ASSERT_FALSE(locked.empty());
    engine::GameObject* object = engine::Templates::Instantiate(StoreDisplay::kCardTemplate, nullptr);
    ASSERT_NE(object, nullptr);
    StoreCard* card = object->GetComponent<StoreCard>();
    ASSERT_NE(card, nullptr);
    // A copy of the position taken before Init, to be compared after the fill has been scaled. A
    // text parented under the fill would move or shrink with it.
    const engine::Vec3 youOwn = card->youOwnText->transform().Position();
    card->Init([] {}, Item(ItemType::Shard, 5, locked.front()->id()), {});
    EXPECT_LT(card->inventoryFillBar->transform().LocalScale().x, 1) << "a hero short of its shards fills part of the bar";
    EXPECT_EQ(card->youOwnText->transform().Position(), youOwn) << "the texts stay where the card put them";
    // The container keeps its full scale; only the fill inside it is shortened.
    EXPECT_EQ(card->inventoryGO->transform().LocalScale().x, 1);
    ASSERT_NE(card->rewardItem, nullptr);
    EXPECT_EQ(card->rewardItem->inventoryDisplayContainerGO.Get(), nullptr) << "the owned bar alone says what is owned";
}

// One opening is the plain case and gets no number; from two on, the count follows in brackets.
TEST_F(StoreScreens, TheKeyPriceSaysHowManyOpeningsTheKeysPayForUnlessOne) {
    EXPECT_EQ(ChestListItem::KeyPriceText(1), "Open");
    EXPECT_EQ(ChestListItem::KeyPriceText(2), "Open (2)");
}

// Unlike the tests that build their own catalogue, this one loads the offline store's list and
// goes through the whole purchase: choosing the action, paying, marking the deal sold and showing
// the reward.
TEST_F(StoreScreens, AGoldDealBoughtThroughItsPanelCostsItsPriceAndShowsTheReward) {
    RaisePlayerLevel(ServerVarsModel::ShopUnlockPlayerLevel);
    // Enough for any gold deal in the table below, the dearest of which costs 1800. It must be
    // added before ChooseBuyAction, which settles on the not-enough alert if the balance is short
    // at that moment.
    PlayerModel::instance()->AddGold(10000);
    StoreModel::instance()->GetStoreList();
    Frames(10);
    DailyDealListItem* tile = nullptr;
    // Takes the first gold deal found, whichever it is. The expected price is then looked up by
    // product id, so the test does not depend on which deals are on offer.
    for (DailyDealListItem* candidate : engine::World::Current().FindObjectsOfType<DailyDealListItem>())
        if (candidate->Product() && candidate->Product()->currency == Currency::SoftCurrency && !tile) tile = candidate;
    ASSERT_NE(tile, nullptr) << "the offline store lists gold deals";
    // The gold deals' prices in the offline store's design (StoreProductsOffline.json).
    const std::map<std::string, int> designPrice = {
        {"ExperiencePotionSmall", 900}, {"ExperiencePotionMedium", 1500}, {"Hero02", 1200}, {"Hero03", 1200},
        {"Hero05", 1800}, {"RuneVitalityCommon", 700}, {"RuneGuardUncommon", 1600}};
    // Stops here with the id in the message if the deal is not in the table, before at() would
    // throw on the missing key.
    ASSERT_TRUE(designPrice.contains(tile->Product()->ProductId)) << tile->Product()->ProductId;
    const int cost = designPrice.at(tile->Product()->ProductId);
    // Read immediately before the purchase, so only the deal's price can account for the
    // difference. For Hero02, the balance must fall by exactly 1200.
    const int gold = PlayerModel::instance()->Gold();
    tile->ChooseBuyAction()();
    Frames(10);
    EXPECT_EQ(PlayerModel::instance()->Gold(), gold - cost);
    EXPECT_NE(Front<MainQuestRewardPanelScript>(), nullptr) << "the reward screen shows the deal";
    EXPECT_TRUE(tile->Product()->IsSold);
}

// ---- real-money purchases --------------------------------------------------------------------

/// The store open on a platform that sells the small diamond pack; the platform's listener
/// answers as the platform would.
class StoreRealMoney : public StoreScreens {
protected:
    // The order matters: the scripted platform is installed before InitIAP, so the store
    // controller starts up against it, and the product list is fetched after that. A failed
    // assertion in SetUp makes gtest skip the test body, so the tests can use the pack without
    // checking it.
    void SetUp() override {
        StoreScreens::SetUp();
        auto store = std::make_unique<storetest::ScriptedStore>(&calls);
        // The raw pointer is kept before ownership moves to the purchase service, so that tests
        // can fire the listener's callbacks. It is valid only while that service keeps the
        // scripted store installed.
        platform = store.get();
        // The price has a third decimal on purpose: 1.985 is 198.5 in minor units, which lets the
        // analytics check below pin down how the half is handled.
        store->catalogue = {{.id = PackId(), .price = 1.985, .currencyCode = "EUR", .availableToPurchase = true}};
        engine::PurchaseService::Install(std::move(store));
        StorePurchaseController::InAppPurchases()->InitIAP();
        RaisePlayerLevel(ServerVarsModel::ShopUnlockPlayerLevel);
        StoreModel::instance()->GetStoreList();
        Frames(10);
        pack = StoreModel::instance()->FindProductById("DiamondPackSmall");
        ASSERT_TRUE(pack);
        ASSERT_TRUE(Display().TabOf(*pack)) << "the store tab lists the pack";
    }
    void TearDown() override {
        // Takes the scripted store out before the fixture goes away, because the store was given a
        // pointer to the fixture's list of calls. The platform pointer must not be used after
        // this.
        engine::PurchaseService::Install(nullptr);
        StoreScreens::TearDown();
    }
    static std::string PackId() { return IAPController::GetIAPIdentifier(IAPItem::diamonds1); }
    // A successful server reply in the shape the purchase code reads: a transaction with one
    // hard_currency reward of the given amount and nothing consumed.
    static ServerResponse Granted(int diamonds) {
        return ServerResponse(
            "", 200, "OK",
            engine::Dictionary{{"transaction",
                                engine::Dictionary{{"reward", engine::List{engine::Dictionary{{"amount", diamonds},
                                                                                              {"item_type", "hard_currency"},
                                                                                              {"model_object", engine::Value()}}}},
                                                   {"consumed", engine::List{}}}}});
    }
    // Walks all panels and not just the front one, so an alert hidden behind another panel is
    // counted too. That is what lets the tests tell one alert from two stacked ones.
    static int OpenAlerts() {
        int open = 0;
        for (PanelScript* panel : PanelModel::instance()->GetAllPanels(true))
            if (dynamic_cast<AlertPanelScript*>(panel)) ++open;
        return open;
    }

    std::vector<std::string> calls;
    storetest::ScriptedStore* platform = nullptr;
    StoreProductPtr pack;
};

// Two waits with different limits. While the platform is paying, the blocker gives up after
// kIapBlockerSeconds; once a receipt has arrived, the screen is blocked again until the server's
// answer comes. The test plays both the platform and the server by calling their callbacks itself.
TEST_F(StoreRealMoney, ThePaymentBlocksTheScreenThirtySecondsAtMostAndTheServersCheckForAsLongAsItTakes) {
    StoreDisplay& display = Display();
    ASSERT_TRUE(StorePurchaseController::instance()->BuyProductWithCash(pack));
    EXPECT_TRUE(display.OwnsCurrentIap());
    EXPECT_NE(display.ScreenBlockerId(), -1);
    EXPECT_TRUE(ScreenBlocker::IsBlockerActive());
    // One second past the limit, so the check does not fall on the exact frame where the blocker
    // expires.
    RunSeconds(StoreDisplay::kIapBlockerSeconds + 1);
    EXPECT_FALSE(ScreenBlocker::IsBlockerActive()) << "a platform that never answers frees the screen";

    // The platform took the payment: the receipt goes to the server, and the screen waits for it.
    platform->listener.onPurchaseCompleted({.productId = PackId(), .transactionId = "t1", .receipt = "r-1"});
    // The first blocker has already timed out, so the late completion must raise a new one. No
    // frames run between here and OnVerified: offline, they would let the check be refused before
    // the grant arrives.
    EXPECT_TRUE(ScreenBlocker::IsBlockerActive());
    const int diamonds = PlayerModel::instance()->Diamond();
    testsupport::LogCapture log;
    StorePurchaseController::InAppPurchases()->OnVerified(PackId(), Granted(80));
    // 1.985 EUR is logged as 198, so the half unit is dropped and not rounded up to 199. The
    // receipt "r-1" is logged by its length of 3 bytes, not by its content.
    EXPECT_TRUE(log.Contains("[Analytics] purchase EUR 198 diamonds1 diamonds1 IAP receipt of 3 bytes"))
        << "analytics hears the granted purchase in minor units";
    EXPECT_EQ(display.ScreenBlockerId(), -1);
    EXPECT_FALSE(ScreenBlocker::IsBlockerActive());
    EXPECT_EQ(PlayerModel::instance()->Diamond(), diamonds + 80);
    EXPECT_NE(Front<MainQuestRewardPanelScript>(), nullptr) << "the reward screen shows what the server granted";
    EXPECT_EQ(OpenAlerts(), 0);
}

// Takes one payment through refusal, a retry that is refused again, and a late grant. Throughout,
// the purchase in progress on the screen is kept apart from the paid purchase still pending on the
// platform: the first ends at once, the second lasts until the server grants it.
TEST_F(StoreRealMoney, AnUnconfirmedPaymentShowsTheRetryStripAndOneAlertAndARetryThatIsGrantedShowsTheRewards) {
    StoreDisplay& display = Display();
    StoreRetryBlocker* strip = display.RetryBlocker();
    ASSERT_NE(strip, nullptr) << "the diamond packs' section has its retry strip";
    EXPECT_FALSE(strip->gameObject().ActiveSelf()) << "nothing is pending yet";

    StorePurchaseController& purchases = *StorePurchaseController::instance();
    ASSERT_TRUE(purchases.BuyProductWithCash(pack));
    platform->listener.onPurchaseCompleted({.productId = PackId(), .transactionId = "t1"});
    // Offline the server cannot confirm it: the purchase ends for now, and stays with the platform.
    Frames(10);
    // The controller has let go of the product while the platform still lists the payment as
    // pending. Both must hold, or the player would either be stuck or lose the means to retry.
    EXPECT_EQ(purchases.IapPendingProduct(), nullptr) << "the player is not left with a purchase that never ends";
    EXPECT_TRUE(StorePurchaseController::InAppPurchases()->HasPendingPurchases());
    EXPECT_FALSE(ScreenBlocker::IsBlockerActive());
    EXPECT_TRUE(strip->gameObject().ActiveSelf());
    ASSERT_NE(display.IapAlertPanel(), nullptr);
    EXPECT_EQ(OpenAlerts(), 1);
    // The strip's retry sends the receipt again; a second refusal opens no second alert.
    ButtonNamed(strip->gameObject(), "RetryButton").onClick.Invoke();
    EXPECT_TRUE(ScreenBlocker::IsBlockerActive()) << "the retried check blocks the screen too";
    Frames(10);
    EXPECT_FALSE(ScreenBlocker::IsBlockerActive());
    EXPECT_EQ(OpenAlerts(), 1);
    // Closing the alert by hand and letting frames pass checks that the display's reference clears
    // with it, and does not keep pointing at a destroyed panel.
    display.IapAlertPanel()->DestroyPanel();
    ASSERT_TRUE(TabMenu::instance()->SwitchTabHandler(Tab::Store));
    display.ScrollToElement(StoreElement::CashForHardCurrency);
    Frames(60);
    EXPECT_EQ(display.IapAlertPanel(), nullptr) << "a closed alert is forgotten";
    Screenshot("store-retry-strip");

    // The server grants it on a later try: the rewards show and the strip goes.
    const int diamonds = PlayerModel::instance()->Diamond();
    // The grant arrives with no purchase in progress on the display, so the rewards and the strip
    // must follow from the verification alone. The 80 diamonds are added once, although the
    // receipt was sent more than once.
    StorePurchaseController::InAppPurchases()->OnVerified(PackId(), Granted(80));
    EXPECT_EQ(PlayerModel::instance()->Diamond(), diamonds + 80);
    EXPECT_FALSE(strip->gameObject().ActiveSelf());
    EXPECT_NE(Front<MainQuestRewardPanelScript>(), nullptr);
    EXPECT_FALSE(StorePurchaseController::InAppPurchases()->HasPendingPurchases());
}

// A cancellation differs from an unconfirmed payment in that no money was taken. It also ends in
// one alert and a free screen, but nothing is pending, so the retry strip must stay hidden.
TEST_F(StoreRealMoney, ACancelledPaymentFreesTheScreenGrantsNothingAndLeavesNoStrip) {
    StoreDisplay& display = Display();
    const int diamonds = PlayerModel::instance()->Diamond();
    ASSERT_TRUE(StorePurchaseController::instance()->BuyProductWithCash(pack));
    platform->listener.onPurchaseFailed(PackId(), engine::PurchaseFailure::UserCancelled);
    // Checked without running any frames: the blocker has to be released within the failure
    // callback itself, not by the timeout.
    EXPECT_EQ(display.ScreenBlockerId(), -1);
    EXPECT_FALSE(ScreenBlocker::IsBlockerActive());
    EXPECT_FALSE(display.RetryBlocker()->gameObject().ActiveSelf()) << "no paid purchase waits";
    EXPECT_EQ(OpenAlerts(), 1);
    EXPECT_EQ(PlayerModel::instance()->Diamond(), diamonds);
    EXPECT_EQ(Front<MainQuestRewardPanelScript>(), nullptr);
}

}  // namespace
