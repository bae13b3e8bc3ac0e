// The gauntlet's screens in a real start on the game's own gauntlet documents, driven the way
// the player drives them: the Event tab's entry, the map screen and its info section, the
// merchant, tavern and vault panel with its prices, and the potions strip and inventory.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "src/features/events/EventMenu.h"
#include "src/ui/EventMenuListItem.h"
#include "src/features/gauntlet/GauntletHeroRequirementDisplay.h"
#include "src/features/gauntlet/GauntletMap.h"
#include "src/features/gauntlet/GauntletMapInfoListItems.h"
#include "src/features/gauntlet/GauntletMapObjects.h"
#include "src/features/gauntlet/GauntletMetaNodeDisplayCards.h"
#include "src/features/gauntlet/GauntletMetaNodePanelScript.h"
#include "src/features/gauntlet/GauntletPotionsInventory.h"
#include "src/features/store/GauntletStaminaEndGameDisplay.h"
#include "src/battle/presentation/hud/RevealCardsScript.h"
#include "src/foundation/ZVText.h"
#include "src/model/GauntletModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/ui/NotificationBadgeScript.h"
#include "src/ui/SubMenu.h"
#include "src/ui/TabMenu.h"
#include "src/features/heroes/HeroTagListItem.h"
#include "src/features/heroes/TeamSelectHeroItem.h"
#include "src/features/heroes/TeamSelectPanel.h"
#include "src/features/heroes/TeamSelectSlotItem.h"
#include "tests/src/features/heroes/HeroScreenFixture.h"
#include "tests/support/ScreenshotFolder.h"
#include "src/features/gauntlet/GauntletPanels.h"

namespace {

// Most tests start a run through StartRun and then play the server by handing node data to the
// model with Unlock. The screens are expected to follow the model's updates by themselves, so a
// test calls Refresh or an update method just where it has changed a field directly.
class GauntletScreensTest : public testsupport::HeroScreenTest {
protected:
    void SetUp() override {
        HeroScreenTest::SetUp();
        gauntlet = GauntletModel::instance();
        ASSERT_NE(gauntlet, nullptr);
        // Without nodes the map would have nothing to draw or tap, so the test stops here.
        ASSERT_FALSE(gauntlet->GetCurrentGauntletNodesInfo().empty()) << "the game's node document";
    }

    // Null when the tab menu has no event menu. StartRun uses the result unchecked, after it has
    // switched to the Event tab.
    EventMenuListItem* Entry() {
        EventMenu* events = EventMenu::OfTabMenu();
        return events ? events->GauntletSubMenuLauncher.Get() : nullptr;
    }
    /// The player reaches the unlock level and starts a run from the entry; its map is open.
    GauntletMap* StartRun() {
        // The level comes first, because the entry is locked below it and a tap has to start a
        // run.
        RaisePlayerLevel(ServerVarsModel::GauntletUnlockLevel);
        EXPECT_TRUE(TabMenu::instance()->SwitchTabHandler(Tab::Event));
        Frames(30);
        Entry()->TryOpenEventMenu();
        Frames(40);  // the offline reply, then the slide
        EXPECT_TRUE(gauntlet->IsGauntletStarted());
        // The run's map is found as a component on the entry's menu object. No menu gives null,
        // which the callers that need the map check for.
        engine::GameObject* menu = Entry()->GetTabMenu();
        return menu ? menu->GetComponent<GauntletMap>() : nullptr;
    }
    /// The map's node ids of `type`, in document order.
    std::vector<std::string> NodesOf(GauntletNodeType type) const {
        // Goes through the map's objects and not the node table, and leaves out terrain and ids
        // that the model has no node for.
        std::vector<std::string> ids;
        for (const GauntletMapObjectsInfo& object : gauntlet->GetCurrentGauntletMapObjectInfo()) {
            auto node = gauntlet->GetNode(object.ID);
            if (object.Type == GauntletMapObjectType::Node && node && node->NodeType == type) ids.push_back(object.ID);
        }
        return ids;
    }
    // An empty handle counts as not shown, so a false result does not tell a hidden object from
    // one that was not made.
    static bool Shown(const engine::Handle<engine::GameObject>& object) { return object && object->ActiveSelf(); }
    /// The server's word that `id` is open, with the node data given.
    void Unlock(const std::string& id, engine::Dictionary data = {}) {
        // Uses the same parser as a server reply, so the model raises its node updates and open
        // screens redraw. With no data given the node is merely opened.
        gauntlet->ParseGauntletNodeSpecUpdateData(engine::Dictionary{
            {"nodes", engine::List{engine::Dictionary{{"id", id}, {"data", std::move(data)}}}}});
    }
    // Builds the data of a merchant, tavern or vault node: its slots in the given order and no ad
    // reshuffles used.
    static engine::Dictionary Slots(const std::vector<engine::Dictionary>& slots) {
        engine::List list;
        for (const engine::Dictionary& slot : slots) list.push_back(slot);
        return engine::Dictionary{{"ad_reshuffles", 0}, {"slots", list}};
    }
    // The last panel in the list is the one in front; null when none is open.
    PanelScript* FrontPanel() {
        std::vector<PanelScript*> open = Panels().GetAllPanels(true);
        return open.empty() ? nullptr : open.back();
    }

