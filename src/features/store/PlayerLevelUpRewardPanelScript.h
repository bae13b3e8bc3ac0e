#pragma once
// The level-up panel after the reward screen: the new level, the first unlock the levels
// gained reached, the next unlock when it is close enough (ServerVarsModel's preview range),
// and the level-up rewards as small tiles. Collect runs the reward screen's completion; out
// of a battle the panel then closes and its rewards fly to the top bar, which is first rolled
// back by them. In a battle it stays until the battle is torn down and flies nothing.
//
// Collect acts once: in a battle the panel outlives the press.

#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "src/model/Item.h"
#include "src/ui/PanelScript.h"

namespace engine {
class Clickable;
class GameObject;
class SpriteRenderer;
}  // namespace engine
class RewardItemScript;
class ZVText;

class PlayerLevelUpRewardPanelScript : public PanelScript {
public:
    static constexpr const char* kTemplate = "Moulds/PlayerLevelUpRewardPanelPrefab";
    /// Its reward tile: the reward tile with the picture the level-up look expects.
    static constexpr const char* kTileTemplate = "Moulds/LevelUpRewardItem";

    // ---- set by the template ----
    engine::Handle<engine::GameObject> rewardOrigin;
    engine::Handle<ZVText> levelText;
    engine::Handle<ZVText> leveledUpText;
    engine::Handle<engine::GameObject> unlockedContainerGo;
    engine::Handle<ZVText> unlockedContainerText;
    engine::Handle<engine::SpriteRenderer> unlockedContainerIcon;
    engine::Handle<engine::GameObject> nextUnlockedContainerGo;
    engine::Handle<ZVText> nextUnlockedContainerText;
    engine::Handle<engine::SpriteRenderer> nextUnlockedContainerIcon;
    engine::Handle<engine::Clickable> collectButton;
    engine::Handle<ZVText> collectButtonText;

    /// Fills the panel for the levels from `previousLevel` to `currentLevel` and the rewards.
    void Init(int previousLevel, int currentLevel, std::vector<Item> rewardList, std::function<void()> onCloseCallback,
              bool shouldFlyItems);
    void CollectButtonHandler();

    const std::vector<engine::Handle<RewardItemScript>>& Tiles() const { return tiles; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowUnlocks(int previousLevel, int currentLevel);

    std::vector<Item> rewardList;
    std::vector<engine::Handle<RewardItemScript>> tiles;
    std::function<void()> onCloseCallback;
    bool shouldFlyItems = false;
    bool collected = false;
    engine::Subscription collectClick;
};
