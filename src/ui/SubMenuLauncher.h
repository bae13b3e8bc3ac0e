#pragma once
// The button side of an Event-tab sub-menu: a tap makes the launcher's sub-menu from its
// template once, under `ParentTransform` (or the launcher's own parent), parks it and slides
// it in; later taps slide the same sub-menu in again. The sub-menu pushes the launcher's
// top-bar slot set while it shows.

#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/ui/TopPlayerBarDisplayOptions.h"

namespace engine {
class Clickable;
class GameObject;
}  // namespace engine
class SubMenu;

class SubMenuLauncher : public engine::Component {
public:
    // ---- parts (set by the template) ----
    /// The sub-menu's template path (none: the launcher never makes one).
    std::string tabMenuTemplate;
    engine::Handle<engine::Clickable> button;
    /// Where the sub-menu is made; the launcher's own parent when unset.
    engine::Handle<engine::GameObject> ParentTransform;
    std::optional<TopPlayerBarDisplayOptions> topPlayerBarDisplayOptions =
        TopPlayerBarDisplayOptions::DefaultDisplay();

    /// The tap: opens the sub-menu; entries override it to do their own set-up.
    virtual void TryOpenEventMenu();
    /// Makes the sub-menu on first use and slides it in.
    void OpenEventMenu();
    /// Stores the slot set; a made sub-menu takes it at once (`forceSetEnergy` swaps its claim).
    void SetTopPlayerBarDisplayOptions(std::optional<TopPlayerBarDisplayOptions> options, bool forceSetEnergy);
    /// The sub-menu's object, or null before the first opening.
    engine::GameObject* GetTabMenu() const;
    /// The sub-menu, or null before the first opening.
    SubMenu* GetSubMenu() const { return tabMenu.Get(); }
    engine::Clickable* GetClickButton() const { return button.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;
    /// The creation hook: binds the button to TryOpenEventMenu. Overrides call it first.
    virtual void OnLauncherCreated();

private:
    engine::Handle<SubMenu> tabMenu;
    engine::Subscription tapped;
};
