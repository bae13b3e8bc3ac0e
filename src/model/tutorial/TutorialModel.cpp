/*
 * Owns the tutorials of a run and moves each between Incomplete, Active and Completed, with a
 * separate list of the running ones. StartRun builds fresh objects from the registered factories,
 * so it has to come before Load and Sync, which only change tutorials that exist. The spine's
 * save-loaded event then initializes those not yet completed. From there the tutorials call back
 * to activate and complete themselves, and a completion informs the listeners, cleans up and
 * saves.
 */
#include "src/model/tutorial/TutorialModel.h"

#include <algorithm>
#include <cassert>

#include "engine/app/Engine.h"
#include "engine/core/RunState.h"
#include "engine/storage/Preferences.h"
#include "engine/time/Time.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/GameSave.h"
#include "src/foundation/GameSpine.h"
#include "src/foundation/InstanceManager.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/CampaignStageInfo.h"
#include "src/model/MainCampaignModel.h"

namespace {

std::string Named(TutorialID id) { return "Tutorial<" + ZVTool::GetEnumString(id) + ">"; }

double Now() { return engine::Engine::HasCurrent() ? engine::Time::Current().UnscaledTime() : 0.0; }

}  // namespace

TutorialModel& TutorialModel::OfRun() { return engine::RunState::CurrentOrProcess().Get<TutorialModel>(); }

// ---- the registry ---------------------------------------------------------------------------

void TutorialModel::RegisterTutorial(TutorialID id, Factory factory) {
    // A second registration of an id replaces the factory in place, so no id is built twice and
    // the order in which tutorials are made and initialized stays the same.
    auto same = std::find_if(factories_.begin(), factories_.end(), [&](const auto& entry) { return entry.first == id; });
    if (same != factories_.end())
        same->second = std::move(factory);
    else
        factories_.emplace_back(id, std::move(factory));
}

void TutorialModel::StartRun(GameSpine* spine) {
    // Has to precede the clear below, which destroys the objects that CleanUp runs on.
    CleanUpAll();
    activeTutorials_.clear();
    allTutorials_.clear();
    for (const auto& [id, factory] : factories_) {
        std::unique_ptr<Tutorial> tutorial = factory();
        // Lookups go by ID(), so a mismatch would leave the tutorial unreachable under the id it
        // was registered with.
        assert(tutorial->ID() == id && "a tutorial class registered under another id");
        tutorial->registry_ = this;
        allTutorials_.push_back(std::move(tutorial));
    }
    statusesLoaded_ = false;
    // Dropped even when no spine is given, so that an earlier spine cannot initialize the new
    // tutorials.
    saveLoadedSubscription_.Reset();
    if (spine) saveLoadedSubscription_ = spine->SaveLoadedDelegate.Subscribe([this] { InitAllTutorials(); });
}

void TutorialModel::CleanUpAll() {
    // What the last start's tutorials subscribed or showed goes with them.
    for (const auto& tutorial : allTutorials_)
        if (tutorial->WasInit) tutorial->CleanUp();
}

// Gives null without logging, for callers such as Load and Sync that may meet names with no
// tutorial behind them; GetTutorial is the variant that logs.
Tutorial* TutorialModel::Find(TutorialID id) const {
    auto it = std::find_if(allTutorials_.begin(), allTutorials_.end(), [&](const auto& t) { return t->ID() == id; });
    return it == allTutorials_.end() ? nullptr : it->get();
}

Tutorial* TutorialModel::GetTutorial(TutorialID id) const {
    Tutorial* tutorial = Find(id);
    if (!tutorial) ZVDebug::LogError(Named(id) + " not found");
    return tutorial;
}

bool TutorialModel::IsTutorialComplete(TutorialID id) const {
    Tutorial* tutorial = GetTutorial(id);
    if (!tutorial) {
        ZVDebug::LogError("Tutorial not found: " + ZVTool::GetEnumString(id));
        return false;
    }
    return tutorial->Status == TutorialStatus::Completed;
}

void TutorialModel::ActivateTutorial(TutorialID id) {
    Tutorial* tutorial = GetTutorial(id);
    if (!tutorial) return;
    if (tutorial->Status == TutorialStatus::Completed) {
        // The opening's last step activates InitialBattle again after a replay: silently.
        if (id != TutorialID::InitialBattle && tutorial->IsEnabled())
            ZVDebug::LogError(Named(id) + " is already complete.");
        return;
    }
    // Set before Activate runs, so that an Activate which finishes at once can call
    // CompleteTutorial, which refuses a tutorial that is not active unless forced. The id joins
    // the active list only afterwards, so IsCoreGameTutorialActive does not count a first
    // activation while Activate is still running.
    tutorial->Status = TutorialStatus::Active;
    tutorial->Skipped = false;
    tutorial->StartTime = Now();
    tutorial->Activate();
    // A tutorial that gave up in its Activate (what it teaches in could not start) is not running.
    if (tutorial->Status != TutorialStatus::Active) return;
    // An active tutorial may be activated again: it restarts and its start is announced once more,
    // but its id is listed once.
    if (std::find(activeTutorials_.begin(), activeTutorials_.end(), id) == activeTutorials_.end())
        activeTutorials_.push_back(id);
    TutorialStartedDelegate.Invoke(*tutorial);
}