    GauntletModel* gauntlet = nullptr;
};

// Follows the entry through its three states: locked, open without a run, and open with a run. The
// badge means something different in the last two.
TEST_F(GauntletScreensTest, TheEntryOpensOnTheLevelUpThatReachesItsLevelAndATapStartsARun) {
    ASSERT_TRUE(TabMenu::instance()->SwitchTabHandler(Tab::Event));
    Frames(30);
    EventMenuListItem* entry = Entry();
    ASSERT_NE(entry, nullptr) << "the Event tab lists the gauntlet";
    // The player has to begin below the unlock level, or the locked state could not be seen.
    ASSERT_LT(PlayerModel::instance()->Level(), ServerVarsModel::GauntletUnlockLevel);
    EXPECT_TRUE(Shown(entry->lockedOverlay));
    EXPECT_EQ(entry->lockedText->text(), "Unlocks at level " + std::to_string(ServerVarsModel::GauntletUnlockLevel));

    RaisePlayerLevel(ServerVarsModel::GauntletUnlockLevel);
    EXPECT_FALSE(Shown(entry->lockedOverlay)) << "no restart needed";
    EXPECT_FALSE(Shown(entry->timerContainer)) << "no run yet";
    EXPECT_TRUE(entry->notificationBadgeScript->DisplayBooleanAlerts()) << "the mark, not a count";
    // Before a run the badge carries a 1 that is drawn as a plain mark; once the run has started
    // it carries the number of open stages and is drawn as a count.
    EXPECT_EQ(entry->notificationBadgeScript->HighPriorityNotifications(), 1);
    // The label counts tiers from 1, the model from 0.
    EXPECT_EQ(entry->statusText->text(), "Tier 1");

    entry->TryOpenEventMenu();
    Frames(40);
    ASSERT_TRUE(gauntlet->IsGauntletStarted()) << "the tap started a run";
    ASSERT_NE(entry->GetSubMenu(), nullptr);
    EXPECT_TRUE(entry->GetSubMenu()->IsShowing()) << "and opened the map";
    EXPECT_TRUE(Shown(entry->timerContainer));
    EXPECT_FALSE(entry->notificationBadgeScript->DisplayBooleanAlerts());
    EXPECT_EQ(entry->notificationBadgeScript->HighPriorityNotifications(),
              int(gauntlet->GetCurrentlyUnlockedStageNodes().size()));
    // Keeps the comparison above from passing with 0 on both sides.
    EXPECT_GE(gauntlet->GetCurrentlyUnlockedStageNodes().size(), 1u);
}

TEST_F(GauntletScreensTest, TheBackButtonTakesTheMapOutAndTheEntryOpensItAgain) {
    GauntletMap* map = StartRun();
    ASSERT_NE(map, nullptr);
    // The page is hidden on leaving, not destroyed, so this reference stays good for the checks
    // after the second opening.
    engine::GameObject& page = map->gameObject();
    Tap(ButtonNamed(page, EventMenuListItem::kBackButtonName));
    // The page goes inactive at the end of its slide, so checking right after the tap would be too
    // early.
    Frames(30);  // the slide out
    EXPECT_FALSE(page.ActiveSelf()) << "the back button leaves the map";
    EXPECT_FALSE(Entry()->IsEventMenuOpen());
    Entry()->TryOpenEventMenu();
    Frames(30);
    EXPECT_TRUE(page.ActiveSelf()) << "the same map again";
    EXPECT_TRUE(Entry()->IsEventMenuOpen());
}

// Plays the win of the first node and checks that markers and path colours change from the model's
// updates alone; the map is not asked to redraw.
TEST_F(GauntletScreensTest, TheMapDrawsEveryNodeAndItsMarkersAndPathsFollowTheNodes) {
    GauntletMap* map = StartRun();
    ASSERT_NE(map, nullptr);
    size_t nodes = 0;
    // Counts the way the map has to: node objects that the model knows. Terrain is counted apart.
    for (const GauntletMapObjectsInfo& object : gauntlet->GetCurrentGauntletMapObjectInfo())
        nodes += object.Type == GauntletMapObjectType::Node && gauntlet->GetNode(object.ID) ? 1 : 0;
    EXPECT_EQ(map->NodeObjectCount(), nodes);
    EXPECT_GT(map->TerrainObjectCount(), 0u);

    const std::string first = gauntlet->GetCurrentlyUnlockedStageNodes().front();
    GauntletMapNodeObject* start = map->NodeObject(first);
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(Shown(start->unlockedMarker));
    EXPECT_FALSE(Shown(start->lockedMarker));
    ASSERT_FALSE(start->NodeInfo()->ChildNodeIDs.empty());
    // One child is enough for the marker check; all of them are unlocked further down.
    const std::string child = start->NodeInfo()->ChildNodeIDs.front();
    EXPECT_TRUE(Shown(map->NodeObject(child)->lockedMarker));

    GauntletPath* path = nullptr;
    // A path hangs under the node it starts from, which is how the paths leaving this node are
    // found. The first match is taken.
    for (const auto& drawn : map->Paths())
        if (drawn && drawn->transform().Parent() == &start->transform() && !path) path = drawn.Get();
    ASSERT_NE(path, nullptr) << "a path leads from the open node";
    // Kept to compare at the end: completing the node must not pick another sprite.
    const std::string sprite = start->nodeSprite->SpriteName();
    // The colour goes by the node the path leads to. The start is open here, yet the path is drawn
    // inactive because its child is locked.
    EXPECT_EQ(path->frontLine->color, GauntletPath::FRONT_LINE_INACTIVE_COLOR) << "to a locked node";

    // The battle on the first node is won: it is done and its children open.
    for (const std::string& id : start->NodeInfo()->ChildNodeIDs) Unlock(id);
    // The children have been opened before this, so when the markers and paths are checked both
    // ends of every path from this node have their new state.
    gauntlet->SetNodeCompleted(first);
    EXPECT_TRUE(Shown(start->completedMarker));
    EXPECT_FALSE(Shown(start->unlockedMarker));
    EXPECT_TRUE(Shown(map->NodeObject(child)->unlockedMarker));
    for (const auto& drawn : map->Paths())
        if (drawn && drawn->transform().Parent() == &start->transform()) {
            EXPECT_EQ(drawn->frontLine->color, GauntletPath::FRONT_LINE_ACTIVE_COLOR);
            EXPECT_EQ(drawn->backLine->color, GauntletPath::BACK_LINE_ACTIVE_COLOR);
        }
    EXPECT_EQ(start->nodeSprite->SpriteName(), sprite) << "sprites are chosen once";
}

TEST_F(GauntletScreensTest, TheProgressBarCountsAWonBossAgainstTheNextTiersGoal) {
    GauntletMap* map = StartRun();
    ASSERT_NE(map, nullptr);
    // The goal is written in the next tier's entry, as the completions it asks of the tier before
    // it.
    const int goal = gauntlet->GetNextGauntletTierInfo().CompletionsRequiredPreviousTier;
    // With a goal of 1 the third case would repeat the first.
    ASSERT_GE(goal, 2) << "the first tier's goal leaves room for the cases";
    struct Case {
        int completed;
        bool boss;
        int shown;
    };
    // A won boss counts as one more completion before the run is reset. With a goal of 3, the last
    // case reads "4/3": the text goes past the goal while the bar stops at its full width of 1.
    for (const Case c : {Case{0, false, 0}, Case{0, true, 1}, Case{goal - 1, false, goal - 1}, Case{goal, true, goal + 1}}) {
        gauntlet->NumberofCompletedGauntlets = c.completed;
        gauntlet->BossStageCompleted = c.boss;
        // The two fields were set directly, which raises no update, so the map has to be told.
        map->UpdateGauntletCompletedInfo();
        EXPECT_EQ(map->progressText->text(), std::to_string(c.shown) + "/" + std::to_string(goal));
        EXPECT_FLOAT_EQ(map->progressBarFill->transform().LocalScale().x, std::min(1.0f, float(c.shown) / float(goal)))
            << "clamped to a full bar";
    }
}

// The info section has one item for stages and another for the remaining nodes, and a tap swaps
// them. Selection moves along with it, so the node tapped before loses its mark.
TEST_F(GauntletScreensTest, ATappedNodeFillsTheInfoSectionAndOnlyItShowsSelected) {
    GauntletMap* map = StartRun();
    ASSERT_NE(map, nullptr);
    const std::vector<std::string> merchants = NodesOf(GauntletNodeType::soft_currency_merchant);
    ASSERT_FALSE(merchants.empty());
    const std::string stage = gauntlet->GetCurrentlyUnlockedStageNodes().front();

    Tap(*map->NodeObject(merchants.front())->tapItem);
    EXPECT_TRUE(map->nodeItem->gameObject().ActiveSelf());
    EXPECT_FALSE(map->stageItem->gameObject().ActiveSelf());
    EXPECT_EQ(map->nodeItem->Node()->ID, merchants.front());
    // A locked node can still be tapped and read about; it is the button that shows it cannot be
    // entered.
    EXPECT_EQ(map->nodeItem->yesButtonSprite->SpriteName(), "buttonDisabled") << "a locked merchant";
    EXPECT_TRUE(map->NodeObject(merchants.front())->IsSelected());
    EXPECT_FALSE(map->NodeObject(stage)->IsSelected());

    Tap(*map->NodeObject(stage)->tapItem);
    EXPECT_TRUE(map->stageItem->gameObject().ActiveSelf());
    EXPECT_FALSE(map->NodeObject(merchants.front())->IsSelected());
    GauntletStageListItem& item = *map->stageItem;
    EXPECT_EQ(item.battleButtonSprite->SpriteName(), "buttonOrange");
    // The number of tiles is fixed, so a stage with fewer rewards still fills the row.
    EXPECT_EQ(item.RewardObjects().size(), size_t(GauntletStageListItem::MAX_REWARDS_TO_DISPLAY))
        << "tiles, then empty slots up to four";
    EXPECT_EQ(item.requirementsLabelText->text(), "Any hero may fight here.");
    EXPECT_TRUE(item.ShownRequirementDisplays().empty());

    // The server asks for stars and a tag on this stage: two chips, in that order.
    auto node = std::dynamic_pointer_cast<GauntletStageNodeInfo>(gauntlet->GetNode(stage));
    // Writes to the record that the item shows. No update is raised by this, hence the Refresh
    // calls.
    node->MinHeroStars = 2;
    node->HeroTag = "Human";
    item.Refresh();
    const std::vector<GauntletHeroRequirementDisplay*> chips = item.ShownRequirementDisplays();
    ASSERT_EQ(chips.size(), 2u);
    // The stars chip comes first and hides its tag part's counterpart: each chip shows one
    // requirement.
    EXPECT_EQ(chips[0]->minStarsText->text(), "2");
    EXPECT_TRUE(Shown(chips[0]->minStarsPart));
    EXPECT_TRUE(chips[1]->heroTagListItem->gameObject().ActiveSelf());
    EXPECT_FALSE(Shown(chips[1]->minStarsPart));
    EXPECT_EQ(item.requirementsLabelText->text(), "Needs:");
    node->MinHeroStars = 0;
    item.Refresh();
    // With the stars gone the tag chip alone is left. Chips are reused between refreshes, so a
    // surplus one has to be hidden or it would go on showing an old requirement.
    EXPECT_EQ(item.ShownRequirementDisplays().size(), 1u) << "the pooled chip beyond is hidden";
}

TEST_F(GauntletScreensTest, MerchantPricesTruncateTheBaseTimesTheMultiplier) {
    struct Case {
        int base;
        float mult;
        int price;
    };
    // 25 x 1.5 is 37.5 and costs 37; 30 x 0.99 is 29.7 and costs 29. Rounding to the nearest would
    // give 38 and 30.
    for (const Case c : {Case{25, 1.5f, 37}, Case{100, 1.0f, 100}, Case{30, 0.99f, 29}, Case{0, 2.0f, 0}})
        EXPECT_EQ(GauntletMerchantDisplayCard::MerchantPrice(c.base, c.mult), c.price) << c.base << " x " << c.mult;
}

// A slot's price follows from its position, not from its data: the free slots here are all alike,
// yet they cost different things.
TEST_F(GauntletScreensTest, ATavernsFirstSlotIsFreeTheSecondCostsGoldAndTheThirdDiamonds) {
    StartRun();
    const std::vector<std::string> taverns = NodesOf(GauntletNodeType::tavern);
    ASSERT_FALSE(taverns.empty());
    const engine::Dictionary free{{"locked", false}};
    const engine::Dictionary donated{
        {"locked", false}, {"donor", engine::Dictionary{{"username", "Ann"}, {"avatar_id", "avatarGemYellow"}}}};
    // The slots have to be in the node before the panel is made from it. The donated one goes
    // first, where the avatar is looked for below.
    Unlock(taverns.front(), Slots({donated, free, free, free}));
    auto node = std::dynamic_pointer_cast<GauntletMetaGameNodeInfo>(gauntlet->GetNode(taverns.front()));
    GauntletMetaNodePanelScript* panel = GauntletPanels::CreateGauntletMetaNodePanel(node);
    ASSERT_NE(panel, nullptr);
    Frames(2);
    // Fatal on purpose, since the loop below reads four cards by index.
    ASSERT_EQ(panel->DisplayCards().size(), 4u);
    const GauntletTierInfo& tier = gauntlet->GetCurrentGauntletTierInfo();
    struct Expected {
        Currency currency;
        int price;
    };
    // Currency::Unknown with a price of 0 is how a card says that nothing is charged. It holds for
    // the first slot and again for the fourth; the two prices between come from the current tier.
    const Expected expected[] = {{Currency::Unknown, 0},
                                 {Currency::SoftCurrency, tier.TavernGoldSlotCost},
                                 {Currency::HardCurrency, tier.TavernDiamondSlotCost},
                                 {Currency::Unknown, 0}};
    for (size_t i = 0; i < 4; ++i) {
        const GauntletMetaNodeDisplayCard& card = *panel->DisplayCards()[i];
        EXPECT_EQ(card.GetCurrency(), expected[i].currency) << "slot " << i;
        EXPECT_EQ(card.GetCurrencyPrice(), expected[i].price) << "slot " << i;
    }
    // A donated slot shows its donor's avatar, one of the players' icons.
    const auto* tavern = dynamic_cast<const GauntletTavernDisplayCard*>(panel->DisplayCards()[0].Get());
    ASSERT_NE(tavern, nullptr);
    const engine::SpriteRenderer& avatar = *tavern->donorIconSprite;
    EXPECT_TRUE(avatar.gameObject().ActiveSelf());
    // Looks the sprite up in the library, since a name that no sprite has would leave the avatar
    // blank while its object is still active.
    EXPECT_TRUE(engine::SpriteLibrary::Exists(engine::SpriteLibrary::Key(avatar.Collection(), avatar.SpriteName())))
        << avatar.Collection() << "/" << avatar.SpriteName();
    EXPECT_TRUE(panel->gauntletTavernHeroSortButton->gameObject().ActiveSelf()) << "a tavern sorts its heroes";
    // The tavern has a reshuffle price of its own among the server's variables.
    EXPECT_EQ(panel->ReshuffleHCCost(), ServerVarsModel::GauntletTavernReshuffleHCCost);
    EXPECT_TRUE(panel->diamondRefreshButton->gameObject().ActiveSelf());
    EXPECT_FALSE(panel->adRefreshButton->gameObject().ActiveSelf());
}

// Drives the panel purely by server replies: one slot taken redraws its card, both taken complete
// the node and close the panel.
TEST_F(GauntletScreensTest, ThePanelRedrawsTakenSlotsAndClosesCompletingTheNodeOnceAllAreTaken) {
    StartRun();
    const std::vector<std::string> merchants = NodesOf(GauntletNodeType::soft_currency_merchant);
    ASSERT_FALSE(merchants.empty());
    const std::string id = merchants.front();
    auto slot = [](bool locked) { return engine::Dictionary{{"locked", locked}, {"item", "PotionOfMana"}}; };
    Unlock(id, Slots({slot(false), slot(false)}));
    auto node = std::dynamic_pointer_cast<GauntletMetaGameNodeInfo>(gauntlet->GetNode(id));
    GauntletMetaNodePanelScript* panel = GauntletPanels::CreateGauntletMetaNodePanel(node);
    ASSERT_NE(panel, nullptr);
    Frames(2);
    // This pointer is used again after the next reply, so the panel has to redraw the card in
    // place and not replace it.
    auto* first = dynamic_cast<GauntletMerchantDisplayCard*>(panel->DisplayCards()[0].Get());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->buyButton->interactable);

