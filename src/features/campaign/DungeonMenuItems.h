#pragma once
// The pieces of the tower sub-menu: DungeonTowerObject, one tappable tower of the picture
// with its attempt counter, and DungeonListItem, one stage row of the ladder (number, hero
// requirement, rewards, and its battle or retry button). Both are drawn from DungeonModel
// and follow its progress events; rows keep a copy of the stage they show.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/model/DungeonStageInfo.h"

namespace engine {
class Clickable;
class GameObject;
class SpriteRenderer;
}  // namespace engine
class HeroTagListItem;
class ItemDisplayScript;
class PulseFadeScript;
class PulseFadeAdditiveScript;
class ZVText;

class DungeonTowerObject : public engine::Component {
public:
    static constexpr engine::Color kFadedColour{1, 1, 1, 0.5f};

    // ---- parts (set by the template) ----
    std::string dungeonId;
    engine::Handle<engine::SpriteRenderer> towerSprite;
    engine::Handle<PulseFadeScript> pulseFadeScript;
    engine::Handle<engine::Clickable> clickableItem;
    engine::Handle<engine::GameObject> attemptCounterGo;
    engine::Handle<engine::Clickable> attemptCounterButton;
    engine::Handle<engine::SpriteRenderer> attemptCounterGlowBg;
    engine::Handle<engine::SpriteRenderer> attemptIconSprite;
    engine::Handle<ZVText> attemptCounterText;

    /// A tap on an open tower while the dungeons are unlocked: the menu selects it.
    engine::Event<const std::string&> ClickOnComplete;

    const std::string& DungeonId() const { return dungeonId; }
    bool IsDungeonOpen() const { return isDungeonOpen; }
    /// The highlight: pulsing while active; white when not.
    void SetActiveState(bool active);

protected:
    void Awake() override;

private:
    void Init();
    void SetOpenState();
    void SetAttempts(int attempts);
    void TowerTapped();

    bool isDungeonOpen = false;
    std::vector<engine::Subscription> subscriptions;
};

class StageListAnimationScript;
class DungeonListItem : public engine::Component {
public:
    static constexpr engine::Color kCompletedStageNumberColor{0.5f, 0.5f, 0.5f, 1};

    // ---- parts (set by the template) ----
    engine::Handle<ZVText> stageNumberText;
    /// The reward slots, first-time rewards first.
    std::vector<engine::Handle<ItemDisplayScript>> rewardSlots;
    engine::Handle<engine::GameObject> costSection;
    engine::Handle<engine::GameObject> heroRequirementSection;
    engine::Handle<HeroTagListItem> heroTagListItem;
    engine::Handle<ZVText> requirementCountText;
    engine::Handle<engine::Clickable> battleButton;
    engine::Handle<engine::SpriteRenderer> battleButtonSprite;
    engine::Handle<ZVText> battleButtonText;
    engine::Handle<PulseFadeAdditiveScript> pulseFadeAdditiveScript;
    engine::Handle<engine::GameObject> completedOverlay;
    engine::Handle<ZVText> completedText;
    std::vector<engine::Handle<engine::GameObject>> hiddenOnUnplayableObjects;
    engine::Handle<StageListAnimationScript> stageListAnimationScript;

    /// Fills the row with the stage.
    void Display(const DungeonStageInfo& stage);
    const std::optional<DungeonStageInfo>& ShownStage() const { return dungeonStageInfo; }
    /// The flash of a newly opened stage (the row at full size without its animation).
    void PlayUnlockedAnimation();

protected:
    void Awake() override;

private:
    void ShowRewards(const DungeonStageInfo& stage);
    void SetButtonVisuals(bool shouldAutoBattle);

    std::optional<DungeonStageInfo> dungeonStageInfo;
    engine::Color defaultColor = engine::Color::White();
    engine::Subscription progressChanged;
    engine::Subscription clicked;
};
