#pragma once
// The main menu's bundles button: it opens the bundle offer and counts down to the expiry of
// the first real-money bundle still on sale (no countdown for one that never expires). Hidden
// while the store or the bundle offer is locked, and while no such bundle is on sale; it
// follows every store list.

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Clickable;
class GameObject;
}  // namespace engine
class TimerDisplay;

class MainMenuBundlesButton : public engine::Component {
public:
    engine::Handle<engine::Clickable> bundlesButton;
    engine::Handle<TimerDisplay> nextBundleCountdown;

    /// Shows the button for the first bundle on sale by expiry, or hides it.
    void Refresh();

    /// The button on a menu page of `size`, left of the special offers button.
    static MainMenuBundlesButton* Build(engine::GameObject& page, engine::Vec2 size);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void GameLoadedHandler();
    void ListenToStore();

    engine::Subscription clicked;
    engine::Subscription gameLoaded;
    engine::Subscription unlocked;
    engine::Subscription listLoaded;
};
