// A timed event's stage panels through the real game headless, on the built-in legendary-hero
// event: the team selection with the chapter's capped heroes, the lent hero, the requirements
// and the energy cost; and the auto-battle panel with its counts capped by the event's energy.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/ui/Clickable.h"
#include "src/features/campaign/StageRequirementsPanel.h"
#include "src/app/LocalizationModel.h"
#include "src/foundation/ZVText.h"
#include "src/model/GeneralizedEventModel.h"
#include "src/model/PlayerModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/ui/EventEnergyBoostPanelScript.h"
#include "src/ui/OptionsController.h"
#include "src/ui/TimeStoneBoostPanelScript.h"
#include "src/features/heroes/AutoBattlePanelScript.h"
#include "src/features/heroes/TeamSelectPanel.h"
#include "src/features/heroes/TeamSelectSlotItem.h"
#include "tests/src/features/heroes/HeroPanelFixture.h"
#include "tests/support/ScreenshotFolder.h"
#include "src/features/heroes/HeroPanels.h"

namespace {

// Drives the event's two stage panels for a player whose event energy and time stones SetUp has
// spent, so each test adds just what its case needs. EventStagePanels finds the running event and
// hands out stages it has marked unlocked. EventTeamSelect and EventAutoBattle build on it, each
// with an Open that turns a stage into its panel and steps frames before returning it. The tests
// then press buttons, read texts and sprites, and follow the requirements or refill panel that
// comes to the front.
constexpr const char* kEvent = "legendary_archmage_trials";
// Stands before the event energy amount in the cost texts of both panels.
constexpr const char* kEnergySprite = "<sprite=27>";

class EventStagePanels : public herotest::HeroPanels {
protected:
    void SetUp() override {
        HeroPanels::SetUp();
        events = GeneralizedEventModel::instance();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // event and its model without checking them again.
        ASSERT_NE(events, nullptr);
        event = events->GetEventInfo(kEvent);
        ASSERT_NE(event, nullptr) << "the built-in legendary-hero event";
        // The stages are only tried while the event runs, so an event that is not in its started
        // state stops the test here.
        ASSERT_TRUE(event->GetGeneralizedEventTimerStatus().TimeStatus == GeneralizedEvents::GeneralizedEventStatus::Started);
        // Lifts the player to the level at which the event unlocks, so that level is not what
        // holds a panel back.
        RaisePlayerLevel(event->UnlockLevel());
        // Spending the whole balance leaves nothing, which makes the amounts added later exact:
        // after adding the cost less one, the player is one short.
        Player().SpendLegendaryHeroEventEnergy(Player().LegendaryHeroEventEnergy());
        Player().SpendTimeStones(Player().TimeStones());
    }
    // Both indices count from zero, so Stage(0, 1) is the second stage of the first chapter. A
    // stage that is not found is recorded as a failure and returned as null; one that is found is
    // also marked unlocked.
    GeneralizedEventModel::StagePtr Stage(int chapter, int stage) {
        GeneralizedEventModel::StagePtr found = events->GetGeneralizedEventStageInfo(kEvent, chapter, stage);
        EXPECT_NE(found, nullptr);
        if (found) events->MarkStageUnlocked(found->Key());
        return found;
    }
    void Screenshot(const std::string& file) {
        EXPECT_TRUE(run->engine.renderer().SaveScreenshot(testsupport::ScreenshotPath(file)).Ok());
    }
    // Expected texts come from the game's own lookup, so the checks do not depend on the wording
    // behind an id.
    static std::string Local(const char* id) { return LocalizationModel::GetLocalizedString(id); }

