// The introductions behind a tab: the towers and the gauntlet (the Event tab, then their entry)
// and guilds (the Guild tab). Each starts when its feature opens, points at one target at a
// time and completes on the last tap, saved at once.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/InputField.h"
#include "src/app/ABTestingModel.h"
#include "src/app/GameController.h"
#include "src/app/SaveModel.h"
#include "src/battle/presentation/TutorialHandView.h"
#include "src/battle/presentation/views/DialogSpeechBubble.h"
#include "src/tutorials/dialogue/DialogSystemScript.h"
#include "src/tutorials/dialogue/GuideName.h"
#include "src/tutorials/dialogue/TutorialNameInputScript.h"
#include "src/tutorials/modes/TabIntroTutorial.h"
#include "src/model/DungeonModel.h"
#include "src/model/GauntletModel.h"
#include "src/model/PlayerModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/tutorial/TutorialModel.h"
#include "src/model/ModelPanels.h"
#include "src/ui/AlertPanelScript.h"
#include "src/ui/AlertPanels.h"
#include "src/ui/PanelModel.h"
#include "src/ui/TabMenu.h"
#include "src/ui/TabMenuButton.h"
#include "src/ui/TopPlayerBarScript.h"
#include "tests/src/tutorials/PastTheOpening.h"
#include "tests/support/ScreenshotFolder.h"

namespace {

constexpr int kFrameCap = 600;

class TabIntro : public tutorialtest::PastTheOpening {
public:
    TabIntro() : PastTheOpening({TutorialID::Dungeon, TutorialID::Gauntlet, TutorialID::GuildUnlock}) {}
    static TutorialModel& Registry() { return TutorialModel::OfRun(); }
    static TutorialStatus Status(TutorialID id) { return Registry().GetTutorial(id)->Status; }
    static engine::GameObject& TabObject(Tab tab) { return TabMenu::instance()->Button(tab)->gameObject(); }
    static void TapTab(Tab tab) { ASSERT_TRUE(TabMenu::instance()->Button(tab)->button->Click()); }

    /// Plays frames, reading the guide's lines on as a player taps them, until `done`.
    void ReadOnUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame < kFrameCap && !done(); ++frame) {
            if (engine::Clickable* area = Tutorials::DialogSystemScript::ShownClickArea()) area->Click();
            Engine().Step();
        }
    }
    /// Reads on until the hand points at something; that target, or null.
    engine::GameObject* PlayUntilPointed() {
        ReadOnUntil([] { return TutorialHandView::ShownTarget() != nullptr; });
        return TutorialHandView::ShownTarget();
    }
    static std::string SavedStatus(TutorialID id) {
        const std::string path = SaveModel::GetSavePathRoot() + SaveModel::GetSaveFileName(SaveCategory::ISavableGame) +
                                 std::string(SaveModel::SAVEFILE_EXT);
        auto file = SaveModel::ReadSaveFile(path, SaveCategory::ISavableGame);
        if (!file || !file.Value()) return "no save";
        auto parsed = engine::Value::FromJson(file.Value()->saveString);
        if (!parsed || !parsed.Value().IsDictionary()) return "unreadable";
        const engine::Value* statuses = parsed.Value().AsDictionary().Find("TutorialModel");
        const engine::Value* status =
            statuses && statuses->IsDictionary() ? statuses->AsDictionary().Find(ZVTool::GetEnumString(id)) : nullptr;
        return status ? engine::ToJson(*status) : "absent";
    }

    // ---- what opens each feature, as the game opens it ----
    void OpenTowers() {
        DungeonModel& dungeons = *DungeonModel::instance();
        dungeons.AreDungeonsUnlocked = true;
        dungeons.DungeonsUnlocked.Invoke();
    }
    void OpenGauntlet() { RaisePlayerLevel(6); }
    void OpenGuilds() {
        ServerVarsModel::GuildUnlockPlayerLevel = 2;
        RaisePlayerLevel(2);
    }
    // The guilds open at a level of their own, here out of the other walks' way.
    void SetUp() override {
        heroitemtest::ItemPanels::SetUp();
        ServerVarsModel::GuildUnlockPlayerLevel = 99;
    }
    void TearDown() override { ServerVarsModel::GuildUnlockPlayerLevel = guildLevel_; }

private:
    const int guildLevel_ = ServerVarsModel::GuildUnlockPlayerLevel;
};

