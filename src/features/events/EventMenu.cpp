/*
 * Builds the Event page and fills its list. BuildEventMenu lays out the scroll column and the
 * sub-menu parent and hands both to the menu; once the game has loaded, SetUp adds the three
 * feature entries and then the timed events. SetUpGeneralizedEvents can be run again later: it
 * matches GeneralizedEventEntries against the model by event id, dropping, refreshing or adding
 * entries as needed. The entry templates have to be registered before SetUp instantiates them.
 */
#include "src/features/events/EventMenu.h"

#include <algorithm>
#include <vector>

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/app/GameController.h"
#include "src/features/campaign/DungeonMenuTemplates.h"
#include "src/features/campaign/TowerMenuListItem.h"
#include "src/features/events/GeneralizedEventMenuListItem.h"
#include "src/features/events/GeneralizedEventTemplates.h"
#include "src/features/gauntlet/GauntletMenuListItem.h"
#include "src/features/gauntlet/GauntletTemplates.h"
#include "src/features/tournament/TournamentMenuListItem.h"
#include "src/features/tournament/TournamentPanels.h"
#include "src/model/GeneralizedEventModel.h"
#include "src/ui/EventMenuListItem.h"
#include "src/ui/PanelParts.h"

namespace {

constexpr float kSpacing = 0.3f;
// Local z of the sub-menus' parent; negative values lie in front of the list.
constexpr float kSubMenuDepth = -2;

}  // namespace

EventMenu* EventMenu::OfTabMenu() {
    engine::GameObject* page = EventMenuListItem::EventPage();
    return page ? page->GetComponentInChildren<EventMenu>(true) : nullptr;
}

void EventMenu::Awake() {
    // The entries wait for the loaded game. The callback uses this menu, so the menu itself keeps
    // the subscription.
    gameLoaded = GameController::WhenGameLoaded([this] { SetUp(); });
}

// Returns null if the template can't be made or carries no EventMenuListItem. In the second case
// entryObject still refers to the object that was made.
EventMenuListItem* EventMenu::AddEntry(const char* templatePath, engine::Handle<engine::GameObject>& entryObject,
                                      const TopPlayerBarDisplayOptions& options) {
    engine::GameObject* made = engine::Templates::Instantiate(templatePath, &eventButtonParent->transform());
    if (made) made->SetLayerRecursively(eventButtonParent->Layer());  // drawn and tapped with the page
    entryObject = engine::Handle<engine::GameObject>(made);
    EventMenuListItem* launcher = made ? made->GetComponent<EventMenuListItem>() : nullptr;
    if (!launcher) return nullptr;
    // The sub-menu opens under the page's own parent object, not under the card, which sits inside
    // the scrolled column.
    launcher->ParentTransform = subMenuParent;
    launcher->SetTopPlayerBarDisplayOptions(options, false);
    return launcher;
}

void EventMenu::SetUp() {
    // AddEntry uses the parent without a test of its own, so this check has to come first.
    if (!eventButtonParent) return;
    // Entries are added at the end of the column, so the order of these calls is the order on the
    // page: tournament, towers, gauntlet, then the timed events.
    TournamentSubMenuLauncher = engine::Handle<EventMenuListItem>(
        AddEntry(TournamentMenuListItem::kTemplate, TournamentEventButtonGO, TopPlayerBarDisplayOptions::EventTabDisplay()));
    TowerSubMenuLauncher = engine::Handle<EventMenuListItem>(
        AddEntry(TowerMenuListItem::kTemplate, TowerEventButtonGO, TopPlayerBarDisplayOptions::DungeonTabDisplay()));
    GauntletSubMenuLauncher = engine::Handle<EventMenuListItem>(
        AddEntry(GauntletMenuListItem::kTemplate, GauntletEventButtonGO, TopPlayerBarDisplayOptions::GauntletTabDisplay()));
    SetUpGeneralizedEvents();
}

