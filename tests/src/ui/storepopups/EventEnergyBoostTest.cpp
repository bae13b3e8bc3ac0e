// The event-energy refills through the real game headless: both kinds read their own pool,
// prices and texts; the diamond purchase asks for confirmation or for the shortfall and stops
// at the daily limit; replies and free collections are handled as they come back, and the
// panel runs its caller's action once whichever way it closes.

#include <string>
#include <vector>

#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Clickable.h"
#include "src/app/LocalizationModel.h"
#include "src/foundation/ServerResponse.h"
#include "src/foundation/SyncTags.h"
#include "src/foundation/ZVErrorCode.h"
#include "src/foundation/ZVText.h"
#include "src/model/FreeEnergyModel.h"
#include "src/model/Item.h"
#include "src/model/PlayerModel.h"
#include "src/ui/AlertPanelScript.h"
#include "src/ui/CostWidget.h"
#include "src/ui/EventEnergyBoostPanelScript.h"
#include "src/ui/NotEnoughCurrencyPanels.h"
#include "src/ui/TopPlayerBarCalls.h"
#include "tests/src/ui/storepopups/StorePopupsFixture.h"
#include "src/ui/StorePopupPanels.h"

namespace {

// Each TEST_P below runs once per item type. The helpers turn the parameter into an
// EventEnergyKind, a table of member pointers and text keys, and the tests reach the pool's
// energy, maximum, purchase and free refill through it. The expectations are therefore written
// once and hold for both events, and a panel that read the other event's pool would fail.
class EventEnergyBoost : public storepopuptest::StorePopups, public ::testing::WithParamInterface<ItemType> {
protected:
    // Asks about the whole hierarchy, so an object that is active itself but sits under a hidden
    // parent counts as not shown. An empty handle counts as not shown too.
    static bool Shown(const engine::Handle<engine::GameObject>& object) { return object && object->ActiveInHierarchy(); }
    // Hides the base class's version, which takes a C string, because the JSON in these tests is
    // often joined together from the event's prefix.
    static engine::Dictionary Json(const std::string& text) { return StorePopups::Json(text.c_str()); }

    bool Legendary() const { return GetParam() == ItemType::LegendaryHeroEventEnergy; }
    const EventEnergyKind& Kind() const {
        return Legendary() ? LegendaryHeroEventEnergyBoostPanelScript::Values() : HolidayEventEnergyBoostPanelScript::Values();
    }
    // Kind().purchase points to a data member, so this is a reference into the live player model:
    // a later sync shows through it without asking again.
    const PlayerEnergy::EventEnergyPurchase& Purchase() const { return Player().*Kind().purchase; }
    // Here the table holds a pointer to a member function, which is why the call needs the extra
    // parentheses. The reference is the model's own object, and parsing data into it is what the
    // open panel reacts to.
    FreeEnergyInfo& FreeInfo() const { return (FreeEnergyModel::instance()->*Kind().freeEnergyInfo)(); }
    // The first literal ends with an opening quote and the third part begins with the closing one,
    // so the tag lands between them as the key. A count of 3 gives an energy_boost object whose
    // single entry is that tag with the value 3.
    void SyncPurchasesToday(int count) {
        Player().Sync(Json(R"({"energy_boost": {")" +
                           std::string(Legendary() ? EnergyBoostSyncTags::LegendaryHeroEventEnergyPurchasesToday
                                                   : EnergyBoostSyncTags::HolidayEventEnergyPurchasesToday) +
                           "\": " + std::to_string(count) + "}}"));
    }

    // The two creators stand for the two kinds, and their results are held as the common base, so
    // the tests need not know which one is open.
    EventEnergyBoostPanelScript* Open() {
        EventEnergyBoostPanelScript* panel = nullptr;
        if (Legendary()) panel = StorePopupPanels::CreateLegendaryHeroEventEnergyBoostPanelScript([this] { ++completions; });
        else panel = StorePopupPanels::CreateHolidayEventEnergyBoostPanelScript([this] { ++completions; });
        EXPECT_NE(panel, nullptr);
        Frames(20);  // past the opening animation
        return panel;
    }

    int completions = 0;
};