    GeneralizedEventModel* events = nullptr;
    GeneralizedEventModel::EventPtr event;
};

// ---- team selection ------------------------------------------------------------------------

class EventTeamSelect : public EventStagePanels {
protected:
    TeamSelectPanel* Open(const GeneralizedEventModel::StagePtr& stage) {
        TeamSelectPanel* panel = ::HeroPanels::CreateGeneralizedEventStagePanel(stage);
        EXPECT_NE(panel, nullptr);
        Frames(20);
        return panel;
    }
    static bool HoldsHero(const TeamSelectPanel& panel, const std::string& heroId) {
        const TeamSelectPanel::HeroList slots = panel.SlotHeroes();
        // A slot can be empty and then holds null, so the pointer is tested before the id is read.
        return std::any_of(slots.begin(), slots.end(), [&heroId](const HeroData* hero) { return hero && hero->id() == heroId; });
    }
};

TEST_F(EventTeamSelect, ShowsTheStagesNameEnergyCostAndLentHeroAndRequiresIt) {
    GeneralizedEventModel::StagePtr stage = Stage(0, 1);
    // Fatal, because SpecialHeroID is dereferenced below and needs a stage that has one.
    ASSERT_TRUE(stage && stage->HasSpecialHero()) << "the first chapter's second stage lends a hero";
    // Exactly one battle's energy, so that the later press without the lent hero is stopped by the
    // requirements and not by a lack of energy.
    Player().AddLegendaryHeroEventEnergy(stage->Energy);
    TeamSelectPanel* panel = Open(stage);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Text(panel->signText), events->GetLocalizedStageName(*stage));
    EXPECT_EQ(Text(panel->selectButtonEnergyText), kEnergySprite + std::to_string(stage->Energy));
    EXPECT_TRUE(HoldsHero(*panel, *stage->SpecialHeroID)) << "the lent hero stands in the team";
    ASSERT_TRUE(panel->heroRequirementButton->gameObject().ActiveInHierarchy());
    EXPECT_EQ(Text(panel->requirementsLabelText), Local("REQUIREMENTS"));
    ExpectReadable();
    Screenshot("event_team_select.png");

    // The requirements list the lent hero, met while it stands in the team.
    auto lentHeroRow = [](const StageRequirementsPanel& list) {
        // The row is matched by its words rather than its position, because the list may hold
        // other requirements too. Rows without a text are passed over.
        for (const auto& row : list.Rows())
            if (row && row->requirementText &&
                row->requirementText->text().find("fights in the team") != std::string::npos)
                return row.Get();
        // The cast gives both returns of the lambda the same pointer type; a bare nullptr would
        // make the deduced types conflict.
        return static_cast<StageRequirementsListItem*>(nullptr);
    };
    Tap(*panel->heroRequirementButton);
    Frames(5);
    StageRequirementsPanel* requirements = Front<StageRequirementsPanel>();
    ASSERT_NE(requirements, nullptr);
    EXPECT_EQ(Text(requirements->title), Local("EVENT_REQUIREMENT_TITLE"));
    EXPECT_EQ(Text(requirements->requirementsLabelText), Local("EVENT_REQUIREMENT_DESC"));
    const StageRequirementsListItem* lent = lentHeroRow(*requirements);
    ASSERT_NE(lent, nullptr);
    EXPECT_EQ(lent->requirementIcon->SpriteName(), "iconCheckBundle");
    EXPECT_EQ(lent->requirementText->GetColour(), StageRequirementsListItem::requirementMetTextColour);
    Frames(5);
    ExpectReadable();
    Screenshot("event_requirements.png");
    // Closed before the second half, so the requirements panel found in front after the press is
    // the one that press opened.
    requirements->DestroyPanel();
    Frames(3);

    // Without the lent hero the press stops at the requirements, before any battle starts.
    for (HeroData* hero : panel->SlotHeroes())
        if (hero && hero->id() == *stage->SpecialHeroID) panel->RemoveHeroFromTeam(hero);
    Frames(3);
    // Makes sure the hero has really left the team; otherwise the press below would test the wrong
    // case.
    ASSERT_FALSE(HoldsHero(*panel, *stage->SpecialHeroID));
    panel->SelectButtonHandler();
    Frames(3);
    // Looked up afresh, as is the row below, because the earlier pointers belong to the panel that
    // was destroyed.
    requirements = Front<StageRequirementsPanel>();
    ASSERT_NE(requirements, nullptr);
    EXPECT_EQ(Text(requirements->title), Local("EVENT_REQUIREMENT_TITLE"));
    lent = lentHeroRow(*requirements);
    ASSERT_NE(lent, nullptr);
    EXPECT_EQ(lent->requirementIcon->SpriteName(), "iconRedX");
    EXPECT_EQ(lent->requirementText->GetColour(), StageRequirementsListItem::requirementNotMetTextColour);
    EXPECT_FALSE(panel->BattleStartTaken());
}

