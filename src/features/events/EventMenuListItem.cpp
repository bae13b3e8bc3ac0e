#include "src/features/events/EventMenuListItem.h"

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Clickable.h"
#include "src/app/GameController.h"
#include "src/foundation/ZVText.h"
#include "src/ui/NotificationBadgeScript.h"
#include "src/ui/PanelScript.h"
#include "src/ui/TopPlayerBarScript.h"

namespace {

engine::GameObject* FindNamed(engine::GameObject& root, std::string_view name) {
    if (root.Name() == name) return &root;
    for (engine::Transform* child : root.transform().Children())
        if (engine::GameObject* found = FindNamed(child->gameObject(), name)) return found;
    return nullptr;
}

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void EventMenuListItem::Awake() { OnEntryCreated(); }

void EventMenuListItem::OnEntryCreated() {
    if (button) tapped = button->onClick.Subscribe([this] {
        PanelScript::PlayTapSound();
        TryOpenEventMenu();
    });
}

void EventMenuListItem::OnDestroy() {
    if (!GameController::isGameQuitting() && topBarDisplayId != -1)
        if (TopPlayerBarScript* bar = TopPlayerBarScript::OfHUD()) bar->RemoveTopBarDisplayOption(topBarDisplayId);
    if (subMenu) engine::Destroy(subMenu.Get());
}

engine::GameObject* EventMenuListItem::OpenEventMenu() {
    if (!subMenu) {
        engine::Transform* parent = ParentTransform ? &ParentTransform->transform() : nullptr;
        engine::GameObject* made = subMenuTemplate.empty() ? nullptr : engine::Templates::Instantiate(subMenuTemplate, parent);
        if (!made) return nullptr;
        if (ParentTransform) made->SetLayerRecursively(ParentTransform->Layer());  // drawn and tapped with the page
        subMenu = engine::Handle<engine::GameObject>(made);
        if (engine::GameObject* back = FindNamed(*made, kBackButtonName))
            if (auto* clickable = back->GetComponent<engine::Clickable>())
                backTapped = clickable->onClick.Subscribe([this] {
                    PanelScript::PlayTapSound();
                    MoveOutEventMenu();
                });
    }
    subMenu->SetActive(true);
    if (topBarDisplayId == -1)
        if (TopPlayerBarScript* bar = TopPlayerBarScript::OfHUD()) topBarDisplayId = bar->AddTopBarDisplayOption(topBarDisplayOptions);
    return subMenu.Get();
}

void EventMenuListItem::MoveOutEventMenu() {
    SetShown(subMenu, false);
    if (topBarDisplayId == -1) return;
    if (TopPlayerBarScript* bar = TopPlayerBarScript::OfHUD()) bar->RemoveTopBarDisplayOption(topBarDisplayId);
    topBarDisplayId = -1;
}

bool EventMenuListItem::IsEventMenuOpen() const { return subMenu && subMenu->ActiveSelf(); }

void EventMenuListItem::SetLockedOverlay(bool locked) {
    SetShown(lockedOverlay, locked);
    SetShown(unlockedItems, !locked);
}

void EventMenuListItem::SetLockedText(const std::string& text) {
    if (lockedText) lockedText->SetText(text);
}

void EventMenuListItem::ShowTimer(bool show) { SetShown(timerContainer, show); }
void EventMenuListItem::ShowCurrency(bool show) { SetShown(currencyContainer, show); }

void EventMenuListItem::SetHighPriorityNotificationCount(int count) {
    if (notificationBadgeScript) notificationBadgeScript->SetHighPriorityNotificationCount(count);
}

void EventMenuListItem::SetHighPriorityNotification(bool active) {
    if (notificationBadgeScript) notificationBadgeScript->SetHighPriorityNotification(active);
}
