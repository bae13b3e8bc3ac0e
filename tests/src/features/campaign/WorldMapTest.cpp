// The world map on the main tab of a real game run with the built-in campaign: the rows of the
// unlocked stages, the unlock animation after a win, the locked-area alert and the toggle
// that waits for the Heroic ladder; then the road a player takes from the map through the
// team selection, the battle and the end-of-battle panels back to the map with the next
// stage open, twice.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/LayoutElement.h"
#include "src/app/GameController.h"
#include "src/app/LocalizationModel.h"
#include "src/devtools/AutoplayShooter.h"
#include "src/features/store/BaseStageListItem.h"
#include "src/model/MainCampaignModel.h"
#include "src/features/campaign/StageListItem.h"
#include "src/features/campaign/WorldMapPanel.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/ScreenTransition.h"
#include "src/foundation/ZVText.h"
#include "src/model/PlayerModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/ui/AlertPanelScript.h"
#include "src/ui/TabMenu.h"
#include "src/ui/TabMenuButton.h"
#include "src/ui/UnlockRevealAnimations.h"
#include "src/features/heroes/TeamSelectPanel.h"
#include "tests/src/features/heroes/HeroScreenFixture.h"
#include "tests/support/EndOfBattleTaps.h"

namespace {

// Drives the map of a running game by taps, direct changes to the campaign model and delegates
// invoked by hand, then reads back the rows, area parts and stars. SetUp opens the Main tab and
// keeps the map pointer that the tests read. The map follows the model through RefreshStages or a
// change to the menu, and what is newly unlocked waits hidden until OnScreenOpen, so the order is
// model first, menu second, screen opening last. The tests that restart the game must look the map
// up again.
class WorldMap : public testsupport::HeroScreenTest {
protected:
    void SetUp() override {
        HeroScreenTest::SetUp();
        Tap(*TabMenu::instance()->Button(Tab::Main)->button);
        Frames(10);
        map = WorldMenu::MapOfTabMenu();
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests use map
        // without checking it.
        ASSERT_NE(map, nullptr);
    }
    MainCampaignModel& Campaign() { return *MainCampaignModel::instance(); }
    /// The stage keys of the rows, newest first.
    std::vector<std::string> Rows() const {
        std::vector<std::string> keys;
        // A key prints as area, difficulty and stage, each counted from zero: UnlockStage(0, 1, 0)
        // appears as "[0-1-0]", the first Heroic stage of the first area.
        for (int i = 0; i < map->StageListItemCount(); ++i) keys.push_back(map->GetStageListItem(i)->StageKey().ToString());
        return keys;
    }
    // The condition is asked before each step and once more after the loop. One that already holds
    // costs no frame, and one met by the very last step still counts. It may be asked again after
    // it came true, so it must have no side effects.
    bool RunUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) Engine().Step();
        return done();
    }
    static int LitStars(const StageListItem& row) {
        int lit = 0;
        for (const auto& star : row.starHighlights) lit += star->gameObject().ActiveSelf() ? 1 : 0;
        return lit;
    }

    // Not owned. It points into the current run of the game and goes stale when that run is torn
    // down.
    WorldMapPanel* map = nullptr;
};

TEST_F(WorldMap, ANewGameListsTheFirstStageAndHidesTheHeroicToggle) {
    EXPECT_EQ(Rows(), (std::vector<std::string>{"[0-0-0]"}));
    EXPECT_FALSE(map->difficultyToggleButton->gameObject().ActiveSelf());
    EXPECT_EQ(map->SelectedArea(), 0);
    EXPECT_TRUE(map->areas[0].areaSelectedHighlight->ActiveSelf());
    EXPECT_FALSE(map->areas[1].areaSelectedHighlight->ActiveSelf());
    EXPECT_EQ(map->areas[1].areaSprites->color, map->lockedAreaColour) << "a locked area is tinted";
    EXPECT_EQ(map->areas[0].areaSprites->color, engine::Color::White());
    // Three stars for each stage up to the area's boss. StageIndex counts from zero, hence the +
    // 1: a boss at index 9 would give 3 * (9 + 1), shown as "0 / 30".
    EXPECT_EQ(map->areas[0].areaBannerStarText->cachedText, "0 / " + std::to_string(3 * (Campaign().GetNextBossStage(0, 0, 0)->StageKey.StageIndex + 1)));
    EXPECT_TRUE(map->areas[0].areaBannerTopSectionGO->ActiveSelf());
    EXPECT_FALSE(map->areas[0].starBarBack->gameObject().ActiveSelf()) << "the selected area's upper part is no empty bar";

    Campaign().UnlockStage(0, 1, 0, false);
    // No state change follows the unlock here, so the map is told to read the model again; only
    // then is the toggle checked.
    map->RefreshStages();
    EXPECT_TRUE(map->difficultyToggleButton->gameObject().ActiveSelf()) << "the Heroic ladder is open";
    Tap(*map->difficultyToggleButton);
    Frames(2);
    EXPECT_EQ(map->ShownDifficulty(), DifficultyType::Heroic);
    EXPECT_EQ(map->difficultyToggleText->cachedText, "HEROIC");
    // The list holds the shown difficulty alone: the Normal row "[0-0-0]" is gone although its
    // stage is still unlocked.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"[0-1-0]"}));
    const AreaParts& goal = map->areas[1];
    EXPECT_TRUE(goal.starProgressGO->ActiveSelf()) << "the next area's banner is the Heroic goal";
    EXPECT_TRUE(goal.starBarBack->gameObject().ActiveSelf()) << "its star bar on its back";
}

