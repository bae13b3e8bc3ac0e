#pragma once
// The towers' entry of the Event tab: while the dungeons are locked only the locked overlay
// with the unlock level; once unlocked the last shown dungeon, the countdown to the daily
// reset, the attempts left in all dungeons and, on the badge, those left in unfinished ones.
// Its tap opens the tower sub-menu (DungeonMenu); while locked, the alert with the unlock level.

#include <vector>

#include "engine/core/Event.h"
#include "src/ui/EventMenuListItem.h"

class TowerMenuListItem : public EventMenuListItem {
public:
    /// The entry's template, which the events' menu lists.
    static constexpr const char* kTemplate = "Prefabs/Events/TowerMenuListItem";
    static constexpr const char* kSubMenuTemplate = "Prefabs/Events/TowerSubMenu";

    /// Redraws the entry from the dungeon model.
    void Refresh();

protected:
    void OnLauncherCreated() override;
    void TryOpenEventMenu() override;

private:
    void Init();
    void ShowLastSelectedDungeon();

    engine::Subscription gameLoaded;
    std::vector<engine::Subscription> modelSubscriptions;
};