TEST_P(EventEnergyBoost, ShowsItsOwnPoolsPriceAndAmountsInTheGeneratedArt) {
    EventEnergyBoostPanelScript* panel = Open();
    // A price of zero would let the comparisons below pass on an unset purchase.
    ASSERT_GT(Purchase().currencyRequired, 0);
    EXPECT_EQ(panel->cost(), Purchase().currencyRequired);
    EXPECT_EQ(Text(panel->costContainerScript->costText), std::to_string(Purchase().currencyRequired));
    EXPECT_EQ(Text(panel->buyEventEnergyRefillAmount), std::to_string(Purchase().boostAmount));
    EXPECT_EQ(Text(panel->freeEnergyRefillAmount), std::to_string(Purchase().adBoostAmount));
    EXPECT_EQ(Text(panel->eventEnergyDescText), LocalizationModel::GetLocalizedString(Kind().descriptionKey));
    EXPECT_EQ(Text(panel->title), LocalizationModel::GetLocalizedString(Kind().title));
    // The check above would also pass if the lookup handed back the key itself, so this one makes
    // sure that a real text was found.
    EXPECT_NE(Text(panel->title), Kind().title) << "the title has its text";
    EXPECT_EQ(panel->rewardType(), Legendary() ? "legendary_hero_event_energy" : "holiday_event_energy");
    for (const engine::SpriteRenderer* sprite : panel->gameObject().GetComponentsInChildren<engine::SpriteRenderer>())
        EXPECT_TRUE(engine::SpriteLibrary::Exists(engine::SpriteLibrary::Key(sprite->Collection(), sprite->SpriteName())))
            << sprite->SpriteName();
    Screenshot(Legendary() ? "legendary_energy_boost.png" : "holiday_energy_boost.png");
}

TEST_P(EventEnergyBoost, TheTopBarButtonOfThePoolOpensItsPanel) {
    PanelScript* panel = Legendary() ? chromecalls::CreateLegendaryHeroEventEnergyBoostPanel()
                                     : chromecalls::CreateHolidayEventEnergyBoostPanel();
    ASSERT_NE(panel, nullptr);
    // The top bar's call returns the plain panel class. The dynamic cast proves that an
    // event-energy panel came back, and the kind below proves that it belongs to this pool.
    auto* boost = dynamic_cast<EventEnergyBoostPanelScript*>(panel);
    ASSERT_NE(boost, nullptr);
    EXPECT_EQ(boost->Kind().itemType, GetParam());
}

TEST_P(EventEnergyBoost, ExactlyThePriceConfirmsAndOneDiamondShortAsksForIt) {
    const int cost = Purchase().currencyRequired;
    SetDiamonds(cost);
    EventEnergyBoostPanelScript* panel = Open();
    Tap(*panel->buyButton);
    EXPECT_NE(Front<AlertPanelScript>(), nullptr) << "the confirmation";
    EXPECT_EQ(Front<NotEnoughHCPanelScript>(), nullptr);
    EXPECT_EQ(Player().Diamond(), cost) << "nothing is spent before the confirmation";
    // Closed without pressing yes, so nothing is bought and the boost panel can be used again for
    // the second half.
    Front<AlertPanelScript>()->DestroyPanel();
    Frames(3);

    // The balance drops while the panel stays open, so the second tap has to judge by the diamonds
    // held now and not by those held at opening.
    SetDiamonds(cost - 1);
    Tap(*panel->buyButton);
    EXPECT_NE(Front<NotEnoughHCPanelScript>(), nullptr);
    EXPECT_EQ(Front<EventEnergyBoostPanelScript>(), panel) << "stays open";
    EXPECT_EQ(completions, 0);
}

TEST_P(EventEnergyBoost, AtTheDailyLimitTheResetCountdownReplacesThePrice) {
    // The limit comes from the model, so the cases move with it. The first purchase and the last
    // one allowed are open, reaching the limit closes the offer, and a count beyond it, limit + 2,
    // must close it as well instead of being missed by a test for equality.
    const int limit = Purchase().maxRefresh;
    ASSERT_GT(limit, 0);
    struct Case {
        int purchasesToday;
        bool canBuy;
    } cases[] = {{0, true}, {limit - 1, true}, {limit, false}, {limit + 2, false}};
    for (const Case& c : cases) {
        // Synced before the panel opens, so each case checks the state that a panel is built in.
        // The panel is destroyed at the end of the case and the next one starts with a fresh one.
        SyncPurchasesToday(c.purchasesToday);
        EventEnergyBoostPanelScript* panel = Open();
        EXPECT_EQ(panel->buyButton->interactable, c.canBuy) << c.purchasesToday;
        EXPECT_EQ(Shown(panel->costButtonContainer), c.canBuy) << c.purchasesToday;
        EXPECT_EQ(Shown(panel->hardCurrencyTimerContainer), !c.canBuy) << c.purchasesToday;
        if (!c.canBuy) {
            // With the full price in hand a working button would bring up the confirmation, so its
            // absence is due to the limit and not to missing diamonds.
            SetDiamonds(Purchase().currencyRequired);
            Tap(*panel->buyButton);
            EXPECT_EQ(Front<AlertPanelScript>(), nullptr) << "the button does not react";
        }
        panel->DestroyPanel();
        Frames(3);
    }
}

