#include "src/devtools/CampaignAutoplay.h"
#include "src/devtools/AutoplaySkillUse.h"

// Index: start, the road, one stage, the printed line.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <set>

#include "engine/app/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/presentation/TutorialHandView.h"
#include "src/tutorials/dialogue/DialogSystemScript.h"
#include "engine/time/Time.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/ScrollRect.h"
#include "src/foundation/ZVToolScroll.h"
#include "src/app/ABTestingModel.h"
#include "src/app/ExitStatus.h"
#include "src/app/GameController.h"
#include "src/foundation/TextLocalization.h"
#include "src/app/GameParameterTags.h"
#include "src/app/SaveModel.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/devtools/AutoplayShooter.h"
#include "src/devtools/AutoplayUpkeep.h"
#include "src/devtools/DeveloperStart.h"
#include "src/devtools/UiProbe.h"
#include "src/model/MainCampaignModel.h"
#include "src/features/store/BaseStageListItem.h"
#include "src/features/campaign/StageListItem.h"
#include "src/features/campaign/WorldMapPanel.h"
#include "src/features/events/dialogs/DialogSystem.h"
#include "src/features/events/dialogs/DialogModel.h"
#include "src/features/events/dialogs/DialogSystemController.h"
#include "src/features/store/EndGameResultRewardPanel.h"
#include "src/features/store/MainQuestRewardPanelScript.h"
#include "src/features/store/PlayerLevelUpRewardPanelScript.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/ScreenTransition.h"
#include "src/model/InventoryResponseHandler.h"
#include "src/model/tutorial/TutorialModel.h"
#include "src/tutorials/CoreGameTutorial.h"
#include "src/tutorials/battle/TutorialVictoryPanel.h"
#include "src/tutorials/menus/FirstBattleLessons.h"
#include "src/tutorials/menus/InitialBattleTutorial.h"
#include "src/ui/AlertPanelScript.h"
#include "src/features/store/DailyLoginPanelScript.h"
#include "src/ui/PanelModel.h"
#include "src/ui/TabMenu.h"
#include "src/ui/TabMenuButton.h"
#include "src/features/heroes/HeroCardAnimationScript.h"
#include "src/features/heroes/HeroInfoPanel.h"
#include "src/features/heroes/HeroUnlockedScreen.h"
#include "src/features/heroes/TeamSelectHeroItem.h"
#include "src/features/heroes/TeamSelectPanel.h"
#include "src/model/HeroModel.h"
#include "src/model/PlayerModel.h"
#include "src/features/heroes/TeamUpgradeButton.h"
#include "src/features/heroes/TeamUpgradePanel.h"

namespace {

using UiProbe::ButtonNamed;
using UiProbe::Tap;
using UiProbe::WaitUntilOrTimeout;

/// The menu at rest: no battle, no transition, no blocker, no panel, and no new hero's card
/// playing before its reveal (which a tap elsewhere, leaving the tab, would cancel).
bool MenuAtRest() {
    return GameController::gameState() == GameState::Menu && !TransitionAnimation::IsScreenMoving() &&
           !ScreenBlocker::IsBlockerActive() && PanelModel::instance() && PanelModel::instance()->ActivePanelCount() == 0 &&
           !engine::World::Current().FindObjectOfType<HeroCardAnimationScript>();
}

using UiProbe::FrontPanel;

/// What a tutorial's hand points at, when it is shown: the next tap of the player it guides.
/// A hand that leads into a campaign stage (its row's battle button, the team selection) is
/// left to the stage's own play, which taps the same buttons in the same order.
engine::GameObject* PointedAt() {
    engine::GameObject* target = TutorialHandView::ShownTarget();
    if (target && UiProbe::IsShown(*target) && !target->GetComponentInParent<BaseStageListItem>() &&
        !target->GetComponentInParent<TeamSelectPanel>())
        return target;
    // The guide's dialogue is read on by a tap anywhere.
    engine::Clickable* dialogue = Tutorials::DialogSystemScript::ShownClickArea();
    return dialogue ? &dialogue->gameObject() : nullptr;
}

/// What the first battle's skill lesson points at while shown (the skill's button, then the
/// enemy to aim it at), or null.
engine::GameObject* SkillLessonTarget() {
    const auto* guidance =
        dynamic_cast<const InitialBattleTutorial*>(TutorialModel::OfRun().GetTutorial(TutorialID::InitialBattle));
    const FirstBattleLessons* lessons = guidance ? guidance->Lessons() : nullptr;
    const TutorialHandView* hand = lessons ? lessons->SkillHand() : nullptr;
    engine::GameObject* target = hand ? hand->Target() : nullptr;
    return target && UiProbe::IsShown(*target) ? target : nullptr;
}

/// The first hero a tap on its card unlocks now: not owned, its shards enough, the gold for
/// the unlock on hand, and not yet tried by this visit to the tab (`tried`).
HeroData* UnlockableHero(const std::set<std::string>& tried) {
    HeroModel* heroes = HeroModel::instance();
    const PlayerModel* player = PlayerModel::instance();
    if (!heroes || !player) return nullptr;
    for (HeroData* hero : heroes->GetUnlockableHeroes())
        if (!tried.count(hero->id()) && player->Gold() >= heroes->GetAddStarGoldRequirements(*hero)) return hero;
    return nullptr;
}

/// The heroes in the slots of the team selection, or -1 without one.
int HeroesInSlots() {
    const TeamSelectPanel* selection = TeamSelectPanel::Current();
    if (!selection) return -1;
    int count = 0;
    for (const HeroData* hero : selection->SlotHeroes()) count += hero ? 1 : 0;
    return count;
}

bool InBattle() { return CoreGameController::instance() && GameController::gameState() == GameState::CoreGame; }

/// The map's row of the stage, shown, or null.
StageListItem* ShownRow(const CampaignStageKey& key) {
    WorldMapPanel* map = WorldMenu::MapOfTabMenu();
    if (!map) return nullptr;
    for (int i = 0; i < map->StageListItemCount(); ++i) {
        StageListItem* row = map->GetStageListItem(i);
        if (row && row->StageKey() == key && row->gameObject().ActiveInHierarchy() &&
            row->transform().LocalScale().x > 0.99f)
            return row;
    }
    return nullptr;
}

}  // namespace

