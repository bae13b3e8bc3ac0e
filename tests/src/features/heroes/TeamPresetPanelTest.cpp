// The team preset panel through the real game headless, over the game's own "TeamPresetInfo":
// the default preset in front of the table's, the stored index, the arrows, and the number
// columns that edit a preset in memory.

#include <string>

#include "engine/storage/Preferences.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/InputField.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/InfoDocs.h"
#include "src/model/TeamModel.h"
#include "src/features/heroes/TeamPresetPanel.h"
#include "src/features/heroes/TeamPresetStatColumn.h"
#include "tests/src/features/heroes/HeroPanelFixture.h"
#include "src/features/heroes/HeroPanels.h"

namespace {

// Tests that depend on which preset opens write its index to the preferences before calling
// Open(), because the panel picks it up while opening. Index 0 is the default preset built from
// the last team, and the table's rows follow from 1.
class TeamPresetPanelTest : public herotest::HeroPanels {
protected:
    // The leading :: is needed because the base class is also called HeroPanels and would
    // otherwise hide the game's own. The 20 frames let the panel finish opening before it is read
    // or tapped.
    TeamPresetPanel* Open() {
        TeamPresetPanel* panel = ::HeroPanels::CreateTeamPresetPanel();
        EXPECT_NE(panel, nullptr);
        Frames(20);
        return panel;
    }
    // Counts the table's rows without the default preset. The panel therefore holds one more than
    // this, and this number is also its last valid index.
    static int TablePresets() { return InfoDocs::GetInfoDoc(TeamPresetPanel::kDocument).GetRowCount(); }
    // Field 0 is the hero's level, 1 the rank and 2 the stars.
    static std::string Field(const TeamPresetStatColumn& column, int index) {
        return column.stats[size_t(index)]->Text();
    }
};

TEST_F(TeamPresetPanelTest, TheDefaultPresetStandsBeforeTheTablesAndTheStoredIndexMayReachTheLast) {
    const int table = TablePresets();
    ASSERT_GE(table, 2);
    // The default preset takes index 0, so the row count itself is a legal index: with 2 rows the
    // presets are 0, 1 and 2.
    engine::Preferences::Default().SetInt(TeamPresetPanel::PREF_STRING, table);
    TeamPresetPanel* panel = Open();
    ASSERT_EQ(int(panel->TeamPresets().size()), table + 1);
    EXPECT_EQ(panel->TeamPresets().front().ID, TeamPresetPanel::kDefaultPresetID);
    EXPECT_EQ(panel->TeamPresets().front().EnemyLevel, 1);
    EXPECT_EQ(panel->CurrentPresetIndex(), table);
    const std::string last = panel->TeamPresets().back().ID;
    // The title counts from 1, so at the last preset the position equals the total. With 2 rows it
    // reads "3/3 : " and then the preset's ID.
    EXPECT_EQ(Text(panel->profileNameText), ZVTool::Format("{0}/{0} : {1}", table + 1, last));

    // The default preset reads as the last team, in the player's language.
    Tap(*panel->rightButton);
    // Right from the last preset wraps to index 0, shown as 1. The default preset shows a readable
    // name here in place of its ID.
    EXPECT_EQ(Text(panel->profileNameText), ZVTool::Format("1/{0} : Last team", table + 1));

    // A second opener gets the same panel, the default preset rebuilt in place, not added again.
    EXPECT_EQ(Open(), panel);
    EXPECT_EQ(int(panel->TeamPresets().size()), table + 1);
}

TEST_F(TeamPresetPanelTest, AStoredIndexBeyondThePresetsIsClamped) {
    engine::Preferences::Default().SetInt(TeamPresetPanel::PREF_STRING, 99);
    TeamPresetPanel* panel = Open();
    // An index that is too large ends up on the last preset, not back on the first.
    EXPECT_EQ(panel->CurrentPresetIndex(), TablePresets());
}

TEST_F(TeamPresetPanelTest, TheArrowsWrapAroundAndStoreTheIndex) {
    engine::Preferences::Default().SetInt(TeamPresetPanel::PREF_STRING, 0);
    TeamPresetPanel* panel = Open();
    const int count = int(panel->TeamPresets().size());
    Tap(*panel->leftButton);
    EXPECT_EQ(panel->CurrentPresetIndex(), count - 1) << "left from the first goes to the last";
    EXPECT_EQ(engine::Preferences::Default().GetInt(TeamPresetPanel::PREF_STRING, -1), count - 1);
    Tap(*panel->rightButton);
    EXPECT_EQ(panel->CurrentPresetIndex(), 0) << "right from the last goes to the first";
    // The fallback of -1 separates a stored 0 from a key that was never written.
    EXPECT_EQ(engine::Preferences::Default().GetInt(TeamPresetPanel::PREF_STRING, -1), 0);
    Tap(*panel->rightButton);
    EXPECT_EQ(panel->CurrentTeamPreset()->ID, panel->TeamPresets()[1].ID);
    // The number columns have to follow the arrows too: field 0 of the first column shows the
    // level of the new preset's first hero.
    EXPECT_EQ(panel->teamPresetStatColumns.front()->stats[0]->Text(),
              std::to_string(panel->TeamPresets()[1].HeroPresets.front()->HeroLevel));
}

TEST_F(TeamPresetPanelTest, AnEmptySlotOfTheLastTeamShowsDashesThatCannotBeEditedAndNoCard) {
    // Index 0 opens the default preset, whose columns mirror the last team slot by slot.
    engine::Preferences::Default().SetInt(TeamPresetPanel::PREF_STRING, 0);
    TeamPresetPanel* panel = Open();
    const auto last = TeamModel::instance()->LastSelectedTeam();
    ASSERT_NE(last, nullptr);
    int empty = -1, filled = -1;
    // Remembers the last empty and the last filled slot, with -1 meaning none was found. Five
    // slots with a hero only in slot 2 give empty = 4 and filled = 2; the test needs one of each.
    for (int i = 0; i < int(last->Heroes().size()); ++i) (last->Heroes()[size_t(i)] ? filled : empty) = i;
    ASSERT_GE(empty, 0);
    ASSERT_GE(filled, 0);
    const TeamPresetStatColumn& dashes = *panel->teamPresetStatColumns[size_t(empty)];
    for (int field = 0; field < TeamPresetStatColumn::kFieldCount; ++field) {
        EXPECT_EQ(Field(dashes, field), TeamPresetStatColumn::DEFAULT_FIELD_TEXT) << field;
        EXPECT_FALSE(dashes.stats[size_t(field)]->clickable->interactable) << field;
    }
    const HeroData& hero = *last->Heroes()[size_t(filled)];
    const TeamPresetStatColumn& shown = *panel->teamPresetStatColumns[size_t(filled)];
    EXPECT_EQ(Field(shown, 0), std::to_string(hero.level()));
    EXPECT_EQ(Field(shown, 1), std::to_string(hero.rank()));
    EXPECT_EQ(Field(shown, 2), std::to_string(hero.stars()));
    EXPECT_EQ(panel->HeroIDs()[size_t(filled)], hero.id());
    EXPECT_TRUE(panel->HeroIDs()[size_t(empty)].empty());

    // The cards stand in slot order: the empty slot's is hidden over its pad, the hero's shown.
    const engine::Transform& cards = panel->heroListItemContainer->transform();
    ASSERT_EQ(cards.ChildCount(), int(last->Heroes().size()));
    // A hidden card only has to be off itself, but a visible one needs its parents active as well,
    // hence the different check below.
    EXPECT_FALSE(cards.GetChild(empty)->gameObject().ActiveSelf());
    EXPECT_TRUE(cards.GetChild(filled)->gameObject().ActiveInHierarchy());
}

TEST_F(TeamPresetPanelTest, AnEditKeepsAWholeNumberAndPutsTheOldOneBackOtherwise) {
    // Index 1 is the first preset from the table, so its heroes have numbers of their own to edit.
    engine::Preferences::Default().SetInt(TeamPresetPanel::PREF_STRING, 1);
    TeamPresetPanel* panel = Open();
    TeamPresetStatColumn& column = *panel->teamPresetStatColumns.front();
    engine::InputField& stars = *column.stats[2];
    const int before = panel->CurrentTeamPreset()->HeroPresets.front()->StarLevel;

    struct Case {
        const char* typed;
        // The cases run in order on one field, so the 4 expected after each rejected entry is the
        // value left by the first case. "7x" shows that leading digits are not enough, and "12"
        // that a later valid entry is still taken.
        int kept;
    } cases[] = {{"4", 4}, {"abc", 4}, {"", 4}, {"7x", 4}, {"-", 4}, {"12", 12}};
    for (const Case& c : cases) {
        stars.ActivateInputField();
        // SetText puts the whole string in, letters included, so the decision is left to the
        // moment the field is deactivated. That is when the number is stored or the old one
        // restored.
        stars.SetText(c.typed);
        stars.DeactivateInputField();
        EXPECT_EQ(panel->CurrentTeamPreset()->HeroPresets.front()->StarLevel, c.kept) << c.typed;
        EXPECT_EQ(stars.Text(), std::to_string(c.kept)) << c.typed;
    }
    // Makes sure the preset did not already hold 12, so the last case really changed it.
    EXPECT_NE(before, 12);

    // Typing goes through the field's filter: letters never reach it.
    stars.ActivateInputField();
    stars.SetText("");
    stars.Type("3a1");
    EXPECT_EQ(stars.Text(), "31");
}

TEST_F(TeamPresetPanelTest, AnIndexOutOfRangeIsLoggedAndChangesNothing) {
    TeamPresetPanel* panel = Open();
    TeamPresetStatColumn& column = *panel->teamPresetStatColumns.front();
    // A bad index yields the same dashes as an empty slot and a log entry, so the caller gets a
    // usable text back.
    EXPECT_EQ(column.GetStatText(5), TeamPresetStatColumn::DEFAULT_FIELD_TEXT);
    EXPECT_TRUE(log.Contains("Team preset stat index 5 out of range (max is 5 currently)."));
    // Taken as a copy, because edits change the preset in place and a pointer would show the new
    // value on both sides.
    const TeamPresetPanel::HeroPreset before = *panel->CurrentTeamPreset()->HeroPresets.front();
    // Covers the lower end of the range: a negative index must not write to a neighbouring field.
    column.SetStatValue(-1, 40);
    EXPECT_EQ(panel->CurrentTeamPreset()->HeroPresets.front()->HeroLevel, before.HeroLevel);
}

TEST_F(TeamPresetPanelTest, ClosingOnlyHidesThePanelAndTellsItsOpener) {
    TeamPresetPanel* panel = Open();
    int hidden = 0;
    panel->AddDisableListener([&hidden] { ++hidden; });
    Tap(*panel->smallCloseButton);
    Frames(3);
    EXPECT_EQ(hidden, 1);
    // The panel still exists after closing and is only inactive, which is why the next Open() can
    // return the same pointer.
    ASSERT_TRUE(::HeroPanels::CurrentTeamPresetPanel());
    EXPECT_FALSE(panel->gameObject().ActiveSelf());

    // The next opener's Init drops that listener.
    EXPECT_EQ(Open(), panel);
    EXPECT_TRUE(panel->gameObject().ActiveSelf());
    panel->DestroyPanel();
    // The count stays at 1 even though the panel has now been destroyed, which shows that the
    // first opener's listener is no longer attached.
    EXPECT_EQ(hidden, 1);
}

}  // namespace