    Unlock(id, Slots({slot(true), slot(false)}));  // the server's reply to the first purchase
    Frames(2);
    // Compared with the front panel to show that it stays open while one slot can still be bought.
    EXPECT_EQ(FrontPanel(), panel) << "a slot is left";
    EXPECT_FALSE(first->buyButton->interactable);
    EXPECT_EQ(first->buyButtonSprite->SpriteName(), "buttonDisabled");
    EXPECT_FALSE(node->NodeCompleted);

    Unlock(id, Slots({slot(true), slot(true)}));
    Frames(2);
    EXPECT_TRUE(node->NodeCompleted) << "every slot taken completes the node";
    // The panel has closed by now, so its pointer is just compared and not followed.
    EXPECT_NE(FrontPanel(), panel) << "and closes its panel";
}

// Buys eight potions in steps, 3 + 1 + 4, to check the strip's updates, its limit and the full
// list.
TEST_F(GauntletScreensTest, TheStripShowsSixPotionsAndTheInventoryListsThemAll) {
    GauntletMap* map = StartRun();
    ASSERT_NE(map, nullptr);
    // Opened before anything is bought, to see the empty list; it is closed again before the strip
    // is checked.
    GauntletPotionsInventoryPanel* none = GauntletPanels::CreateGauntletPotionsInventoryPanel();
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->Rows().empty());
    EXPECT_EQ(none->description->cachedText, "GAUNTLET_POTIONS_NONE") << "an empty run says it has no potions";
    none->DestroyPanel();
    Frames(2);
    GauntletPotionsInventory& strip = *map->potionsInventory;
    // Three of one kind make three icons: the strip has an icon per potion, not per kind.
    for (int i = 0; i < 3; ++i) gauntlet->AddMerchantPerkPurchased(GauntletMerchantPerk::PotionOfMana);
    EXPECT_EQ(strip.DisplayedPotionCount(), 3u) << "a potion bought shows at once";
    // Drawing again must replace the icons and must not subscribe a second time. Otherwise the old
    // icons would add up here, or the next purchase would add more than one icon.
    strip.Init();
    strip.Init();
    EXPECT_EQ(strip.DisplayedPotionCount(), 3u) << "each potion once, however often it is drawn";
    gauntlet->AddMerchantPerkPurchased(GauntletMerchantPerk::PotionOfStrength);
    EXPECT_EQ(strip.DisplayedPotionCount(), 4u) << "one subscription adds one icon";
    // Eight potions are held now, but the strip stops at its limit.
    for (int i = 0; i < 4; ++i) gauntlet->AddMerchantPerkPurchased(GauntletMerchantPerk::GreaterPotionOfStamina);
    EXPECT_EQ(strip.DisplayedPotionCount(), size_t(GauntletPotionsInventory::POTION_MAX_DISPLAY_COUNT));

    GauntletPotionsInventoryPanel* panel = GauntletPanels::CreateGauntletPotionsInventoryPanel();
    ASSERT_NE(panel, nullptr);
    // The panel has no such limit and gives each of the eight potions a row.
    EXPECT_EQ(panel->Rows().size(), 8u);
    EXPECT_FALSE(panel->Rows().front()->potionNameText->text().empty());
    EXPECT_EQ(panel->description->cachedText, "") << "a list of potions needs no word";
}