// ---- start --------------------------------------------------------------------------------

CampaignAutoplay* CampaignAutoplay::Create(Request request) {
    engine::GameObject* object = DeveloperStart::CreatePersistentObject("CampaignAutoplay");
    auto* autoplay = object->AddComponent<CampaignAutoplay>();
    autoplay->request = request;
    if (engine::Renderer::HasCurrent()) autoplay->watch = engine::Renderer::Current().WatchVisibility();
    autoplay->shooter = engine::Handle<AutoplayShooter>(object->AddComponent<AutoplayShooter>());
    autoplay->shooter->playsToWin = true;
    autoplay->upkeep = engine::Handle<AutoplayUpkeep>(object->AddComponent<AutoplayUpkeep>());
    // A restart panel (the server voided the login or the sync, or stayed unreachable) waits
    // for a player's confirmation, which would start the road over on a new game. Heard from
    // the start on: a server's error often comes while the game is still loading, before the
    // road begins.
    if (GameController* spine = GameController::instance())
        autoplay->restartAsked =
            spine->RestartPanelDelegate.Subscribe([autoplay](const std::string& title, const std::string& text) {
                if (!autoplay->broken)
                    autoplay->Stop(ExitStatus::RestartAsked, "the game asks for a restart (" +
                                                                 TextLocalization::Text(title, true) + ": " +
                                                                 TextLocalization::Text(text, true) + ")");
            });
    autoplay->loaded =
        DeveloperStart::RunOnceGameLoaded("CampaignAutoplay", [autoplay] { autoplay->StartRoutine(autoplay->Drive()); });
    return autoplay;
}

std::optional<CampaignStageKey> CampaignAutoplay::NextStage() {
    MainCampaignModel* campaign = MainCampaignModel::instance();
    if (!campaign) return std::nullopt;
    for (const CampaignStageInfo* stage : campaign->GetAllCampaignStages())
        if (stage->StageKey.DifficultyIndex == int(DifficultyType::Normal) &&
            campaign->IsStageUnlocked(stage->StageKey) && !stage->StageData.StageCompleted)
            return stage->StageKey;
    return std::nullopt;
}

std::optional<CampaignStageKey> CampaignAutoplay::FarmStage(const std::vector<CampaignStageKey>& lost) {
    MainCampaignModel* campaign = MainCampaignModel::instance();
    if (!campaign) return std::nullopt;
    std::optional<CampaignStageKey> farm;
    for (const CampaignStageInfo* stage : campaign->GetAllCampaignStages())
        if (stage->StageKey.DifficultyIndex == int(DifficultyType::Normal) && stage->StageData.StageCompleted &&
            stage->StageData.StarsReceived < 3 && std::find(lost.begin(), lost.end(), stage->StageKey) == lost.end())
            farm = stage->StageKey;
    return farm;
}

CampaignStageKey CampaignAutoplay::ChooseStage(const CampaignStageKey& next) {
    if (farmsOwed <= 0 || farmsPlayed >= request.stages / 3) return next;
    const std::optional<CampaignStageKey> farm = FarmStage(lostFarms);
    if (!farm) return next;
    engine::Log::Info("[CampaignAutoplay] farming stage " + farm->ToString() + " before stage " + next.ToString() +
                      " again");
    return *farm;
}