struct Walk {
    const char* name;
    TutorialID id;
    void (TabIntro::*open)();
    Tab tab;
    const char* entry;  // the event list's entry pointed at after the tab; null: none
    bool alert;         // an alert's OK closes it
};

class EachWalk : public TabIntro, public testing::WithParamInterface<Walk> {};

TEST_P(EachWalk, PointsAtTheTabThenItsEntryAndCompletesSavedAtOnce) {
    const Walk& walk = GetParam();
    EXPECT_EQ(Status(walk.id), TutorialStatus::Incomplete);
    EXPECT_EQ(TutorialHandView::ShownTarget(), nullptr) << "nothing is pointed at before the feature opens";
    (this->*walk.open)();
    engine::GameObject* first = PlayUntilPointed();
    ASSERT_NE(first, nullptr) << "the hand never came";
    EXPECT_EQ(first, &TabObject(walk.tab));
    EXPECT_EQ(Status(walk.id), TutorialStatus::Active);
    EXPECT_TRUE(Registry().ATutorialIsActive());
    EXPECT_FLOAT_EQ(TopPlayerBarScript::OfHUD()->transform().Position().z, -25);

    TapTab(walk.tab);
    if (walk.entry) {
        EXPECT_EQ(Status(walk.id), TutorialStatus::Active) << "the tab alone is not the lesson";
        engine::GameObject* entry = PlayUntilPointed();
        ASSERT_NE(entry, nullptr);
        ASSERT_NE(entry->transform().Parent(), nullptr);
        // The entry's card, or the entry itself, carries the launcher's button.
        const bool ofTheEntry = entry->Name() == walk.entry || entry->transform().Parent()->gameObject().Name() == walk.entry;
        EXPECT_TRUE(ofTheEntry) << entry->Name();
        ASSERT_TRUE(entry->GetComponent<engine::Clickable>()->Click());
    }
    if (walk.alert) {
        ReadOnUntil([] { return dynamic_cast<AlertPanelScript*>(Front()) != nullptr; });
        auto* alert = dynamic_cast<AlertPanelScript*>(Front());
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(Status(walk.id), TutorialStatus::Active) << "only the alert's OK completes it";
        EXPECT_EQ(PlayUntilPointed(), &alert->yesButton->gameObject());
        ASSERT_TRUE(alert->yesButton->Click());
    } else {
        EXPECT_EQ(Status(walk.id), TutorialStatus::Active) << "the guide's last lines are still to read";
        ReadOnUntil([&walk] { return Status(walk.id) == TutorialStatus::Completed; });
    }
    EXPECT_EQ(Status(walk.id), TutorialStatus::Completed);
    // The save is written as soon as the server calls in the queue (an entry's own) are answered.
    for (int frame = 0; frame < kFrameCap && SavedStatus(walk.id) != "2"; ++frame) Engine().Step();
    EXPECT_EQ(SavedStatus(walk.id), "2");
    EXPECT_FALSE(Registry().ATutorialIsActive());
    EXPECT_FLOAT_EQ(TopPlayerBarScript::OfHUD()->transform().Position().z, -90);
    Engine().RunFrames(30);
    EXPECT_EQ(TutorialHandView::ShownTarget(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Features, EachWalk,
    testing::Values(Walk{"Towers", TutorialID::Dungeon, &TabIntro::OpenTowers, Tab::Event, "TowerMenuListItem", false},
                    Walk{"Gauntlet", TutorialID::Gauntlet, &TabIntro::OpenGauntlet, Tab::Event, "GauntletMenuListItem", true},
                    Walk{"Guilds", TutorialID::GuildUnlock, &TabIntro::OpenGuilds, Tab::Guild, nullptr, false}),
    [](const testing::TestParamInfo<Walk>& info) { return std::string(info.param.name); });

TEST_F(TabIntro, TheTowersKeeperSpeaksTheirWalkWithHisOwnPortraitAndTheGuideTheOthers) {
    struct Case {
        const char* what;
        void (TabIntro::*open)();
        const char* portrait;
    };
    const Case cases[] = {{"towers", &TabIntro::OpenTowers, "dialogueToots"},
                          {"gauntlet", &TabIntro::OpenGauntlet, "dialogueGuide"}};
    const TutorialID ids[] = {TutorialID::Dungeon, TutorialID::Gauntlet};
    size_t index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        (this->*c.open)();
        ASSERT_NE(PlayUntilPointed(), nullptr);
        const Tutorials::DialogSystemScript* box = nullptr;
        for (auto* found : engine::World::Current().FindObjectsOfType<Tutorials::DialogSystemScript>()) box = found;
        ASSERT_NE(box, nullptr);
        ASSERT_FALSE(box->dialogSystemCharacterPortraits.empty());
        const engine::SpriteRenderer* sprite = box->dialogSystemCharacterPortraits[0]->characterSprite.Get();
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->SpriteName(), c.portrait);
        EXPECT_TRUE(engine::SpriteLibrary::Exists("Dialogue/" + std::string(c.portrait))) << "a drawn portrait, not a placeholder";
        Engine().RunFrames(30);
        auto saved = run->engine.renderer().SaveScreenshot(testsupport::ScreenshotPath(std::string("tab_intro_") + c.what + ".png"));
        EXPECT_TRUE(saved.Ok()) << saved.Error();
        // Out of the way of the next case: the walk ends as a player who leaves it for good.
        Registry().CompleteTutorial(ids[index++]);
        Engine().RunFrames(30);
    }
}

