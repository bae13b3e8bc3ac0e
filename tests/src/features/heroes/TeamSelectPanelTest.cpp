// The team selection panel of a campaign stage in a real start, driven by taps on its buttons
// and hero cards found by name: the under-levelled warning and its once-only flag, the sort
// button's cycle and the order it gives, team membership by taps and the team the back button
// saves (also after a restart), when four slots are a full team, and the select button
// starting the battle with the chosen team, once however often it is pressed.

#include <gtest/gtest.h>

#include <optional>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "src/app/GameParameterTags.h"
#include "src/battle/controller/BattleStarters.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/model/MainCampaignModel.h"
#include "src/features/store/RewardItemBackgroundScript.h"
#include "src/features/store/RewardItemScript.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/model/FormulasModel.h"
#include "src/model/TeamModel.h"
#include "src/ui/AlertPanelScript.h"
#include "src/ui/OptionsController.h"
#include "src/features/heroes/TeamSelectHeroItem.h"
#include "src/features/heroes/TeamSelectPanel.h"
#include "tests/src/features/heroes/HeroScreenFixture.h"
#include "tests/support/ScreenshotFolder.h"

namespace {

constexpr const char* kStageId = "Area00Stage00";
constexpr const char* kFirstHero = "Hero01";

class TeamSelect : public testsupport::HeroScreenTest {
protected:
    void SetUp() override {
        HeroScreenTest::SetUp();
        // Each test says its own warning flags.
        PlayerModel::instance()->AcceptedGeneralWarning = true;
        PlayerModel::instance()->AcceptedUnderleveledWarning = true;
    }

    /// A one-stage campaign whose stage has `baseLevel`; returns its record.
    CampaignStageInfo& OneStageCampaign(int baseLevel) {
        CampaignStageInfo stage;
        stage.StageId = kStageId;
        stage.BaseLevel = baseLevel;
        stage.MainTheme = "Grassland";
        stage.CastleTheme = "BossCastle1";
        MainCampaignModel::instance()->SetAreas({AreaInfo{"Area_Grassland", {DifficultyInfo{0, {stage}}}}});
        return *MainCampaignModel::instance()->GetStageInfo(0, 0, 0);
    }

    /// What the stage's opener does: the "Default" team, every owned hero, and a select that
    /// starts the stage's battle (counted in `starts`; without `startBattle` only counted).
    TeamSelectPanel& Open(const CampaignStageInfo& stage, bool startBattle = false) {
        TeamModel::TeamPtr team = TeamModel::instance()->GetOrCreateTeam("Default");
        TeamSelectPanel* panel = TeamSelectPanel::CreateCampaignPanel(
            team, heroes->GetAllUnlockedHeroes(), stage, stage.StageData,
            [this, key = stage.StageKey, startBattle](Team& chosen) {
                ++starts;
                if (startBattle) BattleStarters::StartMainStages(*GameController::instance(), key, chosen);
            });
        EXPECT_NE(panel, nullptr);
        Frames(15);  // the opening animation; the button looks come a frame after the set-up
        return *panel;
    }

    void TapNamed(TeamSelectPanel& panel, const std::string& name) {
        Tap(ButtonNamed(panel.gameObject(), name));
        Frames(2);
    }
    void TapHero(TeamSelectPanel& panel, const std::string& heroID) {
        TapNamed(panel, TeamSelectPanel::kHeroItemPrefix + heroID);
    }

    /// The front-most open panel as an alert, or null.
    static AlertPanelScript* FrontAlert() {
        std::vector<PanelScript*> open = PanelModel::instance()->GetAllPanels(true);
        return open.empty() ? nullptr : dynamic_cast<AlertPanelScript*>(open.back());
    }

    /// Owns `count` more heroes at levels count + 1, count, ... 2 (the first hero stays at 1).
    /// Unlocks `count` more heroes (only leaders or only others when `leaders` says so).
    std::vector<std::string> OwnMoreHeroes(int count, std::optional<bool> leaders = std::nullopt) {
        RaisePlayerLevel(count + 1);  // the heroes' level cap
        std::vector<std::string> owned;
        for (HeroData* hero : heroes->GetAllHeroes()) {
            if (int(owned.size()) == count) break;
            if (hero->IsUnlocked() || (leaders && hero->IsLeader() != *leaders)) continue;
            hero->SetStars(hero->GetUnlockStar());
            hero->SetLevel(count + 1 - int(owned.size()));
            owned.push_back(hero->id());
        }
        EXPECT_EQ(int(owned.size()), count);
        return owned;
    }