void CampaignAutoplay::CountBattle(const CampaignStageKey& next, const CampaignStageKey& played,
                                   const engine::Dictionary& result) {
    const bool won = ZVTool::GetValueOrDefault(GameParameterTags::GameResultTag, result, std::string()) == "Pass";
    if (!(played == next)) {
        --farmsOwed;
        ++farmsPlayed;
        if (!won) lostFarms.push_back(played);
        return;
    }
    farmsOwed = won ? 0 : kFarmPerLoss;
}

void CampaignAutoplay::Break(const std::string& what) { Stop(ExitStatus::CampaignRoadBroken, what); }

void CampaignAutoplay::Stop(ExitStatus status, const std::string& what) {
    // The first stop is the run's: a wait it cut short may end in another before the quit.
    if (broken) return;
    broken = true;
    std::fprintf(stderr, "brackenfall: the campaign autoplay stopped: %s\n", what.c_str());
    engine::Engine::Current().Quit(int(status));
}

// ---- the road -----------------------------------------------------------------------------

engine::RoutineOf<bool> CampaignAutoplay::Await(std::function<bool()> ready, double seconds) {
    return WaitUntilOrTimeout(std::move(ready), seconds);
}

engine::RoutineHandle CampaignAutoplay::TapButton(engine::Clickable* button) {
    return StartRoutine(Tap(engine::Handle<engine::Clickable>(button)));
}

engine::Routine CampaignAutoplay::Drive() {
    // Start-up saves once saving is switched on: a run that cannot keep progress plays nothing.
    // A restart panel switches saving off for good: its stop ends the wait.
    const auto savable = [this] { return broken || SaveModel::CanSave(); };
    co_await Await(savable, kMenuTimeout);
    if (broken) co_return;
    if (const std::string failure = SaveModel::LastSaveFailure(); !failure.empty())
        co_return Stop(ExitStatus::DataFolderUnusable, "the game cannot be saved: " + failure);
    if (SaveModel* saves = SaveModel::instance())
        saveFailed = saves->OnFirstSaveFailure.Subscribe([this](const std::string& failure) {
            if (!broken) Stop(ExitStatus::DataFolderUnusable, "a save failed: " + failure);
        });
    if (!co_await PlayTheOpening()) co_return Break("the opening's tutorial battles did not end");
    for (int i = 0; i < request.stages && !broken; ++i) {
        const engine::RoutineHandle stage = StartRoutine(PlayStage());
        co_await engine::WaitFor(stage);
    }
    if (broken) co_return;
    engine::Log::Info("[CampaignAutoplay] at the end: " + AutoplayUpkeep::Holdings());
    engine::Engine::Current().Quit(int(ExitStatus::Done));
}

engine::RoutineOf<bool> CampaignAutoplay::PlayTheOpening() {
    const auto openingRuns = [] {
        const TutorialModel& registry = TutorialModel::OfRun();
        for (const CoreGameTutorial::Row& row : kOpeningBattles)
            if (const Tutorial* tutorial = registry.GetTutorial(row.id); tutorial && tutorial->Status == TutorialStatus::Active)
                return true;
        return false;
    };
    const double until = engine::Time::Current().GameTime() + kBattleTimeout;
    while (engine::Time::Current().GameTime() < until) {
        if (!openingRuns() && !InBattle()) co_return true;
        auto* victory = FrontPanel<Tutorials::TutorialVictoryPanel>();
        if (victory && victory->ContinueShown()) {
            co_await engine::WaitFor(TapButton(victory->yesButton.Get()));
            co_await engine::WaitSeconds(kStepPause);
        } else if (engine::GameObject* pointed = PointedAt()) {
            co_await engine::WaitFor(StartRoutine(FollowTheHand(engine::Handle<engine::GameObject>(pointed))));
        } else {
            co_await engine::WaitFrames(1);
        }
    }
    co_return false;
}

engine::Routine CampaignAutoplay::FollowTheHand(engine::Handle<engine::GameObject> pointed) {
    if (!pointed) co_return;
    // A hand on an enemy asks for the skill's pick there, which the cell selector takes by a
    // drag; anything else is tapped.
    if (pointed->GetComponent<EnemyScript>())
        co_await engine::WaitFor(StartRoutine(AutoplaySkillUse::PickAt(pointed->transform().Position().xy())));
    else
        co_await engine::WaitFor(StartRoutine(UiProbe::TapCentre(pointed)));
    co_await engine::WaitSeconds(kStepPause);
}