// The display goes through its states by timers, and a tap takes the next step early. The timer of
// a step already taken must then do nothing.
TEST_F(GauntletScreensTest, TheStaminaCountDownGoesForwardByItsDelaysOrAtOnceOnATap) {
    using State = GauntletStaminaEndGameAnimationState;
    StartRun();
    const std::vector<HeroData*> owned = heroes->GetAllUnlockedHeroes();
    ASSERT_FALSE(owned.empty());
    // The model's value is the one after the battle. The card therefore starts at one more and
    // counts down to it.
    const int fresh = gauntlet->GetHeroStamina(owned.front()->uuid());
    ASSERT_GE(fresh, 1);
    std::vector<GauntletStaminaHero> team{{owned.front()->SkinID(), owned.front()->uuid()}};
    engine::GameObject* object = engine::GameObject::Create("StaminaCards");
    auto* display = object->AddComponent<GauntletStaminaEndGameDisplay>();
    // Counts how often the continue flow runs; the second Init passes a callback that adds 10, so
    // a wrong callback would show in the total.
    int completed = 0;
    display->Init(team, [&completed] { ++completed; });
    EXPECT_EQ(display->AnimationState, State::Initialized);
    // The step is refused unless the display is waiting for it, so a tap that comes too soon
    // changes no state.
    display->DecrementGauntletStamina();  // a tap while the cards appear
    EXPECT_EQ(display->AnimationState, State::Initialized) << "does nothing";
    display->Init(team, [&completed] { completed += 10; });
    ASSERT_EQ(display->RevealCards().size(), 1u) << "a second Init is refused";
    // The display starts waiting for the count-down once the card has faded in.
    Frames(40);  // the card's fade-in
    ASSERT_EQ(display->AnimationState, State::WaitingToDecrementStamina);
    EXPECT_EQ(display->RevealCards().front()->GauntletStamina(), fresh + 1) << "the stamina before the battle";

    display->DecrementGauntletStamina();  // a tap: at once, not 1.5 s later
    EXPECT_EQ(display->AnimationState, State::WaitingToExit);
    EXPECT_EQ(display->RevealCards().front()->GauntletStamina(), fresh);
    // Leaves at once as well, but the callback still comes after its own short delay.
    display->Exit();
    EXPECT_EQ(display->AnimationState, State::Exited);
    Frames(5);
    EXPECT_EQ(completed, 0) << "the continue flow waits 0.3 s";
    Frames(30);
    EXPECT_EQ(completed, 1) << "then runs once";
    // Long enough for the delays of the skipped steps to run out. If one of them still took its
    // step, the count would go past 1.
    Frames(200);
    EXPECT_EQ(completed, 1) << "the steps a tap took are not taken again by their delays";
}

