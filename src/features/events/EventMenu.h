#pragma once
// The Event tab's page: a vertical list of entries, one per event-like feature, each an
// EventMenuListItem whose tap opens the feature's sub-menu over the page. The list is built
// once the game has loaded and is fixed afterwards. Other features reach an entry's launcher
// through the menu (the dungeon model opens the tower sub-menu through TowerSubMenuLauncher).
//
// The entries are the towers' and the gauntlet's; the tournament and timed-event entries join
// the list when their screens exist (their templates are what the list would copy).

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/ui/TopPlayerBarDisplayOptions.h"

namespace engine {
class GameObject;
class RectTransform;
class ScrollRect;
}  // namespace engine
class EventMenuListItem;

class EventMenu : public engine::Component {
public:
    static constexpr const char* kTowerEntryTemplate = "Prefabs/Events/TowerMenuListItem";
    static constexpr const char* kGauntletEntryTemplate = "Prefabs/Events/GauntletMenuListItem";

    // ---- parts (set by the template) ----
    engine::Handle<engine::GameObject> eventButtonParent;
    engine::Handle<engine::RectTransform> EventButtonParentRect;
    engine::Handle<engine::GameObject> subMenuParent;
    engine::Handle<engine::ScrollRect> ScrollRect;

    // ---- the entries, once set up ----
    engine::Handle<engine::GameObject> TowerEventButtonGO;
    engine::Handle<EventMenuListItem> TowerSubMenuLauncher;
    engine::Handle<engine::GameObject> GauntletEventButtonGO;
    engine::Handle<EventMenuListItem> GauntletSubMenuLauncher;

    /// The menu on the Event page of the menu chrome, or null.
    static EventMenu* OfTabMenu();

protected:
    void Awake() override;

private:
    void SetUp();
    /// Makes an entry from its template at the end of the list, its sub-menus under the page.
    EventMenuListItem* AddEntry(const char* templatePath, engine::Handle<engine::GameObject>& entryObject,
                                const TopPlayerBarDisplayOptions& options);

    engine::Subscription gameLoaded;
};

/// Builds the event menu on the Event page of the menu chrome: `size` is the page's.
void BuildEventMenu(engine::GameObject& page, engine::Vec2 size);
/// Builds an entry's card under `root` and sets `entry`'s parts: the size of one row of the list.
void BuildEventEntryCard(engine::GameObject& root, EventMenuListItem& entry);
/// Registers the event tab's entry templates and the tower screens' templates. Once at start-up.
void RegisterEventMenuTemplates();
