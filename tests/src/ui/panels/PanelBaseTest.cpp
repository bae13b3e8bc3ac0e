/*
 * Checks the behaviour that panels share: which ways of closing work and in what order they run
 * their actions, how a panel is fitted and animated, and how it affects the top bar and touches
 * behind it. The fixture registers three dialog templates, and Open() creates one, runs it past
 * its animation and records its actions in a shared list. Tests compare that list with whether the
 * panel is still alive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resources/Templates.h"
#include "src/foundation/InputBlocker.h"
#include "src/battle/presentation/HUD.h"
#include "src/ui/NotEnoughCurrencyPanels.h"
#include "src/ui/PanelParts.h"
#include "src/ui/TopPlayerBarScript.h"
#include "tests/src/ui/panels/PanelFixture.h"
#include "src/ui/AlertPanels.h"

namespace {

using paneltest::InTheMenus;

// CreatePanel finds a template by the path it was registered under, so the fixture and the tests
// share these constants.
constexpr const char* kDialog = "Tests/Dialog";
constexpr const char* kHuge = "Tests/HugeDialog";
constexpr const char* kFullscreen = "Tests/FullscreenDialog";

// A standard dialog; the huge one is three screens tall.
engine::GameObject* BuildDialog(bool huge) {
    engine::GameObject* root = engine::GameObject::Create(huge ? "HugeDialog" : "Dialog");
    // Kept inactive while its parts are added, so that the panel does not come to life half built.
    root->SetActive(false);
    auto* panel = root->AddComponent<PanelScript>();
    engine::RectTransform& body = panelparts::BuildDialog(*root, *panel);
    if (huge) {
        body.SetSizeDelta({9, 60});
        // Moves the body off centre, so a panel found at the centre later must have been put there
        // by the fitting.
        body.SetAnchoredPosition({0, 4});
    }
    return root;
}

class PanelBase : public InTheMenus {
protected:
    // Registration only stores the builders. A fresh dialog is built each time a panel is created
    // from the path.
    PanelBase() {
        engine::Templates::Register(kDialog, [](engine::Transform*) { return BuildDialog(false); });
        engine::Templates::Register(kHuge, [](engine::Transform*) { return BuildDialog(true); });
        engine::Templates::Register(kFullscreen, [](engine::Transform*) {
            engine::GameObject* root = BuildDialog(false);
            // The same dialog as the standard one, apart from this flag, so a different top bar
            // can only be due to it.
            root->GetComponent<PanelScript>()->isFullscreen = true;
            return root;
        });
    }
    // A dialog whose actions write what ran, and whether the panel was still open then.
    PanelScript* Open(const char* path = kDialog) {
        auto note = [this](const char* what) {
            // Copies the pointer to the label, which is a string literal and outlives the panel.
            // The fixture is captured too, because the action writes to its list.
            return [this, what](PanelScript* p) {
                // The suffix records the order of events: "(closing)" means that destruction was
                // already requested when the action ran, "(open)" that it was not.
                ran.push_back(std::string(what) + (p->gameObject().IsDestroyRequested() ? " (closing)" : " (open)"));
            };
        };
        PanelScript* panel =
            Panels().CreatePanel(path, {.yes = note("yes"), .no = note("no"), .close = note("close")})
                ->GetComponent<PanelScript>();
        Engine().RunFrames(15);  // past the opening animation
        return panel;
    }
    // Labels of the actions that ran, oldest first, across all panels a test opens.
    std::vector<std::string> ran;
};

TEST_F(PanelBase, YesClosesThePanelAndThenRunsItsActionUnlessPressingIsToCloseNothing) {
    engine::Handle<PanelScript> panel(Open());
    Tap(*panel->yesButton);
    EXPECT_EQ(ran, (std::vector<std::string>{"yes (closing)"}));
    EXPECT_FALSE(panel);

    panel = engine::Handle<PanelScript>(Open());
    // With this off, a button runs its action and leaves the panel open.
    panel->pressButtonDestroyPanel = false;
    Tap(*panel->noButton);
    EXPECT_EQ(ran.back(), "no (open)");
    EXPECT_TRUE(panel);
}

// Here the order is the reverse of the Yes button's: the close action runs while the panel is
// still open, and the panel closes after it.
TEST_F(PanelBase, TheDarkScreenRunsTheCloseActionButTheBackKeyClosesWithoutIt) {
    engine::Handle<PanelScript> panel(Open());
    EXPECT_TRUE(panel->DarkScreenCanClose());
    TapAt({3, 3});  // beside the panel
    EXPECT_EQ(ran, (std::vector<std::string>{"close (open)"}));
    EXPECT_FALSE(panel);

    panel = engine::Handle<PanelScript>(Open());
    PressBack();
    EXPECT_FALSE(panel);
    // Still the one entry from the dark screen, so the back key added none.
    EXPECT_EQ(ran.size(), 1u);
}

// The state saved first has the small close button hidden. It is then shown and the panel made not
// closable again; had that second call saved anew, the undo would bring the button back instead of
// hiding it.
TEST_F(PanelBase, ANotClosablePanelStillRunsItsButtonsAndTheUndoRestoresTheFirstState) {
    engine::Handle<PanelScript> panel(Open());
    panel->ShowSmallCloseButton(false);  // the state to come back to
    panel->MakePanelNotClosable();
    panel->ShowSmallCloseButton(true);
    panel->MakePanelNotClosable();  // keeps the state saved the first time
    EXPECT_FALSE(panel->DarkScreenCanClose());
    Tap(*panel->yesButton);
    TapAt({3, 3});
    PressBack();
    // Yes still runs its action but no longer closes the panel, and the dark screen and back key
    // do nothing.
    EXPECT_EQ(ran, (std::vector<std::string>{"yes (open)"}));
    ASSERT_TRUE(panel);

    panel->UndoMakePanelNotClosable();
    EXPECT_FALSE(panel->smallCloseButton->gameObject().ActiveSelf());
    EXPECT_TRUE(panel->DarkScreenCanClose());
    EXPECT_TRUE(panel->pressButtonDestroyPanel);
}

TEST_F(PanelBase, UndoWithoutMakingNotClosableChangesNothing) {
    PanelScript* panel = Open();
    // Set to false by hand, so an undo that wrote true without a saved state would be noticed.
    panel->bigCloseButtonNeedToDestroyPanel = false;
    panel->UndoMakePanelNotClosable();
    EXPECT_FALSE(panel->bigCloseButtonNeedToDestroyPanel);
    EXPECT_TRUE(panel->smallCloseButton->gameObject().ActiveSelf());
}

TEST_F(PanelBase, NotClosableForTwoSecondsHidesTheSmallCloseButtonForThatLong) {
    engine::Handle<PanelScript> panel(Open());
    panel->SetNotClosableForDuration(2);
    // At 60 frames a second, 114 frames stop just short of the two seconds, and the 12 below bring
    // the total to 126, or 2.1 s.
    Engine().RunFrames(114);  // 1.9 s
    EXPECT_FALSE(panel->smallCloseButton->gameObject().ActiveSelf());
    EXPECT_FALSE(panel->DarkScreenCanClose());
    Engine().RunFrames(12);
    EXPECT_TRUE(panel->smallCloseButton->gameObject().ActiveSelf());
    EXPECT_TRUE(panel->DarkScreenCanClose());
    Tap(*panel->smallCloseButton);
    EXPECT_EQ(ran, (std::vector<std::string>{"close (open)"}));
    EXPECT_FALSE(panel);
}

// Unlike a not closable panel, this one still closes when one of its buttons is pressed.
TEST_F(PanelBase, NotExitableClosesOnlyThroughItsButtons) {
    engine::Handle<PanelScript> panel(Open());
    panel->MakePanelNotExitable();
    EXPECT_FALSE(panel->smallCloseButton->gameObject().ActiveSelf());
    TapAt({3, 3});
    PressBack();
    EXPECT_TRUE(panel);
    Tap(*panel->noButton);
    EXPECT_FALSE(panel);
    EXPECT_EQ(ran, (std::vector<std::string>{"no (closing)"}));
}

TEST_F(PanelBase, HidingAButtonCentresTheOther) {
    PanelScript* panel = Open();
    // After this call with true, Yes is expected at local x 0, the middle of its parent.
    panel->HideNoButton(true);
    EXPECT_FALSE(panel->noButton->gameObject().ActiveSelf());
    EXPECT_EQ(panel->yesButton->transform().LocalPosition().x, 0);
    panel->HideYesButton(false);
    EXPECT_FALSE(panel->yesButton->gameObject().ActiveSelf());
}

TEST_F(PanelBase, APanelTallerThanTheScreenShrinksToFitCentredOnTheCamera) {
    PanelScript* fits = Open();
    EXPECT_EQ(fits->transform().LocalScale().x, 1) << "a panel that fits keeps its scale";

    PanelScript* huge = Open(kHuge);
    const float scale = huge->transform().LocalScale().x;
    EXPECT_LT(scale, 1);
    const engine::Rect body = huge->panelSizeCollider->WorldRect();
    EXPECT_NEAR(body.Center().x, 0, 1e-4);
    EXPECT_NEAR(body.Center().y, 0, 1e-4);
    // The orthographic size is half the height the camera sees, so it is doubled to get the full
    // height.
    const float visible = 2 * engine::Camera::Main()->orthographicSize;
    EXPECT_LE(body.height, visible);
}

TEST_F(PanelBase, ThePanelDarkensTheScreenAndGrowsIntoPlace) {
    // Created directly, because Open() would run past the animation that is being looked at.
    PanelScript* panel = Panels().CreatePanel(kDialog)->GetComponent<PanelScript>();
    Engine().Step();
    // One frame in, the panel must still be visibly small and the dark screen less than half as
    // opaque as it ends up.
    EXPECT_LT(panel->panelGO->transform().LocalScale().x, 0.9f);
    EXPECT_LT(panel->darkScreen->color.a, panelparts::kDarkScreenColour.a / 2);
    Engine().RunFrames(30);
    EXPECT_NEAR(panel->panelGO->transform().LocalScale().x, 1, 1e-4);
    EXPECT_NEAR(panel->darkScreen->color.a, panelparts::kDarkScreenColour.a, 1e-4);
}

// Claims on the bar stack up: full-screen hides it, the diamond panel on top asks for the
// currencies, and closing that one brings back the hidden state. The default returns once no claim
// is left.
TEST_F(PanelBase, FullScreenAndNotEnoughCurrencyPanelsClaimTheTopBarForAsLongAsTheyAreOpen) {
    using Options = TopPlayerBarDisplayOptions;
    auto* bar = engine::GameObject::Create("TopPlayerBar")->AddComponent<TopPlayerBarScript>();
    HUD::instance()->topPlayerBar = engine::Handle<TopPlayerBarScript>(bar);

    PanelScript* plain = Open();
    EXPECT_EQ(bar->CurrentDisplay(), Options::DefaultDisplay()) << "a panel that is not full-screen claims nothing";
    PanelScript* full = Open(kFullscreen);
    EXPECT_EQ(bar->CurrentDisplay(), Options::NoDisplay());
    PanelScript* diamonds = AlertPanels::CreateNotEnoughHCPanel(10);
    EXPECT_EQ(bar->CurrentDisplay(), Options::CurrencyDisplay());
    diamonds->DestroyPanel();
    // A frame has to pass after DestroyPanel() before the bar is expected to show that the claim
    // has gone.
    Engine().Step();
    EXPECT_EQ(bar->CurrentDisplay(), Options::NoDisplay()) << "the full-screen claim shows again";
    full->DestroyPanel();
    plain->DestroyPanel();
    Engine().Step();
    EXPECT_EQ(bar->CurrentDisplay(), Options::DefaultDisplay());
}

TEST_F(PanelBase, TheDarkScreenStopsTheTouchRayBeforeWhatLiesBehindIt) {
    auto* behind = engine::GameObject::Create("Behind");
    behind->transform().SetLocalPosition({3, 3, 0});
    behind->AddComponent<engine::BoxCollider2D>(engine::Vec2{1, 1});
    // Shows that the ray does reach the box while no panel is open, so the different hit below is
    // due to the panel.
    EXPECT_EQ(engine::PhysicsWorld::Current().PickRay({3, 3, -100}), behind->GetComponent<engine::Collider2D>());

    PanelScript* panel = Open();
    engine::Collider2D* hit = engine::PhysicsWorld::Current().PickRay({3, 3, -100});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->gameObject().Name(), "2D Blocker");
    // The blocker hangs under the dark screen of this very panel, so it belongs to it and not to
    // some other object of that name.
    EXPECT_EQ(hit->transform().Parent(), &panel->darkScreen->transform());
}

}  // namespace