TEST_F(WorldMap, ALockedAreaShowsItsNameAndTheLockUnderItsDimmedPicture) {
    struct Case {
        int area;
        bool locked;
        const char* name;
    };
    for (const Case& c : {Case{0, false, "Greenmarch"}, Case{1, true, "Mossgrave Wilds"}}) {
        SCOPED_TRACE(c.area);
        const AreaParts& parts = map->areas[size_t(c.area)];
        EXPECT_TRUE(parts.areaBannerGO->ActiveSelf()) << "every area of the campaign has its banner";
        // The name stands in areaBannerAreaNumText and the number, counted from one, in
        // areaBannerAreaNameText: area 1 reads "Mossgrave Wilds" and "2".
        EXPECT_EQ(parts.areaBannerAreaNumText->text(), c.name);
        EXPECT_EQ(parts.areaBannerAreaNameText->text(), std::to_string(c.area + 1));
        // Lock and enemy icon exclude each other, so both are checked against the same flag, one
        // of them negated.
        EXPECT_EQ(parts.areaBannerLockedIcon->gameObject().ActiveSelf(), c.locked);
        EXPECT_EQ(parts.areaBannerEnemyIcon->gameObject().ActiveSelf(), !c.locked);
        EXPECT_EQ(parts.areaSprites->color, c.locked ? map->lockedAreaColour : engine::Color::White());
        EXPECT_EQ(parts.areaSprites->SpriteName(), "mapArea" + std::to_string(c.area));
    }
}

TEST_F(WorldMap, TheMenuRebuildsTheListOnceAndTheRowsItDestroyedBuildNoTiles) {
    // A handle turns false once its object is gone, so the row can still be asked about after its
    // destruction, which a raw pointer would not allow.
    engine::Handle<StageListItem> old(map->GetStageListItem(0));
    ASSERT_TRUE(old);
    // These pointers are only compared with each other and never followed, so it does not matter
    // if a tile dies in the meantime.
    std::vector<const RewardItemScript*> tiles;
    for (const auto& tile : old->baseStageListItem->RewardTiles()) tiles.push_back(tile.Get());
    ASSERT_FALSE(tiles.empty());

    // Both changes happen without a frame between them. That leaves the old row marked for
    // destruction but still alive, the moment in which it could wrongly build new tiles.
    GameController::instance()->ChangeGameState(GameState::CoreGame);
    GameController::instance()->ChangeGameState(GameState::Menu);
    // The old row goes at the frame's end; until then it still hears the change.
    ASSERT_TRUE(old);
    EXPECT_TRUE(old->gameObject().IsDestroyRequested());
    std::vector<const RewardItemScript*> kept;
    for (const auto& tile : old->baseStageListItem->RewardTiles()) kept.push_back(tile.Get());
    EXPECT_EQ(kept, tiles) << "a destroyed row keeps the tiles it had";
    // The list counts one row although the old object still exists: a rebuild drops its rows at
    // once and does not wait for the frame's end.
    ASSERT_EQ(map->StageListItemCount(), 1);
    EXPECT_NE(map->GetStageListItem(0), old.Get());
    // The new row makes tiles of its own, so only their number can match, not the pointers.
    EXPECT_EQ(map->GetStageListItem(0)->baseStageListItem->RewardTiles().size(), tiles.size());
    Frames(1);
    EXPECT_FALSE(old);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"[0-0-0]"}));
}