engine::Routine CampaignAutoplay::PlayStage() {
    if (!co_await BringTheMenuToRest()) co_return Break("the menu did not come to rest");
    const std::optional<CampaignStageKey> next = NextStage();
    if (!next) co_return Break("every unlocked campaign stage is won");
    const CampaignStageKey key = ChooseStage(*next);
    if (!co_await UnlockTheHeroes())
        co_return Break("the heroes before stage " + key.ToString() + " could not be unlocked");
    if (!co_await upkeep->StarTheHeroes())
        co_return Break("the heroes before stage " + key.ToString() + " could not be starred");

    // The main tab, then the stage's area on the map when another one is shown.
    TabMenu* tabs = TabMenu::instance();
    TabScript* mainTab = tabs ? tabs->Button(Tab::Main) : nullptr;
    if (!mainTab || !mainTab->button) co_return Break("the menu has no main tab");
    // A tap while another tab's page still slides in (a guide's walk to its tab) is lost: tapped
    // again until the main page is the one shown.
    const auto onMain = [] { return TabMenu::instance() && TabMenu::instance()->currentTab == Tab::Main; };
    for (int tap = 0; tap < kTapTries && !onMain(); ++tap) {
        if (!co_await BringTheMenuToRest()) co_return Break("the menu did not come to rest before the main tab");
        co_await engine::WaitFor(TapButton(mainTab->button.Get()));
        co_await engine::WaitSeconds(kSettle);  // the page slides in
    }
    if (!onMain()) co_return Break("the main tab takes no tap");
    // The objectives' button sits on the main page: what they pay is collected before the map.
    if (!co_await upkeep->CollectTheObjectives())
        co_return Break("the objectives before stage " + key.ToString() + " could not be collected");
    WorldMapPanel* map = WorldMenu::MapOfTabMenu();
    if (!map) co_return Break("the main tab shows no world map");
    const MainCampaignModel& campaign = *MainCampaignModel::instance();
    // A played stage costs its energy, which a run of many stages outlasts by far: the pool is
    // topped up to the stage's cost, as a tester's account is kept supplied.
    PlayerModel* player = PlayerModel::instance();
    const CampaignStageInfo* stage = MainCampaignModel::instance()->GetStageInfo(key);
    if (player && stage && player->Energy() < stage->Energy) {
        const int lacking = stage->Energy - player->Energy();
        player->AddEnergy(lacking);
        engine::Log::Info("[CampaignAutoplay] energy topped up by " + std::to_string(lacking) + " for stage " +
                          key.ToString());
    }
    // A sync that opened an area selects it in the model while the map built before it still
    // shows the area it showed: the area is tapped whenever its row is not shown.
    if (campaign.SelectedAreaIndex != key.AreaIndex || campaign.SelectedDifficultyIndex != key.DifficultyIndex ||
        !ShownRow(key)) {
        engine::Clickable* area = ButtonNamed(map->gameObject(), "AreaButton" + std::to_string(key.AreaIndex));
        if (!area) co_return Break("the map has no button for area " + std::to_string(key.AreaIndex + 1));
        co_await engine::WaitFor(TapButton(area));
    }
    const auto rowShown = [key] { return ShownRow(key) != nullptr; };
    if (!co_await Await(rowShown, kMenuTimeout)) co_return Break("the map shows no row for stage " + key.ToString());
    engine::Clickable* battle = ShownRow(key)->GetBattleButton();
    if (!battle) co_return Break("the row of stage " + key.ToString() + " has no battle button");
    // A farmed stage's row may lie beyond the map's view: scrolled to, as a player drags there.
    if (UiProbe::ClickableAtCentre(battle->gameObject()) != battle) {
        engine::GameObject* row = &ShownRow(key)->gameObject();
        if (engine::ScrollRect* scroll = row->GetComponentInParent<engine::ScrollRect>())
            ZVTool::ScrollToObject(row, scroll, scroll->content.Get(), nullptr, {.forceRebuild = true});
        co_await engine::WaitSeconds(kSettle);
    }
    // The team selection shows its upgrade button by the group it finds as it opens.
    if (ABTestingModel* ab = ABTestingModel::instance())
        ab->UpgradeFlowAbTestGroup = ABTestingModel::UpgradeFlowAbTestGroups::UpgradePanel;
    // The team selection's start. A guide's lines that open over the map take the tap: they are
    // read on, and the battle button tapped again.
    const auto teamSelection = [] { return TeamSelectPanel::Current() != nullptr; };
    for (int attempt = 0; attempt < 4 && !teamSelection(); ++attempt) {
        // A launch popup (the bundle offer) that opened over the map takes the tap: closed.
        if (FrontPanel<PanelScript>() && !teamSelection()) {
            co_await engine::WaitSeconds(kSettle);
            co_await CloseTheFrontPanel();
        }
        for (int line = 0; line < 20; ++line) {
            engine::Clickable* guide = Tutorials::DialogSystemScript::ShownClickArea();
            if (!guide) break;
            co_await engine::WaitFor(TapButton(guide));
            co_await engine::WaitSeconds(kSettle);
        }
        if (StageListItem* row = ShownRow(key); row && row->GetBattleButton())
            co_await engine::WaitFor(TapButton(row->GetBattleButton()));
        co_await Await(teamSelection, kMenuTimeout / 4);
    }
    if (!teamSelection()) co_return Break("stage " + key.ToString() + " opened no team selection");
    co_await engine::WaitSeconds(kSettle);  // the panel opens
    co_await engine::WaitFor(StartRoutine(FollowTheTeamLesson()));
    if (!co_await FillTheTeam()) co_return Break("the team for stage " + key.ToString() + " could not be filled");
    if (!co_await UpgradeTheTeam())
        co_return Break("the team upgrade before stage " + key.ToString() + " did not lead back");
    TeamSelectPanel* selection = TeamSelectPanel::Current();
    engine::Clickable* start =
        selection ? ButtonNamed(selection->gameObject(), TeamSelectPanel::kSelectButtonName) : nullptr;
    if (!start) co_return Break("the team selection has no start button");
    std::string team;
    for (const HeroData* hero : selection->SlotHeroes())
        if (hero) team += (team.empty() ? "" : ",") + hero->id();
    engine::Log::Info("[CampaignAutoplay] team for stage " + key.ToString() + ": " + team);
    battleResult.reset();
    rewards.clear();
    co_await engine::WaitFor(TapButton(start));
    if (!co_await ConfirmTheStart()) {
        const PanelScript* front = FrontPanel<PanelScript>();
        co_return Break("the start button of stage " + key.ToString() + " started no battle (the front panel: " +
                        (front ? front->gameObject().Name() : std::string("none")) + ")");
    }
    gameComplete = CoreGameController::instance()->Events().OnGameComplete.Subscribe(
        [self = engine::Handle<CampaignAutoplay>(this)](const engine::Dictionary& result) {
            if (self) self->battleResult = result;
        });

    // The battle plays itself to its end; its panels are left by their buttons.
    if (!co_await LeaveTheEndOfBattle()) co_return Break("the battle of stage " + key.ToString() + " did not end back in the menu");
    gameComplete = {};
    // A stage is reported only once its progress is on disk.
    (void)SaveModel::Save();
    if (broken) co_return;  // the save failed: the stage is not reported
    if (!SaveModel::ProgressIsOnDisk()) {
        const std::string failure = SaveModel::LastSaveFailure();
        co_return Stop(ExitStatus::DataFolderUnusable,
                       "stage " + key.ToString() + " could not be saved" + (failure.empty() ? "" : ": " + failure));
    }
    CountBattle(*next, key, *battleResult);
    PrintLine(key, *battleResult);
}