TEST_F(EventTeamSelect, AChaptersStarMinimumLocksTheHeroesBelowIt) {
    const GeneralizedEventModel::ChapterPtr chapter =
        *std::find_if(event->AllChapters().begin(), event->AllChapters().end(),
                      [](const GeneralizedEventModel::ChapterPtr& c) { return c->HasHeroStarRequirement(); });
    ASSERT_NE(chapter, nullptr);
    // Index 0 is the chapter's first stage; the star minimum is held by the chapter, not the
    // stage.
    GeneralizedEventModel::StagePtr stage = Stage(chapter->ChapterIndex, 0);
    TeamSelectPanel* panel = Open(stage);
    ASSERT_NE(panel, nullptr);
    int locked = 0;
    for (const auto& [id, item] : panel->HeroItems()) {
        if (!item || !item->Hero()) continue;
        // The comparison is strict, so a hero exactly at the minimum stays available: with a
        // minimum of 4, a hero of 3 stars is locked and one of 4 is not.
        const bool below = item->Hero()->stars() < chapter->HeroStarsMin;
        // Compares the two truths, so a hero locked without cause fails just as one wrongly left
        // open does.
        EXPECT_EQ(item->CurrentState() == TeamSelectHeroItem::State::Locked, below) << id;
        // The bool adds 0 or 1, counting the heroes expected to be locked.
        locked += below;
    }
    // Without at least one hero below the minimum, the loop would pass without having seen a
    // locked item.
    EXPECT_GT(locked, 0) << "the new roster has heroes below the minimum";
    EXPECT_TRUE(panel->heroRequirementButton->gameObject().ActiveInHierarchy());
}

TEST_F(EventTeamSelect, ShortOfEnergyThePressOpensTheEventsRefill) {
    GeneralizedEventModel::StagePtr stage = Stage(0, 0);
    // A cost above zero makes the shortage below real and keeps the amount added from going
    // negative.
    ASSERT_GT(stage->Energy, 0);
    // One less than a single battle costs, the narrowest shortage: for a cost of 6 the player
    // holds 5.
    Player().AddLegendaryHeroEventEnergy(stage->Energy - 1);
    TeamSelectPanel* panel = Open(stage);
    ASSERT_NE(panel, nullptr);
    panel->SelectButtonHandler();
    Frames(20);
    EXPECT_NE(Front<LegendaryHeroEventEnergyBoostPanelScript>(), nullptr);
    EXPECT_FALSE(panel->BattleStartTaken());
}

// ---- the auto-battle panel -----------------------------------------------------------------

class EventAutoBattle : public EventStagePanels {
protected:
    AutoBattlePanelScript* Open(const GeneralizedEventModel::StagePtr& stage) {
        AutoBattlePanelScript* panel = ::HeroPanels::CreateGeneralizedEventAutoBattlePanel(stage);
        EXPECT_NE(panel, nullptr);
        Frames(20);
        return panel;
    }
    // The labels keep the order of the options, OFF first, so one comparison checks every text and
    // its place.
    std::vector<std::string> Labels(const AutoBattlePanelScript& panel) {
        std::vector<std::string> labels;
        for (const auto& label : panel.autoBattleAttemptsTexts) labels.push_back(Text(label));
        return labels;
    }
};

TEST_F(EventAutoBattle, TheCountsAreCappedByTheEventsEnergyWhichTheCostLineShows) {
    GeneralizedEventModel::StagePtr stage = Stage(0, 0);
    const int cost = stage->Energy;
    ASSERT_GT(cost, 0);
    // Enough for two battles with one left over, which shows that the count rounds down: for a
    // cost of 6, 13 energy pays for 2 battles and leaves 1.
    Player().AddLegendaryHeroEventEnergy(2 * cost + 1);
    // Plenty of time stones, so the energy alone sets the cap.
    Player().AddTimeStones(20);
    AutoBattlePanelScript* panel = Open(stage);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Mode(), GameType::GeneralizedEvent);
    EXPECT_EQ(Text(panel->title), events->GetLocalizedStageName(*stage));
    // The option for three battles is chosen on purpose, as it is the one the energy cuts down;
    // its label then reads x2, like the option before it.
    TapButton(*panel, "AutoBattleOption3");
    EXPECT_EQ(Labels(*panel), (std::vector<std::string>{Local("OFF"), "x1", "x2", "x2"}));
    EXPECT_EQ(panel->AutoBattleAttempts(), 2);
    // The energy shown is for all the battles together: at a cost of 6, two battles show 12.
    EXPECT_EQ(Text(panel->autoBattleButtonCostText),
              std::string("<sprite=16> 2 ") + kEnergySprite + " " + std::to_string(2 * cost));
    // What is stored is the option's index, 3, and not the capped count of 2.
    EXPECT_EQ(OptionsController::instance()->GeneralizedEventAutoBattleDefaultIndex, 3) << "the option is remembered";
    ExpectReadable();
    Screenshot("event_auto_battle.png");

    // With the option off, the line drops its first part and shows the energy of a single battle.
    TapButton(*panel, "AutoBattleOption0");
    EXPECT_EQ(Text(panel->autoBattleButtonCostText), std::string(kEnergySprite) + " " + std::to_string(cost));
}

