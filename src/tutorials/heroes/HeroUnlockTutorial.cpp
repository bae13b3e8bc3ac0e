#include "src/tutorials/heroes/HeroUnlockTutorial.h"

#include <algorithm>
#include <utility>

#include "engine/core/RunState.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Clickable.h"
#include "src/app/GameController.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/presentation/TutorialHandView.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/HeroModel.h"
#include "src/model/PlayerModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/TeamModel.h"
#include "src/model/tutorial/TutorialModel.h"
#include "src/tutorials/TutorialRoutineHost.h"
#include "src/tutorials/dialogue/DialogSystemScript.h"
#include "src/tutorials/menus/LessonCover.h"
#include "src/tutorials/menus/MenuClickStep.h"
#include "src/ui/PanelScript.h"
#include "src/ui/TopPlayerBarScript.h"
#include "src/ui/TutorialTargets.h"

const HeroUnlockTutorial::Row kHeroUnlocks[2] = {
    {TutorialID::Hero4Unlock, "Hero02", 0, true},
    {TutorialID::Hero5Unlock, "", 1, false},
};

namespace {

int UnlockedHeroCount() {
    HeroModel* heroes = HeroModel::instance();
    return heroes ? int(heroes->GetAllUnlockedHeroes().size()) : 0;
}

int StartingHeroCount() { return int(ServerVarsModel::DefaultStartingHeroes.size()); }

bool IsStartingHero(std::string_view id) {
    const auto& starting = ServerVarsModel::DefaultStartingHeroes;
    return std::find(starting.begin(), starting.end(), id) != starting.end();
}

/// Locked, shown, not a starting hero, its shards and the unlock's gold on hand: a tap on its
/// card unlocks it.
bool ReadyToUnlock(const HeroModel& heroes, const HeroData& hero) {
    if (hero.IsUnlocked() || !hero.HeroBaseInfo().ShowHero() || IsStartingHero(hero.id())) return false;
    if (hero.shards() < heroes.GetShardsRequirementForHero(hero)) return false;
    const PlayerModel* player = PlayerModel::instance();
    return player && player->Gold() >= heroes.GetAddStarGoldRequirements(hero);
}

}  // namespace

using MenuTutorials::OnTab;
using MenuTutorials::TabButton;

void HeroUnlockTutorial::Init() {
    Tutorial::Init();
    if (Status == TutorialStatus::Completed) return;
    // A registry outside a run of the game (no spine) initializes without its hooks.
    if (!engine::RunState::HasCurrent()) return;
    if (GameController* spine = GameController::instance())
        gameLoaded_ = spine->GameLoadedDelegate.Subscribe([this] { GameLoadedHandler(); });
}

void HeroUnlockTutorial::GameLoadedHandler() {
    gameLoaded_.Reset();
    Hook();
    CheckToSkipTutorial();
    // A walk left Active by a game closed during it starts over at the next check.
    if (Status != TutorialStatus::Completed) DelayCheckGameState();
}

void HeroUnlockTutorial::Hook() {
    GameController* spine = GameController::instance();
    HeroModel* heroes = HeroModel::instance();
    if (!spine || !heroes) return;
    stateChanged_ = spine->GameStateChangedDelegate.Subscribe([this](GameState) { DelayCheckGameState(); });
    shardChanged_ = heroes->HeroShardChangedDelegate.Subscribe([this](HeroData&) { DelayCheckGameState(); });
    rankChanged_ = heroes->HeroRankChangedDelegate.Subscribe([this](HeroData&) { CheckToSkipTutorial(); });
}

void HeroUnlockTutorial::CheckToSkipTutorial() {
    if (Status == TutorialStatus::Completed || routines_) return;
    if (UnlockedHeroCount() <= StartingHeroCount() + row_.extraHeroes) return;
    Registry().SkipTutorial(ID());
    // The team selection's unlock lesson teaches the same thing.
    if (row_.guided) Registry().SkipTutorial(TutorialID::HeroUnlockTeamSelect);
}

void HeroUnlockTutorial::DelayCheckGameState() {
    if (Status == TutorialStatus::Completed) return;
    engine::RoutineScheduler& scheduler = engine::RoutineScheduler::Current();
    if (pendingCheck_.IsValid()) scheduler.Stop(pendingCheck_);
    pendingCheck_ = scheduler.Delay(kCheckDelaySeconds, [this] {
        pendingCheck_ = {};
        CheckGameState();
    });
}

