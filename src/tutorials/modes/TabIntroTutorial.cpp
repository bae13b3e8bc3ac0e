/*
 * Introduces a newly opened feature by leading the player to its tab, to its entry in the event
 * list if the row names one, and to a closing alert if the row has one. What differs between
 * features stands in a row of kTabIntros; the code is shared. GameLoadedHandler hooks the
 * unlocking event, StartCheck starts StartTutorial in the menus, and from there taps drive the
 * walk through OnTabChanged and OnEntryClicked to FinishWalk. routine_ holds the current step, and
 * its running state also tells OnTabChanged that a step is under way. cover_ runs beside it and
 * puts the hand and the guide aside under pop-ups.
 */
#include "src/tutorials/modes/TabIntroTutorial.h"

#include <string>
#include <vector>

#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/app/ABTestingModel.h"
#include "src/app/GameController.h"
#include "src/battle/presentation/TutorialHandView.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVToolScroll.h"
#include "src/model/DungeonModel.h"
#include "src/model/GauntletModel.h"
#include "src/model/PlayerModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/guild/GuildModel.h"
#include "src/model/tutorial/TutorialModel.h"
#include "src/ui/AlertPanelScript.h"
#include "src/ui/AlertPanels.h"
#include "src/ui/PanelModel.h"
#include "src/ui/SubMenuLauncher.h"
#include "src/ui/TabMenu.h"
#include "src/ui/TabMenuButton.h"
#include "src/ui/TopPlayerBarScript.h"
#include "src/tutorials/dialogue/DialogSystemScript.h"
#include "src/tutorials/dialogue/GuideName.h"
#include "src/tutorials/dialogue/TutorialNameInputScript.h"
#include "src/tutorials/menus/LessonCover.h"
#include "src/tutorials/menus/MenuClickStep.h"

namespace {

// Without a player model the level reads as 0.
int PlayerLevel() {
    const PlayerModel* player = PlayerModel::instance();
    return player ? player->Level() : 0;
}

// This and the other "learned" tests are asked once, at game load, to skip the tutorial; the
// "open" tests are asked again at each StartCheck.
bool TowerWon() {
    const DungeonModel* dungeons = DungeonModel::instance();
    return dungeons && dungeons->HasCompletedAnyDungeonStage();
}
bool TowersOpen() {
    const DungeonModel* dungeons = DungeonModel::instance();
    return dungeons && dungeons->AreDungeonsUnlocked;
}
bool GauntletTierReached() {
    const GauntletModel* gauntlet = GauntletModel::instance();
    return gauntlet && gauntlet->CurrentGauntletTier > 0;
}
bool GauntletOpen() {
    const GauntletModel* gauntlet = GauntletModel::instance();
    return gauntlet && gauntlet->CanPlayerSeeGauntlet();
}
bool GuildKnown() {
    const GuildModel* guilds = GuildModel::instance();
    // If the unlock level were 10, a player loading at level 10 without a guild would be taught,
    // while one loading at 11, or already in a guild, would be skipped. Someone who passes 10
    // during the session is still taught, as this is not asked again.
    return PlayerLevel() > ServerVarsModel::GuildUnlockPlayerLevel || (guilds && guilds->HasGuild());
}
bool GuildOpen() { return PlayerLevel() >= ServerVarsModel::GuildUnlockPlayerLevel; }

/// The shown button of the event list's entry named `name`, or null.
engine::Clickable* EntryButton(std::string_view name) {
    engine::GameObject* entry = engine::GameObject::Find(std::string(name));
    SubMenuLauncher* launcher = entry ? entry->GetComponent<SubMenuLauncher>() : nullptr;
    engine::Clickable* button = launcher ? launcher->GetClickButton() : nullptr;
    // A hidden button counts as missing, so the hand is not pointed at something the player cannot
    // see.
    return button && button->gameObject().ActiveInHierarchy() ? button : nullptr;
}

}  // namespace

namespace {
using Tutorials::TutorialDialogComposition;
using Tutorials::TutorialDialogPauseOption;
using Tutorials::TutorialGrandpaState;
// After a kClick line the guide goes on with the player's tap; a kWait line holds it until the
// walk calls ResumeGuide.
constexpr TutorialDialogPauseOption kClick = TutorialDialogPauseOption::PauseForClick;
constexpr TutorialDialogPauseOption kWait = TutorialDialogPauseOption::PauseForUserInput;
}  // namespace

