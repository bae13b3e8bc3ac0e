// The towers as a player meets them, by taps on the real buttons found by name: the Event
// tab's tower entry (locked, then unlocked by a level-up), the tower menu it opens, its
// towers and ladder rows, the attempt counter of a spent tower, the attempt reset bought with
// tower attempt tokens through the offline backend, and the way back. Screenshots of the
// Event tab and the tower menu are saved for a person to look at (testsupport::ScreenshotPath).

#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "src/features/heroes/HeroTagListItem.h"
#include "src/features/campaign/DungeonActions.h"
#include "src/features/campaign/DungeonAttemptResetPanel.h"
#include "src/features/campaign/DungeonMenu.h"
#include "src/app/LocalizationModel.h"
#include "src/ui/OptionsController.h"
#include "src/features/heroes/AutoBattlePanelScript.h"
#include "src/features/heroes/HeroPanels.h"
#include "src/features/campaign/DungeonMenuItems.h"
#include "src/features/campaign/TowerMenuListItem.h"
#include "src/features/events/EventMenu.h"
#include "src/ui/EventMenuListItem.h"
#include "engine/ui/LayoutElement.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/ScreenTransition.h"
#include "src/app/GameController.h"
#include "src/model/PlayerModel.h"
#include "src/ui/NotificationBadgeScript.h"
#include "src/ui/TimerDisplay.h"
#include "src/net/ServerAPI.h"
#include "src/ui/TabMenu.h"
#include "src/ui/TabMenuButton.h"
#include "src/ui/TabNotificationController.h"
#include "src/ui/TabNotificationControllers.h"
#include "tests/src/features/campaign/DungeonFixture.h"
#include "tests/support/ScreenshotFolder.h"

namespace {

using std::chrono::minutes;

class TowerMenuClickThrough : public dungeontest::DungeonTest {
protected:
    void Screenshot(const char* name) {
        auto saved = run->engine.renderer().SaveScreenshot(testsupport::ScreenshotPath(name));
        EXPECT_TRUE(saved.Ok()) << saved.Error();
    }
    static PanelScript* FrontPanel() {
        std::vector<PanelScript*> open = PanelModel::instance()->GetAllPanels(true);
        return open.empty() ? nullptr : open.back();
    }
    /// What a row shows: its number, its button's text and sprite and whether it takes taps.
    struct RowLook {
        std::string number, button, sprite;
        bool interactable;
        bool operator==(const RowLook&) const = default;
    };
    static std::vector<RowLook> Rows(const DungeonMenu& menu) {
        std::vector<RowLook> rows;
        for (DungeonListItem* row : menu.ShownRows())
            rows.push_back({row->stageNumberText->text(), row->battleButtonText->text(),
                            row->battleButtonSprite->SpriteName(), row->battleButton->interactable});
        return rows;
    }
};

TEST_F(TowerMenuClickThrough, ALockedTowerEntrySaysWhenTheTowersOpenInsteadOfAnEmptyMenu) {
    Tap(*TabMenu::instance()->Button(Tab::Event)->button);
    Frames(30);
    EventMenuListItem* entry = EventMenu::OfTabMenu()->TowerSubMenuLauncher.Get();
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->lockedOverlay->ActiveSelf());
    EXPECT_TRUE(entry->lockedText->gameObject().ActiveInHierarchy()) << "the unlock level shows on the entry";
    // The description wraps before the lock and its unlock level, which stand in their own column.
    const float descriptionRight =
        entry->descriptionText->transform().Position().x + entry->descriptionText->GetRenderedWidth();
    const engine::Transform* lock = entry->lockedOverlay->transform().Find("Lock");
    ASSERT_NE(lock, nullptr);
    const float lockLeft = lock->Position().x - lock->gameObject().GetComponent<engine::SpriteRenderer>()->size.x / 2;
    const float lockedTextLeft = entry->lockedText->transform().Position().x - entry->lockedText->GetRenderedWidth() / 2;
    EXPECT_GT(entry->descriptionText->GetRenderedWidth(), 0);
    EXPECT_LE(descriptionRight, lockLeft);
    EXPECT_LE(descriptionRight, lockedTextLeft);
    Screenshot("event-tab-locked.png");

    Tap(ButtonNamed(entry->gameObject(), "TowerMenuListItem"));
    Frames(30);  // the slide in
    const engine::GameObject* opened = entry->GetTabMenu();
    EXPECT_TRUE(!opened || !opened->ActiveInHierarchy()) << "no tower menu without towers";
    PanelScript* alert = FrontPanel();
    ASSERT_NE(alert, nullptr) << "the tap is answered";
    EXPECT_EQ(alert->title->text(), "Towers Locked");
    EXPECT_EQ(alert->description->text(),
              "Towers opens at player level " + std::to_string(ServerVarsModel::DungeonUnlockLevel) + ".");
}

