/*
 * Opens the game's alert panels in a running engine and checks what the player sees and what a
 * tap, a touch beside the panel or the back key does. A panel comes either straight from
 * AlertPanels or from a model that raises its own alert. A test that taps first runs enough frames
 * for the opening animation, then presses a button and reads the panel, the panel manager, the log
 * or the quit request. Panels that may close under the test are held in a Handle, which turns
 * false once its panel is gone.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "src/features/store/DiamondPurchasePanelScript.h"
#include "src/foundation/ZVErrorCode.h"
#include "src/model/FreeEnergyModel.h"
#include "src/model/HeroStatCaps.h"
#include "src/model/PlayerModel.h"
#include "src/ui/AlertPanelScript.h"
#include "src/ui/NotEnoughCurrencyPanels.h"
#include "src/ui/SystemPopup.h"
#include "tests/src/ui/panels/PanelFixture.h"
#include "src/ui/AlertPanels.h"

namespace {

using paneltest::InTheMenus;

class Alerts : public InTheMenus {
protected:
    void Settle() { Engine().RunFrames(15); }  // past the opening animation
};

// Not-exitable takes away the small close button, the dark screen and the back key as ways out,
// but the Okay button still closes the panel and runs its action.
TEST_F(Alerts, AnAlertHasOneCentredOkayButtonAndNotExitableLeavesOnlyThatButton) {
    int yes = 0, closed = 0;
    engine::Handle<AlertPanelScript> alert(AlertPanels::CreateAlertPanel({.title = "ERROR",
                                                                      .description = "ERROR_GENERAL",
                                                                      .yes = [&](PanelScript*) { ++yes; },
                                                                      .close = [&](PanelScript*) { ++closed; },
                                                                      .makePanelNotExitable = true}));
    ASSERT_TRUE(alert);
    Settle();
    EXPECT_EQ(alert->title->text(), "Error");
    EXPECT_EQ(alert->yesButtonText->text(), "Okay");
    EXPECT_FALSE(alert->noButton->gameObject().ActiveSelf());
    // With the No button hidden, Yes must move from its place in the pair to the middle, which is
    // world x 0.
    EXPECT_EQ(alert->yesButton->GetComponent<engine::RectTransform>()->WorldRect().Center().x, 0);
    EXPECT_FALSE(alert->smallCloseButton->gameObject().ActiveSelf());
    TapAt({3, 3});
    PressBack();
    EXPECT_TRUE(alert);
    // Neither the touch beside the panel nor the back key may run the close action, even if the
    // panel stays open.
    EXPECT_EQ(closed, 0);
    Tap(*alert->yesButton);
    EXPECT_FALSE(alert);
    EXPECT_EQ(yes, 1);
}

// The models' alerts, opened through the opener the panels install.
TEST_F(Alerts, AFreeEnergyCollectionTheOfflineGameCannotMakeOpensItsAlertWhichOnlyItsButtonCloses) {
    // Starts out holding an empty list, so finding no value later proves that the callback handed
    // over nullopt and that this is not just the starting state.
    std::optional<std::vector<Item>> rewards = std::vector<Item>{};
    bool completed = false;
    FreeEnergyModel::instance()->GetFreeEnergyInfo().CollectFreeEnergy(
        [&](const ZVErrorCode&, const std::optional<std::vector<Item>>& granted) {
            completed = true;
            rewards = granted;
        });
    Settle();
    ASSERT_TRUE(completed);
    EXPECT_FALSE(rewards.has_value());
    std::vector<PanelScript*> open = Panels().GetAllPanels(true);
    // Has to stop the test on failure, because back() on an empty vector is undefined.
    ASSERT_EQ(open.size(), 1u);
    // The cast gives null for a panel of another type, and the next assertion then ends the test
    // before anything is read through it.
    engine::Handle<AlertPanelScript> alert(dynamic_cast<AlertPanelScript*>(open.back()));
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title->text(), "Could not collect free energy");
    EXPECT_EQ(alert->description->text(), "");
    PressBack();
    EXPECT_TRUE(alert) << "the back key leaves it open";
    Tap(*alert->yesButton);
    EXPECT_FALSE(alert);
}

TEST_F(Alerts, TheHeroLimitPanelListsTheCapsUnderItsTitleAndTheBackKeyLeavesItOpen) {
    // Five numbers give five lines, and the nullopt adds none. The cap passed as 2 is not shown as
    // 2: Stars and Rank both read "up to 3". The "Tier 2" argument becomes the first line of the
    // description, not the panel's title.
    HeroStatCaps(20, 3, 2, 4, 5, std::nullopt).CreateHeroLimitAlertPanelScript("Tier 2");
    Settle();
    std::vector<PanelScript*> open = Panels().GetAllPanels(true);
    ASSERT_EQ(open.size(), 1u);
    engine::Handle<AlertPanelScript> alert(dynamic_cast<AlertPanelScript*>(open.back()));
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title->text(), "Hero Limits");
    EXPECT_EQ(alert->description->text(),
              "Tier 2\nStars: up to 3\nLevel: up to 20\nRank: up to 3\nSkill level: up to 4\nTrait level: up to 5\n");
    PressBack();
    EXPECT_TRUE(alert);
}

// The description does not repeat "Unavailable", the message carried by the error, but shows a
// player-facing text instead. Hiding the small close button is separate from blocking the dark
// screen, which may still close this panel.
TEST_F(Alerts, AnErrorPanelShowsTheErrorsText) {
    AlertPanelScript* panel = AlertPanels::CreateErrorPanel(ZVErrorCode(1300, "Unavailable"), {});
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->title->text(), "Error");
    EXPECT_EQ(panel->description->text(), "This product is not available.");
    EXPECT_FALSE(panel->smallCloseButton->gameObject().ActiveSelf());
    EXPECT_TRUE(panel->DarkScreenCanClose()) << "not made not-exitable";
}

TEST_F(Alerts, AConfirmationShowsItsTwoButtons) {
    int yes = 0, no = 0;
    AlertPanelScript* panel = AlertPanels::CreateConfirmationPanel({.title = "RETIRE",
                                                                .description = "RETIRE_CONFIRMATION",
                                                                .yes = [&](PanelScript*) { ++yes; },
                                                                .no = [&](PanelScript*) { ++no; }});
    ASSERT_NE(panel, nullptr);
    Settle();
    EXPECT_EQ(panel->yesButtonText->text(), "Yes");
    EXPECT_EQ(panel->noButtonText->text(), "No");
    // No closes the panel as well as running its own action. The raw pointer must not be used
    // after this tap.
    Tap(*panel->noButton);
    EXPECT_EQ(no, 1);
    EXPECT_EQ(yes, 0);
    EXPECT_EQ(Panels().ActivePanelCount(), 0);
}

// GetSpriteSize shrinks a picture that is too wide and keeps its proportions, but never enlarges
// one in these cases.
TEST_F(Alerts, APictureIsFittedToItsRectanglesWidth) {
    AlertPanelScript* panel = AlertPanels::CreateAlertPanel({.width = 2, .height = 2, .spriteName = "iconGold"}, {});
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->topAtlasSprite->gameObject().ActiveSelf());
    EXPECT_EQ(panel->topAtlasSprite->Collection(), "UI") << "the alert's own collection";

    engine::RectTransform& rect = *panel->topAtlasSpriteRectTransform;
    // The height of 10 is far below each expected height, so it shows that only the width limits
    // the picture.
    rect.SetSizeDelta({300, 10});
    struct Case {
        float width, height;
        // A 400 x 200 picture is scaled by 300 / 400 = 0.75 to 300 x 150. One of 200 x 100 is
        // narrower than the rectangle and keeps its size, and 300 x 30 fits exactly.
        engine::Vec2 shown;
    } cases[] = {{400, 200, {300, 150}}, {200, 100, {200, 100}}, {300, 30, {300, 30}}};
    for (const Case& c : cases) {
        const engine::Vec2 size = AlertPanelScript::GetSpriteSize(rect, c.width, c.height);
        EXPECT_EQ(size.x, c.shown.x) << c.width;
        EXPECT_EQ(size.y, c.shown.y) << c.width;
    }
}

// A picture in a scrollable alert means no panel at all, while a blank name or a zero size still
// opens the alert, with its picture hidden. In each case the reason goes to the log.
TEST_F(Alerts, BadPicturesAreRefusedWithTheirReason) {
    EXPECT_EQ(AlertPanels::CreateAlertPanel({.width = 2, .height = 2, .spriteName = "iconGold"}, {.canScroll = true}),
              nullptr);
    EXPECT_TRUE(log.Contains("Images in scrollable alert panels are not currently supported."));

    AlertPanelScript* blank = AlertPanels::CreateAlertPanel({.width = 2, .height = 2, .spriteName = " "}, {});
    ASSERT_NE(blank, nullptr);
    EXPECT_TRUE(log.Contains("Both the collection and sprite must be provided to display an image."));
    EXPECT_FALSE(blank->topAtlasSprite->gameObject().ActiveSelf());
    // The width is valid here, so the zero height alone is enough to drop the picture.
    AlertPanelScript* flat = AlertPanels::CreateAlertPanel({.width = 2, .height = 0, .spriteName = "iconGold"}, {});
    ASSERT_NE(flat, nullptr);
    EXPECT_TRUE(log.Contains("Both width and height must be positive, non-zero values."));
    EXPECT_FALSE(flat->topAtlasSprite->gameObject().ActiveSelf());
}

TEST_F(Alerts, NothingClosesTheUnrecoverableErrorAndQuitQuitsWithThePanelStillOpen) {
    engine::Handle<AlertPanelScript> panel(AlertPanels::CreateUnrecoverableErrorPanel("ERROR", "ERROR_GENERAL", 2.5f, 3));
    ASSERT_TRUE(panel);
    Settle();
    EXPECT_EQ(panel->yesButtonText->text(), "Quit");
    EXPECT_FALSE(panel->DarkScreenCanClose());
    TapAt({3, 3});
    PressBack();
    ASSERT_TRUE(panel);
    // Checked before the tap, so that the quit request found afterwards can only come from the
    // Quit button.
    EXPECT_FALSE(Engine().IsQuitRequested());
    Tap(*panel->yesButton);
    EXPECT_TRUE(Engine().IsQuitRequested());
    EXPECT_TRUE(panel);
    // A panel marked for destruction can still be reachable for a while, so a live handle alone
    // would not prove that it stays.
    EXPECT_FALSE(panel->IsDestroyRequested());
}

// The second request must neither replace the native popup on show nor fall back to an in-game
// panel, hence the two checks.
TEST_F(Alerts, ARestartPopupWhileAnotherNativePopupShowsDoesNothing) {
    Panels().CreateSystemPanel({.title = "QUIT_GAME", .button1Title = "NO"});
    SystemPopup* first = SystemPopup::Current();
    AlertPanels::CreateRestartGamePanel("ERROR", "ERROR_GENERAL", true);
    EXPECT_EQ(SystemPopup::Current(), first);
    EXPECT_EQ(Panels().ActivePanelCount(), 0);
}

TEST_F(Alerts, TheInfinityStonePanelIsTaggedForOthersToFind) {
    AlertPanelScript* panel = AlertPanels::CreateInfinityStoneUnlockInfoPanel();
    ASSERT_NE(panel, nullptr);
    // Other code can recognise this alert by its PanelType, without comparing title texts.
    EXPECT_EQ(panel->PanelType, AlertPanelType::InfinityStone);
    EXPECT_EQ(panel->title->text(), "Infinity Stones");
    EXPECT_FALSE(panel->noButton->gameObject().ActiveSelf());
}

// Records are taken to be in drawing order, so a higher index means drawn later and therefore in
// front.
TEST_F(Alerts, AnOpenAlertIsDrawnReadablyInFrontOfItsDarkScreen) {
    AlertPanels::CreateAlertPanel({.title = "ERROR", .description = "ERROR_GENERAL"});
    Settle();
    const engine::DrawList& frame = Engine().renderer().LastFrame();
    // Gives the index of the first text record that matches exactly, or the number of records when
    // there is none.
    auto find = [&frame](const std::string& text) {
        for (size_t i = 0; i < frame.records.size(); ++i)
            if (frame.records[i].kind == engine::DrawKind::Text && frame.records[i].text == text) return i;
        return frame.records.size();
    };
    size_t dark = frame.records.size();
    // Stops at the first match, since dark then no longer equals the record count. The width test
    // passes over any use of the same sprite that does not span the frame.
    for (size_t i = 0; i < frame.records.size() && dark == frame.records.size(); ++i)
        if (frame.records[i].sprite == "UI/blockerDim" && frame.records[i].rect.width >= float(frame.width)) dark = i;
    ASSERT_LT(dark, frame.records.size()) << "the dark screen covers the screen";
    // At 540 x 960 a text of 12 pixels or more can be read.
    for (const char* text : {"Error", "Something went wrong. Please quit the game and start it again.", "Okay"}) {
        const size_t at = find(text);
        // Must end the test on failure, because the not-found value is one past the last record
        // and is used as an index below.
        ASSERT_LT(at, frame.records.size()) << text;
        EXPECT_GT(at, dark) << text << " is drawn over the dark screen";
        EXPECT_GE(frame.records[at].fontPixels, 12) << text;
    }
}

// Covers the panel offered when gold runs short, which sells the missing gold for diamonds.
class NotEnoughGold : public Alerts {
protected:
    static PlayerModel& Player() { return *PlayerModel::instance(); }
    // Diamond amounts handed to the purchase action, one entry per call, so a comparison checks
    // both the sum and that it was paid once.
    std::vector<int> paid;
};

TEST_F(NotEnoughGold, ThePriceTurnsWhiteOnceTheDiamondsSufficeAndBuyingPaysAndCloses) {
    engine::Handle<NotEnoughSCPanelScript> panel(
        AlertPanels::CreateNotEnoughSCPanel(150, [this](int diamonds) { paid.push_back(diamonds); }));
    ASSERT_TRUE(panel);
    Settle();
    // Read from the panel, so the test does not depend on the rate at which gold converts to
    // diamonds.
    const int price = panel->HardCurrencyNeeded();
    ASSERT_GE(price, 1);
    EXPECT_EQ(panel->title->text(), "Not Enough Gold");
    EXPECT_NE(panel->descriptionText->text().find("150"), std::string::npos);
    EXPECT_TRUE(panel->buyButtonText->text().starts_with("<color=#FF0000>Use</color>"));
    ASSERT_TRUE(Player().AddDiamonds(price));
    // No frame is run after the diamonds are added, so the caption has to follow the new balance
    // at once.
    EXPECT_TRUE(panel->buyButtonText->text().starts_with("<color=#FFFFFF>Use</color>"));
    Tap(*panel->buyButton);
    EXPECT_EQ(paid, (std::vector<int>{price}));
    EXPECT_FALSE(panel);
}

// The gold panel stays open underneath while the diamond panel, and later the diamond packs, come
// in front of it. The null action is never reached, because the player cannot pay.
TEST_F(NotEnoughGold, BuyingWithTooFewDiamondsOpensTheDiamondPanelInFront) {
    engine::Handle<NotEnoughSCPanelScript> panel(AlertPanels::CreateNotEnoughSCPanel(150, nullptr));
    Settle();
    Tap(*panel->buyButton);
    EXPECT_TRUE(panel);
    const std::vector<PanelScript*> open = Panels().GetAllPanels(true);
    ASSERT_EQ(open.size(), 2u);
    // The list runs from back to front, so the panel opened last is at index 1.
    EXPECT_EQ(open[0], panel.Get());
    auto* diamonds = dynamic_cast<NotEnoughHCPanelScript*>(open[1]);
    ASSERT_NE(diamonds, nullptr);
    EXPECT_EQ(diamonds->title->text(), "Not Enough Diamonds");
    // The diamond panel has only just opened and needs its own frames to finish its animation
    // before it is tapped.
    Settle();
    Tap(*diamonds->moreDiamondsButton);
    // The not-enough-diamonds panel gives way to the diamond packs, over the gold panel.
    const std::vector<PanelScript*> after = Panels().GetAllPanels(true);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0], panel.Get());
    EXPECT_NE(dynamic_cast<DiamondPurchasePanelScript*>(after[1]), nullptr);
}

TEST_F(NotEnoughGold, BuyingWithoutAnActionIsLoggedAndStillCloses) {
    engine::Handle<NotEnoughSCPanelScript> panel(AlertPanels::CreateNotEnoughSCPanel(10, nullptr));
    Settle();
    // The player must be able to pay, or the tap would open the diamond panel and never get to the
    // missing action.
    ASSERT_TRUE(Player().AddDiamonds(panel->HardCurrencyNeeded()));
    Tap(*panel->buyButton);
    EXPECT_TRUE(log.Contains("Purchase action passed into the NotEnoughSCPanel is null!"));
    EXPECT_FALSE(panel);
}

}  // namespace