// The kWait lines must match the walk's ResumeGuide calls. A row with an entry resumes twice, on
// the tab and on the entry, and so has two; the guild row has no entry and has one. Its name line
// is a further kWait, released by AskName. With one kWait too many, FinishWalk would wait for an
// IsFinished that does not come. Unused slots of the four stay empty and are left out by the line
// count.
const TabIntroTutorial::Row kTabIntros[3] = {
    {TutorialID::Dungeon, Tab::Event, "TowerMenuListItem", TabIntroTutorial::Hook::DungeonsUnlocked, TowerWon,
     TowersOpen, "", "", TutorialDialogComposition::GrandpaCenterLeft,
     {{{TutorialGrandpaState::Neutral, "TUTORIAL_DUNGEON_INTRO_1", kWait, SoundEnum::TootsNormal1},
       {TutorialGrandpaState::Informative, "TUTORIAL_DUNGEON_INTRO_2", kWait, SoundEnum::TootsNormal2},
       {TutorialGrandpaState::Happy, "TUTORIAL_DUNGEON_INTRO_3", kClick, SoundEnum::TootsHappy1},
       {TutorialGrandpaState::Happy, "TUTORIAL_DUNGEON_INTRO_4", kClick, SoundEnum::ActiveSkillResurrect}}},
     4,
     {},
     "Toots"},
    {TutorialID::Gauntlet, Tab::Event, "GauntletMenuListItem", TabIntroTutorial::Hook::LevelUp, GauntletTierReached,
     GauntletOpen, "GAUNTLET_BUTTON_TITLE", "GAUNTLET_TUTORIAL_POPUP_DESCRIPTION",
     TutorialDialogComposition::GrandpaCenterLeft,
     {{{TutorialGrandpaState::Happy, "GAUNTLET_TUTORIAL_1", kWait, SoundEnum::None},
       {TutorialGrandpaState::Informative, "GAUNTLET_TUTORIAL_2", kWait, SoundEnum::None},
       {TutorialGrandpaState::Informative, "GAUNTLET_TUTORIAL_3", kClick, SoundEnum::None},
       {}}},
     3,
     {},
     ""},
    {TutorialID::GuildUnlock, Tab::Guild, "", TabIntroTutorial::Hook::LevelUp, GuildKnown, GuildOpen, "", "",
     TutorialDialogComposition::GrandpaCenterMiddle,
     {{{TutorialGrandpaState::Happy, "TUTORIAL_UNLOCK_GUILD_1_A", kClick, SoundEnum::None},
       {TutorialGrandpaState::Informative, "TUTORIAL_UNLOCK_GUILD_2", kWait, SoundEnum::None},
       {TutorialGrandpaState::Informative, "TUTORIAL_UNLOCK_GUILD_3", kClick, SoundEnum::None},
       {}}},
     3,
     {TutorialGrandpaState::Happy, "TUTORIAL_UNLOCK_GUILD_1_B", kWait, SoundEnum::None},
     ""},
};

void TabIntroTutorial::Init() {
    Tutorial::Init();
    if (GameController* spine = GameController::instance())
        gameLoaded_ = spine->GameLoadedDelegate.Subscribe([this] { GameLoadedHandler(); });
}

void TabIntroTutorial::GameLoadedHandler() {
    gameLoaded_.Reset();
    // Tested before hooking, so a player who already knows the feature gets no subscription at
    // all.
    if (row_.learned()) {
        Registry().SkipTutorial(ID());
        return;
    }
    if (row_.hook == Hook::DungeonsUnlocked) {
        if (DungeonModel* dungeons = DungeonModel::instance())
            hook_ = dungeons->DungeonsUnlocked.Subscribe([this] { StartCheck(); });
    } else if (PlayerModel* player = PlayerModel::instance()) {
        hook_ = player->LevelUpDelegate.Subscribe([this](int, int, int) { StartCheck(); });
    }
    // The feature may have opened in an earlier session, in which case its event will not come
    // again; hence one check right away.
    StartCheck();
}

void TabIntroTutorial::StartCheck() {
    // hook_ stays subscribed until CleanUp, so later level-ups come through here too and must be
    // turned away once the tutorial is completed.
    if (Status == TutorialStatus::Completed || !row_.open()) return;
    if (routine_.IsValid() && engine::RoutineScheduler::Current().IsRunning(routine_)) return;
    stateChanged_.Reset();  // never waiting twice for the menus
    const auto start = [this] { routine_ = engine::RoutineScheduler::Current().Start(StartTutorial()); };
    if (GameController::gameState() == GameState::Menu) {
        start();
        return;
    }
    // A level-up can arrive outside the menus; the start is then held until the state becomes
    // Menu.
    if (GameController* spine = GameController::instance())
        stateChanged_ = spine->GameStateChangedDelegate.Subscribe([this, start](GameState state) {
            if (state != GameState::Menu) return;
            stateChanged_.Reset();
            start();
        });
}