// Two panels on the same stage: the first with a tired hero, the second with a requirement that no
// team can meet.
TEST_F(GauntletScreensTest, TheTeamSelectionListsOnlyHeroesThatMayFightAndChecksTheNodesRequirements) {
    StartRun();
    const std::string id = gauntlet->GetCurrentlyUnlockedStageNodes().front();
    auto node = std::dynamic_pointer_cast<GauntletStageNodeInfo>(gauntlet->GetNode(id));
    const std::vector<HeroData*> owned = heroes->GetAllUnlockedHeroes();
    ASSERT_FALSE(owned.empty());
    const std::string tired = owned.front()->id();

    // A hero out of stamina is listed, locked, among those that may not fight.
    gauntlet->ParseGauntletSyncAndStartResponse(engine::Dictionary{
        {"start_time", "Wed, 30-Dec-2026 06:00:00 GMT"},
        {"nodes", engine::List{engine::Dictionary{{"id", id}, {"data", engine::Dictionary{}}}}},
        {"stamina", engine::Dictionary{{owned.front()->uuid(), 0}}}});
    // Made after the sync, so that its list is built with the hero's stamina at 0.
    TeamSelectPanel* panel = GauntletPanels::CreateGauntletStagePanel(node);
    ASSERT_NE(panel, nullptr);
    Frames(5);
    EXPECT_EQ(panel->Mode, TeamSelectPanel::PanelMode::Gauntlet);
    // The hero is found by id and must be there: being out of stamina locks the hero in the list
    // and does not remove it.
    ASSERT_EQ(panel->HeroItems().count(tired), 1u);
    EXPECT_EQ(panel->HeroItems().at(tired)->CurrentState(), TeamSelectHeroItem::State::Locked) << "no stamina left";
    // The sign uses the short name, without the stage's effect.
    EXPECT_EQ(panel->signText->text(), GauntletModel::GetLocalizedGauntletNodeName(*node, false));
    // Closed before the second panel is made, so that the front panel found below belongs to the
    // second attempt.
    panel->DestroyPanel();
    Frames(5);

    // The node names a hero the team lacks: the start is refused with the requirements.
    gauntlet->ParseGauntletSyncAndStartResponse(engine::Dictionary{
        {"start_time", "Wed, 30-Dec-2026 06:00:00 GMT"},
        {"nodes", engine::List{engine::Dictionary{{"id", id}, {"data", engine::Dictionary{}}}}}});
    // Set after the sync on the model's own record. The sync before it lists no stamina, which
    // leaves the hero's name as the requirement that fails.
    node->HeroID = "NoSuchHero";
    panel = GauntletPanels::CreateGauntletStagePanel(node);
    ASSERT_NE(panel, nullptr);
    Frames(5);
    panel->SelectButtonHandler();
    Frames(5);
    PanelScript* alert = FrontPanel();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title->text(), "Requirements Not Met");
    // The alert has to stop the start: the panel must not count the battle as taken.
    EXPECT_FALSE(panel->BattleStartTaken());
}

