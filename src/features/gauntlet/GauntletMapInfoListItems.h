#pragma once
// The info section under the gauntlet map: the node the player selected, as the stage item
// (a stage or boss stage: its stage's icons, up to four rewards, its entry requirements and
// the battle button that opens the team selection) or as the node item (a merchant, tavern or
// vault: its text, its kind's icon and the button that opens its panel, or the closed sign
// once done). Each item follows its node's updates until another node is set into it.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Clickable;
class GameObject;
class SpriteRenderer;
}  // namespace engine
class GauntletHeroRequirementDisplay;
class GauntletNodeInfo;
class GauntletStageNodeInfo;
class Item;
class StageIcon;
class ZVText;

class GauntletMapInfoListItem : public engine::Component {
public:
    engine::Handle<ZVText> titleText;

    /// Shows `node` and follows it (the previous node's subscription dropped).
    virtual void SetNode(std::shared_ptr<GauntletNodeInfo> gauntletNodeInfo);
    /// Redraws from the node: the base writes the title.
    virtual void Refresh();
    const std::shared_ptr<GauntletNodeInfo>& Node() const { return gauntletNodeInfo; }

protected:
    virtual void AddDelegates();
    virtual void RemoveDelegates();

    std::shared_ptr<GauntletNodeInfo> gauntletNodeInfo;

private:
    engine::Subscription nodeUpdated;
};

class GauntletNodeListItem : public GauntletMapInfoListItem {
public:
    engine::Handle<ZVText> descriptionText;
    engine::Handle<engine::GameObject> closedSign;
    engine::Handle<engine::Clickable> yesButton;
    engine::Handle<engine::SpriteRenderer> yesButtonSprite;
    engine::Handle<engine::SpriteRenderer> nodeTypeSprite;

    void Refresh() override;
    /// The icon of the node's kind.
    void SetNodeTypeSprite();
    /// The merchant's, tavern's or vault's panel.
    void OpenGauntletNodeInteractPanel();

protected:
    /// The yes button answers only a node unlocked and not completed when it was set.
    void AddDelegates() override;
    void RemoveDelegates() override;

private:
    engine::Subscription yesTapped;
};

class GauntletStageListItem : public GauntletMapInfoListItem {
public:
    static constexpr int MAX_REWARDS_TO_DISPLAY = 4;
    static constexpr float STAGE_REWARD_ALPHA = 0.8f;
    static constexpr const char* kEmptyRewardSlotTemplate = "Prefabs/Gauntlet/EmptyRewardSlot";
    static constexpr const char* kRequirementDisplayTemplate = "Prefabs/Gauntlet/HeroRequirementDisplay";

    engine::Handle<StageIcon> stageIcon;
    engine::Handle<engine::GameObject> lockedStageIcon;
    engine::Handle<engine::Clickable> battleButton;
    engine::Handle<engine::SpriteRenderer> battleButtonSprite;
    engine::Handle<engine::GameObject> rewardOrigin;
    engine::Handle<engine::GameObject> requirementsSection;
    engine::Handle<ZVText> requirementsLabelText;

    void SetNode(std::shared_ptr<GauntletNodeInfo> gauntletNodeInfo) override;
    void Refresh() override;
    void SetUpRewards();
    void SetupRequirements();
    /// The team selection of the stage.
    void OpenGauntletStagePanel();
    /// The requirement chips shown, in order.
    std::vector<GauntletHeroRequirementDisplay*> ShownRequirementDisplays() const;
    /// The reward tiles and empty slots shown, in order.
    const std::vector<engine::Handle<engine::GameObject>>& RewardObjects() const { return rewardObjects; }

protected:
    void Awake() override;

private:
    void CreateRewardItem(const Item& item, bool isFirstTimeRewards);
    GauntletHeroRequirementDisplay* CreateHeroRequirementDisplay(size_t index);

    std::shared_ptr<GauntletStageNodeInfo> gauntletStageNodeInfo;
    std::vector<engine::Handle<engine::GameObject>> rewardObjects;
    std::vector<engine::Handle<GauntletHeroRequirementDisplay>> requirementDisplays;
    engine::Subscription battleTapped;
};