engine::Routine TabIntroTutorial::StartTutorial() {
    TutorialModel& registry = Registry();
    // This also turns away a repeat of this same tutorial: once the hand points at the tab the
    // routine has ended, and StartCheck's running test no longer stops a further level-up.
    if (registry.ATutorialIsActive()) co_return;  // the next event or load tries again
    TabMenu* tabs = TabMenu::instance();
    TabScript* tab = tabs ? tabs->Button(row_.tab) : nullptr;
    if (!tab) {
        ZVDebug::LogError("Null error finding " + ZVTool::GetEnumString(row_.tab) + " TabScript in " +
                          ZVTool::GetEnumString(ID()) + " tutorial");
        co_return;
    }
    tab_ = engine::Handle<engine::GameObject>(&tab->gameObject());
    // Comes after the tab lookup, so a missing tab leaves the tutorial unactivated and other
    // tutorials unblocked.
    registry.ActivateTutorial(ID());
    if (PanelModel* panels = PanelModel::instance()) panels->CloseAllActivePanels();
    tabs->SubMenus().MoveOutAllEventTabs();
    // Starting from the main tab makes the player's tap on the row's tab a real change of tab,
    // which is what the walk listens for.
    tabs->SwitchTabHandler(Tab::Main);
    if (TopPlayerBarScript* bar = TopPlayerBarScript::OfHUD()) bar->SetZPosition(kTopBarZ);
    if (TutorialHandView* hand = TutorialHandView::CreateTutorialHand()) {
        hand->SetLayer(ZVConst::LAYER_HUD);
        hand->MoveDarkScreen(kDarkScreenZ);
        // Invisible but in place: its depth still decides how far ClickHere brings a target
        // forward, and LessonCover judges the screen by its position, not by its visibility.
        hand->SetDarkScreenVisible(false);
        hand_ = engine::Handle<TutorialHandView>(hand);
    }
    // A pop-up that opens later (the calendar of the same level-up, a server's error) is not
    // walked over: the walk waits under it.
    cover_ = engine::RoutineScheduler::Current().Start(LessonCover::Watch(hand_, dialogue_));
    co_await engine::WaitFrames(1);
    co_await engine::WaitUntil(MenuTutorials::ScreenIsFree);
    if (Tutorials::DialogSystemScript* box = Tutorials::DialogSystemScript::CreateDialogueSystem()) {
        dialogue_ = engine::Handle<Tutorials::DialogSystemScript>(box);
        // Rows without a name line never ask; in this table just the guild row has one.
        const bool askName =
            !row_.nameLine.Text.empty() && GuideName::ShouldAsk(ABTestingModel::instance(), PlayerModel::instance());
        std::vector<Tutorials::TutorialDialogueScript> lines(row_.lines.begin(), row_.lines.begin() + long(row_.lineCount));
        // For the guild row, TUTORIAL_UNLOCK_GUILD_1_A gives way to 1_B, whose kWait holds the
        // guide while the name is entered.
        if (askName) lines.front() = row_.nameLine;
        box->LoadDialogComposition(row_.composition);
        if (!row_.speaker.empty()) box->SetCharacterSprite(0, std::string(row_.speaker));
        box->SetDialogueScript(lines);
        box->PlayDefaultEnterAnimationsAndStartRollingText();
        // Without the name question this stops at the line that sends the player to the tab. With
        // it, this stops at the name line, and the second wait below reaches the tab line.
        co_await engine::WaitUntil([this] { return GuideWaits(); });
        if (askName) {
            co_await AskName();
            co_await engine::WaitUntil([this] { return GuideWaits(); });
        }
    }
    TutorialHandView* hand = hand_.Get();
    engine::GameObject* target = tab_.Get();
    if (!hand || !target) {
        ZVDebug::LogError("Null error finding the hand or the tab in " + ZVTool::GetEnumString(ID()) + " tutorial");
        // Completed instead of left active, because an active tutorial keeps the others from
        // starting.
        registry.CompleteTutorial(ID());
        co_return;
    }
    ZVDebug::Log("[" + ZVTool::GetEnumString(ID()) + " tutorial] points at the " + ZVTool::GetEnumString(row_.tab) + " tab");
    hand->ClickHere(*target, true);
    hand->Translate({0, 1, 0});
    hand->PlayClickHereAnimation();
    // Subscribed last, so the switch to the main tab above does not reach OnTabChanged.
    tabChanged_ = tabs->OnTabChangedDelegate.Subscribe([this](Tab changed) { OnTabChanged(changed); });
}

