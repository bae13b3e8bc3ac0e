#include "src/features/events/EventMenu.h"

#include <algorithm>
#include <vector>

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/app/GameController.h"
#include "src/features/events/EventMenuListItem.h"
#include "src/features/events/GeneralizedEventMenuListItem.h"
#include "src/model/GeneralizedEventModel.h"
#include "src/ui/TabMenu.h"
#include "src/ui/TabMenuPages.h"

EventMenu* EventMenu::OfTabMenu() {
    TabMenu* menu = TabMenu::instance();
    if (!menu || !menu->pages) return nullptr;
    engine::GameObject* page = menu->pages->pages[size_t(Tab::Event)].Get();
    return page ? page->GetComponentInChildren<EventMenu>(true) : nullptr;
}

void EventMenu::Awake() {
    gameLoaded = GameController::WhenGameLoaded([this] { SetUp(); });
}

EventMenuListItem* EventMenu::AddEntry(const char* templatePath, engine::Handle<engine::GameObject>& entryObject,
                                      const TopPlayerBarDisplayOptions& options) {
    engine::GameObject* made = engine::Templates::Instantiate(templatePath, &eventButtonParent->transform());
    if (made) made->SetLayerRecursively(eventButtonParent->Layer());  // drawn and tapped with the page
    entryObject = engine::Handle<engine::GameObject>(made);
    EventMenuListItem* launcher = made ? made->GetComponent<EventMenuListItem>() : nullptr;
    if (!launcher) return nullptr;
    launcher->ParentTransform = subMenuParent;
    launcher->SetTopPlayerBarDisplayOptions(options, false);
    return launcher;
}

void EventMenu::SetUp() {
    if (!eventButtonParent) return;
    TournamentSubMenuLauncher = engine::Handle<EventMenuListItem>(
        AddEntry(kTournamentEntryTemplate, TournamentEventButtonGO, TopPlayerBarDisplayOptions::EventTabDisplay()));
    TowerSubMenuLauncher = engine::Handle<EventMenuListItem>(
        AddEntry(kTowerEntryTemplate, TowerEventButtonGO, TopPlayerBarDisplayOptions::DungeonTabDisplay()));
    GauntletSubMenuLauncher = engine::Handle<EventMenuListItem>(
        AddEntry(kGauntletEntryTemplate, GauntletEventButtonGO, TopPlayerBarDisplayOptions::GauntletTabDisplay()));
    SetUpGeneralizedEvents();
}

void EventMenu::SetUpGeneralizedEvents() {
    const GeneralizedEventModel* model = GeneralizedEventModel::instance();
    if (!model || !eventButtonParent) return;
    const std::vector<GeneralizedEventModel::EventPtr> events = model->GetAllSortedGeneralizedEventItems();
    // An entry whose event the model no longer holds goes, and so does the record of one that
    // went with its ended event, so that a new run of it is listed again.
    std::erase_if(GeneralizedEventEntries, [&events](auto& entry) {
        const bool held = std::any_of(events.begin(), events.end(), [&entry](const GeneralizedEventModel::EventPtr& event) {
            return event && event->EventItemID() == entry.first;
        });
        if (entry.second && !held) engine::Destroy(&entry.second->gameObject());
        return !entry.second || !held;
    });
    for (const GeneralizedEventModel::EventPtr& event : events) {
        if (!event) continue;
        if (const auto listed = GeneralizedEventEntries.find(event->EventItemID()); listed != GeneralizedEventEntries.end()) {
            // Read again: the entry shows the event as the model now has it.
            GeneralizedEventMenuListItem* entry = listed->second.Get();
            entry->GeneralizedEventItemInfo = event;
            entry->Init();
            continue;
        }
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
        entry->Init();
        GeneralizedEventEntries.emplace(event->EventItemID(), engine::Handle<GeneralizedEventMenuListItem>(entry));
    }
}
