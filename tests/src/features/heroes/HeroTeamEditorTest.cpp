// The hero team editor through the real game headless, opened over the player's own teams as
// the profile opens it: heroes put into positions, replacing and swapping them, the placeholders
// of the grid's last row, team switching and sorting.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Clickable.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/Team.h"
#include "src/model/TeamModel.h"
#include "src/features/heroes/HeroListItem.h"
#include "src/features/heroes/HeroTeamSelectScript.h"
#include "src/features/heroes/TeamListItem.h"
#include "tests/src/features/heroes/HeroPanelFixture.h"

namespace {

using Action = HeroTeamSelectScript::SelectedAction;

// The tests share one path: unlock some heroes, open the editor over the player's own teams, act
// on cards, positions or buttons, then compare the Team model with what the panel shows. Cards and
// positions are driven by calling the editor's handlers directly, while its buttons go through Tap
// and so respect whether they can be pressed. CurrentSelectedTeam is the live team, so a reference
// taken before an action shows the result after it. Open must come after Own for the grid to be
// built with the heroes a test needs.
class HeroTeamEditorTest : public herotest::HeroPanels {
protected:
    /// Owns the first `count` heroes of the roster.
    void Own(size_t count) {
        std::vector<HeroData*> all = heroes->GetAllHeroes();
        // Heroes in the range that are already unlocked are skipped and none is locked again, so
        // this sets a least number of owned heroes, not an exact one.
        for (size_t i = 0; i < all.size() && i < count; ++i)
            if (!all[i]->IsUnlocked()) all[i]->SetStars(all[i]->GetUnlockStar());
    }
    // The EXPECT inside does not stop the test, so a null editor is still returned and each caller
    // has to assert on it before using it.
    HeroTeamSelectScript* Open() {
        HeroTeamSelectScript* editor = HeroTeamSelectScript::OpenForPlayer();
        EXPECT_NE(editor, nullptr);
        Frames(20);
        return editor;
    }
    // An empty position becomes an empty string instead of being left out, so an index into the
    // result is the position in the team. The result is a copy and keeps the old line-up after the
    // team changes.
    static std::vector<std::string> TeamIDs(const Team& team) {
        std::vector<std::string> ids;
        for (const Team::HeroPtr& hero : team.Heroes()) ids.push_back(hero ? hero->id() : "");
        return ids;
    }
    /// An owned hero outside the team.
    HeroData* Bench(const HeroTeamSelectScript& editor, size_t which = 0) {
        // The && lets `which` count down only for heroes outside the team: with which = 1 the
        // first such hero is passed over and the second returned. Null comes back when too few are
        // on the bench.
        for (HeroData* hero : heroes->GetAllUnlockedHeroes())
            if (!editor.CurrentSelectedTeam()->ContainsHero(hero->id()) && which-- == 0) return hero;
        return nullptr;
    }
    // CardOf is dereferenced unchecked, so the hero must have a card in the grid.
    void TapCard(HeroTeamSelectScript& editor, const HeroData& hero) { editor.HeroItemPressedHandler(*editor.CardOf(hero.id())); }
    void TapPosition(HeroTeamSelectScript& editor, int slot) {
        editor.HeroMenuTeamListItemPressed(*editor.TeamListItems[size_t(slot)]);
    }
    // Placeholders that are not needed stay in emptyHeroListItems switched off, so the active ones
    // are counted and not the size of the list.
    static int Placeholders(const HeroTeamSelectScript& editor) {
        return int(std::count_if(editor.emptyHeroListItems.begin(), editor.emptyHeroListItems.end(),
                                 [](const auto& item) { return item->ActiveSelf(); }));
    }
};

TEST_F(HeroTeamEditorTest, AnOwnedHeroTappedGoesIntoTheFirstEmptyPositionAndLeavesTheGrid) {
    Own(3);
    HeroTeamSelectScript* editor = Open();
    ASSERT_NE(editor, nullptr);
    Team& team = *editor->CurrentSelectedTeam();
    // Read before the tap, because the label is rewritten when the hero joins the team.
    const std::string damageBefore = Text(editor->teamDamageText);
    HeroData* hero = Bench(*editor);
    ASSERT_NE(hero, nullptr);
    // With positions {A, null, null} this is 1. It relies on the team having a gap, since find
    // gives the size of the team when there is none.
    const auto firstEmpty = size_t(std::find(team.Heroes().begin(), team.Heroes().end(), nullptr) - team.Heroes().begin());

    TapCard(*editor, *hero);
    Frames(2);
    EXPECT_EQ(TeamIDs(team)[firstEmpty], hero->id());
    EXPECT_EQ(editor->TeamListItems[firstEmpty]->HeroID(), hero->id());
    EXPECT_FALSE(editor->CardOf(hero->id())->gameObject().ActiveSelf());
    EXPECT_TRUE(editor->Selection().IsEmpty());
    EXPECT_NE(Text(editor->teamDamageText), damageBefore);
}

TEST_F(HeroTeamEditorTest, AFullTeamPulsesAndTheTappedPositionIsReplaced) {
    const int slots = ServerVarsModel::MaxHerosPerTeam;
    // Two more than a team holds, so at least two heroes stay on the bench however the team is
    // filled, and Bench below never runs out.
    Own(size_t(slots) + 2);
    HeroTeamSelectScript* editor = Open();
    ASSERT_NE(editor, nullptr);
    Team& team = *editor->CurrentSelectedTeam();
    // The limit of slots * 2 taps ends the loop if a tap stops filling positions; the assertion
    // after it then reports the gap instead of the test hanging.
    for (int i = 0; i < slots * 2 && std::count(team.Heroes().begin(), team.Heroes().end(), nullptr) > 0; ++i)
        TapCard(*editor, *Bench(*editor));
    ASSERT_EQ(std::count(team.Heroes().begin(), team.Heroes().end(), nullptr), 0);

    HeroData* extra = Bench(*editor);
    ASSERT_NE(extra, nullptr);
    // With no gap left the tapped hero cannot be placed at once: it is held as a USE selection
    // until a position is chosen, and the pulsing positions show the choice.
    TapCard(*editor, *extra);
    EXPECT_EQ(editor->Selection().CurrentAction, Action::USE);
    for (const auto& position : editor->TeamListItems) EXPECT_TRUE(position->IsPulsating());

    // The id has to be taken before the position is tapped, as afterwards this position holds the
    // extra hero.
    const std::string replaced = TeamIDs(team)[1];
    TapPosition(*editor, 1);
    Frames(2);
    EXPECT_EQ(TeamIDs(team)[1], extra->id());
    EXPECT_TRUE(editor->CardOf(replaced)->gameObject().ActiveSelf()) << "the replaced hero is back in the grid";
    EXPECT_FALSE(editor->CardOf(extra->id())->gameObject().ActiveSelf());
    for (const auto& position : editor->TeamListItems) EXPECT_FALSE(position->IsPulsating());
}

TEST_F(HeroTeamEditorTest, TwoPositionsOfATeamSwapAndTheSameHeroTwiceClearsTheSelection) {
    Own(3);
    HeroTeamSelectScript* editor = Open();
    ASSERT_NE(editor, nullptr);
    Team& team = *editor->CurrentSelectedTeam();
    const auto ids = TeamIDs(team);
    const int filled = int(std::find_if(ids.begin(), ids.end(), [](const auto& id) { return !id.empty(); }) - ids.begin());
    // The partner position may be empty. If the first hero sits at 2, the partner is 0, which has
    // no hero, and the swap is then a plain move; the checks below hold either way because an
    // empty position compares as an empty string.
    const int other = filled == 0 ? 1 : 0;

    TapPosition(*editor, filled);
    EXPECT_EQ(editor->Selection().CurrentAction, Action::SWAP);
    EXPECT_TRUE(editor->TeamListItems[size_t(filled)]->IsDimmedOut());
    TapPosition(*editor, filled);
    EXPECT_TRUE(editor->Selection().IsEmpty());

    // The selection was cleared by the second tap, so the position is picked again before the
    // swap.
    TapPosition(*editor, filled);
    TapPosition(*editor, other);
    EXPECT_EQ(TeamIDs(team)[size_t(other)], ids[size_t(filled)]);
    EXPECT_EQ(TeamIDs(team)[size_t(filled)], ids[size_t(other)]);
    EXPECT_EQ(editor->TeamListItems[size_t(other)]->HeroID(), ids[size_t(filled)]);
    EXPECT_TRUE(editor->Selection().IsEmpty());
}

TEST_F(HeroTeamEditorTest, RemovingATeamHeroReturnsItsCardAndAGridHeroIsNotRemoved) {
    Own(2);
    HeroTeamSelectScript* editor = Open();
    ASSERT_NE(editor, nullptr);
    Team& team = *editor->CurrentSelectedTeam();
    const auto ids = TeamIDs(team);
    const int filled = int(std::find_if(ids.begin(), ids.end(), [](const auto& id) { return !id.empty(); }) - ids.begin());
    // Selecting the position first is what makes the remove button usable.
    TapPosition(*editor, filled);
    Tap(*editor->TeamRemoveButton);
    Frames(2);
    EXPECT_TRUE(TeamIDs(team)[size_t(filled)].empty());
    EXPECT_TRUE(editor->CardOf(ids[size_t(filled)])->gameObject().ActiveSelf());

    // Without a team hero selected the button takes no tap: the handler, reached anyway, logs.
    EXPECT_FALSE(editor->TeamRemoveButton->interactable);
    TapCard(*editor, *Bench(*editor));  // a grid hero that fills the emptied position
    Frames(2);
    const auto before = TeamIDs(team);
    Tap(*editor->TeamRemoveButton);
    Frames(2);
    EXPECT_EQ(TeamIDs(team), before);
    EXPECT_FALSE(log.Contains("Should not be able to access the remove function"));
    // Calling the handler directly passes by the button's interactable state and reaches the
    // handler's own guard.
    editor->TeamRemoveHeroHandler();
    EXPECT_TRUE(log.Contains("Should not be able to access the remove function without a hero selected"));
}

TEST_F(HeroTeamEditorTest, PlaceholdersCompleteTheLastRowOfTheOwnedHeroes) {
    struct Case {
        size_t owned;
        int placeholders;
    };
    // One owned hero sits in the team; the grid shows the others.
    for (const Case& c : {Case{8, 1}, Case{9, 0}, Case{6, 3}}) {
        Own(c.owned);
        HeroTeamSelectScript* editor = Open();
        ASSERT_NE(editor, nullptr);
        const int inTeam = int(std::count_if(editor->CurrentSelectedTeam()->Heroes().begin(),
                                             editor->CurrentSelectedTeam()->Heroes().end(),
                                             [](const auto& hero) { return hero != nullptr; }));
        const int shown = int(heroes->GetAllUnlockedHeroes().size()) - inTeam;
        // Rows hold four cards. With 7 shown, 7 % 4 = 3 and one placeholder is needed; with 8 the
        // remainder is 0, and without the separate case the formula would ask for a whole row of
        // 4.
        EXPECT_EQ(Placeholders(*editor), shown % 4 == 0 ? 0 : 4 - shown % 4) << c.owned;
        // The panel is closed so that the next case builds its grid afresh from the heroes owned
        // by then.
        editor->DestroyPanel();
        Frames(3);
    }
}

TEST_F(HeroTeamEditorTest, AHeroWithoutACardIsRefusedWhenRedrawnOrRebound) {
    HeroTeamSelectScript* editor = Open();
    ASSERT_NE(editor, nullptr);
    HeroData& listed = *heroes->GetAllHeroes().back();
    // It borrows a real hero's base info, so the unknown id is the one thing that can get it
    // refused.
    const HeroData stranger("NoSuchHero", listed.HeroBaseInfo());
    // The count is taken from the log at each call, so the second use also sees anything logged
    // since the first.
    auto refusals = [this] {
        return std::count_if(log.messages.begin(), log.messages.end(), [](const engine::LogMessage& m) {
            return m.text.find("HeroID key not in allHeroListItemDict") != std::string::npos;
        });
    };
    editor->UpdateHero(stranger);
    editor->ReplaceHeroData(stranger);
    EXPECT_EQ(refusals(), 2);
    // The copy has the same id as the listed hero, and cards are looked up by id, so it is
    // accepted although it is another object.
    HeroData rebound(listed);
    editor->ReplaceHeroData(rebound);
    editor->UpdateHero(listed);
    EXPECT_EQ(refusals(), 2) << "a hero with a card is redrawn and rebound";
}

TEST_F(HeroTeamEditorTest, SortingCyclesTheNineOrdersAndClearsTheSelection) {
    HeroTeamSelectScript* editor = Open();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->sortingType, HeroSortingType::Level);
    TapCard(*editor, *heroes->GetAllHeroes().back());
    // Eight taps from Level, the first order, reach the ninth and last one; the tap after the
    // checks wraps round.
    for (int i = 0; i < 8; ++i) Tap(*editor->SortButton);
    EXPECT_EQ(editor->sortingType, HeroSortingType::Stamina);
    EXPECT_EQ(editor->SortButtonCategoryText->cachedText, "SORTING_TYPE_Stamina");
    EXPECT_TRUE(editor->Selection().IsEmpty());
    Tap(*editor->SortButton);
    EXPECT_EQ(editor->sortingType, HeroSortingType::Level) << "wraps after the last";
}