TEST_F(WorldMap, TheLoadBuildsTheListAndItsTilesOnceForTheMenuItOpensAndAnUnlockBeforeItRebuildsThem) {
    for (const bool unlockBeforeTheMenu : {false, true}) {
        SCOPED_TRACE(unlockBeforeTheMenu ? "a stage unlocks between the load and the menu" : "nothing changes");
        run->engine.Quit();
        // The old run is gone from here on, and map dangles until it is looked up again after the
        // load.
        run.reset();
        run.emplace();
        // The spine is there a frame before it loads the game. Heard before the map's own
        // handlers (subscribed earlier), the load's change to the menu finds the rows the load
        // built.
        engine::Handle<StageListItem> built;
        std::vector<const RewardItemScript*> tiles;
        bool heard = false;
        // Declared after built, tiles and heard, which the handler captures by reference: locals
        // are destroyed in reverse order, so the subscriptions go first even when an ASSERT leaves
        // the test early.
        std::vector<engine::Subscription> watches;
        for (int frame = 0; frame < 10 && watches.empty(); ++frame) {
            Engine().Step();
            GameController* spine = GameController::instance();
            // A spine whose game is already loaded is no use, since the change to the menu may
            // have passed. The loop then runs out with watches empty and the ASSERT below reports
            // it.
            if (!spine || GameController::isGameLoaded()) continue;
            watches.push_back(spine->GameStateChangedDelegate.Subscribe([&](GameState state) {
                WorldMapPanel* loaded = WorldMenu::MapOfTabMenu();
                // Only the first change to the menu that finds rows counts. Without the heard flag
                // a later one would collect the tiles twice and replace the row being watched.
                if (state != GameState::Menu || heard || !loaded || loaded->StageListItemCount() == 0) return;
                heard = true;
                built = engine::Handle<StageListItem>(loaded->GetStageListItem(0));
                for (const auto& tile : built->baseStageListItem->RewardTiles()) tiles.push_back(tile.Get());
                // Unlocking inside the notification puts the new stage between the load's list and
                // the map's own handler, which then finds its rows out of date and has to rebuild.
                if (unlockBeforeTheMenu) MainCampaignModel::instance()->UnlockStage(0, 0, 1, false);
            }));
        }
        ASSERT_FALSE(watches.empty()) << "the spine loaded the game in its first frame";
        Frames(3);
        ASSERT_EQ(GameController::gameState(), GameState::Menu);
        ASSERT_TRUE(heard) << "the map had its rows when the game changed to the menu";
        map = WorldMenu::MapOfTabMenu();
        ASSERT_NE(map, nullptr);
        if (unlockBeforeTheMenu) {
            EXPECT_FALSE(built) << "the menu rebuilt the list for the stage unlocked";
            EXPECT_EQ(Rows(), (std::vector<std::string>{"[0-0-1]", "[0-0-0]"}));
        } else {
            EXPECT_EQ(map->GetStageListItem(0), built.Get()) << "the row built at the load is the menu's";
            std::vector<const RewardItemScript*> kept;
            for (const auto& tile : built->baseStageListItem->RewardTiles()) kept.push_back(tile.Get());
            EXPECT_FALSE(tiles.empty());
            EXPECT_EQ(kept, tiles) << "the stage as the row was made: its reward tiles stay";
            EXPECT_EQ(Rows(), (std::vector<std::string>{"[0-0-0]"}));
        }
        watches.clear();
    }
}

TEST_F(WorldMap, TappingALockedAreaSaysWhichStageOpensIt) {
    // The button's number is the area's index, so this is the second area, which a new game keeps
    // locked.
    Tap(ButtonNamed(map->gameObject(), "AreaButton1"));
    Frames(5);
    std::vector<PanelScript*> open = Panels().GetAllPanels(true);
    ASSERT_FALSE(open.empty());
    // The last panel of the list is taken for the alert. Should another panel be there, the cast
    // gives null and the test stops before reading a description.
    auto* alert = dynamic_cast<AlertPanelScript*>(open.back());
    ASSERT_NE(alert, nullptr);
    const CampaignStageKey opener = *Campaign().GetDifficultyInfo(0, 0)->UnlockNextAreaStageKey();
    const std::string text = alert->description->text();
    // Both numbers are shown counted from one: an opener at StageIndex 9 of the first area has to
    // read "1-10".
    EXPECT_NE(text.find("1-" + std::to_string(opener.StageIndex + 1)), std::string::npos) << text;
    // The localization key counts from zero, so AREA_1 is the second area, the one that was
    // tapped.
    EXPECT_NE(text.find(LocalizationModel::GetLocalizedString("AREA_1")), std::string::npos) << text;
    EXPECT_EQ(map->SelectedArea(), 0) << "the selection stays";
}