engine::RoutineOf<bool> CampaignAutoplay::UpgradeTheTeam() {
    TeamSelectPanel* selection = TeamSelectPanel::Current();
    TeamUpgradeButton* button = selection ? selection->teamUpgradeButton.Get() : nullptr;
    // Unlit (or not shown yet, before the campaign reaches the team upgrade): nothing to train.
    if (!button || !button->upgradeButton || !button->gameObject().ActiveInHierarchy() ||
        !button->FirstUpgradeableHero())
        co_return true;
    // A tap while the screen is blocked (the map's new area coming in behind the selection)
    // is lost: the tap waits for the blocker and is repeated until the panel opens.
    const auto opened = [] { return FrontPanel<TeamUpgradePanel>() != nullptr; };
    const auto unblocked = [] { return !ScreenBlocker::IsBlockerActive(); };
    const engine::Handle<TeamUpgradeButton> lit(button);
    for (int tap = 0; tap < kTapTries && !opened(); ++tap) {
        if (!co_await Await(unblocked, kMenuTimeout) || !lit || !lit->upgradeButton) break;
        co_await engine::WaitFor(TapButton(lit->upgradeButton.Get()));
        co_await Await(opened, kSettle * 5);
    }
    if (!opened()) {
        // Named with what took the tap: the team goes untrained this time.
        const engine::Clickable* over = lit && lit->upgradeButton ? UiProbe::ClickableAtCentre(lit->upgradeButton->gameObject()) : nullptr;
        engine::Log::Warning("[CampaignAutoplay] the team upgrade button takes no tap (" +
                             (over ? over->gameObject().Name() + " lies over it" : std::string("nothing there")) +
                             "): the team is not trained");
        co_return true;
    }
    co_await engine::WaitSeconds(kSettle);  // the panel opens
    TeamUpgradePanel* panel = FrontPanel<TeamUpgradePanel>();
    // A lit button may still find nothing the gold affords: the panel is only closed again.
    if (panel && panel->Planner().WereAnyHeroesUpgraded() && panel->upgradeTeamButton) {
        co_await engine::WaitFor(TapButton(panel->upgradeTeamButton.Get()));
        // The reply empties the plan and lifts the panel's blocker.
        const auto answered = [] {
            TeamUpgradePanel* front = FrontPanel<TeamUpgradePanel>();
            return front && !front->Planner().WereAnyHeroesUpgraded() && !ScreenBlocker::IsBlockerActive();
        };
        if (!co_await Await(answered, kMenuTimeout)) co_return false;
    }
    panel = FrontPanel<TeamUpgradePanel>();
    if (!panel || !panel->smallCloseButton) co_return false;
    co_await engine::WaitFor(TapButton(panel->smallCloseButton.Get()));
    const auto back = [] { return FrontPanel<TeamSelectPanel>() != nullptr; };
    if (!co_await Await(back, kMenuTimeout)) co_return false;
    co_await engine::WaitSeconds(kSettle);  // the upgrade panel closes
    co_return true;
}