TEST_F(TabIntro, LeavingTheTabParksTheHandAndComingBackPointsAtTheEntry) {
    OpenGauntlet();
    ASSERT_EQ(PlayUntilPointed(), &TabObject(Tab::Event));
    TabMenu::instance()->SwitchTabHandler(Tab::Hero);
    Engine().RunFrames(30);
    EXPECT_EQ(TutorialHandView::ShownTarget(), nullptr);
    EXPECT_EQ(Status(TutorialID::Gauntlet), TutorialStatus::Active);
    TabMenu::instance()->SwitchTabHandler(Tab::Event);
    engine::GameObject* entry = PlayUntilPointed();
    ASSERT_NE(entry, nullptr);
    EXPECT_NE(entry, &TabObject(Tab::Event));
}

// A pop-up that stands over the menu (the calendar the same level-up opens, a server's error)
// holds the walk: nothing of it shows over the pop-up or takes a tap, and it goes on where it
// was once the pop-up is closed.
struct PopUpCase {
    const char* name;
    bool withTheTrigger;  // opened in the trigger's frame; else once the hand points at the tab
    bool calendar;        // the daily calendar; else an error alert
};

class PopUpOverTheWalk : public TabIntro, public testing::WithParamInterface<PopUpCase> {};

TEST_P(PopUpOverTheWalk, TheWalkWaitsUnderItAndGoesOnOnceItIsClosed) {
    const PopUpCase& c = GetParam();
    const auto open = [&c] {
        if (c.calendar) {
            ASSERT_TRUE(ModelPanels::OpenDailyLoginPanel());
        } else {
            ASSERT_NE(AlertPanels::CreateAlertPanel(DialogRequest{.title = "ERROR", .description = "SERVER_ERROR"}), nullptr);
        }
    };
    OpenGauntlet();
    if (c.withTheTrigger) {
        open();
    } else {
        ASSERT_EQ(PlayUntilPointed(), &TabObject(Tab::Event));
        open();
    }
    PanelScript* popUp = Front();
    ASSERT_NE(popUp, nullptr);
    for (int frame = 0; frame < 120; ++frame) {
        Engine().Step();
        ASSERT_EQ(Front(), popUp) << "the walk closed or covered the pop-up";
        ASSERT_EQ(TutorialHandView::ShownTarget(), nullptr) << "the hand points over the pop-up at frame " << frame;
        ASSERT_EQ(Tutorials::DialogSystemScript::ShownClickArea(), nullptr) << "the guide speaks over the pop-up";
    }
    Shot(std::string("gauntlet_walk_under_") + c.name);
    EXPECT_EQ(Status(TutorialID::Gauntlet), TutorialStatus::Active);
    EXPECT_GT(TabObject(Tab::Event).transform().Position().z, popUp->transform().Position().z)
        << "the tab stands in front of the pop-up";
    popUp->DestroyPanel();
    EXPECT_EQ(PlayUntilPointed(), &TabObject(Tab::Event)) << "the walk goes on where it was";
    TapTab(Tab::Event);
    engine::GameObject* entry = PlayUntilPointed();
    ASSERT_NE(entry, nullptr);
    EXPECT_NE(entry, &TabObject(Tab::Event));
}

INSTANTIATE_TEST_SUITE_P(Walks, PopUpOverTheWalk,
                         testing::Values(PopUpCase{"CalendarWithTheTrigger", true, true},
                                         PopUpCase{"CalendarOnceThePointing", false, true},
                                         PopUpCase{"ErrorOnceThePointing", false, false}),
                         [](const testing::TestParamInfo<PopUpCase>& info) { return std::string(info.param.name); });