void HeroUnlockTutorial::CheckGameState() {
    if (routines_ || Status == TutorialStatus::Completed) return;
    TutorialModel& registry = Registry();
    // One walk at a time, in the menus, past the first battle's guidance; the next change
    // tries again.
    if (registry.ATutorialIsActive() || GameController::gameState() != GameState::Menu) return;
    if (!registry.IsTutorialComplete(TutorialID::InitialBattle)) return;
    if (UnlockedHeroCount() < StartingHeroCount() + row_.extraHeroes) return;
    HeroData* hero = UnlockableHero();
    if (!hero) return;
    heroToUnlock_ = hero->id();
    const std::string name = hero->LocalizedName();
    texts_[0] = std::string(kLines[0].Text);
    for (size_t i = 1; i < kLines.size(); ++i) texts_[i] = LocalizationModel::GetFormattedString(kLines[i].Text, name);
    registry.ActivateTutorial(ID());
}

HeroData* HeroUnlockTutorial::UnlockableHero() {
    HeroModel* heroes = HeroModel::instance();
    if (!heroes) return nullptr;
    if (!row_.heroID.empty()) {
        HeroData* hero = heroes->GetHeroData(row_.heroID);
        return hero && ReadyToUnlock(*heroes, *hero) ? hero : nullptr;
    }
    for (HeroData* hero : heroes->GetAllLockedHeroes())
        if (ReadyToUnlock(*heroes, *hero)) return hero;
    return nullptr;
}

TutorialHandView* HeroUnlockTutorial::Hand() {
    if (TutorialHandView* hand = tutorialHand_.Get()) return hand;
    TutorialHandView* hand = TutorialHandView::CreateTutorialHand();
    if (!hand) return nullptr;
    tutorialHand_ = engine::Handle<TutorialHandView>(hand);
    hand->SetLayer(ZVConst::LAYER_HUD);
    hand->MoveDarkScreen(kDarkScreenZ);
    hand->PlayClickHereAnimation();
    return hand;
}

void HeroUnlockTutorial::Activate() {
    if (routines_) return;  // one walk
    if (!Hand()) {
        EndUnfinished("no tutorial hand");
        return;
    }
    if (row_.guided) {
        if (TopPlayerBarScript* bar = TopPlayerBarScript::OfHUD()) {
            bar->SetZPosition(kTopBarZ);
            topBarMoved_ = true;
        }
    }
    routines_ = engine::Handle<TutorialRoutineHost>(TutorialRoutineHost::Create("HeroUnlockTutorial"));
    routines_->StartRoutine(StartTutorial());
    // A panel opened over the menu meanwhile (the player's own team selection) is not walked over.
    routines_->StartRoutine(LessonCover::Watch(tutorialHand_, dialogue_));
}

bool HeroUnlockTutorial::HeroUnlocked() const {
    const HeroModel* heroes = HeroModel::instance();
    const HeroData* hero = heroes ? heroes->GetHeroData(heroToUnlock_) : nullptr;
    return hero && hero->IsUnlocked();
}

engine::RoutineOf<bool> HeroUnlockTutorial::TapStep(std::function<engine::Clickable*()> find, float degrees,
                                                    const char* missing) {
    Hand();
    // The step's own tap, or the hero unlocked by some other way meanwhile.
    auto step = MenuTutorials::ClickStepOn(tutorialHand_, std::move(find), degrees, [this] { return HeroUnlocked(); });
    if (co_await step) co_return true;
    EndUnfinished(missing);
    co_return false;
}

