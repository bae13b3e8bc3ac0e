/*
 * Looks up the battle controller or the HUD anew on each hook call instead of capturing it, so the
 * hooks can be installed before either exists; while it is missing, the first two do nothing and
 * the top bar hook returns null.
 */
#include "src/battle/controller/BattleToolkitHooks.h"

#include "src/battle/controller/CoreGameController.h"
#include "src/battle/presentation/HUD.h"
#include "src/foundation/InstanceManager.h"
#include "src/ui/BattleHooks.h"

void RegisterBattleToolkitHooks() {
    BattleHooks& hooks = BattleHooks::Current();
    hooks.setBallBaseSpeed = [](float base) {
        if (CoreGameController* battle = CoreGameController::instance()) battle->SetBallBaseSpeed(base);
    };
    hooks.panelOpened = [](PanelScript& panel, bool opened) {
        if (CoreGameController* battle = CoreGameController::instance()) battle->ToggleRegisterCoreGamePanel(&panel, opened);
    };
    hooks.hudTopBar = []() -> engine::Handle<TopPlayerBarScript>* {
        HUD* hud = InstanceManager::GetInstance<HUD>();
        return hud ? &hud->topPlayerBar : nullptr;
    };
}
