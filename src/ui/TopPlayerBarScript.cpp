#include "src/ui/TopPlayerBarScript.h"

#include <algorithm>
#include <limits>

#include "src/app/GameController.h"
#include "src/battle/presentation/HUD.h"
#include "src/foundation/InstanceManager.h"

TopPlayerBarScript* TopPlayerBarScript::OfHUD() {
    HUD* hud = InstanceManager::GetInstance<HUD>();
    return hud ? hud->topPlayerBar.Get() : nullptr;
}

int TopPlayerBarScript::AddHUDDisplayOption(const TopPlayerBarDisplayOptions& displayOptions) {
    TopPlayerBarScript* bar = OfHUD();
    return bar ? bar->AddTopBarDisplayOption(displayOptions) : kNoDisplayOptionId;
}

void TopPlayerBarScript::RemoveHUDDisplayOption(int displayOptionId) {
    if (displayOptionId == kNoDisplayOptionId || GameController::isGameQuitting) return;
    if (TopPlayerBarScript* bar = OfHUD()) bar->RemoveTopBarDisplayOption(displayOptionId);
}

void TopPlayerBarScript::Awake() {
    SetBaseTopBarDisplayOption(TopPlayerBarDisplayOptions::DefaultDisplay());
}

int TopPlayerBarScript::AddTopBarDisplayOption(const TopPlayerBarDisplayOptions& displayOptions) {
    topPlayerBarDisplayOptionsCounter = (topPlayerBarDisplayOptionsCounter + 1) % std::numeric_limits<int>::max();
    topPlayerBarDisplayList.emplace_back(topPlayerBarDisplayOptionsCounter, displayOptions);
    SwitchTopPlayerBarDisplay(displayOptions);
    return topPlayerBarDisplayOptionsCounter;
}

void TopPlayerBarScript::RemoveTopBarDisplayOption(int displayOptionId) {
    std::erase_if(topPlayerBarDisplayList, [displayOptionId](const auto& entry) { return entry.first == displayOptionId; });
    // Copied: applying a set must not read from the list it may come from.
    const TopPlayerBarDisplayOptions top =
        topPlayerBarDisplayList.empty() ? baseDisplay : topPlayerBarDisplayList.back().second;
    SwitchTopPlayerBarDisplay(top);
}

void TopPlayerBarScript::SetBaseTopBarDisplayOption(const TopPlayerBarDisplayOptions& displayOptions) {
    baseDisplay = displayOptions;
    if (topPlayerBarDisplayList.empty()) SwitchTopPlayerBarDisplay(baseDisplay);
}

void TopPlayerBarScript::SwitchTopPlayerBarDisplay(const TopPlayerBarDisplayOptions& displayOptions) {
    currentDisplay = displayOptions;
}