engine::Routine HeroUnlockTutorial::StartTutorial() {
    co_await engine::WaitFrames(1);
    co_await engine::WaitUntil(MenuTutorials::ScreenIsFree);
    const std::string name = ZVTool::GetEnumString(ID()) + "Tutorial";
    ZVDebug::Log("[" + name + "] shows the unlock of " + heroToUnlock_);

    if (row_.guided)
        if (Tutorials::DialogSystemScript* box = Tutorials::DialogSystemScript::CreateDialogueSystem()) {
            dialogue_ = engine::Handle<Tutorials::DialogSystemScript>(box);
            std::vector<Tutorials::TutorialDialogueScript> lines(kLines.begin(), kLines.end());
            for (size_t i = 0; i < lines.size(); ++i) lines[i].Text = texts_[i];
            box->LoadDialogComposition(Tutorials::TutorialDialogComposition::GrandpaCenterLeft);
            box->SetDialogueScript(lines);
            box->PlayDefaultEnterAnimationsAndStartRollingText();
            co_await engine::WaitFrames(1);
            co_await engine::WaitUntil([this] { return !dialogue_ || !dialogue_->IsRolling(); });
        }

    // The hero tab; a player already on it goes on to the card.
    // Each step is made in a statement of its own and then awaited: a finder made inside a
    // co_await would be destroyed twice.
    if (!OnTab(Tab::Hero)) {
        auto tab = TapStep([] { return TabButton(Tab::Hero); }, 0, "Null error finding hero TabScript");
        if (!co_await tab) co_return;
    }
    if (Tutorials::DialogSystemScript* box = dialogue_.Get()) {
        box->LoadDialogComposition(Tutorials::TutorialDialogComposition::GrandpaBottomLeft);
        if (box->WaitForResume) box->Resume();
    }

    // The hero's card: its tap unlocks the hero.
    auto card = TapStep([hero = heroToUnlock_] { return TutorialTargets::HeroCardButton(hero); }, 180,
                        "Null error finding HeroListItem for heroToUnlockListItem");
    if (!co_await card) co_return;
    SetGuideShown(false);
    if (!co_await WaitForTheHero()) co_return;
    UpdateTeamWithNewHero();

    if (!row_.guided) {
        Registry().CompleteTutorial(ID());
        co_return;
    }
    // The guide's last two lines, each read on by a tap.
    if (dialogue_) {
        SetGuideShown(true);
        // The second line may have ended while the guide was away: it waits for us to go on.
        while (dialogue_ && !dialogue_->IsFinished) {
            if (dialogue_->WaitForResume) dialogue_->Resume();
            co_await engine::WaitFrames(1);
        }
        if (Tutorials::DialogSystemScript* box = dialogue_.Get()) {
            box->PlayDefaultExitAnimations({});
            engine::Destroy(box->gameObject());
        }
        dialogue_ = {};
    }
    if (std::exchange(topBarMoved_, false))
        if (TopPlayerBarScript* bar = TopPlayerBarScript::OfHUD()) bar->RestoreZPosition();

    // Back to the map and into the newest stage. The hero is in the team by now: a player who
    // went another way has nothing left to learn, and the walk completes all the same.
    if (!OnTab(Tab::Main)) {
        Hand();
        auto tab = MenuTutorials::ClickStepOn(tutorialHand_, [] { return TabButton(Tab::Main); }, 0);
        if (!co_await tab) co_return CompleteAnotherWay("Null error finding Main TabScript");
    }
    Hand();
    if (!co_await MenuTutorials::ClickStep(tutorialHand_, &TutorialTargets::FirstStageBattleButton, 180))
        co_return CompleteAnotherWay("Null error finding topStage");
    Registry().CompleteTutorial(ID());
}

void HeroUnlockTutorial::CompleteAnotherWay(const std::string& why) {
    ZVDebug::LogError(why + " in " + ZVTool::GetEnumString(ID()) + "Tutorial tutorial: the hero is in the team, the walk completes");
    Registry().CompleteTutorial(ID());
}

