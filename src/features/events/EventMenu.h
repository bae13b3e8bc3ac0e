#pragma once
// The Event tab's page: a vertical list of entries, one per event-like feature, each an
// EventMenuListItem whose tap opens the feature's sub-menu over the page. The list is built
// once the game has loaded and is fixed afterwards. Other features reach an entry's launcher
// through the menu (the dungeon model opens the tower sub-menu through TowerSubMenuLauncher).
//
// The entries are the towers', the gauntlet's and one per timed event not yet ended, in the
// events model's menu order; the tournament entry joins the list when its screen exists.

#include <map>
#include <string>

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
class GeneralizedEventMenuListItem;

class EventMenu : public engine::Component {
public:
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
    engine::Handle<engine::GameObject> TournamentEventButtonGO;
    engine::Handle<EventMenuListItem> TournamentSubMenuLauncher;
    /// The timed events' entries by event id; an ended event's entry is gone.
    std::map<std::string, engine::Handle<GeneralizedEventMenuListItem>, std::less<>> GeneralizedEventEntries;

    /// The menu on the Event page of the menu chrome, or null.
    static EventMenu* OfTabMenu();
    /// Adds an entry for each event of the model's menu order that is not listed yet and has
    /// not ended, initialises again each listed entry whose event the model read anew, and
    /// removes the entries of events the model no longer holds.
    void SetUpGeneralizedEvents();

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
/// Registers the event tab's entry templates and the tower screens' templates. Once at start-up.
void RegisterEventMenuTemplates();
