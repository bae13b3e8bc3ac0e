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

bool Unblocked() { return !ScreenBlocker::IsBlockerActive(); }

/// The first tab of the panel, in its order, with a claimable objective; -1 for none.
int ClaimableTab(const ObjectiveModel& model) {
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

engine::RoutineHandle AutoplayUpkeep::Await(std::function<bool()> ready, double seconds, bool& done) {
    return StartRoutine(UiProbe::WaitUntilOrTimeout(std::move(ready), seconds, done));
}

engine::RoutineHandle AutoplayUpkeep::TapButton(engine::Clickable* button) {
    return StartRoutine(UiProbe::Tap(engine::Handle<engine::Clickable>(button)));
}

// ---- objectives ---------------------------------------------------------------------------

engine::Routine AutoplayUpkeep::CollectTheObjectives(bool& done) {
    done = true;
    ObjectiveModel* model = ObjectiveModel::instance();
    if (!model || model->NumberCollectibleObjectives() == 0) co_return;
    auto* button = engine::World::Current().FindObjectOfType<Objectives::ObjectivesButton>();
    if (!button || !button->objectiveButton || !UiProbe::IsShown(button->objectiveButton->gameObject())) co_return;
    // A guide on its way (a hero's unlock) takes the taps: the objectives wait for the next stage.
    if (TutorialModel::OfRun().ATutorialIsActive()) co_return;
    const auto opened = [] { return FrontPanel<ObjectivesPanel>() != nullptr && Unblocked(); };
    co_await engine::WaitFor(TapButton(button->objectiveButton.Get()));
    co_await engine::WaitFor(Await(opened, kSettle * 5, done));
    if (!done) {
        engine::Log::Warning("[CampaignAutoplay] the objectives button opened no panel: they wait for the next stage");
        done = true;
        co_return;
    }
    done = false;
    co_await engine::WaitSeconds(kSettle);  // the panel opens
    for (int claim = 0; claim < kMaxClaims && model->NumberCollectibleObjectives() > 0; ++claim) {
        ObjectivesPanel* panel = FrontPanel<ObjectivesPanel>();
        TabNavigator* tabs = panel ? panel->tabNavigator.Get() : nullptr;
        const int tab = ClaimableTab(*model);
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
        const std::string id = row->ShownObjectiveId();
        const auto claimed = [model, id] {
            const Objectives::ObjectiveData* objective = model->GetObjective(id);
            return !objective || objective->IsClaimed;
        };
        co_await engine::WaitFor(TapButton(row->collectButton.Get()));
        co_await engine::WaitFor(Await(claimed, kStepTimeout, done));
        if (!done) co_return;
        engine::Log::Info("[CampaignAutoplay] collected objective " + id);
        const engine::RoutineHandle rewards = StartRoutine(TapThroughRewards(opened, done));
        co_await engine::WaitFor(rewards);
        if (!done) co_return;
        co_await engine::WaitSeconds(kSettle);  // the list redraws
    }
    const engine::RoutineHandle close = StartRoutine(CloseFront(done));
    co_await engine::WaitFor(close);
}

engine::Routine AutoplayUpkeep::TapThroughRewards(std::function<bool()> back, bool& done) {
    done = false;
    for (double waited = 0; waited < kStepTimeout; waited += kSettle / 6) {
        if (back()) {
            done = true;
            co_return;
        }
        if (engine::Clickable* button = CampaignAutoplay::EndOfBattleButton(); button && Unblocked())
            co_await engine::WaitFor(TapButton(button));
        co_await engine::WaitSeconds(kSettle / 6);
    }
}

engine::Routine AutoplayUpkeep::CloseFront(bool& done) {
    done = false;
    PanelScript* front = UiProbe::FrontmostPanel();
    engine::Clickable* close = front ? UiProbe::CloseButtonOf(*front) : nullptr;
    if (!close) co_return;
    // Named, not a temporary of the co_await: the compiler destroys such a temporary twice.
    const auto gone = [panel = engine::Handle<PanelScript>(front)] { return !panel; };
    co_await engine::WaitFor(TapButton(close));
    co_await engine::WaitFor(Await(gone, kStepTimeout, done));
}

// ---- stars --------------------------------------------------------------------------------

engine::Routine AutoplayUpkeep::TapHeroCard(std::string id, CardTap& tap) {
    tap = CardTap::NoTab;
    TabMenu* tabs = TabMenu::instance();
    TabScript* heroTab = tabs ? tabs->Button(Tab::Hero) : nullptr;
    if (!heroTab || !heroTab->button) co_return;
    if (tabs->currentTab != Tab::Hero) {
        co_await engine::WaitFor(TapButton(heroTab->button.Get()));
        co_await engine::WaitSeconds(kSettle);  // the page slides in
    }
    HeroModel* heroes = HeroModel::instance();
    HeroMenu* menu = HeroMenu::OfTabMenu();
    HeroListItem* card = menu && heroes ? menu->GetHeroListItem(heroes->GetHeroData(id)) : nullptr;
    tap = CardTap::Hidden;
    if (!card || !card->button || !UiProbe::IsShown(card->gameObject())) co_return;
    co_await engine::WaitFor(TapButton(card->button.Get()));
    tap = CardTap::Tapped;
}

HeroData* AutoplayUpkeep::StarrableHero(const std::set<std::string>& tried) {
    HeroModel* heroes = HeroModel::instance();
    if (!heroes) return nullptr;
    for (HeroData* hero : heroes->GetAllUnlockedHeroes())
        if (!tried.count(hero->id()) && heroes->CanStarUp(*hero, false)) return hero;
    return nullptr;
}

engine::Routine AutoplayUpkeep::StarTheHeroes(bool& done) {
    done = true;
    std::set<std::string> tried;  // a tap that added no star is not repeated
    while (HeroData* hero = StarrableHero(tried)) {
        const std::string id = hero->id();
        const int stars = hero->stars();
        tried.insert(id);
        done = false;
        CardTap tap = CardTap::NoTab;
        const engine::RoutineHandle card = StartRoutine(TapHeroCard(id, tap));
        co_await engine::WaitFor(card);
        if (tap == CardTap::NoTab) co_return;
        if (tap == CardTap::Hidden) {
            done = true;
            continue;
        }
        HeroModel* heroes = HeroModel::instance();
        const auto informed = [] { return FrontPanel<HeroInfoPanel>() != nullptr && Unblocked(); };
        co_await engine::WaitFor(Await(informed, kStepTimeout, done));
        if (!done) co_return;
        co_await engine::WaitSeconds(kSettle);  // the panel opens
        HeroInfoPanel* panel = FrontPanel<HeroInfoPanel>();
        engine::Clickable* star = panel ? panel->addStarButton.Get() : nullptr;
        if (star && UiProbe::IsShown(star->gameObject())) {
            co_await engine::WaitFor(TapButton(star));
            // The reply, then the star's celebration, which holds a blocker while it plays.
            const auto starred = [heroes, id, stars] {
                const HeroData* record = heroes->GetHeroData(id);
                return record && record->stars() > stars && Unblocked();
            };
            co_await engine::WaitFor(Await(starred, kStepTimeout, done));
            if (done) engine::Log::Info("[CampaignAutoplay] starred " + id + " to " + std::to_string(stars + 1));
        }
        // What the star's celebration opened over the panel is closed with it.
        for (int panels = 0; panels < 3 && FrontPanel<PanelScript>(); ++panels) {
            co_await engine::WaitFor(Await(Unblocked, kStepTimeout, done));
            const engine::RoutineHandle close = StartRoutine(CloseFront(done));
            co_await engine::WaitFor(close);
            if (!done) {
                const PanelScript* front = FrontPanel<PanelScript>();
                engine::Log::Warning("[CampaignAutoplay] " + (front ? front->gameObject().Name() : std::string("no panel")) +
                                     " does not close after the star of " + id);
                co_return;
            }
        }
    }
}

// ---- the run's end ------------------------------------------------------------------------

std::string AutoplayUpkeep::Holdings() {
    const PlayerModel* player = PlayerModel::instance();
    HeroModel* heroes = HeroModel::instance();
    std::string line;
    if (player)
        line = "player level " + std::to_string(player->Level()) + " (xp " + std::to_string(player->XP()) + "), gold " +
               std::to_string(player->Gold()) + ", diamonds " + std::to_string(player->Diamond());
    if (!heroes) return line;
    for (const HeroData* hero : heroes->GetAllUnlockedHeroes())
        line += "; " + hero->id() + " level " + std::to_string(hero->level()) + " stars " +
                std::to_string(hero->stars()) + " rank " + std::to_string(hero->rank()) + " xp " +
                std::to_string(hero->xp()) + " shards " + std::to_string(hero->shards());
    for (const HeroData* hero : heroes->GetAllLockedHeroes())
        if (hero->shards() > 0)
            line += "; locked " + hero->id() + " shards " + std::to_string(hero->shards()) + " of " +
                    std::to_string(heroes->GetShardsRequirementForHero(*hero));
    return line;
}