TEST_F(EventAutoBattle, WhatLacksOpensItsRefillWhoseClosingRefreshesTheCounts) {
    GeneralizedEventModel::StagePtr stage = Stage(0, 0);
    // Event energy stays at the zero left by SetUp, so it is the only thing lacking at the first
    // press.
    Player().AddTimeStones(20);
    AutoBattlePanelScript* panel = Open(stage);
    ASSERT_NE(panel, nullptr);
    TapButton(*panel, "AutoBattleOption1");
    // With no energy the attempts are 0, yet the labels keep their full counts instead of all
    // falling to zero.
    ASSERT_EQ(panel->AutoBattleAttempts(), 0) << "no event energy";
    EXPECT_EQ(Labels(*panel), (std::vector<std::string>{Local("OFF"), "x1", "x2", "x3"})) << "uncapped";
    TapButton(*panel, "AutoBattleButton");
    Frames(20);
    auto* refill = Front<LegendaryHeroEventEnergyBoostPanelScript>();
    ASSERT_NE(refill, nullptr) << "the event's energy refill";
    // Added while the refill is still open, enough for one battle. The chosen option asks for one,
    // so the count becomes 1 once the refill closes.
    Player().AddLegendaryHeroEventEnergy(stage->Energy);
    Tap(*refill->smallCloseButton);
    Frames(3);
    EXPECT_EQ(panel->AutoBattleAttempts(), 1) << "refreshed as the refill closed";

    // Now the energy suffices and the stones are gone, so the same button has to lead to the other
    // refill.
    Player().SpendTimeStones(Player().TimeStones());
    TapButton(*panel, "AutoBattleButton");
    Frames(20);
    EXPECT_NE(Front<TimeStoneBoostPanelScript>(), nullptr) << "then the time stones lack";
}

TEST_F(EventAutoBattle, AStageStillGivingItsLimitedRewardShowsItsTile) {
    GeneralizedEventModel::StagePtr limited;
    // The list spans the stages of all events, so the event's id is checked as well. The reward
    // must also still be remaining, since a stage that has given it out would not fit the tile
    // count below.
    for (const GeneralizedEventModel::StagePtr& stage : events->GetAllGeneralizedEventStages())
        if (stage->EventID == kEvent && stage->LimitedReward && stage->IsLimitedRewardRemaining()) {
            limited = stage;
            break;
        }
    ASSERT_NE(limited, nullptr) << "the event has a limited reward";
    AutoBattlePanelScript* withLimited = Open(limited);
    ASSERT_NE(withLimited, nullptr);
    // Counts each child of the rewards parent, so a leftover or doubled tile would show as well as
    // a lacking one.
    const size_t tiles = size_t(withLimited->rewardsParentTransform->transform().ChildCount());
    // The 1 is the limited reward's own tile: 2 first-clear rewards and 3 farm rewards, for
    // example, make 6 tiles.
    const size_t expected = limited->Rewards().size() + 1 + limited->FarmRewards.size();
    EXPECT_EQ(tiles, expected) << "first clears, the limited reward, the farm rewards";
    // Made after the panel was placed, the tiles are drawn through its camera all the same.
    for (engine::Transform* tile : withLimited->rewardsParentTransform->transform().Children())
        EXPECT_EQ(tile->gameObject().Layer(), withLimited->gameObject().Layer()) << tile->gameObject().Name();
}

}  // namespace