engine::Routine TabIntroTutorial::AskName() {
    Tutorials::DialogSystemScript* box = dialogue_.Get();
    Tutorials::TutorialNameInputScript* entry = box ? Tutorials::TutorialNameInputScript::CreateTutorialNameInput(*box) : nullptr;
    if (!entry) {
        ZVDebug::LogError("Null error creating the name entry in " + ZVTool::GetEnumString(ID()) + " tutorial");
        // The guide is held at the name line; without this the caller's next wait would pass at
        // once, still on that line.
        ResumeGuide();
        co_return;
    }
    nameEntry_ = engine::Handle<Tutorials::TutorialNameInputScript>(entry);
    entry->SetPlaceHolderText(GuideName::DefaultName());
    // An entry destroyed from elsewhere ends the wait as well, and then no name is kept.
    co_await engine::WaitUntil([this] { return !nameEntry_.Get() || nameEntry_->IsFinished; });
    if (Tutorials::TutorialNameInputScript* done = nameEntry_.Get()) {
        // The name is read from the entry, so it has to be kept before the entry is destroyed.
        if (PlayerModel* player = PlayerModel::instance()) GuideName::Keep(*player, done->EnteredName());
        engine::Destroy(done->gameObject());
    }
    nameEntry_ = {};
    ResumeGuide();
    // Gives the resumed guide a frame to move on, so that the caller's GuideWaits does not see the
    // state from before Resume.
    co_await engine::WaitFrames(1);
}

void TabIntroTutorial::PutBack(engine::GameObject& target) {
    TutorialHandView* hand = hand_.Get();
    if (!hand) return;
    // The remembered depth belongs to the hand's current target. If LessonCover has put the hand
    // away, it has already restored the depth and the hand has no target, so nothing is moved.
    if (hand->Target() == &target) {
        const engine::Vec3 p = target.transform().Position();
        target.transform().SetPosition({p.x, p.y, hand->MostRecentTransformPosition().z});
    }
    hand->Deactivate();
}

void TabIntroTutorial::OnTabChanged(Tab tab) {
    engine::GameObject* tabObject = tab_.Get();
    TutorialHandView* hand = hand_.Get();
    if (tab != row_.tab) {
        // Away from the feature's tab: the hand waits for the player to come back to it.
        if (!entry_.Get() && tabObject) PutBack(*tabObject);
        return;
    }
    if (tabObject) PutBack(*tabObject);
    // The player may leave the tab and come back while the step to the entry still waits. Going on
    // would resume the guide a second time and start a second step.
    if (routine_.IsValid() && engine::RoutineScheduler::Current().IsRunning(routine_)) return;  // on its way
    ResumeGuide();
    if (row_.entryName.empty()) {
        // The tab itself was the goal, so later tab changes must not start FinishWalk again.
        tabChanged_.Reset();
        routine_ = engine::RoutineScheduler::Current().Start(FinishWalk());
        return;
    }
    if (hand && !entry_.Get()) routine_ = engine::RoutineScheduler::Current().Start(PointAtEntryOnceTheGuideWaits());
}

bool TabIntroTutorial::GuideWaits() const {
    const Tutorials::DialogSystemScript* box = dialogue_.Get();
    // No box counts as waiting, so the walk goes on without a guide. With one, text still rolling
    // gives false; a fully shown kWait line gives true; a fully shown kClick line gives false
    // until the player has tapped to the end.
    return !box || (!box->IsRolling() && (box->WaitForResume || box->IsFinished));
}

// Does nothing when the guide is not held, so callers need not check first.
void TabIntroTutorial::ResumeGuide() {
    if (Tutorials::DialogSystemScript* box = dialogue_.Get(); box && box->WaitForResume) box->Resume();
}

engine::Routine TabIntroTutorial::PointAtEntryOnceTheGuideWaits() {
    // The guide was resumed just before this routine started; the frame lets its next line begin
    // before GuideWaits is asked.
    co_await engine::WaitFrames(1);
    co_await engine::WaitUntil([this] { return GuideWaits(); });
    PointAtEntry();
}

engine::Routine TabIntroTutorial::FinishWalk() {
    co_await engine::WaitFrames(1);
    // The remaining kClick lines are read here at the player's pace; a box that is gone ends the
    // wait too.
    co_await engine::WaitUntil([this] { return !dialogue_.Get() || dialogue_.Get()->IsFinished; });
    DestroyDialogue();
    // Of the three rows the gauntlet's alone has an alert, whose button then completes the
    // tutorial; the others complete here.
    if (row_.alertTitle.empty()) {
        Registry().CompleteTutorial(ID());
        co_return;
    }
    ShowAlert();
}

