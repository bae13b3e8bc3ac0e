// The normal energy's refill through the real game headless and the offline backend: the
// diamond offer at the tier of the player's maximum energy, the energy-token offer, the replies
// that keep the panel open, and the top bar's "+" that opens it.

#include <string>

#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Clickable.h"
#include "src/foundation/ServerResponse.h"
#include "src/model/PlayerModel.h"
#include "src/ui/AlertPanelScript.h"
#include "src/ui/EnergyBoostPanelScript.h"
#include "src/ui/NotEnoughCurrencyPanels.h"
#include "src/ui/StorePopupPanels.h"
#include "src/ui/TopPlayerBarCalls.h"
#include "tests/src/ui/storepopups/StorePopupsFixture.h"

namespace {

// The fixture's player is level 1: the tier of "PlayerBaseEnergytoEnergyBoost" below every
// maximum, 50 diamonds for 30 energy, at the first purchase's multiplier of 1.
constexpr int kPrice = 50;
constexpr int kAmount = 30;

class EnergyBoost : public storepopuptest::StorePopups {
protected:
    // The callback counts into the fixture, so a test can tell both that the panel finished and
    // that it did so once. It captures this, which works because the fixture outlives the panels
    // its test opens.
    EnergyBoostPanelScript* Open() {
        EnergyBoostPanelScript* panel = StorePopupPanels::CreateEnergyBoostPanelScript([this] { ++completions; });
        EXPECT_NE(panel, nullptr);
        Frames(20);  // past the opening animation
        return panel;
    }
    // Sets an absolute count through the model's own calls: spend everything held, then add the
    // amount. Because it goes through PlayerModel, a panel that is already open sees the change as
    // it would in play.
    void SetTokens(int amount) {
        Player().SpendEnergyTokens(Player().EnergyTokens());
        Player().AddEnergyTokens(amount);
    }
    int completions = 0;
};

TEST_F(EnergyBoost, ShowsTheTiersPriceAndAmountAndTheTokensHeld) {
    // Emptied before the panel opens, so the disabled token button below is the state it is built
    // in, not one it changes to.
    SetTokens(0);
    EnergyBoostPanelScript* panel = Open();
    EXPECT_EQ(panel->cost(), kPrice);
    EXPECT_EQ(Text(panel->costText), "50");
    EXPECT_EQ(Text(panel->buyEnergyAmount), "30");
    // This label is the energy that a token buys, the same 30 as the diamond offer. The tokens
    // held have their own label, checked below.
    EXPECT_EQ(Text(panel->energyTokenAmount), "30");
    EXPECT_EQ(Text(panel->energyDescText), Local("ENERGY_BOOST_DESC"));
    EXPECT_EQ(Text(panel->energyTokensHeldText), "Energy tokens held: 0");
    EXPECT_FALSE(panel->energyTokenButton->interactable) << "no token to spend";
    // A sprite name that the library does not know would leave a hole in the panel, so each sprite
    // found under it is looked up by collection and name. A failure names the sprite and its
    // object.
    for (const engine::SpriteRenderer* sprite : panel->gameObject().GetComponentsInChildren<engine::SpriteRenderer>())
        EXPECT_TRUE(engine::SpriteLibrary::Exists(engine::SpriteLibrary::Key(sprite->Collection(), sprite->SpriteName())))
            << sprite->SpriteName() << " on " << sprite->gameObject().Name();
    SetTokens(3);
    EXPECT_EQ(Text(panel->energyTokensHeldText), "Energy tokens held: 3") << "follows the tokens while open";
    EXPECT_TRUE(panel->energyTokenButton->interactable);
    Screenshot("energy-boost.png");
}

TEST_F(EnergyBoost, AConfirmedDiamondPurchaseSpendsThePriceGrantsTheEnergyAndCloses) {
    SetDiamonds(kPrice);  // exactly the price: the confirmation, not the shortfall
    // Two tokens are held so that a purchase taking the wrong currency would show up in the token
    // count below.
    SetTokens(2);
    const int energy = Player().Energy();
    EnergyBoostPanelScript* panel = Open();
    TapNamed(*panel, "BuyButton");
    AlertPanelScript* confirmation = Front<AlertPanelScript>();
    ASSERT_NE(confirmation, nullptr);
    EXPECT_EQ(Player().Diamond(), kPrice) << "nothing is spent before the confirmation";
    // The confirmation is a panel of its own and gets the same wait as the boost panel before it
    // is tapped.
    Frames(20);
    Tap(*confirmation->yesButton);
    Frames(10);  // the offline backend answers on the next frame
    EXPECT_EQ(Player().Diamond(), 0);
    EXPECT_EQ(Player().EnergyTokens(), 2) << "the diamond offer spends no token";
    EXPECT_EQ(Player().Energy(), energy + kAmount);
    EXPECT_EQ(Front<EnergyBoostPanelScript>(), nullptr) << "closed by the purchase";
    EXPECT_EQ(completions, 1);
}

TEST_F(EnergyBoost, OneDiamondShortAsksForTheMissingDiamondAndStaysOpen) {
    // With 49 diamonds against a price of 50 the same button leads to the shortfall panel instead
    // of the confirmation.
    SetDiamonds(kPrice - 1);
    EnergyBoostPanelScript* panel = Open();
    TapNamed(*panel, "BuyButton");
    EXPECT_NE(Front<NotEnoughHCPanelScript>(), nullptr);
    EXPECT_EQ(Front<EnergyBoostPanelScript>(), panel);
    EXPECT_EQ(completions, 0);
}

TEST_F(EnergyBoost, ATokenBuysTheSameRefillWithoutDiamondsAndNoTokenBuysNothing) {
    SetDiamonds(kPrice);
    SetTokens(0);
    const int energy = Player().Energy();
    EnergyBoostPanelScript* panel = Open();
    TapNamed(*panel, "EnergyTokenButton");
    Frames(10);
    EXPECT_EQ(Front<EnergyBoostPanelScript>(), panel) << "no token: nothing sent";
    EXPECT_EQ(Player().Energy(), energy);

    // The panel that was opened without tokens is used again, so its button has to come back to
    // life when tokens arrive. Two are given so that exactly one can be seen to go.
    SetTokens(2);
    TapNamed(*panel, "EnergyTokenButton");
    Frames(10);
    EXPECT_EQ(Player().EnergyTokens(), 1);
    EXPECT_EQ(Player().Diamond(), kPrice);
    EXPECT_EQ(Player().Energy(), energy + kAmount);
    EXPECT_EQ(Front<EnergyBoostPanelScript>(), nullptr);
    EXPECT_EQ(completions, 1);
}

TEST_F(EnergyBoost, AFailedOrIncompleteReplyGrantsNothingAndKeepsThePanel) {
    struct Case {
        const char* name;
        ServerResponse reply;
        const char* logged;
    } cases[] = {
        {"refused", ServerResponse("/player/energy/buy", 400, "", Json(R"({"_error":
            {"identifier": 8899, "name": "InvalidCurrency"}})")), "Buying Energy Boost Failed InvalidCurrency"},
        {"no spent list", ServerResponse("/player/energy/buy", 200, "", Json(R"({"transaction":
            {"reward": [{"item_type": "energy", "amount": 30}]}})")), "bad payload calling energy boost api"},
        {"no transaction", ServerResponse("/player/energy/buy", 200, "", engine::Dictionary()),
         "bad payload calling energy boost api"},
    };
    EnergyBoostPanelScript* panel = Open();
    // The panel is opened once and has to survive all three replies. The log is emptied for each
    // case because the last two expect the same message, and an old entry would let the third pass
    // without logging anything.
    for (const Case& c : cases) {
        const int energy = Player().Energy();
        log.messages.clear();
        // The reply goes straight to the handler, which allows answers that the offline backend
        // would not give for this purchase.
        panel->BuyEnergyCallBackHandler(c.reply);
        Frames(2);
        EXPECT_TRUE(log.Contains(c.logged)) << c.name;
        EXPECT_EQ(Player().Energy(), energy) << c.name;
        EXPECT_EQ(Front<EnergyBoostPanelScript>(), panel) << c.name;
    }
    EXPECT_EQ(completions, 0);
}

TEST_F(EnergyBoost, TheTopBarsCallOpensItAndClosingRunsTheCallersActionOnce) {
    // The top bar's call takes no completion action, so closing this first panel leaves the
    // counter at zero and the one counted below belongs to the second panel.
    PanelScript* opened = chromecalls::CreateEnergyBoostPanel();
    ASSERT_NE(opened, nullptr);
    Frames(20);
    EXPECT_EQ(Front<EnergyBoostPanelScript>(), opened);
    // The call returns the base class. The cast relies on the check above that the opened panel is
    // the front-most EnergyBoostPanelScript.
    Tap(*static_cast<EnergyBoostPanelScript*>(opened)->smallCloseButton);
    Frames(3);
    EXPECT_EQ(Front<EnergyBoostPanelScript>(), nullptr);

    EnergyBoostPanelScript* panel = Open();
    Tap(*panel->smallCloseButton);
    Frames(3);
    EXPECT_EQ(Front<EnergyBoostPanelScript>(), nullptr);
    EXPECT_EQ(completions, 1);
}

}  // namespace
