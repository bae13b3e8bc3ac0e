/*
 * Plays a player's errands between stages by tapping real buttons from routines: claiming
 * objectives, adding stars to heroes and reading out the final holdings. The two main routines
 * share one pattern: tap, wait with a time limit until a condition on the screen or model holds,
 * pause for kSettle, then look everything up afresh, because panels and lists change under them.
 * The models decide what there is to do and whether a tap worked, while the panels only supply the
 * buttons. Both close what they opened through CloseFront, which leaves the next step a free
 * screen.
 */
#include "src/devtools/AutoplayUpkeep.h"

#include <algorithm>
#include <functional>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Clickable.h"
#include "src/devtools/CampaignAutoplay.h"
#include "src/devtools/UiProbe.h"
#include "src/features/events/objectives/ObjectiveModel.h"
#include "src/features/events/objectives/ObjectivesPanel.h"
#include "src/features/heroes/HeroInfoPanel.h"
#include "src/features/heroes/HeroListItem.h"
#include "src/features/heroes/HeroMenu.h"
#include "src/foundation/InputBlocker.h"
#include "src/model/HeroModel.h"
#include "src/model/PlayerModel.h"
#include "src/model/tutorial/TutorialModel.h"
#include "src/ui/TabMenu.h"
#include "src/ui/TabMenuButton.h"
#include "src/ui/TabNavigator.h"

namespace {

using Objectives::ObjectiveDisplay;
using Objectives::ObjectiveModel;
using Objectives::ObjectivesPanel;

using UiProbe::FrontPanel;

// A panel can already be in front while a blocker is still up, so the waits below ask for both
// conditions before they go on to tap.
bool Unblocked() { return !ScreenBlocker::IsBlockerActive(); }

/// The first tab of the panel, in its order, with a claimable objective; -1 for none.
int ClaimableTab(const ObjectiveModel& model) {
    // The order here must match the panel's tabs: the index returned is compared with CurrentTab
    // and picks from buttonInfos. Counts of 0, 2 and 1 give tab 1.
    const int counts[] = {model.NumberCollectibleDailyObjectives(), model.NumberCollectibleProgressionObjectives(),
                          model.NumberCollectibleTraitObjectives()};
    for (int tab = 0; tab < 3; ++tab)
        if (counts[tab] > 0) return tab;
    return -1;
}

/// A shown row whose objective can be claimed now, its collect shown (the daily head row
/// first), or null.
ObjectiveDisplay* ClaimableRow(const ObjectivesPanel& panel) {
    const ObjectiveModel* model = ObjectiveModel::instance();
    // The model is used without a null test, so a caller must have checked that it exists, as
    // CollectTheObjectives does. A row still waiting for its setup is passed over before its id is
    // read.
    const auto claimable = [model](ObjectiveDisplay* row) {
        if (!row || !row->IsSetUp() || !row->collectButton) return false;
        const Objectives::ObjectiveData* objective = model->GetObjective(row->ShownObjectiveId());
        return objective && objective->CanClaim() && UiProbe::IsShown(row->collectButton->gameObject());
    };
    if (ObjectiveDisplay* daily = panel.dailyRewardsObjectiveDisplay.Get(); claimable(daily)) return daily;
    for (const engine::Handle<ObjectiveDisplay>& row : panel.Rows())
        if (claimable(row.Get())) return row.Get();
    return nullptr;
}

}  // namespace

// Not a coroutine itself: it hands on the waiting routine, whose result is false when the time ran
// out first.
engine::RoutineOf<bool> AutoplayUpkeep::Await(std::function<bool()> ready, double seconds) {
    return UiProbe::WaitUntilOrTimeout(std::move(ready), seconds);
}

// Runs the tap as a routine of this component and returns its handle, so that a caller can wait
// until the tap is through before it checks the effect.
engine::RoutineHandle AutoplayUpkeep::TapButton(engine::Clickable* button) {
    return StartRoutine(UiProbe::Tap(engine::Handle<engine::Clickable>(button)));
}

// ---- objectives ---------------------------------------------------------------------------

