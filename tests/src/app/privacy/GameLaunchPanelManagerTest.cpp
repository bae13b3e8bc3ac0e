/*
 * Plays whole game starts with the privacy consent already given and checks when the launch popups
 * may open. Each test creates a run, declares the manager, then steps frames by hand, because the
 * manager is made only during start-up, with the other singletons. From there the tests drive the
 * game through the spine's state and delegates, and read the outcome from the open panels and the
 * manager's routine. The tunables must be set when the save has loaded, since making the
 * singletons resets them.
 */
#include <algorithm>
#include <functional>
#include <vector>
#include <string>

#include "engine/routine/RoutineScheduler.h"
#include "src/app/GDPR.h"
#include "src/composition/GameLaunchPanelManager.h"
#include "src/model/ServerVarsModel.h"
#include "src/foundation/InputBlocker.h"
#include "src/model/DailyLoginRewardsModel.h"
#include "src/ui/AlertPanelScript.h"
#include "src/features/store/DailyLoginPanelScript.h"
#include "src/ui/PanelModel.h"
#include "tests/src/app/privacy/PrivacyFixture.h"
#include "src/ui/AlertPanels.h"

namespace privacytest {
namespace {

// A start-up past the consent, with the manager declared as the catalogue declares it.
class LaunchPanels : public PrivacyTest {
protected:
    // The declaration belongs to the run just made, so it is repeated for each new run, before the
    // first frame makes the singletons.
    void StartAccepted() {
        run.emplace(/*privacyAccepted=*/true);
        InstanceManager::Declare<GameLaunchPanelManager>("GameLaunchPanelManager");
    }
    // Gives null until start-up has made the singletons, which the first test uses to check the
    // moment of creation.
    static GameLaunchPanelManager* Manager() { return InstanceManager::GetInstance<GameLaunchPanelManager>(); }
};

TEST_F(LaunchPanels, TheSequenceRunsOnceTheGameHasLoadedAndPassesOverPopupsThatDoNotOpen) {
    struct Case {
        const char* name;
        int calendarUnlockLevel;
        bool calendarDue;
    } cases[] = {
        {"calendar due", 1, true},
        {"nothing asks for a popup", 1000, false},
    };
    // Each case plays a full start. An unlock level of 1 makes the calendar due, and 1000 puts it
    // out of reach, so the sequence finds nothing to open.
    for (const Case& c : cases) {
        StartAccepted();
        GameController* spine = GameController::instance();
        ASSERT_NE(spine, nullptr);
        // After the singletons exist (they reset the tunables) and before the game has loaded.
        auto unlock = spine->SaveLoadedDelegate.Subscribe(
            [&] { ServerVarsModel::DailyLoginRewardsUnlockLevel = c.calendarUnlockLevel; });
        // Starts as the opposite of what is expected, so the later comparison fails if the loaded
        // callback never runs or finds no calendar model.
        bool due = !c.calendarDue;
        auto loaded = spine->GameLoadedDelegate.Subscribe([&] {
            // This subscriber came before the manager's, which starts the sequence.
            ASSERT_NE(Manager(), nullptr) << "made with the other singletons";
            EXPECT_FALSE(Manager()->SpawnPanelsRoutine().IsValid()) << "not started before the game has loaded";
            if (DailyLoginRewardsModel* calendar = DailyLoginRewardsModel::instance())
                due = calendar->ShowCalendarPanelOnStartup();
        });

        // The singletons do not exist after the first frame. The second makes them, loads the game
        // and reaches the menu, and the third lets the sequence act.
        Engine().Step();
        EXPECT_EQ(Manager(), nullptr) << c.name;
        Engine().Step();
        ASSERT_EQ(GameController::gameState(), GameState::Menu) << c.name;
        EXPECT_EQ(due, c.calendarDue) << c.name;
        GameLaunchPanelManager* manager = Manager();
        ASSERT_NE(manager, nullptr) << c.name;
        EXPECT_TRUE(manager->storeLoaded) << "a locked store has no catalogue to wait for";
        EXPECT_TRUE(manager->SpawnPanelsRoutine().IsValid()) << "started by the game's loading: " << c.name;
        Engine().Step();
        if (c.calendarDue) {
            // The calendar opens and the sequence waits for it to close.
            std::vector<PanelScript*> open = PanelModel::instance()->GetAllPanels(true);
            auto calendar = std::find_if(open.begin(), open.end(),
                                         [](PanelScript* panel) { return dynamic_cast<DailyLoginPanelScript*>(panel); });
            ASSERT_NE(calendar, open.end()) << c.name;
            EXPECT_TRUE(engine::RoutineScheduler::Current().IsRunning(manager->SpawnPanelsRoutine())) << c.name;
            (*calendar)->DestroyPanel();
            Frames(3);
        }
        // With the calendar due, the routine ends within three frames of its closing. With nothing
        // to open, it has already ended after the one frame above.
        EXPECT_FALSE(engine::RoutineScheduler::Current().IsRunning(manager->SpawnPanelsRoutine())) << c.name;
        // Ends this engine and its singletons, so the next case begins from a fresh start.
        run.reset();
    }
}

TEST_F(LaunchPanels, ACalendarDueWhileABattleRunsWaitsForTheMenus) {
    StartAccepted();
    GameController* spine = GameController::instance();
    ASSERT_NE(spine, nullptr);
    auto unlock = spine->SaveLoadedDelegate.Subscribe([] { ServerVarsModel::DailyLoginRewardsUnlockLevel = 1; });
    // Looks through the panels anew on each call, so the same check serves before, during and
    // after the battle.
    auto calendarOpen = [] {
        for (PanelScript* panel : PanelModel::instance()->GetAllPanels(true))
            if (dynamic_cast<DailyLoginPanelScript*>(panel)) return true;
        return false;
    };
    Frames(2);
    ASSERT_EQ(GameController::gameState(), GameState::Menu);
    ASSERT_FALSE(calendarOpen()) << "the calendar waits for its position";
    // A battle starts before the calendar's position arrives.
    spine->ChangeGameState(GameState::CoreGame);
    ASSERT_NE(DailyLoginRewardsModel::instance(), nullptr);
    // Gives the position time to arrive while the battle holds the popup back.
    Frames(30);
    EXPECT_FALSE(DailyLoginRewardsModel::instance()->AwaitingPosition()) << "the position has arrived";
    // The calendar must be due at this point, otherwise its absence below would say nothing about
    // the battle.
    ASSERT_TRUE(DailyLoginRewardsModel::instance()->ShowCalendarPanelOnStartup());
    EXPECT_FALSE(calendarOpen()) << "not over the battle";
    spine->ChangeGameState(GameState::Menu);
    Frames(2);
    EXPECT_TRUE(calendarOpen()) << "back in the menus, the calendar opens";
}

TEST_F(LaunchPanels, TheNextPopupWaitsForAFreeMenu) {
    StartAccepted();
    Frames(2);
    ASSERT_EQ(GameController::gameState(), GameState::Menu);
    GameLaunchPanelManager* manager = Manager();
    ASSERT_NE(manager, nullptr);

    // The cases capture these two by reference, so that undo can remove exactly what set created.
    engine::GameObject* panelObject = nullptr;
    int blocker = 0;
    struct Case {
        const char* name;
        std::function<void()> set, undo;
        bool ready;
    } cases[] = {
        {"nothing open", [] {}, [] {}, true},
        {"an open panel",
         [&] { panelObject = &AlertPanels::CreateAlertPanel({})->gameObject(); },
         [&] { engine::Destroy(panelObject); }, false},
        {"a hidden panel",
         [&] {
             panelObject = &AlertPanels::CreateAlertPanel({})->gameObject();
             // The panel still exists but is inactive, so it does not hold up the next popup.
             panelObject->SetActive(false);
         },
         [&] { engine::Destroy(panelObject); }, true},
        {"an input blocker", [&] { blocker = ScreenBlocker::Add(0, false); }, [&] { ScreenBlocker::Remove(blocker); },
         false},
        {"a battle", [] { GameController::instance()->ChangeGameState(GameState::CoreGame); },
         [] { GameController::instance()->ChangeGameState(GameState::Menu); }, false},
    };
    for (const Case& c : cases) {
        c.set();
        EXPECT_EQ(manager->ReadyForNextPanel(), c.ready) << c.name;
        c.undo();
        // Checking again a frame after the undo ties anything left behind to the case that caused
        // it, not to the one after.
        Engine().Step();
        EXPECT_TRUE(manager->ReadyForNextPanel()) << "free again after " << c.name;
    }
}

}  // namespace
}  // namespace privacytest
