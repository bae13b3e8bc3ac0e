#pragma once
// The gauntlet's entry of the Event tab: below the unlock level only the locked overlay with
// the level (it opens on the level-up that reaches it); then the player's tier, and while a
// run lasts the countdown to its reset with the unlocked stages counted on the badge (before a
// run, the badge's mark). A tap opens the gauntlet's map while a run lasts, else starts one.

#include <vector>

#include "engine/core/Event.h"
#include "src/ui/EventMenuListItem.h"

class GauntletMenuListItem : public EventMenuListItem {
public:
    /// The entry's template, which the events' menu lists.
    static constexpr const char* kTemplate = "Prefabs/Events/GauntletMenuListItem";
    static constexpr const char* kSubMenuTemplate = "Prefabs/Events/GauntletSubMenu";

    /// Redraws the tier, the countdown and the badge from the model.
    void RefreshInfo();
    /// Shows the entry once the player may see the gauntlet; below the level it follows level-ups.
    void LevelCheck();

protected:
    void OnLauncherCreated() override;
    void TryOpenEventMenu() override;

private:
    void Init();

    engine::Subscription gameLoaded;
    engine::Subscription levelUp;
    std::vector<engine::Subscription> modelSubscriptions;
};
