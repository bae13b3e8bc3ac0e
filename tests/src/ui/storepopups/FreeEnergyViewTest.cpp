// The energy refill's free-energy widget through the real game headless: waiting without a
// known time, offered once its time has passed (at once or by its timer), a collection that the
// offline backend refuses offered again, and a granted one waiting for the reply's next time.

#include <chrono>
#include <string>

#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Clickable.h"
#include "src/foundation/ServerResponse.h"
#include "src/foundation/ZVErrorCode.h"
#include "src/foundation/ZVTime.h"
#include "src/model/FreeEnergyModel.h"
#include "src/ui/AlertPanelScript.h"
#include "src/ui/EnergyBoostPanelScript.h"
#include "src/ui/FreeEnergyView.h"
#include "src/ui/StorePopupPanels.h"
#include "src/ui/TimerDisplay.h"
#include "tests/src/ui/storepopups/StorePopupsFixture.h"

namespace {

// The tests drive the widget from both ends: Info() is the model that server data is parsed into,
// and the view inside the opened panel has to follow it. The two Expect helpers check a whole look
// at once, so a half-switched widget fails.
class FreeEnergyWidget : public storepopuptest::StorePopups {
protected:
    static bool Shown(const engine::Handle<engine::GameObject>& object) { return object && object->ActiveInHierarchy(); }
    // The countdown is a component and not an object of its own, so its game object is asked. A
    // view without a countdown counts as not showing one.
    static bool TimerShown(const FreeEnergyView& view) {
        return view.timerDisplay && view.timerDisplay->gameObject().ActiveInHierarchy();
    }
    static FreeEnergyInfo& Info() { return FreeEnergyModel::instance()->GetFreeEnergyInfo(); }
    // Delivers the next free time as a sync would, always with nothing available, so whether the
    // energy is offered depends on the time alone. The C string is needed because the base
    // fixture's Json takes one.
    static void NextFreeEnergyAt(const std::string& time) {
        Info().ParseServerData(Json((R"({"free_energy": {"next_free_energy": ")" + time + R"(", "available": 0}})").c_str()));
    }
    // The view belongs to the panel, so the reference is good for as long as that panel stays
    // open. No completion action is passed, as these tests watch the widget and not the closing.
    FreeEnergyView& Open() {
        EnergyBoostPanelScript* panel = StorePopupPanels::CreateEnergyBoostPanelScript(nullptr);
        EXPECT_NE(panel, nullptr);
        Frames(20);  // past the opening animation
        return *panel->freeEnergyView.Get();
    }
    // The two looks, as a player sees them.
    void ExpectCollectable(const FreeEnergyView& view) {
        EXPECT_TRUE(Shown(view.buttonContainer));
        EXPECT_TRUE(view.button->interactable);
        EXPECT_TRUE(Shown(view.notificationIcon));
        EXPECT_EQ(Text(view.notificationText), "1");
        EXPECT_EQ(Text(view.collectFreeEnergyText), Local("COLLECT"));
        EXPECT_FLOAT_EQ(view.energySprite->color.a, 1.0f);
        EXPECT_FALSE(TimerShown(view));
    }
    // The countdown is a parameter because waiting has two forms: with a known next time it runs,
    // and before a sync there is nothing to count down to. The rest of the look is the same, with
    // the energy sprite at half opacity.
    void ExpectWaiting(const FreeEnergyView& view, bool timerShown) {
        EXPECT_FALSE(Shown(view.buttonContainer));
        EXPECT_FALSE(view.button->interactable);
        EXPECT_FALSE(Shown(view.notificationIcon));
        EXPECT_FLOAT_EQ(view.energySprite->color.a, 0.5f);
        EXPECT_EQ(TimerShown(view), timerShown);
    }
};

TEST_F(FreeEnergyWidget, WaitsWithoutACountdownUntilASyncBringsItsTime) {
    FreeEnergyView& view = Open();
    ExpectWaiting(view, false);
    EXPECT_FALSE(view.IsTimerRunning());
    EXPECT_EQ(Text(view.freeEnergyLabel), Local("FREE_ENERGY"));
    for (const engine::SpriteRenderer* sprite : view.gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
        EXPECT_TRUE(engine::SpriteLibrary::Exists(engine::SpriteLibrary::Key(sprite->Collection(), sprite->SpriteName())))
            << sprite->SpriteName() << " on " << sprite->gameObject().Name();
    // Called directly because the button is hidden in this state and a tap could not reach it. The
    // handler has to refuse by itself.
    view.OnButtonClicked();  // not offered: no request, no alert
    Frames(3);
    EXPECT_EQ(Front<AlertPanelScript>(), nullptr);
    EXPECT_FALSE(view.CanCollect());
}

TEST_F(FreeEnergyWidget, ATimePastIsOfferedOnTheNextFrameAndAFutureOneByItsTimer) {
    FreeEnergyView& view = Open();
    NextFreeEnergyAt("2000-01-01T00:00:00+00:00");
    Frames(2);
    EXPECT_TRUE(view.CanCollect());
    // A time already past needs no timer, so the offer must not depend on one firing.
    EXPECT_FALSE(view.IsTimerRunning());
    ExpectCollectable(view);
    Screenshot("free-energy-collectable.png");

    // Three seconds from the game's now: waiting with the countdown, then offered.
    NextFreeEnergyAt(ZVTime::GetServerDateTimeOffsetString(ZVTime::CurrentTimeUTC() + std::chrono::seconds(3)));
    Frames(1);
    ExpectWaiting(view, true);
    EXPECT_TRUE(view.IsTimerRunning());
    Screenshot("free-energy-waiting.png");
    // Steps the game until the timer stops, with a limit of 600 so that a timer that never fires
    // fails the test instead of hanging it. No further frames run before the next check, so the
    // offered look has to be in place as soon as the timer has stopped.
    ASSERT_TRUE(run->StepUntil([&] { return !view.IsTimerRunning(); }, 600)) << "the timer never fired";
    ExpectCollectable(view);
}

TEST_F(FreeEnergyWidget, ARefusedCollectionAlertsAndIsOfferedAgain) {
    FreeEnergyView& view = Open();
    NextFreeEnergyAt("2000-01-01T00:00:00+00:00");
    Frames(2);
    const int energy = Player().Energy();
    Tap(*view.button);
    Frames(5);  // the offline backend cannot verify a free collection and refuses it
    AlertPanelScript* alert = Front<AlertPanelScript>();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(Text(alert->title), "Could not collect free energy");
    // A refusal must not use up the offer: the time is still the past one, so the button comes
    // back and the player can try again.
    EXPECT_TRUE(view.CanCollect());
    ExpectCollectable(view);
    EXPECT_EQ(Player().Energy(), energy);
}

TEST_F(FreeEnergyWidget, AGrantWaitsForTheRepliesNextTime) {
    FreeEnergyView& view = Open();
    NextFreeEnergyAt("2000-01-01T00:00:00+00:00");
    Frames(2);
    const int energy = Player().Energy();
    // The reply is given to the model first and the view is told afterwards, so the new next time
    // is already known when the view redraws itself.
    Info().OnCollectReply(
        ServerResponse("/player/energy/buy", 200, "OK",
                       Json(R"({"transaction": {"reward": [{"item_type": "Energy", "amount": 5}], "consumed": []},
                                "free_energy": {"next_free_energy": "2099-01-01T00:00:00+00:00", "available": 5}})")),
        nullptr);
    view.OnCollected(ZVErrorCode());
    Frames(2);
    // The reply mentions 5 twice, as the transaction's reward and as the available amount. The
    // energy must rise by 5 and not by 10.
    EXPECT_EQ(Player().Energy(), energy + 5) << "granted by the transaction";
    // Asserted and not merely expected, because front() on an empty list on the next line would be
    // undefined.
    ASSERT_EQ(Info().RewardsList().size(), 1u);
    EXPECT_EQ(Info().RewardsList().front().amount, 5);
    EXPECT_FALSE(view.CanCollect());
    EXPECT_TRUE(view.IsTimerRunning());
    ExpectWaiting(view, true);
}

}  // namespace
