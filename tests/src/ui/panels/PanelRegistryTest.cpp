/*
 * Exercises PanelModel's list of open panels and its native popups inside a running game. Panels
 * come from two test templates, and the tests compare the list's order and depths, the creation
 * and destruction events, and what each filter returns. Destruction is requested first and carried
 * out in a later engine step, so many checks depend on whether a frame has passed. Popups are
 * tracked apart from the panel list and share a screen blocker, which the last two tests follow
 * from opening to closing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/Templates.h"
#include "src/foundation/InputBlocker.h"
#include "src/ui/PanelParts.h"
#include "src/ui/SystemPopup.h"
#include "tests/src/ui/panels/PanelFixture.h"

namespace {

using paneltest::InTheMenus;

constexpr const char* kPlain = "Tests/PlainPanel";
// Its builder makes the same dialog as kPlain's. The two differ in path and root name alone, so
// one of those is what keeps this panel out of the open list.
constexpr const char* kIgnored = "Tests/IgnoredPanel";

// A standard dialog whose root carries `name`.
engine::GameObject* BuildNamed(const char* name) {
    engine::GameObject* root = engine::GameObject::Create(name);
    root->SetActive(false);
    panelparts::BuildDialog(*root, *root->AddComponent<PanelScript>());
    return root;
}

class Registry : public InTheMenus {
protected:
    Registry() {
        engine::Templates::Register(kPlain, [](engine::Transform*) { return BuildNamed("PlainPanel"); });
        engine::Templates::Register(kIgnored, [](engine::Transform*) { return BuildNamed("MyTestButtonsPanel"); });
    }
    // Gives null when the template cannot be built, so a failed open does not crash here but shows
    // up in the caller's checks.
    PanelScript* Open(const char* path = kPlain) {
        engine::GameObject* object = Panels().CreatePanel(path);
        return object ? object->GetComponent<PanelScript>() : nullptr;
    }
    // Depths in list order, from the back panel to the front one. A smaller z is nearer the front.
    static std::vector<float> Depths() {
        std::vector<float> z;
        for (PanelScript* panel : Panels().GetAllPanels()) z.push_back(panel->transform().Position().z);
        return z;
    }
};

TEST_F(Registry, PanelsStackFiveUnitsApartAndCloseTheGapAtTheNextOpening) {
    PanelScript* first = Open();
    PanelScript* middle = Open();
    PanelScript* third = Open();
    // The first panel sits at -30 and each later one 5 further on: the third is at -30 - 2 * 5 =
    // -40.
    EXPECT_EQ(Depths(), (std::vector<float>{-30, -35, -40}));
    middle->DestroyPanel();
    Engine().Step();
    // Three entries still count here, so the next depth reads -30 - 3 * 5 = -45. Opening the
    // fourth panel drops the dead entry first, which moves the third up to -35 and puts the fourth
    // at -40.
    EXPECT_EQ(Panels().GetCurrentPanelZ(), -45) << "the destroyed entry counts until the next refresh";
    PanelScript* fourth = Open();
    EXPECT_EQ(Panels().GetAllPanels(), (std::vector<PanelScript*>{first, third, fourth}));
    EXPECT_EQ(Depths(), (std::vector<float>{-30, -35, -40}));
}

TEST_F(Registry, APanelOpensCentredOnTheHudCameraWithTheRegistrysTexts) {
    engine::GameObject* object = Panels().CreatePanel(kPlain, {.offset = {1, 2}, .title = "ERROR"});
    ASSERT_NE(object, nullptr);
    PanelScript* panel = object->GetComponent<PanelScript>();
    EXPECT_EQ(object->transform().Position().x, 1);
    EXPECT_EQ(object->transform().Position().y, 2);
    // "ERROR" is a text key, shown as "Error". The buttons get default texts because the request
    // names none, and the description it leaves out stays empty.
    EXPECT_EQ(panel->title->text(), "Error");
    EXPECT_EQ(panel->yesButtonText->text(), "Okay");
    EXPECT_EQ(panel->noButtonText->text(), "Cancel");
    EXPECT_EQ(panel->description->text(), "");
}

TEST_F(Registry, AMissingTemplateOpensNothing) {
    int created = 0;
    auto sub = Panels().OnPanelCreated.Subscribe([&](PanelScript*) { ++created; });
    // The failure has to stop before the creation event and before the list changes, so
    // subscribers never receive a null panel. The log names the path that was asked for.
    EXPECT_EQ(Panels().CreatePanel("Tests/NoSuchPanel"), nullptr);
    EXPECT_TRUE(log.Contains("Tests/NoSuchPanel"));
    EXPECT_EQ(created, 0);
    EXPECT_TRUE(Panels().GetAllPanels().empty());
}

TEST_F(Registry, IgnoredAndHiddenPanelsAreNotOpenPanels) {
    PanelScript* ignored = Open(kIgnored);
    PanelScript* hidden = Open();
    PanelScript* shown = Open();
    // Hiding does not take a panel off the list. Without an argument the list holds both listed
    // panels, false selects the inactive ones and true the active ones. The ignored panel is in
    // none of them.
    hidden->gameObject().SetActive(false);
    EXPECT_EQ(Panels().GetAllPanels(), (std::vector<PanelScript*>{hidden, shown}));
    EXPECT_EQ(Panels().GetAllPanels(false), (std::vector<PanelScript*>{hidden}));
    EXPECT_EQ(Panels().GetAllPanels(true), (std::vector<PanelScript*>{shown}));
    EXPECT_EQ(Panels().ActivePanelCount(), 1);

    // Handles are taken before closing because the shown panel is gone after the step, and its raw
    // pointer could no longer be tested. A handle turns false once its object is destroyed.
    const engine::Handle<PanelScript> ignoredAlive(ignored), hiddenAlive(hidden), shownAlive(shown);
    Panels().CloseAllActivePanels();
    Engine().Step();
    EXPECT_TRUE(ignoredAlive);
    EXPECT_TRUE(hiddenAlive);
    EXPECT_FALSE(shownAlive);
}

TEST_F(Registry, MovingToTheFrontTakesOnlyListedPanels) {
    PanelScript* back = Open();
    PanelScript* front = Open();
    Panels().MovePanelToFront(back);
    EXPECT_EQ(Panels().GetAllPanels(), (std::vector<PanelScript*>{front, back}));
    // The moved panel takes the front depth, -35, which is the second slot of two.
    EXPECT_EQ(back->transform().Position().z, -35);
    // Once delisted, the panel must not come back through MovePanelToFront. The call then leaves
    // the list as it is.
    ASSERT_TRUE(Panels().RemovePanel(back, true));
    Panels().MovePanelToFront(back);
    EXPECT_EQ(Panels().GetAllPanels(), (std::vector<PanelScript*>{front}));
}

TEST_F(Registry, CreationAndDestructionAreAnnouncedButNotWhileTheGameQuits) {
    std::vector<std::string> events;
    auto created = Panels().OnPanelCreated.Subscribe([&](PanelScript* p) { events.push_back("created " + p->Name()); });
    auto destroyed =
        Panels().OnPanelDestroyed.Subscribe([&](PanelScript* p) { events.push_back("destroyed " + p->Name()); });
    PanelScript* panel = Open();
    panel->DestroyPanel();
    EXPECT_EQ(events.size(), 1u) << "the destruction waits for the end of the frame";
    Engine().Step();
    EXPECT_EQ(events, (std::vector<std::string>{"created PlainPanel", "destroyed PlainPanel"}));

    Open();
    // The flag must be set before the world is cleared, because the panel's destruction happens
    // inside Clear. It is shared static state, so it is put back before the fixture tears the run
    // down.
    GameController::isGameQuitting() = true;
    Engine().world().Clear();
    GameController::isGameQuitting() = false;
    // Two events from the first panel plus the second panel's creation make three. A fourth would
    // mean its destruction had been announced during the quit.
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(Registry, OneNativePopupAtATimeUnderAClearBlocker) {
    int firstRan = 0, secondRan = 0;
    Panels().CreateSystemPanel({.title = "QUIT_GAME",
                                .description = "QUIT_GAME_DESC",
                                .button1Title = "YES",
                                .button1Action = [&] { ++firstRan; }});
    SystemPopup* popup = SystemPopup::Current();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Title(), "Quit Game");
    EXPECT_EQ(popup->ButtonTitles(), (std::vector<std::string>{"Yes"})) << "no second title or action: one button";
    EXPECT_TRUE(ScreenBlocker::IsBlockerActive());

    // This request arrives while the first popup is up. Its action counts in secondRan, which must
    // still be 0 after the first popup closes: the request was not kept for later.
    Panels().CreateSystemPanel({.title = "ERROR", .button1Title = "OKAY", .button1Action = [&] { ++secondRan; }});
    EXPECT_EQ(SystemPopup::Current(), popup) << "the second popup is dropped";
    EXPECT_TRUE(popup->Press(0));
    EXPECT_EQ(firstRan, 1);
    // Pressing the button has to release the blocker along with the popup, or the game behind it
    // would stay deaf to touches.
    EXPECT_FALSE(ScreenBlocker::IsBlockerActive());
    EXPECT_FALSE(Panels().IsNativePanelShowing());
    EXPECT_EQ(SystemPopup::Current(), nullptr);
    EXPECT_FALSE(popup->Press(0)) << "a closed popup does nothing";
    EXPECT_EQ(firstRan, 1);
    EXPECT_EQ(secondRan, 0);

    // No button title is given, so no buttons are made and dismissing is the way out. secondRan
    // was 0 until here, so a value of 1 counts this dismiss action alone.
    Panels().CreateSystemPanel({.title = "ERROR", .dismissAction = [&] { ++secondRan; }});
    ASSERT_NE(SystemPopup::Current(), nullptr);
    EXPECT_TRUE(SystemPopup::Current()->ButtonTitles().empty());
    SystemPopup::Current()->Dismiss();
    EXPECT_EQ(secondRan, 1);
    EXPECT_EQ(Panels().ActivePanelCount(), 0) << "native popups are no panels";
}

TEST_F(Registry, ThePopupsButtonTakesTheTapOverTheBlockerAndItsBackdropDismisses) {
    std::vector<std::string> ran;
    Panels().CreateSystemPanel({.title = "QUIT_GAME",
                                .button1Title = "YES",
                                .button1Action = [&] { ran.push_back("yes"); },
                                .button2Title = "NO",
                                .button2Action = [&] { ran.push_back("no"); },
                                .dismissAction = [&] { ran.push_back("dismissed"); }});
    Engine().Step();
    std::vector<engine::Clickable*> buttons;
    // The popup has other clickable children, so buttons are picked by object name. They come in
    // title order, which makes index 1 the "NO" button.
    for (engine::Clickable* c : SystemPopup::Current()->gameObject().GetComponentsInChildren<engine::Clickable>())
        if (c->gameObject().Name() == "Button") buttons.push_back(c);
    ASSERT_EQ(buttons.size(), 2u);
    Tap(*buttons[1]);
    // A button press runs that button's action alone. "dismissed" would also be in the list if
    // closing by a button counted as dismissing.
    EXPECT_EQ(ran, (std::vector<std::string>{"no"}));

    Panels().CreateSystemPanel({.title = "QUIT_GAME", .dismissAction = [&] { ran.push_back("dismissed"); }});
    Engine().Step();
    TapAt({2, 2});  // a corner of the screen: the backdrop
    EXPECT_EQ(ran, (std::vector<std::string>{"no", "dismissed"}));
}

}  // namespace