void EventMenu::SetUpGeneralizedEvents() {
    const GeneralizedEventModel* model = GeneralizedEventModel::instance();
    // Without a model the present entries stay as they are; a model that returns no events, by
    // contrast, removes them all.
    if (!model || !eventButtonParent) return;
    const std::vector<GeneralizedEventModel::EventPtr> events = model->GetAllSortedGeneralizedEventItems();
    // An entry whose event the model no longer holds goes, and so does the record of one that
    // went with its ended event, so that a new run of it is listed again.
    std::erase_if(GeneralizedEventEntries, [&events](auto& entry) {
        // Compared by id and not by pointer, so an entry survives when the model holds a new
        // object for the same event.
        const bool held = std::any_of(events.begin(), events.end(), [&entry](const GeneralizedEventModel::EventPtr& event) {
            return event && event->EventItemID() == entry.first;
        });
        if (entry.second && !held) engine::Destroy(&entry.second->gameObject());
        // A live entry whose event is held stays. A live entry whose event is gone is destroyed
        // above and its record dropped. A record whose entry object is gone is dropped even if the
        // event is held, and the loop below may then build it anew.
        return !entry.second || !held;
    });
    for (const GeneralizedEventModel::EventPtr& event : events) {
        if (!event) continue;
        // Records with a dead handle were erased above, so a found entry can be used without a
        // test. Should the model list an id twice, the second one refreshes the entry made for the
        // first.
        if (const auto listed = GeneralizedEventEntries.find(event->EventItemID()); listed != GeneralizedEventEntries.end()) {
            // Read again: the entry shows the event as the model now has it.
            GeneralizedEventMenuListItem* entry = listed->second.Get();
            entry->GeneralizedEventItemInfo = event;
            entry->Init();
            continue;
        }
        // Only unlisted events get this far: a completed event gets no new entry, but one already
        // listed is refreshed above for as long as the model holds it.
        if (event->GetGeneralizedEventTimerStatus().TimeStatus == GeneralizedEvents::GeneralizedEventStatus::Completed)
            continue;
        engine::GameObject* made = engine::Templates::Instantiate(GeneralizedEventMenuListItem::kTemplate,
                                                                  &eventButtonParent->transform());
        auto* entry = made ? made->GetComponent<GeneralizedEventMenuListItem>() : nullptr;
        if (!entry) continue;
        made->SetName(GeneralizedEventMenuListItem::kObjectPrefix + event->EventItemID());
        made->SetLayerRecursively(eventButtonParent->Layer());
        entry->ParentTransform = subMenuParent;
        entry->GeneralizedEventItemInfo = event;
        // Init comes after the event and the sub-menu parent are set, as it fills the entry from
        // the event.
        entry->Init();
        GeneralizedEventEntries.emplace(event->EventItemID(), engine::Handle<GeneralizedEventMenuListItem>(entry));
    }
}

// The menu's layout: a scroll view over a column of entry cards, and the parent the entries'
// sub-menus are made under (the page itself, so a sub-menu covers the list).
void BuildEventMenu(engine::GameObject& page, engine::Vec2 size) {
    // The page, the scroll view and the sub-menu parent all take the same size, which lets a
    // sub-menu cover the whole list.
    engine::RectTransform& root = panelparts::Element("EventMenu", page, size);
    auto* menu = root.gameObject().AddComponent<EventMenu>();
    engine::RectTransform& view = panelparts::Element("EntryView", root.gameObject(), size);
    const panelparts::ScrollColumn list = panelparts::BuildScrollColumn(view, "Entries", kSpacing, kSpacing, kSpacing);
    engine::RectTransform& content = *list.content;
    menu->ScrollRect = engine::Handle<engine::ScrollRect>(list.scroll);
    // New cards go into the scrolled content, not the view, so that they move with the list.
    menu->eventButtonParent = content.gameObject().handle();
    menu->EventButtonParentRect = engine::Handle<engine::RectTransform>(&content);
    // Well in front of the list and its cards, so that a sub-menu covers them.
    engine::GameObject& subMenus = panelparts::Element("SubMenus", root.gameObject(), size).gameObject();
    subMenus.transform().SetLocalPosition({0, 0, kSubMenuDepth});
    menu->subMenuParent = subMenus.handle();
}

// Registers the templates of all four kinds of entry that SetUp creates.
void RegisterEventMenuTemplates() {
    RegisterDungeonMenuTemplates();
    RegisterGauntletTemplates();
    RegisterGeneralizedEventTemplates();
    RegisterTournamentTemplates();
}
