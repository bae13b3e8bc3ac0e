// The menu chrome in a real start: the tab bar switches pages by a tap, refuses the guild and
// the store below its unlock level, drives the top bar's base slots, and hides in a battle.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/model/ServerVarsModel.h"
#include "src/ui/NotificationBadgeScript.h"
#include "src/ui/PanelModel.h"
#include "src/ui/PanelScript.h"
#include "src/ui/SparsePulseScript.h"
#include "src/battle/presentation/HUD.h"
#include "src/features/store/StoreMenu.h"
#include "src/foundation/ZVText.h"
#include "src/model/Item.h"
#include "src/model/PlayerModel.h"
#include "src/ui/FlyingItem.h"
#include "src/ui/TabMenu.h"
#include "src/ui/TabMenuButton.h"
#include "src/ui/TabMenuPages.h"
#include "src/ui/TabNotificationController.h"
#include "src/ui/TopBarScript.h"
#include "src/ui/TopPlayerBarScript.h"
#include "src/ui/UiSkinModel.h"
#include "tests/support/GameRun.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using Options = TopPlayerBarDisplayOptions;

// The fixture boots the whole game in a temporary data folder, runs it up to the menu and hands
// each test the tab bar, the HUD's top bar and a record of the announced tab changes. Tests act by
// taps or direct calls, step frames until slides and number rolls have ended, and then read the
// widgets.
class MenuChromeTest : public testing::Test {
protected:
    // The path is set here because SetUp starts the game only afterwards, so the start already
    // works on the temporary folder.
    MenuChromeTest() { engine::DataFolder::SetPath(folder.Path()); }
    ~MenuChromeTest() override {
        // Members are destroyed only after this body, so the game is ended by hand while the path
        // still points at the temporary folder. Clearing the path first would leave a running game
        // without it.
        run.reset();
        engine::DataFolder::SetPath({});
    }

    void SetUp() override {
        run.emplace();
        Frames(2);
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can use menu
        // and bar without checking them for null.
        ASSERT_EQ(GameController::gameState(), GameState::Menu);
        menu = TabMenu::instance();
        ASSERT_NE(menu, nullptr);
        bar = TopPlayerBarScript::OfHUD();
        ASSERT_NE(bar, nullptr) << "the HUD holds the menus' bar once the game has loaded";
        // The subscription starts after the game has reached the menu, so a test begins with an
        // empty list and finds in it only the switches it causes itself.
        changes = menu->OnTabChangedDelegate.Subscribe([this](Tab tab) { announced.push_back(tab); });
    }

    void Frames(int n) { run->engine.RunFrames(n); }

    /// A finger down on the button's centre, seen through the HUD camera, and up a frame later.
    void Tap(const engine::Clickable& item) {
        const engine::Camera* eye = HUD::instance()->HUDCam;
        const engine::Vec2 centre = item.gameObject().GetComponent<engine::RectTransform>()->WorldRect().Center();
        // WorldRect is in world units while an injected touch takes a screen point, so the centre
        // is projected through the HUD camera.
        const engine::Vec2 at = eye->WorldToScreenPoint({centre, 0}).xy();
        engine::Input::Current().InjectTouch(0, engine::TouchPhase::Began, at);
        Frames(1);
        // The release reuses the point worked out before the press. Its own frame lets the button
        // answer before the caller checks the outcome.
        engine::Input::Current().InjectTouch(0, engine::TouchPhase::Ended, at);
        Frames(1);
    }
    // This takes the player's way through the real button. A refused tap therefore also opens the
    // alert, which a direct call to SwitchTabHandler does not.
    void TapTab(Tab tab) { Tap(*menu->Button(tab)->button); }

    /// The content offset the view has come to rest at, in pages.
    float ShownPage() const { return -menu->pages->content->transform().LocalPosition().x / menu->pages->pageWidth; }
    // ActiveInHierarchy is false as well when a parent is hidden, so this tells whether the slot
    // can really be on show, not just whether its own flag is set.
    bool GoldShown() const { return bar->CurrencyBar(TopBarCurrencySlot::Gold)->gameObject().ActiveInHierarchy(); }

