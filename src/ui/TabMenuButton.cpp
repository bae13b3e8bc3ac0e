/*
 * Keeps one tab button in step with the game: taps, notification counts, tab switches, game load
 * and level-ups each arrive through a subscription taken in Awake or OnGameLoaded. The button does
 * not switch tabs itself; it passes the tap to the action given by Init, and the tab bar answers a
 * refusal by calling ShowLockedAlert. Both the icon's dimming and that alert compare the player's
 * level with UnlockLevel.
 */
#include "src/ui/TabMenuButton.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "src/app/GameController.h"
#include "src/app/LocalizationModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/InstanceManager.h"
#include "src/foundation/ZVText.h"
#include "src/model/PlayerModel.h"
#include "src/ui/NotificationBadgeScript.h"
#include "src/ui/TabMenu.h"
#include "src/ui/TabNotificationController.h"
#include "src/ui/TopPlayerBarCalls.h"
#include "src/ui/AlertPanels.h"

void TabScript::Awake() {
    if (button) clicked = button->onClick.Subscribe([this] {
        chromecalls::PlayTapSound();
        // Empty until Init has run; a tap before that only plays the sound.
        if (OnClickAction) OnClickAction(this);
    });
    if (tabNotificationController)
        counterChanged = tabNotificationController->OnNotificationChanged.Subscribe([this] { UpdateNotificationCount(); });
    // Found by walking up the hierarchy, so a button outside a TabMenu hears of no switches.
    if (TabMenu* menu = gameObject().GetComponentInParent<TabMenu>())
        tabChanged = menu->OnTabChangedDelegate.Subscribe([this](Tab tab) { OnTabChanged(tab); });
    if (GameController* spine = GameController::instance())
        gameLoaded = spine->GameLoadedDelegate.Subscribe([this] { OnGameLoaded(); });
    // A button that wakes after the game has loaded catches up here instead of waiting for the
    // event.
    if (GameController::isGameLoaded()) OnGameLoaded();
}

void TabScript::Init(Tab tab, std::function<void(TabScript*)> onClickAction) {
    tabID = tab;
    OnClickAction = std::move(onClickAction);
    UpdateNotificationCount();
}

void TabScript::OnGameLoaded() {
    if (tabNameText) tabNameText->SetText("TAB_NAME_" + ZVTool::GetEnumString(tabID));
    // Taken only now: the models exist once the game has loaded.
    if (PlayerModel* player = InstanceManager::GetInstance<PlayerModel>())
        levelUp = player->LevelUpDelegate.Subscribe([this](int level, int xp, int gained) { TabIconSetter(level, xp, gained); });
    SetIconDim(false);
}

void TabScript::UpdateNotificationCount() {
    // Both the counter and the badge are needed; with either unset the badge is left as it is.
    if (!tabNotificationController || !notificationBadgeScript) return;
    const int important = tabNotificationController->NotificationCount(TabNotificationType::Important);
    const int ordinary = tabNotificationController->NotificationCount(TabNotificationType::Default);
    // With 3 important and 0 ordinary notifications, the marks are on and off, while the counts
    // are 3 and 0.
    if (tabNotificationController->ShouldDisplaySingleNotification) {
        notificationBadgeScript->SetHighPriorityNotification(important > 0);
        notificationBadgeScript->SetLowPriorityNotification(ordinary > 0);
    } else {
        notificationBadgeScript->SetHighPriorityNotificationCount(important);
        notificationBadgeScript->SetLowPriorityNotificationCount(ordinary);
    }
}

void TabScript::OnTabChanged(Tab tab) {
    // The menu announces a switch to every subscribed button, so each one filters for its own tab.
    if (tab != tabID) return;
    if (tabNotificationController) tabNotificationController->DismissAllDismissible();
}

void TabScript::SetTabTextActive(bool setActive) {
    if (tabNameText) tabNameText->gameObject().SetActive(setActive);
}

// Used for dimming and for the alert. TabMenu refuses only the Store by level, so the Guild icon
// can be dim while its tab still opens.
int TabScript::UnlockLevel() const {
    if (tabID == Tab::Store) return ServerVarsModel::ShopUnlockPlayerLevel;
    if (tabID == Tab::Guild) return ServerVarsModel::GuildUnlockPlayerLevel;
    return 0;
}

// SetIconDim reads the level from PlayerModel again, so the event's arguments are not needed.
void TabScript::TabIconSetter(int, int, int) { SetIconDim(false); }

bool TabScript::ShowLockedAlert() const {
    const PlayerModel* player = InstanceManager::GetInstance<PlayerModel>();
    const int level = UnlockLevel();
    // False without a player model, when there is no level to compare, and also at exactly the
    // unlock level: with a level of 80, a player at 79 gets the alert and one at 80 does not.
    if (!player || player->Level() >= level) return false;
    const std::string name = LocalizationModel::GetLocalizedString("TAB_NAME_" + ZVTool::GetEnumString(tabID));
    return AlertPanels::CreateAlertPanel(DialogRequest{
               .title = LocalizationModel::GetFormattedString("TAB_LOCKED_TITLE", name),
               .description = LocalizationModel::GetFormattedString("TAB_LOCKED_DESC", name, level)}) != nullptr;
}

void TabScript::SetIconDim(bool overrideSetIconDim) {
    if (!iconSprite) return;
    PlayerModel* player = InstanceManager::GetInstance<PlayerModel>();
    // Without a player model the icon stays bright unless the override forces it dim.
    const bool dim = overrideSetIconDim || (player && player->Level() < UnlockLevel());
    iconSprite->color = iconSprite->color.WithAlpha(dim ? iconDimOutAlpha : 1);
}