TEST_F(WorldMap, AWinHidesTheNewRowUntilTheScreenOpensThenAnimatesItInUnderABlocker) {
    Campaign().UpdateStarsInStage({0, 0, 0}, 3, true);  // as a battle's end records it
    ASSERT_TRUE(Campaign().IsStageUnlocked(0, 0, 1));
    // Invoking the delegate lets the map react as it does on a return from battle, without a
    // battle having to be played.
    GameController::instance()->GameStateChangedDelegate.Invoke(GameState::Menu);
    ASSERT_EQ(Rows(), (std::vector<std::string>{"[0-0-1]", "[0-0-0]"}));
    EXPECT_FALSE(map->GetStageListItem(0)->gameObject().ActiveSelf()) << "the new row waits";
    EXPECT_EQ(LitStars(*map->GetStageListItem(1)), 0) << "the won row's stars wait";

    TransitionAnimation::instance()->OnScreenOpen.Invoke();
    EXPECT_TRUE(ScreenBlocker::IsBlockerActive());
    // No frame has run since the screen opened: the blocker and the stars must come from the
    // handler itself, before a tap could get in between.
    EXPECT_EQ(LitStars(*map->GetStageListItem(1)), 3);
    ASSERT_TRUE(RunUntil([&] { return !ScreenBlocker::IsBlockerActive(); }, 300)) << "the blocker goes with the animation";
    StageListItem& fresh = *map->GetStageListItem(0);
    EXPECT_TRUE(fresh.gameObject().ActiveSelf());
    Frames(40);  // the row's growth
    EXPECT_FLOAT_EQ(fresh.transform().LocalScale().x, 1);
    EXPECT_EQ(fresh.baseStageListItem->battleButtonText->cachedText, "BATTLE");
    EXPECT_FLOAT_EQ(map->stageListFillerLayoutElement->minHeight, 0);
}

TEST_F(WorldMap, ANewlyOpenedAreaTremblesLightsUpAndBurstsOpenOnceTheScreenOpens) {
    ASSERT_NE(map->areaUnlockedAnimation.Get(), nullptr) << "the map holds the area unlock";
    ASSERT_GT(map->areas.size(), 1u);
    engine::SpriteRenderer& area = *map->areas[1].areaSprites;
    // Place and size are taken before anything plays, as the end of the animation is compared with
    // them exactly.
    const engine::Vec3 rest = area.transform().LocalPosition();
    const engine::Vec3 size = area.transform().LocalScale();
    Campaign().UnlockStage(1, 0, 0, false);  // the second area's first stage, as the last win of the first opens it
    GameController::instance()->GameStateChangedDelegate.Invoke(GameState::Menu);
    Frames(5);
    // The red part of addColor serves as the measure of the light: 0 is unlit, and about 0.5 is
    // expected halfway.
    EXPECT_EQ(area.addColor.r, 0) << "nothing plays behind the closed screen";

    TransitionAnimation::instance()->OnScreenOpen.Invoke();
    EXPECT_EQ(map->areaUnlockedAnimation->Sprite().Get(), &area) << "the area just opened";
    Frames(60);  // a second in: half lit, trembling
    EXPECT_GT(area.addColor.r, 0.3f);
    EXPECT_LT(area.addColor.r, 0.7f);
    const engine::Vec3 offset = area.transform().LocalPosition() - rest;
    EXPECT_LE(std::abs(offset.x), AreaUnlockedAnimation::shakeAmount);
    EXPECT_LE(std::abs(offset.y), AreaUnlockedAnimation::shakeAmount);
    EXPECT_TRUE(map->areaUnlockedAnimation->implodePS->IsPlaying()) << "light gathers";

    Frames(60 + 55);  // past the burst's pop
    EXPECT_EQ(area.addColor, (engine::Color{0, 0, 0, 1})) << "in its own colours";
    EXPECT_EQ(area.color, engine::Color::White());
    EXPECT_EQ(area.transform().LocalPosition(), rest) << "still again";
    // The comparison has no tolerance, so the animation must put the stored size back; scaling up
    // and down again could leave a rounding error.
    EXPECT_EQ(area.transform().LocalScale(), size) << "back to its size exactly";
    EXPECT_TRUE(map->areaUnlockedAnimation->explodePS->gameObject().ActiveSelf()) << "it burst";

    // Nothing was unlocked since the last opening, so the first one must have used up the waiting
    // unlock.
    TransitionAnimation::instance()->OnScreenOpen.Invoke();
    Frames(10);
    EXPECT_EQ(area.addColor, (engine::Color{0, 0, 0, 1})) << "an unlock plays once";
}