engine::RoutineOf<bool> HeroUnlockTutorial::WaitForTheHero() {
    bool ok = false;
    // The unlock's reply, the reveal (whose continue the hand points at once it takes a tap),
    // then the hero's information panel; a player who closed them another way is past them.
    const double until = engine::Time::Current().UnscaledTime() + kUnlockWaitSeconds;
    engine::Clickable* pointed = nullptr;
    double freeSince = -1;
    // The new hero's card plays over the grid until its reveal: nothing darkens it meanwhile.
    if (TutorialHandView* hand = tutorialHand_.Get()) hand->RemoveDarkScreen();
    while (engine::Time::Current().UnscaledTime() < until) {
        if (PanelScript* info = TutorialTargets::HeroInfoPanel()) {
            if (row_.guided) info->DestroyPanel();
            ok = true;
            break;
        }
        engine::Clickable* reveal = TutorialTargets::HeroRevealContinueButton();
        if (reveal && reveal != pointed) {
            // The hand that pointed at the card went with it when the grid was laid anew.
            if (TutorialHandView* hand = Hand()) {
                hand->MoveDarkScreen(kDarkScreenZ);
                hand->ClickHere(reveal->gameObject(), false);
                hand->PlayClickHereAnimation();
            }
            pointed = reveal;
        }
        const double now = engine::Time::Current().UnscaledTime();
        freeSince = HeroUnlocked() && MenuTutorials::ScreenIsFree() ? (freeSince < 0 ? now : freeSince) : -1;
        if (freeSince >= 0 && now - freeSince >= kClosedElsewhereSeconds) {
            ok = true;
            break;
        }
        co_await engine::WaitFrames(1);
    }
    if (TutorialHandView* hand = tutorialHand_.Get()) {
        hand->Deactivate();
        // Back in place for the steps after the unlock, which bring their targets in front of it.
        hand->MoveDarkScreen(kDarkScreenZ);
    }
    if (!ok) EndUnfinished("Null error finding HeroInfoPanel after the unlock of " + heroToUnlock_);
    co_return ok;
}

void HeroUnlockTutorial::UpdateTeamWithNewHero() {
    HeroModel* heroes = HeroModel::instance();
    TeamModel* teams = TeamModel::instance();
    const TeamModel::TeamPtr team = teams ? teams->LastSelectedCampaignTeam() : nullptr;
    if (!heroes || !team) return;
    std::string joining = heroToUnlock_;
    if (!row_.guided) {
        // The first owned hero the team lacks, which need not be the one just shown.
        joining.clear();
        for (const HeroData* owned : heroes->GetAllUnlockedHeroes())
            if (!team->ContainsHero(owned->id())) {
                joining = owned->id();
                break;
            }
        if (joining.empty()) return;
    }
    if (team->ContainsHero(joining)) return;
    const std::vector<Team::HeroPtr>& slots = team->Heroes();
    for (size_t i = 0; i < slots.size(); ++i)
        if (!slots[i]) {
            team->SetHero(int(i), heroes->GetSharedHeroData(joining));
            return;
        }
    // A full team is left as the player made it.
}

void HeroUnlockTutorial::SetGuideShown(bool shown) {
    Tutorials::DialogSystemScript* box = dialogue_.Get();
    if (!box) return;
    if (!shown) {
        // A line still typing ends first: a hidden bubble does not type on.
        box->FinishRollEarly();
        box->PlayDefaultExitAnimations({});
        return;
    }
    box->LoadDialogComposition(Tutorials::TutorialDialogComposition::GrandpaCenterLeft);
    box->PlayDefaultEnterAnimations({});
}

void HeroUnlockTutorial::EndUnfinished(const std::string& why) {
    ZVDebug::LogError(why + " in " + ZVTool::GetEnumString(ID()) + "Tutorial tutorial: the walk ends, to run again at the next check");
    CleanUp();
    Registry().DeactivateTutorialStatus(ID());
    Registry().ResetTutorial(ID());
    // The hooks stay: the walk waits for the next change.
    Hook();
}

void HeroUnlockTutorial::Complete() {
    ZVDebug::Log("[" + ZVTool::GetEnumString(ID()) + "Tutorial] completed with " + heroToUnlock_);
}

void HeroUnlockTutorial::CleanUp() {
    gameLoaded_.Reset();
    stateChanged_.Reset();
    shardChanged_.Reset();
    rankChanged_.Reset();
    if (pendingCheck_.IsValid()) engine::RoutineScheduler::Current().Stop(pendingCheck_);
    pendingCheck_ = {};
    if (std::exchange(topBarMoved_, false))
        if (TopPlayerBarScript* bar = TopPlayerBarScript::OfHUD()) bar->RestoreZPosition();
    if (Tutorials::DialogSystemScript* box = dialogue_.Get()) engine::Destroy(box->gameObject());
    dialogue_ = {};
    if (TutorialHandView* hand = tutorialHand_.Get()) engine::Destroy(hand->gameObject());
    tutorialHand_ = {};
    if (TutorialRoutineHost* host = routines_.Get()) engine::Destroy(host->gameObject());
    routines_ = {};
}