    /// The hero ids of the "OtherHeroes" section's cards, in the order shown.
    static std::vector<std::string> ShownOrder(TeamSelectPanel& panel) {
        std::vector<std::string> ids;
        engine::GameObject* section = FindNamed(panel.gameObject(), "OtherHeroes");
        if (!section) return ids;
        for (engine::Transform* child : section->transform().Children())
            if (auto* item = child->gameObject().GetComponent<TeamSelectHeroItem>()) ids.push_back(item->HeroID());
        return ids;
    }

    static std::vector<std::string> SlotIds(const Team& team) {
        std::vector<std::string> ids;
        for (const Team::HeroPtr& hero : team.Heroes()) ids.push_back(hero ? hero->id() : "-");
        return ids;
    }

    int starts = 0;
};

// ---- the under-levelled warning ------------------------------------------------------------

struct UnderlevelCase {
    int enemyAboveHero;  ///< the enemies' display level minus the first hero's level
    int heroLevel;
    bool warns;
};

class UnderlevelWarning : public TeamSelect, public testing::WithParamInterface<UnderlevelCase> {};

TEST_P(UnderlevelWarning, ShowsWhenTheEnemiesReachTheFirstHeroPlusTheOffsetAndBattleAcceptsItForGood) {
    const UnderlevelCase& c = GetParam();
    PlayerModel::instance()->AcceptedUnderleveledWarning = false;
    RaisePlayerLevel(c.heroLevel);  // the heroes' level cap
    Hero(kFirstHero).SetLevel(c.heroLevel);
    ASSERT_EQ(Hero(kFirstHero).level(), c.heroLevel);
    const int displayLevel = c.heroLevel + c.enemyAboveHero;
    const int baseLevel = displayLevel + ServerVarsModel::EnemyToHeroLevelAdjustment;
    ASSERT_EQ(FormulasModel::GetEnemyDisplayLevel(baseLevel), displayLevel);
    const CampaignStageInfo& stage = OneStageCampaign(baseLevel);

    TeamSelectPanel& panel = Open(stage);
    TapNamed(panel, TeamSelectPanel::kSelectButtonName);
    AlertPanelScript* warning = FrontAlert();
    if (!c.warns) {
        EXPECT_EQ(warning, nullptr) << "no warning";
        EXPECT_EQ(starts, 1);
        EXPECT_FALSE(PlayerModel::instance()->AcceptedUnderleveledWarning);
        return;
    }
    ASSERT_NE(warning, nullptr) << "the press shows the warning instead of starting";
    EXPECT_EQ(warning->title->cachedText, "UNDERLEVELED_HEROES_TITLE");
    EXPECT_EQ(warning->yesButtonText->cachedText, "BATTLE");
    EXPECT_EQ(starts, 0);
    Tap(*warning->yesButton);
    Frames(2);
    EXPECT_EQ(starts, 1) << "BATTLE completes the press";
    EXPECT_TRUE(PlayerModel::instance()->AcceptedUnderleveledWarning);

    Start();  // the flag is in the save
    EXPECT_TRUE(PlayerModel::instance()->AcceptedUnderleveledWarning);
    RaisePlayerLevel(c.heroLevel);
    Hero(kFirstHero).SetLevel(c.heroLevel);
    TeamSelectPanel& again = Open(OneStageCampaign(baseLevel));
    TapNamed(again, TeamSelectPanel::kSelectButtonName);
    EXPECT_EQ(FrontAlert(), nullptr) << "never shown again";
    EXPECT_EQ(starts, 2);
}

// The offset is ServerVarsModel::HeroUnderLeveledLevelOffset (1): level 14 against display
// level 15 warns, level 15 does not.
INSTANTIATE_TEST_SUITE_P(Levels, UnderlevelWarning,
                         testing::Values(UnderlevelCase{1, 14, true}, UnderlevelCase{0, 15, false},
                                         UnderlevelCase{5, 1, true}, UnderlevelCase{-3, 4, false}));

TEST_F(TeamSelect, ACancelledWarningStartsNothingAndComesAgainAtTheNextPress) {
    PlayerModel::instance()->AcceptedUnderleveledWarning = false;
    const CampaignStageInfo& stage = OneStageCampaign(50);
    TeamSelectPanel& panel = Open(stage);
    TapNamed(panel, TeamSelectPanel::kSelectButtonName);
    AlertPanelScript* warning = FrontAlert();
    ASSERT_NE(warning, nullptr);
    Tap(*warning->noButton);
    Frames(15);
    EXPECT_EQ(starts, 0);
    EXPECT_FALSE(PlayerModel::instance()->AcceptedUnderleveledWarning);
    TapNamed(panel, TeamSelectPanel::kSelectButtonName);
    ASSERT_NE(FrontAlert(), nullptr) << "the warning again";
    EXPECT_EQ(FrontAlert()->title->cachedText, "UNDERLEVELED_HEROES_TITLE");
}

// ---- sorting and the saved team ------------------------------------------------------------

TEST_F(TeamSelect, TheSortButtonCyclesItsFourTypesAndOrdersTheCardsByEach) {
    std::vector<std::string> owned = OwnMoreHeroes(3);
    owned.push_back(kFirstHero);  // levels 4, 3, 2, 1
    TeamSelectPanel& panel = Open(OneStageCampaign(1));
    EXPECT_EQ(panel.CurrentHeroSortingType(), HeroSortingType::Level) << "a stored Rarity opens as Level";
    EXPECT_EQ(OptionsController::instance()->GetLastHeroSortingType(HeroSortingLocation::TeamSelectGeneral),
              HeroSortingType::Level);
    EXPECT_EQ(ShownOrder(panel), owned) << "highest level first";

    auto expectedOrder = [&](HeroSortingType type) {
        std::vector<HeroData*> records;
        for (const std::string& id : owned) records.push_back(&Hero(id));
        std::stable_sort(records.begin(), records.end(), [type](const HeroData* a, const HeroData* b) {
            if (type == HeroSortingType::Name) return a->LocalizedName() < b->LocalizedName();
            const float x = HeroData::GetSortingVal(*a, type), y = HeroData::GetSortingVal(*b, type);
            return x != y ? x > y : a->id() < b->id();
        });
        std::vector<std::string> ids;
        for (const HeroData* hero : records) ids.push_back(hero->id());
        return ids;
    };
    for (HeroSortingType type : {HeroSortingType::Damage, HeroSortingType::HP, HeroSortingType::Name, HeroSortingType::Level}) {
        TapNamed(panel, TeamSelectPanel::kSortButtonName);
        ASSERT_EQ(panel.CurrentHeroSortingType(), type);
        EXPECT_EQ(panel.sortButtonText->cachedText, "SORTING_TYPE_" + ZVTool::GetEnumString(type));
        EXPECT_EQ(ShownOrder(panel), expectedOrder(type)) << ZVTool::GetEnumString(type);
    }
    TapNamed(panel, TeamSelectPanel::kSortButtonName);
    EXPECT_EQ(OptionsController::instance()->GetLastHeroSortingType(HeroSortingLocation::TeamSelectGeneral),
              HeroSortingType::Damage)
        << "the choice is remembered for the next panel";
}

TEST_F(TeamSelect, TapsChangeTheTeamOneLeaderAtATimeAndBackSavesItIntoItsRecordWhichTheNextPanelAndARestartShow) {
    const std::vector<std::string> owned = OwnMoreHeroes(2, true);
    ASSERT_TRUE(Hero(kFirstHero).IsLeader());
    TeamModel::TeamPtr team = TeamModel::instance()->GetOrCreateTeam("Default");
    ASSERT_EQ(SlotIds(*team), (std::vector<std::string>{"-", "-", kFirstHero, "-", "-"}));
    TeamSelectPanel& panel = Open(OneStageCampaign(1));
    using State = TeamSelectHeroItem::State;
    auto stateOf = [&](const std::string& id) { return panel.HeroItems().at(id)->CurrentState(); };
    ASSERT_EQ(stateOf(kFirstHero), State::Active);
    ASSERT_EQ(stateOf(owned[0]), State::LockedDuplicate) << "a second leader cannot be picked";
    TapHero(panel, owned[0]);
    EXPECT_EQ(stateOf(owned[0]), State::LockedDuplicate) << "and its tap does nothing";

    TapHero(panel, kFirstHero);  // out of the team: no leader any more
    EXPECT_EQ(stateOf(kFirstHero), State::Available);
    EXPECT_EQ(stateOf(owned[0]), State::Available);
    TapHero(panel, owned[0]);  // into the first slot, the new leader
    EXPECT_EQ(stateOf(owned[0]), State::Active);
    EXPECT_EQ(stateOf(kFirstHero), State::LockedDuplicate);
    TapHero(panel, owned[0]);  // out again
    TapHero(panel, owned[1]);
    EXPECT_EQ(stateOf(owned[1]), State::Active);
    EXPECT_EQ(stateOf(owned[0]), State::LockedDuplicate);
    EXPECT_EQ(SlotIds(*team), (std::vector<std::string>{"-", "-", kFirstHero, "-", "-"})) << "no save before back";

    TapNamed(panel, TeamSelectPanel::kBackButtonName);
    Frames(2);
    EXPECT_EQ(TeamSelectPanel::Current(), nullptr) << "back closes the panel";
    EXPECT_EQ(SlotIds(*team), (std::vector<std::string>{owned[1], "-", "-", "-", "-"}));
    EXPECT_EQ(TeamModel::instance()->LastSelectedCampaignTeam(), team);

    TeamSelectPanel& reopened = Open(OneStageCampaign(1));
    EXPECT_EQ(reopened.HeroItems().at(owned[1])->CurrentState(), State::Active);
    EXPECT_EQ(reopened.GetHeroFromSlotItem(), &Hero(owned[1]));
    TapNamed(reopened, TeamSelectPanel::kBackButtonName);

    Start();
    EXPECT_EQ(SlotIds(*TeamModel::instance()->GetOrCreateTeam("Default")),
              (std::vector<std::string>{owned[1], "-", "-", "-", "-"}))
        << "the saved team after a restart";
}

// A tap puts a hero into the first slot; a hero without a leader skill stands beside the leader.
TEST_F(TeamSelect, AHeroWithoutALeaderSkillJoinsTheLeadersTeam) {
    const std::string follower = OwnMoreHeroes(1, false).front();
    TeamSelectPanel& panel = Open(OneStageCampaign(1));
    using State = TeamSelectHeroItem::State;
    ASSERT_EQ(panel.HeroItems().at(follower)->CurrentState(), State::Available);
    TapHero(panel, follower);
    EXPECT_EQ(panel.HeroItems().at(follower)->CurrentState(), State::Active);
    EXPECT_EQ(panel.HeroItems().at(kFirstHero)->CurrentState(), State::Active) << "the leader stays";
    std::vector<std::string> inTeam;
    for (const HeroData* hero : panel.SlotHeroes()) inTeam.push_back(hero ? hero->id() : "-");
    EXPECT_EQ(inTeam, (std::vector<std::string>{follower, "-", kFirstHero, "-", "-"}));
}

// Taps alone fill the team: each tapped hero takes the first empty slot, and only once every
// slot holds a hero does a tap replace the first one.
TEST_F(TeamSelect, TapsFillTheEmptySlotsInOrderAndOnlyAFullTeamHasItsFirstHeroReplaced) {
    const std::vector<std::string> followers = OwnMoreHeroes(5, false);
    ASSERT_EQ(followers.size(), 5u);
    TeamSelectPanel& panel = Open(OneStageCampaign(1));
    auto inTeam = [&] {
        std::vector<std::string> ids;
        for (const HeroData* hero : panel.SlotHeroes()) ids.push_back(hero ? hero->id() : "-");
        return ids;
    };
    ASSERT_EQ(inTeam(), (std::vector<std::string>{"-", "-", kFirstHero, "-", "-"}));
    const std::vector<std::vector<std::string>> after = {
        {followers[0], "-", kFirstHero, "-", "-"},
        {followers[0], followers[1], kFirstHero, "-", "-"},
        {followers[0], followers[1], kFirstHero, followers[2], "-"},
        {followers[0], followers[1], kFirstHero, followers[2], followers[3]},
        {followers[4], followers[1], kFirstHero, followers[2], followers[3]},  // full: the first goes
    };
    for (size_t i = 0; i < after.size(); ++i) {
        TapHero(panel, followers[i]);
        EXPECT_EQ(inTeam(), after[i]) << "after tapping " << followers[i];
    }
    EXPECT_TRUE(panel.HeroSlotsFilled());
}

// A team holds one leader, so an unlocked second leader cannot count towards a full team: with
// five unlocked heroes of which two lead, four slots are the full team and the select starts;
// with one leader among the five, four slots are still one short.
struct FullTeamCase {
    int moreLeaders;  ///< unlocked besides the first hero (a leader)
    int moreFollowers;
    bool full;
};

class FullTeam : public TeamSelect, public testing::WithParamInterface<FullTeamCase> {};

TEST_P(FullTeam, FourSlotsWithTheLeaderAreFullOnlyWhenTheFifthUnlockedHeroIsASecondLeader) {
    const FullTeamCase& c = GetParam();
    OwnMoreHeroes(c.moreLeaders, true);
    const std::vector<std::string> followers = OwnMoreHeroes(c.moreFollowers, false);
    ASSERT_TRUE(Hero(kFirstHero).IsLeader());
    ASSERT_EQ(heroes->GetAllUnlockedHeroes().size(), 5u);
    TeamSelectPanel& panel = Open(OneStageCampaign(1));
    for (int i = 0; i < 3; ++i) TapHero(panel, followers[size_t(i)]);
    const TeamSelectPanel::HeroList slots = panel.SlotHeroes();
    ASSERT_EQ(std::count(slots.begin(), slots.end(), nullptr), 1) << "four slots filled";
    ASSERT_EQ(std::count_if(slots.begin(), slots.end(), [](const HeroData* hero) { return hero && hero->IsLeader(); }), 1);
    EXPECT_EQ(panel.HeroSlotsFilled(), c.full);

    TapNamed(panel, TeamSelectPanel::kSelectButtonName);
    AlertPanelScript* alert = FrontAlert();
    if (c.full) {
        EXPECT_EQ(alert, nullptr) << "no alert";
        EXPECT_EQ(starts, 1) << "the select starts the battle";
        return;
    }
    ASSERT_NE(alert, nullptr) << "the press is refused";
    EXPECT_EQ(alert->title->cachedText, TeamSelectPanel::MISSING_HEROES_LOCALIZATION_KEY);
    EXPECT_EQ(starts, 0);
}

INSTANTIATE_TEST_SUITE_P(Leaders, FullTeam, testing::Values(FullTeamCase{1, 3, true}, FullTeamCase{0, 4, false}),
                         [](const testing::TestParamInfo<FullTeamCase>& info) {
                             return info.param.moreLeaders ? "TwoLeaders" : "OneLeader";
                         });

TEST_F(TeamSelect, BackAfterTakingTheFirstHeroOutAndPuttingItBackSavesNothing) {
    TeamModel::TeamPtr team = TeamModel::instance()->GetOrCreateTeam("Default");
    team->SetHeroes({TeamModel::HeroRecord(kFirstHero)});  // centred: the middle slot
    int updates = 0;
    engine::Subscription counting = team->OnTeamUpdated.Subscribe([&updates](Team&) { ++updates; });
    TeamSelectPanel& panel = Open(OneStageCampaign(1));
    TapHero(panel, kFirstHero);
    TapHero(panel, kFirstHero);  // back, but into the first slot
    ASSERT_EQ(panel.HeroItems().at(kFirstHero)->CurrentState(), TeamSelectHeroItem::State::Active);
    TapNamed(panel, TeamSelectPanel::kBackButtonName);
    // The slots differ from the opening ones, and from the record: that is saved.
    EXPECT_EQ(SlotIds(*team), (std::vector<std::string>{kFirstHero, "-", "-", "-", "-"}));
    EXPECT_GT(updates, 0);

    updates = 0;
    TeamSelectPanel& second = Open(OneStageCampaign(1));
    TapHero(second, kFirstHero);
    TapHero(second, kFirstHero);  // the same first slot again
    TapNamed(second, TeamSelectPanel::kBackButtonName);
    EXPECT_EQ(updates, 0) << "the same team as when the panel opened is not written again";
}

// ---- the rewards tab -----------------------------------------------------------------------

TEST_F(TeamSelect, TheRewardsTabShowsTheFirstClearRewardsFramedThenTheFarmedOnesAndOnlyTheseOnceCleared) {
    CampaignStageInfo& stage = OneStageCampaign(1);
    stage.Rewards = {Item(ItemType::Diamond, 20), Item(ItemType::Shard, 3, std::string(kFirstHero))};
    stage.FarmRewards = {Item(ItemType::Gold, 150), Item(ItemType::PlayerXP, 12)};
    struct Case {
        int stars;
        std::vector<ItemType> shown;
        std::vector<bool> firstTime;
    };
    const Case cases[] = {
        {0, {ItemType::Diamond, ItemType::Shard, ItemType::Gold, ItemType::PlayerXP}, {true, true, false, false}},
        {2, {ItemType::Gold, ItemType::PlayerXP}, {false, false}},
    };
    for (const Case& c : cases) {
        stage.StageData.StarsReceived = c.stars;
        TeamSelectPanel& panel = Open(stage);
        TapNamed(panel, "RewardsTabButton");
        engine::GameObject* grid = FindNamed(panel.gameObject(), "RewardsGrid");
        ASSERT_NE(grid, nullptr);
        EXPECT_TRUE(grid->ActiveInHierarchy()) << "the tab shows its grid";
        std::vector<ItemType> shown;
        std::vector<bool> firstTime;
        for (engine::Transform* child : grid->transform().Children()) {
            const auto* tile = child->gameObject().GetComponent<RewardItemScript>();
            const auto* frame = child->gameObject().GetComponent<RewardItemBackgroundScript>();
            ASSERT_TRUE(tile && frame);
            shown.push_back(tile->GetItemType());
            firstTime.push_back(frame->stageListRewardContainer->ActiveSelf());
        }
        EXPECT_EQ(shown, c.shown) << c.stars << " stars";
        EXPECT_EQ(firstTime, c.firstTime) << "a first-clear reward wears its label";
        if (c.stars == 0) {
            auto saved = Engine().renderer().SaveScreenshot(testsupport::ScreenshotPath("team-select-rewards.png"));
            EXPECT_TRUE(saved) << saved.Error();
        }
        panel.DestroyPanel();
        Frames(2);
    }
}

// ---- the layout ----------------------------------------------------------------------------

// The five slots and their figures stand inside the rim of the panel's painted frame (a row as
// wide as the body hung its level chips over the rim), and a slot's leader chip has its plate
// under its words: the chip is pivoted at its foot, where a sprite of its own would be drawn.
TEST_F(TeamSelect, TheSlotsStandInsideThePanelAndTheLeaderChipsPlateLiesUnderItsWords) {
    constexpr float kFrameRim = 0.5f;
    TeamSelectPanel& panel = Open(OneStageCampaign(1));
    const auto rectOf = [&panel](const std::string& name) -> const engine::RectTransform* {
        engine::GameObject* object = FindNamed(panel.gameObject(), name);
        return object ? object->GetComponent<engine::RectTransform>() : nullptr;
    };
    const engine::RectTransform* body = rectOf("Body");
    ASSERT_NE(body, nullptr);
    const engine::Rect outer = body->WorldRect();
    for (int i = 0; i < 5; ++i)
        for (const std::string& name : {"TeamSlot" + std::to_string(i), "TeamSlotItem" + std::to_string(i)}) {
            const engine::RectTransform* slot = rectOf(name);
            ASSERT_NE(slot, nullptr) << name;
            const engine::Rect inner = slot->WorldRect();
            EXPECT_GE(inner.x, outer.x + kFrameRim) << name;
            EXPECT_LE(inner.x + inner.width, outer.x + outer.width - kFrameRim) << name;
        }

    engine::GameObject* item = FindNamed(panel.gameObject(), "TeamSlotItem0");
    ASSERT_NE(item, nullptr);
    engine::GameObject* chip = FindNamed(*item, "LeaderBonus");
    ASSERT_NE(chip, nullptr);
    engine::GameObject* plate = FindNamed(*chip, "Plate");
    engine::GameObject* words = FindNamed(*chip, "TagChip");
    ASSERT_TRUE(plate && words);
    ASSERT_NE(plate->GetComponent<engine::SpriteRenderer>(), nullptr);
    const engine::Rect chipRect = chip->GetComponent<engine::RectTransform>()->WorldRect();
    for (engine::GameObject* part : {plate, words}) {
        EXPECT_NEAR(part->transform().Position().x, chipRect.x + chipRect.width / 2, 1e-4f) << part->Name();
        EXPECT_NEAR(part->transform().Position().y, chipRect.y + chipRect.height / 2, 1e-4f) << part->Name();
    }
}

// ---- the start -----------------------------------------------------------------------------

TEST_F(TeamSelect, TheSelectButtonStartsTheCampaignBattleWithTheChosenTeamOnceHoweverOftenItIsPressed) {
    TeamModel::TeamPtr team = TeamModel::instance()->GetOrCreateTeam("Default");
    ASSERT_EQ(SlotIds(*team), (std::vector<std::string>{"-", "-", kFirstHero, "-", "-"}));
    const CampaignStageInfo& stage = OneStageCampaign(11);
    TeamSelectPanel& panel = Open(stage, true);
    TapHero(panel, kFirstHero);  // out of the middle slot
    TapHero(panel, kFirstHero);  // and into the first one
    auto saved = Engine().renderer().SaveScreenshot(testsupport::ScreenshotPath("team-select.png"));
    EXPECT_TRUE(saved) << saved.Error();

    TapNamed(panel, TeamSelectPanel::kSelectButtonName);
    // A second press while the first is being handled: the screen is closing over the panel.
    ASSERT_EQ(TeamSelectPanel::Current(), &panel);
    ASSERT_TRUE(panel.GetSelectButton()->Click()) << "the button still takes presses";
    EXPECT_EQ(starts, 1) << "but a second press does nothing";
    TapNamed(panel, TeamSelectPanel::kSelectButtonName);
    EXPECT_TRUE(panel.BattleStartTaken());
    Frames(100);  // the screen closes, the battle is handed over, the screen opens

    EXPECT_EQ(starts, 1) << "the opener's action ran once";
    ASSERT_EQ(GameController::gameState(), GameState::CoreGame);
    EXPECT_EQ(TeamSelectPanel::Current(), nullptr) << "the panel closed at the switch to the battle";
    const auto starting = std::count_if(log.messages.begin(), log.messages.end(), [](const engine::LogMessage& m) {
        return m.text.find("StartCoreGame => _StartCoreGame") != std::string::npos;
    });
    EXPECT_EQ(starting, 1) << "one battle start";
    EXPECT_FALSE(log.Contains("the screen transition is busy"));

    const engine::Dictionary& handed = CoreGameController::instance()->GameParameters();
    EXPECT_EQ(ZVTool::GetValueOrDefault(GameParameterTags::StageIDTag, handed, std::string()), kStageId);
    const engine::List slots = ZVTool::GetValueOrEmpty<engine::List>(GameParameterTags::HeroesTag, handed);
    ASSERT_EQ(slots.size(), team->Heroes().size());
    std::vector<std::string> battleIds;
    for (const engine::Value& slot : slots) {
        std::shared_ptr<HeroData> hero;
        ZVTool::TryConvert(slot, hero);
        battleIds.push_back(hero ? hero->id() : "-");
    }
    EXPECT_EQ(battleIds, (std::vector<std::string>{kFirstHero, "-", "-", "-", "-"}))
        << "the battle has the team as the slots showed it";
    EXPECT_EQ(SlotIds(*team), battleIds) << "and the team record holds it";
}

}  // namespace
