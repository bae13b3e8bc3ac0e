#pragma once
// The registry of every scripted tutorial: one instance of each, its status, the active set
// (the tutorials activated and not completed yet), an event when one starts and one while one
// completes, and the statuses saved with the game and read from the server's sync list
// "tutorial". Other code asks it two questions: whether any tutorial runs (pop-ups, tips and
// the back key hold back) and whether one that teaches inside a real battle runs (the battle's
// own buttons hold back).
//
// The registry is a value of the engine's run (engine::RunState), made by the composition with
// the tutorials' factories before the first load. Every start of the game (StartRun, after the
// singletons are made) makes fresh instances from the factories and empties the active set, so a
// restart never keeps what the last start's tutorials subscribed or showed; the load then
// hands back the saved statuses, and the spine's SaveLoadedDelegate initializes every tutorial
// not completed, in registration order.
//
// A completion is saved at once (GameSave::SaveCompletion, held by the save while saving is
// off), so a quit right after it never loses it; one inside a battle is saved with the
// battle's start or end. A status stored as Active loads as it was, but the
// active set starts empty: a tutorial cut off by a quit is initialized again, like an
// incomplete one, and never blocks the next run.
//
// Everything runs on the main thread; handlers of the two events run inside ActivateTutorial
// and CompleteTutorial, so a handler that completes another tutorial nests in the first call.

#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "src/foundation/ISavable.h"
#include "src/model/tutorial/Tutorial.h"
#include "src/model/tutorial/TutorialID.h"

class GameSpine;

class TutorialModel : public ISavableGame {
public:
    /// The device preference of the developer switch.
    static constexpr std::string_view DISABLE_TUTORIALS_PLAYER_PREF_KEY = "disable_tutorials";
    /// The server's sync key of the list of completed tutorial names.
    static constexpr std::string_view SYNC_KEY = "tutorial";
    /// The save's key of the names of the tutorials completed without having run
    /// (Tutorial::Skipped); absent when there are none, and in saves made before it.
    static constexpr std::string_view SKIPPED_KEY = "Skipped";

    using Factory = std::function<std::unique_ptr<Tutorial>()>;

    TutorialModel() = default;

    /// The engine run's registry (the process's while no engine runs).
    static TutorialModel& OfRun();

    /// Adds the class of `id`, made at every start in the order of the first calls; a later
    /// class of the same id replaces the earlier one in its place, so registering again changes
    /// nothing. Called by the composition (RegisterTutorials).
    void RegisterTutorial(TutorialID id, Factory factory);
    /// A new start of the game: fresh instances of every registered class, each Incomplete and
    /// not initialized; the last start's are cleaned up first. InitAllTutorials is bound to the
    /// spine's SaveLoadedDelegate (replacing the last start's binding). O(tutorials).
    void StartRun(GameSpine* spine);

    /// Raised after a tutorial has been activated.
    engine::Event<Tutorial&> TutorialStartedDelegate;
    /// Raised while a tutorial completes: after its status became Completed, before its
    /// Complete and CleanUp run.
    engine::Event<Tutorial&> TutorialCompleteDelegate;

    /// The tutorial of `id`; null, logged "Tutorial<{id}> not found", when none is registered.
    Tutorial* GetTutorial(TutorialID id) const;
    /// True when the tutorial is Completed; false (logged) for an id without a tutorial.
    bool IsTutorialComplete(TutorialID id) const;
    /// Starts a tutorial that is not completed: Active, its StartTime, Activate, the active
    /// set, then TutorialStartedDelegate; one whose Activate gave up (left it not Active) stops
    /// there. A completed one is logged "already complete" (not
    /// InitialBattle, not a disabled one) and stays as it is.
    void ActivateTutorial(TutorialID id);
    /// Completes an Active tutorial, or any with `forceComplete`: Completed, the
    /// TutorialCompleteDelegate, Complete, CleanUp, out of the active set, and a save now. The
    /// completions a Complete makes (the opening's first battle completes the other three) are
    /// saved with it by one save at its end, so no start finds some of them without the rest.
    /// Without force a tutorial that is not Active is logged "Tutorial<{id}> is not active".
    void CompleteTutorial(TutorialID id, bool forceComplete = false);
    /// Makes sure a tutorial will not run: an Active one is completed; an Incomplete one
    /// becomes Completed and cleans up, with no event and no save of its own.
    void SkipTutorial(TutorialID id);
    /// Back to Incomplete; nothing else (no event, the active set untouched, no save).
    void ResetTutorial(TutorialID id);
    /// Takes the id out of the active set; the status stays.
    void DeactivateTutorialStatus(TutorialID id);
    /// True while any tutorial is active. O(1).
    bool ATutorialIsActive() const { return !activeTutorials_.empty(); }
    /// True while an active tutorial teaches inside a real battle. O(active tutorials).
    bool IsCoreGameTutorialActive() const;
    /// Initializes every tutorial that is not Completed, in registration order; with starts
    /// turned off (the developers' --tutorials off) none, so none starts by itself.
    void InitAllTutorials();
    /// Whether the loads of this run initialize the tutorials (default true). Kept across
    /// StartRun: it is the run's choice, not a start's.
    void SetStartsTutorials(bool starts) { startsTutorials_ = starts; }

    /// The registered tutorials in registration order.
    const std::vector<std::unique_ptr<Tutorial>>& AllTutorials() const { return allTutorials_; }

    /// True for a completed tutorial that never ran (Tutorial::Skipped); false for an id
    /// without a tutorial (logged).
    bool WasSkipped(TutorialID id) const;

    // ---- ISavableGame: one entry per registered tutorial, its id's name to its status, and
    // the list of the skipped ones under SKIPPED_KEY ----
    void Save(SaveDict<ISavableGame>& saveDict) override;
    /// Reads the stored statuses; ids not stored stay Incomplete. A save made before the game
    /// had tutorials (no statuses) is told apart, so InitAllTutorials can count the opening
    /// its campaign progress has passed as completed. A save without SKIPPED_KEY counts every
    /// completed tutorial as run.
    void Load(const SaveDict<ISavableGame>& saveDict) override;
    /// Completes (status only) every registered tutorial named in the server's "tutorial" list.
    void Sync(const engine::Dictionary& serverData) override;
    std::string_view SaveName() const override { return "TutorialModel"; }

    // ---- the developer switch, a device preference that nothing in the game reads ----
    static bool AreTutorialsDisabled();
    static void SetTutorialsDisabled(bool disabled);
    /// Flips the switch; turning it on is refused in effect (logged), turning it off in a loaded
    /// game offers a restart.
    static void ToggleDisableTutorials();

private:
    /// The tutorials that a save without statuses counts as done when its campaign has
    /// progress: the opening battles and the first real battle's guidance.
    void CompletePassedByCampaignProgress();
    Tutorial* Find(TutorialID id) const;
    void CleanUpAll();

    std::vector<std::pair<TutorialID, Factory>> factories_;
    std::vector<std::unique_ptr<Tutorial>> allTutorials_;  // registration order, one per id
    std::vector<TutorialID> activeTutorials_;              // activation order, no repeats
    engine::Subscription saveLoadedSubscription_;
    bool statusesLoaded_ = false;  // the last load found the statuses section
    bool startsTutorials_ = true;
    int completing_ = 0;  // CompleteTutorial calls in progress: the outermost one saves
};
