#include "src/features/events/EventMenu.h"

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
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
    for (const GeneralizedEventModel::EventPtr& event : model->GetAllSortedGeneralizedEventItems()) {
        if (!event || GeneralizedEventEntries.contains(event->EventItemID())) continue;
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