// ---- the road -----------------------------------------------------------------------------

TEST_F(WorldMap, APlayerPlaysTheFirstTwoStagesFromTheMapAndFindsTheNextStageOpen) {
    // The heroes' cap is the player's level, without the floor below it: the first hero is at
    // it after each battle, so no warning that it could level up stands in the road.
    ServerVarsModel::MaxHeroLevelBeforeLimit = 1;
    engine::GameObject* hand = engine::GameObject::Create("AutoplayShooter");
    hand->AddComponent<AutoplayShooter>();  // its shots follow each battle's seed
    const int goldBefore = PlayerModel::instance()->Gold();
    for (int stage = 0; stage < 2; ++stage) {
        SCOPED_TRACE(stage);
        const CampaignStageKey key{0, 0, stage};
        // Fetched anew on each lap, because the return to the menu rebuilds the list and the row
        // of the lap before is gone.
        StageListItem* row = map->GetStageListItem(0);
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(row->StageKey(), key) << "the newest row is the stage to play";
        Tap(*row->GetBattleButton());
        Frames(10);
        TeamSelectPanel* team = TeamSelectPanel::Current();
        ASSERT_NE(team, nullptr) << "the battle button opens the team selection";
        Tap(ButtonNamed(team->gameObject(), TeamSelectPanel::kSelectButtonName));
        // 600 frames are ten seconds at 60 frames a second, the time allowed for leaving the map
        // and reaching the battle.
        ASSERT_TRUE(RunUntil([] { return GameController::gameState() == GameState::CoreGame; }, 600));
        // The menu state alone is not enough, as the transition may still be moving over the map.
        // The limit of 60 * 900 is 54000 frames, fifteen minutes of play at 60 frames a second.
        ASSERT_TRUE(testsupport::TapThroughTheEndOfBattle(
            Engine(), [] { return GameController::gameState() == GameState::Menu && !TransitionAnimation::IsScreenMoving(); },
            60 * 900))
            << "the battle ends and its panels lead back to the menu";
        // The unlock animation holds a blocker, and the next lap starts with a tap on the map, so
        // it has to be over first.
        ASSERT_TRUE(RunUntil([] { return !ScreenBlocker::IsBlockerActive(); }, 600));
        const CampaignStageData& played = *Campaign().GetStageData(key);
        // Fatal, unlike the checks after it: without the win the next stage stays closed and the
        // next lap has nothing to play.
        ASSERT_TRUE(played.StageCompleted) << "the first stages are won by the autoplay's shots";
        EXPECT_GE(played.StarsReceived, 1);
        EXPECT_TRUE(Campaign().IsStageUnlocked(0, 0, stage + 1));
        Frames(40);
        ASSERT_EQ(map->GetStageListItem(0)->StageKey(), (CampaignStageKey{0, 0, stage + 1})) << "the next stage is open";
        EXPECT_EQ(map->GetStageListItem(0)->baseStageListItem->battleButtonText->cachedText, "BATTLE");
        // The new stage has pushed the played one down to index 1, where a completed stage offers
        // another try.
        EXPECT_EQ(map->GetStageListItem(1)->baseStageListItem->battleButtonText->cachedText, "RETRY");
        EXPECT_EQ(LitStars(*map->GetStageListItem(1)), played.StarsReceived);
    }
    // Stars and gold are read before the restart, so that the values loaded from the save have
    // something to be compared with.
    const int stars = Campaign().GetStarsReceived(0, 0);
    const int gold = PlayerModel::instance()->Gold();
    EXPECT_GT(gold, goldBefore) << "the battles granted gold";

    Start();  // the program quits and starts again: the save holds the stars and the rewards
    // The models are asked for through instance() again, since the restart has replaced the run
    // they belonged to.
    EXPECT_EQ(MainCampaignModel::instance()->GetStarsReceived(0, 0), stars);
    EXPECT_EQ(PlayerModel::instance()->Gold(), gold);
    Tap(*TabMenu::instance()->Button(Tab::Main)->button);
    Frames(10);
    map = WorldMenu::MapOfTabMenu();
    // Two stages won and the third open but unplayed. All three rows come from the save, newest
    // first.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"[0-0-2]", "[0-0-1]", "[0-0-0]"}));
}

}  // namespace