void TutorialModel::CompleteTutorial(TutorialID id, bool forceComplete) {
    Tutorial* tutorial = GetTutorial(id);
    if (!tutorial) return;
    if (tutorial->Status != TutorialStatus::Active && !forceComplete) {
        ZVDebug::LogError(Named(id) + " is not active");
        return;
    }
    // Has to be read before the next line overwrites the status.
    if (tutorial->Status == TutorialStatus::Incomplete) tutorial->Skipped = true;  // forced, never run
    tutorial->Status = TutorialStatus::Completed;
    // Counts completions nested in one another. If a listener or Complete of one tutorial
    // completes a second, the count reaches 2; the second brings it back to 1 and returns without
    // saving, and the first brings it to 0 and saves both.
    ++completing_;
    // Listeners already see the status Completed, but the id stays in the active list until
    // CleanUp has run, so IsCoreGameTutorialActive can still be true for them.
    TutorialCompleteDelegate.Invoke(*tutorial);
    tutorial->Complete();
    tutorial->CleanUp();
    DeactivateTutorialStatus(id);
    if (--completing_ > 0) {
        ZVDebug::Log("[TutorialModel] " + Named(id) + " completed, saved with the completion that made it");
        return;
    }
    // Now, not at the next save: a quit right after the lesson never repeats it. A lesson of a
    // battle goes with the battle's own save.
    GameSave::SaveCompletion();
    ZVDebug::Log("[TutorialModel] " + Named(id) + " completed and saved");
}

void TutorialModel::SkipTutorial(TutorialID id) {
    Tutorial* tutorial = GetTutorial(id);
    if (!tutorial) return;
    switch (tutorial->Status) {
        case TutorialStatus::Completed:
            return;
        case TutorialStatus::Active:
            // A running tutorial ends as a normal completion, with event, Complete and save, and
            // is not marked as skipped.
            CompleteTutorial(id, false);
            return;
        case TutorialStatus::Incomplete:
            // The quiet path: no event, no Complete and no save from here, so the new status is
            // stored by whichever save comes next.
            tutorial->Status = TutorialStatus::Completed;
            tutorial->Skipped = true;
            tutorial->CleanUp();
            return;
    }
}

void TutorialModel::ResetTutorial(TutorialID id) {
    if (Tutorial* tutorial = GetTutorial(id)) {
        // ActivateTutorial turns away only completed tutorials, so this one can run again.
        tutorial->Status = TutorialStatus::Incomplete;
        tutorial->Skipped = false;
    }
}

bool TutorialModel::WasSkipped(TutorialID id) const {
    const Tutorial* tutorial = GetTutorial(id);
    return tutorial && tutorial->Status == TutorialStatus::Completed && tutorial->Skipped;
}

void TutorialModel::DeactivateTutorialStatus(TutorialID id) { std::erase(activeTutorials_, id); }

bool TutorialModel::IsCoreGameTutorialActive() const {
    return std::any_of(activeTutorials_.begin(), activeTutorials_.end(), [&](TutorialID id) {
        const Tutorial* tutorial = Find(id);
        return tutorial && tutorial->HasCoreGameComponent();
    });
}

// The campaign check comes before the startsTutorials_ test, so the opening's statuses are settled
// even where no tutorial is to be started. The loop reads each status as it gets there, so a
// tutorial skipped by an earlier Init is passed over.
void TutorialModel::InitAllTutorials() {
    if (!statusesLoaded_) CompletePassedByCampaignProgress();
    if (!startsTutorials_) return;
    // By index: an Init may skip another tutorial, never add one.
    for (size_t i = 0; i < allTutorials_.size(); ++i)
        if (allTutorials_[i]->Status != TutorialStatus::Completed) allTutorials_[i]->Init();
}

void TutorialModel::CompletePassedByCampaignProgress() {
    const auto* campaign = InstanceManager::GetInstance<MainCampaignModel>();  // never made here
    if (!campaign || !campaign->GetLastStageCompleted(DifficultyType::Normal)) return;
    ZVDebug::Log("[TutorialModel] A save without tutorial statuses has campaign progress: the opening counts as done");
    // The status is set directly, not through SkipTutorial, so these tutorials do not count as
    // skipped and no CleanUp runs for them.
    for (TutorialID id : {TutorialID::CoreGame1, TutorialID::CoreGame2, TutorialID::CoreGame3, TutorialID::CoreGame4,
                          TutorialID::InitialBattle})
        if (Tutorial* tutorial = Find(id)) tutorial->Status = TutorialStatus::Completed;
}

