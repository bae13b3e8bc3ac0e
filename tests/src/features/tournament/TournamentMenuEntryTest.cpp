// The tournament's entry on the Event tab: offline it says that tournaments need a game server
// and a tap opens nothing; with a server, its badge counts the attempts left (the ad attempts
// once no free one is left), and a finished tournament shows the badge's mark with no number.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Clickable.h"
#include "src/features/tournament/TournamentLeaderboardPanel.h"
#include "src/features/tournament/TournamentMenuListItem.h"
#include "src/foundation/ZVText.h"
#include "src/ui/NotificationBadgeScript.h"
#include "src/ui/TabMenu.h"
#include "src/ui/TabMenuButton.h"
#include "tests/src/features/tournament/BoardPanelFixture.h"
#include "tests/src/ui/panels/PanelFixture.h"

namespace {

TournamentMenuListItem* Entry(engine::Engine& engine) {
    return engine.world().FindObjectOfType<TournamentMenuListItem>(true);
}

/// Shows the Event tab and taps the entry there, as a player does.
void TapTheEntry(engine::Engine& engine, TournamentMenuListItem& entry) {
    ASSERT_TRUE(TabMenu::instance()->Button(Tab::Event)->button->Click());
    engine.RunFrames(5);
    ASSERT_NE(entry.GetTournamentButton(), nullptr);
    entry.GetTournamentButton()->Click();
    engine.RunFrames(5);
}

class OfflineTournamentEntry : public paneltest::InTheMenus {};

TEST_F(OfflineTournamentEntry, SaysTournamentsNeedAServerAndATapOpensNothing) {
    RaisePlayerLevel(20);  // past the unlock level: only the missing server keeps it shut
    TournamentMenuListItem* entry = Entry(Engine());
    ASSERT_NE(entry, nullptr);
    entry->Refresh();
    ASSERT_TRUE(entry->lockedOverlay);
    EXPECT_TRUE(entry->lockedOverlay->ActiveSelf());
    ASSERT_TRUE(entry->lockedText);
    EXPECT_EQ(entry->lockedText->text(), "Tournaments need a game server");
    TapTheEntry(Engine(), *entry);
    EXPECT_EQ(Front<TournamentLeaderboardPanel>(), nullptr);
}

using tournamenttest::BoardPanel;

TEST_F(BoardPanel, TheEntrysBadgeCountsTheAttemptsLeftAndAFinishedTournamentShowsItsMarkOnly) {
    TournamentMenuListItem* entry = Entry(Engine());
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->notificationBadgeScript);
    ASSERT_TRUE(entry->currencyText);
    struct Case {
        const char* status;
        int attempts, ads;
        int badge;          // the badge's high-priority count
        bool mark;          // shown as the boolean mark, not a number
        const char* count;  // the attempts on the card; null: none shown
    };
    const Case cases[] = {
        {"ongoing", 3, 0, 3, false, "3"},
        {"ongoing", 0, 2, 2, false, "2"},
        {"awaiting_players", 1, 0, 1, false, "1"},
        {"ongoing", 0, 0, 0, false, "0"},
        {"finalizing", 2, 0, 0, true, nullptr},
        {"finalized", 2, 1, 1, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.status << " " << c.attempts << "+" << c.ads);
        status = c.status;
        attempts = c.attempts;
        ads = c.ads;
        Board({{"a", 90}, {"me", 60}});
        Engine().RunFrames(2);
        EXPECT_FALSE(entry->lockedOverlay->ActiveSelf());
        EXPECT_EQ(entry->notificationBadgeScript->HighPriorityNotifications(), c.badge);
        EXPECT_EQ(entry->notificationBadgeScript->DisplayBooleanAlerts(), c.mark);
        ASSERT_TRUE(entry->currencyContainer);
        EXPECT_EQ(entry->currencyContainer->ActiveSelf(), c.count != nullptr);
        if (c.count) {
            EXPECT_EQ(entry->currencyText->text(), c.count);
        }
    }
}

TEST_F(BoardPanel, WithAServerATapOnTheEntryOpensTheLeaderboard) {
    TournamentMenuListItem* entry = Entry(Engine());
    ASSERT_NE(entry, nullptr);
    TapTheEntry(Engine(), *entry);
    EXPECT_NE(Front<TournamentLeaderboardPanel>(), nullptr);
}

}  // namespace