TEST_F(HeroTeamEditorTest, TheArrowsGoRoundTheHandedTeams) {
    HeroTeamSelectScript* editor = Open();
    ASSERT_NE(editor, nullptr);
    const auto& handed = editor->CurrentReferencedTeams();
    const int teams = int(handed.size());
    ASSERT_GT(teams, 0);
    // If the two numbers were equal, wrapping at the tunable and wrapping at the number of handed
    // teams would look the same, and the loop below could not tell them apart.
    ASSERT_LT(teams, ServerVarsModel::MaxTeamsOfHeroes) << "the player's teams are fewer than the tunable allows";
    // Right round every team and back to the first, then left past the first to the last.
    for (int i = 1; i <= teams; ++i) {
        // With 3 teams the index runs 1, 2, 0. The selected team is compared by address, so it
        // must be the very object that was handed over and not a copy.
        Tap(*editor->rightArrow);
        EXPECT_EQ(editor->CurrentTeamIndex(), i % teams);
        EXPECT_EQ(editor->CurrentSelectedTeam(), handed[size_t(i % teams)].get());
    }
    Tap(*editor->leftArrow);
    EXPECT_EQ(editor->CurrentTeamIndex(), teams - 1);
    EXPECT_EQ(editor->CurrentSelectedTeam(), handed[size_t(teams - 1)].get());
    EXPECT_FALSE(log.Contains("Tried using team outside"));
    // OpenForPlayer has already initialised the editor, so this second Init is turned away with a
    // log line.
    editor->Init(0, {}, {}, {}, {}, {}, false);
    EXPECT_TRUE(log.Contains("Hero Select Script already initted don't call this again"));
}

}  // namespace