engine::RoutineOf<bool> AutoplayUpkeep::CollectTheObjectives() {
    ObjectiveModel* model = ObjectiveModel::instance();
    // True here means that the autoplay may go on, not that something was claimed.
    if (!model || model->NumberCollectibleObjectives() == 0) co_return true;
    auto* button = engine::World::Current().FindObjectOfType<Objectives::ObjectivesButton>();
    if (!button || !button->objectiveButton || !UiProbe::IsShown(button->objectiveButton->gameObject())) co_return true;
    // A guide on its way (a hero's unlock) takes the taps: the objectives wait for the next stage.
    if (TutorialModel::OfRun().ATutorialIsActive()) co_return true;
    // Used twice: for the first opening, and after each claim as the sign that the reward panels
    // are gone and the objectives are in front again.
    const auto opened = [] { return FrontPanel<ObjectivesPanel>() != nullptr && Unblocked(); };
    co_await engine::WaitFor(TapButton(button->objectiveButton.Get()));
    // Only 3 seconds (5 times 0.6) rather than kStepTimeout, since a panel that stays shut is no
    // failure here.
    if (!co_await Await(opened, kSettle * 5)) {
        engine::Log::Warning("[CampaignAutoplay] the objectives button opened no panel: they wait for the next stage");
        co_return true;
    }
    co_await engine::WaitSeconds(kSettle);  // the panel opens
    // A round either changes the tab or makes one claim, so tab changes use up rounds too. Two
    // daily claims and one trait claim, starting on the daily tab, take four rounds: claim, claim,
    // change, claim.
    for (int claim = 0; claim < kMaxClaims && model->NumberCollectibleObjectives() > 0; ++claim) {
        ObjectivesPanel* panel = FrontPanel<ObjectivesPanel>();
        TabNavigator* tabs = panel ? panel->tabNavigator.Get() : nullptr;
        const int tab = ClaimableTab(*model);
        // A null panel leaves `tabs` null as well, so past this line the panel can be
        // dereferenced.
        if (!tabs || tab < 0 || tab >= int(tabs->buttonInfos.size())) break;
        if (tabs->CurrentTab() != tab) {
            engine::Clickable* tabButton = tabs->buttonInfos[size_t(tab)].button.Get();
            if (!tabButton) break;
            co_await engine::WaitFor(TapButton(tabButton));
            co_await engine::WaitSeconds(kSettle);
            continue;
        }
        ObjectiveDisplay* row = ClaimableRow(*panel);
        if (!row) break;  // the claimable row is not on the screen: left for a player's scroll
        // The id is copied because the list redraws after a claim and the row may then be gone or
        // show another objective. The wait below asks the model by id, and an objective the model
        // no longer has counts as claimed.
        const std::string id = row->ShownObjectiveId();
        const auto claimed = [model, id] {
            const Objectives::ObjectiveData* objective = model->GetObjective(id);
            return !objective || objective->IsClaimed;
        };
        co_await engine::WaitFor(TapButton(row->collectButton.Get()));
        if (!co_await Await(claimed, kStepTimeout)) co_return false;
        engine::Log::Info("[CampaignAutoplay] collected objective " + id);
        if (!co_await TapThroughRewards(opened)) co_return false;
        co_await engine::WaitSeconds(kSettle);  // the list redraws
    }
    // Every break above ends here too, so leaving the loop early is a failure only if the panel
    // does not close.
    co_return co_await CloseFront();
}

engine::RoutineOf<bool> AutoplayUpkeep::TapThroughRewards(std::function<bool()> back) {
    // Only the pauses are counted, 0.1 seconds a round, so the limit of 60 is about 600 rounds and
    // the time spent in taps comes on top.
    for (double waited = 0; waited < kStepTimeout; waited += kSettle / 6) {
        // Tested before the tap, so that nothing more is pressed once the awaited panel is back.
        if (back()) co_return true;
        if (engine::Clickable* button = CampaignAutoplay::EndOfBattleButton(); button && Unblocked())
            co_await engine::WaitFor(TapButton(button));
        co_await engine::WaitSeconds(kSettle / 6);
    }
    co_return false;
}

engine::RoutineOf<bool> AutoplayUpkeep::CloseFront() {
    PanelScript* front = UiProbe::FrontmostPanel();
    engine::Clickable* close = front ? UiProbe::CloseButtonOf(*front) : nullptr;
    if (!close) co_return false;
    // Named, not a temporary of the co_await: the compiler destroys such a temporary twice.
    const auto gone = [panel = engine::Handle<PanelScript>(front)] { return !panel; };
    // The wait follows this one panel by its handle, not whatever is in front, so another panel
    // coming forward does not prolong it.
    co_await engine::WaitFor(TapButton(close));
    co_return co_await Await(gone, kStepTimeout);
}

// ---- stars --------------------------------------------------------------------------------

engine::RoutineOf<AutoplayUpkeep::CardTap> AutoplayUpkeep::TapHeroCard(std::string id) {
    TabMenu* tabs = TabMenu::instance();
    TabScript* heroTab = tabs ? tabs->Button(Tab::Hero) : nullptr;
    if (!heroTab || !heroTab->button) co_return CardTap::NoTab;
    if (tabs->currentTab != Tab::Hero) {
        co_await engine::WaitFor(TapButton(heroTab->button.Get()));
        co_await engine::WaitSeconds(kSettle);  // the page slides in
    }
    HeroModel* heroes = HeroModel::instance();
    HeroMenu* menu = HeroMenu::OfTabMenu();
    HeroListItem* card = menu && heroes ? menu->GetHeroListItem(heroes->GetHeroData(id)) : nullptr;
    // Hidden also covers a missing menu, hero model or list item, not just a card out of view.
    if (!card || !card->button || !UiProbe::IsShown(card->gameObject())) co_return CardTap::Hidden;
    co_await engine::WaitFor(TapButton(card->button.Get()));
    co_return CardTap::Tapped;
}