TEST_P(EventEnergyBoost, ARefusedOrIncompleteReplyGrantsNothingAndKeepsThePanel) {
    const std::string path = "/player/event_energy/buy";
    const std::string type = Legendary() ? "legendary_hero_event_energy" : "holiday_event_energy";
    struct Case {
        const char* name;
        ServerResponse reply;
        const char* logged;
        // Tells the server's refusal, which the player is shown, from a malformed success, which
        // is written to the log but brings up no alert.
        bool errorPanel;
    } cases[] = {
        {"refused", ServerResponse(path, 400, "", Json(R"({"_error": {"identifier": 8899, "name": "InvalidCurrency"}})")),
         "Buying Event Energy Boost Failed InvalidCurrency", true},
        {"no spent list",
         ServerResponse(path, 200, "", Json(R"({"transaction": {"reward": [{"item_type": ")" + type + R"(", "amount": 10}]}})")),
         "bad payload calling energy boost api", false},
        {"no transaction", ServerResponse(path, 200, "", engine::Dictionary()), "bad payload calling energy boost api", false},
    };
    EventEnergyBoostPanelScript* panel = Open();
    // Read once before the loop, since none of the replies may change it. A grant by any case
    // would also fail the cases after it.
    const int energy = (Player().*Kind().energy)();
    for (const Case& c : cases) {
        log.messages.clear();
        panel->BuyEnergyCallBackHandler(c.reply);
        Frames(2);
        EXPECT_TRUE(log.Contains(c.logged)) << c.name;
        EXPECT_EQ((Player().*Kind().energy)(), energy) << c.name;
        EXPECT_EQ(Front<EventEnergyBoostPanelScript>(), panel) << c.name;
        // Compared as a boolean so that both directions are checked: the refusal must raise the
        // alert and the incomplete replies must not.
        EXPECT_EQ(Front<AlertPanelScript>() != nullptr, c.errorPanel) << c.name;
        // An alert left open would be found again by the next case, which expects none.
        if (AlertPanelScript* error = Front<AlertPanelScript>()) error->DestroyPanel();
        Frames(2);
    }
    EXPECT_EQ(completions, 0);
}

TEST_P(EventEnergyBoost, ACompleteReplyGrantsTheEnergyAndCloses) {
    const int energy = (Player().*Kind().energy)();
    const std::string type = Legendary() ? "legendary_hero_event_energy" : "holiday_event_energy";
    EventEnergyBoostPanelScript* panel = Open();
    // The consumed list is empty but present, and that is what separates this reply from the
    // incomplete ones: a purchase that took nothing still counts as complete. The reward names the
    // pool by its item type and adds 10 to the energy read before.
    panel->BuyEnergyCallBackHandler(ServerResponse(
        "/player/event_energy/buy", 200, "",
        Json(R"({"transaction": {"reward": [{"item_type": ")" + type + R"(", "amount": 10}], "consumed": []}})")));
    Frames(5);
    EXPECT_EQ((Player().*Kind().energy)(), energy + 10);
    EXPECT_EQ(Front<EventEnergyBoostPanelScript>(), nullptr);
    EXPECT_EQ(completions, 1);
}

