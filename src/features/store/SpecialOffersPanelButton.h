#pragma once
// The main menu's special offers button: opens the special offers panel, and counts in its
// badge the special offers that want attention (collectable free chests, chests bought with
// the keys owned, unseen bundles). Hidden until the special offers unlock; the count comes
// with the store's next event after the game has loaded.

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Clickable;
class GameObject;
}  // namespace engine
class NotificationBadgeScript;

class SpecialOffersPanelButton : public engine::Component {
public:
    engine::Handle<engine::Clickable> specialOffersPanelButton;
    engine::Handle<NotificationBadgeScript> notificationBadgeScript;

    /// The badge's count from the store; nothing while the store is locked.
    void RefreshProductNotifications();

    /// The button on the top left of a menu page of `size`.
    static SpecialOffersPanelButton* Build(engine::GameObject& page, engine::Vec2 size);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void GameLoadedHandler();
    void OnSpecialOffersUnlockHandler();

    engine::Subscription clicked;
    engine::Subscription gameLoaded;
    engine::Subscription unlocked;
    std::vector<engine::Subscription> refreshes;
};