HeroData* AutoplayUpkeep::StarrableHero(const std::set<std::string>& tried) {
    HeroModel* heroes = HeroModel::instance();
    if (!heroes) return nullptr;
    for (HeroData* hero : heroes->GetAllUnlockedHeroes())
        if (!tried.count(hero->id()) && heroes->CanStarUp(*hero, false)) return hero;
    return nullptr;
}

engine::RoutineOf<bool> AutoplayUpkeep::StarTheHeroes() {
    // The outcome of the last hero's turn (true without one): a star whose reply did not come
    // in time fails only as the last.
    bool done = true;
    std::set<std::string> tried;  // a tap that added no star is not repeated
    // Each round adds a new id to `tried`, so the loop ends after at most one round per unlocked
    // hero, and a hero who could afford two stars gets one per visit.
    while (HeroData* hero = StarrableHero(tried)) {
        const std::string id = hero->id();
        // Kept from before the tap: the star counts as added once the model shows more than this.
        const int stars = hero->stars();
        tried.insert(id);
        const CardTap tap = co_await TapHeroCard(id);
        if (tap == CardTap::NoTab) co_return false;
        if (tap == CardTap::Hidden) {
            done = true;
            continue;
        }
        HeroModel* heroes = HeroModel::instance();
        const auto informed = [] { return FrontPanel<HeroInfoPanel>() != nullptr && Unblocked(); };
        if (!co_await Await(informed, kStepTimeout)) co_return false;
        done = true;
        co_await engine::WaitSeconds(kSettle);  // the panel opens
        HeroInfoPanel* panel = FrontPanel<HeroInfoPanel>();
        engine::Clickable* star = panel ? panel->addStarButton.Get() : nullptr;
        // Without a shown star button nothing is added, but the panel is still closed below.
        if (star && UiProbe::IsShown(star->gameObject())) {
            co_await engine::WaitFor(TapButton(star));
            // The reply, then the star's celebration, which holds a blocker while it plays.
            const auto starred = [heroes, id, stars] {
                const HeroData* record = heroes->GetHeroData(id);
                return record && record->stars() > stars && Unblocked();
            };
            done = co_await Await(starred, kStepTimeout);
            if (done) engine::Log::Info("[CampaignAutoplay] starred " + id + " to " + std::to_string(stars + 1));
        }
        // What the star's celebration opened over the panel is closed with it.
        for (int panels = 0; panels < 3 && FrontPanel<PanelScript>(); ++panels) {
            // The result is ignored on purpose of the flow: if the blocker stays, the close is
            // tried anyway and its outcome decides.
            co_await Await(Unblocked, kStepTimeout);
            done = co_await CloseFront();
            if (!done) {
                const PanelScript* front = FrontPanel<PanelScript>();
                engine::Log::Warning("[CampaignAutoplay] " + (front ? front->gameObject().Name() : std::string("no panel")) +
                                     " does not close after the star of " + id);
                co_return false;
            }
        }
    }
    co_return done;
}

// ---- the run's end ------------------------------------------------------------------------

std::string AutoplayUpkeep::Holdings() {
    const PlayerModel* player = PlayerModel::instance();
    HeroModel* heroes = HeroModel::instance();
    // Without a player model the line starts with the heroes, and so with a semicolon.
    std::string line;
    if (player)
        line = "player level " + std::to_string(player->Level()) + " (xp " + std::to_string(player->XP()) + "), gold " +
               std::to_string(player->Gold()) + ", diamonds " + std::to_string(player->Diamond());
    if (!heroes) return line;
    for (const HeroData* hero : heroes->GetAllUnlockedHeroes())
        line += "; " + hero->id() + " level " + std::to_string(hero->level()) + " stars " +
                std::to_string(hero->stars()) + " rank " + std::to_string(hero->rank()) + " xp " +
                std::to_string(hero->xp()) + " shards " + std::to_string(hero->shards());
    // Locked heroes appear only once they have shards, with the number needed to unlock them, such
    // as 12 of 30.
    for (const HeroData* hero : heroes->GetAllLockedHeroes())
        if (hero->shards() > 0)
            line += "; locked " + hero->id() + " shards " + std::to_string(hero->shards()) + " of " +
                    std::to_string(heroes->GetShardsRequirementForHero(*hero));
    return line;
}