engine::RoutineOf<bool> CampaignAutoplay::ConfirmTheStart() {
    // Wall-clock seconds: the start waits for the server's reply, which the headless game's
    // virtual frames do not hurry.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(kMenuTimeout);
    while (std::chrono::steady_clock::now() < until) {
        if (InBattle()) co_return true;
        // A warning (an under-levelled team, an open skill slot) is accepted and starts the
        // battle; an alert (the team not full) is acknowledged and leaves the selection open.
        AlertPanelScript* alert = FrontPanel<AlertPanelScript>();
        if (engine::Clickable* yes = alert ? ButtonNamed(alert->gameObject(), "YesButton") : nullptr) {
            co_await engine::WaitFor(TapButton(yes));
            co_await engine::WaitSeconds(kSettle);  // the alert closes
            continue;
        }
        // Refused: the selection is at the front again, its start not taken.
        TeamSelectPanel* selection = FrontPanel<TeamSelectPanel>();
        if (selection && !selection->BattleStartTaken() && !ScreenBlocker::IsBlockerActive()) {
            if (!co_await FillTheTeam()) co_return false;
            selection = TeamSelectPanel::Current();
            engine::Clickable* start =
                selection ? ButtonNamed(selection->gameObject(), TeamSelectPanel::kSelectButtonName) : nullptr;
            if (!start) co_return false;
            co_await engine::WaitFor(TapButton(start));
        }
        co_await engine::WaitSeconds(kStepPause);
    }
    co_return false;
}

engine::RoutineOf<bool> CampaignAutoplay::UnlockTheHeroes() {
    std::set<std::string> tried;  // a tap that unlocked nothing is not repeated
    while (HeroData* hero = UnlockableHero(tried)) {
        const std::string id = hero->id();
        tried.insert(id);
        const AutoplayUpkeep::CardTap tap = co_await upkeep->TapHeroCard(id);
        if (tap == AutoplayUpkeep::CardTap::NoTab) co_return false;
        if (tap == AutoplayUpkeep::CardTap::Hidden) continue;
        HeroModel* heroes = HeroModel::instance();
        const auto unlocked = [heroes, id] {
            const HeroData* record = heroes ? heroes->GetHeroData(id) : nullptr;
            return !record || record->IsUnlocked();
        };
        // The unlock's reply, then its card's animation, then the reveal, which shows its
        // continue after a wait.
        if (!co_await Await(unlocked, kMenuTimeout)) co_return false;
        engine::Log::Info("[CampaignAutoplay] unlocked " + id);
        const auto revealed = [] {
            const HeroUnlockedScreen* reveal = FrontPanel<HeroUnlockedScreen>();
            return reveal && reveal->IsContinueTimeElapsed();
        };
        if (!co_await Await(revealed, kMenuTimeout)) co_return false;
        co_await engine::WaitFor(TapButton(FrontPanel<HeroUnlockedScreen>()->continueButton.Get()));
        const auto informed = [] { return FrontPanel<HeroInfoPanel>() != nullptr; };
        if (!co_await Await(informed, kMenuTimeout)) co_return false;
        co_await engine::WaitSeconds(kSettle);  // the panel opens
        if (!co_await CloseTheFrontPanel()) co_return false;
        if (!co_await Await(MenuAtRest, kMenuTimeout)) co_return false;
    }
    co_return true;
}

