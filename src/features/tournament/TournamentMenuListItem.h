#pragma once
// The tournament's entry of the Event tab. Without a game server there are no rivals: the entry
// says plainly that tournaments need one and a tap does nothing. Below the unlock level it shows
// the level. Then the current tournament's name and tier, its state, a countdown by state and
// the attempts left on the badge (the badge's mark once finalized, with rewards to claim). A tap
// opens the leaderboard panel.

#include <vector>

#include "engine/core/Event.h"
#include "src/ui/EventMenuListItem.h"

class TournamentMenuListItem : public EventMenuListItem {
public:
    /// The entry's template, which the events' menu lists.
    static constexpr const char* kTemplate = "Prefabs/Events/TournamentMenuListItem";
    /// Redraws the entry from the model.
    void Refresh();
    /// The card's clickable area (the tutorials point at it).
    engine::Clickable* GetTournamentButton() const { return GetClickButton(); }

protected:
    void OnLauncherCreated() override;
    void TryOpenEventMenu() override;

private:
    void Init();

    engine::Subscription gameLoaded;
    std::vector<engine::Subscription> modelSubscriptions;
};