// ---- persistence ----------------------------------------------------------------------------

void TutorialModel::Save(SaveDict<ISavableGame>& saveDict) {
    engine::List skipped;
    for (const auto& tutorial : allTutorials_) {
        saveDict.Set(ZVTool::GetEnumString(tutorial->ID()), engine::Value(static_cast<int64_t>(tutorial->Status)));
        if (tutorial->Status == TutorialStatus::Completed && tutorial->Skipped)
            skipped.emplace_back(ZVTool::GetEnumString(tutorial->ID()));
    }
    // The list shares the dictionary with the statuses, so Load has to pass over this key when it
    // reads them.
    if (!skipped.empty()) saveDict.Set(SKIPPED_KEY, engine::Value(std::move(skipped)));
}

void TutorialModel::Load(const SaveDict<ISavableGame>& saveDict) {
    // Everything is reset first, so a tutorial the save does not mention ends up Incomplete and
    // does not keep its state from before the load.
    for (const auto& tutorial : allTutorials_) {
        tutorial->Status = TutorialStatus::Incomplete;
        tutorial->Skipped = false;
    }
    activeTutorials_.clear();
    // One entry of any kind is enough to count as saved statuses; only an empty dictionary lets
    // InitAllTutorials infer the opening from campaign progress.
    statusesLoaded_ = !saveDict.Empty();
    for (const auto& [key, value] : saveDict) {
        if (key == SKIPPED_KEY) continue;
        TutorialID id = ZVTool::GetEnum<TutorialID>(key);
        Tutorial* tutorial = id == TutorialID::None ? nullptr : Find(id);
        if (!tutorial) continue;
        // A value that is not an integer becomes -1 and so fails the same range check as a number
        // such as 3; the tutorial then stays Incomplete.
        int64_t status = value.IsInt() ? value.AsInt() : -1;
        if (status < 0 || status > static_cast<int64_t>(TutorialStatus::Completed)) {
            ZVDebug::LogError("[TutorialModel] Load => the status of " + key + " is not a tutorial status");
            continue;
        }
        // A tutorial saved while running returns as Active (1) without being put in the active
        // list; since it is not completed, InitAllTutorials initializes it again.
        tutorial->Status = static_cast<TutorialStatus>(status);
    }
    // Read after the statuses, because the mark is accepted only for a tutorial that has been
    // loaded as Completed.
    const engine::Value* skipped = saveDict.Find(SKIPPED_KEY);
    if (!skipped || !skipped->IsList()) return;
    for (const engine::Value& name : skipped->AsList()) {
        TutorialID id = TutorialID::None;
        if (!name.IsString() || !ZVTool::TryGetEnum(name.AsString(), id) || id == TutorialID::None) continue;
        if (Tutorial* tutorial = Find(id); tutorial && tutorial->Status == TutorialStatus::Completed) tutorial->Skipped = true;
    }
}

// The server can only add completions: a tutorial missing from its list keeps its status, and
// names that match no tutorial are ignored. No event, Complete or CleanUp runs for those it
// completes.
void TutorialModel::Sync(const engine::Dictionary& serverData) {
    const engine::Value* list = serverData.Find(SYNC_KEY);
    if (!list || !list->IsList()) return;
    for (const engine::Value& element : list->AsList()) {
        if (!element.IsString()) continue;
        TutorialID id = TutorialID::None;
        if (!ZVTool::TryGetEnum(element.AsString(), id) || id == TutorialID::None) continue;
        if (Tutorial* tutorial = Find(id)) tutorial->Status = TutorialStatus::Completed;
    }
}

// ---- the developer switch -------------------------------------------------------------------

bool TutorialModel::AreTutorialsDisabled() {
    return engine::Preferences::Default().GetInt(DISABLE_TUTORIALS_PLAYER_PREF_KEY, 0) != 0;
}

void TutorialModel::SetTutorialsDisabled(bool disabled) {
    engine::Preferences& preferences = engine::Preferences::Default();
    preferences.SetInt(DISABLE_TUTORIALS_PLAYER_PREF_KEY, disabled ? 1 : 0);
    // Flushed at once because the choice has to last until the next start; a failure is logged and
    // not reported to the caller.
    if (auto flushed = preferences.Flush(); !flushed) ZVDebug::LogError("[TutorialModel] " + flushed.Error());
}

void TutorialModel::ToggleDisableTutorials() {
    // With nothing stored the switch reads as 0, so the first toggle stores 1.
    const bool disabled = !AreTutorialsDisabled();
    SetTutorialsDisabled(disabled);
    if (disabled) {
        ZVDebug::LogError(
            "Disabling tutorials is only available in Test Build.  The value has been changed but you won't be able to "
            "use it.");
        return;
    }
    ZVDebug::Log("[TutorialModel] Tutorials enabled again: the change takes effect on the next start");
}