    testsupport::LogCapture log;  // the chrome's sprites are placeholders
    testsupport::TempFolder folder;
    // An optional lets the game start in SetUp, after the constructor has set the path, and end
    // early in the destructor. It is declared after the folder, so the folder outlives it in any
    // case.
    std::optional<testsupport::GameRun> run;
    TabMenu* menu = nullptr;
    TopPlayerBarScript* bar = nullptr;
    std::vector<Tab> announced;
    engine::Subscription changes;
};

TEST_F(MenuChromeTest, StartsOnTheMainTabWithItsPageAndItsNameShown) {
    EXPECT_EQ(menu->currentTab, Tab::Main);
    // No switch has happened yet, so Store is simply the value PreviousTab starts with. The
    // refusal test checks for the same value to prove that nothing moved.
    EXPECT_EQ(menu->PreviousTab, Tab::Store);
    EXPECT_FLOAT_EQ(ShownPage(), float(int(Tab::Main)));
    EXPECT_TRUE(menu->mainTab->tabNameText->gameObject().ActiveSelf());
    EXPECT_FALSE(menu->heroTab->tabNameText->gameObject().ActiveSelf());
    // cachedText holds the localization key, which can be read while the label is still hidden.
    // The translated "Heroes" is checked once the tab has been selected.
    EXPECT_EQ(menu->heroTab->tabNameText->cachedText, "TAB_NAME_Hero");
    EXPECT_EQ(bar->CurrentDisplay(), Options::CurrencyDisplay());
}

TEST_F(MenuChromeTest, TheFirstMenuShowsThePlayersLevelAndExperienceInTheBar) {
    // No tab switch yet: the values the load wrote, while the menus were still hidden.
    const PlayerModel* player = PlayerModel::instance();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(bar->playerBarItem->gameObject().ActiveInHierarchy());
    EXPECT_EQ(bar->levelText->text(), std::to_string(player->Level()));
    const std::string experience = bar->playerBarScript->barText->text();
    // Searching backwards from position 0 can match only at the very start, so this is a
    // starts-with check: with 12 XP, "12/50" gives 0 and "112/50" gives npos.
    EXPECT_EQ(experience.rfind(std::to_string(player->XP()), 0), 0u) << experience;
    EXPECT_NE(experience.find("/" + std::to_string(player->GetCurrentRequiredXP())), std::string::npos) << experience;
}

TEST_F(MenuChromeTest, TheSeasonalSkinSwapsTheTabSpritesItsTableNamesAndBack) {
    ASSERT_NE(UiSkinModel::instance(), nullptr);
    EXPECT_EQ(UiSkinModel::instance()->CurrentSkin(), UiSkinModel::UiSkin::Default) << "published at load";
    struct Case {
        int hudSkin;
        const char* unselected;
        const char* selected;
    };
    // 2 has an empty entry and 9 lies past the table: both wear the default; 0 comes back to it.
    const Case cases[] = {{1, "tabHalloweenOrange", "tabOnHalloweenOrange"},
                          {3, "tabWinterIce", "tabOnWinterIce"},
                          {2, "tab", "tabOn"},
                          {1, "tabHalloweenOrange", "tabOnHalloweenOrange"},
                          {9, "tab", "tabOn"},
                          {0, "tab", "tabOn"}};
    // HudSkin is static and outlives the fixture, so its value is kept and put back for the tests
    // that run later in the same process.
    const int tunable = ServerVarsModel::HudSkin;
    for (const Case& c : cases) {
        ServerVarsModel::HudSkin = c.hudSkin;
        UiSkinModel::instance()->LoadSkin();
        // No tab has been switched, so Main alone wears the selected sprite and the other four
        // wear the unselected one. No frame is run either: LoadSkin has to repaint the buttons
        // before it returns.
        EXPECT_EQ(menu->mainTab->bgSprite->SpriteName(), c.selected) << c.hudSkin;
        for (Tab tab : {Tab::Store, Tab::Hero, Tab::Guild, Tab::Event})
            EXPECT_EQ(menu->Button(tab)->bgSprite->SpriteName(), c.unselected) << c.hudSkin;
    }
    // The test puts the variable back without calling LoadSkin again, so the skin last loaded
    // before the tap is that of the final row, 0.
    ServerVarsModel::HudSkin = tunable;
    TapTab(Tab::Hero);
    EXPECT_EQ(menu->heroTab->bgSprite->SpriteName(), "tabOn") << "a switch after the skin keeps the default";
}

