#pragma once
// When hero tips may fly in, and their removal when something more important opens. A tip
// offered outside the menus (the end of a lost battle) waits until the menu's screen has fully
// opened; then it shows only if the option, the player's level, the open panels and the input
// blockers allow it at that moment, and is dropped otherwise. Leaving the menus, a full-screen
// panel opening and an input blocker being added remove every banner.
//
// One manager sits in the menu chrome for the whole run, with the rectangle its banners are
// made in; it is reached through the chrome's tab bar (TabMenu::tips).

#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "src/foundation/GameSpine.h"
#include "engine/scene/Component.h"
#include "src/ui/TipInfo.h"

class TabMenu;
namespace engine {
class GameObject;
}

class TipManager : public engine::Component {
public:
    /// Where the banners are made; without one every tip is dropped.
    engine::Handle<engine::GameObject> tipContainer;

    /// In the menus shows the tip now (CreateTipFlyIn); elsewhere queues it for the menu.
    void TryCreateTipFlyIn(const std::optional<TipInfo>& tipInfo);
    /// A banner for the tip as the first child of the container, when a tip is given, the game
    /// is in the menus and CanShowTips holds; otherwise the tip is dropped.
    void CreateTipFlyIn(const std::optional<TipInfo>& tipInfo);
    /// CreateTipFlyIn of every queued tip in order; the queue is emptied.
    void CreateAllScheduledTips();
    /// The tip option is on, the player has the level that unlocks tips, no open panel is
    /// full-screen and no input blocker is held.
    static bool CanShowTips();
    /// Destroys every banner.
    void DestroyAllTips();

    const std::vector<std::optional<TipInfo>>& ScheduledTips() const { return scheduledTips; }

protected:
    void Awake() override;

private:
    void GameLoadedHandler();
    void GameStateChangedHandler(GameState state);

    std::vector<std::optional<TipInfo>> scheduledTips;
    engine::Subscription loaded_, stateChanged_, panelCreated_, blockerAdded_, screenOpened_, tutorialStarted_;
};

/// The menus' chrome's hero tips (FeatureTabPages::tips): the manager on `chrome`, handed to
/// `menu`, and the row the banners fly into under `shown`, a banner's width and a margin in
/// from `rightEnd`.
void BuildHeroTips(engine::GameObject& chrome, engine::GameObject& shown, TabMenu& menu, engine::Vec3 rightEnd);
/// Lets a lost battle offer the team's first tip (LostBattleTips).
void RegisterLostBattleTips();