TEST_F(TowerMenuClickThrough, ATowerIsClimbedItsSpentAttemptsBoughtBackAndTheMenuFollows) {
    ServerVarsModel::DungeonAttemptResetDailyMax = 1;
    Tap(*TabMenu::instance()->Button(Tab::Event)->button);
    Frames(30);
    EventMenu* events = EventMenu::OfTabMenu();
    ASSERT_NE(events, nullptr);
    EventMenuListItem* entry = events->TowerSubMenuLauncher.Get();
    ASSERT_NE(entry, nullptr) << "the Event tab lists the towers";
    EXPECT_TRUE(entry->lockedOverlay->ActiveSelf()) << "below the unlock level";
    EXPECT_EQ(entry->lockedText->text(), "Unlocks at level " + std::to_string(ServerVarsModel::DungeonUnlockLevel));

    UnlockDungeons();
    PassDailyResetTo(AfterReset(0, minutes(60)));  // Monday: the first two towers open
    Frames(2);
    EXPECT_FALSE(entry->lockedOverlay->ActiveSelf());
    EXPECT_EQ(entry->statusText->text(), DungeonModel::GetLocalizedDungeonName("DungeonWorld1"))
        << "the open tower with most attempts";
    EXPECT_EQ(entry->currencyText->text(), "5");
    EXPECT_EQ(entry->notificationBadgeScript->HighPriorityNotifications(), 5);
    Screenshot("event-tab.png");

    Tap(ButtonNamed(entry->gameObject(), "TowerMenuListItem"));
    Frames(30);  // the slide in
    engine::GameObject* opened = entry->GetTabMenu();
    ASSERT_NE(opened, nullptr);
    ASSERT_TRUE(opened->ActiveInHierarchy()) << "the tap opens the tower menu";
    DungeonMenu* menu = opened->GetComponent<DungeonMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->CurrentDungeonId(), "DungeonWorld1");
    EXPECT_EQ(Rows(*menu), (std::vector<RowLook>{{"1", "Battle", "buttonOrange", true}}));
    EXPECT_EQ(menu->dungeonAttemptsRemainingCountText->text(), "3 attempts left");

    // The player taps the first tower and climbs two stages of it (as two won battles end).
    Tap(ButtonNamed(*opened, "TowerDungeonWorld0"));
    EXPECT_EQ(menu->CurrentDungeonId(), "DungeonWorld0");
    EXPECT_EQ(dungeons->LastSelectedDungeon(), "DungeonWorld0");
    Tap(ButtonNamed(*opened, "TowerDungeonWorld3"));
    EXPECT_EQ(menu->CurrentDungeonId(), "DungeonWorld0") << "a closed tower is not selected";
    dungeons->CompleteDungeonStage("DungeonWorld0", 0, 1);
    dungeons->CompleteDungeonStage("DungeonWorld0", 1, 1);
    Frames(2);
    EXPECT_EQ(Rows(*menu), (std::vector<RowLook>{{"3", "Battle", "buttonDisabled", false},
                                                 {"2", "Retry", "buttonLighterBlue", true},
                                                 {"1", "Retry", "buttonLighterBlue", true}}));
    EXPECT_EQ(menu->dungeonAttemptsRemainingCountText->text(), "0 attempts left");
    EXPECT_FLOAT_EQ(menu->dungeonAttemptsRemainingCountText->GetColour().a, DungeonMenu::FADED_ALPHA);
    EXPECT_EQ(entry->currencyText->text(), "3") << "the entry follows";
    // The hero requirement reads as a reward's column does: the tag's name clear above its icon.
    for (DungeonListItem* row : menu->ShownRows()) {
        const HeroTagListItem* tag = row->heroTagListItem.Get();
        ASSERT_TRUE(tag && tag->heroTagNameText && tag->heroTagSprite);
        EXPECT_EQ(tag->heroTagNameText->text(), "Knight");
        const engine::Rect name = tag->heroTagNameText->gameObject().GetComponent<engine::RectTransform>()->WorldRect();
        const engine::Rect icon = tag->heroTagSprite->gameObject().GetComponent<engine::RectTransform>()->WorldRect();
        EXPECT_GE(name.y, icon.y + icon.height) << "the name over the icon";
        EXPECT_GE(name.width, icon.width) << "the name has room for its words";
    }
    Screenshot("tower-menu.png");

    // The spent tower's counter offers the reset, bought with tower attempt tokens.
    PlayerModel::instance()->AddTowerAttemptTokens(ServerVarsModel::DungeonAttemptResetCost);
    const int tokens = PlayerModel::instance()->TowerAttemptTokens();
    const int diamonds = PlayerModel::instance()->Diamond();
    Tap(ButtonNamed(*FindNamed(*opened, "TowerDungeonWorld0"), "AttemptCounter"));
    Frames(10);
    auto* reset = dynamic_cast<DungeonAttemptResetPanel*>(FrontPanel());
    ASSERT_NE(reset, nullptr) << "a tower without attempts offers the reset";
    Screenshot("attempt-reset.png");
    Tap(ButtonNamed(reset->gameObject(), "BuyButton"));
    Frames(15);
    EXPECT_EQ(ServerAPI::GetQueueCount(), 0u) << "the offline backend answered";
    EXPECT_EQ(dungeons->GetRemainingAttemptsInDungeon("DungeonWorld0"), 2);
    EXPECT_EQ(dungeons->AttemptResetsAvailable, 0);
    EXPECT_EQ(PlayerModel::instance()->TowerAttemptTokens(), tokens - ServerVarsModel::DungeonAttemptResetCost)
        << "the tokens paid";
    EXPECT_EQ(PlayerModel::instance()->Diamond(), diamonds) << "not the diamonds";
    EXPECT_EQ(FrontPanel(), nullptr) << "the panel closed";
    EXPECT_EQ(Rows(*menu).front(), (RowLook{"3", "Battle", "buttonOrange", true}));

    // With no reset left, the counter offers nothing.
    dungeons->CompleteDungeonStage("DungeonWorld0", 2, 1);
    dungeons->CompleteDungeonStage("DungeonWorld0", 3, 1);
    Tap(ButtonNamed(*FindNamed(*opened, "TowerDungeonWorld0"), "AttemptCounter"));
    Frames(10);
    EXPECT_EQ(FrontPanel(), nullptr);

    Tap(ButtonNamed(*opened, EventMenuListItem::kBackButtonName));
    Frames(30);  // the slide out
    EXPECT_FALSE(opened->ActiveSelf()) << "the back button leaves the tower menu";
}