// The sections of a gauntlet node's team selection, from a run with two tavern recruits: one of
// the node's required hero, one of another.
class GauntletTeamSections : public GauntletScreensTest {
protected:
    // What the tests compare for a listed hero: the section it stands in and whether it can be
    // picked.
    struct Listed {
        std::string section;
        TeamSelectHeroItem::State state;
    };
    /// Each listed hero's section name and state, by the hero's uuid.
    static std::map<std::string, Listed> Sections(const TeamSelectPanel& panel) {
        // Keyed by uuid because a recruit can share its id with one of the player's heroes.
        // Entries without an item or a section are passed over, and a hero listed twice keeps its
        // last place.
        std::map<std::string, Listed> sections;
        for (const TeamSelectPanel::ListedHero& listed : panel.ListedHeroes())
            if (listed.item && listed.section)
                sections[listed.hero->uuid()] = {listed.section->Name(), listed.item->CurrentState()};
        return sections;
    }
    void Screenshot(const std::string& file) {
        auto saved = run->engine.renderer().SaveScreenshot(testsupport::ScreenshotPath(file));
        EXPECT_TRUE(saved.Ok()) << saved.Error();
    }
    /// The map's first stage node, asking for the player's second hero when `namesHero`.
    TeamSelectPanel* Open(bool namesHero, int minStars) {
        // Starts a run, makes sure of three owned heroes, syncs two recruits, sets the stage's
        // requirements and opens its panel. The order matters: the sync needs the owned heroes'
        // ids, and the panel reads both the run and the node.
        StartRun();
        const std::string id = gauntlet->GetCurrentlyUnlockedStageNodes().front();
        // Heroes among the first three that are still locked get the stars that unlock them, and
        // the owned list is read after that.
        std::vector<HeroData*> all = heroes->GetAllHeroes();
        for (size_t i = 0; i < all.size() && i < 3; ++i)
            if (!all[i]->IsUnlocked()) all[i]->SetStars(all[i]->GetUnlockStar());
        owned = heroes->GetAllUnlockedHeroes();
        // EXPECT and not ASSERT, because a fatal assertion can stand only in a function that
        // returns nothing.
        EXPECT_GE(owned.size(), 3u) << "the player owns three heroes";
        // The first recruit takes the hero id of the player's second hero, with level 3 and one
        // star; the second is another hero with three stars. The player's first hero is left with
        // no stamina.
        gauntlet->ParseGauntletSyncAndStartResponse(engine::Value::FromJson(
            R"({"start_time": "Wed, 30-Dec-2026 06:00:00 GMT", "nodes": [{"id": ")" + id + R"(", "data": {}}],
                "tavern_heroes": [{"hero_id": ")" + owned[1]->id() + R"(", "id": "tavern_req", "level": 3, "stars": 1},
                                  {"hero_id": "Hero04", "id": "tavern_a", "level": 8, "stars": 3}],
                "stamina": {")" + owned[0]->uuid() + R"(": 0}})").Value().AsDictionary());
        auto node = std::dynamic_pointer_cast<GauntletStageNodeInfo>(gauntlet->GetNode(id));
        // The requirements are written after the sync and before the panel is made, which builds
        // its sections from them.
        node->HeroID = namesHero ? owned[1]->id() : "";
        node->MinHeroStars = minStars;
        TeamSelectPanel* panel = GauntletPanels::CreateGauntletStagePanel(node);
        Frames(5);
        return panel;
    }
    // Filled by Open, and the tests rely on the places: the first hero is out of stamina, the
    // second shares its id with a recruit, and the third has no such mark.
    std::vector<HeroData*> owned;
};

