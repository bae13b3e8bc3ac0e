/*
 * Fills the level-up panel once and settles its rewards when it goes away. Init stores the
 * rewards, the callback and the fly flag, which CollectButtonHandler and OnDestroy read later. The
 * flight starts in OnDestroy rather than in the button handler, so closing the panel another way
 * outside a battle launches the rewards too.
 */
#include "src/features/store/PlayerLevelUpRewardPanelScript.h"

#include <string>
#include <utility>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "src/app/GameController.h"
#include "src/app/LocalizationModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/features/store/RewardItemScript.h"
#include "src/foundation/ZVText.h"
#include "src/model/PlayerModel.h"
#include "src/ui/FlyingItem.h"

namespace {

bool InBattle() { return GameController::gameState() == GameState::CoreGame; }

void ShowIcon(const engine::Handle<engine::SpriteRenderer>& icon, const std::string& spriteName) {
    if (icon) icon->SetSprite(icon->Collection(), spriteName);
}

}  // namespace

void PlayerLevelUpRewardPanelScript::Awake() {
    PanelScript::Awake();
    // Icons of an earlier reward screen would fly over this one.
    FlyingItem::DestroyAll();
}

void PlayerLevelUpRewardPanelScript::Init(int previousLevel, int currentLevel, std::vector<Item> rewards,
                                          std::function<void()> onClose, bool flyItems) {
    rewardList = std::move(rewards);
    onCloseCallback = std::move(onClose);
    shouldFlyItems = flyItems;
    AudioManager::PlayOneSound(SoundEnum::LevelUp);
    if (collectButton) collectClick = collectButton->onClick.Subscribe([this] { CollectButtonHandler(); });
    if (collectButtonText) collectButtonText->SetText("COLLECT");
    if (levelText) levelText->SetText(std::to_string(currentLevel));
    if (leveledUpText) leveledUpText->SetText("LEVEL_UP_LOWER");
    ShowUnlocks(previousLevel, currentLevel);
    // Reads the member, because the parameter was moved from above and no longer holds the items.
    // A reward whose tile cannot be built is skipped here but stays in rewardList, so it still
    // takes part in the flight.
    for (const Item& item : rewardList) {
        engine::GameObject* made =
            rewardOrigin ? engine::Templates::Instantiate(kTileTemplate, &rewardOrigin->transform())
                         : nullptr;
        RewardItemScript* tile = made ? made->GetComponentInChildren<RewardItemScript>(true) : nullptr;
        if (!tile) continue;
        made->SetLayerRecursively(gameObject().Layer());
        tile->Init(item);
        tile->InitPlayerLevelUp();
        tiles.emplace_back(tile);
    }
}

void PlayerLevelUpRewardPanelScript::ShowUnlocks(int previousLevel, int currentLevel) {
    const PlayerModel* player = PlayerModel::instance();
    if (!player) return;
    const auto [reached, next] = player->GetPlayerLevelUpInfo(previousLevel, currentLevel);
    // Several unlocks may have been reached at once, but the panel has room for the first one
    // only; with none, its container is hidden.
    if (!reached.empty()) {
        if (unlockedContainerText) unlockedContainerText->SetText(reached.front().localizationReached);
        ShowIcon(unlockedContainerIcon, reached.front().icon);
    } else if (unlockedContainerGo) {
        unlockedContainerGo->SetActive(false);
    }
    // The distance counts from the new level: at level 7 with the next unlock at 10 it is 3, so
    // the preview shows when the range is 3 or more.
    if (next && ServerVarsModel::NextLevelUpPreviewRange >= next->level - currentLevel) {
        if (nextUnlockedContainerText)
            nextUnlockedContainerText->SetText(
                LocalizationModel::GetFormattedString(next->localizationToReach, std::to_string(next->level - currentLevel)));
        ShowIcon(nextUnlockedContainerIcon, next->icon);
    } else if (nextUnlockedContainerGo) {
        nextUnlockedContainerGo->SetActive(false);
    }
}

void PlayerLevelUpRewardPanelScript::CollectButtonHandler() {
    if (collected) return;
    // Set before the callback runs, so a press arriving during it is ignored as well.
    collected = true;
    PlayTapSound();
    if (onCloseCallback) onCloseCallback();
    if (!InBattle()) DestroyPanel();
}

void PlayerLevelUpRewardPanelScript::OnDestroy() {
    // Must run while rewardList is still alive, since the list is passed by pointer.
    if (!GameController::isGameQuitting() && shouldFlyItems && !InBattle())
        FlyingItem::CreateFlyingItemsFromRewardsList(&rewardList, std::nullopt, true);
    PanelScript::OnDestroy();
}