// A won battle that opened the next stage, seen back in the tower menu: nothing moves until
// the screen has opened, then a space grows over the ladder and the new row pops in.
TEST_F(TowerMenuClickThrough, AStageABattleOpenedPopsInOnceTheScreenHasOpened) {
    UnlockDungeons();
    PassDailyResetTo(AfterReset(0, minutes(60)));
    Frames(15);  // the calendar the level-up opened is still closing and would take the tap
    Tap(*TabMenu::instance()->Button(Tab::Event)->button);
    Frames(30);
    EventMenuListItem* entry = EventMenu::OfTabMenu()->TowerSubMenuLauncher.Get();
    ASSERT_NE(entry, nullptr);
    Tap(ButtonNamed(entry->gameObject(), "TowerMenuListItem"));
    Frames(30);  // the slide in
    engine::GameObject* opened = entry->GetTabMenu();
    ASSERT_NE(opened, nullptr);
    DungeonMenu* menu = opened->GetComponent<DungeonMenu>();
    ASSERT_NE(menu, nullptr);
    Tap(ButtonNamed(*opened, "TowerDungeonWorld0"));

    GameController* spine = GameController::instance();
    spine->ChangeGameState(GameState::CoreGame);
    dungeons->CompleteDungeonStage("DungeonWorld0", 0, 1);  // the battle's win
    spine->ChangeGameState(GameState::Menu);
    Frames(2);
    ASSERT_EQ(menu->ShownRows().size(), 1u) << "the new top row waits hidden";
    EXPECT_EQ(menu->ShownRows().front()->stageNumberText->text(), "1");
    EXPECT_TRUE(ScreenBlocker::IsBlockerActive()) << "no taps until it has started";

    TransitionAnimation::instance()->OnScreenOpen.Invoke();
    Frames(10);
    EXPECT_GT(menu->animationPlaceholder->minHeight, 0.5f) << "the space grows a frame at a time";
    EXPECT_EQ(menu->ShownRows().size(), 1u);
    Frames(25);
    ASSERT_EQ(menu->ShownRows().size(), 2u);
    EXPECT_EQ(menu->ShownRows().front()->stageNumberText->text(), "2") << "the opened stage is on top";
    EXPECT_FLOAT_EQ(menu->animationPlaceholder->minHeight, 0);
    EXPECT_FALSE(ScreenBlocker::IsBlockerActive());
    Frames(60);
    EXPECT_EQ(menu->ShownRows().front()->transform().LocalScale().x, 1) << "the row grew to its size";
}