// With a hero named, the panel has a section for that hero's copies, and the remaining heroes are
// split into the player's own, the recruits and those that may not fight.
TEST_F(GauntletTeamSections, ANamedHerosCopiesLeadTheRequiredSectionAndTheRecruitsHaveTheirOwn) {
    TeamSelectPanel* panel = Open(true, 0);
    ASSERT_NE(panel, nullptr);
    const std::string required = owned[1]->id();
    // From an empty team: the saved one may hold any of them.
    for (HeroData* hero : panel->SlotHeroes())
        if (hero) panel->RemoveHeroFromTeam(hero);
    // Gives the list time to settle after the removals, before the sections are read.
    Frames(3);
    const auto sections = Sections(*panel);
    using State = TeamSelectHeroItem::State;
    // The tavern's copy first, then the player's own, both required and both free to pick.
    ASSERT_TRUE(panel->GauntletPriorityHeroes().has_value());
    const TeamSelectPanel::HeroList& priority = *panel->GauntletPriorityHeroes();
    // Fatal, as both entries are read by index below.
    ASSERT_EQ(priority.size(), 2u);
    EXPECT_EQ(priority[0]->uuid(), "tavern_req");
    EXPECT_EQ(priority[1]->id(), required);
    EXPECT_EQ(sections.at("tavern_req").section, "PriorityHeroes");
    struct Row {
        std::string uuid, section;
        State state;
    };
    // The first hero has no stamina and is locked among the others, the third may fight, and the
    // recruit that was not asked for stands with the recruits.
    for (const Row& row : {Row{owned[0]->uuid(), "OtherHeroes", State::Locked},
                           Row{owned[2]->uuid(), "AllowedHeroes", State::Available},
                           Row{"tavern_a", "AllowedTavernHeroes", State::Available}}) {
        // Checked first, since looking up a missing uuid with at would throw.
        ASSERT_EQ(sections.count(row.uuid), 1u) << row.uuid;
        EXPECT_EQ(sections.at(row.uuid).section, row.section) << row.uuid;
        EXPECT_EQ(sections.at(row.uuid).state, row.state) << row.uuid;
    }
    // Goes over the whole allowed section: the required hero must not turn up there a second time.
    for (const auto& [uuid, listed] : sections)
        if (listed.section == "AllowedHeroes") {
            EXPECT_NE(uuid, priority[1]->uuid()) << "the own copy is only required";
        }
    EXPECT_TRUE(Shown(panel->allowedHeroesBanner));
    EXPECT_TRUE(Shown(panel->allowedTavernHeroesBanner));
    EXPECT_TRUE(Shown(panel->otherHeroesBanner)) << "a locked hero of the player's";
    EXPECT_TRUE(Shown(panel->priorityHeroesContainer));
    EXPECT_EQ(panel->allowedTavernHeroesBannerText->text(), "Tavern recruits");

    // The banner counts the required hero in the team, at half strength until it is there.
    EXPECT_EQ(panel->priorityHeroesBannerText->text(), "Required hero in the team: 0/1");
    EXPECT_FLOAT_EQ(panel->priorityHeroesBannerText->GetColour().a, 0.5f);
    // Adds the player's own copy, the second in the section, so the recruit is not needed for the
    // count to reach 1/1.
    panel->AddHeroToTeam(priority[1], panel->FirstEmptySlotItem(), false);
    Frames(3);
    EXPECT_EQ(panel->priorityHeroesBannerText->text(), "Required hero in the team: 1/1");
    EXPECT_FLOAT_EQ(panel->priorityHeroesBannerText->GetColour().a, 1.0f);
}