TEST_P(EventEnergyBoost, TheFreeRefillShowsByItsStateAndFollowsItsChanges) {
    EventEnergyBoostPanelScript* panel = Open();
    // Never offered before a sync: a disabled button, not a countdown to the end of time.
    EXPECT_TRUE(Shown(panel->freeButtonContainer));
    // The button's container is visible while the button itself is disabled. The two are separate
    // switches, and the test needs both to tell never offered from ready to collect.
    EXPECT_FALSE(panel->freeEnergyButton->interactable);
    EXPECT_FALSE(Shown(panel->timerContainer));
    EXPECT_EQ(Text(panel->nextEnergyText), LocalizationModel::GetLocalizedString("NEXT_ENERGY_IN"));
    EXPECT_FALSE(panel->isInit());

    // The server's key for the next free time is this prefix followed by _next_free_energy, so
    // each event reads its own entry of the same free_energy object.
    const std::string prefix = Legendary() ? "legendary_hero_event_energy" : "holiday_event_energy";
    // Parsed into the model while the panel is open. The panel is not told directly; it has to
    // pick the change up by itself within the two frames that follow.
    FreeInfo().ParseServerData(Json(R"({"free_energy": {")" + prefix + R"(_next_free_energy": "2000-01-01T00:00:00+00:00"}})"));
    Frames(2);
    EXPECT_TRUE(panel->isInit());
    EXPECT_TRUE(Shown(panel->freeButtonContainer));
    EXPECT_FALSE(Shown(panel->timerContainer));
    EXPECT_TRUE(panel->freeEnergyButton->interactable);

    // The ad hooks report no advertisement watched: nothing is collected and the panel stays.
    Tap(*panel->freeEnergyButton);
    Frames(3);
    EXPECT_EQ(Front<EventEnergyBoostPanelScript>(), panel);

    FreeInfo().ParseServerData(Json(R"({"free_energy": {")" + prefix + R"(_next_free_energy": "2030-01-01T00:00:00+00:00"}})"));
    Frames(2);
    // The button and the countdown stand in for each other: in all three states of this test
    // exactly one of the two containers is visible.
    EXPECT_FALSE(Shown(panel->freeButtonContainer));
    EXPECT_TRUE(Shown(panel->timerContainer));
    Screenshot(Legendary() ? "legendary_energy_boost_waiting.png" : "holiday_energy_boost_waiting.png");
}

TEST_P(EventEnergyBoost, AFreeCollectionClosesThePanelAndAFailedOneShowsTheError) {
    EventEnergyBoostPanelScript* panel = Open();
    // An error code with a name stands for a failed collection. There are no items to hand over,
    // so the list is null on this path.
    panel->OnFreeEnergyCollected(ZVErrorCode(8801, "Unavailable"), nullptr);
    Frames(2);
    EXPECT_NE(Front<AlertPanelScript>(), nullptr);
    EXPECT_EQ(Front<EventEnergyBoostPanelScript>(), panel);
    // The error is dismissed first, so the second collection starts from the boost panel alone.
    Front<AlertPanelScript>()->DestroyPanel();
    Frames(2);

    const std::vector<Item> none;  // a collection that grants nothing flies nothing
    // A default error code stands for success. The list is passed by pointer and lives in the
    // test's own scope, so it is still there during the frames that follow.
    panel->OnFreeEnergyCollected(ZVErrorCode(), &none);
    Frames(10);
    EXPECT_EQ(Front<EventEnergyBoostPanelScript>(), nullptr);
    EXPECT_EQ(completions, 1);
}

TEST_P(EventEnergyBoost, TheRegenerationCountdownShowsOnlyBelowTheMaximum) {
    EventEnergyBoostPanelScript* panel = Open();
    const int max = (Player().*Kind().maxEnergy)();
    ASSERT_GT(max, 0);
    const ItemType type = GetParam();
    // Takes exactly what is held, which brings the pool to zero whatever the player started with
    // and so below the maximum.
    Player().ConsumeItem(Item(type, (Player().*Kind().energy)()));
    EXPECT_TRUE(panel->displayRefillText());
    EXPECT_TRUE(Shown(panel->eventEnergyRefillContainer));
    // Starting from zero, adding the maximum fills the pool just up to it, so the check is made at
    // the boundary and not above it. No frames run in between: the countdown has to be right
    // straight after the change.
    Player().AddItem(Item(type, max));
    EXPECT_FALSE(panel->displayRefillText());
    EXPECT_FALSE(Shown(panel->eventEnergyRefillContainer));
}

TEST_P(EventEnergyBoost, ClosingRunsTheCallersActionOnce) {
    EventEnergyBoostPanelScript* panel = Open();
    Tap(*panel->smallCloseButton);
    Frames(3);
    EXPECT_EQ(Front<EventEnergyBoostPanelScript>(), nullptr);
    EXPECT_EQ(completions, 1);
}

INSTANTIATE_TEST_SUITE_P(BothEvents, EventEnergyBoost,
                         ::testing::Values(ItemType::LegendaryHeroEventEnergy, ItemType::HolidayEventEnergy),
                         [](const ::testing::TestParamInfo<ItemType>& info) {
                             // Names the runs by event in the test report instead of by index.
                             // gtest requires such names to be unique and made of letters, digits
                             // or underscores.
                             return info.param == ItemType::LegendaryHeroEventEnergy ? "Legendary" : "Holiday";
                         });

}  // namespace