void TabIntroTutorial::DestroyDialogue() {
    // CleanUp can arrive while the name is being typed, so an open entry goes together with the
    // box it was created for.
    if (Tutorials::TutorialNameInputScript* entry = nameEntry_.Get()) engine::Destroy(entry->gameObject());
    nameEntry_ = {};
    if (Tutorials::DialogSystemScript* box = dialogue_.Get()) {
        box->PlayDefaultExitAnimations({});
        engine::Destroy(box->gameObject());
    }
    dialogue_ = {};
}

void TabIntroTutorial::PointAtEntry() {
    engine::Clickable* button = EntryButton(row_.entryName);
    TutorialHandView* hand = hand_.Get();
    if (!button || !hand) {
        // A list without the entry must not leave the tutorial waiting.
        ZVDebug::LogError("Null error finding " + std::string(row_.entryName) + " in " + ZVTool::GetEnumString(ID()) +
                          " tutorial");
        Registry().CompleteTutorial(ID());
        return;
    }
    engine::GameObject& entry = button->gameObject();
    // From here the entry's tap drives the walk, and tab changes no longer matter.
    tabChanged_.Reset();
    entry_ = engine::Handle<engine::GameObject>(&entry);
    // Scrolling moves the entry, so it has to come before ClickHere reads the entry's position.
    if (engine::ScrollRect* list = entry.GetComponentInParent<engine::ScrollRect>())
        ZVTool::ScrollToObject(&entry, list, list->content.Get(), nullptr, {.forceRebuild = true});
    hand->ClickHere(entry, true);
    hand->PlayClickHereAnimation();
    entryClicked_ = button->onClick.Subscribe([this] { OnEntryClicked(); });
}

void TabIntroTutorial::OnEntryClicked() {
    // Dropped first, so a second tap cannot resume the guide or start FinishWalk again.
    entryClicked_.Reset();
    if (engine::GameObject* entry = entry_.Get()) PutBack(*entry);
    ResumeGuide();
    routine_ = engine::RoutineScheduler::Current().Start(FinishWalk());
}

void TabIntroTutorial::ShowAlert() {
    TutorialModel& registry = Registry();
    const TutorialID id = ID();
    DialogRequest request;
    request.title = std::string(row_.alertTitle);
    request.description = std::string(row_.alertText);
    // Holds the registry and the id, not this, so the callback works whatever has become of the
    // tutorial object; the registry must outlive the panel.
    request.yes = [&registry, id](PanelScript*) { registry.CompleteTutorial(id); };
    request.makePanelNotExitable = true;
    AlertPanelScript* alert = AlertPanels::CreateAlertPanel(request);
    TutorialHandView* hand = hand_.Get();
    if (!alert || !alert->yesButton || !hand) {
        ZVDebug::LogError("Null error finding the closing alert in " + ZVTool::GetEnumString(id) + " tutorial");
        registry.CompleteTutorial(id);
        return;
    }
    // Done in the same frame as the alert's creation: the button lies inside the front panel, so
    // LessonCover does not take the alert for a cover and leaves the hand up.
    hand->ClickHere(alert->yesButton->gameObject(), false);
    hand->PlayClickHereAnimation();
}

void TabIntroTutorial::DestroyHand() {
    if (TutorialHandView* hand = hand_.Get()) hand->gameObject().world().Destroy(&hand->gameObject());
    hand_ = {};
}

void TabIntroTutorial::Complete() { ZVDebug::Log("[" + ZVTool::GetEnumString(ID()) + " tutorial] completed"); }

void TabIntroTutorial::CleanUp() {
    // Read before DestroyHand empties the handle. A hand stands for a walk that had begun, and so
    // for a top bar that was moved.
    const bool shown = bool(hand_.Get());
    DestroyHand();
    DestroyDialogue();
    if (shown)
        if (TopPlayerBarScript* bar = TopPlayerBarScript::OfHUD()) bar->RestoreZPosition();
    gameLoaded_.Reset();
    hook_.Reset();
    stateChanged_.Reset();
    tabChanged_.Reset();
    entryClicked_.Reset();
    // The steps' waits capture this, so none may be resumed after the clean-up.
    if (routine_.IsValid()) engine::RoutineScheduler::Current().Stop(routine_);
    routine_ = {};
    // Watch holds references to hand_ and dialogue_ and loops without end, so it must be stopped
    // while this object still exists.
    if (cover_.IsValid()) engine::RoutineScheduler::Current().Stop(cover_);
    cover_ = {};
    tab_ = {};
    entry_ = {};
}