// Two heroes with one id: everything here has to go by uuid, or the panel would draw and place the
// player's hero in the recruit's stead.
TEST_F(GauntletTeamSections, ARecruitSharingAnOwnHerosIdStaysTheRecruitInItsListItemAndItsSlot) {
    TeamSelectPanel* panel = Open(true, 0);
    ASSERT_NE(panel, nullptr);
    for (HeroData* hero : panel->SlotHeroes())
        if (hero) panel->RemoveHeroFromTeam(hero);
    Frames(3);
    TeamSelectHeroItem* recruitItem = nullptr;
    TeamSelectHeroItem* ownItem = nullptr;
    for (const TeamSelectPanel::ListedHero& listed : panel->ListedHeroes()) {
        // Picked by uuid, because the id would match both items.
        if (listed.hero->uuid() == "tavern_req") recruitItem = listed.item.Get();
        if (listed.hero->uuid() == owned[1]->uuid()) ownItem = listed.item.Get();
    }
    ASSERT_TRUE(recruitItem && ownItem);
    ASSERT_EQ(owned[1]->id(), recruitItem->HeroID()) << "the fixture's recruit shares the own hero's id";
    // The level is what the slot draws, so the two must differ in it. With equal levels the text
    // check below would prove nothing.
    ASSERT_NE(owned[1]->level(), 3) << "the fixture tells the two apart by level";
    ASSERT_NE(recruitItem->Hero(), nullptr);
    EXPECT_EQ(recruitItem->Hero()->uuid(), "tavern_req") << "the list item's hero is the recruit";
    // The same object, not a copy: the player's item points at the hero the model keeps.
    EXPECT_EQ(ownItem->Hero(), owned[1]);

    // The uuids in the team from slot to slot, with empty slots left out.
    auto placed = [panel] {
        std::vector<std::string> uuids;
        for (HeroData* hero : panel->SlotHeroes())
            if (hero) uuids.push_back(hero->uuid());
        return uuids;
    };
    // A tap on the recruit's item puts the recruit in a slot, drawn as the recruit.
    panel->HeroItemTapped(*recruitItem);
    Frames(3);
    EXPECT_EQ(placed(), std::vector<std::string>({"tavern_req"}));
    // The team was emptied, so the tapped hero lands in the first slot; the same slot is looked at
    // again after the second hero is placed.
    TeamSelectSlotItem* slot = panel->heroSlotItems.front().Get();
    ASSERT_NE(slot, nullptr);
    ASSERT_NE(slot->Hero(), nullptr);
    EXPECT_EQ(slot->Hero()->uuid(), "tavern_req");
    EXPECT_EQ(slot->Hero()->level(), 3);
    EXPECT_EQ(slot->levelText->text(), "3") << "the slot draws the recruit";

    // A second tap takes it out; then the own hero's item puts the own hero there.
    panel->HeroItemTapped(*recruitItem);
    // A tap on a hero already in the team removes it, so the team is empty again and the next hero
    // goes to the same slot.
    Frames(3);
    EXPECT_TRUE(placed().empty());
    panel->HeroItemTapped(*ownItem);
    Frames(3);
    EXPECT_EQ(placed(), std::vector<std::string>({owned[1]->uuid()}));
    ASSERT_NE(slot->Hero(), nullptr);
    EXPECT_EQ(slot->Hero(), owned[1]);
}

// The stage asks for two stars and names no hero. The recruit with one star falls short and is
// locked; the one with three stars passes.
TEST_F(GauntletTeamSections, ARecruitBelowTheNodesStarsIsLockedAndNoRequiredSectionShowsWithoutANamedHero) {
    TeamSelectPanel* panel = Open(false, 2);
    ASSERT_NE(panel, nullptr);
    const auto sections = Sections(*panel);
    // No list at all, which is different from an empty one: with no hero named there is nothing to
    // require, and the container stays hidden.
    EXPECT_FALSE(panel->GauntletPriorityHeroes().has_value());
    EXPECT_FALSE(Shown(panel->priorityHeroesContainer));
    ASSERT_EQ(sections.count("tavern_req"), 1u);
    EXPECT_EQ(sections.at("tavern_req").section, "OtherHeroes");
    EXPECT_EQ(sections.at("tavern_req").state, TeamSelectHeroItem::State::Locked);
    EXPECT_EQ(sections.at("tavern_a").section, "AllowedTavernHeroes");
    // Taken last, after the checks. A picture that cannot be saved fails the test.
    Screenshot("gauntlet-team-sections.png");
}

}  // namespace