TEST_F(TabIntro, AnEntryMissingFromTheListCompletesWithALogInsteadOfWaiting) {
    OpenGauntlet();
    ASSERT_EQ(PlayUntilPointed(), &TabObject(Tab::Event));
    engine::GameObject* entry = engine::GameObject::Find("GauntletMenuListItem");
    ASSERT_NE(entry, nullptr);
    entry->SetName("SomethingElse");
    TapTab(Tab::Event);
    ReadOnUntil([] { return Status(TutorialID::Gauntlet) != TutorialStatus::Active; });
    EXPECT_EQ(Status(TutorialID::Gauntlet), TutorialStatus::Completed);
    EXPECT_FALSE(Registry().ATutorialIsActive());
    Engine().RunFrames(30);
    EXPECT_EQ(TutorialHandView::ShownTarget(), nullptr);
}

TEST_F(TabIntro, AFeatureOpenedInABattleWaitsForTheMenusAndAnotherTutorialForTheNextEvent) {
    // In a battle: nothing until the game is back in the menus.
    GameController::gameState() = GameState::CoreGame;
    OpenTowers();
    Engine().RunFrames(30);
    EXPECT_EQ(Status(TutorialID::Dungeon), TutorialStatus::Incomplete);
    GameController::gameState() = GameState::Menu;
    GameController::instance()->GameStateChangedDelegate.Invoke(GameState::Menu);
    EXPECT_EQ(PlayUntilPointed(), &TabObject(Tab::Event));
    EXPECT_EQ(Status(TutorialID::Dungeon), TutorialStatus::Active);
    // The gauntlet, opened meanwhile, does not start over it.
    OpenGauntlet();
    Engine().RunFrames(30);
    EXPECT_EQ(Status(TutorialID::Gauntlet), TutorialStatus::Incomplete);
}

TEST_F(TabIntro, LevelUpsInABattleStartTheWalkOnceBackInTheMenus) {
    int started = 0;
    auto counting = Registry().TutorialStartedDelegate.Subscribe([&](Tutorial& t) {
        if (t.ID() == TutorialID::Gauntlet) ++started;
    });
    GameController::gameState() = GameState::CoreGame;
    OpenGauntlet();
    RaisePlayerLevel(8);  // two more level-ups, each a start check
    Engine().RunFrames(10);
    EXPECT_EQ(started, 0);
    GameController::gameState() = GameState::Menu;
    GameController::instance()->GameStateChangedDelegate.Invoke(GameState::Menu);
    GameController::instance()->GameStateChangedDelegate.Invoke(GameState::Menu);
    ClosePanelsThatOpenByThemselves();  // the calendar the levels unlocked; the walk waits for it
    EXPECT_EQ(PlayUntilPointed(), &TabObject(Tab::Event));
    EXPECT_EQ(started, 1) << "one walk, however many checks waited for the menus";
}

TEST_F(TabIntro, AtTheNextLoadALessonLearnedIsSkippedAndOneCutOffByAQuitStartsOver) {
    // Level 6 opens the gauntlet, whose walk is cut off by a quit; it is also past the guild
    // level of the game's own data (5), which the next start reads again.
    OpenGauntlet();
    ASSERT_EQ(PlayUntilPointed(), &TabObject(Tab::Event));
    SaveModel::Save();
    RestartWithTutorials();
    ASSERT_EQ(ServerVarsModel::GuildUnlockPlayerLevel, 5);
    EXPECT_EQ(Status(TutorialID::GuildUnlock), TutorialStatus::Completed) << "level 6 is past the guild level";
    EXPECT_EQ(Status(TutorialID::Dungeon), TutorialStatus::Incomplete) << "no tower stage won";
    // The calendar of the start covers the menu; the walk waits until the player closes it.
    ClosePanelsThatOpenByThemselves();
    EXPECT_EQ(PlayUntilPointed(), &TabObject(Tab::Event)) << "the gauntlet's walk starts over";
    EXPECT_EQ(Status(TutorialID::Gauntlet), TutorialStatus::Active);
}

// ---- the guilds' walk asks a player without a name of their own for one ----

