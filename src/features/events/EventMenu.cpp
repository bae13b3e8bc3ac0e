#include "src/features/events/EventMenu.h"

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/app/GameController.h"
#include "src/features/events/EventMenuListItem.h"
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

void EventMenu::SetUp() {
    if (!eventButtonParent) return;
    engine::GameObject* tower = engine::Templates::Instantiate(kTowerEntryTemplate, &eventButtonParent->transform());
    if (tower) tower->SetLayerRecursively(eventButtonParent->Layer());  // drawn and tapped with the page
    TowerEventButtonGO = engine::Handle<engine::GameObject>(tower);
    EventMenuListItem* launcher = tower ? tower->GetComponent<EventMenuListItem>() : nullptr;
    TowerSubMenuLauncher = engine::Handle<EventMenuListItem>(launcher);
    if (!launcher) return;
    launcher->ParentTransform = subMenuParent;
    launcher->SetTopPlayerBarDisplayOptions(TopPlayerBarDisplayOptions::DungeonTabDisplay(), false);
}
