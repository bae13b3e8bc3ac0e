#pragma once
// The start-up popups: once the game has loaded, the rewards the battle pass claimed by
// itself at the end of a season, the daily login calendar and a bundle offer, one after
// another, each only when its feature asks for it. The auto-claim and bundle popups wait
// for a free menu (ReadyForNextPanel); the calendar opens at once, even over another panel.
// Each popup waits for the one before it to close; a popup that could not be opened is
// passed over. The sequence runs once per start-up.

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "src/foundation/Singleton.h"

class GameLaunchPanelManager : public MonoSingleton<GameLaunchPanelManager> {
public:
    /// Width and height of the auto-claim alert's icon, world units.
    static constexpr float IMAGE_SIZE = 2.0f;

    /// The store's catalogue has arrived (at once when the store is locked).
    bool storeLoaded = false;

    /// Starts the popup sequence; run by GameController's GameLoadedDelegate.
    void Init();
    /// True when no panel is active, no input blocker is held, no tutorial runs and the
    /// game is in the menus. O(open panels).
    bool ReadyForNextPanel() const;
    /// The store's catalogue has arrived: the bundle offer may follow.
    void StoreListLoaded();
    /// The popup sequence started by Init (reads as not running once it has ended).
    engine::RoutineHandle SpawnPanelsRoutine() const { return spawnPanelsRoutine_; }

protected:
    void Awake() override;

private:
    engine::Routine SpawnPanels();
    /// The alert about the rewards, then the reward panel; ends when the player leaves that.
    engine::Routine ShowAutoClaimedRewards();

    engine::Subscription gameLoadedSubscription_;
    // The store's catalogue event, while it is awaited; it goes with this component.
    engine::Subscription storeListSubscription_;
    engine::RoutineHandle spawnPanelsRoutine_;
};