engine::RoutineOf<bool> CampaignAutoplay::FillTheTeam() {
    while (true) {
        TeamSelectPanel* selection = TeamSelectPanel::Current();
        if (!selection || selection->HeroSlotsFilled()) co_return true;
        TeamSelectHeroItem* item = selection->GetAvailableHeroItem();
        engine::Clickable* button = item ? item->GetOnClickButton() : nullptr;
        if (!button) co_return true;  // no one left to add: the start's check says so
        const int before = HeroesInSlots();
        co_await engine::WaitFor(TapButton(button));
        const auto added = [before] { return HeroesInSlots() > before; };
        if (!co_await Await(added, kMenuTimeout)) co_return false;
        co_await engine::WaitSeconds(kStepPause);
    }
}

engine::Routine CampaignAutoplay::FollowTheTeamLesson() {
    const auto lesson = [] {
        const TutorialModel& registry = TutorialModel::OfRun();
        for (TutorialID id : {TutorialID::AssignableSkill, TutorialID::AssignableTrait})
            if (const Tutorial* tutorial = registry.GetTutorial(id); tutorial && tutorial->Status == TutorialStatus::Active)
                return true;
        return false;
    };
    const double until = engine::Time::Current().GameTime() + kMenuTimeout;
    while (lesson() && engine::Time::Current().GameTime() < until) {
        // The guide's line that waits for a tap first: the hand may still show on a target tapped.
        engine::GameObject* target = TutorialHandView::ShownTarget();
        if (engine::Clickable* guide = Tutorials::DialogSystemScript::ShownClickArea()) {
            co_await engine::WaitFor(TapButton(guide));
        } else if (target && UiProbe::IsShown(*target)) {
            co_await engine::WaitFor(StartRoutine(UiProbe::TapCentre(engine::Handle<engine::GameObject>(target))));
        }
        co_await engine::WaitSeconds(kStepPause);
    }
    // What the lesson opened over the selection (the skill panel, a reply's alert) is closed.
    for (int panel = 0; panel < 4 && FrontPanel<PanelScript>() && !FrontPanel<TeamSelectPanel>(); ++panel) {
        if (!co_await CloseTheFrontPanel()) break;
    }
}

engine::RoutineOf<bool> CampaignAutoplay::CloseTheFrontPanel() { return upkeep->CloseFront(); }

engine::RoutineOf<bool> CampaignAutoplay::BringTheMenuToRest() {
    const auto now = [] { return engine::Time::Current().GameTime(); };
    const double until = now() + kMenuTimeout;
    std::optional<double> restSince;
    // The front panel and since when it has stood without the road acting on it.
    engine::Handle<PanelScript> standing;
    double standingSince = now();
    while (now() < until) {
        // A tutorial on the way is followed where its hand points.
        if (engine::GameObject* pointed = PointedAt()) {
            co_await engine::WaitFor(StartRoutine(UiProbe::TapCentre(engine::Handle<engine::GameObject>(pointed))));
            co_await engine::WaitSeconds(kStepPause);
            restSince.reset();
            standing = {};
            continue;
        }
        // At rest for a while: a guide's next step (its hand on the next button, its alert)
        // comes some frames after the last one ends.
        if (MenuAtRest()) {
            if (!restSince) restSince = now();
            if (now() - *restSince > kSettle * 2) co_return true;
            co_await engine::WaitFrames(1);
            continue;
        }
        restSince.reset();
        PanelScript* front = FrontPanel<PanelScript>();
        if (front != standing.Get()) {
            standing = engine::Handle<PanelScript>(front);
            standingSince = now();
        }
        // A hero's information panel that an unlock's tutorial leaves open is read and closed.
        if (FrontPanel<HeroInfoPanel>() && !TutorialModel::OfRun().ATutorialIsActive()) {
            co_await CloseTheFrontPanel();
            continue;
        }
        if (engine::Clickable* button = EndOfBattleButton()) {
            co_await engine::WaitFor(TapButton(button));
            co_await engine::WaitSeconds(kStepPause);
            standing = {};
        } else if (front && !ScreenBlocker::IsBlockerActive() && now() - standingSince > kSettle * 3 &&
                   !dynamic_cast<HeroUnlockedScreen*>(front)) {
            // A panel that asks nothing of the road and that no guide points into (the
            // launch's bundle offer) is closed as a player closes it. A new hero's reveal
            // waits for its continue instead (above), which the guide's walk goes on from. A
            // team selection that a walk led to (the tournaments' first entry, at the level
            // that opens them) is left by its back button: the road opens its own.
            if (auto* team = dynamic_cast<TeamSelectPanel*>(front); team && team->backButton)
                co_await engine::WaitFor(TapButton(team->backButton.Get()));
            else
                co_await CloseTheFrontPanel();
            standing = {};
        } else {
            co_await engine::WaitFrames(1);
        }
    }
    co_return false;
}