struct NameCase {
    const char* name;
    ABTestingModel::OpeningSequenceAbTestGroups group;
    const char* before;      // the player's name when the walk starts
    bool asks;
    const char* typed;       // typed into the entry when it asks
    const char* chosenMeanwhile;  // set another way while the entry is open; null: nothing
    const char* after;       // the player's name once the walk is done
};
using Group = ABTestingModel::OpeningSequenceAbTestGroups;

class GuildName : public TabIntro, public testing::WithParamInterface<NameCase> {
protected:
    static TabIntroTutorial& Walk() {
        return *dynamic_cast<TabIntroTutorial*>(Registry().GetTutorial(TutorialID::GuildUnlock));
    }
};

TEST_P(GuildName, AsksOnlyAnUnnamedPlayerWithoutTheOpeningAndNeverLosesAChosenName) {
    const NameCase& c = GetParam();
    ABTestingModel::instance()->OpeningSequenceAbTestGroup = c.group;
    PlayerModel::instance()->UpdatePlayerNameUI(c.before);
    OpenGuilds();
    ReadOnUntil([] { return Walk().NameEntry() != nullptr || TutorialHandView::ShownTarget() != nullptr; });
    Tutorials::TutorialNameInputScript* entry = Walk().NameEntry();
    ASSERT_EQ(entry != nullptr, c.asks);
    if (entry) {
        EXPECT_EQ(TutorialHandView::ShownTarget(), nullptr) << "the hand waits for the name";
        // A refused name keeps the entry open, and the walk with it.
        entry->nameInputField->SetText("A");
        ASSERT_TRUE(entry->enterButton->Click());
        Engine().RunFrames(10);
        ASSERT_EQ(Walk().NameEntry(), entry);
        EXPECT_EQ(PlayerModel::instance()->PlayerName(), c.before);
        for (PanelScript* panel : PanelModel::instance()->GetAllPanels(true))
            if (auto* alert = dynamic_cast<AlertPanelScript*>(panel)) alert->DestroyPanel();
        if (c.chosenMeanwhile) PlayerModel::instance()->UpdatePlayerNameUI(c.chosenMeanwhile);
        entry->nameInputField->SetText(c.typed);
        ASSERT_TRUE(entry->enterButton->Click());
    }
    engine::GameObject* pointed = PlayUntilPointed();
    EXPECT_EQ(pointed, &TabObject(Tab::Guild));
    EXPECT_EQ(Walk().NameEntry(), nullptr);
    EXPECT_EQ(PlayerModel::instance()->PlayerName(), c.after);
    TapTab(Tab::Guild);
    ReadOnUntil([] { return Status(TutorialID::GuildUnlock) == TutorialStatus::Completed; });
    EXPECT_EQ(Status(TutorialID::GuildUnlock), TutorialStatus::Completed);
    EXPECT_EQ(PlayerModel::instance()->PlayerName(), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Names, GuildName,
    testing::Values(NameCase{"NoNameTypesOne", Group::NoOpeningSequence, "", true, "  Rowan Ash ", nullptr, "Rowan Ash"},
                    NameCase{"DefaultNameTakesThePlaceholder", Group::NoOpeningSequence, "Commander", true, "", nullptr,
                             "Commander"},
                    NameCase{"ANameChosenMeanwhileIsKept", Group::NoOpeningSequence, "", true, "Bram", "Ines", "Ines"},
                    NameCase{"AChosenNameIsNotAsked", Group::NoOpeningSequence, "Mira", false, nullptr, nullptr, "Mira"},
                    NameCase{"TheOpeningsGroupIsNotAsked", Group::Control, "", false, nullptr, nullptr, ""}),
    [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

TEST_F(TabIntro, TheGuideKeepsAValidTypedNameOnlyWhileThePlayersNameIsUnchosen) {
    struct Case {
        const char* before;
        const char* typed;
        bool kept;
        const char* after;
    };
    const Case cases[] = {
        {"", "Rowan", true, "Rowan"},
        {"", "  Al ", true, "Al"},
        {"", "A", false, ""},                          // too short
        {"", "<b>Al</b>", false, ""},                  // markup is not a name
        {"", "Abcdefghijklmnopqrstu", false, ""},      // 21
        {"Commander", "Rowan", true, "Rowan"},        // the default name
        {"Mira", "Rowan", false, "Mira"},              // chosen already
    };
    PlayerModel& player = *PlayerModel::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " / " + c.typed);
        player.UpdatePlayerNameUI(c.before);
        EXPECT_EQ(GuideName::Keep(player, c.typed), c.kept);
        EXPECT_EQ(player.PlayerName(), c.after);
    }
}

}  // namespace