// A quest's Go to the towers, from another tab: the towers find their own entry on the Event
// page, switch to the tab and slide the tower menu in.
TEST_F(TowerMenuClickThrough, TheWayToTheTowersFromAnotherTabOpensTheTowerMenuOnTheEventTab) {
    UnlockDungeons();
    PassDailyResetTo(AfterReset(0, minutes(60)));
    Frames(15);
    ASSERT_NE(TabMenu::instance()->currentTab, Tab::Event);
    EventMenuListItem* listed = EventMenu::OfTabMenu()->TowerSubMenuLauncher.Get();
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(EventMenuListItem::OnEventPage<TowerMenuListItem>(), listed) << "the entry the event menu listed";
    EXPECT_FALSE(listed->IsEventMenuOpen());

    DungeonMenu* menu = DungeonActions::TryGoToDungeonMenu();
    ASSERT_NE(menu, nullptr);
    Frames(30);  // the slide in
    EXPECT_EQ(TabMenu::instance()->currentTab, Tab::Event);
    EXPECT_TRUE(listed->IsEventMenuOpen());
    ASSERT_NE(listed->GetTabMenu(), nullptr);
    EXPECT_EQ(listed->GetTabMenu()->GetComponent<DungeonMenu>(), menu) << "the menu the tower entry opened";
}

TEST_F(TowerMenuClickThrough, TheEventTabsBadgeMarksTowerAttemptsLeftInUnfinishedTowers) {
    TabNotificationController* counter = TabMenu::instance()->Button(Tab::Event)->tabNotificationController.Get();
    ASSERT_NE(counter, nullptr);
    // The towers' own key: the running timed events mark the tab too once the level opens them.
    auto marked = [&] {
        return counter->CountOf(std::string(EventTabNotificationController::DUNGEON_NOTIFICATION_KEY), TabNotificationType::Important);
    };
    EXPECT_EQ(marked(), 0) << "locked towers mark nothing";
    UnlockDungeons();
    EXPECT_EQ(marked(), 1) << "Monday: attempts in both towers of the day";
    // The second tower of the day climbed to its top: its last attempt counts no more.
    for (int stage = 0; stage < 3; ++stage) dungeons->CompleteDungeonStage("DungeonWorld1", stage, 1);
    EXPECT_EQ(marked(), 1) << "the first tower still has attempts";
    dungeons->CompleteDungeonStage("DungeonWorld0", 0, 1);
    dungeons->CompleteDungeonStage("DungeonWorld0", 1, 1);
    ASSERT_EQ(dungeons->GetIncompleteDungeonTotalAttemptsRemaining(), 0);
    EXPECT_EQ(marked(), 0) << "every attempt spent";
}

TEST_F(TowerMenuClickThrough, ACompletedTowerStagesAutoBattleCountsTheTowersAttemptsAndPaysInTimeStones) {
    UnlockDungeons();
    PlayerModel* player = PlayerModel::instance();
    player->AddTimeStones(10);
    const int stones = player->TimeStones();
    const int gold = player->Gold();
    dungeons->CompleteDungeonStage("DungeonWorld1", 0, 1);
    ASSERT_EQ(dungeons->GetRemainingAttemptsInDungeon("DungeonWorld1"), 2);

    ::HeroPanels::CreateDungeonAutoBattlePanel(Stage("DungeonWorld1", 0));
    Frames(20);
    auto* panel = dynamic_cast<AutoBattlePanelScript*>(FrontPanel());
    ASSERT_NE(panel, nullptr) << "the tower's auto-battle opens the auto-battle panel";
    EXPECT_EQ(panel->Mode(), GameType::Dungeon);
    Tap(*panel->autoBattleAttemptsButtons.at(3));
    std::vector<std::string> labels;
    for (const auto& label : panel->autoBattleAttemptsTexts) labels.push_back(label->text());
    EXPECT_EQ(labels, (std::vector<std::string>{LocalizationModel::GetLocalizedString("OFF"), "x1", "x2", "x2"}))
        << "the tower's options, capped by its two attempts left";
    EXPECT_EQ(panel->autoBattleButtonCostText->text(), "<sprite=16> 2 <sprite=17> 2");
    EXPECT_EQ(OptionsController::instance()->DungeonAutoBattleDefaultIndex, 3);
    Screenshot("tower-auto-battle.png");

    Tap(*panel->autoBattleButton);
    Frames(10);
    EXPECT_EQ(player->TimeStones(), stones - 2);
    EXPECT_EQ(player->Gold(), gold + 2 * 100) << "the stage's farm rewards, twice";
}

}  // namespace