engine::RoutineOf<bool> CampaignAutoplay::LeaveTheEndOfBattle() {
    engine::Handle<PanelScript> standing;
    double standingFor = 0;
    for (double waited = 0; waited < kBattleTimeout; waited += engine::Time::Current().DeltaTime()) {
        if (battleResult && MenuAtRest()) co_return true;
        // The first battle's skill lesson, which holds the aimer meanwhile, is followed where
        // its hand points; the battle's own pointing at a skill button is left to the shooter,
        // which uses the skill once it is charged.
        if (!battleResult && InBattle())
            if (engine::GameObject* pointed = SkillLessonTarget()) {
                co_await engine::WaitFor(StartRoutine(FollowTheHand(engine::Handle<engine::GameObject>(pointed))));
                continue;
            }
        // Back in the menu, a panel that asks nothing of the road and that no guide leads
        // through (a new level's offer) is closed once it has stood a while.
        PanelScript* front = battleResult && GameController::gameState() == GameState::Menu &&
                                     !TutorialModel::OfRun().ATutorialIsActive() && !EndOfBattleButton()
                                 ? FrontPanel<PanelScript>()
                                 : nullptr;
        if (front != standing.Get()) {
            standing = engine::Handle<PanelScript>(front);
            standingFor = 0;
        }
        if (front && !ScreenBlocker::IsBlockerActive() && standingFor > kSettle * 3) {
            co_await CloseTheFrontPanel();
            standing = {};
        }
        standingFor += kStepPause;
        if (engine::Clickable* button = EndOfBattleButton()) {
            if (auto* panel = button->gameObject().GetComponentInParent<EndGameResultRewardPanel>())
                rewards = panel->ItemRewardList();
            co_await engine::WaitFor(TapButton(button));
        }
        co_await engine::WaitSeconds(kStepPause);
    }
    co_return false;
}

engine::Clickable* CampaignAutoplay::StoryDialogSkipButton() {
    const Dialog::DialogModel* model = Dialog::DialogModel::instance();
    const Dialog::DialogSystemController* dialogs = model ? model->SystemController() : nullptr;
    const Dialog::DialogSystem* box = dialogs ? dialogs->CurrentDialogSystem() : nullptr;
    engine::Clickable* skip = box ? box->skipButton.Get() : nullptr;
    return skip && skip->gameObject().ActiveInHierarchy() ? skip : nullptr;
}

engine::Clickable* CampaignAutoplay::EndOfBattleButton() {
    if (auto* result = FrontPanel<EndGameResultRewardPanel>())
        return result->IsContinueShown() ? result->continueButton.Get() : nullptr;
    if (auto* rewards = FrontPanel<MainQuestRewardPanelScript>())
        return ButtonNamed(rewards->gameObject(), "ContinueButton");
    if (auto* levelUp = FrontPanel<PlayerLevelUpRewardPanelScript>())
        return ButtonNamed(levelUp->gameObject(), "CollectButton");
    // The calendar that opens at the start or back in the menus once the level unlocks it:
    // claimed, then closed, as a player would.
    if (auto* calendar = FrontPanel<DailyLoginPanelScript>()) return calendar->claimButton.Get();
    // A new hero's reveal, once its continue takes a tap.
    if (auto* reveal = FrontPanel<HeroUnlockedScreen>())
        return reveal->IsContinueTimeElapsed() ? reveal->continueButton.Get() : nullptr;
    return nullptr;
}

// ---- the printed line ---------------------------------------------------------------------

void CampaignAutoplay::PrintLine(const CampaignStageKey& key, const engine::Dictionary& result) {
    const MainCampaignModel& campaign = *MainCampaignModel::instance();
    const CampaignStageInfo* stage = campaign.GetStageInfo(key);
    const CampaignStageData* data = campaign.GetStageData(key);
    engine::Dictionary line;
    line.Set(LineKeys::StageId, stage ? stage->StageId : std::string());
    line.Set(LineKeys::StageKey, key.ToString());
    line.Set(LineKeys::Result, ZVTool::GetValueOrDefault(GameParameterTags::GameResultTag, result, std::string()));
    line.Set(LineKeys::Stars, data ? data->StarsReceived : 0);
    engine::List granted;
    for (const Item& item : rewards) granted.emplace_back(InventoryResponseHandler::ConvertToServerDict(item));
    line.Set(LineKeys::Rewards, std::move(granted));
    if (const CoreGameController* battle = CoreGameController::instance())
        line.Set(LineKeys::Seed, int64_t(battle->State().Seed));
    std::printf("%s\n", engine::ToJson(engine::Value(line), -1).c_str());
    std::fflush(stdout);
}