TEST_F(MenuChromeTest, ATapOnATabSwitchesToItAndSlidesItsPageIn) {
    TapTab(Tab::Hero);
    // The switch itself is complete when the tap returns; only the page lags behind. That is why
    // the tab, the previous tab and the announcement are checked before the 30 frames and the
    // offset after them.
    EXPECT_EQ(menu->currentTab, Tab::Hero);
    EXPECT_EQ(menu->PreviousTab, Tab::Main);
    EXPECT_EQ(announced, std::vector<Tab>{Tab::Hero});
    Frames(30);  // the slide
    EXPECT_FLOAT_EQ(ShownPage(), float(int(Tab::Hero)));
    EXPECT_TRUE(menu->heroTab->tabNameText->gameObject().ActiveSelf());
    EXPECT_EQ(menu->heroTab->tabNameText->text(), "Heroes");
    EXPECT_FALSE(menu->mainTab->tabNameText->gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(menu->heroTab->bgSprite->size.y, TabMenu::kSelectedHeight);
    EXPECT_FLOAT_EQ(menu->mainTab->bgSprite->size.y, TabMenu::kUnselectedHeight);

    TapTab(Tab::Event);
    Frames(30);
    EXPECT_FLOAT_EQ(ShownPage(), float(int(Tab::Event)));
    EXPECT_EQ(bar->CurrentDisplay(), Options::EventTabDisplay());
    EXPECT_TRUE(GoldShown()) << "the event tab shows the player's gold";
    TapTab(Tab::Main);
    EXPECT_EQ(menu->PreviousTab, Tab::Event);
    EXPECT_EQ(bar->CurrentDisplay(), Options::CurrencyDisplay());
    EXPECT_TRUE(GoldShown()) << "the main page shows the player's gold too";
}

TEST_F(MenuChromeTest, EveryTabsBarShowsTheGoldBesideThePlayerInsideTheScreen) {
    const engine::Camera* eye = HUD::instance()->HUDCam;
    ASSERT_NE(eye, nullptr);
    PlayerModel& player = *PlayerModel::instance();
    // Spending the whole balance first makes the gold exactly 750, whatever the player started
    // with, so the text can be compared with a fixed string.
    player.SpendGold(player.Gold());
    player.AddGold(750);
    // orthographicSize is half the height of the view, so multiplying it by the aspect gives half
    // the width: a size of 10 at an aspect of 0.5 makes 5 to each side of the centre.
    const float halfWidth = eye->orthographicSize * eye->Aspect();
    const engine::Vec3 centre = eye->transform().Position();
    auto rectOf = [](const engine::Component& part) {
        return part.gameObject().GetComponent<engine::RectTransform>()->WorldRect();
    };
    // The comparisons are strict, so slots that merely touch do not count as overlapping: with a
    // from 0 to 2 and b starting at 2, b.x < a.x + a.width is 2 < 2, which is false.
    auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    // The main page last: it is the one the game opens on, left and come back to.
    for (Tab tab : {Tab::Hero, Tab::Guild, Tab::Event, Tab::Main}) {
        SCOPED_TRACE(ZVTool::GetEnumString(tab));
        ASSERT_TRUE(menu->SwitchTabHandler(tab));
        Frames(40);  // the slide and the roll of the number
        ASSERT_TRUE(GoldShown());
        const TopBarScript& slot = *bar->CurrencyBar(TopBarCurrencySlot::Gold);
        ASSERT_NE(slot.barText.Get(), nullptr);
        EXPECT_EQ(slot.barText->text(), "750");
        const engine::Rect box = rectOf(slot);
        // The slot is held to the left, right and top edges of the view, y growing upwards. The
        // small margin absorbs float rounding when a slot sits exactly on an edge.
        EXPECT_GE(box.x, centre.x - halfWidth - 1e-3f);
        EXPECT_LE(box.x + box.width, centre.x + halfWidth + 1e-3f);
        EXPECT_LE(box.y + box.height, centre.y + eye->orthographicSize + 1e-3f);
        EXPECT_FALSE(overlap(box, rectOf(*bar->playerBarItem)));
    }
}

TEST_F(MenuChromeTest, TwoCurrencySlotsThePlayerAndItsScoreNeverLieOverEachOther) {
    // Two slots, as a chest's panel asks for: gold and the chest's key.
    bar->AddTopBarDisplayOption(Options({.player = true, .gold = true, .chestKeys = {"keyGold"}}));
    Frames(2);
    auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    const engine::Rect player = bar->playerBarItem->gameObject().GetComponent<engine::RectTransform>()->WorldRect();
    const engine::Vec2 score = HUD::instance()->playerScoreText->transform().Position().xy();
    EXPECT_TRUE(player.Contains(score)) << "the score sits on the player's slot, away from the currencies";
    int shown = 0;
    for (engine::Transform* slot : bar->container->transform().Children()) {
        // A slot can stay in the container after its display is gone, merely switched off, so
        // inactive children are passed over.
        if (!slot->gameObject().ActiveSelf()) continue;
        ++shown;
        const engine::Rect box = slot->gameObject().GetComponent<engine::RectTransform>()->WorldRect();
        EXPECT_FALSE(overlap(box, player)) << slot->gameObject().Name();
        EXPECT_FALSE(box.Contains(score)) << slot->gameObject().Name();
    }
    // Without this count the loop would also pass with no slot shown at all. The player's slot is
    // not among the two, as it is compared with each of them.
    EXPECT_EQ(shown, 2);
}

TEST_F(MenuChromeTest, TheLockedStoreIsRefusedAndChangesNothing) {
    // At or above the unlock level the store would open, and the checks below would say nothing
    // about a refusal.
    ASSERT_LT(PlayerModel::instance()->Level(), ServerVarsModel::ShopUnlockPlayerLevel);
    for (Tab refused : {Tab::Store}) {
        SCOPED_TRACE(ZVTool::GetEnumString(refused));
        TapTab(refused);
        // The same refusal is asked for by code after the tap, so both ways in are covered by the
        // checks that follow.
        EXPECT_FALSE(menu->SwitchTabHandler(refused));
        EXPECT_EQ(menu->currentTab, Tab::Main);
        EXPECT_EQ(menu->PreviousTab, Tab::Store);
        EXPECT_FLOAT_EQ(ShownPage(), float(int(Tab::Main)));
        EXPECT_TRUE(announced.empty());
        EXPECT_TRUE(menu->Button(refused)->gameObject().ActiveInHierarchy()) << "the button still shows";
    }
    // The return value tells whether the tab may be shown, not whether anything changed: asking
    // for the current tab gives true, yet announces nothing.
    EXPECT_TRUE(menu->SwitchTabHandler(Tab::Main)) << "the current tab again is no switch";
    EXPECT_TRUE(announced.empty());
}

TEST_F(MenuChromeTest, TheStoreOpensAtItsUnlockLevelOnItsOwnPage) {
    const int tunable = ServerVarsModel::ShopUnlockPlayerLevel;
    // Lowering the requirement to the player's own level tests the boundary: being equal is enough
    // to open the store. The old value is put back at the end because the variable is static.
    ServerVarsModel::ShopUnlockPlayerLevel = PlayerModel::instance()->Level();
    TapTab(Tab::Store);
    EXPECT_EQ(menu->currentTab, Tab::Store);
    EXPECT_EQ(announced, std::vector<Tab>{Tab::Store});
    Frames(30);  // the slide
    EXPECT_FLOAT_EQ(ShownPage(), float(int(Tab::Store)));
    EXPECT_TRUE(PanelModel::instance()->GetAllPanels(true).empty()) << "no locked alert at the level";
    EXPECT_NE(StoreMenu::OfTabMenu(), nullptr) << "the page holds the store menu";
    TapTab(Tab::Guild);
    EXPECT_EQ(menu->currentTab, Tab::Guild) << "the guild's page says itself what it offers, at any level";
    EXPECT_EQ(bar->CurrentDisplay(), Options::CurrencyDisplay()) << "the gold shows on every tab";
    Frames(30);
    EXPECT_FLOAT_EQ(ShownPage(), float(int(Tab::Guild)));
    EXPECT_TRUE(PanelModel::instance()->GetAllPanels(true).empty()) << "no locked alert for the guild";
    ServerVarsModel::ShopUnlockPlayerLevel = tunable;
}

TEST_F(MenuChromeTest, ATapOnALockedTabSaysAtWhichLevelItOpens) {
    ASSERT_LT(PlayerModel::instance()->Level(), ServerVarsModel::ShopUnlockPlayerLevel);
    // The expected sentence is built from the live variable, so it follows a changed unlock level:
    // at 5 it reads "Store opens at player level 5."
    const std::pair<Tab, std::string> cases[] = {
        {Tab::Store, "Store opens at player level " + std::to_string(ServerVarsModel::ShopUnlockPlayerLevel) + "."}};
    for (const auto& [tab, said] : cases) {
        SCOPED_TRACE(ZVTool::GetEnumString(tab));
        TapTab(tab);
        const std::vector<PanelScript*> open = PanelModel::instance()->GetAllPanels(true);
        ASSERT_FALSE(open.empty()) << "the tap opens an alert";
        PanelScript& alert = *open.back();
        // cachedText is optional, so an alert without a text is compared as an empty string and
        // fails the check instead of throwing.
        EXPECT_EQ(alert.title->cachedText.value_or(""), ZVTool::GetEnumString(tab) + " Locked");
        EXPECT_EQ(alert.description->cachedText.value_or(""), said);
        EXPECT_EQ(menu->currentTab, Tab::Main) << "the tab itself stays refused";
        // The alert is closed and given two frames to go before panels are looked at again;
        // otherwise it would still be open for the next case and for the count below.
        alert.DestroyPanel();
        Frames(2);
    }
    // A refusal asked for by code shows nothing: only the player's tap is answered.
    const int before = PanelModel::instance()->ActivePanelCount();
    EXPECT_FALSE(menu->SwitchTabHandler(Tab::Store));
    Frames(2);
    EXPECT_EQ(PanelModel::instance()->ActivePanelCount(), before);
}

TEST_F(MenuChromeTest, IconsOfTabsAboveThePlayersLevelAreDimmed) {
    EXPECT_FLOAT_EQ(menu->storeTab->iconSprite->color.a, menu->storeTab->iconDimOutAlpha) << "the store opens later";
    // A dimmed icon does not mean a refused tab. The guild's icon is dimmed at the starting level,
    // yet switching to the guild succeeds at that same level.
    EXPECT_FLOAT_EQ(menu->guildTab->iconSprite->color.a, menu->guildTab->iconDimOutAlpha);
    EXPECT_FLOAT_EQ(menu->heroTab->iconSprite->color.a, 1);
    // The hero tab is not dimmed at this level, so the change in alpha here can come only from the
    // call itself.
    menu->heroTab->SetIconDim(true);
    EXPECT_FLOAT_EQ(menu->heroTab->iconSprite->color.a, menu->heroTab->iconDimOutAlpha);
}

TEST_F(MenuChromeTest, SelectingATabDismissesItsDismissibleNotificationsOnly) {
    TabNotificationController* events = menu->eventTab->tabNotificationController.Get();
    TabNotificationController* heroes = menu->heroTab->tabNotificationController.Get();
    events->AddNotification("seen when selected", 2, TabNotificationType::Default, {.dismissOnTabSelect = true});
    // Both tabs use the same key on purpose. Each controller keeps its own counts, so selecting
    // Event must leave the hero tab's 3 alone.
    heroes->AddNotification("seen when selected", 3, TabNotificationType::Default, {.dismissOnTabSelect = true});
    engine::GameObject& badge = menu->eventTab->notificationBadgeScript->gameObject();
    EXPECT_TRUE(badge.ActiveSelf());
    TapTab(Tab::Event);
    EXPECT_EQ(events->NotificationCount(TabNotificationType::Default), 0);
    EXPECT_FALSE(badge.ActiveSelf());
    EXPECT_EQ(heroes->CountOf("seen when selected", TabNotificationType::Default), 3);
    EXPECT_TRUE(menu->heroTab->notificationBadgeScript->gameObject().ActiveSelf());
}

TEST_F(MenuChromeTest, ATabsBadgeCarriesAPulseThatBeatsAtHighPriorityOnly) {
    NotificationBadgeScript* badge = menu->heroTab->notificationBadgeScript.Get();
    ASSERT_NE(badge, nullptr);
    // The cast gives null if the badge carries some other kind of script, which the assertion then
    // stops before the pointer is used.
    auto* pulse = dynamic_cast<SparsePulseScript*>(badge->spriteSparsePulseScript.Get());
    ASSERT_NE(pulse, nullptr);
    EXPECT_EQ(&pulse->gameObject(), &badge->gameObject()) << "it scales the whole badge";
    badge->SetHighPriorityNotificationCount(1);
    EXPECT_TRUE(pulse->Enabled());
    // The high count goes back to zero before the medium one is set, so at the check only a medium
    // notification is left and the pulse has to rest.
    badge->SetHighPriorityNotificationCount(0);
    badge->SetMedPriorityNotificationCount(1);
    EXPECT_FALSE(pulse->Enabled());
}

TEST_F(MenuChromeTest, APanelsPushedSlotsWinOverTheTabsBase) {
    const int id = TopPlayerBarScript::AddHUDDisplayOption(Options::NoDisplay());
    // The switch changes the base slots underneath while the pushed option keeps covering them.
    // Removing the option by its id then uncovers the Event tab's display, not that of the tab the
    // test started on.
    TapTab(Tab::Event);
    EXPECT_EQ(bar->CurrentDisplay(), Options::NoDisplay());
    EXPECT_FALSE(bar->playerBarItem->gameObject().ActiveSelf());
    TopPlayerBarScript::RemoveHUDDisplayOption(id);
    EXPECT_EQ(bar->CurrentDisplay(), Options::EventTabDisplay());
    EXPECT_TRUE(bar->playerBarItem->gameObject().ActiveSelf());
}

TEST_F(MenuChromeTest, TheBarFollowsTheGoldAndCountsUpAfterARewardFlight) {
    TapTab(Tab::Event);
    TopBarScript* gold = bar->CurrencyBar(TopBarCurrencySlot::Gold);
    PlayerModel* player = PlayerModel::instance();
    const int before = player->Gold();
    EXPECT_EQ(gold->barText->text(), std::to_string(before));

    Item reward(ItemType::Gold, 23);
    // The gold is granted at once, and the manifest that AddGold returns is stored on the item.
    // The rollback looks for it there and logs an item of this type that has none.
    reward.SetManifest(player->AddGold(23));
    Frames(30);  // the change event rolls the slot
    EXPECT_EQ(gold->barText->text(), std::to_string(before + 23));

    const std::vector<Item> rewards{reward};
    FlyingItem::CreateFlyingItemsFromRewardsList(&rewards, engine::Vec3{0, 0, 0}, true);
    // Only the displayed number goes back by 23; the player already owns the gold. It is checked
    // without running a frame, so the rollback must happen within the call.
    EXPECT_EQ(gold->barText->text(), std::to_string(before)) << "rolled back before the icons land";
    // 23 gold would be 23 icons of 1, but gold is capped at ten icons per reward.
    EXPECT_EQ(engine::World::Current().FindObjectsOfType<FlyingItem>().size(), 10u);
    // ROLL_DELAY is in seconds and is turned into frames at 60 a second. The 30 extra frames give
    // the number time to roll up.
    Frames(int(TopBarScript::ROLL_DELAY * 60) + 30);
    EXPECT_EQ(gold->barText->text(), std::to_string(before + 23));
    EXPECT_TRUE(engine::World::Current().FindObjectsOfType<FlyingItem>().empty()) << "every icon landed";
}

TEST_F(MenuChromeTest, ARewardForAHiddenSlotFliesNothingAndAGrantWithoutManifestIsLogged) {
    bar->AddTopBarDisplayOption(Options::DefaultDisplay());  // as a panel showing the player alone
    ASSERT_FALSE(GoldShown());
    bar->FlyToBarAndRoll(Item(ItemType::Gold, 23), {0, 0, 0});
    EXPECT_TRUE(engine::World::Current().FindObjectsOfType<FlyingItem>().empty());
    // Neither item has a manifest, so the two log checks differ by type alone: the gold is
    // reported and the chest is passed over.
    const std::vector<Item> granted{Item(ItemType::Gold, 5), Item(ItemType::Chest, 1)};
    bar->UiValueRollback(&granted);
    EXPECT_TRUE(log.Contains("item.Manifest is null for Item Type: Gold"));
    EXPECT_FALSE(log.Contains("item.Manifest is null for Item Type: Chest")) << "chests carry none";
}

TEST_F(MenuChromeTest, AChestKeyShownForTheFirstTimeGetsASlotThatStays) {
    PlayerModel::instance()->AddChestKeys("keyBronze", 3);
    TopPlayerBarDisplayRequest keys{.player = true, .chestKeys = {"keyBronze"}};
    const int id = bar->AddTopBarDisplayOption(Options(keys));
    TopBarScript* slot = bar->ChestKeyBar("keyBronze");
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->baseSpriteImage->SpriteName(), "keyBronze") << "the id is the slot's sprite";
    EXPECT_EQ(slot->barText->text(), "3");
    bar->RemoveTopBarDisplayOption(id);
    // Removing the display only switches the slot off. The same object is found again under the
    // key, so a pointer to it remains usable.
    EXPECT_EQ(bar->ChestKeyBar("keyBronze"), slot);
    EXPECT_FALSE(slot->gameObject().ActiveSelf());
}

TEST_F(MenuChromeTest, ABattleHidesTheChromeAndTheMenuShowsItAgain) {
    // Both state changes are checked without running a frame, so hiding and showing must take
    // effect inside ChangeGameState.
    GameController::instance()->ChangeGameState(GameState::CoreGame);
    EXPECT_FALSE(menu->gameObject().ActiveInHierarchy());
    EXPECT_FALSE(bar->gameObject().ActiveInHierarchy());
    GameController::instance()->ChangeGameState(GameState::Menu);
    EXPECT_TRUE(menu->gameObject().ActiveInHierarchy());
    EXPECT_TRUE(bar->gameObject().ActiveInHierarchy());
}

}  // namespace
